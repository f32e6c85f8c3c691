// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

class QKeyEvent;

namespace radixel {

// A dialog that closes only by its own commands and the system's close key:
// Escape, which a dialog takes as "close", leaves it open.
class EscapeProofDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EscapeProofDialog(QWidget *parent, Qt::WindowFlags flags);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace radixel
