#pragma once

#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/foundation/core/IDisconnect.h"

namespace Morvik {
namespace DataModel {

// A read-only capture object that stands for a property of another object;
// Disconnect detaches it from that object.
template <class T, class Info>
class TIConstCaptureObjectWrapper : public virtual Core::IDisconnect, public virtual TIConstCaptureObject<T, Info>
{
public:
    // Destroys the wrapper.
    ~TIConstCaptureObjectWrapper() override { }
};

} // namespace DataModel
} // namespace Morvik
