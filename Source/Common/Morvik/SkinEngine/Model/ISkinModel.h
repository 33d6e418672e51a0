#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/ICollection.h"
#include "Source/Common/Morvik/SkinEngine/Core/ISkinDynamicObjectsDictionary.h"
#include "Source/Common/Morvik/SkinEngine/Model/ISkinModelExposure.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectTypes.h"
#include "framework/audio/IPluginSkinModel.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/IConstAction.h"
#include "framework/datamodel/IDisconnectAndPause.h"
#include "framework/foundation/core/IDestroy.h"
#include "framework/foundation/core/IEnable.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/system/IThreadInvoker.h"
#include "framework/foundation/system/ITimerProvider.h"

namespace Morvik {
namespace SkinEngine {

// The registry of named model objects that one skin, shared model file or
// collection item binds to by identifier. Registrations take (id, object,
// flags, owned): the flags (ExposureFlags) say whether the object is entered
// and which of its info and range sub-objects are published; owned hands the
// object to the model, which destroys it at Clear (newest first).
class ISkinModel : public virtual Serialization::ISerializable,
                   public virtual Core::IEnable,
                   public virtual Audio::Plugin::IPluginSkinModel
{
public:
    // Destroys the model.
    ~ISkinModel() override { }

    // The name ("" when none).
    const char* GetName() const override = 0;
    // Copies the name (null gives "").
    virtual void SetName(const char* name) = 0;

    // Placeholders given to objects before their real sources are linked.
    virtual ParamObject& GetNotFoundParam() = 0;
    virtual CurveObject& GetNotFoundCurve() = 0;
    virtual StringObject& GetNotFoundString() = 0;
    virtual SurfaceObject& GetNotFoundSurface() = 0;
    virtual DataModel::Objects::IConstAction& GetNotFoundAction() = 0;

    // The timer provider given at construction.
    virtual System::ITimerProvider* GetTimerProvider() = 0;
    // The thread the model's objects live on.
    virtual System::IThreadInvoker* GetThreadInvoker() = 0;

    // Registrations; each answers whether every requested step succeeded.
    virtual bool RegisterParam(const char* id, DataModel::Objects::CCaptureParam* object, int flags, bool owned) = 0;
    virtual bool RegisterConnectedParam(const char* id, ParamWrapper* object, int flags, bool owned) = 0;
    virtual bool RegisterParamProxy(const char* id, ParamProxy* object, int flags, bool owned) = 0;
    virtual bool RegisterParamTimerProxy(const char* id, ParamTimerProxy* object, int flags, bool owned) = 0;
    virtual bool RegisterConstParam(const char* id, ConstParamObject* object, int flags, bool owned) = 0;
    virtual bool RegisterConnectedConstParam(const char* id, ConstParamWrapper* object, int flags, bool owned) = 0;
    virtual bool RegisterConstParamProxy(const char* id, ConstParamProxy* object, int flags, bool owned) = 0;
    virtual bool RegisterConstParamTimerProxy(const char* id, ConstParamTimerProxy* object, int flags, bool owned) = 0;
    virtual bool RegisterCurve(const char* id, CurveObject* object, int flags, bool owned) = 0;
    virtual bool RegisterCurveProxy(const char* id, CurveProxy* object, int flags, bool owned) = 0;
    virtual bool RegisterConstCurve(const char* id, ConstCurveObject* object, int flags, bool owned) = 0;
    virtual bool RegisterConnectedConstCurve(const char* id, ConstCurveWrapper* object, int flags, bool owned) = 0;
    virtual bool RegisterConstCurveProxy(const char* id, ConstCurveProxy* object, int flags, bool owned) = 0;
    virtual bool RegisterConstCurveTimerProxy(const char* id, ConstCurveTimerProxy* object, int flags, bool owned) = 0;
    virtual bool RegisterString(const char* id, StringObject* object, int flags, bool owned) = 0;
    virtual bool RegisterConnectedString(const char* id, StringWrapper* object, int flags, bool owned) = 0;
    virtual bool RegisterStringProxy(const char* id, StringProxy* object, int flags, bool owned) = 0;
    virtual bool RegisterConstString(const char* id, ConstStringObject* object, int flags, bool owned) = 0;
    virtual bool RegisterConnectedConstString(const char* id, ConstStringWrapper* object, int flags, bool owned) = 0;
    virtual bool RegisterConstStringProxy(const char* id, ConstStringProxy* object, int flags, bool owned) = 0;
    virtual bool RegisterSurfaceProxy(const char* id, SurfaceProxy* object, int flags, bool owned) = 0;
    virtual bool RegisterConstSurface(const char* id, ConstSurfaceObject* object, int flags, bool owned) = 0;
    virtual bool RegisterConnectedConstSurface(const char* id, ConstSurfaceWrapper* object, int flags, bool owned) = 0;
    virtual bool RegisterConstSurfaceProxy(const char* id, ConstSurfaceProxy* object, int flags, bool owned) = 0;
    virtual bool RegisterAction(const char* id, DataModel::Objects::IConstAction* object, bool owned) = 0;
    virtual bool RegisterConstCollection(const char* id, DataModel::IConstCollection* object, bool owned) = 0;
    virtual bool RegisterCollection(const char* id, DataModel::ICollection* object, bool owned) = 0;

    // Keeps a link or animator: disconnected by Disconnect, paused while a
    // state is applied; owned equal to 1 also hands it to the model.
    virtual void AddLink(DataModel::IDisconnectAndPause* link, int owned) = 0;
    // Keeps an observing object for Disconnect; owned equal to 1 hands it over.
    virtual void AddConnectedObject(Core::IDisconnect* object, int owned) = 0;
    // Hands an object to the model (destroyed at Clear, newest first).
    virtual void AddOwnedObject(Core::IDestroy* object) = 0;

    // The names the model's reader asked for.
    virtual ISkinModelExposure& GetExposure() = 0;
    // Makes an entered object persistent; false when unknown, already so or
    // without room in a state.
    virtual bool MakePersistent(const char* id, bool notify) = 0;
    // Gives object, a value entered as id in a collection item's model that joins this one, what the session keeps
    // for it, once a state is in: not while a state is being set, nor once an act let its item go.
    virtual void GiveKeptValue(const char* id, Runtime::IDynamicObject& object) = 0;
    // Whether one more persistent value named id keeps what the persistent
    // values write into a state within Limits::kSkinStateBytes.
    virtual bool HasStateRoomFor(const char* id) const = 0;
    // Exposes an entered object to other models; false when unknown or already so.
    virtual bool Expose(const char* id) = 0;
    // Tells the end of an edit of an entered object as a persistent object's, though its value is kept
    // elsewhere (a proxy of another model's persistent value); false when unknown or already so.
    virtual bool FollowEdits(const char* id) = 0;

    // The exposed objects.
    virtual ISkinDynamicObjectsDictionary& GetExposedObjects() = 0;
    // The persistent objects.
    virtual ISkinDynamicObjectsDictionary& GetPersistentObjects() = 0;
    // Every entered object.
    virtual ISkinDynamicObjectsDictionary& GetObjects() = 0;
    // Takes id out of the three dictionaries; the object itself stays owned.
    virtual void Remove(const char* id) = 0;

    // Fired by every change of a persistent object.
    Core::IEventProvider& GetPersistentChangedEvent() override = 0;
    // Fired by every change of an object made persistent with notify.
    Core::IEventProvider& GetNotifyingPersistentChangedEvent() override = 0;

    // Disables the model and detaches every link and observing object.
    virtual void Disconnect() = 0;
    // Disconnected and not cleared since: what is left of its building is not done (an item whose own link
    // removed it).
    virtual bool IsDisconnected() const = 0;
    // Disconnects, empties the dictionaries and destroys the owned objects.
    virtual void Clear() = 0;
};

} // namespace SkinEngine
} // namespace Morvik
