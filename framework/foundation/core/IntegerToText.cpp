#include "framework/foundation/core/IntegerToText.h"

#include <locale>
#include <sstream>

namespace Morvik {
namespace Core {

void IntegerToText(const int& value, CCharString& text, bool allowShrink, int /*unused*/)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    if (stream.fail())
        return;
    text.Set(stream.str().c_str(), allowShrink);
}

} // namespace Core
} // namespace Morvik
