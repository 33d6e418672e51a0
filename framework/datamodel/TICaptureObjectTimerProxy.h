#pragma once

#include "framework/datamodel/TICaptureObjectProxy.h"
#include "framework/datamodel/TIConstCaptureObjectTimerProxy.h"

namespace Morvik {
namespace DataModel {

// A writable proxy that publishes its source's changes on a timer.
template <class C, class W>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<C>,
                                  public virtual TICaptureObjectProxy<C, W>
{
public:
    // Destroys the proxy.
    ~TICaptureObjectTimerProxy() override { }
};

} // namespace DataModel
} // namespace Morvik
