#pragma once

#include "framework/datamodel/IConstCurveInfo.h"
#include "framework/foundation/core/IEventProvider.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// Hands out copies of a curve that another thread produces.
class IConstCurveFactory
{
public:
    // The curve's description.
    virtual const IConstCurveInfo& GetInfo() const = 0;
    // The curve's description, the same object.
    virtual IConstCurveInfo& GetInfo() = 0;
    // A new copy of the current curve; the caller owns it.
    virtual Math::IFunction* CreateFunction() = 0;
    // The event notified when a new curve is stored.
    virtual Core::IEventProvider& GetChangedEvents() = 0;
    // Destroys the factory.
    virtual ~IConstCurveFactory() { }
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
