#pragma once
// The plug-in's group of process types: the one object behind every host
// call. It finds the type the host names by identifier and passes requests
// on, pushes group-wide settings to every type, and owns what the instances
// share (the type list, the host token connection, the bundle's resource map
// while instances exist, the group lock).
#include "host/library/CDAEError.h"
#include "host/library/CProcessGroupInterface.h"
#include "platform/hostsdk/FicFrameworks.h"

#include <cstdint>
#include <memory>
#include <vector>

class CProcessType;

// The library's process group; the host adapter derives its group from it.
class CProcessGroup : public CProcessGroupInterface
{
public:
    // Thrown by AddProcessType for a null type or before Initialize: a type that was not made, -7053 to the host.
    class AddProcessTypeEx : public CDAEError
    {
    public:
        AddProcessTypeEx() : CDAEError(HostError::kObjectMissing) { }
    };

    // Made by the plug-in (the host adapter implements it); owned by the caller. Exported.
    __attribute__((visibility("default"))) static CProcessGroup* CreateProcessGroup();

    // No types yet, no lock, no host connection.
    CProcessGroup();
    // Deletes the types, closes the host connection, deletes the lock, unbinds the host frameworks.
    ~CProcessGroup() override;

    // Binds the engine, creates the type list and the types, then the lock; the lock's result.
    int32_t Initialize() override;

    // The operations below answer as the interface describes them: those that name a type id are
    // passed to that type (and by it to the instance with the process index; -7125 when no type
    // has the id), the group-wide ones reach every type. Exceptions are noted.

    int32_t UpdateView(uint32_t typeID, int32_t processIndex, Rect* rect) override;
    int32_t ViewMouseDown(uint32_t typeID, int32_t processIndex, EventRecord* event) override;
    int32_t ViewKeyDown(uint32_t typeID, int32_t processIndex, EventRecord* event, uint8_t* handled) override;
    int32_t DoIdleEvent(uint32_t typeID, int32_t processIndex, EventRecord* event) override;
    int32_t GetViewRect(uint32_t typeID, int32_t processIndex, Rect* rect) override;
    int32_t SetViewPort(uint32_t typeID, int32_t processIndex, OpaqueGrafPtr* port) override;
    int32_t SetViewOrigin(uint32_t typeID, int32_t processIndex, Point origin) override;
    int32_t GetTypeAnswerOut(uint32_t typeID, int32_t* out) override;
    // Type id '????' is answered by GetGroupName; others by the type.
    int32_t GetTypeName(uint32_t typeID, int32_t length, char* name) override;
    // Stores the rate and pushes it to every type.
    int32_t SetSampleRate(int32_t rate) override;
    int32_t SetTypeSetting(int32_t value) override;
    int32_t SetHostState(const SFicTimeCodeInfo* info) override;
    int32_t ActivateView(uint32_t typeID, int32_t processIndex) override;
    int32_t DeactivateView(uint32_t typeID, int32_t processIndex) override;
    int32_t GetInputCount(uint32_t typeID, int32_t processIndex, int16_t* count) override;
    int32_t GetPlugInSpecRecord(uint32_t typeID, int32_t processIndex, SFicPlugInStemFormats* formats) override;
    int32_t GetTypeAnswerZero(uint32_t typeID, int32_t processIndex, EventRecord* event) override;
    int32_t GetTypeAnswerZeroB() override;
    int32_t GetOutputCount(uint32_t typeID, int32_t processIndex, int16_t* count) override;
    int32_t GetTypeAnswerZeroC() override;
    // Creates an instance of the type; opens the host connection and resource map for the first.
    int32_t CreateProcess(uint32_t typeID, int32_t* processIndex) override;
    // Deletes an instance; closes the connection and map after the last.
    int32_t ReleaseProcess(uint32_t typeID, int32_t processIndex) override;
    int32_t AnswerSelector144(uint32_t typeID, int32_t processIndex) override;
    // Number of types that are enabled or have type id 0.
    int32_t GetNumEnabledTypes(int16_t* count) override;
    int32_t SetHostFlagA(uint32_t typeID, int32_t processIndex, int16_t flag) override;
    int32_t SetHostFlagB(uint32_t typeID, int32_t processIndex, int16_t flag) override;
    int32_t GetTypeShortAnswer(uint32_t typeID, int16_t* out) override;
    int32_t GroupAnswerOut(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t* out) override;
    int32_t GroupAnswerNotSupported() override;
    int32_t IsInputConnected(uint32_t typeID, int32_t processIndex, int32_t port, uint8_t* connected) override;
    int32_t IsInputFree(uint32_t typeID, int32_t processIndex, int32_t port, uint8_t* isFree) override;
    int32_t IsOutputConnected(uint32_t typeID, int32_t processIndex, int32_t port, uint8_t* connected) override;
    int32_t AttachInput(uint32_t typeID, int32_t processIndex, int32_t port, uintptr_t connection) override;
    int32_t AttachOutput(uint32_t typeID, int32_t processIndex, int32_t port, uintptr_t connection) override;
    int32_t DetachInput(uint32_t typeID, int32_t processIndex, int32_t port) override;
    int32_t DetachOutput(uint32_t typeID, int32_t processIndex, int32_t port) override;
    int32_t GroupAnswerZeroD() override;
    // Out b = the DSP handle when it holds 0x47892354 on entry; else the instance's two host values.
    int32_t GetInstanceHostValues(
        uintptr_t* a, uintptr_t* b, uint32_t typeID, int32_t processIndex, int32_t c) override;
    int32_t GetInstanceHostValuesB(
        uintptr_t* a, uintptr_t* b, uint32_t typeID, int32_t processIndex, int32_t c) override;
    int32_t GetNumControls(uint32_t typeID, int32_t processIndex, int16_t* count) override;
    int32_t GetTypeFlagAnswer(uint32_t typeID, int32_t processIndex, int32_t* out) override;
    int32_t GetControlHostFlag(uint32_t typeID, int32_t processIndex, int32_t control, int16_t* flag) override;
    int32_t GetControlNumSteps(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* steps) override;
    int32_t GetControlName(uint32_t typeID, int32_t processIndex, int32_t control, char* name) override;
    int32_t GetControlNameOfLength(uint32_t typeID, int32_t processIndex, int32_t control, char* name, int32_t length,
        uint32_t kind, int16_t* out) override;
    int32_t GetControlValue(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* value) override;
    int32_t SetControlValue(uint32_t typeID, int32_t processIndex, int32_t control, int32_t value) override;
    int32_t GetViewID(uint32_t typeID, int32_t processIndex, int32_t control, SFicAutoTimeRampData* ramp) override;
    SFicTDMAutoElem** AnswerSelector73(uint32_t typeID, int32_t processIndex, int32_t a) override;
    void* AnswerSelector74(uint32_t typeID, int32_t processIndex, int32_t a) override;
    int32_t GetTableCount(uint32_t typeID, int32_t processIndex, uint32_t resourceType, int16_t width) override;
    int32_t GetTableElement(uint32_t typeID, int32_t processIndex, uint32_t resourceType, int16_t width, int16_t row,
        int16_t column) override;
    int32_t HasTableEntry(uint32_t typeID, int32_t processIndex, uint32_t resourceType, int16_t width) override;
    int32_t GetTypeHostPair(uint32_t typeID, int32_t processIndex, char* byteOut, int32_t* wordOut) override;
    int32_t GetTypeHostWord(uint32_t typeID, int32_t processIndex, int32_t* wordOut) override;
    int32_t GroupAnswerZeroE() override;
    int32_t SetBypass(uint32_t typeID, int32_t processIndex, int32_t value, uint8_t on) override;
    int32_t AnswerSelector51(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t* out) override;
    int32_t AnswerSelector50(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t b) override;
    int32_t AnswerSelector52(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t* out) override;
    int32_t GetTypeAnswerOne(uint32_t typeID, int32_t processIndex, uint32_t a, uint32_t b, int32_t* out) override;
    int32_t GetTypeFlags(uint32_t typeID, int32_t processIndex, uint32_t* flags) override;
    int32_t QueryTypeFlags(uint32_t typeID, int32_t processIndex, uint32_t a, uint32_t* flags) override;
    int32_t AnswerSelector53(uint32_t typeID, int32_t processIndex, int32_t* out) override;
    int32_t AnswerSelector54(uint32_t typeID, int32_t processIndex, int32_t a, int32_t* out) override;
    int32_t AnswerSelector55(uint32_t typeID, int32_t processIndex, int32_t a, char* text) override;
    int32_t AnswerSelector146(uint32_t typeID, int32_t processIndex, int32_t a, char* out) override;
    int32_t AnswerSelector147(uint32_t typeID, int32_t processIndex, char a, int32_t* out) override;
    int32_t AnswerSelector148(uint32_t typeID, int32_t processIndex, char a, int32_t b, int32_t* out) override;
    int32_t AnswerSelector149(uint32_t typeID, int32_t processIndex, uint8_t* out) override;
    int32_t AnswerSelector150(uint32_t typeID, int32_t processIndex) override;
    int32_t AnswerSelector160(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b, uint8_t c) override;
    int32_t AnswerSelector161(uint32_t typeID, int32_t processIndex, uint8_t* out) override;
    int32_t AnswerSelector162(uint32_t typeID, int32_t processIndex, int32_t a, void* b, uint8_t* out) override;
    int32_t AnswerSelector163(uint32_t typeID, int32_t processIndex) override;
    int32_t AnswerSelector164(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b) override;
    int32_t GetNumChunks(uint32_t typeID, int32_t processIndex, int32_t* count) override;
    int32_t GetChunkIDByIndex(uint32_t typeID, int32_t processIndex, int32_t position, uint32_t* chunkID) override;
    int32_t GetChunkName(uint32_t typeID, int32_t processIndex, uint32_t chunkID, unsigned char* name) override;
    int32_t GetChunkSize(uint32_t typeID, int32_t processIndex, uint32_t chunkID, int32_t* size) override;
    int32_t GetChunk(uint32_t typeID, int32_t processIndex, uint32_t chunkID, SFicPlugInChunk* chunk) override;
    int32_t SetChunk(uint32_t typeID, int32_t processIndex, uint32_t chunkID, SFicPlugInChunk* chunk) override;
    int32_t CompareChunk(uint32_t typeID, int32_t processIndex, SFicPlugInChunk* chunk, uint8_t* equal) override;
    int32_t AnswerSelector165(uint32_t typeID, int32_t processIndex, char* text) override;
    int32_t AnswerSelector171(uint32_t typeID, int32_t processIndex, void* data) override;
    int32_t GetControlChangeCount(uint32_t typeID, int32_t processIndex, int32_t* count) override;
    // -7055: the host adapter answers.
    int32_t GetPlugInSpec(SFicPlugInSpec* spec, int32_t a, int32_t b) override;
    // -7055: the host adapter answers.
    int32_t GetPlugInSpecForStems(SFicPlugInSpec* spec, int32_t value, int32_t firstWord1, int32_t secondWord1,
        int32_t firstWord0, int32_t secondWord0) override;
    int32_t SetInstancesByteA(uint8_t value) override;
    int32_t AnswerSelector71(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t b) override;
    int32_t SetInstancesByteB(uint8_t value) override;
    int32_t GetShortAnswer(uint32_t typeID, int32_t processIndex, int16_t* out) override;
    int32_t GetLongAnswer(uint32_t typeID, int32_t processIndex, int32_t* out) override;
    // Enables every disabled type with that id and rearranges the types; 0.
    int32_t EnableTypeByID(int32_t typeID) override;
    int32_t GetTypeID(uint32_t typeID, int32_t* out) override;
    // The type's support answer; -7125 (returned) when no type has the id.
    int32_t GetTypeSupport(uint32_t typeID, int32_t key, int32_t* out) override;
    // The type's mode name, with "stereo mode" for mode 2 of a two-in two-out type that has none.
    int32_t GetModeName(uint32_t typeID, int32_t processIndex, int32_t mode, unsigned char* name) override;
    int32_t GetStemInfo(uint32_t typeID, int32_t processIndex, int16_t a, int16_t b, char* info) override;
    int32_t AcceptStemInfo(uint32_t typeID, int32_t processIndex, int16_t a, int16_t b, char* info) override;
    int32_t AnswerSelector96(
        uint32_t typeID, int32_t processIndex, int16_t a, int16_t b, int16_t c, int16_t* out) override;
    int32_t AnswerSelector97(
        uint32_t typeID, int32_t processIndex, int16_t a, int16_t b, int16_t c, int16_t value, char* text) override;
    int32_t AnswerSelector101(uint32_t typeID, int32_t processIndex) override;
    int32_t AnswerSelector102(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b) override;
    int32_t AnswerSelector103(uint32_t typeID, int32_t processIndex, int16_t a, int32_t b, int32_t* out) override;
    int32_t AnswerSelector104(uint32_t typeID, int32_t processIndex, int32_t* out) override;
    int32_t ProcessingHook(uint32_t typeID, int32_t processIndex, int32_t* out) override;
    int32_t AddDeltaToControlValue(uint32_t typeID, int32_t processIndex, int32_t control, int32_t delta) override;
    int32_t GetControlAuxA(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* out) override;
    int32_t GetInstanceNameID(uint32_t typeID, int32_t processIndex, void** out) override;
    int32_t GetControlNameID(uint32_t typeID, int32_t processIndex, int32_t control, void** out) override;
    int32_t GetControlAuxC(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* out) override;
    int32_t GetControlAuxB(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* out) override;
    int32_t ControlValueToDisplayText(
        uint32_t typeID, int32_t processIndex, int32_t control, int32_t value, char* text, int32_t width) override;
    int32_t GetControlViewState(
        uint32_t typeID, int32_t processIndex, int32_t control, int16_t* a, int16_t* b) override;
    int32_t SetControlViewState(uint32_t typeID, int32_t processIndex, int32_t control, int16_t a, int16_t b) override;
    int32_t SetControlValueInternal(uint32_t typeID, int32_t processIndex, int32_t control, int32_t value) override;
    int32_t AddDeltaToControlValueInternal(
        uint32_t typeID, int32_t processIndex, int32_t control, int32_t delta) override;
    int32_t GetControlIndexAtPoint(uint32_t typeID, int32_t processIndex, Point where, int32_t* control) override;
    int32_t GetControlDefaultValue(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* value) override;
    int32_t AnswerSelector156(
        uint32_t typeID, int32_t processIndex, int32_t a, int32_t b, int32_t c, int32_t* out) override;
    int32_t GetTypeAnswerZeroD(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b, int16_t* out) override;
    // Stores the host option word and pushes it to every type.
    int32_t SetHostValue3(int32_t a, int32_t value) override;
    int32_t SetHostValue4(uint32_t typeID, int32_t processIndex, int32_t value) override;
    // Enters the host critical section (when there is one); the new nesting count.
    int32_t EnterLock() override;
    // Non-zero when the host lock service let the section be entered.
    int32_t TryEnterLock() override;
    // Leaves the host critical section (when there is one); the remaining nesting count.
    int32_t LeaveLock() override;
    int32_t SetHostRecord(uint32_t typeID, int32_t processIndex, SFicPlugInSpec* record) override;
    int32_t GetHostRecord(uint32_t typeID, int32_t processIndex, SFicPlugInSpec* record) override;
    int32_t AnswerSelector141(
        uint32_t typeID, int32_t processIndex, SFicPlugInSpec* spec, int32_t a, int32_t* out) override;
    int32_t AnswerSelector142(
        uint32_t typeID, int32_t processIndex, SFicPlugInSpec* spec, int32_t a, int32_t* out) override;
    int32_t AnswerSelector143(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t b) override;
    int32_t AnswerSelector151(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b) override;
    int32_t AnswerSelector152(uint32_t typeID, int32_t processIndex, int32_t a, int32_t* out) override;
    int32_t AnswerSelector153(uint32_t typeID, int32_t processIndex, int32_t* out) override;
    int32_t AnswerSelector154(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b) override;
    int32_t AnswerSelector155(uint32_t typeID, int32_t processIndex, int32_t a, int32_t* out) override;
    int32_t AnswerSelector157(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t b) override;
    int32_t AnswerSelector158(uint32_t typeID, int32_t processIndex, int32_t* out) override;
    int32_t AnswerSelector159(uint32_t typeID, int32_t processIndex, int32_t a, SFicPlugInStemInfo* info) override;
    int32_t AnswerSelector168(uint32_t typeID, int32_t processIndex, void* data) override;
    int32_t AnswerSelector169(uint32_t typeID, int32_t processIndex, SFileList* a, SFileList* b) override;
    int32_t AnswerSelector170(uint32_t typeID, int32_t processIndex, SFileList* a, SFileList* b, uint8_t c) override;
    int32_t AnswerSelector173(uint32_t typeID, int32_t processIndex) override;
    int32_t GetReleaseObject(uint32_t typeID, int32_t processIndex, IACFUnknown** object) override;

    // Creates the host critical section; -7060 when the lock service is not ready, -7075 without a section.
    virtual int32_t CreateLock();
    // Deletes the host critical section.
    virtual int32_t DeleteLock();
    // Deletes the types (the DSP group releases its DSP resources too).
    virtual void ReleaseDSPResources();
    // Opens the host token connection when the engine offers it; 0.
    virtual int32_t OpenHostConnection();
    // Closes the host token connection; 0.
    virtual int32_t CloseHostConnection();
    // Creates the plug-in's types (the host adapter adds them here).
    virtual void CreateProcessTypes();
    // Moves disabled types with a non-zero id to the end, then numbers the types.
    virtual void ArrangeTypes();
    // Gives every type this group and its 1-based position.
    virtual void NumberTypes();
    // Deletes every type with its instances and the list.
    virtual void DeleteTypes();
    // The type with that id; throws CDAEError -7125 when there is none.
    virtual CProcessType* TypeByIdOrThrow(uint32_t typeID);
    // The first type with that id, or null.
    virtual CProcessType* FindType(uint32_t typeID);
    // The group's own name (for type id '????').
    virtual int32_t GetGroupName(char* name, int32_t length) = 0;

    // Adopts the type, initialises it and appends it; throws AddProcessTypeEx (not adopting) for a null type or list.
    void AddProcessType(CProcessType* type);
    // The type at a 1-based position; throws CDAEError -7125 when there is none.
    CProcessType* FindProcessTypeOrThrow(int32_t position);
    // The number of types.
    int16_t GetNumTypes() const;
    // The type at a 0-based place in the list, or null.
    CProcessType* GetTypeAt(int32_t place) const;
    // Instances created and not yet released.
    int32_t GetInstanceCount() const { return m_instanceCount; }
    // Nesting count of the group lock.
    int32_t GetLockNesting() const { return m_lockNesting; }
    // The host critical section (0 when none).
    FicSection GetLockHandle() const { return m_lockHandle; }

private:
    // Closes the bundle's resource map the way RestorePlugInResFile does.
    void RestoreResourcesAfterLastInstance();

    std::unique_ptr<std::vector<std::unique_ptr<CProcessType>>> m_types;
    int32_t m_instanceCount;
    uint32_t m_unused;
    FicSection m_lockHandle;
    int32_t m_lockNesting;
};
