// Stand-in of the host's engine framework: servers, objects, names,
// automation tokens and critical sections. The token service ('hsds') and the
// extended value requests ('whsf') are off until a test or host turns them on.
#include "platform/hostframeworks/StandInControls.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// Keeps a small in-process engine that issues handles for objects, names and critical sections and
// routes automation tokens between them. All shared state sits in one SEngine, guarded by its
// recursive lock. A client makes a server, creates listeners and token objects under it, and uses
// the listener setters to say which tokens go to which task. Dispatching logs a token and queues
// heap copies on the matching tasks; the client then fetches each copy and hands it back to be
// freed. The StandInDAE routines switch gestalt answers and read the log and live counts.
constexpr int16_t kGestaltUnknown = -5551;
// Also the answer for null arguments, an empty token queue and a name or section that is not
// registered.
constexpr int16_t kNoSuchObject = -1;
constexpr int16_t kTypeTokenObject = 57;
// Only objects created with this type number accept the listener setters and are considered when a
// token is dispatched.
constexpr int16_t kTypeListener = 56;

// Name, type and subtype decide which tokens match; task and taskValue decide where a match goes
// and what is handed back with it. Protocol and manufacturer are stored but not compared.
struct SListener
{
    uint32_t name = 0, type = 0, subType = 0, protocol = 0, manufacturer = 0;
    FicObject task = 0;
    uintptr_t taskValue = 0;
};

// One queued token copy with the task value of the listener that matched it. The copy comes from
// malloc and has no destructor to release it, so it must be freed by FicDelete while queued or by
// FicSDSDoneWithToken once fetched.
struct SDelivery
{
    uintptr_t taskValue;
    SFicToken* token;
};

// One struct serves every kind of object, with type telling them apart; servers carry -1. Dispatch
// does not check the type of a task, so any live object can receive deliveries in its queue.
struct SEngineObject
{
    int32_t type = 0;
    SListener listener; // for listeners
    std::deque<SDelivery> queue; // for token objects
};

struct SEngine
{
    std::recursive_mutex lock;
    bool tokenService = false;
    bool extendedRequests = false;
    std::set<SEngineObject*> objects;
    std::set<FicObject> servers;
    std::map<uint32_t, std::string> names;
    // Starts well above 1, the id FicSDSGetNameId gives for the root, so the first reserved name
    // gets 100, the next 101. Freed ids are not handed out again.
    uint32_t nextName = 100;
    // Whole tokens, header and payload, oldest first; kept apart from the queued copies, so
    // fetching or freeing those leaves the log intact.
    std::vector<std::vector<unsigned char>> log;
    std::set<std::recursive_mutex*> sections;
};

// The function-local static is built on the first call, so the engine is ready however early a
// routine is called.
SEngine& Engine()
{
    static SEngine engine;
    return engine;
}

// Never gives less than the 38-byte header: an fSize of 50 gives 50, while 10, 0 or a negative
// value gives 38. The token must have at least that many readable bytes.
int32_t TokenSize(const SFicToken* token)
{
    return token->fSize >= int16_t(sizeof(SFicToken)) ? token->fSize : int32_t(sizeof(SFicToken));
}

class CLockService : public IFicLockService
{
public:
    int32_t ReadyCount() override { return 1; }
    int32_t Reserved1() override { return 0; }
    int32_t Reserved2() override { return 0; }
    int32_t Reserved3() override { return 0; }
    // Success also covers a thread that already holds the section, since the mutex is recursive;
    // each success needs its own FicLeaveCriticalSection. A null section answers 0.
    uint8_t TryEnterCriticalSection(FicSection section) override
    {
        auto* mutex = reinterpret_cast<std::recursive_mutex*>(section);
        return mutex && mutex->try_lock();
    }
};

CLockService gLockService;

// Looks the handle up by address without reading through it, so 0 or a value that is not a live
// object's address gives null instead of a bad access.
SEngineObject* Find(FicObject object)
{
    auto* o = reinterpret_cast<SEngineObject*>(object);
    return Engine().objects.count(o) ? o : nullptr;
}

SListener* FindListener(FicObject object)
{
    SEngineObject* o = Find(object);
    return o && o->type == kTypeListener ? &o->listener : nullptr;
}

} // namespace

extern "C" {

int16_t FicMain()
{
    return 0;
}

FicObject FicNewServer()
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    auto* server = new SEngineObject;
    server->type = -1;
    Engine().objects.insert(server);
    return reinterpret_cast<FicObject>(server);
}

// The server only has to be live; no link to it is stored, so deleting the server later leaves its
// objects in place. An unknown server gives handle 0.
FicObject FicNewObject(FicObject server, int32_t type)
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    if (!Find(server))
        return 0;
    auto* object = new SEngineObject;
    object->type = type;
    Engine().objects.insert(object);
    return reinterpret_cast<FicObject>(object);
}

int16_t FicDelete(FicObject object)
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    SEngineObject* o = Find(object);
    if (!o)
        return kNoSuchObject;
    // Copies still queued belong to the object and go with it. Copies already fetched belong to
    // the client and are not touched.
    for (SDelivery& d : o->queue)
        std::free(d.token);
    Engine().objects.erase(o);
    delete o;
    return 0;
}

// Hands the number straight back, so asking for 56 gives the type that makes FicNewObject create a
// listener.
int16_t FicFindStandardType(FicObject, int16_t which)
{
    return which;
}

// Writes only the three identifiers; the host-owned words keep whatever the caller had in them.
int16_t FicCreatePlugInSpec(uint32_t manufacturer, uint32_t product, uint32_t type, SFicPlugInSpec* spec)
{
    if (!spec)
        return kNoSuchObject;
    spec->fManufacturerID = manufacturer;
    spec->fProductID = product;
    spec->fTypeID = type;
    return 0;
}

int16_t FicPrepareForConnections(void*, int16_t)
{
    return 0;
}

uint8_t FicPrepareForConnectionsStatus()
{
    return 1;
}

// On an unknown selector or one switched off, *value is left unwritten, so callers must test the
// result before reading it.
int16_t FicGestalt(uint32_t selector, uintptr_t* value)
{
    if (!value)
        return kGestaltUnknown;
    switch (selector) {
    case FicFourCC("hsds"):
        if (!Engine().tokenService)
            return kGestaltUnknown;
        *value = 1;
        return 0;
    case FicFourCC("whsf"):
        if (!Engine().extendedRequests)
            return kGestaltUnknown;
        *value = 1;
        return 0;
    case FicFourCC("vqta"):
        // This host hands plug-ins that ask for it the frame count of each call.
        *value = 1;
        return 0;
    // Converts to the interface pointer before the integer cast, so the client can cast the value
    // directly back to IFicLockService*.
    case FicFourCC("pisi"):
        *value = reinterpret_cast<uintptr_t>(static_cast<IFicLockService*>(&gLockService));
        return 0;
    default: return kGestaltUnknown;
    }
}

uint8_t FicIsAlive()
{
    return 1;
}

// Each call makes a new id, even for a path reserved before. The stored text joins parent and
// path: parent 1 with path "gain" becomes "1:gain".
int16_t FicSDSReserveName(uint32_t parent, const char* path, uint32_t* id)
{
    if (!path || !id)
        return kNoSuchObject;
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    *id = Engine().nextName++;
    Engine().names[*id] = std::to_string(parent) + ":" + path;
    return 0;
}

// Frees a child name of parent, or parent itself when the child is 0.
int16_t FicSDSFreeName(uint32_t parent, uint32_t id)
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    // Only the one entry goes: freeing 100 with child 0 leaves names reserved under 100 in the
    // map. Freeing the same id twice fails the second time.
    return Engine().names.erase(id ? id : parent) ? 0 : kNoSuchObject;
}

int16_t FicSDSGetNameId(uint32_t, const char*, uint32_t* id)
{
    if (!id)
        return kNoSuchObject;
    *id = 1; // the root of the name tree
    return 0;
}

int16_t FicSDSSetListenerName(FicObject listener, uint32_t nameID, int32_t)
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    SListener* l = FindListener(listener);
    if (!l)
        return kNoSuchObject;
    l->name = nameID;
    return 0;
}

// Generates a setter that stores one SListener field under the engine lock and refuses handles
// that are not live listeners.
#define LISTENER_SETTER(Name, field, Type)                                                                             \
    int16_t Name(FicObject listener, Type value)                                                                       \
    {                                                                                                                  \
        std::lock_guard<std::recursive_mutex> guard(Engine().lock);                                                    \
        SListener* l = FindListener(listener);                                                                         \
        if (!l)                                                                                                        \
            return kNoSuchObject;                                                                                      \
        l->field = value;                                                                                              \
        return 0;                                                                                                      \
    }

LISTENER_SETTER(FicSDSSetListenerType, type, uint32_t)
LISTENER_SETTER(FicSDSSetListenerSubType, subType, uint32_t)
LISTENER_SETTER(FicSDSSetListenerProtocol, protocol, uint32_t)
LISTENER_SETTER(FicSDSSetListenerManufacturer, manufacturer, uint32_t)
LISTENER_SETTER(FicSDSSetListenerTask, task, FicObject)
LISTENER_SETTER(FicSDSSetListenerTaskVal, taskValue, uintptr_t)

int16_t FicSDSSetListenerGoal(FicObject listener, uint32_t)
{
    // The goal and the two flags below are accepted for a valid listener but not stored, so they
    // have no effect on dispatch.
    return FindListener(listener) ? 0 : kNoSuchObject;
}

int16_t FicSDSSetListenerCriticalFlag(FicObject listener, int16_t)
{
    return FindListener(listener) ? 0 : kNoSuchObject;
}

int16_t FicSDSSetListenerLatestFlag(FicObject listener, int16_t)
{
    return FindListener(listener) ? 0 : kNoSuchObject;
}

// Logs the token and hands a copy to every listener of its target, type and subtype.
int16_t FicSDSDispatchToken(SFicToken* token)
{
    if (!token)
        return kNoSuchObject;
    SEngine& e = Engine();
    std::lock_guard<std::recursive_mutex> guard(e.lock);
    const int32_t size = TokenSize(token);
    const auto* bytes = reinterpret_cast<const unsigned char*>(token);
    // Logged before matching, so a token without any listener still counts as dispatched.
    e.log.emplace_back(bytes, bytes + size);
    for (SEngineObject* o : e.objects) {
        if (o->type != kTypeListener)
            continue;
        const SListener& l = o->listener;
        if (l.name != token->fTarget || l.type != token->fType || l.subType != token->fSubType)
            continue;
        // The task is looked up at each dispatch because it may have been deleted, or never set,
        // since the listener was configured; such a listener is skipped.
        SEngineObject* task = Find(l.task);
        if (!task)
            continue;
        // Each match gets its own copy, so the caller keeps its token and two listeners on one
        // task queue two deliveries that are freed separately.
        auto* copy = static_cast<SFicToken*>(std::malloc(size_t(size)));
        std::memcpy(copy, token, size_t(size));
        task->queue.push_back({l.taskValue, copy});
    }
    return 0;
}

int16_t FicSDSGetTokenAndTaskVal(FicObject task, int32_t* cursor, uintptr_t* taskValue, SFicToken** token)
{
    // Cleared before any check, so after a failed call the caller sees null and not the previous
    // token.
    if (token)
        *token = nullptr;
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    SEngineObject* o = Find(task);
    // A null token address is refused before the pop, since the delivery would otherwise leave the
    // queue with nobody to free it.
    if (!o || o->queue.empty() || !token)
        return kNoSuchObject;
    SDelivery d = o->queue.front();
    o->queue.pop_front();
    // The cursor only counts deliveries; it does not pick a position, as each call takes the
    // oldest entry.
    if (cursor)
        ++*cursor;
    if (taskValue)
        *taskValue = d.taskValue;
    *token = d.token;
    return 0;
}

// Takes back a copy obtained from FicSDSGetTokenAndTaskVal, which must be returned exactly once;
// null is harmless to free.
int16_t FicSDSDoneWithToken(FicObject, SFicToken* token)
{
    std::free(token);
    return 0;
}

void* FicPersonalityDoIdle()
{
    return nullptr;
}

int16_t FicDeactivateTalker(SFicPlugInSpec*, int16_t)
{
    return 0;
}
int16_t FicReactivateTalker(SFicPlugInSpec*, int16_t)
{
    return 0;
}
int16_t FicDeactivateListener(SFicPlugInSpec*, int16_t)
{
    return 0;
}
int16_t FicReactivateListener(SFicPlugInSpec*, int16_t)
{
    return 0;
}

// A registration succeeds and gives the client a handle (its first word).
int16_t FicRegisterDirectMIDIClient(int32_t count, void* client, void*, void*)
{
    if (!client || count <= 0)
        return kNoSuchObject;
    *static_cast<uintptr_t*>(client) = reinterpret_cast<uintptr_t>(client);
    return 0;
}

int16_t FicUnRegisterDirectMIDIClient(void* client)
{
    return client ? 0 : kNoSuchObject;
}

FicSection FicCreateCriticalSection()
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    auto* section = new std::recursive_mutex;
    Engine().sections.insert(section);
    return reinterpret_cast<FicSection>(section);
}

// Only registered sections are destroyed, so a second delete of the same handle is refused. No
// thread may hold or wait on the section at this point.
int16_t FicDeleteCriticalSection(FicSection section)
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    auto* mutex = reinterpret_cast<std::recursive_mutex*>(section);
    if (!Engine().sections.erase(mutex))
        return kNoSuchObject;
    delete mutex;
    return 0;
}

int16_t FicEnterCriticalSection(FicSection section)
{
    auto* mutex = reinterpret_cast<std::recursive_mutex*>(section);
    if (!mutex)
        return kNoSuchObject;
    // Waits without the engine lock, so a thread blocked here does not hold up other engine calls.
    // The holder may enter again, and must leave as many times as it entered.
    mutex->lock();
    return 0;
}

int16_t FicLeaveCriticalSection(FicSection section)
{
    auto* mutex = reinterpret_cast<std::recursive_mutex*>(section);
    if (!mutex)
        return kNoSuchObject;
    mutex->unlock();
    return 0;
}

// Changes only what FicGestalt answers for 'hsds'; names, listeners and dispatch work either way.
void StandInDAESetTokenService(int32_t on)
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    Engine().tokenService = on != 0;
}

void StandInDAESetExtendedRequests(int32_t on)
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    Engine().extendedRequests = on != 0;
}

int32_t StandInDAEDispatchedCount()
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    return int32_t(Engine().log.size());
}

// Returns the token's full size even when less was copied: a 50-byte token with size 38 copies 38
// bytes and returns 50. Passing a null out asks for the size alone. Index 0 is the oldest token
// since the last clear.
int32_t StandInDAECopyDispatched(int32_t index, void* out, int32_t size)
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    if (index < 0 || size_t(index) >= Engine().log.size())
        return -1;
    const std::vector<unsigned char>& token = Engine().log[size_t(index)];
    if (out && size > 0)
        std::memcpy(out, token.data(), std::min(size_t(size), token.size()));
    return int32_t(token.size());
}

void StandInDAEClearLog()
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    Engine().log.clear();
}

// Falls back to 0 once every object, name and section has been released; servers count as objects,
// while logged and queued tokens are not counted.
int32_t StandInDAELiveCount()
{
    std::lock_guard<std::recursive_mutex> guard(Engine().lock);
    return int32_t(Engine().objects.size() + Engine().names.size() + Engine().sections.size());
}

} // extern "C"
