#pragma once
// One plug-in instance as the host sees it: controls, editor view, host
// automation bookkeeping and default answers for every per-instance request.
#include <atomic>
#include <cstdint>
#include <memory>

#include "host/library/CPluginControlList.h"
#include "platform/hostsdk/FicPlugIn.h"

class CPluginControl;
class CControlView;
class CPlugInView;
class CProcessType;

class CProcess
{
public:
    // Indices -1, empty control list; sample rate and host state from the group.
    CProcess();
    // Deletes the controls (the view goes with Shutdown).
    virtual ~CProcess();

    // Appends and adopts a control; a null one throws CDAEError -7053.
    void AddControl(CPluginControl* control);
    // The control at a 1-based index; CDAEError -7300 when out of range.
    CPluginControl* GetControl(int32_t index) const;
    // Whether 1 <= index <= count.
    bool IsValidControlIndex(int32_t index) const;
    // Number of controls.
    int32_t GetControlCount() const { return m_controls.GetCount(); }
    // The owning type.
    CProcessType* GetProcessType() const { return m_type; }
    // The editor view, or null.
    CPlugInView* GetView() const { return m_view.get(); }
    // The stored sample rate.
    int32_t GetSampleRate() const { return m_sampleRate; }
    // Set by the processing callbacks after each call (on the audio thread); the idle work reads and clears it
    // (on the host's).
    uint8_t GetProcessedFlag() const { return m_processed.load(std::memory_order_acquire); }
    void SetProcessedFlag(uint8_t value) { m_processed.store(value, std::memory_order_release); }
    // The two host flags of selectors 23 and 24.
    int16_t GetHostFlagA() const { return m_hostFlagA; }
    int16_t GetHostFlagB() const { return m_hostFlagB; }
    // The byte kept for the host (active on DSP for DSP processes).
    uint8_t GetHostByte() const { return m_hostByte; }

    // Virtual operations in the host's order; results are host codes (0 = no error).
    // Creates the view and, with host automation, names and listeners; throws CDAEError.
    virtual void Initialize();
    // Releases automation and deletes the view.
    virtual void Shutdown();
    virtual void SetProcessType(CProcessType* type);
    virtual int32_t DoIdleEvent(EventRecord* event);
    // Pumps automation tokens for up to two ticks.
    virtual void DoIdle();
    virtual int32_t UpdateView(Rect* rect);
    virtual int32_t ViewMouseDown(EventRecord* event);
    virtual int32_t ViewKeyDown(EventRecord* event, uint8_t* handled);
    virtual int32_t GetViewRect(Rect* rect);
    // Hands the port to the view and binds controls to sub-views by id.
    virtual int32_t SetViewPort(OpaqueGrafPtr* port);
    virtual int32_t SetViewOrigin(Point origin);
    virtual int32_t SetSampleRate(int32_t rate);
    virtual int32_t SetTypeSetting(int32_t value);
    virtual int32_t SetBypass(int32_t value, uint8_t on);
    virtual int32_t SetHostState(const SFicTimeCodeInfo* info);
    virtual int8_t GetHostStateByte();
    virtual int32_t GetHostStateWord();
    virtual void SetTypeIndex(int16_t index);
    virtual int16_t GetTypeIndex();
    virtual void SetProcessIndex(int16_t index);
    // The 1-based key by which the type finds the instance.
    virtual int16_t GetProcessIndex();
    virtual void SetHostValue1(uintptr_t value);
    virtual uintptr_t GetHostValue1();
    virtual void SetHostValue2(uintptr_t value);
    virtual uintptr_t GetHostValue2();
    // Main input ports.
    virtual int32_t GetInputPortCount(int16_t* count) = 0;
    // Output ports.
    virtual int32_t GetOutputPortCount(int16_t* count) = 0;
    virtual int32_t SetHostFlagA(int16_t flag);
    virtual int32_t SetHostFlagB(int16_t flag);
    virtual int32_t IsInputConnected(int32_t port, uint8_t* connected);
    virtual int32_t IsInputFree(int32_t port, uint8_t* isFree);
    virtual int32_t IsOutputConnected(int32_t port, uint8_t* connected);
    virtual int32_t AttachInput(int32_t port, uintptr_t connection);
    virtual int32_t AttachOutput(int32_t port, uintptr_t connection);
    virtual int32_t DetachInput(int32_t port);
    virtual int32_t DetachOutput(int32_t port);
    virtual int32_t GetNumControls(int16_t* count);
    virtual int32_t GetTypeFlagAnswer(int32_t* out);
    virtual int32_t GetControlHostFlag(int32_t control, int16_t* flag);
    virtual int32_t GetControlNumSteps(int32_t control, int32_t* steps);
    virtual int32_t TextToControlValue(int32_t control, int32_t* value, const char* text);
    virtual int32_t IsKeyValidForControl(int32_t control, int16_t character, uint8_t* valid);
    // Value text as a Pascal string.
    virtual int32_t ControlValueToText(int32_t control, int32_t value, char* text, int32_t maxLength);
    // The name with at most 31 characters.
    virtual int32_t GetControlName(int32_t control, char* name);
    virtual int32_t GetControlNameOfLength(int32_t control, char* name, int32_t length, uint32_t kind, int16_t* out);
    virtual int32_t GetControlName2(int32_t control, char* name);
    virtual int32_t GetControlValue(int32_t control, int32_t* value);
    // What the host calls: through host automation when it exists, else directly.
    virtual int32_t SetControlValue(int32_t control, int32_t value);
    // Adds with saturation, then SetControlValue; always 0.
    virtual int32_t AddDeltaToControlValue(int32_t control, int32_t delta);
    virtual int32_t GetControlDefaultValue(int32_t control, int32_t* value);
    virtual int32_t SetControlDefaultValue(int32_t control, int32_t value);
    virtual int32_t AnswerSelector156(int32_t a, int32_t b, int32_t c, int32_t* out);
    virtual int32_t GetViewID(int32_t control, SFicAutoTimeRampData* ramp);
    virtual SFicTDMAutoElem** AnswerSelector73(int32_t a);
    virtual void* AnswerSelector74(int32_t a);
    // Rows of the type table record of that width (-1 = none).
    virtual int16_t GetTableCount(uint32_t resourceType, int16_t width);
    virtual int16_t GetTableElement(uint32_t resourceType, int16_t width, int16_t row, int16_t column);
    virtual bool HasTableEntry(uint32_t resourceType, int16_t width);
    virtual int32_t AnswerSelector51(int32_t a, uint8_t* out);
    virtual int32_t AnswerSelector50(int32_t a, uint8_t b);
    virtual int32_t AnswerSelector52(int32_t a, uint8_t* out);
    virtual int32_t QueryTypeFlags(uint32_t mask, uint32_t* flags);
    virtual int32_t AnswerSelector53(int32_t* out);
    virtual int32_t AnswerSelector54(int32_t a, int32_t* out);
    virtual int32_t AnswerSelector55(int32_t a, char* text);
    virtual int32_t AnswerSelector146(int32_t a, char* out);
    virtual int32_t AnswerSelector147(char a, int32_t* out);
    virtual int32_t AnswerSelector148(char a, int32_t b, int32_t* out);
    virtual int32_t AnswerSelector149(uint8_t* out);
    virtual int32_t AnswerSelector150();
    virtual void HostNotice();
    virtual int32_t AnswerSelector160(int32_t a, int32_t b, uint8_t c);
    virtual int32_t AnswerSelector161(uint8_t* out);
    virtual int32_t AnswerSelector162(int32_t a, void* b, uint8_t* out);
    virtual int32_t AnswerSelector163();
    virtual int32_t AnswerSelector164(int32_t a, int32_t b);
    virtual int32_t GetNumChunks(int32_t* count);
    virtual int32_t GetChunkIDByIndex(int32_t position, uint32_t* chunkID);
    virtual int32_t GetChunkName(uint32_t chunkID, unsigned char* name);
    virtual int32_t GetChunkSize(uint32_t chunkID, int32_t* size);
    virtual int32_t GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk);
    virtual int32_t SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk);
    virtual int32_t CompareChunk(SFicPlugInChunk* chunk, uint8_t* equal);
    virtual int32_t GetControlChangeCount(int32_t* count);
    virtual int32_t AnswerSelector165(char* text);
    virtual int32_t AnswerSelector171(void* data);
    virtual int32_t AnswerSelector69(uint8_t value);
    virtual int32_t AnswerSelector71(int32_t a, uint8_t b);
    virtual int32_t AnswerSelector72(uint8_t value);
    virtual int32_t GetShortAnswer(int16_t* out);
    virtual int32_t GetLongAnswer(int32_t* out);
    virtual int32_t ActivateView();
    virtual int32_t DeactivateView();
    virtual int32_t GetStemInfo(int16_t a, int16_t b, char* info);
    virtual int32_t AcceptStemInfo(int16_t a, int16_t b, char* info);
    virtual int32_t AnswerSelector96(int16_t a, int16_t b, int16_t c, int16_t* out);
    virtual int32_t AnswerSelector97(int16_t a, int16_t b, int16_t c, int16_t value, char* text);
    virtual int32_t AnswerSelector101();
    virtual int32_t AnswerSelector102(int32_t a, int32_t b);
    virtual int32_t AnswerSelector103(int16_t a, int32_t b, int32_t* out);
    virtual int32_t AnswerSelector104(int32_t* out);
    // Called by the default processing callbacks.
    virtual int32_t ProcessingHook(int32_t* value);
    virtual int32_t RegisterInstanceName(uintptr_t parentNameID);
    virtual int32_t RegisterControlNames();
    virtual int32_t CreateAutomationListeners();
    virtual int32_t UnregisterInstanceName();
    virtual int32_t UnregisterControlNames();
    virtual int32_t ReleaseAutomationListeners();
    virtual int32_t UpdateControlView(int32_t control, uint8_t highlighted, int16_t colour, int16_t value, char* text);
    // Redraws the view of a control's value.
    virtual int32_t ControlValueChanged(int32_t control);
    // Stores a control value (and reports it to host automation).
    virtual int32_t SetControlValueInternal(int32_t control, int32_t value);
    // Notification after a value is stored; nothing here.
    virtual void ControlValueSet(int32_t control);
    virtual int32_t AddDeltaToControlValueInternal(int32_t control, int32_t delta);
    virtual int32_t GetControlAuxA(int32_t control, int32_t* out);
    virtual int32_t GetControlAuxC(int32_t control, int32_t* out);
    virtual int32_t GetControlAuxB(int32_t control, int32_t* out);
    virtual int32_t GetInstanceNameID(void** out);
    virtual int32_t GetControlNameID(int32_t control, void** out);
    virtual int32_t ControlValueToDisplayText(int32_t control, int32_t value, char* text, int32_t width);
    virtual int32_t GetControlViewState(int32_t control, int16_t* highlighted, int16_t* colour);
    virtual int32_t SetControlViewState(int32_t control, int16_t highlighted, int16_t colour);
    virtual int32_t BeginControlTouch(int32_t control);
    virtual int32_t EndControlTouch(int32_t control);
    virtual int32_t GetControlIndexAtPoint(Point where, int32_t* control);
    // The automation path of the instance; subclasses give their own.
    virtual int32_t GetAutomationBaseName(char* name);
    virtual int32_t AnswerSelector108(int32_t mode, unsigned char* name);
    virtual int32_t SetHostValue3(int32_t a, int32_t value);
    virtual int32_t GetControlViewID(int32_t control, uint32_t* id);
    virtual int32_t SetHostValue4(int32_t value);
    virtual int32_t HandleUnknownToken(void* token);
    virtual int32_t GetHostRecord(SFicPlugInSpec* record);
    virtual int32_t SetHostRecord(SFicPlugInSpec* record);
    virtual int32_t AnswerSelector141(SFicPlugInSpec* spec, int32_t a, int32_t* out);
    virtual int32_t AnswerSelector142(SFicPlugInSpec* spec, int32_t a, int32_t* out);
    virtual int32_t AnswerSelector143(int32_t a, uint8_t b);
    virtual int32_t AnswerSelector158(int32_t* out);
    virtual int32_t AnswerSelector159(int32_t a, SFicPlugInStemInfo* info);
    // The object to release instead of deleting the instance; none here.
    virtual int32_t GetReleaseObject(IACFUnknown** object);
    virtual int32_t AnswerSelector151(int32_t a, int32_t b);
    virtual int32_t AnswerSelector152(int32_t a, int32_t* out);
    virtual int32_t AnswerSelector153(int32_t* out);
    virtual int32_t AnswerSelector154(int32_t a, int32_t b);
    virtual int32_t AnswerSelector155(int32_t a, int32_t* out);
    virtual int32_t AnswerSelector157(int32_t a, uint8_t b);
    virtual int32_t AnswerSelector168(void* data);
    virtual int32_t AnswerSelector169(SFileList* a, SFileList* b);
    virtual int32_t AnswerSelector170(SFileList* a, SFileList* b, uint8_t c);
    virtual int32_t AnswerSelector173();
    virtual int32_t AnswerSelector144(int32_t index);
    virtual void SetHostByte(uint8_t value);
    // The editor view; a CDialogView (with 'DLOG' 1) by default.
    virtual CPlugInView* CreateView();
    virtual bool AcceptsHostFlagA();
    virtual bool AcceptsHostFlagB();
    // The type's cached table of that resource type, or null.
    virtual const int16_t* GetTypeTable(uint32_t resourceType);
    // The delay the instance adds, in samples, into samples; 0 here. Result 0.
    virtual int32_t GetLatency(int32_t* samples);
    // Size in bytes of that table.
    virtual int32_t GetTypeTableSize(uint32_t resourceType);

protected:
    // Binds a control view to (process, control index), or unbinds it with (null, 0).
    virtual void BindControlView(CPlugInView* view, CProcess* process, int32_t control);
    // The control view with the control's view id, or null.
    CControlView* FindControlView(int32_t control);

private:
    struct SRoutingPair
    {
        CProcess* process;
        uintptr_t control;
    };

    bool HasHostAutomation() const;
    // The routing pair at a token's task value when it lies in a live process's routing array, else null.
    static const SRoutingPair* LiveRoutingPair(uintptr_t taskValue);
    int32_t SendToken(uintptr_t target, uint32_t type, uint32_t subtype, const void* payload, int16_t payloadSize);
    int32_t SaturatedSum(int32_t control, int32_t delta);
    bool FindTableRecord(uint32_t resourceType, int16_t width, const int16_t** record, int32_t* factor);
    void FreeAutomationArrays();

    CProcessType* m_type;
    int16_t m_typeIndex;
    int16_t m_processIndex;
    uintptr_t m_hostValue1;
    uintptr_t m_hostValue2;
    std::unique_ptr<CPlugInView> m_view;
    int16_t m_hostFlagA;
    int16_t m_hostFlagB;
    int32_t m_sampleRate;
    int32_t m_hostValue3;
    int32_t m_changeCount;
    uint8_t m_hostByte;
    int8_t m_hostStateByte;
    int32_t m_hostStateWord;
    std::atomic<uint8_t> m_processed;
    uintptr_t m_instanceNameID;
    uintptr_t m_rootNameID;
    std::unique_ptr<uintptr_t[]> m_controlNameIDs;
    std::unique_ptr<uintptr_t[]> m_currentValueListeners;
    std::unique_ptr<uintptr_t[]> m_getValueListeners;
    std::unique_ptr<uintptr_t[]> m_setValueListeners;
    std::unique_ptr<int32_t[]> m_touchCounts;
    std::unique_ptr<SRoutingPair[]> m_routingPairs;
    int32_t m_automationCount;
    int32_t m_hostValue4;
    uint8_t m_hostRecordByte;
    SFicPlugInSpec m_hostRecord;
    CPluginControlList m_controls;
};
