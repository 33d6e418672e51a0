#pragma once

#include "framework/audio/IMIDICCMessage.h"
#include "framework/audio/IMIDICCSetting.h"
#include "framework/audio/IMarkedParams.h"
#include "framework/datamodel/IConstParamInfo.h"
#include "framework/foundation/containers/TIConstVector.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace Plugin {

// A control change taken apart: channel 1 to 16, controller and value 0 to 127.
struct SMIDIControlChange
{
    int32_t channel;
    int32_t number;
    int32_t value;
};

// Decodes a three-byte message; false (out untouched) unless the status is a
// control change (0xB0 to 0xBF).
bool DecodeMIDIControlChange(uint8_t status, uint8_t data1, uint8_t data2, SMIDIControlChange& out);

// Whether an enabled setting answers the control change: its channel is 0 or
// the message's, and its controller number is the message's.
bool MIDISettingMatches(const IMIDICCSetting& setting, const SMIDIControlChange& change);

// The parameter value of a controller value (0 to 127) under a setting:
// min + (max - min) x curve(value / 127), within the parameter's range.
// False for a result that is not a number (nothing is to be set then).
bool MIDIInputParamValue(const IMIDICCSetting& setting, int32_t controllerValue,
    const DataModel::Objects::IConstParamInfo& info, float& out);

// Marks every parameter i whose setting i matches the change with its mapped
// value (parameters beyond either count are left alone); the number of
// parameters marked.
int32_t ApplyMIDIControlChange(
    const Containers::TIConstVector<IMIDICCSetting>& settings, const SMIDIControlChange& change, IMarkedParams& params);

// Applies every control change of a block of three-byte messages in order and
// ignores the other messages. When the block held at least one control change,
// lastMessage takes the last of them, forced, so its event fires once.
// The number of control changes seen.
int32_t ApplyMIDIControlChanges(const Containers::TIConstVector<IMIDICCSetting>& settings, const uint8_t (*messages)[3],
    int32_t count, IMarkedParams& params, IMIDICCMessage& lastMessage);

// The control change that sends an output value under a setting:
// bytes = { 0xB0 + channel - 1, number, controller value }. False, nothing
// to send, when the channel is not 1 to 16, the controller not 0 to 127 or
// the value not a number.
bool MIDIOutputMessage(const IMIDICCSetting& setting, float value, uint8_t bytes[3]);

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
