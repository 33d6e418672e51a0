/*
 * Looks for a locale with a decimal comma by trying four names. If none works, it builds one, sets
 * LOCPATH and tries again, in that order because the new locale is found through that variable.
 */
#include "WidgetsTestSupport.h"
#include "testsupport/core/CTempFolder.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace WidgetsTest {

namespace {

bool TryCommaLocale()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',')
            return true;
    return false;
}

// Builds de_DE.UTF-8 into a private folder once and points LOCPATH at it.
bool BuildCommaLocale()
{
    static const CTempFolder folder("widgets-locale");
    static const bool built = [] {
        const std::string command = "localedef -i de_DE -f UTF-8 " + folder.Path("de_DE.UTF-8") + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return false;
        return setenv("LOCPATH", folder.Path().c_str(), 1) == 0;
    }();
    return built;
}

} // namespace

// A null name only reads the current locale. It is copied to a string because later setlocale
// calls may overwrite the returned text.
CCommaLocale::CCommaLocale() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
{
    m_active = TryCommaLocale() || (BuildCommaLocale() && TryCommaLocale());
}

CCommaLocale::~CCommaLocale()
{
    std::setlocale(LC_NUMERIC, m_previous.c_str());
}

} // namespace WidgetsTest
