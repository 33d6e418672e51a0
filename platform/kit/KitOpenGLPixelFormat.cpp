/*
 * Parses a zero-terminated attribute list and accepts or refuses it against the profile last given
 * to SetOpenGLProfile. An accepted list is kept both in the object and in a global that
 * LastPixelFormatAttributes returns.
 */
#include "platform/kit/KitOpenGLPixelFormat.h"

#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

OpenGLProfile g_glProfile;
std::vector<uint32_t> g_lastPixelFormat;

id PixelFormatInit(id self, SEL, const uint32_t* attributes)
{
    std::vector<uint32_t> list;
    bool accelerated = false;
    int sampleBuffers = 0;
    int samples = 0;
    for (const uint32_t* a = attributes; a && *a; ++a) {
        list.push_back(*a);
        switch (*a) {
        case 73: accelerated = true; break;
        // The value after this attribute is stored and stepped over here; otherwise the loop would
        // read it as an attribute, and a value of 0 would end the list early.
        case 55:
            list.push_back(a[1]);
            sampleBuffers = int(*++a);
            break;
        case 56:
            list.push_back(a[1]);
            samples = int(*++a);
            break;
        case 12:
            list.push_back(a[1]);
            ++a;
            break;
        default: break;
        }
    }
    // The sample count matters only when sample buffers are requested: with maxSamples 2, one
    // buffer and 4 samples are refused.
    const bool refused = (accelerated && !g_glProfile.accelerated)
        || (sampleBuffers > 0 && (g_glProfile.maxSamples == 0 || samples > g_glProfile.maxSamples));
    if (refused) {
        Release(self);
        return nil;
    }
    CPixelFormatData* data = new CPixelFormatData;
    data->attributes = list;
    // Set only on acceptance, so a refused request leaves the previous list in place.
    g_lastPixelFormat = list;
    SetData(self, data);
    return self;
}

} // namespace

void RegisterOpenGLPixelFormat()
{
    const Class pixelFormat = DefineClass("NSOpenGLPixelFormat", nullptr, true);
    AddMethod(pixelFormat, "initWithAttributes:", PixelFormatInit);
}

} // namespace Detail

void SetOpenGLProfile(const OpenGLProfile& profile)
{
    Detail::g_glProfile = profile;
}

const std::vector<uint32_t>& LastPixelFormatAttributes()
{
    return Detail::g_lastPixelFormat;
}

} // namespace Kit
} // namespace Platform
