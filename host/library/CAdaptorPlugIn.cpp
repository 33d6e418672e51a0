/*
 * Builds a host-side graph for one process. The constructor asks the process type for its name and
 * support keys, works out the port counts, fills the worker's port lists and then stores the
 * process, connections and counts in the custom data block. The destructor empties the lists
 * before it publishes.
 */
#include "host/library/CAdaptorPlugIn.h"

#include "platform/hostsdk/HostErrorCodes.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "host/library/CDAEError.h"
#include "host/library/CPlugInInput.h"
#include "host/library/CPlugInOutput.h"
#include "host/library/CProcess.h"
#include "host/library/CProcessType.h"
#include "host/library/HostFacts.h"
#include "host/library/HostFrameworkCalls.h"

namespace {

constexpr int32_t kMaxExtraBuses = 64;

// A null type or an unanswered key reads as 0, so callers need no null check of their own.
int32_t Support(CProcessType* type, int32_t key)
{
    int32_t answer = 0;
    if (type)
        type->GetTypeSupport(key, &answer);
    return answer;
}

} // namespace

CAdaptorPlugIn::CAdaptorPlugIn(const SPlugInIdentity& identity, CProcess* process, SConnectionRecord** inputs,
    SConnectionRecord** outputs, PlugInProcessCallback callback)
    : CPlugIn(identity)
    , m_inputPortCount(0)
    , m_outputPortCount(0)
    , m_name()
    , m_worker(this, callback ? callback : DefaultProcessCallbackB, m_name)
    , m_customData()
{
    ThrowDAEErrorIfNull(process);
    CProcessType* type = process->GetProcessType();

    char name[64] = {0};
    if (!type || type->GetTypeName(64, name) != 0) {
        std::strcpy(m_name, "<unknown>");
    } else {
        // A length-prefixed name; a length beyond the buffer is cut to it.
        size_t length = std::min<size_t>(uint8_t(name[0]), sizeof m_name - 1);
        // At the largest length, 63, this reads name[1] to name[63], the last byte of the buffer.
        std::memcpy(m_name, name + 1, length);
        m_name[length] = 0;
    }

    // Key 38 only chooses between the two defaults; a callback from the caller stays.
    if (!callback && Support(type, 38) != 0)
        m_worker.SetCallback(DefaultProcessCallbackA);

    int16_t mainInputs = 0;
    int16_t outputCount = 0;
    process->GetInputPortCount(&mainInputs);
    process->GetOutputPortCount(&outputCount);

    bool extraBuses = Support(type, 41) != 0;
    if (extraBuses) {
        int32_t busCount = 0;
        int16_t index = process->GetProcessIndex();
        // The type can't be null here, because Support gives 0 without one.
        if (type->GetExtraBusCount(index, &busCount) == 0) {
            busCount = std::min(busCount, kMaxExtraBuses);
            for (int32_t bus = 0; bus < busCount; ++bus) {
                // The first word starts at 1, so a bus counts unless the call fails or clears it.
                uint32_t record[4] = {1, 0, 0, 0};
                if (type->GetExtraBusInfo(index, bus, reinterpret_cast<SFicPlugInStemInfo*>(record)) == 0
                    && record[0] != 0) {
                    int16_t channels = ChannelCountForStemFormat(int32_t(record[2]));
                    mainInputs = int16_t(mainInputs + channels);
                    outputCount = int16_t(outputCount + channels);
                }
            }
        }
    }

    int32_t sideChain = Support(type, 5);
    int32_t directMIDI = Support(type, 48);
    if (directMIDI != 0) {
        // Direct MIDI stays on only if the host writes a nonzero answer; the call's own result is
        // not looked at.
        uintptr_t answer = 0;
        DAEGestalt(FicFourCC("vqta"), &answer);
        if (answer == 0)
            directMIDI = 0;
    }
    // Raises the inputs to the output count before the side chain is added: 1 in and 2 out plus a
    // two-channel bus gives 3 and 4, then 4 and 4.
    if (extraBuses && outputCount > mainInputs)
        mainInputs = outputCount;
    mainInputs = std::max<int16_t>(mainInputs, 0);
    outputCount = std::max<int16_t>(outputCount, 0);
    m_inputPortCount = int16_t(mainInputs + (sideChain != 0 ? 1 : 0));
    m_outputPortCount = outputCount;

    for (int32_t i = 0; i < m_inputPortCount; ++i) {
        bool last = i == m_inputPortCount - 1;
        // The side-chain port comes last and takes the key 5 answer as its number, not its
        // position.
        int32_t number = (last && sideChain != 0) ? sideChain : i + 1;
        CPlugInPort* port = new (std::nothrow) CPlugInInput(this, number);
        if (!port)
            throw CDAEError(HostError::kOutOfMemory);
        m_worker.GetInputList().Add(port);
    }
    for (int32_t i = 0; i < m_outputPortCount; ++i) {
        CPlugInPort* port = new (std::nothrow) CPlugInOutput(this, GetOutputList().GetCount() + 1);
        if (!port)
            throw CDAEError(HostError::kOutOfMemory);
        m_worker.GetOutputList().Add(port);
    }
    m_worker.GetDataList().Add(&m_customData);

    m_customData.process.Set(reinterpret_cast<uintptr_t>(process));
    m_customData.inputConnections.Set(reinterpret_cast<uintptr_t>(inputs));
    m_customData.outputConnections.Set(reinterpret_cast<uintptr_t>(outputs));
    // Unlike m_inputPortCount, this count leaves out the side-chain port.
    m_customData.mainInputCount.Set(uintptr_t(mainInputs));
    m_customData.outputPortCount.Set(uintptr_t(outputCount));
    // Going through uint32_t keeps a negative answer from being sign-extended in a wider
    // uintptr_t.
    m_customData.sideChainPort.Set(uintptr_t(uint32_t(sideChain)));
    m_customData.directMIDI.Set(uintptr_t(uint32_t(directMIDI)));
}

CAdaptorPlugIn::~CAdaptorPlugIn()
{
    for (CObjectList* list : {&m_worker.GetInputList(), &m_worker.GetOutputList()}) {
        // Positions start at 1, so this takes the last port each time and ends when At gives null
        // for the empty list.
        while (void* port = list->At(list->GetCount())) {
            list->Remove(port);
            delete static_cast<CPlugInPort*>(port);
        }
    }
    Publish();
}
