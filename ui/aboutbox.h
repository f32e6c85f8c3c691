#pragma once

#include <QDialog>
#include <QSize>

class QEvent;
class QKeyEvent;

namespace radixel {

// The about box: name, version and author beside the program icon; OK closes it.
class Aboutbox : public QDialog
{
    Q_OBJECT

public:
    explicit Aboutbox(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cmdOkClick();

    QSize m_outerSize;
};

} // namespace radixel
