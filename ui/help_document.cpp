/*
 * Hands the RTF bytes to the reader as a view, without copying them, and clears the document.
 */
#include "help_document.h"

#include "rtf_reader.h"

#include <QTextDocument>

namespace radixel {

void LoadRtf(QTextDocument *document, const QByteArray &rtf)
{
    (void)rtf::ReadRtf(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())));
    document->clear();
}

} // namespace radixel
