#include "aboutbox.h"

namespace radixel {

Aboutbox::Aboutbox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Aboutbox"));
}

} // namespace radixel
