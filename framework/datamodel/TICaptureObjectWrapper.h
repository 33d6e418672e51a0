#pragma once

#include "framework/datamodel/TICaptureObject.h"
#include "framework/datamodel/TIConstCaptureObjectWrapper.h"

namespace Morvik {
namespace DataModel {

// A writable capture object that stands for a property of another object.
template <class T, class Info>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<T, Info>,
                               public virtual TICaptureObject<T, Info>
{
public:
    // Destroys the wrapper.
    ~TICaptureObjectWrapper() override { }
};

} // namespace DataModel
} // namespace Morvik
