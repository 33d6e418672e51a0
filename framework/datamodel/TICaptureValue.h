#pragma once

#include "framework/datamodel/TIConstCaptureValue.h"
#include "framework/foundation/core/ICapture.h"
#include "framework/foundation/core/TIValue.h"

namespace Morvik {
namespace DataModel {

// An observable value that can be set and whose interactive edits are begun
// and ended through it.
template <class T>
class TICaptureValue : public virtual Core::TIValue<T>,
                       public virtual TIConstCaptureValue<T>,
                       public virtual Core::ICapture
{
public:
    // Destroys the value.
    ~TICaptureValue() override { }
};

} // namespace DataModel
} // namespace Morvik
