#pragma once

namespace Morvik {
namespace SkinEngine {

// The names a skin asks for before its model objects are created, and the
// registration flags derived from them (1 the object itself, 2 its info
// sub-objects, 4, 8 and 16 a parameter's ".default", ".min" and ".max").
class ISkinModelExposure
{
public:
    // Records a wanted name; a text holding "*" is a pattern.
    virtual void RequestExposure(const char* id) = 0;
    // The parameter flags of id (0 to 31).
    virtual int GetParamExposureFlags(const char* id) = 0;
    // 1 when id is wanted, else 0.
    virtual int GetStringExposureFlags(const char* id) = 0;
    // The curve flags of id (0 to 3).
    virtual int GetCurveExposureFlags(const char* id) = 0;
    // The surface flags of id (0 to 3).
    virtual int GetSurfaceExposureFlags(const char* id) = 0;
    // Whether the name was asked for, exactly or through a pattern.
    virtual bool IsExposureRequested(const char* name) = 0;
    // Destroys the exposure.
    virtual ~ISkinModelExposure() { }
};

} // namespace SkinEngine
} // namespace Morvik
