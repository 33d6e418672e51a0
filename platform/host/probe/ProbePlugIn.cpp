// A stand-alone plug-in that probes the stand-in host: it implements the
// plug-in side of the interface directly (no plug-in library), two inputs and
// two outputs multiplied by one gain control, its graph published through the
// host's plug-in manager service. Built twice: PROBE_CALL_FRAMES 1 reads the
// frame count of each call, 0 takes 32 frames per call. An instance released
// with frames rendered since its last idle says so on the standard error.
#include "platform/hostsdk/FicPlugInGraph.h"
#include "platform/hostsdk/FicPlugIn.h"
#include "platform/hostsdk/HostErrorCodes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// Answers the host's calls through a table of routines and renders audio through a callback that
// the host finds in the published graph. The host fetches each routine from Lookup by selector,
// hands over its callback, then creates instances; creating one registers its parts with the
// plug-in manager service and describes them in messages. Attach and control calls write into the
// instance, and Process reads the same fields through a pointer stored in the data block.
// Instances live in one map keyed by index, and each is unpublished before it is freed, because
// the registered objects are addresses inside it.
constexpr uint32_t kTypeID = FicFourCC("prb2");
constexpr int kPorts = 2;

FicHostCallbackProc gCallback = nullptr;

IPlugInManagerService* Service()
{
    IPlugInManagerService* service = nullptr;
    // The callback writes the service pointer through the third argument and returns 0 on success.
    // Before SetCallback has run there is no service, and callers must cope with null.
    if (!gCallback || gCallback(kFicCallbackPlugInManager, nullptr, reinterpret_cast<char**>(&service)) != 0)
        return nullptr;
    return service;
}

void Send(IPlugInManagerService* service, void* object, std::vector<uintptr_t> words)
{
    std::vector<uintptr_t> copy(words);
    // The message holds two equal arrays of words and their size in bytes, so three 8-byte words
    // give 24. Both arrays end with this function, so the message's pointers hold only during the
    // call.
    SPlugInMessage message{words.data(), copy.data(), int32_t(words.size() * sizeof(uintptr_t))};
    service->Send(object, &message);
}

// One running instance. The addresses of plugIn, worker, ports and hostBlock serve as the
// identities of the graph's objects, so an instance must not move once published.
struct SInstance
{
    int32_t gain = 0; // host value; 0 is the middle of 0..4, gain 2
    // Indexed by port number minus one; zero means nothing is attached.
    uintptr_t inputs[kPorts] = {}; // connection records
    uintptr_t outputs[kPorts] = {};
    // In ports, entries 0 and 1 are the inputs and 2 and 3 the outputs.
    int plugIn = 0, worker = 0, ports[2 * kPorts] = {};
    unsigned char* hostBlock = nullptr; // the data block's host buffer
    uintptr_t block[7] = {}; // the data block's words
    int64_t framesSinceIdle = 0; // a host idles its plug-ins after rendering: told at release when it did not
};

// Held by pointer, so that an instance keeps its address while it is moved into the map and while
// the map changes.
std::map<int32_t, std::unique_ptr<SInstance>> gInstances;

// Maps the whole 32-bit range linearly onto 0 to 4: -2147483648 gives 0, 2147483647 gives 4, and 0
// gives a hair over 2. The sum is made in double, where it cannot overflow.
double GainOf(int32_t value)
{
    return (double(value) + 2147483648.0) / 4294967295.0 * 4.0;
}

// The render callback. The record's entries follow the worker's description: entry 2 is the data
// block, 3 and 4 the inputs, 5 and 6 the outputs. Words 0 and 6 of the block, filled in Publish,
// give the instance and the choice of frame count.
int32_t Process(PlugInInstanceRecord record, SPlugInProcessContext* context)
{
    const uintptr_t* block = reinterpret_cast<const uintptr_t*>(record[2]);
    auto* instance = reinterpret_cast<SInstance*>(block[0]);
    const int32_t frames = block[6] ? context->frameCount : 32;
    // Counted even when no port is attached, since the call itself is what calls for an idle
    // afterwards.
    instance->framesSinceIdle += frames;
    for (int port = 0; port < kPorts; ++port) {
        float** in = reinterpret_cast<float**>(record[3 + port]);
        float** out = reinterpret_cast<float**>(record[3 + kPorts + port]);
        // A port needs both sides attached. Otherwise its output pointer is turned to the fallback
        // buffer and nothing is computed for it.
        if (!instance->inputs[port] || !instance->outputs[port]) {
            *out = static_cast<float*>(context->fallbackBuffer);
            continue;
        }
        for (int32_t i = 0; i < frames; ++i)
            (*out)[i] = float((*in)[i] * GainOf(instance->gain));
    }
    return 0;
}

// Gives null for a foreign type as well as for an unknown index, so callers need a single check.
SInstance* Find(uint32_t type, int32_t index)
{
    auto found = gInstances.find(index);
    return type == kTypeID && found != gInstances.end() ? found->second.get() : nullptr;
}

void Publish(SInstance* s)
{
    IPlugInManagerService* service = Service();
    if (!service)
        return;
    // Every object is registered before any is described, because the descriptions refer to one
    // another by address.
    service->Register(&s->plugIn, kPlugInObjectKind);
    for (int i = 0; i < 2 * kPorts; ++i)
        service->Register(&s->ports[i], i < kPorts ? kInputPortObjectKind : kOutputPortObjectKind);
    service->Register(&s->worker, kWorkerObjectKind);
    service->Register(&s->hostBlock, kDataObjectKind);
    // Ports described in reverse: the host must order them by number.
    for (int i = 2 * kPorts - 1; i >= 0; --i)
        Send(service, &s->ports[i], {1, uintptr_t(&s->plugIn), uintptr_t(i % kPorts + 1)});
    // The inputs are listed second port first, while Process takes entry 3 as the first port; this
    // too relies on the host ordering ports by number.
    Send(service, &s->worker,
        {6, uintptr_t(&Process), 4, 1, uintptr_t(&s->hostBlock), 2, uintptr_t(&s->ports[1]), uintptr_t(&s->ports[0]), 2,
            uintptr_t(&s->ports[2]), uintptr_t(&s->ports[3]), 0, 0, 0});
    // The block is filled before it is copied to the host's buffer below. That copy is made once,
    // so a later change to these words would not reach Process.
    s->block[0] = uintptr_t(s);
    s->block[3] = kPorts;
    s->block[4] = kPorts;
    s->block[6] = PROBE_CALL_FRAMES;
    // Asks for a block of seven words, 56 bytes with 8-byte words, and passes the address of
    // hostBlock. The copy is made only if that pointer is set afterwards.
    Send(service, &s->hostBlock, {1, 0, sizeof(s->block), uintptr_t(&s->hostBlock)});
    if (s->hostBlock)
        std::memcpy(s->hostBlock, s->block, sizeof(s->block));
    // Sent last, since it names the ports and the worker described above.
    Send(service, &s->plugIn,
        {1, 1, 2, 3, 4, 5, 2, uintptr_t(&s->ports[0]), uintptr_t(&s->ports[1]), 2, uintptr_t(&s->ports[2]),
            uintptr_t(&s->ports[3]), 1, uintptr_t(&s->worker)});
}

// Must run while the instance still exists: the objects being withdrawn are addresses of its
// members.
void Unpublish(SInstance* s)
{
    if (IPlugInManagerService* service = Service()) {
        for (void* object : {(void*)&s->plugIn, (void*)&s->worker, (void*)&s->hostBlock})
            service->Unregister(object);
        for (int& port : s->ports)
            service->Unregister(&port);
    }
}

// Writes a length byte, then the text without a terminator, so out needs one byte more than
// length. "Probe" with length 3 becomes 3, P, r, o; a negative length counts as zero.
void PascalCopy(char* out, const char* text, int32_t length)
{
    const size_t n = std::min(std::strlen(text), size_t(length < 0 ? 0 : length));
    out[0] = char(n);
    std::memcpy(out + 1, text, n);
}

int32_t SetCallback(FicHostCallbackProc callback)
{
    gCallback = callback;
    return 0;
}
int32_t GetName(int32_t length, char* out)
{
    PascalCopy(out, "Probe", length);
    return 0;
}
int32_t GetNumTypes(int16_t* count)
{
    *count = 1;
    return 0;
}
int32_t GetTypeIDs(int32_t position, uint32_t* m, uint32_t* p, uint32_t* t)
{
    // Positions count from 1, and there is a single type.
    if (position != 1)
        return HostError::kNoSuchType;
    *m = FicFourCC("Prob");
    *p = FicFourCC("Pr01");
    *t = kTypeID;
    return 0;
}
int32_t GetTypeName(uint32_t type, int32_t, char* out)
{
    std::strcpy(out, "Probe Stereo");
    return type == kTypeID ? 0 : HostError::kNoSuchType;
}
// Serves both the input and the output count, which are equal here.
int32_t GetCount(uint32_t type, int32_t, int16_t* count)
{
    *count = kPorts;
    return type == kTypeID ? 0 : HostError::kNoSuchType;
}
int32_t GetStems(uint32_t, int32_t, SFicPlugInStemFormats* formats)
{
    *formats = {1, 1, 0};
    return 0;
}
// Accepts any rate, since a plain gain does not depend on it.
int32_t SetRate(int32_t)
{
    return 0;
}
// The new index is one above the highest in use, not the lowest free one: with 1 and 3 live it is
// 4, and with none live it starts again at 1.
int32_t Create(uint32_t type, int32_t* index)
{
    if (type != kTypeID)
        return HostError::kNoSuchType;
    *index = gInstances.empty() ? 1 : gInstances.rbegin()->first + 1;
    auto instance = std::make_unique<SInstance>();
    Publish(instance.get());
    gInstances[*index] = std::move(instance);
    return 0;
}
int32_t Release(uint32_t type, int32_t index)
{
    SInstance* s = Find(type, index);
    if (!s)
        return HostError::kNoSuchProcess;
    if (s->framesSinceIdle > 0)
        std::fprintf(stderr, "probe: released with %lld frames rendered since the last idle\n",
            static_cast<long long>(s->framesSinceIdle));
    // Withdrawn first, then freed by the erase, so that the host holds no address of a freed
    // instance.
    Unpublish(s);
    gInstances.erase(index);
    return 0;
}
int32_t Idle(uint32_t type, int32_t index, void*)
{
    if (SInstance* s = Find(type, index))
        s->framesSinceIdle = 0;
    return 0;
}
// Common to attaching and detaching on both sides: a record of 0 detaches. The instance is checked
// before the port, and ports count from 1, so port 2 goes to entry 1.
int32_t Attach(bool input, uint32_t type, int32_t index, int32_t port, uintptr_t record)
{
    SInstance* s = Find(type, index);
    if (!s)
        return HostError::kNoSuchProcess;
    if (port < 1 || port > kPorts)
        return HostError::kPortOutOfRange;
    (input ? s->inputs : s->outputs)[port - 1] = record;
    return 0;
}
int32_t AttachInput(uint32_t t, int32_t i, int32_t p, uintptr_t r)
{
    return Attach(true, t, i, p, r);
}
int32_t AttachOutput(uint32_t t, int32_t i, int32_t p, uintptr_t r)
{
    return Attach(false, t, i, p, r);
}
int32_t DetachInput(uint32_t t, int32_t i, int32_t p)
{
    return Attach(true, t, i, p, 0);
}
int32_t DetachOutput(uint32_t t, int32_t i, int32_t p)
{
    return Attach(false, t, i, p, 0);
}
int32_t NumControls(uint32_t t, int32_t i, int16_t* n)
{
    *n = 1;
    return Find(t, i) ? 0 : HostError::kNoSuchProcess;
}
int32_t ControlName(uint32_t t, int32_t i, int32_t, char* out)
{
    std::strcpy(out, "Level");
    return Find(t, i) ? 0 : HostError::kNoSuchProcess;
}
int32_t ControlSteps(uint32_t, int32_t, int32_t, int32_t* steps)
{
    *steps = 0;
    return 0;
}
// An unknown instance yields the value 0 along with the error, so the output is written either
// way.
int32_t GetValue(uint32_t t, int32_t i, int32_t, int32_t* v)
{
    SInstance* s = Find(t, i);
    *v = s ? s->gain : 0;
    return s ? 0 : HostError::kNoSuchProcess;
}
int32_t SetValue(uint32_t t, int32_t i, int32_t, int32_t v)
{
    SInstance* s = Find(t, i);
    if (s)
        s->gain = v;
    return s ? 0 : HostError::kNoSuchProcess;
}
// Matches the gain a new instance starts with.
int32_t DefaultValue(uint32_t, int32_t, int32_t, int32_t* v)
{
    *v = 0;
    return 0;
}
int32_t ValueText(SFicControlSpecifier*, int32_t value, char* text, int32_t width)
{
    // Width counts characters without the terminator, hence the extra one. Value 0 reads "2.000
    // x", and a width of 5 cuts it to "2.000".
    std::snprintf(text, size_t(width) + 1, "%.3f x", GainOf(value));
    return 0;
}
int32_t Answer0()
{
    return 0;
}
int32_t NumChunks(uint32_t, int32_t, int32_t* n)
{
    *n = 0;
    return 0;
}

// Routines are handed out under one general pointer type, so the caller must cast each back to the
// shape its selector calls for. An unlisted selector gives null and kNoRoutine.
int32_t Lookup(uint32_t selector, FicRoutine* out)
{
    FicRoutine routine = nullptr;
    switch (selector) {
    case kFicSelDoIdleEvent: routine = FicRoutine(&Idle); break;
    case kFicSelGetTypeName: routine = FicRoutine(&GetTypeName); break;
    case kFicSelGetTypeIDs: routine = FicRoutine(&GetTypeIDs); break;
    case kFicSelSetSampleRate: routine = FicRoutine(&SetRate); break;
    case kFicSelGetInputCount:
    case kFicSelGetOutputCount: routine = FicRoutine(&GetCount); break;
    case kFicSelGetName: routine = FicRoutine(&GetName); break;
    case kFicSelSetHostCallback: routine = FicRoutine(&SetCallback); break;
    case kFicSelCreateProcess: routine = FicRoutine(&Create); break;
    case kFicSelReleaseProcess: routine = FicRoutine(&Release); break;
    case kFicSelGetNumEnabledTypes: routine = FicRoutine(&GetNumTypes); break;
    case kFicSelAttachInput: routine = FicRoutine(&AttachInput); break;
    case kFicSelAttachOutput: routine = FicRoutine(&AttachOutput); break;
    case kFicSelDetachInput: routine = FicRoutine(&DetachInput); break;
    case kFicSelDetachOutput: routine = FicRoutine(&DetachOutput); break;
    case kFicSelGetNumControls: routine = FicRoutine(&NumControls); break;
    case kFicSelGetControlNumSteps: routine = FicRoutine(&ControlSteps); break;
    case kFicSelGetControlName: routine = FicRoutine(&ControlName); break;
    case kFicSelGetControlValue: routine = FicRoutine(&GetValue); break;
    case kFicSelSetControlValue: routine = FicRoutine(&SetValue); break;
    case kFicSelGetControlDefaultValue: routine = FicRoutine(&DefaultValue); break;
    case 90: routine = FicRoutine(&ValueText); break;
    case kFicSelGetStemInfo:
    case kFicSelAcceptStemInfo: routine = FicRoutine(&Answer0); break;
    case kFicSelGetNumChunks: routine = FicRoutine(&NumChunks); break;
    case kFicSelGetPlugInSpecRecord: routine = FicRoutine(&GetStems); break;
    default: break;
    }
    *out = routine;
    return routine ? 0 : HostError::kNoRoutine;
}

} // namespace

extern "C" {
__attribute__((visibility("default"))) int32_t NewMachOPlugIn(CFBundleRef)
{
    return 0;
}
// Withdraws the instances the host did not release before the map frees them.
__attribute__((visibility("default"))) void CloseMachOPlugIn()
{
    for (auto& instance : gInstances)
        Unpublish(instance.second.get());
    gInstances.clear();
}
// An exported variable, not a function: its value is the address of Lookup.
__attribute__((visibility("default"))) FicRoutineLookup _PI_GetRoutineDescriptor = &Lookup;
}
