#pragma once

#include "framework/datamodel/IConstCurveFactory.h"
#include "framework/foundation/core/IConstCapture.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A curve factory whose interactive edits can be watched.
class IConstCaptureCurveFactory : public virtual IConstCurveFactory, public virtual Core::IConstCapture
{
public:
    // Destroys the factory.
    ~IConstCaptureCurveFactory() override { }
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
