#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/ISkinModel.h"
#include "framework/audio/IPluginGUIConnections.h"
#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/ICommand.h"

namespace Morvik {
namespace SkinEngine {

// Publishes the plug-in's objects into model under "dsp." and "midi." names,
// each behind a timer proxy on the model's timer provider, only those that
// exposure asks for (all of them without one). first is told of every input
// and MIDI mapping change, second of those of non-type-3 inputs and MIDI
// mappings, third of MIDI input mappings, fourth of MIDI output mappings
// (each may be null and stays the caller's).
void ExposePluginObjects(Audio::Plugin::IPluginGUIConnections* connections, ISkinModel* model,
    ISkinModelExposure* exposure, Core::ICommand* first, Core::ICommand* second, Core::ICommand* third,
    Core::ICommand* fourth);

// Fills model from the plug-in's model file: pre-parse, the plug-in's
// requested objects, the exposed objects of shared (may be null), then the
// parse, which ends early (failing without an error) once stop answers yes.
// True when the pre-parse succeeded and the parse had no fatal error.
bool LoadPluginModelFile(const char* path, ISkinModel* model, Audio::Plugin::IPluginGUIConnections* connections,
    CoreUtilities::CMemMessageLog* log, Core::ICommand* first, Core::ICommand* second, ISkinModel* shared,
    const Core::CStopCheck& stop);

} // namespace SkinEngine
} // namespace Morvik
