// The stand-in host's MIDI service (see HostMIDIService.h).
#include "platform/host/midi/HostMIDIService.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int32_t kHighestVersion = 7;
constexpr int32_t kSlots = 16;
constexpr int32_t kInputCapacity = 1024; // events an input node's buffer takes per fetch
constexpr int16_t kBadSlot = -1;

struct SInputNode
{
    bool open = false;
    std::string name;
    unsigned char* buffer = nullptr;
    int32_t waiting = 0;
};

struct SOutputNode
{
    bool open = false;
    std::string name;
    std::vector<unsigned char> record; // count, then capacity events
};

struct SInterface
{
    int32_t version = 0;
    int32_t instance = 0;
    SInputNode inputs[kSlots];
    SOutputNode outputs[kSlots];
};

std::mutex gLock;
std::vector<SInterface*> gInterfaces;
std::vector<std::vector<unsigned char>> gQueue;
// Events queued plus input nodes holding fetched events, changed under gLock and read without it: a
// fetch or count with nothing to deliver takes no lock (the lock cost 5 instructions a frame at
// 32-frame blocks).
std::atomic<int32_t> gPending{0};
// The open interface that fetched last (set under gLock, cleared by every close): a fetch for it with
// nothing pending knows the handle is still open without the lock.
std::atomic<void*> gLastFetched{nullptr};

// Sets a node's waiting count, keeping gPending (under gLock).
void SetWaiting(SInputNode& node, int32_t count)
{
    gPending.fetch_add(int32_t(count > 0) - int32_t(node.waiting > 0), std::memory_order_relaxed);
    node.waiting = count;
}

bool ValidSlot(int32_t slot)
{
    return slot >= 0 && slot < kSlots;
}

// The open interface behind a plug-in's handle, or null for a closed or unknown one (under gLock).
SInterface* Find(void* handle)
{
    auto found = std::find(gInterfaces.begin(), gInterfaces.end(), static_cast<SInterface*>(handle));
    return found == gInterfaces.end() ? nullptr : *found;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* FicMIDIOpen(int32_t version, int32_t instanceNumber)
{
    if (version < 1 || version > kHighestVersion)
        return nullptr;
    std::lock_guard<std::mutex> lock(gLock);
    auto* midi = new SInterface();
    midi->version = version;
    midi->instance = instanceNumber;
    gInterfaces.push_back(midi);
    return midi;
}

__attribute__((visibility("default"))) int16_t FicMIDIClose(void* handle)
{
    std::lock_guard<std::mutex> lock(gLock);
    auto found = std::find(gInterfaces.begin(), gInterfaces.end(), static_cast<SInterface*>(handle));
    if (found == gInterfaces.end())
        return kBadSlot;
    for (SInputNode& node : (*found)->inputs)
        SetWaiting(node, 0);
    gLastFetched.store(nullptr, std::memory_order_relaxed);
    delete *found;
    gInterfaces.erase(found);
    return 0;
}

__attribute__((visibility("default"))) int16_t FicMIDICreateInputNode(
    void* handle, int32_t slot, const char* name, int32_t, int32_t, void* buffer)
{
    std::lock_guard<std::mutex> lock(gLock);
    SInterface* midi = Find(handle);
    if (!midi || !ValidSlot(slot) || !buffer)
        return kBadSlot;
    SInputNode& node = midi->inputs[slot];
    node.open = true;
    node.name = name ? name : "";
    node.buffer = static_cast<unsigned char*>(buffer);
    SetWaiting(node, 0);
    return 0;
}

__attribute__((visibility("default"))) int16_t FicMIDICloseInputNode(void* handle, int32_t slot)
{
    std::lock_guard<std::mutex> lock(gLock);
    SInterface* midi = Find(handle);
    if (!midi || !ValidSlot(slot))
        return kBadSlot;
    SetWaiting(midi->inputs[slot], 0);
    midi->inputs[slot] = SInputNode();
    return 0;
}

__attribute__((visibility("default"))) int16_t FicMIDIFetchInput(void* handle, int32_t, int32_t)
{
    // Nothing queued and no node holding events: the fetch would change nothing.
    if (handle && handle == gLastFetched.load(std::memory_order_acquire)
        && gPending.load(std::memory_order_acquire) == 0)
        return 0;
    std::lock_guard<std::mutex> lock(gLock);
    SInterface* midi = Find(handle);
    if (!midi)
        return kBadSlot;
    gLastFetched.store(handle, std::memory_order_relaxed);
    const int32_t count = std::min<int32_t>(int32_t(gQueue.size()), kInputCapacity);
    for (SInputNode& node : midi->inputs) {
        if (!node.open)
            continue;
        for (int32_t i = 0; i < count; ++i)
            std::memcpy(node.buffer + 16 * i, gQueue[size_t(i)].data(), 16);
        SetWaiting(node, count);
    }
    gQueue.erase(gQueue.begin(), gQueue.begin() + count);
    gPending.fetch_sub(count, std::memory_order_release);
    return 0;
}

__attribute__((visibility("default"))) int16_t FicMIDIRenameInputNode(void* handle, int32_t slot, const char* name)
{
    std::lock_guard<std::mutex> lock(gLock);
    SInterface* midi = Find(handle);
    if (!midi || !ValidSlot(slot))
        return kBadSlot;
    midi->inputs[slot].name = name ? name : "";
    return 0;
}

__attribute__((visibility("default"))) int16_t FicMIDISetInputValue(void* handle, int32_t slot, int32_t)
{
    std::lock_guard<std::mutex> lock(gLock);
    return Find(handle) && ValidSlot(slot) ? 0 : kBadSlot;
}

__attribute__((visibility("default"))) int16_t FicMIDICreateOutputNode(
    void* handle, int32_t slot, const char* name, int16_t, int32_t capacity)
{
    std::lock_guard<std::mutex> lock(gLock);
    SInterface* midi = Find(handle);
    if (!midi || !ValidSlot(slot) || capacity < 0 || capacity > 0x10000)
        return kBadSlot;
    SOutputNode& node = midi->outputs[slot];
    node.open = true;
    node.name = name ? name : "";
    node.record.assign(sizeof(int32_t) + 16 * size_t(capacity), 0);
    return 0;
}

__attribute__((visibility("default"))) int16_t FicMIDICloseOutputNode(void* handle, int32_t slot)
{
    std::lock_guard<std::mutex> lock(gLock);
    SInterface* midi = Find(handle);
    if (!midi || !ValidSlot(slot))
        return kBadSlot;
    midi->outputs[slot] = SOutputNode();
    return 0;
}

__attribute__((visibility("default"))) int16_t FicMIDIRenameOutputNode(void* handle, int32_t slot, const char* name)
{
    std::lock_guard<std::mutex> lock(gLock);
    SInterface* midi = Find(handle);
    if (!midi || !ValidSlot(slot))
        return kBadSlot;
    midi->outputs[slot].name = name ? name : "";
    return 0;
}

__attribute__((visibility("default"))) int32_t FicMIDIWaitingCount(void* handle, int32_t slot)
{
    if (gPending.load(std::memory_order_acquire) == 0)
        return 0;
    std::lock_guard<std::mutex> lock(gLock);
    SInterface* midi = Find(handle);
    if (!midi || !ValidSlot(slot))
        return 0;
    return midi->inputs[slot].open ? midi->inputs[slot].waiting : 0;
}

__attribute__((visibility("default"))) void* FicMIDIOutputRecord(void* handle, int32_t slot)
{
    std::lock_guard<std::mutex> lock(gLock);
    SInterface* midi = Find(handle);
    if (!midi || !ValidSlot(slot) || !midi->outputs[slot].open)
        return nullptr;
    return midi->outputs[slot].record.data();
}

__attribute__((visibility("default"))) void StandInMIDIQueue(const unsigned char* event)
{
    if (!event)
        return;
    std::lock_guard<std::mutex> lock(gLock);
    gQueue.emplace_back(event, event + 16);
    gPending.fetch_add(1, std::memory_order_release);
}

__attribute__((visibility("default"))) int32_t StandInMIDIInputNodes(char* firstName, int32_t size)
{
    std::lock_guard<std::mutex> lock(gLock);
    int32_t count = 0;
    for (SInterface* midi : gInterfaces) {
        for (const SInputNode& node : midi->inputs) {
            if (!node.open)
                continue;
            if (count++ == 0 && firstName && size > 0) {
                std::strncpy(firstName, node.name.c_str(), size_t(size) - 1);
                firstName[size - 1] = 0;
            }
        }
    }
    return count;
}

} // extern "C"
