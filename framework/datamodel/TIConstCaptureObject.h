#pragma once

#include "framework/datamodel/TIConstCaptureValue.h"

namespace Morvik {
namespace DataModel {

// An observed value with its description of type Info.
template <class T, class Info>
class TIConstCaptureObject : public virtual TIConstCaptureValue<T>
{
public:
    // Destroys the object.
    ~TIConstCaptureObject() override { }
    // The description.
    virtual const Info& GetInfo() const = 0;
    // The description, the same object.
    virtual Info& GetInfo() = 0;
};

} // namespace DataModel
} // namespace Morvik
