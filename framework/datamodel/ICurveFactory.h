#pragma once

#include "framework/datamodel/IConstCurveFactory.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A curve factory whose curve can be replaced.
class ICurveFactory : public virtual IConstCurveFactory
{
public:
    // Destroys the factory.
    ~ICurveFactory() override { }
    // Stores a copy of curve and notifies the changed event.
    virtual void SetValue(const Math::IFunction& curve) = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
