#include "framework/audio/CAudioPluginXMLPresets.h"

#include "framework/audio/CAudioPluginInternalsBase.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

CAudioPluginXMLPresets::CAudioPluginXMLPresets(CAudioPluginInternalsBase* core)
{
    int count = 0;
    if (core)
        core->GetFactoryPresetsDocument().ReadInt("PresetCount", count);
    // A hostile count must not size a huge menu or allocation.
    if (count < 0)
        count = 0;
    if (count > kMaxCount)
        count = kMaxCount;
    m_elements.Resize(count, true);
    for (int i = 0; i < count; ++i)
        m_elements[i] = CAudioPluginXMLPreset(core, i);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
