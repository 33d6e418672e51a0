#include "framework/audio/ApplyPresetValues.h"

#include "framework/audio/CPresetLoadBudget.h"
#include "framework/foundation/core/CLimitNotice.h"
#include "framework/foundation/core/CStopPhase.h"
#include "framework/foundation/serialization/CCountingWriteStream.h"
#include "framework/foundation/serialization/CStopAskingReadStream.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/ISerializable.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

EPresetValues ApplyPresetValues(Serialization::ISerializable& state, const Serialization::IReadDataStream& from,
    CPresetLoadBudget& budget, const Core::CStopCheck& stop,
    const std::function<bool(const Serialization::IReadDataStream& values)>& read, std::string& told)
{
    told.clear();
    Serialization::CXmlDataObject before("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    long long kept = 0;
    Serialization::CCountingWriteStream keeping(before, kept);
    const bool recorded = state.Serialize(keeping);
    // Nothing is applied yet: past the budget, the state is as it was.
    if (!budget.ChargeKept(kept))
        return EPresetValues::kPassedBudget;
    bool taken = false;
    bool passed = false;
    std::string said;
    {
        const Core::CStopPhase applying(stop, Core::EStopPhase::kValues);
        const Serialization::CStopAskingReadStream values(from, stop, budget.ValuesLeft());
        const Core::CLimitNotice::CHeard heard;
        taken = read(values);
        passed = values.Passed();
        said = heard.GetText();
    }
    // A stop, or the budget passed, may have cut the state's own reads short: what it took goes back too.
    const bool stopped = stop.IsAsked();
    if (taken && !passed && !stopped)
        return EPresetValues::kApplied;
    if (recorded)
        state.DeSerialize(before);
    if (stopped)
        return EPresetValues::kStopped;
    if (passed)
        return EPresetValues::kPassedBudget;
    told = said;
    return EPresetValues::kRefused;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
