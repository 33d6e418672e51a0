/*
 * Keeps a skin's parameters, curves, surfaces, strings, actions and collections under their ids,
 * and saves and restores the values of those made persistent. Registering enters an object in
 * m_objects and, by its kind, in the proxy or connected list; MakePersistent, FollowEdits and
 * Expose look that entry up by id, so registering has to come first. GetState reads the persistent
 * entries in name order. ApplyState, behind every way of setting a state, pauses the links, sets
 * counts and values and resumes the links. Disconnect cuts listeners, links and connected objects
 * off, and Clear does so before it frees anything.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/CLoadBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelDynamicObjects.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelInfoExposure.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelVocabulary.h"
#include "framework/foundation/containers/TDestroyAdapter.h"
#include "framework/foundation/core/CRunningHandlers.h"
#include "framework/foundation/core/CSelfMoves.h"
#include "framework/foundation/core/CWorkBudget.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/runtime/Identifiers.h"

namespace Morvik {
namespace SkinEngine {

using DataModel::Objects::CParamInfo;
using Runtime::CDynamicObject;
namespace Ids = Runtime::MemberIds;

namespace {
// Used as the info or range step for kinds that have none; true, so that Register's result stays
// what the earlier steps made it.
bool NoSubObjects()
{
    return true;
}

// The cast is not checked: T has to be the type the member was added as under id. A null object
// gives null, so callers can pass the result of a failed Find straight in.
template <class T>
T* MemberOf(Runtime::IDynamicObject* dynamic, const char* id)
{
    return dynamic ? static_cast<T*>(dynamic->GetMember(id)) : nullptr;
}

// The skin's values that pass on into the plug-in's objects, each with the object it passes into: every end named by
// its value's change event.
typedef std::unordered_multimap<const Core::IEventProvider*, const Core::IEventProvider*> CouplingsIntoThePlugIn;

// Notes the couplings that pass a value on into the plug-in's objects as they resume, passing nothing.
class CCouplingsIntoThePlugInNoted : public DataModel::IPassOnFilter
{
public:
    CCouplingsIntoThePlugInNoted(
        const std::unordered_set<const Core::IEventProvider*>& plugIn, CouplingsIntoThePlugIn& noted)
        : m_plugIn(plugIn), m_noted(noted)
    {
    }
    // Notes a coupling only when it starts outside the plug-in's objects and ends in one of them.
    // The answer is false in each case, so a walk over the links with this filter changes no
    // value.
    bool PassesOn(const Core::IEventProvider& from, const Core::IEventProvider& into) const override
    {
        if (m_plugIn.count(&from) == 0 && m_plugIn.count(&into) > 0)
            m_noted.emplace(&from, &into);
        return false;
    }

private:
    const std::unordered_set<const Core::IEventProvider*>& m_plugIn;
    CouplingsIntoThePlugIn& m_noted;
};

// What couples the plug-in's objects into the skin's values once a state applied as recorded is in: a value the
// state does not hold takes what the plug-in holds, and so does one it holds that passes on into that object too (a
// connection, links both ways), as what is heard wins, its name noted; a held value the plug-in only feeds stands as
// recorded.
class CPlugInIntoCoupledValues : public DataModel::IPassOnFilter
{
public:
    CPlugInIntoCoupledValues(const std::unordered_set<const Core::IEventProvider*>& plugIn,
        const std::unordered_map<const Core::IEventProvider*, std::string_view>& held,
        const CouplingsIntoThePlugIn& intoThePlugIn, std::set<std::string, std::less<>>& heldTaken)
        : m_plugIn(plugIn), m_held(held), m_intoThePlugIn(intoThePlugIn), m_heldTaken(heldTaken)
    {
    }
    // Take a plug-in object P linked into a skin value V. If V is not in m_held, P's value goes
    // in. If V is held and a link also leads from V to P, P's value goes in and V's name is noted.
    // If V is held and nothing leads from it to P, V stays as recorded.
    bool PassesOn(const Core::IEventProvider& from, const Core::IEventProvider& into) const override
    {
        if (m_plugIn.count(&from) == 0 || m_plugIn.count(&into) > 0)
            return false;
        const auto held = m_held.find(&into);
        if (held == m_held.end())
            return true;
        if (!PassesBackInto(into, from))
            return false;
        // Copied as a string: m_held only views names inside the state, while the set this goes
        // into belongs to the model and stays after the call.
        m_heldTaken.emplace(held->second);
        return true;
    }

private:
    bool PassesBackInto(const Core::IEventProvider& value, const Core::IEventProvider& plugIn) const
    {
        // One value may feed several plug-in objects, hence the multimap: the one asked about has
        // to be among them, not just any.
        const auto range = m_intoThePlugIn.equal_range(&value);
        return std::any_of(
            range.first, range.second, [&plugIn](const auto& coupling) { return coupling.second == &plugIn; });
    }

    const std::unordered_set<const Core::IEventProvider*>& m_plugIn;
    const std::unordered_map<const Core::IEventProvider*, std::string_view>& m_held;
    const CouplingsIntoThePlugIn& m_intoThePlugIn;
    std::set<std::string, std::less<>>& m_heldTaken;
};

// The collection a state's count entry ("id.count") is of; empty for a shorter name.
std::string CollectionOfCount(const std::string& name)
{
    // Only the length counts, the ending itself is not looked at: "bands.count" has 11 characters
    // and gives the first 5, "bands", while ".count" alone has 6 and gives an empty name.
    return name.size() > 6 ? name.substr(0, name.size() - 6) : std::string();
}

// The parameter through which a skin changes the count of the collection id.
std::string CountParamOf(const char* id)
{
    return std::string(id) + "." + ModelVocabulary::kCount;
}
} // namespace

CSkinModel::CSkinModel(
    System::ITimerProvider* timer, System::IThreadInvoker* invoker, CoreUtilities::CMemMessageLog* log)
    : m_timer(timer)
    , m_invoker(invoker)
    , m_objects(log)
    , m_persistentListener(this, &CSkinModel::OnPersistentChanged)
    , m_notifyingListener(this, &CSkinModel::OnNotifyingChanged)
    , m_editEndedListener(this, &CSkinModel::OnEditEnded)
{
    // One description, with a range from 0 to 0 and "?" for name and unit, serves the missing
    // parameter as well as each axis of the missing curve and surface.
    CParamInfo notFound(2, 0.0f, 0.0f, 0.0f);
    notFound.SetMin(0.0f);
    notFound.SetMax(0.0f);
    notFound.SetUnit("?");
    notFound.SetName("?");

    CParamInfo& paramInfo = m_notFoundParam.GetParamInfo();
    paramInfo.CopyFrom(notFound);
    paramInfo.SetComment("Parameter not found");
    m_notFoundParam.SetValue(0.0f);

    DataModel::Objects::CCurveInfo& curveInfo = m_notFoundCurve.GetCurveInfo();
    curveInfo.SetDescription("Curve not found");
    curveInfo.SetXInfo(notFound);
    curveInfo.SetYInfo(notFound);
    curveInfo.SetName("?");

    DataModel::Objects::CSurfaceInfo& surfaceInfo = m_notFoundSurface.GetSurfaceInfo();
    surfaceInfo.SetDescription("Surface not found");
    surfaceInfo.SetXInfo(notFound);
    surfaceInfo.SetYInfo(notFound);
    surfaceInfo.SetZInfo(notFound);
    surfaceInfo.SetName("?");

    DataModel::Objects::CStringInfo& stringInfo = m_notFoundString.GetStringInfo();
    stringInfo.SetComment("String not found");
    stringInfo.SetName("?");
    m_notFoundString.SetValue("?");

    m_notFoundAction.GetInfo().SetName("?");
    m_notFoundAction.GetInfo().SetComment("Action not found");
}

CSkinModel::~CSkinModel()
{
    Disconnect();
    Clear();
}

const char* CSkinModel::GetName() const
{
    return m_name.GetString();
}

void CSkinModel::SetName(const char* name)
{
    m_name.Set(name, true);
}

bool CSkinModel::Enter(const char* id, CDynamicObject* dynamic)
{
    if (!dynamic)
        return false;
    // The dictionary deletes a refused object itself.
    return m_objects.Add(id, dynamic, true);
}

// The change event is kept beside the proxy because a link's filter is told its two ends by their
// change events: PassOnThePlugInsValues knows the plug-in's objects by finding their events in
// m_proxyChanges.
template <class Proxy>
void CSkinModel::AddProxy(Proxy* proxy)
{
    m_proxies.push_back(proxy);
    m_proxyChanges.insert(&proxy->GetValueChangedEvents());
}

// Runs the steps that flags ask for in the order entry, info, range, and skips the rest once one
// fails. They are called before this returns, so the callers' lambdas may capture by reference. An
// owned object is taken over whatever the result: it is deleted here when flags is 0 and otherwise
// by Clear, so the caller must not delete it after a failure.
template <class Destroyed, class Make, class Info, class Range>
bool CSkinModel::Register(const char* id, Destroyed* object, int flags, bool owned, Make make, Info info, Range range)
{
    if (!object)
        return false;
    bool result = true;
    if (flags & ExposureFlags::kObject)
        result = Enter(id, make());
    if (result && (flags & ExposureFlags::kInfo))
        result = info();
    if (owned) {
        // With no entry, info or range asked for, the object need not live on. The result is still
        // true, which is why the methods below also test flags before they store the pointer.
        if (flags == 0) {
            delete object;
            return result;
        }
        // Taken over before the range step: AddOwnedObject puts new objects in front and Clear
        // deletes from the front, so whatever the range step adds to the owned list goes before
        // the object it was made from.
        AddOwnedObject(new CoreUtilities::TDestroyAdapter<Destroyed>(object));
    }
    if (result && (flags & ExposureFlags::kRange))
        result = range();
    return result;
}

namespace {
// Entry builders per kind: the read-only part from the creator, then the
// members the registration adds.
template <class C>
CDynamicObject* ParamEntry(C* object, bool writable, Core::IRefreshTime* refresh)
{
    CDynamicObject* dynamic = CreateParamObject(object);
    // The object arrives as its read-only type, hence the cast. PersistentInOrder and the defaults
    // in ApplyState look for this member, so a persistent entry with only the read-only part is
    // neither saved nor reset.
    if (writable)
        AddModelMember<ParamObject>(*dynamic, dynamic_cast<ParamObject*>(object), Ids::Param);
    if (refresh)
        AddModelMember(*dynamic, refresh, Ids::IRefreshTime);
    return dynamic;
}
} // namespace

// Uses id, object, flags and owned of the method it is placed in. Destroyed is the type an owned
// object is deleted through; refresh is null, or the object itself when it also serves as a
// refresh time.
#define MORVIK_PARAM_REGISTRATION(Destroyed, writable, refresh, rangeFunction)                                         \
    Register<Destroyed>(                                                                                               \
        id, object, flags, owned, [&] { return ParamEntry<ConstParamObject>(object, writable, refresh); },             \
        [&] { return ExposeParamInfo(*object, id, m_objects); },                                                       \
        [&] { return rangeFunction(*this, id, *object, flags); })

bool CSkinModel::RegisterParam(const char* id, DataModel::Objects::CCaptureParam* object, int flags, bool owned)
{
    return MORVIK_PARAM_REGISTRATION(DataModel::Objects::CCaptureParam, true, nullptr, ExposeParamRange);
}

bool CSkinModel::RegisterConnectedParam(const char* id, ParamWrapper* object, int flags, bool owned)
{
    const bool result = MORVIK_PARAM_REGISTRATION(ParamObject, true, nullptr, ExposeConstParamRange);
    // An owned object registered with flags 0 is already deleted here although result is true, so
    // its pointer must not be stored. Otherwise the list lets Disconnect cut the wrapper off
    // before Clear frees it.
    if (result && flags != 0)
        m_connected.push_back(object);
    return result;
}

bool CSkinModel::RegisterParamProxy(const char* id, ParamProxy* object, int flags, bool owned)
{
    const bool result = MORVIK_PARAM_REGISTRATION(ParamObject, true, nullptr, ExposeConstParamRange);
    // As a proxy it is updated by PublishPending and counts as one of the plug-in's objects when a
    // recorded state comes in.
    if (result && flags != 0)
        AddProxy(object);
    return result;
}

bool CSkinModel::RegisterParamTimerProxy(const char* id, ParamTimerProxy* object, int flags, bool owned)
{
    // The object goes in twice: as the parameter and, through refresh, as the refresh time the
    // entry offers beside it.
    const bool result = MORVIK_PARAM_REGISTRATION(ParamTimerProxy, true, object, ExposeConstParamRange);
    if (result && flags != 0)
        AddProxy(object);
    return result;
}

bool CSkinModel::RegisterConstParam(const char* id, ConstParamObject* object, int flags, bool owned)
{
    return MORVIK_PARAM_REGISTRATION(ConstParamObject, false, nullptr, ExposeConstParamRange);
}

bool CSkinModel::RegisterConnectedConstParam(const char* id, ConstParamWrapper* object, int flags, bool owned)
{
    const bool result = MORVIK_PARAM_REGISTRATION(ConstParamObject, false, nullptr, ExposeConstParamRange);
    if (result && flags != 0)
        m_connected.push_back(object);
    return result;
}

bool CSkinModel::RegisterConstParamProxy(const char* id, ConstParamProxy* object, int flags, bool owned)
{
    const bool result = MORVIK_PARAM_REGISTRATION(ConstParamObject, false, nullptr, ExposeConstParamRange);
    if (result && flags != 0)
        AddProxy(object);
    return result;
}

bool CSkinModel::RegisterConstParamTimerProxy(const char* id, ConstParamTimerProxy* object, int flags, bool owned)
{
    const bool result = MORVIK_PARAM_REGISTRATION(ConstParamTimerProxy, false, object, ExposeConstParamRange);
    if (result && flags != 0)
        AddProxy(object);
    return result;
}

#undef MORVIK_PARAM_REGISTRATION

namespace {
// object and writable are the same curve seen through two types. writable is null for the
// read-only registrations, and then neither a save nor a reset to defaults finds a curve in the
// entry.
CDynamicObject* CurveEntry(ConstCurveObject* object, CurveObject* writable, Core::IRefreshTime* refresh)
{
    CDynamicObject* dynamic = CreateCurveObject(object);
    if (writable)
        AddModelMember(*dynamic, writable, Ids::Curve);
    if (refresh)
        AddModelMember(*dynamic, refresh, Ids::IRefreshTime);
    return dynamic;
}

CDynamicObject* SurfaceEntry(ConstSurfaceObject* object, SurfaceObject* writable)
{
    CDynamicObject* dynamic = CreateSurfaceObject(object);
    if (writable)
        AddModelMember(*dynamic, writable, Ids::Surface);
    return dynamic;
}

CDynamicObject* StringEntry(ConstStringObject* object, StringObject* writable)
{
    CDynamicObject* dynamic = CreateStringObject(object);
    if (writable)
        AddModelMember(*dynamic, writable, Ids::String);
    return dynamic;
}
} // namespace

// Curves have infos for the kInfo step but nothing for kRange, so that flag adds nothing here.
#define MORVIK_CURVE_REGISTRATION(Destroyed, writable, refresh)                                                        \
    Register<Destroyed>(                                                                                               \
        id, object, flags, owned, [&] { return CurveEntry(object, writable, refresh); },                               \
        [&] { return ExposeCurveInfos(*object, id, m_objects); }, NoSubObjects)

bool CSkinModel::RegisterCurve(const char* id, CurveObject* object, int flags, bool owned)
{
    return MORVIK_CURVE_REGISTRATION(CurveObject, object, nullptr);
}

bool CSkinModel::RegisterCurveProxy(const char* id, CurveProxy* object, int flags, bool owned)
{
    const bool result = MORVIK_CURVE_REGISTRATION(CurveObject, object, nullptr);
    if (result && flags != 0)
        AddProxy(object);
    return result;
}

bool CSkinModel::RegisterConstCurve(const char* id, ConstCurveObject* object, int flags, bool owned)
{
    return MORVIK_CURVE_REGISTRATION(ConstCurveObject, nullptr, nullptr);
}

bool CSkinModel::RegisterConnectedConstCurve(const char* id, ConstCurveWrapper* object, int flags, bool owned)
{
    const bool result = MORVIK_CURVE_REGISTRATION(ConstCurveObject, nullptr, nullptr);
    if (result && flags != 0)
        m_connected.push_back(object);
    return result;
}

bool CSkinModel::RegisterConstCurveProxy(const char* id, ConstCurveProxy* object, int flags, bool owned)
{
    const bool result = MORVIK_CURVE_REGISTRATION(ConstCurveObject, nullptr, nullptr);
    if (result && flags != 0)
        AddProxy(object);
    return result;
}

bool CSkinModel::RegisterConstCurveTimerProxy(const char* id, ConstCurveTimerProxy* object, int flags, bool owned)
{
    const bool result = MORVIK_CURVE_REGISTRATION(ConstCurveTimerProxy, nullptr, object);
    if (result && flags != 0)
        AddProxy(object);
    return result;
}

#undef MORVIK_CURVE_REGISTRATION

// Strings have neither an info nor a range step: beyond kObject, flags matter only by being 0 or
// not.
#define MORVIK_STRING_REGISTRATION(Destroyed, writable)                                                                \
    Register<Destroyed>(                                                                                               \
        id, object, flags, owned, [&] { return StringEntry(object, writable); }, NoSubObjects, NoSubObjects)

bool CSkinModel::RegisterString(const char* id, StringObject* object, int flags, bool owned)
{
    return MORVIK_STRING_REGISTRATION(StringObject, object);
}

bool CSkinModel::RegisterConnectedString(const char* id, StringWrapper* object, int flags, bool owned)
{
    const bool result = MORVIK_STRING_REGISTRATION(StringObject, object);
    if (result && flags != 0)
        m_connected.push_back(object);
    return result;
}

bool CSkinModel::RegisterStringProxy(const char* id, StringProxy* object, int flags, bool owned)
{
    const bool result = MORVIK_STRING_REGISTRATION(StringObject, object);
    if (result && flags != 0)
        AddProxy(object);
    return result;
}

bool CSkinModel::RegisterConstString(const char* id, ConstStringObject* object, int flags, bool owned)
{
    return MORVIK_STRING_REGISTRATION(ConstStringObject, nullptr);
}

bool CSkinModel::RegisterConnectedConstString(const char* id, ConstStringWrapper* object, int flags, bool owned)
{
    const bool result = MORVIK_STRING_REGISTRATION(ConstStringObject, nullptr);
    if (result && flags != 0)
        m_connected.push_back(object);
    return result;
}

bool CSkinModel::RegisterConstStringProxy(const char* id, ConstStringProxy* object, int flags, bool owned)
{
    const bool result = MORVIK_STRING_REGISTRATION(ConstStringObject, nullptr);
    if (result && flags != 0)
        AddProxy(object);
    return result;
}

#undef MORVIK_STRING_REGISTRATION

#define MORVIK_SURFACE_REGISTRATION(Destroyed, writable)                                                               \
    Register<Destroyed>(                                                                                               \
        id, object, flags, owned, [&] { return SurfaceEntry(object, writable); },                                      \
        [&] { return ExposeSurfaceInfos(*object, id, m_objects); }, NoSubObjects)

bool CSkinModel::RegisterSurfaceProxy(const char* id, SurfaceProxy* object, int flags, bool owned)
{
    const bool result = MORVIK_SURFACE_REGISTRATION(SurfaceObject, object);
    if (result && flags != 0)
        AddProxy(object);
    return result;
}

bool CSkinModel::RegisterConstSurface(const char* id, ConstSurfaceObject* object, int flags, bool owned)
{
    return MORVIK_SURFACE_REGISTRATION(ConstSurfaceObject, nullptr);
}

bool CSkinModel::RegisterConnectedConstSurface(const char* id, ConstSurfaceWrapper* object, int flags, bool owned)
{
    const bool result = MORVIK_SURFACE_REGISTRATION(ConstSurfaceObject, nullptr);
    if (result && flags != 0)
        m_connected.push_back(object);
    return result;
}

bool CSkinModel::RegisterConstSurfaceProxy(const char* id, ConstSurfaceProxy* object, int flags, bool owned)
{
    const bool result = MORVIK_SURFACE_REGISTRATION(ConstSurfaceObject, nullptr);
    if (result && flags != 0)
        AddProxy(object);
    return result;
}

#undef MORVIK_SURFACE_REGISTRATION

bool CSkinModel::RegisterAction(const char* id, DataModel::Objects::IConstAction* object, bool owned)
{
    // The object joins neither the proxies nor the connected list, so Disconnect leaves an action
    // alone.
    return Register<DataModel::Objects::IConstAction>(
        id, object, ExposureFlags::kUnrestricted, owned, [&] { return CreateActionObject(object); }, NoSubObjects,
        NoSubObjects);
}

bool CSkinModel::RegisterConstCollection(const char* id, DataModel::IConstCollection* object, bool owned)
{
    const bool result = Register<DataModel::IConstCollection>(
        id, object, ExposureFlags::kUnrestricted, owned, [&] { return CreateCollectionObject(object); }, NoSubObjects,
        NoSubObjects);
    if (result)
        m_connected.push_back(object);
    return result;
}

bool CSkinModel::RegisterCollection(const char* id, DataModel::ICollection* object, bool owned)
{
    const bool result = Register<DataModel::ICollection>(
        id, object, ExposureFlags::kUnrestricted, owned,
        [&] {
            CDynamicObject* dynamic = CreateCollectionObject(object);
            // Through this member ChangesOf finds the count's event, a save records the count and
            // edits of it are followed; a collection registered as const is not given it here.
            AddModelMember(*dynamic, object, Ids::ICollection);
            return dynamic;
        },
        NoSubObjects, NoSubObjects);
    if (result)
        m_connected.push_back(object);
    return result;
}

void CSkinModel::AddLink(DataModel::IDisconnectAndPause* link, int owned)
{
    if (!link)
        return;
    m_links.push_back(link);
    // Only exactly 1 hands the link over; with any other value the caller has to keep it alive
    // until Disconnect has dropped it from m_links.
    if (owned == 1)
        AddOwnedObject(new CoreUtilities::TDestroyAdapter<DataModel::IDisconnectAndPause>(link));
}

void CSkinModel::AddConnectedObject(Core::IDisconnect* object, int owned)
{
    if (!object)
        return;
    m_connected.push_back(object);
    if (owned == 1)
        AddOwnedObject(new CoreUtilities::TDestroyAdapter<Core::IDisconnect>(object));
}

void CSkinModel::AddOwnedObject(Core::IDestroy* object)
{
    // Newest first, as Clear deletes from the front: of A added before B, B goes first and may
    // still use A in its destructor.
    if (object)
        m_owned.push_front(object);
}

// A value's own event is preferred; a collection falls back to the event of its count. Null, for
// an entry that offers neither, makes Attach do nothing, so such an entry can be persistent
// without its changes being heard.
Core::IEventProvider* CSkinModel::ChangesOf(Runtime::IDynamicObject* dynamic)
{
    if (auto* value = MemberOf<Core::IValueChangedEventProvider>(dynamic, Ids::IValueChangedEventProvider))
        return &value->GetValueChangedEvents();
    if (auto* collection = MemberOf<DataModel::ICollection>(dynamic, Ids::ICollection))
        return collection->GetCountChangedEventProvider();
    return nullptr;
}

void CSkinModel::Attach(Runtime::IDynamicObject* dynamic, Core::ICommand& listener, bool add)
{
    Core::IEventProvider* event = ChangesOf(dynamic);
    if (!event)
        return;
    if (add)
        event->AddListener(listener);
    else
        event->RemoveListener(&listener);
}

// Looks for the read-only members, so that objects the skin cannot write are followed too. The
// first kind found wins; an entry of none of the four gives null.
Core::IConstCapture* CSkinModel::EditsOf(Runtime::IDynamicObject* dynamic)
{
    Core::IConstCapture* edited = MemberOf<ConstParamObject>(dynamic, Ids::ConstParam);
    if (!edited)
        edited = MemberOf<ConstCurveObject>(dynamic, Ids::ConstCurve);
    if (!edited)
        edited = MemberOf<ConstSurfaceObject>(dynamic, Ids::ConstSurface);
    if (!edited)
        edited = MemberOf<ConstStringObject>(dynamic, Ids::ConstString);
    return edited;
}

// Called with follow true and later with false for the same id, it has to take the same branch
// both times to undo what it did. That holds as long as an entry's members do not change once it
// is shared.
void CSkinModel::FollowEditsOf(const char* id, Runtime::IDynamicObject* dynamic, bool follow)
{
    // A collection's count is set under its count entry's name, whatever sets it.
    if (auto* collection = MemberOf<DataModel::ICollection>(dynamic, Ids::ICollection)) {
        const std::string count = CountParamOf(id);
        if (follow)
            m_editedValues.FollowCount(count.c_str(), *collection);
        else
            m_editedValues.Unfollow(count.c_str());
        return;
    }
    // This may be null and goes to Follow even so, with whatever change event there is; only the
    // listener for the end of an edit needs it.
    Core::IConstCapture* edited = EditsOf(dynamic);
    if (!follow)
        m_editedValues.Unfollow(id);
    else
        m_editedValues.Follow(id, edited, ChangesOf(dynamic));
    if (!edited)
        return;
    if (follow)
        edited->GetEndCaptureEvent().AddListener(m_editEndedListener);
    else
        edited->GetEndCaptureEvent().RemoveListener(&m_editEndedListener);
}

// Takes off all that MakePersistent or FollowEdits may have put on, without asking which of it is
// there, so that Remove can call it for an entry that is not persistent.
void CSkinModel::DetachPersistentListeners(const char* id, Runtime::IDynamicObject* dynamic)
{
    Attach(dynamic, m_persistentListener, false);
    Attach(dynamic, m_notifyingListener, false);
    FollowEditsOf(id, dynamic, false);
}

bool CSkinModel::HasStateRoomFor(const char* id) const
{
    // A value that brings the sum exactly to the limit still fits, as in MakePersistent, which
    // makes the same test again itself.
    return m_stateBytes + CSkinModelState::ValueBytes(id) <= Limits::kSkinStateBytes;
}

bool CSkinModel::MakePersistent(const char* id, bool notify)
{
    Runtime::IDynamicObject* dynamic = m_objects.Find(id);
    const long long bytes = CSkinModelState::ValueBytes(id);
    // Add comes last, so an id that is unknown or has no room leaves no entry behind, and one that
    // Add refuses does not have its bytes counted.
    if (!dynamic || m_stateBytes + bytes > Limits::kSkinStateBytes || !m_persistent.Add(id, dynamic, false))
        return false;
    m_stateBytes += bytes;
    Attach(dynamic, m_persistentListener, true);
    // FollowEdits may have come first; the edits are followed once, whichever of the two asks for
    // them.
    if (!m_editFollowed.Find(id))
        FollowEditsOf(id, dynamic, true);
    // Built again once a state is in, by whoever builds it, it shows what the session keeps for it, whatever its
    // links made of it meanwhile.
    GiveKeptValue(id, *dynamic);
    // Attached after the kept value went in, so that of the two listeners only
    // m_persistentListener can hear that change.
    if (notify)
        Attach(dynamic, m_notifyingListener, true);
    // A skin changes a persistent collection's count through its count parameter, when it asked for one.
    if (MemberOf<DataModel::ICollection>(dynamic, Ids::ICollection))
        FollowEdits(CountParamOf(id).c_str());
    return true;
}

void CSkinModel::GiveKeptValue(const char* id, Runtime::IDynamicObject& object)
{
    // The items a state's counts build take the state's values; an item an act took away since holds nothing kept
    // any more.
    if (!m_settingState && !m_editedValues.WasLetGo(id))
        m_keptValues.GiveTo(id, object);
}

// Edits of an id are followed while it is in m_persistent or m_editFollowed. This method and
// MakePersistent each look into the other's dictionary before they add listeners, and
// UnfollowEdits looks into m_persistent before it takes them off. The entry is made here even when
// the edits are followed already, so that the request is remembered.
bool CSkinModel::FollowEdits(const char* id)
{
    Runtime::IDynamicObject* dynamic = m_objects.Find(id);
    if (!dynamic || !m_editFollowed.Add(id, dynamic, false))
        return false;
    // A persistent object's edits are told already.
    if (!m_persistent.Find(id))
        FollowEditsOf(id, dynamic, true);
    return true;
}

void CSkinModel::UnfollowEdits(const std::string& id)
{
    Runtime::IDynamicObject* dynamic = m_editFollowed.Find(id.c_str());
    if (!dynamic)
        return;
    if (!m_persistent.Find(id.c_str()))
        FollowEditsOf(id.c_str(), dynamic, false);
    m_editFollowed.Remove(id.c_str());
}

bool CSkinModel::Expose(const char* id)
{
    Runtime::IDynamicObject* dynamic = m_objects.Find(id);
    return dynamic && m_exposed.Add(id, dynamic, false);
}

// Order matters: the listeners come off while the entry can still be found, the bytes are given
// back while m_persistent still tells whether they were counted, and m_objects goes last because
// the other dictionaries refer to the same object. A registered object that the model owns stays
// in m_owned until Clear.
void CSkinModel::Remove(const char* id)
{
    if (Runtime::IDynamicObject* dynamic = m_objects.Find(id)) {
        DetachPersistentListeners(id, dynamic);
        // Undoes the FollowEdits that MakePersistent made for the count's parameter; that
        // parameter's own entry stays in m_objects.
        if (m_persistent.Find(id) && MemberOf<DataModel::ICollection>(dynamic, Ids::ICollection))
            UnfollowEdits(CountParamOf(id));
    }
    m_editFollowed.Remove(id);
    m_exposed.Remove(id);
    if (m_persistent.Find(id))
        m_stateBytes -= CSkinModelState::ValueBytes(id);
    m_persistent.Remove(id);
    m_objects.Remove(id);
}

// Frees nothing. The listeners come off first, so that what the wrappers and links do as they
// disconnect is not taken for changes of the skin's values. The dictionaries stay filled, but the
// lists of pointers are emptied, so a second call does not disconnect the same objects again.
void CSkinModel::Disconnect()
{
    m_disconnected = true;
    Enable(false);
    ForEachModelEntry(m_persistent,
        [this](const char* id, Runtime::IDynamicObject& object) { DetachPersistentListeners(id, &object); });
    ForEachModelEntry(
        m_editFollowed, [this](const char* id, Runtime::IDynamicObject& object) { FollowEditsOf(id, &object, false); });
    for (Core::IDisconnect* object : m_connected)
        object->Disconnect();
    for (DataModel::IDisconnectAndPause* link : m_links)
        link->Disconnect();
    m_links.clear();
    m_connected.clear();
    m_proxies.clear();
    m_proxyChanges.clear();
}

void CSkinModel::Clear()
{
    Disconnect();
    // The next skin asks for names of its own, with a budget of its own: a
    // refused skin's patterns would refuse the factory skin after it.
    m_exposure.Clear();
    // The side dictionaries are emptied before m_objects, whose objects they share, and the owned
    // objects go last, as the entries refer to them until then.
    m_exposed.Clear();
    m_persistent.Clear();
    m_editFollowed.Clear();
    m_keptValues.SetDocument(nullptr);
    m_stateBytes = 0;
    m_objects.Clear();
    while (!m_owned.empty()) {
        // Out of the list before its destructor runs, so the list does not hold a pointer to an
        // object that is being deleted.
        Core::IDestroy* object = m_owned.front();
        m_owned.pop_front();
        delete object;
    }
    m_disconnected = false;
}

// Listeners hear only real changes: disabling a model that is disabled already, as when the
// destructor disconnects and Clear does so again, is silent.
void CSkinModel::Enable(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_enabledChanged.Notify();
}

CoreUtilities::CMemMessageLog* CSkinModel::SetMessageLog(CoreUtilities::CMemMessageLog* log)
{
    return static_cast<CoreUtilities::CMemMessageLog*>(m_objects.SetMessageLog(log));
}

} // namespace SkinEngine
} // namespace Morvik

namespace Morvik {
namespace SkinEngine {

bool CSkinModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    CState state;
    // GetState is not const because it may rebuild the sorted list that PersistentInOrder keeps;
    // it sets no value of the skin.
    const_cast<CSkinModel*>(this)->GetState(state);
    return stream.WriteObject("state", state);
}

bool CSkinModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CState state;
    // The state is read in full before any of it is applied, so a failed read leaves the skin's
    // values as they were.
    const bool ok = stream.ReadObject("state", state);
    if (ok)
        SetState(state);
    return ok;
}

// The list is kept between calls and built again only when the dictionary's generation has moved
// on. Its ids and member pointers are borrowed from the entries, so callers use it at once and do
// not hold it across a change of m_persistent.
const std::vector<CSkinModel::SPersistentRead>& CSkinModel::PersistentInOrder()
{
    if (m_persistentListedAt == m_persistent.GetGeneration())
        return m_persistentInOrder;
    m_persistentInOrder.clear();
    m_persistentInOrder.reserve(size_t(m_persistent.GetCount()));
    // An entry is of one kind: the kinds after the one it is are not asked. Its members are set before it is
    // shared, so what is found of it holds while it is in the dictionary.
    ForEachModelEntry(m_persistent, [this](const char* id, Runtime::IDynamicObject& object) {
        SPersistentRead read{id, nullptr, nullptr, nullptr, nullptr, nullptr};
        // For a curve entry, param is asked for and stays null, curve is found and ends the chain,
        // so surface and string are not asked for and stay null. The collection is looked for
        // apart from these.
        if (!(read.param = MemberOf<ParamObject>(&object, Ids::Param))
            && !(read.curve = MemberOf<CurveObject>(&object, Ids::Curve))
            && !(read.surface = MemberOf<SurfaceObject>(&object, Ids::Surface)))
            read.string = MemberOf<ConstStringObject>(&object, Ids::ConstString);
        read.collection = MemberOf<DataModel::ICollection>(&object, Ids::ICollection);
        m_persistentInOrder.push_back(read);
    });
    // The dictionary's order follows the history of its entries (a collection rebuilt by a restored count enters its
    // items anew): by name, two saves of one session are the same text.
    std::sort(m_persistentInOrder.begin(), m_persistentInOrder.end(),
        [](const SPersistentRead& a, const SPersistentRead& b) { return std::strcmp(a.id, b.id) < 0; });
    m_persistentListedAt = m_persistent.GetGeneration();
    return m_persistentInOrder;
}

void CSkinModel::GetCounts(CState& state)
{
    // Whatever the state held is dropped, so GetState has to call this before it adds any value.
    state.Clear();
    for (const SPersistentRead& read : PersistentInOrder()) {
        if (!read.collection)
            continue;
        std::string name = read.id;
        name += ".count";
        state.GetCounts().emplace_back(name.c_str(), read.collection->GetCount());
    }
    // "id.count" need not sort as id does ("a.count" after "a!b.count").
    state.GetCounts().sort([](const auto& a, const auto& b) { return std::strcmp(a.GetName(), b.GetName()) < 0; });
}

// Each list of values is filled from the sorted entries and so is in name order without a sort of
// its own. Curves and surfaces are cloned, so the state does not depend on the live objects.
void CSkinModel::GetState(CState& state)
{
    GetCounts(state);
    for (const SPersistentRead& read : PersistentInOrder()) {
        if (read.param)
            state.GetParams().emplace_back(read.id, read.param->GetValue());
        else if (read.curve)
            state.GetCurves().emplace_back(read.id, read.curve->GetValue().Clone());
        else if (read.surface)
            state.GetSurfaces().emplace_back(read.id, read.surface->GetValue().Clone());
        else if (read.string)
            state.GetStrings().emplace_back(read.id, read.string->GetValue());
    }
}

void CSkinModel::ResetState()
{
    // A state that names nothing makes ApplyState give the persistent parameters, curves and
    // strings their defaults.
    const CState empty;
    SetState(empty);
}

void CSkinModel::PublishPending()
{
    // What the publishing sets off may remove the item whose link passes it on: it goes once all is published.
    const Core::CRunningHandlers::CScope publishing;
    for (DataModel::IProxyValueUpdate* proxy : m_proxies)
        proxy->Update();
}

void CSkinModel::SetState(const CState& state)
{
    ApplyState(state, false, nullptr);
}

void CSkinModel::SetStateAsRecorded(const CState& state)
{
    // Here the links resume through ResumeAsRestored, and PassOnThePlugInsValues then decides
    // which of the plug-in's values come in over the recorded ones.
    ApplyState(state, true, nullptr);
}

void CSkinModel::SetStateInLoad(const CState& state, CLoadBudget& load)
{
    // The steps the links take as they resume are charged to load and bounded by what it has left.
    ApplyState(state, false, &load);
}

// Goes in fixed stages: links paused, proxies updated, counts set, defaults given to the
// persistent values the state leaves out, the state's own values set, links resumed. Counts
// precede values because an item's values can only be found once its collection has built the
// item. With the links paused, a value that is already in is not overwritten through a link by one
// set after it.
void CSkinModel::ApplyState(const CState& state, bool asRecorded, CLoadBudget* load)
{
    // What the state sets, and what its links pass on as they resume, is the state's, not an act; so is what the
    // freeing of the items it removes sets off.
    const Core::CSelfMoves::CScope self;
    // A value set here may remove the collection item whose link passes it on: the item goes once the state is in.
    const Core::CRunningHandlers::CScope applying;
    Enable(false);
    m_heldTakenFromThePlugIn.clear();
    for (DataModel::IDisconnectAndPause* link : m_links)
        link->Pause(true);
    // Done before any value is set, so an update still waiting in a proxy comes in ahead of the
    // state's values and not over them.
    PublishPending();
    // The items the state's counts build take the state's values below, not what the document kept before it.
    const bool wasSettingState = m_settingState;
    m_settingState = true;

    // The counts that lower go first: the items they free leave their room to those the others build.
    for (const bool lowering : {true, false}) {
        // With A going from 8 items to 2 and B from 2 to 6, the first pass sets only A, giving 6
        // items back, and the second sets only B, as A then matches. The collection is looked up
        // anew for each entry, since an earlier SetCount may have built or removed it.
        for (const CState::CountEntry& entry : state.GetCounts()) {
            DataModel::ICollection* collection
                = FindCollection(m_persistent, CollectionOfCount(entry.GetName()).c_str(), true);
            const int count = CSkinModelState::CountOf(entry);
            if (collection && (lowering ? collection->GetCount() > count : collection->GetCount() != count))
                collection->SetCount(count);
        }
    }

    // Views of the state's own names, which outlive this call.
    std::unordered_set<std::string_view> named;
    named.reserve(state.GetParams().size() + state.GetCurves().size() + state.GetSurfaces().size()
        + state.GetStrings().size() + state.GetCounts().size());
    for (const CState::ParamEntry& entry : state.GetParams())
        named.insert(entry.GetName());
    for (const CState::CurveEntry& entry : state.GetCurves())
        named.insert(entry.GetName());
    for (const CState::SurfaceEntry& entry : state.GetSurfaces())
        named.insert(entry.GetName());
    for (const CState::StringEntry& entry : state.GetStrings())
        named.insert(entry.GetName());
    // Count names belong here too: a persistent parameter that carries a collection's count under
    // such a name would otherwise be put back to its default right after the count was set.
    for (const CState::CountEntry& entry : state.GetCounts())
        named.insert(entry.GetName());
    // Gathered first and set afterwards, because setting a value can add or remove persistent
    // entries, which must not happen during the walk over them. The scope opened above holds
    // removed items back until the state is in, so the pointers stay usable.
    std::vector<Runtime::IDynamicObject*> unnamed;
    ForEachModelEntry(m_persistent, [&](const char* id, Runtime::IDynamicObject& object) {
        if (named.find(id) == named.end())
            unnamed.push_back(&object);
    });
    // Defaults go in before the state's values, so where setting one value has an effect on
    // another, the one the state names has the last word.
    for (Runtime::IDynamicObject* object : unnamed) {
        if (auto* param = MemberOf<ParamObject>(object, Ids::Param))
            param->SetValue(param->GetInfo().GetDefault());
        if (auto* curve = MemberOf<CurveObject>(object, Ids::Curve))
            curve->SetValue(curve->GetInfo().GetDefaultCurve());
        if (auto* string = MemberOf<StringObject>(object, Ids::String))
            string->SetValue(string->GetInfo().GetDefault());
    }

    // An entry for which no persistent object is found is skipped, so a state saved with other ids
    // still sets those that match.
    for (const CState::ParamEntry& entry : state.GetParams()) {
        if (ParamObject* param = FindParam(m_persistent, entry.GetName(), true))
            param->SetValue(entry.GetValue());
    }
    for (const CState::CurveEntry& entry : state.GetCurves()) {
        CurveObject* curve = FindCurve(m_persistent, entry.GetName(), true);
        // A curve whose entry holds no object keeps its present value: it is named, so it was not
        // given its default above either.
        if (curve && entry.GetObject())
            curve->SetValue(*entry.GetObject());
    }
    for (const CState::SurfaceEntry& entry : state.GetSurfaces()) {
        SurfaceObject* surface = FindSurface(m_persistent, entry.GetName(), true);
        if (surface && entry.GetObject())
            surface->SetValue(*entry.GetObject());
    }
    for (const CState::StringEntry& entry : state.GetStrings()) {
        if (StringObject* string = FindString(m_persistent, entry.GetName(), true))
            string->SetValue(entry.GetValue());
    }

    // Put back and not simply cleared: when one state is applied while another is going in, the
    // outer one must still count as being set, or GiveKeptValue would give its new items the kept
    // values.
    m_settingState = wasSettingState;
    // Each link transfers once as it resumes: what that sets off counts together, and costs the load the state is
    // part of what it runs, as the links' first transfers when they were made.
    const long long stepsLeft
        = load ? load->BuildsLeft(CLoadBudget::EBuild::kWiringStep) : Core::CWorkBudget::kMaxBatchSteps;
    Core::CWorkBudget resuming(Core::CWorkBudget::kMaxBatchSteps, stepsLeft);
    for (DataModel::IDisconnectAndPause* link : m_links) {
        // Pause(false) lets each link transfer as usual. A recorded state uses the other way to
        // resume, because a plain transfer could replace a held value with what the plug-in holds;
        // the transfers still wanted follow below.
        if (asRecorded)
            link->ResumeAsRestored();
        else
            link->Pause(false);
    }
    if (asRecorded)
        PassOnThePlugInsValues(state, named);
    // Read only after PassOnThePlugInsValues, so the steps it set off are charged to the load
    // together with those of the resumed links.
    if (load && resuming.GetTaken() > 0)
        load->AdmitBuild(CLoadBudget::EBuild::kWiringStep, nullptr, resuming.GetTaken());
    // Comes after the last transfer, so that nothing the state or its links set is left noted as
    // an edit.
    m_editedValues.Forget();
    // Enabled last, and whatever the model was before, so those who listen to m_enabledChanged
    // hear of it when the state is complete.
    Enable(true);
}

// Walks the links twice. The first walk moves nothing and only notes which skin values feed which
// plug-in objects; the second moves plug-in values into the skin's. They cannot be one walk:
// whether a held value gives way depends on a link back into the plug-in, which may stand later in
// m_links than the link being decided.
void CSkinModel::PassOnThePlugInsValues(const CState& state, const std::unordered_set<std::string_view>& named)
{
    // What the state holds, by the names of its entries: the persistent values it names and the parameters of the
    // counts it gives.
    std::unordered_map<const Core::IEventProvider*, std::string_view> held;
    // Keyed by change event, as that is how a link's filter is told its two ends. emplace keeps
    // the first name for an event, so a count parameter that is itself persistent is entered once.
    // An object that is null or has no value event is left out.
    const auto hold = [&held](Runtime::IDynamicObject* object, std::string_view name) {
        if (auto* value = MemberOf<Core::IValueChangedEventProvider>(object, Ids::IValueChangedEventProvider))
            held.emplace(&value->GetValueChangedEvents(), name);
    };
    ForEachModelEntry(m_persistent, [&](const char* id, Runtime::IDynamicObject& object) {
        const auto name = named.find(id);
        // The name kept is the view into the state and not id, which belongs to the dictionary and
        // could go with its entry while the plug-in's values pass on.
        if (name != named.end())
            hold(&object, *name);
    });
    for (const CState::CountEntry& entry : state.GetCounts()) {
        // The parameter of a count need not be persistent itself, so it is looked up among all
        // objects, but only if the collection is persistent. If the skin made no such parameter,
        // hold ignores the null.
        if (FindCollection(m_persistent, CollectionOfCount(entry.GetName()).c_str(), false))
            hold(m_objects.Find(entry.GetName()), entry.GetName());
    }
    CouplingsIntoThePlugIn intoThePlugIn;
    const CCouplingsIntoThePlugInNoted noting(m_proxyChanges, intoThePlugIn);
    for (DataModel::IDisconnectAndPause* link : m_links)
        link->PassOnWhere(noting);
    // Built only now that intoThePlugIn is filled. It holds references to the locals above, so it
    // must not outlive this call; the names it takes go into m_heldTakenFromThePlugIn, which
    // ApplyState emptied at its start.
    const CPlugInIntoCoupledValues couplings(m_proxyChanges, held, intoThePlugIn, m_heldTakenFromThePlugIn);
    for (DataModel::IDisconnectAndPause* link : m_links)
        link->PassOnWhere(couplings);
}

} // namespace SkinEngine
} // namespace Morvik
