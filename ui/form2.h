#pragma once

#include <QDialog>

namespace radixel {

class Form2 : public QDialog
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);
};

} // namespace radixel
