/*
 * Builds a plain widget and gives it an object name.
 */
#include "trademark.h"

namespace radixel {

TradeMark::TradeMark(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeMark"));
}

} // namespace radixel
