#pragma once

#include "framework/foundation/core/IEventProvider.h"
#include "framework/foundation/serialization/ISerializable.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// A skin model as the plug-in model sees it: its name, its saved state (the
// values of its persistent objects) and its two change events. The skin
// engine implements it; the plug-in model never includes the skin engine.
class IPluginSkinModel : public virtual Serialization::ISerializable
{
public:
    // Destroys the model and everything it owns.
    ~IPluginSkinModel() override { }
    // The model's name ("" when none).
    virtual const char* GetName() const = 0;
    // Fired by every change of a persistent object.
    virtual Core::IEventProvider& GetPersistentChangedEvent() = 0;
    // Fired by every change of a persistent object that asked to notify.
    virtual Core::IEventProvider& GetNotifyingPersistentChangedEvent() = 0;
    // Applies an empty state: every persistent value back to its default.
    virtual void ResetState() = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
