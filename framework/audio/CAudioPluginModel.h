#pragma once

#include "framework/audio/CGUIConnections.h"
#include "framework/audio/IAudioPluginModel.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TSingletonInstance.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/system/CMTEventProvider.h"
#include "framework/foundation/system/CMessageLoopThread.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The plug-in core's model: loads "model.model" and the process-wide shared
// "shared.model" into skin models (through the installed loader) when the
// core connects its GUI connections, unloads them when it disconnects, and
// writes and reads the plug-in model's state as the core's "model" value.
// Every load, unload and state transfer runs on one process-wide message
// loop thread while the caller waits.
class CAudioPluginModel : public virtual IAudioPluginModel, public virtual Serialization::ISerializable
{
public:
    // Nothing loaded.
    CAudioPluginModel();
    // Unloads both models.
    ~CAudioPluginModel() override;

    CAudioPluginModel(const CAudioPluginModel&) = delete;
    CAudioPluginModel& operator=(const CAudioPluginModel&) = delete;

    const IPluginSkinModel* GetPluginSkinModel() const override { return m_pluginModel; }
    IPluginSkinModel* GetPluginSkinModel() override { return m_pluginModel; }
    const IPluginSkinModel* GetSharedSkinModel() const override { return m_sharedModel; }
    IPluginSkinModel* GetSharedSkinModel() override { return m_sharedModel; }
    Core::IEventProvider& GetFirstForwardedEvents() override { return m_firstEvent; }
    Core::IEventProvider& GetSecondForwardedEvents() override { return m_secondEvent; }

    // Writes the plug-in model's state under its name ("model" when unnamed);
    // nothing without a model. Always true.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads it back; a missing entry resets the model. Always true.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Puts the plug-in model's persistent values back to their defaults, its
    // links passing them on again: what a new instance does once the host set
    // the plug-in's parameters to their defaults. Nothing without a model.
    void ResetState();
    // With a record: copies it and loads the shared and the plug-in model,
    // each read ending early once stop answers yes (a model cut short is not
    // loaded: the host's session is ending); with null: unloads both.
    void SetGUIConnections(IPluginGUIConnections* connections, const Core::CStopCheck& stop);
    // The model file path of the data folder ("" without one).
    void GetModelFilePath(Core::CCharString& path) const;
    // The shared model file path of the data folder ("" without one).
    void GetSharedModelFilePath(Core::CCharString& path) const;

private:
    // Runs member on the loop thread and waits.
    void RunOnLoop(void (CAudioPluginModel::*member)());
    void LoadSharedModel();
    void LoadSharedModelOnLoop();
    void LoadPluginModel();
    void LoadPluginModelOnLoop();
    void UnloadPluginModel();
    void UnloadSharedModel();
    void WriteState();
    void ReadState();
    void ResetStateOnLoop();
    void OnFirst() { m_firstEvent.Notify(); }
    void OnSecond() { m_secondEvent.Notify(); }

    IPluginSkinModel* m_pluginModel = nullptr;
    IPluginSkinModel* m_sharedModel = nullptr;
    CGUIConnections m_connections;
    Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection> m_loop;
    Core::CCharString m_modelFilePath;
    Core::CCharString m_sharedModelFilePath;
    System::CMTEventProvider m_firstEvent;
    Core::TCommand<CAudioPluginModel> m_firstForwarder;
    System::CMTEventProvider m_secondEvent;
    Core::TCommand<CAudioPluginModel> m_secondForwarder;
    // The stop check of the load running on the loop thread, kept for SetGUIConnections' span only: the loads run
    // through RunOnLoop, which hands its work nothing.
    Core::CStopCheck m_loadStop;
    // The stream of the state transfer running on the loop thread.
    Serialization::IWriteDataStream* m_writeStream = nullptr;
    const Serialization::IReadDataStream* m_readStream = nullptr;
    bool m_stateResult = true;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
