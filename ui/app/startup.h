// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace radixel {

class Form1;

// Whether the program runs on Qt's Wayland platform.
bool OnWayland();
class TradeMark;

// The program's start-up: the title window first, the converter window after
// a click on its picture.
class Startup : public QObject
{
    Q_OBJECT

public:
    explicit Startup(QObject *parent = nullptr);
    ~Startup() override;

    // Shows the title window; only the first call in a run does anything.
    void start();

    TradeMark *titleWindow() const;
    Form1 *converterWindow() const;

signals:
    // The title window's first frame is on the screen, emitted once just after it:
    // work that the first frame need not wait for goes here. The converter
    // window's fonts load right after.
    void titleShown();

    // No window of the program is left: the program ends. Emitted once.
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void titleFirstFrame();
    void trademarkContinue();
    void leavingTitleAnswered();
    void leaveTitleAtOnce();
    void leavingTitleGone();
    void openConverter();
    void trademarkDestroyed();
    void form1Destroyed();
    void finish();

    QPointer<TradeMark> m_title;
    // The title's window until its first frame, compared as m_leavingTitleWindow is.
    QPointer<QWindow> m_titleWindow;
    // The title after its click, until it is freed and the converter opens.
    QPointer<TradeMark> m_leavingTitle;
    // Its window, which the event filter compares with what it watches: never through
    // the title itself, which may be half destroyed when its window's last events come.
    QPointer<QWindow> m_leavingTitleWindow;
    bool m_leavingTitleHidden = false;
    QPointer<Form1> m_converter;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace radixel
