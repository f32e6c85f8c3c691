// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "escape_proof_dialog.h"

namespace radixel {

// The about box: name, version and author beside the program icon; OK closes it.
class Aboutbox : public EscapeProofDialog
{
    Q_OBJECT

public:
    explicit Aboutbox(QWidget *parent = nullptr);

private:
    void cmdOkClick();
};

} // namespace radixel
