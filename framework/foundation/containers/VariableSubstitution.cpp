#include "framework/foundation/containers/VariableSubstitution.h"

#include <memory>

namespace Morvik {
namespace Containers {

bool SubstituteInText(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter)
{
    if (delimiter == '\0')
        return false;
    int open = text.FindChar(delimiter, 0);
    if (open < 0)
        return false;
    const char* source = text.GetString();
    Core::CCharString result;
    Core::CCharString name;
    int copied = 0;
    bool changed = false;
    while (open >= 0) {
        const int close = text.FindChar(delimiter, open + 1);
        if (close < 0)
            break;
        name.AssignMid(text, open + 1, close - 1);
        const char* value = variables.GetAttribute(name.GetString());
        if (value) {
            result.AppendBuffer(source + copied, open - copied);
            result.Append(value);
            copied = close + 1;
            changed = true;
            open = text.FindChar(delimiter, close + 1);
        } else {
            open = close;
        }
    }
    if (!changed)
        return false;
    result.Append(source + copied);
    text = result;
    return true;
}

bool SubstituteVariables(const IConstNamedAttributes& variables, INamedAttributes& target, char delimiter)
{
    bool changed = false;
    std::unique_ptr<TIConstValueIterator<const char*>> names(target.GetNames());
    std::unique_ptr<TIConstValueIterator<const char*>> values(target.GetValues());
    names->First();
    values->First();
    while (!names->IsAtEnd() && !values->IsAtEnd()) {
        Core::CCharString value(values->Get());
        if (SubstituteInText(variables, value, delimiter)) {
            // Replacing the value of an existing name keeps the iterators valid.
            target.SetAttribute(names->Get(), value.GetString());
            changed = true;
        }
        names->Next();
        values->Next();
    }
    return changed;
}

} // namespace Containers
} // namespace Morvik
