/*
 * Sets up the help dialog under its parent window and names it.
 */
#include "form2.h"

namespace radixel {

Form2::Form2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
}

} // namespace radixel
