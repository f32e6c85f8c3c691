// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <fcntl.h>
#include <unistd.h>

namespace radixel {

// Guards the standard descriptors at start-up and writes the program's error lines. The descriptor
// pass fills closed slots in place, while PrintErrorLine sends its text through OneLine, which
// escapes byte by byte, before it reaches stderr.
void ReserveClosedStandardDescriptors()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is fd itself, the ones below it being open by now.
        const int opened = open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        // If an earlier open failed, this one can land on that lower number, opened for the wrong
        // descriptor, so it is given back.
        if (opened != fd && opened != -1)
            close(opened);
    }
}

std::string OneLine(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Zero at the end of the text, so a final lone 0xc2 is copied unchanged.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0U;
        if (byte == '\n') {
            line += "\\n";
        } else if (byte == '\t') {
            line += "\\t";
        } else if (byte == '\r') {
            line += "\\r";
        } else if (byte == '\\') {
            // Doubled, so a typed backslash and n stay distinct from an escaped newline.
            line += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            line += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
        } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            // U+0080 to U+009F, which a terminal may take as a control.
            line += {'\\', 'u', '0', '0', kHex[next >> 4], kHex[next & 0xf]};
            ++i;
        } else {
            line += char(byte);
        }
    }
    return line;
}

void PrintErrorLine(std::string_view message)
{
    const std::string line = "radixel: " + OneLine(message) + "\n";
    // A NUL in the message has become \x00, so it cannot cut the C string short.
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace radixel
