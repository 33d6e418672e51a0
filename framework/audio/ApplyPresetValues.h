#pragma once

#include "framework/foundation/core/CStopCheck.h"

#include <functional>
#include <string>

namespace Morvik {
namespace Serialization {
class IReadDataStream;
class ISerializable;
} // namespace Serialization
namespace Audio {
namespace Plugin {

class CPresetLoadBudget;

// What became of a preset's values.
enum class EPresetValues
{
    kApplied,
    // The reader did not take what it read.
    kRefused,
    // More values than the budget left were found.
    kPassedBudget,
    // The stop came while they were applied.
    kStopped,
};

// Applies a preset's values to state: keeps the state as it is (charged to budget: past it nothing is applied), then, in the values phase, has read read them
// through a stream over from that asks stop between pieces and delivers no more than budget leaves; read answers
// whether what it read is taken. Unless it is, and neither the budget was passed nor the stop came, the state is put
// back as it was, whole. Refused, told gets what was said on stderr while read ran (Core::CLimitNotice: the state's
// own words for its refusal, as an editor that kept its state says them), empty when nothing was.
EPresetValues ApplyPresetValues(Serialization::ISerializable& state, const Serialization::IReadDataStream& from,
    CPresetLoadBudget& budget, const Core::CStopCheck& stop,
    const std::function<bool(const Serialization::IReadDataStream& values)>& read, std::string& told);

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
