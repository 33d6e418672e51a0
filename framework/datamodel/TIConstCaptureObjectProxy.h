#pragma once

#include "framework/datamodel/IProxyValueUpdate.h"

namespace Morvik {
namespace DataModel {

// A read-only capture object C that relays another one and publishes its
// changes when updated.
template <class C>
class TIConstCaptureObjectProxy : public virtual C, public virtual IProxyValueUpdate
{
public:
    // Destroys the proxy.
    ~TIConstCaptureObjectProxy() override { }
};

} // namespace DataModel
} // namespace Morvik
