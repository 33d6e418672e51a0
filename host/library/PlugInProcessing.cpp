/*
 * Runs one processing call for a plug-in instance. The custom data block names the process and its
 * connection records; the buffers in the instance record's slots are written into those
 * connections, then the process's hook runs. If the hook is not run or reports a nonzero result,
 * the output slots are pointed at the context's fallback buffer. The two callbacks share this path
 * and differ in whether every connection is required.
 */
#include "host/library/PlugInProcessing.h"

#include "host/library/CProcess.h"
#include "host/library/ConnectionTable.h"

namespace {

// The seven words of the custom data block.
struct SCustomData
{
    CProcess* process;
    SConnectionRecord** inputs;
    SConnectionRecord** outputs;
    intptr_t mainInputs;
    intptr_t outputCount;
    intptr_t sideChain;
    intptr_t directMIDI;
};

SCustomData ReadCustomData(PlugInInstanceRecord record)
{
    const uintptr_t* words = reinterpret_cast<const uintptr_t*>(record[2]);
    SCustomData data{};
    if (!words)
        return data;
    data.process = reinterpret_cast<CProcess*>(words[0]);
    data.inputs = reinterpret_cast<SConnectionRecord**>(words[1]);
    data.outputs = reinterpret_cast<SConnectionRecord**>(words[2]);
    data.mainInputs = intptr_t(words[3]);
    data.outputCount = intptr_t(words[4]);
    // Only the low 32 bits count and they are sign-extended, so 0xFFFFFFFF reads as -1.
    data.sideChain = intptr_t(int32_t(words[5]));
    data.directMIDI = intptr_t(words[6]);
    return data;
}

void** Slot(PlugInInstanceRecord record, intptr_t index)
{
    // The slots start at word 3 of the record, after the word that points to the custom data.
    return reinterpret_cast<void**>(record[3 + index]);
}

void* SlotBuffer(PlugInInstanceRecord record, intptr_t index)
{
    void** slot = Slot(record, index);
    return slot ? *slot : nullptr;
}

void FallBack(PlugInInstanceRecord record, const SCustomData& data, intptr_t inputSlots, void* buffer)
{
    for (intptr_t j = 0; j < data.outputCount; ++j) {
        // Replaces the buffer pointer in the slot; no samples are copied.
        if (void** slot = Slot(record, inputSlots + j))
            *slot = buffer;
    }
}

int32_t Process(PlugInInstanceRecord record, SPlugInProcessContext* context, bool requireAll)
{
    if (!record || !context)
        return 0;
    SCustomData data = ReadCustomData(record);
    if (!data.process || data.mainInputs < 0 || data.outputCount < 0)
        return 0;
    int32_t frames = data.directMIDI ? context->frameCount : 32;
    // The side chain takes one slot between main inputs and outputs. With 2 main inputs and a side
    // chain, inputs are slots 0 and 1, the side chain is slot 2 and the first output slot 3.
    intptr_t inputSlots = data.mainInputs + (data.sideChain != 0 ? 1 : 0);

    for (intptr_t i = 0; i < data.mainInputs; ++i) {
        SConnectionRecord* connection = data.inputs ? data.inputs[i] : nullptr;
        if (!connection) {
            if (requireAll) {
                // One missing connection ends the call before the hook runs; without requireAll it
                // is merely skipped.
                FallBack(record, data, inputSlots, context->fallbackBuffer);
                return 0;
            }
            continue;
        }
        connection->buffer = SlotBuffer(record, i);
        connection->frames = frames;
    }
    for (intptr_t j = 0; j < data.outputCount; ++j) {
        SConnectionRecord* connection = data.outputs ? data.outputs[j] : nullptr;
        if (!connection) {
            if (requireAll) {
                FallBack(record, data, inputSlots, context->fallbackBuffer);
                return 0;
            }
            continue;
        }
        connection->buffer = SlotBuffer(record, inputSlots + j);
        connection->frames = requireAll ? 0 : frames;
    }
    // The side-chain number counts from 1, so 3 selects inputs[2]. A negative one still occupies
    // its slot but is not connected.
    if (data.sideChain > 0 && data.inputs) {
        if (SConnectionRecord* connection = data.inputs[data.sideChain - 1]) {
            connection->buffer = SlotBuffer(record, inputSlots - 1);
            connection->frames = frames;
        }
    }

    // Without requireAll, the first output's connection alone decides whether the hook runs.
    bool run = requireAll || (data.outputs && data.outputCount > 0 && data.outputs[0]);
    if (run) {
        int32_t value = requireAll ? 0 : context->hostValue;
        int32_t result = data.process->ProcessingHook(&value);
        // Set after the hook whatever its result, so the flag does not tell success from failure.
        data.process->SetProcessedFlag(1);
        if (result == 0)
            return 0;
    }
    FallBack(record, data, inputSlots, context->fallbackBuffer);
    return 0;
}

} // namespace

int32_t DefaultProcessCallbackA(PlugInInstanceRecord record, SPlugInProcessContext* context)
{
    return Process(record, context, false);
}

int32_t DefaultProcessCallbackB(PlugInInstanceRecord record, SPlugInProcessContext* context)
{
    return Process(record, context, true);
}
