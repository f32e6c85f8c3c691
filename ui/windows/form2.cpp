// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "form2.h"

#include "accessibility.h"
#include "colours.h"
#include "fonts.h"
#include "help_document.h"
#include "placement.h"
#include "program_icon.h"
#include "twips.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMenuBar>
#include <QPalette>
#include <QTextEdit>
#include <QVBoxLayout>

namespace radixel {

namespace {

// Twips are 1/1440 inch, so 15 make a pixel at 96 dpi: left 76, top 120, and 530 by 308 pixels for
// the outer size.
constexpr int kLeftTwips = 1140;
constexpr int kTopTwips = 1800;
constexpr int kOuterWidthTwips = 7950;
constexpr int kOuterHeightTwips = 4620;
const QColor kGround(128, 128, 128);

// Gives an empty array when the resource cannot be opened; the constructor hands that to LoadRtf
// unchecked, and no error is reported.
QByteArray HelpDocument()
{
    QFile file(QStringLiteral(":/help.rtf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Form2::Form2(QWidget *parent)
    : EscapeProofDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("RXHelp"));
    setWindowIcon(ProgramIcon());
    // Must be set before the window is shown, as Qt ignores a change of modality while it is
    // visible.
    setWindowModality(Qt::ApplicationModal);

    InstallAccessibleInterfaces();
    auto *menuBar = new QMenuBar(this);
    QAction *exitAction = menuBar->addAction(QStringLiteral("E&xit"));
    exitAction->setObjectName(QStringLiteral("Exit"));
    OpenMenuBarWithF10(menuBar);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form2Client"));
    FillBackground(client, kGround);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout keeps the menu bar above its items, so the client's origin, from which the view
    // is placed, lies below the menu.
    layout->setMenuBar(menuBar);
    layout->addWidget(client);

    // Placed, not laid out: the view keeps its place and size when the window is resized.
    m_richTextBox1 = new QTextEdit(client);
    m_richTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    m_richTextBox1->setAccessibleName(windowTitle());
    // At 96 dpi this is 513 by 289 pixels, 8 in from the client's left and top.
    m_richTextBox1->setGeometry(TwipsRect(LogicalDpi(this), 120, 120, 7695, 4335));
    m_richTextBox1->setFont(MsSansSerif(12, FontStyle::BoldItalic));
    m_richTextBox1->setReadOnly(true);
    // Has to follow setReadOnly, which replaces the interaction flags and would drop selection by
    // keyboard.
    m_richTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_richTextBox1->setLineWrapMode(QTextEdit::WidgetWidth);
    // The grey ground is the client's own; the view keeps the system's colours.
    QPalette viewPalette = m_richTextBox1->palette();
    viewPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    m_richTextBox1->setPalette(viewPalette);
    LoadRtf(m_richTextBox1->document(), HelpDocument());
    // After the load, so that reading and keyboard selection begin at the top of the text.
    m_richTextBox1->moveCursor(QTextCursor::Start);
    m_richTextBox1->setFocus();

    connect(exitAction, &QAction::triggered, this, &Form2::exitClick);

    PlaceOnScreen(this, ScreenMetricsOf(this), QPoint(kLeftTwips, kTopTwips),
                  QSize(kOuterWidthTwips, kOuterHeightTwips), WindowSizing::Sizable, client);
}

void Form2::exitClick()
{
    // Goes through the close event; Qt deletes the window only if Qt::WA_DeleteOnClose is set,
    // which the constructor here does not do.
    close();
}

} // namespace radixel
