#pragma once

#include <QDialog>

namespace radixel {

class Aboutbox : public QDialog
{
    Q_OBJECT

public:
    explicit Aboutbox(QWidget *parent = nullptr);
};

} // namespace radixel
