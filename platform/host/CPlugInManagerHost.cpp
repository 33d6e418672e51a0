/*
 * Files each registered object in two maps, m_kinds for its kind and one record map for that kind,
 * and fills the records in from word messages that Send copies and Describe parses. An object has
 * to be registered before its messages are accepted. One mutex guards the maps, counters and
 * watches: the public methods that touch them take it, while Describe, BufferOf and DataChanged
 * expect it held and must not lock it again. Data blocks also report outward, through an atomic
 * change count and watched cells that can be read without the mutex.
 */
#include "platform/host/CPlugInManagerHost.h"

#include "platform/hostsdk/HostErrorCodes.h"

#include <algorithm>
#include <cstring>

namespace PlugHost {

namespace {

// Upper bound in bytes for a block size named in a message, 1,048,576, which also keeps the later
// cast to int32_t in range.
constexpr int32_t kMaxDataSize = 1 << 20;

// Reads message words front to back without running past the end.
class CWordReader
{
public:
    explicit CWordReader(const std::vector<uintptr_t>& words) : m_words(words) { }
    bool Next(uintptr_t& value)
    {
        if (m_position >= m_words.size())
            return false;
        value = m_words[m_position++];
        return true;
    }
    // A count followed by that many object words.
    bool List(std::vector<void*>& out)
    {
        // The count is compared with the words still unread instead of being added to the
        // position, so a huge count cannot wrap round. With 4 words left, a count of 5 fails and
        // leaves out untouched, though the count word itself has been consumed.
        uintptr_t count = 0;
        if (!Next(count) || count > m_words.size() - m_position)
            return false;
        out.clear();
        for (uintptr_t i = 0; i < count; ++i)
            out.push_back(reinterpret_cast<void*>(m_words[m_position++]));
        return true;
    }

private:
    const std::vector<uintptr_t>& m_words;
    size_t m_position = 0;
};

} // namespace

CPlugInManagerHost& CPlugInManagerHost::Get()
{
    // Built on the first call; the language makes that initialisation happen once even when
    // several threads arrive together.
    static CPlugInManagerHost service;
    return service;
}

int16_t CPlugInManagerHost::Register(void* object, uint8_t kind)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!object || m_kinds.count(object))
        return HostError::kParamError;
    // The record is made before the kind is entered in m_kinds, so an unknown kind returns with
    // both maps unchanged.
    switch (kind) {
    // Serials start at 1 and are not handed out twice: an object that is unregistered and
    // registered again gets a new, higher one.
    case kPlugInObjectKind: m_plugIns[object].serial = m_nextSerial++; break;
    case kInputPortObjectKind:
    case kOutputPortObjectKind: m_ports[object].kind = kind; break;
    case kWorkerObjectKind: m_workers[object]; break;
    case kDataObjectKind: m_data[object]; break;
    default: return HostError::kParamError;
    }
    m_kinds[object] = kind;
    // A watch may have been placed on this address before the block existed. The new record has no
    // buffer yet, so such a cell is set to null here.
    if (kind == kDataObjectKind)
        DataChanged(object);
    return 0;
}

int16_t CPlugInManagerHost::Unregister(void* object)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // m_kinds decides whether the object is known. The erases below can then run on all four
    // record maps, as erasing an absent key does nothing.
    if (!m_kinds.erase(object))
        return HostError::kParamError;
    m_plugIns.erase(object);
    m_ports.erase(object);
    m_workers.erase(object);
    // The record goes first, so that BufferOf finds nothing when DataChanged asks and the watching
    // cells become null.
    if (m_data.erase(object))
        DataChanged(object);
    return 0;
}

int16_t CPlugInManagerHost::Send(void* object, SPlugInMessage* message)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Only a positive, whole number of words passes: with 8-byte words, 24 bytes make 3 words and
    // 20 bytes are refused. Describe relies on this for its first word, and on the object being
    // known, since its map lookups would otherwise insert new entries.
    if (!message || !message->words || message->byteLength <= 0 || message->byteLength % int32_t(sizeof(uintptr_t)) != 0
        || !m_kinds.count(object)) {
        ++m_refused;
        return HostError::kParamError;
    }
    const std::vector<uintptr_t> words(message->words, message->words + message->byteLength / sizeof(uintptr_t));
    const int16_t result = Describe(object, words);
    if (result != 0)
        ++m_refused;
    return result;
}

int16_t CPlugInManagerHost::Describe(void* object, const std::vector<uintptr_t>& words)
{
    CWordReader reader(words);
    uintptr_t tag = 0;
    reader.Next(tag);
    // The registered kind, not the message, selects the layout, so the same tag value means
    // different things for different objects.
    switch (m_kinds[object]) {
    case kPlugInObjectKind: {
        SGraphPlugIn& plugIn = m_plugIns[object];
        // The busy messages are a single word, 2 to set and 3 to clear. A longer message with one
        // of these tags falls through to the description below and is refused there.
        if (words.size() == 1 && (tag == 2 || tag == 3)) {
            plugIn.busy = tag == 2;
            return 0;
        }
        // Parsing works on a copy, so a message that breaks off halfway leaves the stored record
        // as it was. The copy also carries the serial and the busy state over into the new
        // description.
        SGraphPlugIn described = plugIn;
        for (uintptr_t& word : described.identity)
            if (!reader.Next(word))
                return HostError::kParamError;
        if (tag != 1 || !reader.List(described.inputs) || !reader.List(described.outputs)
            || !reader.List(described.workers))
            return HostError::kParamError;
        described.published = true;
        plugIn = described;
        return 0;
    }
    case kInputPortObjectKind:
    case kOutputPortObjectKind: {
        uintptr_t owner = 0, number = 0;
        // Zero is refused because a port number of 0 stands for a port not yet described. Nothing
        // is stored until both words have been read and checked.
        if (tag != 1 || !reader.Next(owner) || !reader.Next(number) || number == 0 || number > 0xFFFF)
            return HostError::kParamError;
        SGraphPort& port = m_ports[object];
        port.plugIn = reinterpret_cast<void*>(owner);
        port.number = int32_t(number);
        return 0;
    }
    case kWorkerObjectKind: {
        SGraphWorker described;
        uintptr_t four = 0;
        std::vector<void*> fourth;
        // The conditions run left to right and thereby set the word order: tag, callback, a word
        // that is dropped, then four lists. The last list is dropped too, but its count must still
        // fit the message.
        if (tag != 6 || !reader.Next(described.callback) || !reader.Next(four) || !reader.List(described.data)
            || !reader.List(described.inputs) || !reader.List(described.outputs) || !reader.List(fourth))
            return HostError::kParamError;
        described.described = true;
        m_workers[object] = described;
        return 0;
    }
    case kDataObjectKind: {
        uintptr_t kind = 0, size = 0, field = 0;
        if (tag != 1 || !reader.Next(kind) || !reader.Next(size) || !reader.Next(field) || size == 0
            || size > uintptr_t(kMaxDataSize) || !field)
            return HostError::kParamError;
        SGraphData& data = m_data[object];
        // A repeated description with the same size keeps the buffer, its contents and its
        // address, and raises no change. A new size gives a zeroed buffer rounded up to whole
        // words: 10 bytes with 8-byte words take (10 + 7) / 8 = 2 words.
        if (data.size != int32_t(size)) {
            data.size = int32_t(size);
            data.buffer.assign((size + sizeof(uintptr_t) - 1) / sizeof(uintptr_t), 0);
            DataChanged(object);
        }
        // The plug-in copies its block into our buffer once it sees the address.
        unsigned char* buffer = reinterpret_cast<unsigned char*>(data.buffer.data());
        // What is copied is the pointer itself, not the block. Going through memcpy means field
        // needs no particular alignment.
        std::memcpy(reinterpret_cast<void*>(field), &buffer, sizeof(buffer));
        return 0;
    }
    default: return HostError::kParamError;
    }
}

uint64_t CPlugInManagerHost::GetNextSerial() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nextSerial;
}

std::vector<void*> CPlugInManagerHost::GetPublishedPlugInsSince(uint64_t serial) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // m_plugIns is sorted by address, so a second map keyed by serial puts the result into
    // registration order. Serials are unique, so no entry replaces another.
    std::map<uint64_t, void*> ordered;
    for (const auto& entry : m_plugIns)
        if (entry.second.published && entry.second.serial >= serial)
            ordered[entry.second.serial] = entry.first;
    std::vector<void*> result;
    for (const auto& entry : ordered)
        result.push_back(entry.second);
    return result;
}

bool CPlugInManagerHost::GetPlugIn(void* object, SGraphPlugIn& out) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_plugIns.find(object);
    if (found == m_plugIns.end())
        return false;
    out = found->second;
    return true;
}

bool CPlugInManagerHost::GetPort(void* object, SGraphPort& out) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_ports.find(object);
    if (found == m_ports.end())
        return false;
    out = found->second;
    return true;
}

bool CPlugInManagerHost::GetWorker(void* object, SGraphWorker& out) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_workers.find(object);
    if (found == m_workers.end())
        return false;
    out = found->second;
    return true;
}

uintptr_t* CPlugInManagerHost::GetDataBuffer(void* object, int32_t* size) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    uintptr_t* buffer = BufferOf(object);
    // The size is written only when there is a buffer; otherwise the caller's variable keeps its
    // old value. The lookup with at cannot throw here, because BufferOf has just found the record.
    if (buffer && size)
        *size = m_data.at(object).size;
    return buffer;
}

uintptr_t* CPlugInManagerHost::BufferOf(void* object) const
{
    auto found = m_data.find(object);
    // A block that is registered but not yet described has an empty buffer and counts as having
    // none.
    if (found == m_data.end() || found->second.buffer.empty())
        return nullptr;
    return const_cast<uintptr_t*>(found->second.buffer.data());
}

void CPlugInManagerHost::DataChanged(void* object)
{
    // The count rises before the cells are stored. Several cells may watch one block, so the loop
    // goes through the whole list.
    m_dataChanges.fetch_add(1, std::memory_order_release);
    for (const auto& watch : m_dataWatches)
        if (watch.first == object)
            watch.second->store(BufferOf(object), std::memory_order_release);
}

void CPlugInManagerHost::WatchDataBuffer(void* object, std::atomic<uintptr_t*>* cell)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Adding the watch and setting its first value happen under one lock, so no description can
    // slip in between and be missed. The object need not be registered yet. The cell is kept as a
    // bare pointer and must outlive its watch.
    m_dataWatches.emplace_back(object, cell);
    cell->store(BufferOf(object), std::memory_order_release);
}

void CPlugInManagerHost::UnwatchDataBuffer(const std::atomic<uintptr_t*>* cell)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Removes each watch that uses this cell, whichever object it was for. The cell keeps the last
    // value stored in it.
    m_dataWatches.erase(std::remove_if(m_dataWatches.begin(), m_dataWatches.end(),
                            [cell](const auto& watch) { return watch.second == cell; }),
        m_dataWatches.end());
}

int32_t CPlugInManagerHost::GetObjectCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return int32_t(m_kinds.size());
}

int32_t CPlugInManagerHost::GetRefusedCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_refused;
}

} // namespace PlugHost
