#include "framework/audio/CMIDICCSetting.h"

#include "framework/datamodel/ResponseCurves.h"
#include "framework/foundation/core/ChangeAndNotify.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

#include <cmath>

namespace Morvik {
namespace Audio {
namespace Plugin {

using DataModel::Objects::EParamValueCurve;

CMIDICCSetting::CMIDICCSetting()
    : m_channel(0), m_number(0), m_enabled(false), m_min(0.0f), m_max(0.0f), m_curve(DataModel::Objects::eCurveLinear)
{
}

CMIDICCSetting::CMIDICCSetting(const CMIDICCSetting& other)
    : IMIDICCSetting()
    , ISerializable()
    , m_channel(other.m_channel)
    , m_number(other.m_number)
    , m_enabled(other.m_enabled)
    , m_min(other.m_min)
    , m_max(other.m_max)
    , m_curve(other.m_curve)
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
    return *this = static_cast<const IMIDICCSetting&>(other);
}

CMIDICCSetting& CMIDICCSetting::operator=(const IMIDICCSetting& other)
{
    m_channel = other.GetChannel();
    m_number = other.GetNumber();
    m_enabled = other.IsEnabled();
    m_curve = other.GetCurve();
    m_min = other.GetMin();
    m_max = other.GetMax();
    return *this;
}

bool CMIDICCSetting::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CMIDICCSetting::EnabledChangedEvent()
{
    return m_enabledEvent;
}

void CMIDICCSetting::Enable(bool enabled)
{
    if (Core::ChangeAndNotify(m_enabled, enabled, m_enabledEvent))
        m_changedEvent.Notify();
}

int32_t CMIDICCSetting::GetChannel() const
{
    return m_channel;
}

void CMIDICCSetting::SetChannel(int32_t channel)
{
    Core::ChangeAndNotify(m_channel, channel, m_changedEvent);
}

int32_t CMIDICCSetting::GetNumber() const
{
    return m_number;
}

void CMIDICCSetting::SetNumber(int32_t number)
{
    Core::ChangeAndNotify(m_number, number, m_changedEvent);
}

EParamValueCurve CMIDICCSetting::GetCurve() const
{
    return m_curve;
}

void CMIDICCSetting::SetCurve(EParamValueCurve curve)
{
    Core::ChangeAndNotify(m_curve, curve, m_changedEvent);
}

float CMIDICCSetting::GetMin() const
{
    return m_min;
}

void CMIDICCSetting::SetMin(float min)
{
    Core::ChangeAndNotify(m_min, min, m_changedEvent);
}

float CMIDICCSetting::GetMax() const
{
    return m_max;
}

void CMIDICCSetting::SetMax(float max)
{
    Core::ChangeAndNotify(m_max, max, m_changedEvent);
}

Core::IEventProvider& CMIDICCSetting::GetChangedEvent()
{
    return m_changedEvent;
}

bool CMIDICCSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    const int version = 1;
    const int channel = m_channel;
    const int number = m_number;
    bool ok = stream.WriteInt("channel", channel);
    ok = stream.WriteInt("version", version) && ok;
    ok = stream.WriteInt("number", number) && ok;
    ok = stream.WriteBool("enabled", m_enabled) && ok;
    const uint32_t curve = static_cast<uint32_t>(m_curve);
    if (curve < static_cast<uint32_t>(DataModel::Objects::kResponseCurveCount))
        ok = stream.WriteString("curve", DataModel::Objects::kResponseCurveNames[curve]) && ok;
    else
        ok = false;
    ok = stream.WriteFloat("min", m_min) && ok;
    ok = stream.WriteFloat("max", m_max) && ok;
    return ok;
}

namespace {

// Reads an int into target only when it lies within lo..hi.
bool ReadIntInRange(
    const Serialization::IReadDataStream& stream, const char* name, int32_t lo, int32_t hi, int32_t& target)
{
    int value = 0;
    if (!stream.ReadInt(name, value) || value < lo || value > hi)
        return false;
    target = value;
    return true;
}

// Reads a float into target only when it is finite.
bool ReadFiniteFloat(const Serialization::IReadDataStream& stream, const char* name, float& target)
{
    float value = 0.0f;
    if (!stream.ReadFloat(name, value) || !std::isfinite(value))
        return false;
    target = value;
    return true;
}

} // namespace

bool CMIDICCSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const SValues kept = GetValues();

    int version = 1;
    bool ok = stream.ReadInt("version", version);
    ok = ReadIntInRange(stream, "channel", 0, 16, m_channel) && ok;
    ok = ReadIntInRange(stream, "number", 0, 127, m_number) && ok;
    bool enabled = m_enabled;
    if (stream.ReadBool("enabled", enabled))
        m_enabled = enabled;
    else
        ok = false;

    m_curve = DataModel::Objects::eCurveLinear;
    char* curveName = nullptr;
    const bool curveRead = stream.ReadString("curve", curveName);
    ok = curveRead && DataModel::Objects::ResponseCurveFromName(curveName, m_curve) && ok;
    delete[] curveName;

    ok = ReadFiniteFloat(stream, "min", m_min) && ok;
    ok = ReadFiniteFloat(stream, "max", m_max) && ok;

    if (m_enabled != kept.enabled)
        m_enabledEvent.Notify();
    const SValues now = GetValues();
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
    return {m_channel, m_number, m_enabled, m_min, m_max, m_curve};
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
