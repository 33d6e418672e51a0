#pragma once

#include "framework/datamodel/TIConstCaptureObjectProxy.h"

namespace Morvik {
namespace DataModel {

// A writable proxy: C is the read-only capture object, W the matching
// writable one.
template <class C, class W>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<C>, public virtual W
{
public:
    // Destroys the proxy.
    ~TICaptureObjectProxy() override { }
};

} // namespace DataModel
} // namespace Morvik
