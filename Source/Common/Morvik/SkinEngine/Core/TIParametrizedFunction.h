#pragma once

#include "framework/foundation/containers/TIConstValueIterator.h"
#include "framework/math/IBinaryFunction.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace Math {

// A compiled formula together with the named model objects it refers to; the
// owner pushes their values into it by name. I is IConstant, IFunction or
// IBinaryFunction.
template <class I>
class TIParametrizedFunction
{
public:
    // The compiled formula (not transferred), null until set.
    virtual I* GetFunction() = 0;
    // Sets every placeholder of the parameter name to value; true when one was set.
    virtual bool SetParamValue(const char* name, float value) = 0;
    // Gives every placeholder of the curve name one clone of curve; true when one was set.
    virtual bool SetCurve(const char* name, const IFunction& curve) = 0;
    // Gives every placeholder of the surface name one clone of surface; true when one was set.
    virtual bool SetSurface(const char* name, const IBinaryFunction& surface) = 0;
    // A new iterator over the parameter names (the caller deletes it).
    virtual Containers::TIConstValueIterator<const char*>* CreateParamNamesIterator() = 0;
    // A new iterator over the curve names (the caller deletes it).
    virtual Containers::TIConstValueIterator<const char*>* CreateCurveNamesIterator() = 0;
    // A new iterator over the surface names (the caller deletes it).
    virtual Containers::TIConstValueIterator<const char*>* CreateSurfaceNamesIterator() = 0;
    // Destroys the object.
    virtual ~TIParametrizedFunction() { }
};

} // namespace Math
} // namespace Morvik
