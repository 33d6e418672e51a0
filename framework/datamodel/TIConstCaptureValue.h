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
    // Operations one read of the value takes: a value computed from a formula,
    // curve or surface evaluates it on every read, and links charge it.
    virtual double GetReadCost() const { return 1.0; }
};

} // namespace DataModel
} // namespace Morvik
