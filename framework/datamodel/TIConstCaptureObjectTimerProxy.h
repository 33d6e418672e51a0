#pragma once

#include "framework/datamodel/TIConstCaptureObjectProxy.h"
#include "framework/foundation/core/IRefreshTime.h"

namespace Morvik {
namespace DataModel {

// A read-only proxy that publishes its source's changes on a timer.
template <class C>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<C>, public virtual Core::IRefreshTime
{
public:
    // Destroys the proxy.
    ~TIConstCaptureObjectTimerProxy() override { }
};

} // namespace DataModel
} // namespace Morvik
