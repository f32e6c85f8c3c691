#pragma once

#include <QDialog>

class QKeyEvent;
class QTextEdit;

namespace radixel {

// The help window: the help document in a fixed view on a grey ground.
class Form2 : public QDialog
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void exitClick();

    QTextEdit *m_richTextBox1 = nullptr;
};

} // namespace radixel
