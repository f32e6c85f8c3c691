#pragma once

#include <QDialog>

class QKeyEvent;

namespace radixel {

// The about box: name, version and author beside the program icon; OK closes it.
class Aboutbox : public QDialog
{
    Q_OBJECT

public:
    explicit Aboutbox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cmdOkClick();
};

} // namespace radixel
