// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "escape_proof_dialog.h"

#include <QKeyEvent>

namespace radixel {

// Swallows the cancel key before QDialog can turn it into a rejection; other keys pass on, so
// Enter still reaches the default button.
EscapeProofDialog::EscapeProofDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void EscapeProofDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace radixel
