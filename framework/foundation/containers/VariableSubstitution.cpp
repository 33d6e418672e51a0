#include "framework/foundation/containers/VariableSubstitution.h"

#include "framework/foundation/containers/CNamedAttributes.h"

#include <cstring>
#include <memory>

namespace Morvik {
namespace Containers {

namespace {

// Appends n bytes to out without letting it pass cap characters; true when
// something was cut.
bool AppendCapped(Core::CCharString& out, const char* bytes, size_t n, int cap)
{
    const size_t room = static_cast<size_t>(cap - out.GetLength());
    out.AppendBuffer(bytes, static_cast<int>(n < room ? n : room));
    return n > room;
}

// The substitution of text into result; true when something was replaced,
// `cut` tells whether the result lost characters at the cap.
bool Substitute(const IConstNamedAttributes& variables, const Core::CCharString& text, char delimiter, int cap,
    Core::CCharString& result, bool& cut)
{
    cut = false;
    if (delimiter == '\0')
        return false;
    int open = text.FindChar(delimiter, 0);
    if (open < 0)
        return false;
    const char* source = text.GetString();
    Core::CCharString name;
    int copied = 0;
    bool changed = false;
    while (open >= 0 && !cut) {
        const int close = text.FindChar(delimiter, open + 1);
        if (close < 0)
            break;
        name.AssignMid(text, open + 1, close - 1);
        const char* value = variables.GetAttribute(name.GetString());
        if (value) {
            cut = AppendCapped(result, source + copied, static_cast<size_t>(open - copied), cap)
                || AppendCapped(result, value, std::strlen(value), cap);
            copied = close + 1;
            changed = true;
            open = text.FindChar(delimiter, close + 1);
        } else {
            open = close;
        }
    }
    if (!changed)
        return false;
    if (!cut)
        cut = AppendCapped(result, source + copied, static_cast<size_t>(text.GetLength() - copied), cap);
    return true;
}

} // namespace

bool SubstituteInText(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter, int cap)
{
    bool cut = false;
    Core::CCharString result;
    if (!Substitute(variables, text, delimiter, cap < 0 ? 0 : cap, result, cut))
        return false;
    text = result;
    return true;
}

bool SubstituteVariables(const IConstNamedAttributes& variables, INamedAttributes& target, char delimiter, int cap)
{
    bool changed = false;
    if (delimiter == '\0')
        return false;
    CNamedAttributes::ForEach(target, [&](const char* name, const char* text) {
        // Most values name no variable: they are not copied.
        if (!std::strchr(text, delimiter))
            return;
        Core::CCharString value(text);
        if (SubstituteInText(variables, value, delimiter, cap)) {
            // Replacing the value of an existing name keeps the walk valid.
            target.SetAttribute(name, value.GetString());
            changed = true;
        }
    });
    return changed;
}

} // namespace Containers
} // namespace Morvik
