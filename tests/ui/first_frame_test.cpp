// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// The title's first frame waits for no font: the font system starts only after
// it, for the converter window. The window icon that follows it draws no SVG.
// Its own process, since each starts once per process; ctest runs it at device
// pixel ratios 1 and 2, and on X11 at 1, 1.5 and 2.

#include "startup.h"

#include "program_icon.h"
#include "title_pictures.h"
#include "trademark.h"

#include <QIcon>
#include <QSignalSpy>
#include <QTest>

#include <dlfcn.h>

namespace {

int g_fontSystemStarts = 0;

} // namespace

// Qt's font database calls FcInit when it first fills itself; this executable's
// FcInit comes first in the symbol lookup and counts the call.
extern "C" int FcInit()
{
    ++g_fontSystemStarts;
    static const auto next = reinterpret_cast<int (*)()>(dlsym(RTLD_NEXT, "FcInit"));
    return next ? next() : 0;
}

class FirstFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void firstFrameWaitsForNoFontAndNoSvg();
};

void FirstFrameTest::firstFrameWaitsForNoFontAndNoSvg()
{
    radixel::Startup startup;
    int startsAtFirstFrame = -1;
    connect(&startup, &radixel::Startup::titleShown, this, [&] { startsAtFirstFrame = g_fontSystemStarts; });
    QSignalSpy shown(&startup, &radixel::Startup::titleShown);
    startup.start();
    QVERIFY(shown.wait());

    // Where no title picture is stored for the screen (at 1.5 times), the title draws its text at load.
    const radixel::PictureBox *picture = startup.titleWindow()->picture1();
    if (!radixel::StoredTitle(picture->size(), picture->devicePixelRatioF()).isNull())
        QCOMPARE(startsAtFirstFrame, 0);
    // The converter window's fonts load while the title waits for its click.
    QTRY_COMPARE(g_fontSystemStarts, 1);

    // The window icon, drawn on X11 at the sizes the window manager is given, is
    // read from the build's pictures: Qt's SVG module, which its image plugin
    // loads to draw an SVG, is not there.
    QCOMPARE(startup.titleWindow()->windowHandle()->icon().cacheKey(), radixel::ProgramIcon().cacheKey());
    void *const svg = dlopen("libQt6Svg.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (svg)
        dlclose(svg);
    QVERIFY2(!svg, "an SVG was drawn for the window icon");
}

QTEST_MAIN(FirstFrameTest)
#include "first_frame_test.moc"
