#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/ISkinModel.h"
#include "framework/audio/IAudioPluginModel.h"
#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/core/CStopCheck.h"

namespace Morvik {
namespace SkinEngine {

// Fills model from the model file at path (pre-parse, then parse); the
// report goes to log. The parse ends early, failing without an error, once
// stop answers yes. True when both passes had no fatal error.
bool LoadModelFile(
    const char* path, ISkinModel* model, CoreUtilities::CMemMessageLog* log, const Core::CStopCheck& stop);
// Takes every identifier that other holds out of model.
void RemoveModelObjects(ISkinModel* model, ISkinModel* other);
// Makes the exposed objects of source (same thread) visible in target under
// "<source name>.<id>", as far as exposure (may be null) asks for them.
bool CopyExposedObjects(ISkinModel* target, ISkinModel* source, ISkinModelExposure* exposure);
// The same through thread proxies, for a source model on another thread.
bool ProxyExposedObjects(ISkinModel* target, ISkinModel* source, ISkinModelExposure* exposure);
// Proxies into target the exposed objects of the plug-in model's own skin
// model, then of its shared one (those it holds; plugin may be null). True
// when every proxy was registered. Target tells the end of an edit of a
// proxy of the own model's persistent values as its own persistent values'
// (FollowEdits): the plug-in's state holds them.
bool PublishPluginModels(Audio::Plugin::IAudioPluginModel* plugin, ISkinModel* target, ISkinModelExposure* exposure);

} // namespace SkinEngine
} // namespace Morvik
