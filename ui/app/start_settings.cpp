// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "start_settings.h"

#include "command_line.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>

namespace radixel {

namespace {

std::optional<std::string> RefusedScaleFactor()
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return std::nullopt;
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    // Read as Qt reads it; "nan" and "inf" are numbers to it.
    bool isNumber = false;
    const double factor = value.toDouble(&isNumber);
    if (!isNumber || (factor > 0 && factor <= kLargestScaleFactor))
        return std::nullopt;
    return "cannot start: QT_SCALE_FACTOR is \"" + value.toStdString() + "\", not a number above 0 and at most "
           + std::to_string(int(kLargestScaleFactor));
}

std::optional<std::string> RefusedStyleSheet(int argc, char **argv)
{
    const std::string path = QtOptionValue(argc, argv, "stylesheet");
    struct stat file {};
    if (path.empty() || stat(path.c_str(), &file) != 0)
        return std::nullopt;
    const std::string named = "cannot start: the style sheet \"" + path + "\" named by -stylesheet ";
    if (!S_ISREG(file.st_mode))
        return named + "is not a regular file";
    if (file.st_size > kLargestStyleSheetBytes)
        return named + "is larger than " + std::to_string(kLargestStyleSheetBytes) + " bytes";
    return std::nullopt;
}

} // namespace

std::optional<std::string> RefusedSetting(int argc, char **argv)
{
    if (std::optional<std::string> refused = RefusedScaleFactor())
        return refused;
    return RefusedStyleSheet(argc, argv);
}

} // namespace radixel
