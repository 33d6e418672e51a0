#pragma once
// The host side of the plug-in manager service: keeps the objects that
// plug-ins register and builds their graphs (plug-ins, ports, workers, data
// blocks) from the messages they send. A data block gets a buffer of the
// host's own, which the host hands to the worker's processing callback.
#include "platform/hostsdk/FicPlugInGraph.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace PlugHost {

// A registered port: its owning plug-in and number once described.
struct SGraphPort
{
    uint8_t kind = 0; // input or output port kind
    void* plugIn = nullptr; // owning plug-in object
    int32_t number = 0; // 1-based port number, 0 until described
};

// A registered worker and what it works on.
struct SGraphWorker
{
    uintptr_t callback = 0; // processing callback
    std::vector<void*> data; // data blocks
    std::vector<void*> inputs; // input ports
    std::vector<void*> outputs; // output ports
    bool described = false; // a description has arrived
};

// A registered data block and the host's buffer for it.
struct SGraphData
{
    int32_t size = 0; // block size in bytes
    std::vector<uintptr_t> buffer; // the host's copy of the block
};

// A registered plug-in object.
struct SGraphPlugIn
{
    uint64_t serial = 0; // registration order
    bool busy = false; // between SetBusy(true) and SetBusy(false)
    bool published = false; // a complete description has arrived
    uintptr_t identity[5] = {}; // identity words
    std::vector<void*> inputs; // input ports
    std::vector<void*> outputs; // output ports
    std::vector<void*> workers; // workers
};

class CPlugInManagerHost final : public IPlugInManagerService
{
public:
    // The one service of this process.
    static CPlugInManagerHost& Get();

    // Takes an object of a known kind; -50 for null, a second registration or an unknown kind.
    int16_t Register(void* object, uint8_t kind) override;
    // Forgets an object (a data block's buffer goes with it); -50 when it is not registered.
    int16_t Unregister(void* object) override;
    // Reads a description or busy message of a registered object; -50 when it is malformed.
    int16_t Send(void* object, SPlugInMessage* message) override;

    // The serial the next registered plug-in object will get.
    uint64_t GetNextSerial() const;
    // Published plug-in objects registered with a serial at or above this one, oldest first.
    std::vector<void*> GetPublishedPlugInsSince(uint64_t serial) const;
    // Copies of the graph's records; false when the object is not registered as that.
    bool GetPlugIn(void* object, SGraphPlugIn& out) const;
    bool GetPort(void* object, SGraphPort& out) const;
    bool GetWorker(void* object, SGraphWorker& out) const;
    // The host's buffer of a data block (stable while it is registered), or null.
    uintptr_t* GetDataBuffer(void* object, int32_t* size) const;
    // Raised whenever a data block is registered, described or forgotten: a buffer looked up after
    // reading an unchanged count is still the block's (acquire, without the lock).
    uint64_t GetDataChangeCount() const { return m_dataChanges.load(std::memory_order_acquire); }
    // Keeps *cell at the host's buffer of a data block (null while it has none) until UnwatchDataBuffer: set now, and
    // again under the lock as the block is registered, described anew or forgotten, so that a render reads its
    // block's buffer without taking the lock.
    void WatchDataBuffer(void* object, std::atomic<uintptr_t*>* cell);
    void UnwatchDataBuffer(const std::atomic<uintptr_t*>* cell);
    // Number of registered objects.
    int32_t GetObjectCount() const;
    // Messages refused since the start: unknown sender or malformed words.
    int32_t GetRefusedCount() const;

private:
    CPlugInManagerHost() = default;
    int16_t Describe(void* object, const std::vector<uintptr_t>& words);
    // A data block's buffer, or null (the lock held).
    uintptr_t* BufferOf(void* object) const;
    // A data block changed: its count is raised and its watches told (the lock held).
    void DataChanged(void* object);

    mutable std::mutex m_lock;
    uint64_t m_nextSerial = 1;
    int32_t m_refused = 0;
    std::map<void*, uint8_t> m_kinds;
    std::map<void*, SGraphPlugIn> m_plugIns;
    std::map<void*, SGraphPort> m_ports;
    std::map<void*, SGraphWorker> m_workers;
    std::map<void*, SGraphData> m_data;
    std::atomic<uint64_t> m_dataChanges{0};
    std::vector<std::pair<void*, std::atomic<uintptr_t*>*>> m_dataWatches; // data block, cell
};

} // namespace PlugHost
