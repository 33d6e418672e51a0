#pragma once

#include <list>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/CDynamicObjectsDictionary.h"
#include "Source/Common/Morvik/SkinEngine/Model/CEditedValues.h"
#include "Source/Common/Morvik/SkinEngine/Model/CKeptValues.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelExposure.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"
#include "Source/Common/Morvik/SkinEngine/Model/ISkinModel.h"
#include "framework/datamodel/CAction.h"
#include "framework/datamodel/CCaptureCurve.h"
#include "framework/datamodel/CCaptureString.h"
#include "framework/datamodel/CCaptureSurface.h"
#include "framework/datamodel/IProxyValueUpdate.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/runtime/CDynamicObject.h"

namespace Morvik {
namespace SkinEngine {

class CLoadBudget;

// The skin model: three dictionaries (every object, the persistent and the
// exposed ones), placeholders for objects not found, the links, observing
// objects, proxies and owned objects to undo, two persistent-change events,
// an event for the end of a persistent object's edit and an enabled state.
// It takes no lock: it lives on its invoker's thread.
class CSkinModel : public virtual ISkinModel
{
public:
    // The saved values of the persistent objects.
    typedef CSkinModelState CState;

    // Over a timer provider and thread invoker (neither owned; may be null)
    // and a message log for duplicate identifiers (may be null).
    CSkinModel(System::ITimerProvider* timer, System::IThreadInvoker* invoker, CoreUtilities::CMemMessageLog* log);
    // Disconnects and clears.
    ~CSkinModel() override;

    CSkinModel(const CSkinModel&) = delete;
    CSkinModel& operator=(const CSkinModel&) = delete;

    // Writes the state as the object "state".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads the object "state" and applies it when it was read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const char* GetName() const override;
    void SetName(const char* name) override;

    ParamObject& GetNotFoundParam() override { return m_notFoundParam; }
    CurveObject& GetNotFoundCurve() override { return m_notFoundCurve; }
    StringObject& GetNotFoundString() override { return m_notFoundString; }
    SurfaceObject& GetNotFoundSurface() override { return m_notFoundSurface; }
    DataModel::Objects::IConstAction& GetNotFoundAction() override { return m_notFoundAction; }

    System::ITimerProvider* GetTimerProvider() override { return m_timer; }
    System::IThreadInvoker* GetThreadInvoker() override { return m_invoker; }

    bool RegisterParam(const char* id, DataModel::Objects::CCaptureParam* object, int flags, bool owned) override;
    bool RegisterConnectedParam(const char* id, ParamWrapper* object, int flags, bool owned) override;
    bool RegisterParamProxy(const char* id, ParamProxy* object, int flags, bool owned) override;
    bool RegisterParamTimerProxy(const char* id, ParamTimerProxy* object, int flags, bool owned) override;
    bool RegisterConstParam(const char* id, ConstParamObject* object, int flags, bool owned) override;
    bool RegisterConnectedConstParam(const char* id, ConstParamWrapper* object, int flags, bool owned) override;
    bool RegisterConstParamProxy(const char* id, ConstParamProxy* object, int flags, bool owned) override;
    bool RegisterConstParamTimerProxy(const char* id, ConstParamTimerProxy* object, int flags, bool owned) override;
    bool RegisterCurve(const char* id, CurveObject* object, int flags, bool owned) override;
    bool RegisterCurveProxy(const char* id, CurveProxy* object, int flags, bool owned) override;
    bool RegisterConstCurve(const char* id, ConstCurveObject* object, int flags, bool owned) override;
    bool RegisterConnectedConstCurve(const char* id, ConstCurveWrapper* object, int flags, bool owned) override;
    bool RegisterConstCurveProxy(const char* id, ConstCurveProxy* object, int flags, bool owned) override;
    bool RegisterConstCurveTimerProxy(const char* id, ConstCurveTimerProxy* object, int flags, bool owned) override;
    bool RegisterString(const char* id, StringObject* object, int flags, bool owned) override;
    bool RegisterConnectedString(const char* id, StringWrapper* object, int flags, bool owned) override;
    bool RegisterStringProxy(const char* id, StringProxy* object, int flags, bool owned) override;
    bool RegisterConstString(const char* id, ConstStringObject* object, int flags, bool owned) override;
    bool RegisterConnectedConstString(const char* id, ConstStringWrapper* object, int flags, bool owned) override;
    bool RegisterConstStringProxy(const char* id, ConstStringProxy* object, int flags, bool owned) override;
    bool RegisterSurfaceProxy(const char* id, SurfaceProxy* object, int flags, bool owned) override;
    bool RegisterConstSurface(const char* id, ConstSurfaceObject* object, int flags, bool owned) override;
    bool RegisterConnectedConstSurface(const char* id, ConstSurfaceWrapper* object, int flags, bool owned) override;
    bool RegisterConstSurfaceProxy(const char* id, ConstSurfaceProxy* object, int flags, bool owned) override;
    bool RegisterAction(const char* id, DataModel::Objects::IConstAction* object, bool owned) override;
    bool RegisterConstCollection(const char* id, DataModel::IConstCollection* object, bool owned) override;
    bool RegisterCollection(const char* id, DataModel::ICollection* object, bool owned) override;

    void AddLink(DataModel::IDisconnectAndPause* link, int owned) override;
    void AddConnectedObject(Core::IDisconnect* object, int owned) override;
    void AddOwnedObject(Core::IDestroy* object) override;

    ISkinModelExposure& GetExposure() override { return m_exposure; }
    bool MakePersistent(const char* id, bool notify) override;
    void GiveKeptValue(const char* id, Runtime::IDynamicObject& object) override;
    bool HasStateRoomFor(const char* id) const override;
    bool Expose(const char* id) override;
    bool FollowEdits(const char* id) override;

    ISkinDynamicObjectsDictionary& GetExposedObjects() override { return m_exposed; }
    ISkinDynamicObjectsDictionary& GetPersistentObjects() override { return m_persistent; }
    ISkinDynamicObjectsDictionary& GetObjects() override { return m_objects; }
    void Remove(const char* id) override;

    Core::IEventProvider& GetPersistentChangedEvent() override { return m_persistentChanged; }
    Core::IEventProvider& GetNotifyingPersistentChangedEvent() override { return m_notifyingChanged; }
    // Fired when an edit (a capture) of a persistent object ends: a gesture or a typed value that its
    // owner may record as one step. A persistent collection's count parameter and the objects given to
    // FollowEdits count as persistent objects here.
    Core::IEventProvider& GetPersistentEditEndedEvent() { return m_editEnded; }
    // Whether an act holds an edit of such an object open (a glide holding its target's till it arrives is none).
    bool IsEditing() const { return m_editedValues.AnyEditOpen(); }

    void Disconnect() override;
    bool IsDisconnected() const override { return m_disconnected; }
    void Clear() override;

    bool IsEnabled() const override { return m_enabled; }
    void Enable(bool enabled) override;
    Core::IEventProvider& EnabledChangedEvent() override { return m_enabledChanged; }

    // Sets the objects dictionary's log; returns the previous one.
    CoreUtilities::CMemMessageLog* SetMessageLog(CoreUtilities::CMemMessageLog* log);
    // Fills state from the persistent objects.
    void GetState(CState& state);
    // Fills state with the counts of the persistent collections alone, in name order.
    void GetCounts(CState& state);
    // Whether somebody set the persistent value id (a collection's count by "id.count") since a state was last
    // applied: a person's gesture, the host, MIDI, or what a link passed on from them; not the model's own moves.
    bool WasEditedSinceApplied(const char* id) const { return m_editedValues.WasEdited(id); }
    // Whether the persistent value id is of an item an act took away since a state was last applied (a count it
    // lowered below the item): the session lets go of what it kept for it.
    bool WasLetGoSinceApplied(const char* id) const { return m_editedValues.WasLetGo(id); }
    // The persistent objects: at most the values GetState writes.
    long long CountPersistentValues() const { return m_persistent.GetCount(); }
    // The document whose entries the values built once a state is in take (an item built again, whoever builds it:
    // a count set by hand, a link, a glide, an animator), but those an act let go; null (as once cleared): they take
    // their defaults. Not owned.
    void SetKeptValues(const CSkinStateDocument* document) { m_keptValues.SetDocument(document); }
    // Publishes what the proxies hold pending (the plug-in's parameters the host or MIDI moved since their last
    // tick), as their next tick would: a state taken now holds what they pass on.
    void PublishPending();
    // Applies an empty state.
    void ResetState() override;
    // Applies state: links paused and the model disabled meanwhile, persistent
    // objects the state does not name reset to their defaults. The collections
    // whose counts it lowers go before those it raises.
    void SetState(const CState& state);
    // Applies state as SetState does, but the links resume without passing
    // anything on: what the proxies publish meanwhile (the values a restore
    // gave the plug-in's objects) and the state's values stand as recorded.
    // What the state does not hold (a persistent value it does not name, a
    // value kept in no state) takes what a link or connection passes into it
    // from the plug-in's objects (the proxies); so does a value it holds that is
    // coupled to one of them both ways (a connection, links each way).
    void SetStateAsRecorded(const CState& state);
    // The values the state last applied held that took the plug-in's values over it, coupled to them both ways (by
    // their names in the state, a count by "id.count"): the session writes them as the model holds them.
    const std::set<std::string, std::less<>>& GetHeldValuesTakenFromThePlugIn() const
    {
        return m_heldTakenFromThePlugIn;
    }
    // Applies state as SetState does, as part of load: the links' transfers as they resume take at most the
    // wiring steps load has left, the rest dropped, said once; what they took is charged to load.
    void SetStateInLoad(const CState& state, CLoadBudget& load);

private:
    // A persistent object as a state reads it: its id, the value it holds (of one kind, or none) and the collection
    // it is (or none).
    struct SPersistentRead
    {
        const char* id;
        ParamObject* param;
        CurveObject* curve;
        SurfaceObject* surface;
        ConstStringObject* string;
        DataModel::ICollection* collection;
    };
    // The persistent objects in name order, listed again once the dictionary changed: a large session's state is
    // taken whole at every capture (a stop, an undo step), and neither finding each object's value by its name nor
    // sorting them again is needed while no object came or went.
    const std::vector<SPersistentRead>& PersistentInOrder();
    // SetState, the links resuming as restored or not, charged to load when one is given.
    void ApplyState(const CState& state, bool asRecorded, CLoadBudget* load);
    // Once a state applied as recorded resumed the links (named: the names of its entries): they pass what they
    // couple from the plug-in's objects into every value but the plug-in's own and those the state holds that only
    // take from them (a held value coupled both ways takes the plug-in's too). The state gave the plug-in its values
    // (a preset, an undo step or the host's state of another skin, a factory preset): the values coupled to them
    // show them, and the session writes them, so the next open passes them on again.
    void PassOnThePlugInsValues(const CState& state, const std::unordered_set<std::string_view>& named);
    // The steps shared by every registration (see ISkinModel): enter the
    // dynamic object that make builds, publish the info sub-objects, take or
    // destroy the object (as Destroyed), publish the value sub-objects.
    template <class Destroyed, class Make, class Info, class Range>
    bool Register(const char* id, Destroyed* object, int flags, bool owned, Make make, Info info, Range range);
    // Enters dynamic under id (deleting it when refused); a null dynamic is refused.
    bool Enter(const char* id, Runtime::CDynamicObject* dynamic);
    // Keeps a proxy of the plug-in's objects: its pending changes published with the rest, its change event known.
    template <class Proxy>
    void AddProxy(Proxy* proxy);
    // Adds (or removes) listener to the change event of the object under dynamic.
    static void Attach(Runtime::IDynamicObject* dynamic, Core::ICommand& listener, bool add);
    // The change event of the value or collection under dynamic, or null when it has none.
    static Core::IEventProvider* ChangesOf(Runtime::IDynamicObject* dynamic);
    // The edits of the value under dynamic, or null when it has none.
    static Core::IConstCapture* EditsOf(Runtime::IDynamicObject* dynamic);
    // Follows (or stops following) the edits of the value under dynamic, named id: their ends are told, their
    // beginnings noted.
    void FollowEditsOf(const char* id, Runtime::IDynamicObject* dynamic, bool follow);
    void DetachPersistentListeners(const char* id, Runtime::IDynamicObject* dynamic);
    // Stops telling the edits of the object FollowEdits took under id.
    void UnfollowEdits(const std::string& id);
    void OnPersistentChanged() { m_persistentChanged.Notify(); }
    void OnNotifyingChanged() { m_notifyingChanged.Notify(); }
    void OnEditEnded() { m_editEnded.Notify(); }

    std::list<DataModel::IDisconnectAndPause*> m_links;
    std::list<Core::IDisconnect*> m_connected;
    // Every registered proxy, timer proxies included: applying a state publishes
    // their pending changes while the links are paused, not a later tick.
    std::list<DataModel::IProxyValueUpdate*> m_proxies;
    // Their change events: the plug-in's objects as links and connections name their ends.
    std::unordered_set<const Core::IEventProvider*> m_proxyChanges;
    std::list<Core::IDestroy*> m_owned;
    DataModel::Objects::CCaptureParam m_notFoundParam;
    DataModel::Objects::CCaptureCurve m_notFoundCurve;
    DataModel::Objects::CCaptureSurface m_notFoundSurface;
    DataModel::Objects::CCaptureString m_notFoundString;
    DataModel::Objects::CAction m_notFoundAction;
    System::ITimerProvider* m_timer;
    System::IThreadInvoker* m_invoker;
    CDynamicObjectsDictionary m_persistent;
    std::vector<SPersistentRead> m_persistentInOrder;
    // The generation of m_persistent they were listed at.
    unsigned long long m_persistentListedAt = ~0ull;
    CDynamicObjectsDictionary m_exposed;
    CDynamicObjectsDictionary m_objects;
    // What FollowEdits took, persistent collections' count parameters included.
    CDynamicObjectsDictionary m_editFollowed;
    Core::CCharString m_name;
    Core::CEventProvider m_notifyingChanged;
    Core::CEventProvider m_persistentChanged;
    Core::CEventProvider m_enabledChanged;
    Core::CEventProvider m_editEnded;
    Core::TCommand<CSkinModel> m_persistentListener;
    Core::TCommand<CSkinModel> m_notifyingListener;
    Core::TCommand<CSkinModel> m_editEndedListener;
    bool m_enabled = false;
    bool m_disconnected = false;
    CSkinModelExposure m_exposure;
    // The persistent values somebody set since the last state applied.
    CEditedValues m_editedValues;
    CKeptValues m_keptValues;
    // Whether a state's counts and values are being set.
    bool m_settingState = false;
    // See GetHeldValuesTakenFromThePlugIn.
    std::set<std::string, std::less<>> m_heldTakenFromThePlugIn;
    // What the persistent values count of Limits::kSkinStateBytes.
    long long m_stateBytes = 0;
};

} // namespace SkinEngine
} // namespace Morvik
