#pragma once
// One kind of plug-in the group offers the host: its live instances, found by
// 1-based process index, and the forwarding of per-instance requests to them.
#include "platform/hostsdk/HostErrorCodes.h"
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/hostsdk/FicPlugIn.h"

class CProcess;
class CProcessGroup;

class CProcessType
{
public:
    // Empty instance list; sample rate and host state from the group.
    CProcessType();
    // Frees the cached tables (instances go with DeleteAllProcesses).
    virtual ~CProcessType();

    // The instance with that 1-based index, or null.
    CProcess* FindProcess(int32_t index) const;
    // Takes an instance out of the list, shuts it down and deletes or releases it.
    void RemoveAndDeleteProcess(CProcess* process);
    // The type's channel counts; CDAEError on failure.
    int16_t GetInputCountOrThrow();
    int16_t GetOutputCountOrThrow();
    // Registers a direct MIDI client with the host engine.
    int16_t RegisterMIDIClient(int32_t count, CProcess* dspProcess, void* client, void* reference);
    int16_t UnregisterMIDIClient(void* client);
    // Appends a created instance to the list.
    void AppendProcess(CProcess* process);
    // The instances in creation order.
    const std::vector<CProcess*>& GetProcesses() const;
    // Non-zero when the group offers the type.
    int16_t GetEnabledFlag() const { return m_enabled; }
    void SetEnabledFlag(int16_t enabled) { m_enabled = enabled; }
    // The owning group.
    CProcessGroup* GetGroup() const { return m_group; }
    // The type's current sample rate and setting.
    int32_t GetSampleRate() const { return m_sampleRate; }
    int32_t GetTypeSetting() const { return m_typeSetting; }
    // The byte kept for the host (the processing kind).
    uint8_t GetProcessingKind() const { return m_processingKind; }
    void SetProcessingKind(uint8_t kind) { m_processingKind = kind; }
    // Size in bytes of a cached table (0 when none).
    int32_t GetCachedTableSize(uint32_t resourceType) const;

    // Virtual operations; a forward answers -7126 when no instance has the index.
    virtual int32_t Initialize();
    virtual int32_t DeleteAllProcesses();
    virtual void SetGroup(CProcessGroup* group);
    virtual int16_t GetNumProcesses();
    virtual int32_t SetTypeIndex(int16_t index);
    virtual int32_t UpdateView(int32_t index, Rect* rect);
    virtual int32_t ViewMouseDown(int32_t index, EventRecord* event);
    virtual int32_t ViewKeyDown(int32_t index, EventRecord* event, uint8_t* handled);
    virtual int32_t GetTypeAnswerZero(int32_t index, EventRecord* event);
    virtual int32_t DoIdleEvent(int32_t index, EventRecord* event);
    virtual int32_t GetViewRect(int32_t index, Rect* rect);
    virtual int32_t SetViewPort(int32_t index, OpaqueGrafPtr* port);
    virtual int32_t SetViewOrigin(int32_t index, Point origin);
    virtual int32_t GetTypeAnswerOut(int32_t* out);
    // "Unnamed" (a C string).
    virtual int32_t GetTypeName(int32_t length, char* name);
    virtual int32_t SetSampleRate(int32_t rate);
    virtual int32_t SetTypeSetting(int32_t value);
    virtual int32_t SetHostState(const SFicTimeCodeInfo* info);
    // The four-character name of the type's table resources.
    virtual int32_t GetTableResourceID(uint32_t* id);
    virtual int32_t ActivateView(int32_t index);
    virtual int32_t DeactivateView(int32_t index);
    virtual int32_t GetPlugInSpecRecord(int32_t index, SFicPlugInStemFormats* formats);
    // Channel counts; index -1 asks for the type as a whole.
    virtual int32_t GetInputCount(int32_t index, int16_t* count) = 0;
    virtual int32_t GetOutputCount(int32_t index, int16_t* count) = 0;
    virtual int32_t SetBypass(int32_t index, int32_t value, uint8_t on);
    virtual int32_t GetTypeAnswerZeroB();
    virtual int32_t GetTypeAnswerZeroC();
    // Loads the tables and creates an instance; out its index.
    virtual int32_t LoadTypeTablesAndPrepare(int32_t* processIndex);
    virtual int32_t AnswerSelector144(int32_t index);
    // Removes and deletes an instance; -7126 when there is none.
    virtual int32_t DeleteProcess(int32_t index);
    virtual int32_t SetHostFlagA(int32_t index, int16_t flag);
    virtual int32_t SetHostFlagB(int32_t index, int16_t flag);
    virtual int32_t GetTypeShortAnswer(int16_t* out);
    virtual int32_t IsInputConnected(int32_t index, int32_t port, uint8_t* connected);
    virtual int32_t IsInputFree(int32_t index, int32_t port, uint8_t* isFree);
    virtual int32_t IsOutputConnected(int32_t index, int32_t port, uint8_t* connected);
    virtual int32_t AttachInput(int32_t index, int32_t port, uintptr_t connection);
    virtual int32_t AttachOutput(int32_t index, int32_t port, uintptr_t connection);
    virtual int32_t DetachInput(int32_t index, int32_t port);
    virtual int32_t DetachOutput(int32_t index, int32_t port);
    virtual int32_t GetHostValue1(int32_t index, uintptr_t* out);
    virtual int32_t GetHostValue2(int32_t index, uintptr_t* out);
    virtual int32_t GetNumControls(int32_t index, int16_t* count);
    virtual int32_t GetTypeFlagAnswer(int32_t index, int32_t* out);
    virtual int32_t GetControlHostFlag(int32_t index, int32_t control, int16_t* flag);
    virtual int32_t GetControlNumSteps(int32_t index, int32_t control, int32_t* steps);
    virtual int32_t GetControlName(int32_t index, int32_t control, char* name);
    virtual int32_t GetControlNameOfLength(
        int32_t index, int32_t control, char* name, int32_t length, uint32_t kind, int16_t* out);
    virtual int32_t GetControlValue(int32_t index, int32_t control, int32_t* value);
    virtual int32_t SetControlValue(int32_t index, int32_t control, int32_t value);
    virtual int32_t GetViewID(int32_t index, int32_t control, SFicAutoTimeRampData* ramp);
    virtual SFicTDMAutoElem** AnswerSelector73(int32_t index, int32_t a);
    virtual void* AnswerSelector74(int32_t index, int32_t a);
    virtual int32_t GetTableCount(int32_t index, uint32_t resourceType, int16_t width);
    virtual int32_t GetTableElement(int32_t index, uint32_t resourceType, int16_t width, int16_t row, int16_t column);
    virtual int32_t HasTableEntry(int32_t index, uint32_t resourceType, int16_t width);
    virtual int32_t GetTypeHostPair(int32_t index, char* byteOut, int32_t* wordOut);
    virtual int32_t GetTypeHostWord(int32_t index, int32_t* wordOut);
    virtual int32_t AnswerSelector51(int32_t index, int32_t a, uint8_t* out);
    virtual int32_t AnswerSelector50(int32_t index, int32_t a, uint8_t b);
    virtual int32_t AnswerSelector52(int32_t index, int32_t a, uint8_t* out);
    // out = the answer of GetTypeSupport(21).
    virtual int32_t GetTypeFlags(int32_t index, uint32_t* flags);
    virtual int32_t QueryTypeFlags(int32_t index, uint32_t mask, uint32_t* flags);
    virtual int32_t GetTypeAnswerOne(int32_t index, uint32_t a, uint32_t b, int32_t* out);
    virtual int32_t AnswerSelector53(int32_t index, int32_t* out);
    virtual int32_t AnswerSelector54(int32_t index, int32_t a, int32_t* out);
    virtual int32_t AnswerSelector55(int32_t index, int32_t a, char* text);
    virtual int32_t AnswerSelector146(int32_t index, int32_t a, char* out);
    virtual int32_t AnswerSelector147(int32_t index, char a, int32_t* out);
    virtual int32_t AnswerSelector148(int32_t index, char a, int32_t b, int32_t* out);
    virtual int32_t AnswerSelector149(int32_t index, uint8_t* out);
    virtual int32_t AnswerSelector150(int32_t index);
    virtual int32_t AnswerSelector160(int32_t index, int32_t a, int32_t b, uint8_t c);
    virtual int32_t AnswerSelector161(int32_t index, uint8_t* out);
    virtual int32_t AnswerSelector162(int32_t index, int32_t a, void* b, uint8_t* out);
    virtual int32_t AnswerSelector163(int32_t index);
    virtual int32_t AnswerSelector164(int32_t index, int32_t a, int32_t b);
    virtual int32_t GetNumChunks(int32_t index, int32_t* count);
    virtual int32_t GetChunkIDByIndex(int32_t index, int32_t position, uint32_t* chunkID);
    virtual int32_t GetChunkName(int32_t index, uint32_t chunkID, unsigned char* name);
    virtual int32_t GetChunkSize(int32_t index, uint32_t chunkID, int32_t* size);
    virtual int32_t GetChunk(int32_t index, uint32_t chunkID, SFicPlugInChunk* chunk);
    virtual int32_t SetChunk(int32_t index, uint32_t chunkID, SFicPlugInChunk* chunk);
    virtual int32_t CompareChunk(int32_t index, SFicPlugInChunk* chunk, uint8_t* equal);
    virtual int32_t AnswerSelector165(int32_t index, char* text);
    virtual int32_t AnswerSelector171(int32_t index, void* data);
    virtual int32_t GetControlChangeCount(int32_t index, int32_t* count);
    virtual int32_t SetInstancesByteA(uint8_t value);
    virtual int32_t AnswerSelector71(int32_t index, int32_t a, uint8_t b);
    virtual int32_t SetInstancesByteB(uint8_t value);
    virtual void GetTypeIndex(int16_t* index);
    virtual int32_t GetShortAnswer(int32_t index, int16_t* out);
    virtual int32_t GetLongAnswer(int32_t index, int32_t* out);
    virtual int32_t GetTypeID(uint32_t* id);
    // Support query by key; out 0 here.
    virtual int32_t GetTypeSupport(int32_t key, int32_t* out);
    virtual int32_t AnswerSelector108(int32_t index, int32_t mode, unsigned char* name);
    virtual int32_t GetStemInfo(int32_t index, int16_t a, int16_t b, char* info);
    virtual int32_t AcceptStemInfo(int32_t index, int16_t a, int16_t b, char* info);
    virtual int32_t AnswerSelector96(int32_t index, int16_t a, int16_t b, int16_t c, int16_t* out);
    virtual int32_t AnswerSelector97(int32_t index, int16_t a, int16_t b, int16_t c, int16_t value, char* text);
    virtual int32_t AnswerSelector101(int32_t index);
    virtual int32_t AnswerSelector102(int32_t index, int32_t a, int32_t b);
    virtual int32_t AnswerSelector103(int32_t index, int16_t a, int32_t b, int32_t* out);
    virtual int32_t AnswerSelector104(int32_t index, int32_t* out);
    virtual int32_t ProcessingHook(int32_t index, int32_t* value);
    virtual int32_t AddDeltaToControlValue(int32_t index, int32_t control, int32_t delta);
    virtual int32_t GetControlAuxA(int32_t index, int32_t control, int32_t* out);
    virtual int32_t GetInstanceNameID(int32_t index, void** out);
    virtual int32_t GetControlNameID(int32_t index, int32_t control, void** out);
    virtual int32_t GetControlAuxC(int32_t index, int32_t control, int32_t* out);
    virtual int32_t GetControlAuxB(int32_t index, int32_t control, int32_t* out);
    virtual int32_t ControlValueToDisplayText(int32_t index, int32_t control, int32_t value, char* text, int32_t width);
    virtual int32_t GetControlViewState(int32_t index, int32_t control, int16_t* a, int16_t* b);
    virtual int32_t SetControlViewState(int32_t index, int32_t control, int16_t a, int16_t b);
    virtual int32_t SetControlValueInternal(int32_t index, int32_t control, int32_t value);
    virtual int32_t AddDeltaToControlValueInternal(int32_t index, int32_t control, int32_t delta);
    virtual int32_t GetControlIndexAtPoint(int32_t index, Point where, int32_t* control);
    virtual int32_t GetControlDefaultValue(int32_t index, int32_t control, int32_t* value);
    virtual int32_t AnswerSelector156(int32_t index, int32_t a, int32_t b, int32_t c, int32_t* out);
    virtual int32_t GetTypeAnswerZeroD(int32_t index, int32_t a, int32_t b, int16_t* out);
    virtual int32_t SetHostValue3(int32_t a, int32_t value);
    // Fills the table cache with the ten table resource types.
    virtual void LoadAllTypeTables();
    // A copy of the table resource (2 zero bytes added) made with new[], handed to the caller; or null.
    virtual unsigned char* LoadTableResource(uint32_t resourceType, int32_t* size);
    // The cached table of a resource type, loading it on a miss.
    virtual const int16_t* GetCachedTable(uint32_t resourceType);
    // The table resource id as a 4-character Pascal string; empty on failure.
    virtual void GetTableResourceName(unsigned char* name);
    virtual int32_t SetHostValue4(int32_t index, int32_t value);
    // Creates, numbers and initialises an instance; nothing here.
    virtual int32_t PrepareType(int32_t* processIndex);
    virtual int32_t GetHostRecord(int32_t index, SFicPlugInSpec* record);
    virtual int32_t SetHostRecord(int32_t index, SFicPlugInSpec* record);
    virtual int32_t AnswerSelector141(int32_t index, SFicPlugInSpec* spec, int32_t a, int32_t* out);
    virtual int32_t AnswerSelector142(int32_t index, SFicPlugInSpec* spec, int32_t a, int32_t* out);
    virtual int32_t AnswerSelector143(int32_t index, int32_t a, uint8_t b);
    virtual int32_t AnswerSelector151(int32_t index, int32_t a, int32_t b);
    virtual int32_t AnswerSelector152(int32_t index, int32_t a, int32_t* out);
    virtual int32_t AnswerSelector153(int32_t index, int32_t* out);
    virtual int32_t AnswerSelector154(int32_t index, int32_t a, int32_t b);
    virtual int32_t AnswerSelector155(int32_t index, int32_t a, int32_t* out);
    virtual int32_t AnswerSelector157(int32_t index, int32_t a, uint8_t b);
    // Extra buses of an instance (the adaptor graph asks).
    virtual int32_t GetExtraBusCount(int32_t index, int32_t* count);
    virtual int32_t GetExtraBusInfo(int32_t index, int32_t bus, SFicPlugInStemInfo* info);
    virtual int32_t AnswerSelector168(int32_t index, void* data);
    virtual int32_t AnswerSelector169(int32_t index, SFileList* a, SFileList* b);
    virtual int32_t AnswerSelector170(int32_t index, SFileList* a, SFileList* b, uint8_t c);
    virtual int32_t AnswerSelector173(int32_t index);
    virtual int32_t GetReleaseObject(int32_t index, IACFUnknown** object);

    static constexpr int kTableCacheSize = 10;

protected:
    // Runs an operation on the instance with that index; -7126 when none.
    template <typename F>
    int32_t Forward(int32_t index, F operation)
    {
        CProcess* process = FindProcess(index);
        return process ? operation(process) : HostError::kNoSuchProcess;
    }
    // Runs an operation on every instance; the first non-zero result.
    template <typename F>
    int32_t Broadcast(F operation);

    uint32_t m_typeID;

private:
    struct STableEntry
    {
        std::unique_ptr<unsigned char[]> data;
        int32_t size;
        uint32_t resourceType;
        uint32_t lastUse; // use sequence: ticks are too coarse to order loads made together
    };

    void DeleteOrRelease(CProcess* process);

    int16_t m_enabled;
    CProcessGroup* m_group;
    int16_t m_typeIndex;
    int32_t m_sampleRate;
    int32_t m_hostValue3;
    int32_t m_typeSetting;
    int8_t m_hostStateByte;
    int32_t m_hostStateWord;
    uint8_t m_processingKind;
    std::unique_ptr<std::vector<CProcess*>> m_processes;
    STableEntry m_tables[kTableCacheSize];
    uint32_t m_useCount;
};

template <typename F>
int32_t CProcessType::Broadcast(F operation)
{
    int32_t first = 0;
    if (m_processes) {
        for (CProcess* process : *m_processes) {
            int32_t result = operation(process);
            if (result != 0 && first == 0)
                first = result;
        }
    }
    return first;
}
