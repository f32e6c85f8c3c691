// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include "line_edit_accessible.h"
#include "text_view_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QString>
#include <QTextEdit>

namespace radixel {

namespace {

QAccessibleInterface *ProgramInterfaces(const QString &className, QObject *object)
{
    if (className == QLatin1String("radixel::Announcer"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    if (className == QLatin1String("QFrame")) {
        const QFrame::Shape shape = static_cast<QFrame *>(object)->frameShape();
        if (shape == QFrame::HLine || shape == QFrame::VLine)
            return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Separator);
    }
    // Asked for every class a line edit is, from its own up: an EntryField too.
    if (className == QLatin1String("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit *>(object));
    if (className == QLatin1String("QTextEdit"))
        return new TextViewAccessible(static_cast<QTextEdit *>(object));
    return nullptr;
}

// The object that assistive tools were last told has the focus.
QPointer<QObject> &ToldFocus()
{
    static QPointer<QObject> focus;
    return focus;
}

void ForwardAllButMisleadingUpdates(QAccessibleEvent *event);

// The handler the filter replaced, which delivers what passes; none: Qt's own delivery.
QAccessible::UpdateHandler &ReplacedHandler()
{
    static QAccessible::UpdateHandler replaced = nullptr;
    return replaced;
}

void Deliver(QAccessibleEvent *event)
{
    if (QAccessible::UpdateHandler replaced = ReplacedHandler()) {
        // The filter stays installed: what the replaced handler raises comes back through it.
        replaced(event);
    } else {
        // Qt delivers only with no handler installed; its delivery raises no update.
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
    }
    // A handler installed meanwhile, by the one replaced or by Qt's delivery, is kept
    // behind the filter, which delivers to it from now on.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(ForwardAllButMisleadingUpdates);
    if (installed && installed != ForwardAllButMisleadingUpdates)
        ReplacedHandler() = installed;
}

// A change to what a widget shows, as against its place in the tree or its state.
bool IsContentChange(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextAttributeChanged:
    case QAccessible::TextColumnChanged:
        return true;
    default:
        return false;
    }
}

void ForwardAllButMisleadingUpdates(QAccessibleEvent *event)
{
    // A window being built tells nothing of its contents: the tools read them whole
    // when it is shown, and Orca, slow at the time, took a field's early caret move
    // for the answer to its own click and said "blank" instead of the field's name.
    if (IsContentChange(event->type())) {
        auto *widget = qobject_cast<QWidget *>(event->object());
        if (widget && !widget->window()->isVisible())
            return;
    }
    if (event->type() == QAccessible::Focus)
        ToldFocus() = event->object();
    if (event->type() == QAccessible::TextSelectionChanged) {
        // A line edit selects its text as it takes the focus, before the focus is told,
        // and deselects it as it loses the focus: both are told of a field the tools do
        // not take for the focused one.
        auto *edit = qobject_cast<QLineEdit *>(event->object());
        if (edit && (!edit->hasFocus() || ToldFocus() != edit))
            return;
    }
    Deliver(event);
}

} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    InstallAccessibleInterfaces();
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
}

void Announce(QWidget *window, const QString &message)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window, message);
    QAccessible::updateAccessibility(&event);
#else
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->setAccessibleName(message);
    // Showing a notification is what the screen reader speaks.
    announcer->hide();
    announcer->show();
#endif
}

void OpenMenuBarWithF10(QMenuBar *bar)
{
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        // A tap of Alt, which the bar itself turns into its keyboard mode and back.
        QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(bar->window(), &altDown);
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(bar->window(), &altUp);
    });
}

void InstallAccessibleInterfaces()
{
    [[maybe_unused]] static const bool installed = (QAccessible::installFactory(ProgramInterfaces), true);
}

void HoldBackMisleadingUpdates()
{
    [[maybe_unused]] static const bool installed =
        (ReplacedHandler() = QAccessible::installUpdateHandler(ForwardAllButMisleadingUpdates), true);
}

} // namespace radixel
