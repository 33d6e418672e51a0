#include "platform/kit/KitStyle.h"

namespace Platform {
namespace Kit {
namespace Detail {
namespace Style {

NativeFontRef DefaultFont()
{
    static NativeFontRef font = NativeFontCreateWithName("DejaVu Sans", 12);
    return font;
}

} // namespace Style
} // namespace Detail
} // namespace Kit
} // namespace Platform
