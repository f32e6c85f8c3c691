// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

class QTextDocument;

namespace radixel {

// Fills the document with the RTF text: runs with their fonts, sizes, styles
// and colours, one block per paragraph. Blanks are kept as they stand.
void LoadRtf(QTextDocument *document, const QByteArray &rtf);

} // namespace radixel
