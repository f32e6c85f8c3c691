/*
 * Declares a QWidget subclass that adds only its own constructor.
 */
#pragma once

#include <QWidget>

namespace radixel {

class TradeMark : public QWidget
{
    Q_OBJECT

public:
    explicit TradeMark(QWidget *parent = nullptr);
};

} // namespace radixel
