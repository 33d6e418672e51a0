#pragma once

namespace Morvik {
namespace DataModel {

// A proxy whose pending value change is published on request.
class IProxyValueUpdate
{
public:
    // Publishes a pending value change, if any.
    virtual void Update() = 0;
    // Destroys the proxy.
    virtual ~IProxyValueUpdate() { }
};

} // namespace DataModel
} // namespace Morvik
