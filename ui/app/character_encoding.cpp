// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "character_encoding.h"

#include <clocale>
#include <cstdlib>
#include <string>

#include <langinfo.h>
#include <strings.h>

namespace radixel {

namespace {

struct Category {
    int category;
    const char *variable;
};

// Every category but the character type, each with the variable that sets it.
constexpr Category kOtherCategories[] = {
    {LC_COLLATE, "LC_COLLATE"},         {LC_MESSAGES, "LC_MESSAGES"},
    {LC_MONETARY, "LC_MONETARY"},       {LC_NUMERIC, "LC_NUMERIC"},
    {LC_TIME, "LC_TIME"},               {LC_PAPER, "LC_PAPER"},
    {LC_NAME, "LC_NAME"},               {LC_ADDRESS, "LC_ADDRESS"},
    {LC_TELEPHONE, "LC_TELEPHONE"},     {LC_MEASUREMENT, "LC_MEASUREMENT"},
    {LC_IDENTIFICATION, "LC_IDENTIFICATION"},
};

// Sets the process's locale from the environment, as Qt does, and tells whether
// its character encoding is UTF-8.
bool EnvironmentLocaleIsUtf8()
{
    if (!std::setlocale(LC_ALL, ""))
        return false;
    const char *codeset = nl_langinfo(CODESET);
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// The UTF-8 form of the character type locale now in effect, or C.UTF-8; empty
// when the system has neither.
std::string Utf8CharacterType()
{
    std::string name = std::setlocale(LC_CTYPE, nullptr);
    name = name.substr(0, name.find_first_of(".@")) + ".UTF-8";
    for (const std::string &candidate : {name, std::string("C.UTF-8"), std::string("C.utf8")})
        if (std::setlocale(LC_CTYPE, candidate.c_str()))
            return candidate;
    return {};
}

} // namespace

void UseUtf8CharacterEncoding()
{
    if (!EnvironmentLocaleIsUtf8()) {
        const std::string characterType = Utf8CharacterType();
        if (!characterType.empty()) {
            // LC_ALL would override LC_CTYPE: its value moves to each other category.
            if (const char *all = std::getenv("LC_ALL"); all && *all) {
                for (const Category &other : kOtherCategories)
                    setenv(other.variable, std::setlocale(other.category, nullptr), 1);
                unsetenv("LC_ALL");
            }
            setenv("LC_CTYPE", characterType.c_str(), 1);
        }
    }
    std::setlocale(LC_ALL, "C");
}

} // namespace radixel
