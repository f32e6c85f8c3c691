#include "startup.h"

#include "form1.h"
#include "trademark.h"

namespace radixel {

Startup::Startup(QObject *parent) : QObject(parent) {}

Startup::~Startup()
{
    delete m_title;
    delete m_converter;
}

TradeMark *Startup::titleWindow() const
{
    return m_title;
}

Form1 *Startup::converterWindow() const
{
    return m_converter;
}

void Startup::start()
{
    // Until the title window is finished, the converter window opens directly.
    m_converter = new Form1;
    m_converter->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_converter, &QObject::destroyed, this, &Startup::finished);
    m_converter->show();
}

} // namespace radixel
