// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "start_settings.h"

#include "command_line.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <sys/stat.h>

namespace radixel {

namespace {

// Whether Qt reads value as a number, as it reads a scale factor ("nan" and "inf"
// are numbers to it), that is not above 0 and at most kLargestScaleFactor.
bool IsUnusableScaleFactor(const QByteArray &value)
{
    bool isNumber = false;
    const double factor = value.toDouble(&isNumber);
    return isNumber && !(factor > 0 && factor <= kLargestScaleFactor);
}

std::string ScaleFactorRefusal(const char *variable, const char *verb, const QByteArray &value)
{
    return std::string("cannot start: ") + variable + ' ' + verb + " \"" + value.toStdString()
           + "\", not a number above 0 and at most " + std::to_string(int(kLargestScaleFactor));
}

std::optional<std::string> RefusedScaleFactor()
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return std::nullopt;
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    if (IsUnusableScaleFactor(value))
        return ScaleFactorRefusal("QT_SCALE_FACTOR", "is", value);
    return std::nullopt;
}

// QT_SCREEN_SCALE_FACTORS holds one factor per screen, "2;1.5", or per screen name,
// "DP-1=2;HDMI-1=1.5".
std::optional<std::string> RefusedScreenScaleFactor()
{
    const QByteArray factors = qgetenv("QT_SCREEN_SCALE_FACTORS");
    for (const QByteArray &entry : factors.split(';')) {
        const QByteArray value = entry.mid(entry.indexOf('=') + 1);
        if (IsUnusableScaleFactor(value))
            return ScaleFactorRefusal("QT_SCREEN_SCALE_FACTORS", "holds", value);
    }
    return std::nullopt;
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
    if (std::optional<std::string> refused = RefusedScreenScaleFactor())
        return refused;
    return RefusedStyleSheet(argc, argv);
}

} // namespace radixel
