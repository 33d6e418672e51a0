/*
 * Loads and unloads the skin models of one plug-in instance and moves the plug-in model's state to
 * and from a stream. The public methods pick a private member and run it on the message loop
 * thread through RunOnLoop, which passes no arguments, so paths, streams and the stop check travel
 * in fields set before the call. The plug-in model belongs to its instance, while the shared model
 * is held once per file path and counted by its users. The shared model is loaded first and
 * unloaded last, because the plug-in model is given a pointer to it.
 */
#include "framework/audio/CAudioPluginModel.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "framework/audio/IAudioPluginDataPath.h"
#include "framework/audio/IPluginSkinModelLoader.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/serialization/CPresenceReader.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/system/FileSystem.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
// One shared model and the number of plug-in models holding it.
struct SSharedEntry
{
    // Notified when a further plug-in model joins or one leaves; the load that creates the entry
    // sets the count to 1 without a notification.
    Core::CEventProvider countChanged;
    std::unique_ptr<IPluginSkinModel> model;
    int count = 0;
};

// The shared models by file path; touched on the loop thread only.
std::unordered_map<std::string, std::unique_ptr<SSharedEntry>>& SharedModels()
{
    static std::unordered_map<std::string, std::unique_ptr<SSharedEntry>> models(193);
    return models;
}

// Runs a member of a plug-in model once.
class CModelCall : public virtual Core::ICommand
{
public:
    CModelCall(CAudioPluginModel* model, void (CAudioPluginModel::*member)()) : m_model(model), m_member(member) { }
    void Execute() override { (m_model->*m_member)(); }

private:
    // Not owned: the thread that made the call waits for it, which keeps the model alive
    // meanwhile.
    CAudioPluginModel* m_model;
    void (CAudioPluginModel::*m_member)();
};

// The loop deletes a call handed to it, run or not.
constexpr bool kLoopOwnsCall = true;

bool IsLoadable(const Core::CCharString& path)
{
    return path.GetLength() > 0 && System::FileExists(path.GetString());
}
} // namespace

CAudioPluginModel::CAudioPluginModel()
    : m_firstForwarder(this, &CAudioPluginModel::OnFirst), m_secondForwarder(this, &CAudioPluginModel::OnSecond)
{
}

CAudioPluginModel::~CAudioPluginModel()
{
    // Takes the forwarders off both models and gives back the shared count before the members go;
    // with null connections the stop check is not used.
    SetGUIConnections(nullptr, Core::CStopCheck::ReadWhole());
}

void CAudioPluginModel::RunOnLoop(void (CAudioPluginModel::*member)())
{
    // Without a loop the member is not run at all, so callers find the models as they were.
    // Members that do run on the loop can therefore use m_loop.Get() unchecked.
    System::CMessageLoopThread* loop = m_loop.Acquire();
    if (loop)
        loop->InvokeSync(std::make_unique<CModelCall>(this, member).release(), kLoopOwnsCall);
}

void CAudioPluginModel::GetModelFilePath(Core::CCharString& path) const
{
    // Emptied first, so that an earlier content of path does not pass for a result when there is
    // no data path.
    path.Set("", true);
    if (IAudioPluginDataPath* data = m_connections.GetDataPath())
        path.Set(data->GetModelFilePath(), true);
}

void CAudioPluginModel::GetSharedModelFilePath(Core::CCharString& path) const
{
    path.Set("", true);
    if (IAudioPluginDataPath* data = m_connections.GetDataPath())
        path.Set(data->GetSharedModelFilePath(), true);
}

void CAudioPluginModel::SetGUIConnections(IPluginGUIConnections* connections, const Core::CStopCheck& stop)
{
    if (connections) {
        // The copy must come before the loads: both file paths are read from it, and the plug-in
        // model is handed its address.
        m_connections.CopyFrom(connections);
        m_loadStop = stop;
        LoadSharedModel();
        LoadPluginModel();
        m_loadStop = Core::CStopCheck();
        return;
    }
    m_connections = CGUIConnections();
    if (m_pluginModel)
        RunOnLoop(&CAudioPluginModel::UnloadPluginModel);
    if (m_sharedModel)
        RunOnLoop(&CAudioPluginModel::UnloadSharedModel);
}

void CAudioPluginModel::LoadSharedModel()
{
    // A shared model already held stays in place when connections are set again, unlike the
    // plug-in model, which is loaded anew.
    if (m_sharedModel || !GetPluginSkinModelLoader())
        return;
    Core::CCharString path;
    GetSharedModelFilePath(path);
    if (!IsLoadable(path))
        return;
    // Kept beyond the load: it is the key under which the unload finds the shared entry again.
    m_sharedModelFilePath.Set(path, true);
    RunOnLoop(&CAudioPluginModel::LoadSharedModelOnLoop);
}

void CAudioPluginModel::LoadSharedModelOnLoop()
{
    auto& models = SharedModels();
    const std::string key = m_sharedModelFilePath.GetString();
    auto found = models.find(key);
    if (found != models.end()) {
        // With two instances on one path, the first load sets the count to 1 and the second makes
        // it 2 without reading the file; the unloads bring it to 1, then to 0, where the entry
        // goes.
        ++found->second->count;
        found->second->countChanged.Notify();
        m_sharedModel = found->second->model.get();
    } else {
        System::CMessageLoopThread* loop = m_loop.Get();
        IPluginSkinModel* model
            = GetPluginSkinModelLoader()->LoadSharedModel(key.c_str(), loop->GetTimerProvider(), loop, m_loadStop);
        loop->ResetPendingTimers();
        if (model) {
            auto entry = std::make_unique<SSharedEntry>();
            // The entry owns the model from here on; m_sharedModel only points to it and must not
            // be deleted.
            entry->model.reset(model);
            entry->count = 1;
            models.emplace(key, std::move(entry));
            m_sharedModel = model;
        }
    }
    if (m_sharedModel) {
        m_sharedModel->GetPersistentChangedEvent().AddListener(m_firstForwarder);
        m_sharedModel->GetNotifyingPersistentChangedEvent().AddListener(m_secondForwarder);
    } else {
        m_sharedModelFilePath.Set("", true);
    }
}

void CAudioPluginModel::LoadPluginModel()
{
    if (m_pluginModel)
        RunOnLoop(&CAudioPluginModel::UnloadPluginModel);
    if (!GetPluginSkinModelLoader())
        return;
    Core::CCharString path;
    GetModelFilePath(path);
    if (!IsLoadable(path))
        return;
    m_modelFilePath.Set(path, true);
    RunOnLoop(&CAudioPluginModel::LoadPluginModelOnLoop);
}

void CAudioPluginModel::LoadPluginModelOnLoop()
{
    System::CMessageLoopThread* loop = m_loop.Get();
    // m_sharedModel may be null here, when no shared file was there or its load failed; the
    // plug-in model is loaded all the same.
    m_pluginModel = GetPluginSkinModelLoader()->LoadPluginModel(m_modelFilePath.GetString(), loop->GetTimerProvider(),
        loop, &m_connections, &m_firstForwarder, &m_secondForwarder, m_sharedModel, m_loadStop);
    loop->ResetPendingTimers();
    if (!m_pluginModel) {
        m_modelFilePath.Set("", true);
        return;
    }
    m_pluginModel->GetNotifyingPersistentChangedEvent().AddListener(m_secondForwarder);
    m_pluginModel->GetPersistentChangedEvent().AddListener(m_firstForwarder);
}

void CAudioPluginModel::UnloadPluginModel()
{
    if (!m_pluginModel)
        return;
    // The forwarders come off before the delete, while the model's event providers still exist.
    m_pluginModel->GetPersistentChangedEvent().RemoveListener(&m_firstForwarder);
    m_pluginModel->GetNotifyingPersistentChangedEvent().RemoveListener(&m_secondForwarder);
    delete m_pluginModel;
    m_pluginModel = nullptr;
    m_modelFilePath.Set("", true);
}

void CAudioPluginModel::UnloadSharedModel()
{
    // The listeners are removed and the pointer cleared before the count drops, since erasing the
    // last entry deletes the model.
    if (m_sharedModel) {
        m_sharedModel->GetPersistentChangedEvent().RemoveListener(&m_firstForwarder);
        m_sharedModel->GetNotifyingPersistentChangedEvent().RemoveListener(&m_secondForwarder);
        m_sharedModel = nullptr;
    }
    auto& models = SharedModels();
    auto found = models.find(m_sharedModelFilePath.GetString());
    if (found != models.end()) {
        --found->second->count;
        found->second->countChanged.Notify();
        if (found->second->count <= 0)
            models.erase(found);
    }
    m_sharedModelFilePath.Set("", true);
}

bool CAudioPluginModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (!m_pluginModel)
        return true;
    auto* self = const_cast<CAudioPluginModel*>(this);
    // The stream belongs to the caller, so the field holds it only while WriteState runs;
    // RunOnLoop returns after that.
    self->m_writeStream = &stream;
    self->RunOnLoop(&CAudioPluginModel::WriteState);
    self->m_writeStream = nullptr;
    return true;
}

bool CAudioPluginModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    if (!m_pluginModel)
        return true;
    m_readStream = &stream;
    RunOnLoop(&CAudioPluginModel::ReadState);
    m_readStream = nullptr;
    return true;
}

namespace {
const char* StateKey(const IPluginSkinModel& model)
{
    // Writing and reading both take their key from here, so state saved under another model name
    // counts as missing and resets the model.
    const char* name = model.GetName();
    return name && *name ? name : "model";
}
} // namespace

void CAudioPluginModel::WriteState()
{
    if (m_pluginModel && m_writeStream)
        m_writeStream->WriteObject(StateKey(*m_pluginModel), *m_pluginModel);
}

void CAudioPluginModel::ResetState()
{
    // Spares the trip to the loop when there is nothing to reset; the member tests the pointer
    // again on the loop thread.
    if (m_pluginModel)
        RunOnLoop(&CAudioPluginModel::ResetStateOnLoop);
}

void CAudioPluginModel::ResetStateOnLoop()
{
    if (m_pluginModel)
        m_pluginModel->ResetState();
}

void CAudioPluginModel::ReadState()
{
    if (!m_pluginModel || !m_readStream)
        return;
    // A document without the model's entry resets the model; an entry the
    // model cannot read is applied nowhere (the model keeps its values).
    Serialization::CPresenceReader reader(*m_pluginModel);
    m_readStream->ReadObject(StateKey(*m_pluginModel), reader);
    if (!reader.IsFound())
        m_pluginModel->ResetState();
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
