// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "escape_proof_dialog.h"

class QTextEdit;

namespace radixel {

// The help window: the help document in a fixed view on a grey ground.
class Form2 : public EscapeProofDialog
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);

private:
    void exitClick();

    QTextEdit *m_richTextBox1 = nullptr;
};

} // namespace radixel
