// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// The title's first frame waits for no font and draws no SVG: the font system
// starts only after it, for the converter window, and the window icon comes from
// the build's pictures. Its own process, since each starts once per process;
// ctest runs it at device pixel ratios 1 and 2.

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
    bool svgAtFirstFrame = true;
    qint64 iconAtFirstFrame = 0;
    connect(&startup, &radixel::Startup::titleShown, this, [&] {
        startsAtFirstFrame = g_fontSystemStarts;
        // Qt's SVG module, which its image plugin loads to draw an SVG.
        void *const svg = dlopen("libQt6Svg.so.6", RTLD_LAZY | RTLD_NOLOAD);
        svgAtFirstFrame = svg != nullptr;
        if (svg)
            dlclose(svg);
        iconAtFirstFrame = startup.titleWindow()->windowHandle()->icon().cacheKey();
    });
    QSignalSpy shown(&startup, &radixel::Startup::titleShown);
    startup.start();
    QVERIFY(shown.wait());

    // The window manager frames the title once, with the program's icon.
    QCOMPARE(iconAtFirstFrame, radixel::ProgramIcon().cacheKey());
    QVERIFY2(!svgAtFirstFrame, "an SVG was drawn before the title's first frame");
    const radixel::PictureBox *picture = startup.titleWindow()->picture1();
    if (radixel::StoredTitle(picture->size(), picture->devicePixelRatioF()).isNull())
        QSKIP("no title picture is stored for this screen's resolution and ratio: the title draws its text at load");
    QCOMPARE(startsAtFirstFrame, 0);
    // The converter window's fonts load while the title waits for its click.
    QTRY_COMPARE(g_fontSystemStarts, 1);
}

QTEST_MAIN(FirstFrameTest)
#include "first_frame_test.moc"
