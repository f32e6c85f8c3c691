// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Every window under each installed style, with the palette the style brings, with
// a dark one and with the desktop's (what the program gets when it sets none: the
// platform theme's, where it gives one): the converter keeps the design's own colours,
// the help window and the about box follow the palette and stay readable. Pixels are
// read back from grabs.
// With RADIXEL_SCREENSHOTS naming a folder, each grab is saved there as a PNG.
// RADIXEL_DESKTOP_PALETTE=dark: the platform theme must give a dark palette, so that
// a run whose theme did not load fails instead of testing Qt's defaults again.

#include "aboutbox.h"
#include "form1.h"
#include "form2.h"

#include "grabbed_pixels.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

const QColor kNavy(0, 0, 128);
const QColor kWindowBlue(0, 0, 192);

// A dark scheme as desktop themes for Fusion make it.
QPalette DarkPalette()
{
    const QColor window(53, 53, 53);
    const QColor base(42, 42, 42);
    const QColor text(230, 230, 230);
    const QColor dimmed(127, 127, 127);
    QPalette palette(window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window.lighter(120));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, dimmed);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(42, 130, 218));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dimmed);
    return palette;
}

// The colours of a logical rectangle of a grab: how often each occurs.
struct Colours {
    QHash<QRgb, int> counts;

    Colours(const QImage &image, const QRect &logical)
    {
        const QRect device = DeviceRect(image, logical);
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x)
                ++counts[image.pixel(x, y) | 0xff000000u];
        }
    }

    QColor ground() const
    {
        QRgb best = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                best = it.key();
            }
        }
        return QColor(best);
    }

    bool has(const QColor &colour) const { return counts.contains(colour.rgb()); }

    // The contrast of the ink that stands out most from the ground.
    qreal inkContrast() const
    {
        const QColor back = ground();
        qreal best = 1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            best = std::max(best, ContrastRatio(QColor(it.key()), back));
        return best;
    }
};

// The application palette's colour as a grab holds it: 8 bits a channel, whatever
// form the platform theme gave it in.
QColor PaletteColour(QPalette::ColorRole role)
{
    return QColor(QApplication::palette().color(role).rgb());
}

QRect Inside(const QWidget *widget, int margin)
{
    return widget->geometry().adjusted(margin, margin, -margin, -margin);
}

} // namespace

class ThemeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void converterKeepsTheDesignsColours_data() { addThemes(WindowStates::ActiveAndInactive); }
    void converterKeepsTheDesignsColours();
    void helpWindowStaysReadable_data() { addThemes(); }
    void helpWindowStaysReadable();
    void aboutBoxStaysReadable_data() { addThemes(); }
    void aboutBoxStaysReadable();

private:
    enum class WindowStates { Active, ActiveAndInactive };
    void addThemes(WindowStates states = WindowStates::Active);
    void useTheme();
    void save(const QImage &image, const char *window) const;

    QString m_styleName;
};

void ThemeTest::initTestCase()
{
    m_styleName = QApplication::style()->name();
    const QPalette desktop = QApplication::palette();
    if (qEnvironmentVariable("RADIXEL_DESKTOP_PALETTE") == QLatin1String("dark"))
        QVERIFY(desktop.color(QPalette::Window).lightness() < desktop.color(QPalette::WindowText).lightness());
}

void ThemeTest::cleanup()
{
    QApplication::setStyle(QStyleFactory::create(m_styleName));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

// Each style with its own palette, with a dark one and with the desktop's; inactive
// rows show the window while another one is active, as the inactive colour group
// paints it.
void ThemeTest::addThemes(WindowStates states)
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("palette");
    QTest::addColumn<bool>("active");
    const QStringList palettes{QStringLiteral("own"), QStringLiteral("dark"), QStringLiteral("desktop")};
    for (bool active : {true, false}) {
        if (!active && states == WindowStates::Active)
            break;
        const char *state = active ? "" : ", inactive";
        for (const QString &style : QStyleFactory::keys()) {
            for (const QString &palette : palettes)
                QTest::addRow("%s, %s palette%s", qPrintable(style), qPrintable(palette), state)
                    << style << palette << active;
        }
    }
}

void ThemeTest::useTheme()
{
    QFETCH(QString, style);
    QFETCH(QString, palette);
    QApplication::setStyle(QStyleFactory::create(style));
    if (palette == QLatin1String("dark"))
        QApplication::setPalette(DarkPalette());
    else if (palette == QLatin1String("desktop"))
        QApplication::setPalette(QPalette());
    else
        QApplication::setPalette(QApplication::style()->standardPalette());
}

void ThemeTest::save(const QImage &image, const char *window) const
{
    const QString folder = qEnvironmentVariable("RADIXEL_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QFETCH(QString, style);
    QFETCH(QString, palette);
    QDir().mkpath(folder);
    const QString name = QStringLiteral("%1-%2-%3-ratio%4.png")
                             .arg(palette, style.toLower(), QLatin1String(window))
                             .arg(image.devicePixelRatio());
    QVERIFY(image.save(QDir(folder).filePath(name)));
}

// White fields with navy digits, selections navy with white digits, white captions
// on blue, whether the window is active or not.
void ThemeTest::converterKeepsTheDesignsColours()
{
    QFETCH(bool, active);
    useTheme();
    radixel::Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *decimal = form.findChild<QLineEdit *>(QStringLiteral("Text1"));
    decimal->setFocus();
    QTest::keyClicks(decimal, QStringLiteral("8888"));
    QTest::keyClick(decimal, Qt::Key_Return);
    auto *binary = form.findChild<QLineEdit *>(QStringLiteral("Text4"));
    binary->setFocus();
    binary->selectAll();
    QWidget other;
    if (!active) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!form.isActiveWindow());
    }

    QWidget *client = form.centralWidget();
    const QImage shot = client->grab().toImage();
    save(form.grab().toImage(), active ? "form1" : "form1-inactive");
    for (const char *name : {"Text1", "Text2", "Text3"}) {
        const Colours field(shot, Inside(form.findChild<QLineEdit *>(QLatin1String(name)), 3));
        QCOMPARE(field.ground(), QColor(Qt::white));
        QVERIFY2(field.has(kNavy), name);
    }
    const Colours selected(shot, Inside(binary, 3));
    QVERIFY(selected.has(kNavy));
    QVERIFY(selected.has(Qt::white));
    QVERIFY(selected.inkContrast() > 10);

    for (const char *name : {"Label1", "Label2", "Label3", "Label5"}) {
        const Colours caption(shot, form.findChild<QLabel *>(QLatin1String(name))->geometry());
        QCOMPARE(caption.ground(), kWindowBlue);
        QVERIFY2(caption.has(Qt::white), name);
    }
}

// The view keeps the palette's own ground and text, readable on any of them; around
// it the window keeps the design's grey.
void ThemeTest::helpWindowStaysReadable()
{
    useTheme();
    radixel::Form2 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *view = form.findChild<QTextEdit *>(QStringLiteral("RichTextBox1"));
    const QImage shot = view->viewport()->grab().toImage();
    save(form.grab().toImage(), "form2");
    const Colours text(shot, view->viewport()->rect());
    QCOMPARE(text.ground(), PaletteColour(QPalette::Base));
    QVERIFY2(text.inkContrast() >= 4.5, qPrintable(QString::number(text.inkContrast())));
    QWidget *client = view->parentWidget();
    const Colours margin(client->grab().toImage(), QRect(0, 0, view->x(), client->height()));
    QCOMPARE(margin.counts.size(), 1);
    QCOMPARE(margin.ground(), QColor(128, 128, 128));
}

// Labels, rules and OK in the palette's colours: the text readable, the rules drawn
// whole in the window-text colour, 2 pixels thick, and visible against the window.
void ThemeTest::aboutBoxStaysReadable()
{
    useTheme();
    radixel::Aboutbox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage shot = box.grab().toImage();
    save(shot, "aboutbox");
    const QColor face = PaletteColour(QPalette::Window);
    const QColor ink = PaletteColour(QPalette::WindowText);
    for (const char *name : {"lbl0", "lbl1", "lbl2"}) {
        const Colours label(shot, box.findChild<QLabel *>(QLatin1String(name))->geometry());
        QCOMPARE(label.ground(), face);
        QVERIFY2(label.inkContrast() >= 4.5, name);
    }
    for (const char *name : {"Lines1", "Lines2"}) {
        const QRect place = box.findChild<QWidget *>(QLatin1String(name))->geometry();
        QCOMPARE(place.height(), 2);
        const Colours rule(shot, place);
        QCOMPARE(rule.counts.size(), 1);
        QCOMPARE(rule.ground(), ink);
        for (const QRect &beside : {place.translated(0, -2), place.translated(0, 2)}) {
            const Colours window(shot, beside);
            QCOMPARE(window.ground(), face);
            const qreal contrast = ContrastRatio(rule.ground(), window.ground());
            QVERIFY2(contrast >= 3, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(contrast)));
        }
    }
    auto *ok = box.findChild<QPushButton *>(QStringLiteral("cmdOk"));
    const Colours button(ok->grab().toImage(), Inside(ok, 4).translated(-ok->pos()));
    QVERIFY2(button.inkContrast() >= 4.5, qPrintable(QString::number(button.inkContrast())));
}

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
