// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "trademark.h"

#include "placement.h"
#include "title_drawing.h"
#include "title_pictures.h"
#include "title_window.h"
#include "twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace radixel {

namespace {

// Taller than the window's whole outer height (6960), so its own background never shows under any frame.
constexpr int kPictureHeightTwips = 6975;
// Heard first, right after the picture's name, before its drawn text: the way on for
// a screen reader, whose own left-click command clicks the picture under its review,
// and then for the mouse.
constexpr char kHowToGoOn[] = "To go on, use the screen reader's left-click command: in Orca, keypad slash, "
                              "or Orca+7 in the laptop layout; or click the picture with the left mouse "
                              "button. The keys do nothing here.";

// The picture as an image that assistive tools can press, as a left click does:
// the keys do nothing on the title, so this is the way on without a mouse.
class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(PictureBox *picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << pressAction();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            static_cast<PictureBox *>(widget())->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// Screen readers take the title window for a window and its picture for an image,
// not for two anonymous panels.
QAccessibleInterface *TitleAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("radixel::TradeMark"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("radixel::PictureBox"))
        return new PictureAccessible(static_cast<PictureBox *>(object));
    return nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setImage(const QImage &image)
{
    m_image = image;
    update();
}

QImage PictureBox::image() const
{
    return m_image;
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.drawImage(QPointF(0, 0), m_image);
}

void PictureBox::focusInEvent(QFocusEvent *event)
{
    event->accept();
}

void PictureBox::focusOutEvent(QFocusEvent *event)
{
    event->accept();
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPressed = m_leftPressed;
    m_leftPressed = false;
    if (wasPressed && rect().contains(event->position().toPoint()))
        click();
}

void PictureBox::click()
{
    emit clicked();
}

TradeMark::TradeMark(QWidget *parent) : QWidget(parent)
{
    [[maybe_unused]] static const bool accessibleInstalled = (QAccessible::installFactory(TitleAccessible), true);
    setObjectName(QStringLiteral("TradeMark"));
    setWindowTitle(QStringLiteral("Trade Mark"));
    // A normal window with the tool window's caption and close box only: mutter, kwin,
    // muffin and marco give a tool window neither the keyboard (so no Alt+F4 and no
    // screen reader) nor a taskbar or Alt+Tab entry.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(TradeMarkFont());

    m_picture1 = new PictureBox(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    QPalette colours = m_picture1->palette();
    colours.setColor(QPalette::Window, kTitleBackground);
    colours.setColor(QPalette::WindowText, kTitleText);
    m_picture1->setPalette(colours);
    m_picture1->setFocusPolicy(Qt::StrongFocus);
    m_picture1->setFocus();

    connect(m_picture1, &PictureBox::clicked, this, &TradeMark::picture1Click);

    formLoad();

    // After the load, which asks the window manager for the frame: the first of these
    // starts the accessibility bridge, milliseconds in which the window manager answers.
    m_picture1->setAccessibleName(windowTitle());
    // The text exists only as pixels: a screen reader reads it from here, when the
    // picture takes the focus at open, after the way on, which the drawn text's own
    // prompt gives for the mouse alone. The keys still do nothing.
    m_picture1->setAccessibleDescription(QString::fromLatin1(kHowToGoOn) + u'\n' + TitleTextLines().join(u'\n'));
}

PictureBox *TradeMark::picture1() const
{
    return m_picture1;
}

void TradeMark::resizeEvent(QResizeEvent *event)
{
    placePicture1(event->size());
}

void TradeMark::placePicture1(QSize client)
{
    // Aligned to the top at the client's full width; never shorter than the client,
    // so the window's own background never shows.
    const int height = std::max(TwipsToPixels(kPictureHeightTwips, LogicalDpi(this).y), client.height());
    m_picture1->setGeometry(0, 0, client.width(), height);
}

void TradeMark::formLoad()
{
    CentreOnScreen(this, ScreenMetricsOf(this), kTradeMarkOuterTwips, WindowSizing::Sizable);
    placePicture1(size());

    // As the build drew it where it fits: the first frame waits for no font.
    const qreal ratio = m_picture1->devicePixelRatioF();
    QImage image = StoredTitle(m_picture1->size(), ratio);
    if (image.isNull())
        image = RenderTitle(m_picture1->size(), ratio, m_picture1->font());
    m_picture1->setImage(image);
}

void TradeMark::picture1Click()
{
    emit continueRequested();
}

} // namespace radixel
