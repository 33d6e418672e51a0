#include "platform/kit/KitFont.h"

#include "platform/nativegraphics/NativeFont.h"

#include <map>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

using CFontData = TNativeRefData<NativeFontRef, NativeFontRelease>;

id FontFor(NativeFontRef font)
{
    static std::map<NativeFontRef, id>& fonts = *new std::map<NativeFontRef, id>;
    if (!font)
        return nil;
    id& object = fonts[font];
    if (!object) {
        object = AllocInit(objc_getClass("NSFont"));
        SetData(object, new CFontData(NativeFontRetain(font)));
    }
    return object;
}

} // namespace

void RegisterFont()
{
    DefineClass("NSFont", nullptr, true);
}

} // namespace Detail

id FontObjectFor(NativeFontRef font)
{
    NSApplicationLoad();
    return Detail::FontFor(font);
}

NativeFontRef NativeFontOf(id font)
{
    Detail::CFontData* data = Detail::Data<Detail::CFontData>(font);
    return data ? data->ref : nullptr;
}

} // namespace Kit
} // namespace Platform
