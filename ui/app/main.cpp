// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "program.h"

int main(int argc, char *argv[])
{
    return radixel::RunProgram(argc, argv);
}
