#pragma once

#include "framework/audio/IPluginSkinModel.h"
#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The plug-in model: the skin models loaded from the plug-in's model files
// and the two events it re-fires from them.
class IAudioPluginModel
{
public:
    // The model of the plug-in's own model file, or null.
    virtual const IPluginSkinModel* GetPluginSkinModel() const = 0;
    virtual IPluginSkinModel* GetPluginSkinModel() = 0;
    // The model shared by every instance, or null.
    virtual const IPluginSkinModel* GetSharedSkinModel() const = 0;
    virtual IPluginSkinModel* GetSharedSkinModel() = 0;
    // Fired by every change of a persistent object of the loaded models.
    virtual Core::IEventProvider& GetFirstForwardedEvents() = 0;
    // Fired by every notifying change of a persistent object of the loaded models.
    virtual Core::IEventProvider& GetSecondForwardedEvents() = 0;
    // Destroys the model.
    virtual ~IAudioPluginModel() { }
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
