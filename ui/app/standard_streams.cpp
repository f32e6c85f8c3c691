// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "standard_streams.h"

#include <cerrno>
#include <initializer_list>
#include <fcntl.h>
#include <unistd.h>

namespace radixel {

void ReserveClosedStandardDescriptors()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is fd itself, the ones below it being open by now.
        const int opened = open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        if (opened != fd && opened != -1)
            close(opened);
    }
}

} // namespace radixel
