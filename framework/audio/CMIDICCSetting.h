#pragma once

#include "framework/audio/IMIDICCSetting.h"
#include "framework/foundation/runtime/Identifiers.h"
#include "framework/foundation/runtime/TIdentifier.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/system/CMTEventProvider.h"

#include <atomic>

namespace Morvik {
namespace Audio {
namespace Plugin {

// A MIDI control-change mapping that saves itself as named values
// ("channel", "version", "number", "enabled", "curve", "min", "max").
// Its events may be used from several threads. Its values are atomics without
// a lock: the render road reads them while the editor changes them.
class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ISerializable
{
public:
    // Any channel, controller 0, disabled, range 0 to 0, linear.
    CMIDICCSetting();
    // The other's six values, with events of its own.
    CMIDICCSetting(const CMIDICCSetting& other);
    // The other's six values (through its getters), with events of its own.
    explicit CMIDICCSetting(const IMIDICCSetting& other);
    // Drops the listeners without telling them.
    ~CMIDICCSetting() override;
    // Takes the other's six values without firing events.
    CMIDICCSetting& operator=(const CMIDICCSetting& other);
    // Takes the other's six values (through its getters) without firing events.
    CMIDICCSetting& operator=(const IMIDICCSetting& other);

    // Whether the mapping is used.
    bool IsEnabled() const override;
    // The event fired when the enabled flag changes.
    Core::IEventProvider& EnabledChangedEvent() override;
    // When the flag differs: stores it, fires the enabled event, then the changed event.
    void Enable(bool enabled) override;
    // 0 = any channel, 1 to 16 = that channel.
    int32_t GetChannel() const override;
    // Stores a different channel and fires the changed event.
    void SetChannel(int32_t channel) override;
    // The controller number.
    int32_t GetNumber() const override;
    // Stores a different controller number and fires the changed event.
    void SetNumber(int32_t number) override;
    // The response curve.
    DataModel::Objects::EParamValueCurve GetCurve() const override;
    // Stores a different curve and fires the changed event.
    void SetCurve(DataModel::Objects::EParamValueCurve curve) override;
    // The value at controller value 0.
    float GetMin() const override;
    // Stores a different minimum and fires the changed event.
    void SetMin(float min) override;
    // The value at controller value 127.
    float GetMax() const override;
    // Stores a different maximum and fires the changed event.
    void SetMax(float max) override;
    // The event fired when any of the six values changes.
    Core::IEventProvider& GetChangedEvent() override;

    // Writes the seven named values; false when a write failed or the curve
    // has no name (nothing is written for it then).
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads the values back; a missing or unusable value (a channel outside
    // 0..16, a controller outside 0..127, a range that is not finite) keeps
    // the current one, a missing or unknown curve gives "Linear". Fires the
    // events once for what changed. True only when every value was usable.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // The class identifier.
    const char* GetClassID() const;

private:
    // The six values, compared as a whole.
    struct SValues
    {
        int32_t channel;
        int32_t number;
        bool enabled;
        float min;
        float max;
        DataModel::Objects::EParamValueCurve curve;
    };
    SValues GetValues() const;

    // Stores the six values.
    void SetValues(const SValues& values);

    std::atomic<int32_t> m_channel;
    std::atomic<int32_t> m_number;
    std::atomic<bool> m_enabled;
    std::atomic<float> m_min;
    std::atomic<float> m_max;
    std::atomic<DataModel::Objects::EParamValueCurve> m_curve;
    System::CMTEventProvider m_enabledEvent;
    System::CMTEventProvider m_changedEvent;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CMIDICCSetting, Morvik::Audio::Plugin::CMIDICCSetting)
