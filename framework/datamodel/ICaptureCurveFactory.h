#pragma once

#include "framework/datamodel/ICurveFactory.h"
#include "framework/datamodel/IConstCaptureCurveFactory.h"
#include "framework/foundation/core/ICapture.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A curve factory that can be set and whose edits are begun and ended through it.
class ICaptureCurveFactory : public virtual IConstCaptureCurveFactory,
                             public virtual Core::ICapture,
                             public virtual ICurveFactory
{
public:
    // Destroys the factory.
    ~ICaptureCurveFactory() override { }
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
