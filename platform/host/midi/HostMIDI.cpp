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

// The render thread queues, fetches and writes output records: none allocates, locks nor waits. Events wait in a ring of
// a fixed size (one queued into a full ring is dropped), interfaces sit in a table of a fixed size (an open past it
// fails), and the nodes the render thread reads and fills are read and written through atomics.
constexpr uint64_t kQueuedEvents = kStandInMIDIQueuedEvents;
constexpr int32_t kInterfaces = kStandInMIDIInterfaces;

struct SInputNode
{
    std::atomic<bool> open{false};
    std::string name; // under gLock
    std::atomic<unsigned char*> buffer{nullptr}; // set before the node opens
    std::atomic<int32_t> waiting{0};
};

struct SOutputNode
{
    std::atomic<bool> open{false};
    std::string name; // under gLock
    std::vector<unsigned char> record; // count, then capacity events; made before the node opens
    std::atomic<unsigned char*> recordData{nullptr};
};

struct SInterface
{
    int32_t version = 0;
    int32_t instance = 0;
    SInputNode inputs[kSlots];
    SOutputNode outputs[kSlots];
};

// Changes the interfaces and the nodes; neither a fetch nor a queue takes it.
std::mutex gLock;
std::atomic<SInterface*> gInterfaces[kInterfaces];
unsigned char gQueue[kQueuedEvents][16];
std::atomic<uint64_t> gHead{0}; // events queued so far
std::atomic<uint64_t> gTail{0}; // events fetched so far
// One fetch at a time reads the ring: one that finds another running takes nothing this time.
std::atomic<bool> gFetching{false};
// Events queued plus input nodes holding fetched events: a fetch or count with nothing to deliver looks at
// nothing else.
std::atomic<int32_t> gPending{0};
// The open interface that fetched last (cleared by every close): a fetch for it with nothing pending knows the
// handle is still open without looking it up.
std::atomic<void*> gLastFetched{nullptr};

// Sets a node's waiting count, keeping gPending.
void SetWaiting(SInputNode& node, int32_t count)
{
    const int32_t before = node.waiting.exchange(count, std::memory_order_relaxed);
    gPending.fetch_add(int32_t(count > 0) - int32_t(before > 0), std::memory_order_relaxed);
}

bool ValidSlot(int32_t slot)
{
    return slot >= 0 && slot < kSlots;
}

// The open interface behind a plug-in's handle, or null for a closed or unknown one.
SInterface* Find(void* handle)
{
    if (!handle)
        return nullptr;
    for (std::atomic<SInterface*>& entry : gInterfaces)
        if (entry.load(std::memory_order_acquire) == handle)
            return static_cast<SInterface*>(handle);
    return nullptr;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* FicMIDIOpen(int32_t version, int32_t instanceNumber)
{
    if (version < 1 || version > kHighestVersion)
        return nullptr;
    std::lock_guard<std::mutex> lock(gLock);
    for (std::atomic<SInterface*>& entry : gInterfaces) {
        if (entry.load(std::memory_order_relaxed))
            continue;
        auto* midi = new SInterface();
        midi->version = version;
        midi->instance = instanceNumber;
        entry.store(midi, std::memory_order_release);
        return midi;
    }
    return nullptr;
}

__attribute__((visibility("default"))) int16_t FicMIDIClose(void* handle)
{
    std::lock_guard<std::mutex> lock(gLock);
    SInterface* midi = Find(handle);
    if (!midi)
        return kBadSlot;
    for (SInputNode& node : midi->inputs)
        SetWaiting(node, 0);
    gLastFetched.store(nullptr, std::memory_order_relaxed);
    for (std::atomic<SInterface*>& entry : gInterfaces)
        if (entry.load(std::memory_order_relaxed) == midi)
            entry.store(nullptr, std::memory_order_release);
    // A plug-in closes its interface when it no longer renders: no fetch reads it now.
    delete midi;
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
    node.name = name ? name : "";
    node.buffer.store(static_cast<unsigned char*>(buffer), std::memory_order_relaxed);
    SetWaiting(node, 0);
    node.open.store(true, std::memory_order_release);
    return 0;
}

__attribute__((visibility("default"))) int16_t FicMIDICloseInputNode(void* handle, int32_t slot)
{
    std::lock_guard<std::mutex> lock(gLock);
    SInterface* midi = Find(handle);
    if (!midi || !ValidSlot(slot))
        return kBadSlot;
    SInputNode& node = midi->inputs[slot];
    node.open.store(false, std::memory_order_release);
    SetWaiting(node, 0);
    node.name.clear();
    node.buffer.store(nullptr, std::memory_order_relaxed);
    return 0;
}

__attribute__((visibility("default"))) int16_t FicMIDIFetchInput(void* handle, int32_t, int32_t)
{
    // Nothing queued and no node holding events: the fetch would change nothing.
    if (handle && handle == gLastFetched.load(std::memory_order_acquire)
        && gPending.load(std::memory_order_acquire) == 0)
        return 0;
    SInterface* midi = Find(handle);
    if (!midi)
        return kBadSlot;
    gLastFetched.store(handle, std::memory_order_relaxed);
    if (gFetching.exchange(true, std::memory_order_acquire)) {
        // Another instance fetches now: this one's nodes hold nothing this time, the events wait for the next.
        for (SInputNode& node : midi->inputs)
            SetWaiting(node, 0);
        return 0;
    }
    const uint64_t tail = gTail.load(std::memory_order_relaxed);
    const uint64_t head = gHead.load(std::memory_order_acquire);
    const int32_t count = int32_t(std::min<uint64_t>(head - tail, kInputCapacity));
    for (SInputNode& node : midi->inputs) {
        if (!node.open.load(std::memory_order_acquire))
            continue;
        unsigned char* buffer = node.buffer.load(std::memory_order_relaxed);
        for (int32_t i = 0; i < count; ++i)
            std::memcpy(buffer + 16 * i, gQueue[(tail + uint64_t(i)) % kQueuedEvents], 16);
        SetWaiting(node, count);
    }
    gTail.store(tail + uint64_t(count), std::memory_order_release);
    gPending.fetch_sub(count, std::memory_order_release);
    gFetching.store(false, std::memory_order_release);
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
    // Asked on the render thread too.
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
    node.open.store(false, std::memory_order_release);
    node.name = name ? name : "";
    node.record.assign(sizeof(int32_t) + 16 * size_t(capacity), 0);
    node.recordData.store(node.record.data(), std::memory_order_relaxed);
    node.open.store(true, std::memory_order_release);
    return 0;
}

__attribute__((visibility("default"))) int16_t FicMIDICloseOutputNode(void* handle, int32_t slot)
{
    std::lock_guard<std::mutex> lock(gLock);
    SInterface* midi = Find(handle);
    if (!midi || !ValidSlot(slot))
        return kBadSlot;
    SOutputNode& node = midi->outputs[slot];
    node.open.store(false, std::memory_order_release);
    node.recordData.store(nullptr, std::memory_order_relaxed);
    node.name.clear();
    std::vector<unsigned char>().swap(node.record);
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
    SInterface* midi = Find(handle);
    if (!midi || !ValidSlot(slot))
        return 0;
    const SInputNode& node = midi->inputs[slot];
    return node.open.load(std::memory_order_acquire) ? node.waiting.load(std::memory_order_relaxed) : 0;
}

__attribute__((visibility("default"))) void* FicMIDIOutputRecord(void* handle, int32_t slot)
{
    // Asked on the render thread, for each event it sends.
    SInterface* midi = Find(handle);
    if (!midi || !ValidSlot(slot) || !midi->outputs[slot].open.load(std::memory_order_acquire))
        return nullptr;
    return midi->outputs[slot].recordData.load(std::memory_order_relaxed);
}

__attribute__((visibility("default"))) void StandInMIDIQueue(const unsigned char* event)
{
    // One thread queues (the host's render): the head is its own, and the ring takes no lock.
    if (!event)
        return;
    const uint64_t head = gHead.load(std::memory_order_relaxed);
    if (head - gTail.load(std::memory_order_acquire) >= kQueuedEvents)
        return;
    std::memcpy(gQueue[head % kQueuedEvents], event, 16);
    // Counted pending before it is published: a fetch that takes it must not leave the count at 0 meanwhile, where
    // a count of a node's events would answer 0 with the event in the node.
    gPending.fetch_add(1, std::memory_order_release);
    gHead.store(head + 1, std::memory_order_release);
}

__attribute__((visibility("default"))) int32_t StandInMIDIInputNodes(char* firstName, int32_t size)
{
    std::lock_guard<std::mutex> lock(gLock);
    int32_t count = 0;
    for (std::atomic<SInterface*>& entry : gInterfaces) {
        SInterface* midi = entry.load(std::memory_order_relaxed);
        if (!midi)
            continue;
        for (const SInputNode& node : midi->inputs) {
            if (!node.open.load(std::memory_order_relaxed))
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
