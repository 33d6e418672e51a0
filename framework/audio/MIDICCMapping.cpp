/*
 * Translates between MIDI control changes and parameter values by way of per-parameter settings.
 * Incoming blocks enter at ApplyMIDIControlChanges, which decodes each message and passes it to
 * ApplyMIDIControlChange; that pairs setting i with parameter i, tests the match, maps the value
 * and marks the parameter. MIDIOutputMessage goes the other way, from a value to three bytes.
 * Nothing is kept between calls: results go into the caller's objects.
 */
#include "framework/audio/MIDICCMapping.h"

#include "framework/audio/CMIDICCMessage.h"
#include "framework/datamodel/ParamValueMapping.h"
#include "framework/datamodel/ResponseCurves.h"

#include <cmath>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {

// Both directions evaluate the forward curve; the inverse that SelectResponseCurve also takes is
// dropped.
const Math::IFunction& CurveOf(const IMIDICCSetting& setting)
{
    const Math::IFunction* curve = nullptr;
    const Math::IFunction* inverse = nullptr;
    DataModel::Objects::SelectResponseCurve(static_cast<uint32_t>(setting.GetCurve()), curve, inverse);
    return *curve;
}

} // namespace

bool DecodeMIDIControlChange(uint8_t status, uint8_t data1, uint8_t data2, SMIDIControlChange& out)
{
    if ((status & 0xF0) != 0xB0)
        return false;
    // The low nibble counts channels from 0, so status 0xB2 gives channel 3, and 0 stays free to
    // mean any channel in a setting.
    out.channel = (status & 0x0F) + 1;
    out.number = data1 & 0x7F;
    out.value = data2 & 0x7F;
    return true;
}

bool MIDISettingMatches(const IMIDICCSetting& setting, const SMIDIControlChange& change)
{
    return setting.IsEnabled() && (setting.GetChannel() == 0 || setting.GetChannel() == change.channel)
        && setting.GetNumber() == change.number;
}

bool MIDIInputParamValue(
    const IMIDICCSetting& setting, int32_t controllerValue, const DataModel::Objects::IConstParamInfo& info, float& out)
{
    const float min = setting.GetMin();
    const float max = setting.GetMax();
    const float y = CurveOf(setting).Evaluate(static_cast<float>(controllerValue) * 0.00787401572f);
    // A min above max reverses the direction: with min 1, max 0 and y 0.25 the value is 0.75.
    float value = min + (max - min) * y;
    if (std::isnan(value))
        return false;
    // Settings may come from old documents or from another parameter layout:
    // never hand the filter a value outside the parameter's range.
    out = DataModel::Objects::ClampToParamRange(value, info);
    return true;
}

int32_t ApplyMIDIControlChange(
    const Containers::TIConstVector<IMIDICCSetting>& settings, const SMIDIControlChange& change, IMarkedParams& params)
{
    const int32_t count = settings.GetCount() < params.GetCount() ? settings.GetCount() : params.GetCount();
    int32_t set = 0;
    for (int32_t i = 0; i < count; ++i) {
        const IMIDICCSetting& setting = settings.GetAt(i);
        if (!MIDISettingMatches(setting, change))
            continue;
        float value = 0.0f;
        if (!MIDIInputParamValue(setting, change.value, params.GetInfo(i), value))
            continue;
        params.MarkValue(i, value);
        ++set;
    }
    return set;
}

int32_t ApplyMIDIControlChanges(const Containers::TIConstVector<IMIDICCSetting>& settings, const uint8_t (*messages)[3],
    int32_t count, IMarkedParams& params, IMIDICCMessage& lastMessage)
{
    SMIDIControlChange last = {0, 0, 0};
    int32_t seen = 0;
    for (int32_t i = 0; messages && i < count; ++i) {
        SMIDIControlChange change;
        if (!DecodeMIDIControlChange(messages[i][0], messages[i][1], messages[i][2], change))
            continue;
        last = change;
        ++seen;
        ApplyMIDIControlChange(settings, change, params);
    }
    // Without this test a block holding no control change would overwrite lastMessage with the
    // zeros that last starts from.
    if (seen > 0) {
        CMIDICCMessage working;
        working.SetChannel(last.channel);
        working.SetNumber(last.number);
        working.SetValue(last.value);
        lastMessage.CopyFrom(working, true);
    }
    return seen;
}

bool MIDIOutputMessage(const IMIDICCSetting& setting, float value, uint8_t bytes[3])
{
    const int32_t channel = setting.GetChannel();
    const int32_t number = setting.GetNumber();
    // Channel 0 ("any") would make 0xAF, a key-pressure message on channel 16.
    if (channel < 1 || channel > 16 || number < 0 || number > 127)
        return false;
    const float min = setting.GetMin();
    const float max = setting.GetMax();
    float x = value - min;
    // With max equal to min the division is skipped; x stays the plain difference and the limits
    // below bring it into 0 to 1.
    if (max != min)
        x /= max - min;
    if (std::isnan(x))
        return false;
    if (x > 1.0f)
        x = 1.0f;
    if (x < 0.0f)
        x = 0.0f;
    // Adding 0.5 makes the truncating cast below round to nearest: a curve result of 0.7 gives
    // 88.9 + 0.5 = 89.4, sent as 89.
    float data = CurveOf(setting).Evaluate(x) * 127.0f + 0.5f;
    // Negated so that a NaN from the curve also lands here and becomes 127, since converting a NaN
    // to uint8_t is undefined.
    if (!(data < 127.0f))
        data = 127.0f;
    if (!(data > 0.0f))
        data = 0.0f;
    bytes[0] = static_cast<uint8_t>(0xB0 + channel - 1);
    bytes[1] = static_cast<uint8_t>(number);
    bytes[2] = static_cast<uint8_t>(data);
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
