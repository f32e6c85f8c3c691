// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "character_encoding.h"
#include "command_line.h"
#include "program.h"
#include "standard_streams.h"

// Prepares the process, then returns the command line's own status or, without one, runs the
// program.
int main(int argc, char *argv[])
{
    radixel::ReserveClosedStandardDescriptors();
    // Must come before AnswerCommandLine, whose help branch already makes a QCoreApplication.
    radixel::UseUtf8CharacterEncoding();
    if (const std::optional<int> status = radixel::AnswerCommandLine(argc, argv))
        return *status;
    return radixel::RunProgram(argc, argv);
}
