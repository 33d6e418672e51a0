#include "platform/kit/KitFont.h"

#include "platform/nativegraphics/NativeFont.h"
#include "platform/nativegraphics/TBoundedCache.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

using CFontData = TNativeRefData<NativeFontRef, NativeFontRelease>;

// The font objects last asked for; the controls showing one retain it. Never destroyed: it may
// be used until the process ends.
TBoundedCache<NativeFontRef, id, Release>& Fonts()
{
    static auto& fonts = *new TBoundedCache<NativeFontRef, id, Release>(kNativeObjectsKept);
    return fonts;
}

id FontFor(NativeFontRef font)
{
    if (!font)
        return nil;
    if (id* kept = Fonts().Find(font))
        return *kept;
    const id object = AllocInit(objc_getClass("NSFont"));
    SetData(object, new CFontData(NativeFontRetain(font)));
    Fonts().Insert(font, object);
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
