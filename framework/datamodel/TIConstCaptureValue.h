#pragma once

#include "framework/foundation/core/IConstCapture.h"
#include "framework/foundation/core/TIConstValue.h"

namespace Morvik {
namespace DataModel {

// A readable observable value whose interactive edits can be watched.
template <class T>
class TIConstCaptureValue : public virtual Core::TIConstValue<T>, public virtual Core::IConstCapture
{
public:
    // Destroys the value.
    ~TIConstCaptureValue() override { }
};

} // namespace DataModel
} // namespace Morvik
