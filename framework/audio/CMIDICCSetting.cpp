/*
 * Keeps a controller mapping in separate relaxed atomics, so a value is read whole, but a group
 * read during an edit can mix old and new ones. The setters go through Change and notify only when
 * a value differs. Assignment and DeSerialize store through SetValues, which fires nothing;
 * DeSerialize then compares with its earlier snapshot to decide on the events. Serialize and
 * DeSerialize use the same value names, so a renamed value has to change in both.
 */
#include "framework/audio/CMIDICCSetting.h"

#include "framework/datamodel/ResponseCurves.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

#include <cmath>

namespace Morvik {
namespace Audio {
namespace Plugin {

using DataModel::Objects::EParamValueCurve;

namespace {

// Relaxed order makes a load or store atomic but sets no order between fields, so no reader may
// infer from one new value that another has arrived.
constexpr std::memory_order kRelaxed = std::memory_order_relaxed;

// Gives field the value when they differ; true when it changed. Only the editor's thread writes.
template <class T>
bool Change(std::atomic<T>& field, T value)
{
    // The load and the store are two steps, not one atomic exchange; a second writer could slip in
    // between them.
    if (field.load(kRelaxed) == value)
        return false;
    field.store(value, kRelaxed);
    return true;
}

} // namespace

CMIDICCSetting::CMIDICCSetting()
    : m_channel(0), m_number(0), m_enabled(false), m_min(0.0f), m_max(0.0f), m_curve(DataModel::Objects::eCurveLinear)
{
}

CMIDICCSetting::CMIDICCSetting(const CMIDICCSetting& other)
    : IMIDICCSetting()
    , ISerializable()
    , m_channel(other.GetChannel())
    , m_number(other.GetNumber())
    , m_enabled(other.IsEnabled())
    , m_min(other.GetMin())
    , m_max(other.GetMax())
    , m_curve(other.GetCurve())
{
}

CMIDICCSetting::CMIDICCSetting(const IMIDICCSetting& other)
    : m_channel(other.GetChannel())
    , m_number(other.GetNumber())
    , m_enabled(other.IsEnabled())
    , m_min(other.GetMin())
    , m_max(other.GetMax())
    , m_curve(other.GetCurve())
{
}

CMIDICCSetting::~CMIDICCSetting() = default;

CMIDICCSetting& CMIDICCSetting::operator=(const CMIDICCSetting& other)
{
    // The cast selects the overload for the interface; without it this operator would call itself
    // without end.
    return *this = static_cast<const IMIDICCSetting&>(other);
}

CMIDICCSetting& CMIDICCSetting::operator=(const IMIDICCSetting& other)
{
    // The order must follow the fields of SValues: swapping min and max would still compile. The
    // getters have all run before the first store.
    SetValues(
        {other.GetChannel(), other.GetNumber(), other.IsEnabled(), other.GetMin(), other.GetMax(), other.GetCurve()});
    return *this;
}

bool CMIDICCSetting::IsEnabled() const
{
    return m_enabled.load(kRelaxed);
}

Core::IEventProvider& CMIDICCSetting::EnabledChangedEvent()
{
    return m_enabledEvent;
}

void CMIDICCSetting::Enable(bool enabled)
{
    if (!Change(m_enabled, enabled))
        return;
    // Both events come after the store, so a listener that asks IsEnabled gets the new flag.
    m_enabledEvent.Notify();
    m_changedEvent.Notify();
}

int32_t CMIDICCSetting::GetChannel() const
{
    return m_channel.load(kRelaxed);
}

void CMIDICCSetting::SetChannel(int32_t channel)
{
    if (Change(m_channel, channel))
        m_changedEvent.Notify();
}

int32_t CMIDICCSetting::GetNumber() const
{
    return m_number.load(kRelaxed);
}

void CMIDICCSetting::SetNumber(int32_t number)
{
    if (Change(m_number, number))
        m_changedEvent.Notify();
}

EParamValueCurve CMIDICCSetting::GetCurve() const
{
    return m_curve.load(kRelaxed);
}

void CMIDICCSetting::SetCurve(EParamValueCurve curve)
{
    if (Change(m_curve, curve))
        m_changedEvent.Notify();
}

float CMIDICCSetting::GetMin() const
{
    return m_min.load(kRelaxed);
}

void CMIDICCSetting::SetMin(float min)
{
    if (Change(m_min, min))
        m_changedEvent.Notify();
}

float CMIDICCSetting::GetMax() const
{
    return m_max.load(kRelaxed);
}

void CMIDICCSetting::SetMax(float max)
{
    if (Change(m_max, max))
        m_changedEvent.Notify();
}

Core::IEventProvider& CMIDICCSetting::GetChangedEvent()
{
    return m_changedEvent;
}

bool CMIDICCSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    const int version = 1;
    // One snapshot serves the whole write, so the curve checked below is the one that picks the
    // name, even if m_curve changes meanwhile.
    const SValues values = GetValues();
    bool ok = stream.WriteInt("channel", values.channel);
    // The write stands left of && so that it still runs after an earlier failure; with ok first,
    // one failed write would skip the rest.
    ok = stream.WriteInt("version", version) && ok;
    ok = stream.WriteInt("number", values.number) && ok;
    ok = stream.WriteBool("enabled", values.enabled) && ok;
    // As an unsigned number a negative curve becomes huge (-1 gives 4294967295), so one comparison
    // guards both ends of the name table.
    const uint32_t curve = static_cast<uint32_t>(values.curve);
    if (curve < static_cast<uint32_t>(DataModel::Objects::kResponseCurveCount))
        ok = stream.WriteString("curve", DataModel::Objects::kResponseCurveNames[curve]) && ok;
    else
        ok = false;
    ok = stream.WriteFloat("min", values.min) && ok;
    ok = stream.WriteFloat("max", values.max) && ok;
    return ok;
}

namespace {

// Reads an int into target only when it lies within lo..hi.
bool ReadIntInRange(
    const Serialization::IReadDataStream& stream, const char* name, int32_t lo, int32_t hi, int32_t& target)
{
    int value = 0;
    // Both bounds are allowed: with 0 and 16, a 16 is taken and a 17 leaves target as it was.
    if (!stream.ReadInt(name, value) || value < lo || value > hi)
        return false;
    target = value;
    return true;
}

// Reads a float into target only when it is finite.
bool ReadFiniteFloat(const Serialization::IReadDataStream& stream, const char* name, float& target)
{
    float value = 0.0f;
    // A NaN let in here would differ even from itself and count as a change on the next load.
    if (!stream.ReadFloat(name, value) || !std::isfinite(value))
        return false;
    target = value;
    return true;
}

} // namespace

bool CMIDICCSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // kept remains the state to compare with, while now collects the results; the fields stay
    // untouched until SetValues.
    const SValues kept = GetValues();
    SValues now = kept;

    // The version only has to be present: a stream without it makes the result false, but its
    // number is not compared with anything.
    int version = 1;
    bool ok = stream.ReadInt("version", version);
    ok = ReadIntInRange(stream, "channel", 0, 16, now.channel) && ok;
    ok = ReadIntInRange(stream, "number", 0, 127, now.number) && ok;
    bool enabled = now.enabled;
    if (stream.ReadBool("enabled", enabled))
        now.enabled = enabled;
    else
        ok = false;

    now.curve = DataModel::Objects::eCurveLinear;
    char* curveName = nullptr;
    const bool curveRead = stream.ReadString("curve", curveName);
    // The lookup runs only after a successful read, so it is not given the null that curveName
    // starts with.
    ok = curveRead && DataModel::Objects::ResponseCurveFromName(curveName, now.curve) && ok;
    // The name belongs to this method once read, and the stream must have allocated it with new[].
    // Deleting null does nothing.
    delete[] curveName;

    ok = ReadFiniteFloat(stream, "min", now.min) && ok;
    ok = ReadFiniteFloat(stream, "max", now.max) && ok;
    SetValues(now);

    // The values are already stored, so listeners see the new state. If channel goes from 1 to 3
    // and enabled from false to true, each event still fires once.
    if (now.enabled != kept.enabled)
        m_enabledEvent.Notify();
    if (now.channel != kept.channel || now.number != kept.number || now.enabled != kept.enabled || now.min != kept.min
        || now.max != kept.max || now.curve != kept.curve)
        m_changedEvent.Notify();
    return ok;
}

const char* CMIDICCSetting::GetClassID() const
{
    return Runtime::ClassIds::CMIDICCSetting;
}

CMIDICCSetting::SValues CMIDICCSetting::GetValues() const
{
    return {m_channel.load(kRelaxed), m_number.load(kRelaxed), m_enabled.load(kRelaxed), m_min.load(kRelaxed),
        m_max.load(kRelaxed), m_curve.load(kRelaxed)};
}

void CMIDICCSetting::SetValues(const SValues& values)
{
    m_channel.store(values.channel, kRelaxed);
    m_number.store(values.number, kRelaxed);
    m_enabled.store(values.enabled, kRelaxed);
    m_min.store(values.min, kRelaxed);
    m_max.store(values.max, kRelaxed);
    m_curve.store(values.curve, kRelaxed);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
