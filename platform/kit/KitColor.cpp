/*
 * Colour objects here are four float components attached to an NSColor instance. The class methods
 * build autoreleased objects through NewColor, and native drawing code reads them back through
 * ColorComponents. No method here changes the components afterwards.
 */
#include "platform/kit/KitColor.h"

#include <string>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

class CColorData : public CKitData
{
public:
    float r = 0, g = 0, b = 0, a = 1;
};

// The caller owns the new object; the class methods pass that ownership to the autorelease pool.
// Instances are made from cls, so a subclass gets its own kind.
id NewColor(id cls, float r, float g, float b, float a)
{
    const id color = AllocInit(reinterpret_cast<Class>(cls));
    CColorData* data = new CColorData;
    data->r = r;
    data->g = g;
    data->b = b;
    data->a = a;
    SetData(color, data);
    return color;
}

id ColorCalibrated(id cls, SEL, float r, float g, float b, float a)
{
    return Autorelease(NewColor(cls, r, g, b, a));
}

id ColorText(id cls, SEL)
{
    return Autorelease(NewColor(cls, 0, 0, 0, 1));
}

id ColorTextBackground(id cls, SEL)
{
    return Autorelease(NewColor(cls, 1, 1, 1, 1));
}

// Compares names and converts nothing: both accepted spaces answer the same object with no extra
// reference. A nil name reads as empty text and answers nil.
id ColorUsingSpace(id self, SEL, id name)
{
    const std::string space = Utf8Of(name);
    return space == "NSCalibratedRGBColorSpace" || space == "NSDeviceRGBColorSpace" ? self : nil;
}

} // namespace

CKitColor ColorComponents(id color, const CKitColor& fallback)
{
    const CColorData* data = Data<CColorData>(color);
    return data ? CKitColor{data->r, data->g, data->b, data->a} : fallback;
}

void RegisterColor()
{
    const Class color = DefineClass("NSColor", nullptr, true);
    AddClassMethod(color, "colorWithCalibratedRed:green:blue:alpha:", ColorCalibrated);
    AddClassMethod(color, "textColor", ColorText);
    AddClassMethod(color, "textBackgroundColor", ColorTextBackground);
    AddMethod(color, "colorUsingColorSpaceName:", ColorUsingSpace);
    AddMethod(color, "redComponent", DataField<&CColorData::r>);
    AddMethod(color, "greenComponent", DataField<&CColorData::g>);
    AddMethod(color, "blueComponent", DataField<&CColorData::b>);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
