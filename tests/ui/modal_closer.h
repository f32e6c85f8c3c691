// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Once a modal window is up, hands it to the check, then closes it if it is
// still open, so a call that runs the window's own event loop always returns.
inline void WhenModal(std::function<void(QWidget *)> check, int attemptsLeft = 200)
{
    QTimer::singleShot(5, [check = std::move(check), attemptsLeft]() mutable {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal && attemptsLeft > 0) {
            WhenModal(std::move(check), attemptsLeft - 1);
            return;
        }
        check(modal);
        if (modal && modal->isVisible()) {
            modal->close();
            if (modal && modal->isVisible())
                modal->hide();
        }
    });
}
