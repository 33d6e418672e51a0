#pragma once

#include "framework/foundation/containers/IConstNamedAttributes.h"
#include "framework/foundation/containers/INamedAttributes.h"
#include "framework/foundation/core/CCharString.h"

namespace Morvik {
namespace Containers {

// Replaces each variable name enclosed in delimiters ("$name$") by the value of
// that variable. Inserted values are not scanned again, and the delimiter that
// closed a replaced name opens no other. True when something was replaced;
// only then is text changed. The result keeps at most `cap` characters: the
// rest is cut off before it is built, so doubling references cannot grow a
// text without bound. Callers that refuse texts above a limit pass the
// limit + 1 and then see the cut result as too long.
bool SubstituteInText(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter, int cap);

// Applies SubstituteInText to every value of target and stores the changed
// ones back under their names. True when any value changed.
bool SubstituteVariables(const IConstNamedAttributes& variables, INamedAttributes& target, char delimiter, int cap);

} // namespace Containers
} // namespace Morvik
