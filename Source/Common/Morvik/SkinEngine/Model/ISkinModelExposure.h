#pragma once

#include "framework/foundation/core/IMessageLog.h"

namespace Morvik {
namespace SkinEngine {

// The registration flags an exposure answers and a model registration takes.
namespace ExposureFlags {
// The object itself, entered under its name.
constexpr int kObject = 1;
// Its info sub-objects (a parameter's ".info", the axis infos of curves and surfaces).
constexpr int kInfo = 2;
// A parameter's ".default" sub-object.
constexpr int kDefault = 4;
// A parameter's ".min" sub-object.
constexpr int kMin = 8;
// A parameter's ".max" sub-object.
constexpr int kMax = 16;
// The three range sub-objects of a parameter.
constexpr int kRange = kDefault | kMin | kMax;
// What a registration publishes when no exposure restricts it.
constexpr int kUnrestricted = kObject | kInfo | kDefault;
} // namespace ExposureFlags

// The names a skin asks for before its model objects are created, and the
// registration flags derived from them (ExposureFlags).
class ISkinModelExposure
{
public:
    // Records a wanted name; a text holding "*" is a pattern.
    virtual void RequestExposure(const char* id) = 0;
    // The parameter flags of id (any of ExposureFlags).
    virtual int GetParamExposureFlags(const char* id) = 0;
    // 1 when id is wanted, else 0.
    virtual int GetStringExposureFlags(const char* id) = 0;
    // The curve flags of id (kObject and kInfo).
    virtual int GetCurveExposureFlags(const char* id) = 0;
    // The surface flags of id (kObject and kInfo).
    virtual int GetSurfaceExposureFlags(const char* id) = 0;
    // Whether the name was asked for, exactly or through a pattern.
    virtual bool IsExposureRequested(const char* name) = 0;
    // Whether a name under id (id, ".", and more) may have been asked for: false when no request can be one, so
    // that the names of an object's many properties need not be built to be looked up.
    virtual bool MayRequestUnder(const char* id) = 0;
    // A skin or model file sets the model up: when matching names to the
    // patterns runs out of work, that goes into its report, log (not owned;
    // may be null), until that closes; outside a report it goes to stderr.
    virtual void OpenReport(Core::IMessageLog* log) = 0;
    // Logs the running out as an error unless a report had it already, and
    // closes the report; false once the work ran out.
    virtual bool CloseReport() = 0;
    // Destroys the exposure.
    virtual ~ISkinModelExposure() { }
};

} // namespace SkinEngine
} // namespace Morvik
