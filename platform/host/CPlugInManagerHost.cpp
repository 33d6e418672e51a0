#include "platform/host/CPlugInManagerHost.h"

#include <cstring>

namespace PlugHost {

namespace {

constexpr int16_t kParamErr = -50;
constexpr int32_t kMaxDataSize = 1 << 20;

// Reads message words front to back without running past the end.
class CWordReader
{
public:
    explicit CWordReader(const std::vector<uintptr_t>& words) : fWords(words) { }
    bool Next(uintptr_t& value)
    {
        if (fPosition >= fWords.size())
            return false;
        value = fWords[fPosition++];
        return true;
    }
    // A count followed by that many object words.
    bool List(std::vector<void*>& out)
    {
        uintptr_t count = 0;
        if (!Next(count) || count > fWords.size() - fPosition)
            return false;
        out.clear();
        for (uintptr_t i = 0; i < count; ++i)
            out.push_back(reinterpret_cast<void*>(fWords[fPosition++]));
        return true;
    }

private:
    const std::vector<uintptr_t>& fWords;
    size_t fPosition = 0;
};

} // namespace

CPlugInManagerHost& CPlugInManagerHost::Get()
{
    static CPlugInManagerHost service;
    return service;
}

int16_t CPlugInManagerHost::Register(void* object, uint8_t kind)
{
    std::lock_guard<std::mutex> guard(fLock);
    if (!object || fKinds.count(object))
        return kParamErr;
    switch (kind) {
    case kPlugInObjectKind: fPlugIns[object].serial = fNextSerial++; break;
    case kInputPortObjectKind:
    case kOutputPortObjectKind: fPorts[object].kind = kind; break;
    case kWorkerObjectKind: fWorkers[object]; break;
    case kDataObjectKind: fData[object]; break;
    default: return kParamErr;
    }
    fKinds[object] = kind;
    return 0;
}

int16_t CPlugInManagerHost::Unregister(void* object)
{
    std::lock_guard<std::mutex> guard(fLock);
    if (!fKinds.erase(object))
        return kParamErr;
    fPlugIns.erase(object);
    fPorts.erase(object);
    fWorkers.erase(object);
    fData.erase(object);
    return 0;
}

int16_t CPlugInManagerHost::Send(void* object, SPlugInMessage* message)
{
    std::lock_guard<std::mutex> guard(fLock);
    if (!message || !message->words || message->byteLength <= 0 || message->byteLength % int32_t(sizeof(uintptr_t)) != 0
        || !fKinds.count(object)) {
        ++fRefused;
        return kParamErr;
    }
    const std::vector<uintptr_t> words(message->words, message->words + message->byteLength / sizeof(uintptr_t));
    const int16_t result = Describe(object, words);
    if (result != 0)
        ++fRefused;
    return result;
}

int16_t CPlugInManagerHost::Describe(void* object, const std::vector<uintptr_t>& words)
{
    CWordReader reader(words);
    uintptr_t tag = 0;
    reader.Next(tag);
    switch (fKinds[object]) {
    case kPlugInObjectKind: {
        SGraphPlugIn& plugIn = fPlugIns[object];
        if (words.size() == 1 && (tag == 2 || tag == 3)) {
            plugIn.busy = tag == 2;
            return 0;
        }
        SGraphPlugIn described = plugIn;
        for (uintptr_t& word : described.identity)
            if (!reader.Next(word))
                return kParamErr;
        if (tag != 1 || !reader.List(described.inputs) || !reader.List(described.outputs)
            || !reader.List(described.workers))
            return kParamErr;
        described.published = true;
        plugIn = described;
        return 0;
    }
    case kInputPortObjectKind:
    case kOutputPortObjectKind: {
        uintptr_t owner = 0, number = 0;
        if (tag != 1 || !reader.Next(owner) || !reader.Next(number) || number == 0 || number > 0xFFFF)
            return kParamErr;
        SGraphPort& port = fPorts[object];
        port.plugIn = reinterpret_cast<void*>(owner);
        port.number = int32_t(number);
        return 0;
    }
    case kWorkerObjectKind: {
        SGraphWorker described;
        uintptr_t four = 0;
        std::vector<void*> fourth;
        if (tag != 6 || !reader.Next(described.callback) || !reader.Next(four) || !reader.List(described.data)
            || !reader.List(described.inputs) || !reader.List(described.outputs) || !reader.List(fourth))
            return kParamErr;
        described.described = true;
        fWorkers[object] = described;
        return 0;
    }
    case kDataObjectKind: {
        uintptr_t kind = 0, size = 0, field = 0;
        if (tag != 1 || !reader.Next(kind) || !reader.Next(size) || !reader.Next(field) || size == 0
            || size > uintptr_t(kMaxDataSize) || !field)
            return kParamErr;
        SGraphData& data = fData[object];
        if (data.size != int32_t(size)) {
            data.size = int32_t(size);
            data.buffer.assign((size + sizeof(uintptr_t) - 1) / sizeof(uintptr_t), 0);
        }
        // The plug-in copies its block into our buffer once it sees the address.
        unsigned char* buffer = reinterpret_cast<unsigned char*>(data.buffer.data());
        std::memcpy(reinterpret_cast<void*>(field), &buffer, sizeof(buffer));
        return 0;
    }
    default: return kParamErr;
    }
}

uint64_t CPlugInManagerHost::GetNextSerial() const
{
    std::lock_guard<std::mutex> guard(fLock);
    return fNextSerial;
}

std::vector<void*> CPlugInManagerHost::GetPublishedPlugInsSince(uint64_t serial) const
{
    std::lock_guard<std::mutex> guard(fLock);
    std::map<uint64_t, void*> ordered;
    for (const auto& entry : fPlugIns)
        if (entry.second.published && entry.second.serial >= serial)
            ordered[entry.second.serial] = entry.first;
    std::vector<void*> result;
    for (const auto& entry : ordered)
        result.push_back(entry.second);
    return result;
}

bool CPlugInManagerHost::GetPlugIn(void* object, SGraphPlugIn& out) const
{
    std::lock_guard<std::mutex> guard(fLock);
    auto found = fPlugIns.find(object);
    if (found == fPlugIns.end())
        return false;
    out = found->second;
    return true;
}

bool CPlugInManagerHost::GetPort(void* object, SGraphPort& out) const
{
    std::lock_guard<std::mutex> guard(fLock);
    auto found = fPorts.find(object);
    if (found == fPorts.end())
        return false;
    out = found->second;
    return true;
}

bool CPlugInManagerHost::GetWorker(void* object, SGraphWorker& out) const
{
    std::lock_guard<std::mutex> guard(fLock);
    auto found = fWorkers.find(object);
    if (found == fWorkers.end())
        return false;
    out = found->second;
    return true;
}

uintptr_t* CPlugInManagerHost::GetDataBuffer(void* object, int32_t* size) const
{
    std::lock_guard<std::mutex> guard(fLock);
    auto found = fData.find(object);
    if (found == fData.end() || found->second.buffer.empty())
        return nullptr;
    if (size)
        *size = found->second.size;
    return const_cast<uintptr_t*>(found->second.buffer.data());
}

int32_t CPlugInManagerHost::GetObjectCount() const
{
    std::lock_guard<std::mutex> guard(fLock);
    return int32_t(fKinds.size());
}

int32_t CPlugInManagerHost::GetRefusedCount() const
{
    std::lock_guard<std::mutex> guard(fLock);
    return fRefused;
}

} // namespace PlugHost
