/*
 * Keeps a process-wide list of open resource maps, one of them current, and answers lookups with
 * fresh handles holding copies of the data. One mutex guards the maps, the current reference and
 * the table of handles given out, while the last error is kept per thread. Lookups record each
 * handle in that table, GetResInfo reads it, and releasing or detaching removes the entry. The
 * mutex isn't recursive, so a function holding it must not call another public function that takes
 * it.
 */
#include "platform/carbon/ResourceManager.h"

#include "platform/carbon/Memory.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SResource
{
    std::vector<char> data;
    std::string name; // empty: no name
};

struct SResourceMap
{
    ResFileRefNum refNum;
    // Ordered by type and then id, so walking the map meets the resources of one type in rising id
    // order, which Get1IndResource relies on.
    std::map<std::pair<ResType, ResID>, SResource> resources;
};

// What GetResInfo reports for a handle a lookup gave out, until it is released or detached.
struct SHandleInfo
{
    ResType type;
    ResID id;
    std::string name;
};

struct SResourceState
{
    std::mutex lock;
    std::vector<SResourceMap> maps; // in opening order
    // 0 means that no map is current; real references start at 1.
    ResFileRefNum current = 0;
    ResFileRefNum next = 1;
    std::map<Handle, SHandleInfo> handles;
};

SResourceState& State()
{
    static SResourceState state;
    return state;
}

thread_local OSErr gResError = noErr;

// The caller must hold the state lock for as long as it uses the result, since opening or closing
// a map can move or remove the elements.
SResourceMap* FindMap(SResourceState& s, ResFileRefNum refNum)
{
    for (SResourceMap& map : s.maps)
        if (map.refNum == refNum)
            return &map;
    return nullptr;
}

// A copy of a resource as a handle, remembered for GetResInfo (under the state lock).
Handle CopyToHandle(SResourceState& s, ResType type, ResID id, const SResource& resource)
{
    Handle h = NewHandle(int32_t(resource.data.size()));
    // An empty resource still gets a handle, of size 0, but there is nothing to copy.
    if (h && !resource.data.empty())
        std::memcpy(*h, resource.data.data(), resource.data.size());
    if (h)
        s.handles[h] = SHandleInfo{type, id, resource.name};
    return h;
}

// A Pascal string has its length in the first byte. A null name becomes the empty string, which
// stands for no name.
std::string NameOf(ConstStr255Param name)
{
    return name ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : std::string();
}

Handle Lookup(ResType type, ResID id, bool deep)
{
    SResourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // The current map first, then (for a deep search) the maps opened before it.
    for (size_t i = s.maps.size(); i-- > 0;) {
        SResourceMap& map = s.maps[i];
        // References rise in opening order, so a greater one was opened after the current map.
        // With maps 1, 2 and 3 open and 2 current, 3 is skipped, then 2 is searched, then 1 if the
        // search is deep. With 0 current, every map is skipped.
        if (map.refNum > s.current)
            continue;
        if (!deep && map.refNum != s.current)
            continue;
        auto found = map.resources.find({type, id});
        if (found != map.resources.end()) {
            gResError = noErr;
            return CopyToHandle(s, type, id, found->second);
        }
    }
    gResError = resNotFound;
    return nullptr;
}

} // namespace

ResFileRefNum CurResFile()
{
    SResourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.current;
}

void UseResFile(ResFileRefNum refNum)
{
    SResourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // 0 is accepted although no map has it; it leaves no map current, as CurResFile may have
    // reported before any was opened.
    if (refNum == 0 || FindMap(s, refNum)) {
        s.current = refNum;
        gResError = noErr;
    } else {
        gResError = resFNotFound;
    }
}

OSErr ResError()
{
    return gResError;
}

void SetResError(OSErr error)
{
    gResError = error;
}

ResFileRefNum OpenEmptyResourceMap()
{
    SResourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // References must stay above 0 and keep rising for Lookup to work, so opening fails once the
    // counter is no longer positive.
    if (s.next <= 0) {
        gResError = resFNotFound;
        return -1;
    }
    SResourceMap map;
    map.refNum = s.next++;
    s.maps.push_back(std::move(map));
    s.current = s.maps.back().refNum;
    gResError = noErr;
    return s.current;
}

void CloseResFile(ResFileRefNum refNum)
{
    SResourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    for (size_t i = 0; i < s.maps.size(); ++i) {
        if (s.maps[i].refNum == refNum) {
            s.maps.erase(s.maps.begin() + long(i));
            // Closing another map leaves the current one alone. Otherwise the most recently opened
            // of the remaining maps takes over, or 0 if none is left.
            if (s.current == refNum)
                s.current = s.maps.empty() ? 0 : s.maps.back().refNum;
            gResError = noErr;
            return;
        }
    }
    gResError = resFNotFound;
}

Handle Get1Resource(ResType type, ResID id)
{
    return Lookup(type, id, false);
}

Handle GetResource(ResType type, ResID id)
{
    return Lookup(type, id, true);
}

OSErr AddResourceData(ResType type, ResID id, const void* data, int32_t size)
{
    return AddNamedResourceData(type, id, nullptr, data, size);
}

OSErr AddNamedResourceData(ResType type, ResID id, ConstStr255Param name, const void* data, int32_t size)
{
    SResourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    SResourceMap* map = FindMap(s, s.current);
    // Null data is accepted only with size 0, which adds an empty resource.
    if (!map || size < 0 || (size > 0 && !data))
        return gResError = resFNotFound;
    const char* bytes = static_cast<const char*>(data);
    // Replaces a resource of the same type and id, name included. Handles given out earlier keep
    // their own copy of the old data.
    map->resources[{type, id}] = SResource{std::vector<char>(bytes, bytes + size), NameOf(name)};
    return gResError = noErr;
}

Handle Get1NamedResource(ResType type, ConstStr255Param name)
{
    SResourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    SResourceMap* map = FindMap(s, s.current);
    const std::string wanted = NameOf(name);
    // Unnamed resources store an empty name, so an empty request must be refused or it would match
    // the first of them.
    if (map && !wanted.empty()) {
        for (const auto& entry : map->resources) {
            if (entry.first.first == type && entry.second.name == wanted) {
                gResError = noErr;
                return CopyToHandle(s, type, entry.first.second, entry.second);
            }
        }
    }
    gResError = resNotFound;
    return nullptr;
}

Handle Get1IndResource(ResType type, int16_t index)
{
    SResourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    SResourceMap* map = FindMap(s, s.current);
    int16_t position = 0;
    if (map && index >= 1) {
        for (const auto& entry : map->resources) {
            // The position advances only on a matching type: with ids 200 and 300 of that type,
            // index 2 gives 300 whatever other types the map holds.
            if (entry.first.first == type && ++position == index) {
                gResError = noErr;
                return CopyToHandle(s, type, entry.first.second, entry.second);
            }
        }
    }
    gResError = resNotFound;
    return nullptr;
}

void GetResInfo(Handle resource, ResID* id, ResType* type, Str255 name)
{
    SResourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    auto found = s.handles.find(resource);
    if (found == s.handles.end()) {
        gResError = resNotFound;
        return;
    }
    if (id)
        *id = found->second.id;
    if (type)
        *type = found->second.type;
    if (name) {
        // The length byte can hold at most 255, and name needs room for that byte plus the
        // characters.
        const size_t length = found->second.name.size() < 255 ? found->second.name.size() : 255;
        name[0] = static_cast<unsigned char>(length);
        std::memcpy(name + 1, found->second.name.data(), length);
    }
    gResError = noErr;
}

void ReleaseResource(Handle resource)
{
    {
        SResourceState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        // The entry goes before the memory is freed. Once freed, the address could be given to a
        // new resource handle on another thread, and erasing then would drop that handle's entry.
        // The block also ends the lock before the handle is disposed of.
        s.handles.erase(resource);
    }
    DisposeHandle(resource);
}

void DetachResource(Handle resource)
{
    SResourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // A detached copy is the caller's plain handle, no longer a resource.
    s.handles.erase(resource);
    gResError = resource ? noErr : nilHandleErr;
}

int16_t Count1Resources(ResType type)
{
    SResourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    SResourceMap* map = FindMap(s, s.current);
    int16_t count = 0;
    if (map)
        for (const auto& entry : map->resources)
            if (entry.first.first == type)
                ++count;
    gResError = noErr;
    return count;
}

void GetIndString(Str255 text, ResID strListID, int16_t index)
{
    if (!text)
        return;
    // Set first so that every early exit leaves an empty string.
    text[0] = 0;
    Handle list = GetResource(0x53545223 /* 'STR#' */, strListID);
    if (!list)
        return;
    // A 16-bit count, then the Pascal strings; every read stays inside the resource.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(*list);
    const int32_t size = GetHandleSize(list);
    if (size >= 2 && index >= 1) {
        int16_t count = 0;
        std::memcpy(&count, bytes, sizeof count);
        int32_t at = 2;
        // Strings vary in length, so the earlier ones must be stepped over one by one; each takes
        // its length byte plus its characters.
        for (int i = 1; i <= count && at < size; ++i) {
            const int32_t length = bytes[at];
            // With 8 bytes in all, a string at offset 5 claiming 9 characters would end at 15, so
            // the walk stops and text stays empty.
            if (at + 1 + length > size)
                break;
            if (i == index) {
                // Copies the length byte along with the characters, at most 256 bytes.
                std::memcpy(text, bytes + at, size_t(length) + 1);
                break;
            }
            at += 1 + length;
        }
    }
    // The lookup made a copy just for this call; releasing it frees the copy and removes its entry
    // from the handle table.
    ReleaseResource(list);
}
