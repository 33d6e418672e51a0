#pragma once

#include "framework/audio/IPreset.h"
#include "framework/foundation/core/CCharString.h"
#include <cstdint>

namespace Morvik {
namespace Audio {
namespace Plugin {

class CAudioPluginInternalsBase;

// Entry "Preset"index of the core's factory preset bank, a full state document.
class CAudioPluginXMLPreset : public virtual IPreset
{
public:
    // Entry index of owner's bank (owner not owned; null: an empty preset).
    CAudioPluginXMLPreset(CAudioPluginInternalsBase* owner = nullptr, int index = 0);
    ~CAudioPluginXMLPreset() override = default;
    CAudioPluginXMLPreset(const CAudioPluginXMLPreset&) = default;
    CAudioPluginXMLPreset& operator=(const CAudioPluginXMLPreset&) = default;

    // The entry's "progName"; an entry without one answers the name read last.
    const char* GetName() override;
    // Loads the entry into the core as a state document; a missing entry does nothing.
    bool Apply(const Core::CStopCheck& stop) override;
    std::string GetRefusal() const override { return m_refusal; }

private:
    CAudioPluginInternalsBase* m_owner;
    int32_t m_index;
    Core::CCharString m_name;
    std::string m_refusal;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
