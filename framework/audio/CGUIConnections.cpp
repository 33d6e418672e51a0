/*
 * Copies a set of plug-in connections from any implementation of the interface, one getter at a
 * time; only pointers are taken, so both records then refer to the same objects.
 */
#include "framework/audio/CGUIConnections.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

void CGUIConnections::CopyFrom(const IPluginGUIConnections* other)
{
    // Assigning a fresh record resets each field through its null initialiser.
    if (!other) {
        *this = CGUIConnections();
        return;
    }
    // A connection added to the interface needs its own line here, as nothing else in this method
    // would carry it over.
    m_productInfo = other->GetProductInfo();
    m_processInfo = other->GetProcessInfo();
    m_inputParams = other->GetInputParams();
    m_outputParams = other->GetOutputParams();
    m_outputCurves = other->GetOutputCurves();
    m_model = other->GetModel();
    m_state = other->GetState();
    m_history = other->GetHistory();
    m_midiController = other->GetMIDIController();
    m_defaultSettings = other->GetDefaultSettings();
    m_useDefaultMIDIInput = other->GetUseDefaultMIDIInput();
    m_useDefaultMIDIOutput = other->GetUseDefaultMIDIOutput();
    m_useDefaultAutomationOutput = other->GetUseDefaultAutomationOutput();
    m_presets = other->GetPresets();
    m_dataPath = other->GetDataPath();
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
