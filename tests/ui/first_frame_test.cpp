// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// The title's first frame waits for no font: the font system starts only after
// it, for the converter window. Its own process, since the font system starts
// once per process; ctest runs it at device pixel ratios 1 and 2.

#include "startup.h"

#include "title_pictures.h"
#include "trademark.h"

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
    void fontsStartAfterTheTitlesFirstFrame();
};

void FirstFrameTest::fontsStartAfterTheTitlesFirstFrame()
{
    radixel::Startup startup;
    int startsAtFirstFrame = -1;
    connect(&startup, &radixel::Startup::titleShown, this, [&] { startsAtFirstFrame = g_fontSystemStarts; });
    QSignalSpy shown(&startup, &radixel::Startup::titleShown);
    startup.start();
    QVERIFY(shown.wait());
    const int startsBeforeClick = g_fontSystemStarts;

    const radixel::PictureBox *picture = startup.titleWindow()->picture1();
    if (radixel::StoredTitle(picture->size(), picture->devicePixelRatioF()).isNull())
        QSKIP("no title picture is stored for this screen's resolution and ratio: the title draws its text at load");
    QCOMPARE(startsAtFirstFrame, 0);
    // The converter window's fonts load while the title waits for its click.
    QCOMPARE(startsBeforeClick, 1);
}

QTEST_MAIN(FirstFrameTest)
#include "first_frame_test.moc"
