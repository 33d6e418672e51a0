#pragma once

#include "framework/datamodel/EParamValueCurve.h"
#include "framework/foundation/core/IEnable.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace Plugin {

// One MIDI control-change mapping of a parameter: which controller on which
// channel, its response curve and the parameter range that 0..127 covers.
class IMIDICCSetting : public virtual Core::IEnable
{
public:
    // Destroys the setting.
    ~IMIDICCSetting() override { }
    // 0 = any channel, 1 to 16 = that MIDI channel.
    virtual int32_t GetChannel() const = 0;
    // Sets the channel; the changed event fires when it differs.
    virtual void SetChannel(int32_t channel) = 0;
    // The controller number, 0 to 127.
    virtual int32_t GetNumber() const = 0;
    // Sets the controller number; the changed event fires when it differs.
    virtual void SetNumber(int32_t number) = 0;
    // The response curve.
    virtual DataModel::Objects::EParamValueCurve GetCurve() const = 0;
    // Sets the response curve; the changed event fires when it differs.
    virtual void SetCurve(DataModel::Objects::EParamValueCurve curve) = 0;
    // The parameter value reached at controller value 0.
    virtual float GetMin() const = 0;
    // Sets the value at controller value 0; the changed event fires when it differs.
    virtual void SetMin(float min) = 0;
    // The parameter value reached at controller value 127.
    virtual float GetMax() const = 0;
    // Sets the value at controller value 127; the changed event fires when it differs.
    virtual void SetMax(float max) = 0;
    // The event fired when any of the six values changes.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
