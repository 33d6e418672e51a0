#pragma once

#include "framework/datamodel/TICaptureValue.h"
#include "framework/datamodel/TIConstCaptureObject.h"

namespace Morvik {
namespace DataModel {

// An observed value with its description that can be set and captured.
template <class T, class Info>
class TICaptureObject : public virtual TIConstCaptureObject<T, Info>, public virtual TICaptureValue<T>
{
public:
    // Destroys the object.
    ~TICaptureObject() override { }
};

} // namespace DataModel
} // namespace Morvik
