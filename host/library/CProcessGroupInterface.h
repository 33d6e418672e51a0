#pragma once
// The host-facing face of the plug-in group: one virtual operation per host
// request that the routine table reaches, each with a default answer.
#include "platform/hostsdk/FicPlugIn.h"

#include <cstdint>

// Lock level read by the dispatcher: 0 = host calls never take the group lock.
extern int32_t HostCallLockLevel;

// The host-facing interface of the plug-in group; every operation answers a host code.
class CProcessGroupInterface
{
public:
    // Names a type and instance.
    using SProcessSpecifier = SFicProcessSpecifier;
    // Names a control of an instance.
    using SControlSpecifier = SFicControlSpecifier;
    // Names a parameter of an instance.
    using SParamSpecifier = SFicParamSpecifier;
    // One side of a stem query.
    using SStemSpecifier = SFicStemSpecifier;

    // Default settings; sets HostCallLockLevel to 99.
    CProcessGroupInterface();
    // Nothing to release.
    virtual ~CProcessGroupInterface();

    // Host-driven initialisation; the default does nothing.
    virtual int32_t Initialize();
    // True for selectors 0..173 and -6..-1 (as unsigned 16-bit: below 174 or above 0xFFF9).
    virtual bool IsSelectorSupported(int16_t selector);
    // Answers 1.
    virtual int32_t GroupAnswerOne();
    // Answers 0.
    virtual int32_t GroupAnswerZero();
    // Selector 0: redraw part of an instance's view.
    virtual int32_t UpdateView(uint32_t typeID, int32_t processIndex, Rect* rect);
    // Selector 1: mouse down in an instance's view.
    virtual int32_t ViewMouseDown(uint32_t typeID, int32_t processIndex, EventRecord* event);
    // Selector 2: key down in an instance's view.
    virtual int32_t ViewKeyDown(uint32_t typeID, int32_t processIndex, EventRecord* event, uint8_t* handled);
    // Selector 3: idle time for an instance.
    virtual int32_t DoIdleEvent(uint32_t typeID, int32_t processIndex, EventRecord* event);
    // Selector 4: the view's rectangle.
    virtual int32_t GetViewRect(uint32_t typeID, int32_t processIndex, Rect* rect);
    // Selector 47: the port the view draws into.
    virtual int32_t SetViewPort(uint32_t typeID, int32_t processIndex, OpaqueGrafPtr* port);
    // Selector 48: moves the view.
    virtual int32_t SetViewOrigin(uint32_t typeID, int32_t processIndex, Point origin);
    // Selector 12: the plug-in's name as a Pascal string of at most maxLength characters ("Other").
    virtual int32_t GetName(int32_t maxLength, char* name);
    // Selector 25: out 0.
    virtual int32_t GetTypeAnswerOut(uint32_t typeID, int32_t* out);
    // Selector 5: a type's name; the default writes an empty text.
    virtual int32_t GetTypeName(uint32_t typeID, int32_t length, char* name);
    // Selector 6: manufacturer, product and type ids of the type at a 1-based position.
    virtual int32_t GetTypeIDs(int32_t position, uint32_t* manufacturerID, uint32_t* productID, uint32_t* typeID) = 0;
    // Selector 7: stores the sample rate.
    virtual int32_t SetSampleRate(int32_t rate);
    // Selector 125: a type-wide setting.
    virtual int32_t SetTypeSetting(int32_t value);
    // Selector 111: stores the record's time-code byte and word (a null record changes nothing).
    virtual int32_t SetHostState(const SFicTimeCodeInfo* info);
    // Answers 0.
    virtual int32_t GroupAnswerZeroB();
    // Selector 8: the view becomes active.
    virtual int32_t ActivateView(uint32_t typeID, int32_t processIndex);
    // Selector 9: the view becomes inactive.
    virtual int32_t DeactivateView(uint32_t typeID, int32_t processIndex);
    // Selector 10: input channel count; out 0.
    virtual int32_t GetInputCount(uint32_t typeID, int32_t processIndex, int16_t* count);
    // Selector 137: stem formats; the default fills -100 and answers -7110.
    virtual int32_t GetPlugInSpecRecord(uint32_t typeID, int32_t processIndex, SFicPlugInStemFormats* formats);
    // Stores the host callback procedure (library-wide); returns it.
    virtual FicHostCallbackProc SetHostCallback(FicHostCallbackProc callback);
    // Selector 15: answers 0.
    virtual int32_t GetTypeAnswerZero(uint32_t typeID, int32_t processIndex, EventRecord* event);
    // Selector 16: answers 0.
    virtual int32_t GetTypeAnswerZeroB();
    // Selector 17: output channel count; out 0.
    virtual int32_t GetOutputCount(uint32_t typeID, int32_t processIndex, int16_t* count);
    // Selector 18: answers 0.
    virtual int32_t GetTypeAnswerZeroC();
    // Selector 19: creates an instance and writes its 1-based index.
    virtual int32_t CreateProcess(uint32_t typeID, int32_t* processIndex);
    // Selector 20: deletes an instance.
    virtual int32_t ReleaseProcess(uint32_t typeID, int32_t processIndex);
    // Selector 144.
    virtual int32_t AnswerSelector144(uint32_t typeID, int32_t processIndex);
    // Answers 0.
    virtual int32_t GroupAnswerZeroC();
    // Selector 22: number of enabled types; out 0.
    virtual int32_t GetNumEnabledTypes(int16_t* count);
    // Selector 23.
    virtual int32_t SetHostFlagA(uint32_t typeID, int32_t processIndex, int16_t flag);
    // Selector 24.
    virtual int32_t SetHostFlagB(uint32_t typeID, int32_t processIndex, int16_t flag);
    // Selector 79: out 0.
    virtual int32_t GetTypeShortAnswer(uint32_t typeID, int16_t* out);
    // Out byte 0; answers 0.
    virtual int32_t GroupAnswerOut(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t* out);
    // Answers -7102.
    virtual int32_t GroupAnswerNotSupported();
    // Selector 27: out 0.
    virtual int32_t IsInputConnected(uint32_t typeID, int32_t processIndex, int32_t port, uint8_t* connected);
    // Selector 28: out 1.
    virtual int32_t IsInputFree(uint32_t typeID, int32_t processIndex, int32_t port, uint8_t* isFree);
    // Selector 29: out 0.
    virtual int32_t IsOutputConnected(uint32_t typeID, int32_t processIndex, int32_t port, uint8_t* connected);
    // Selector 30: attaches an input connection record.
    virtual int32_t AttachInput(uint32_t typeID, int32_t processIndex, int32_t port, uintptr_t connection);
    // Selector 31: attaches an output connection record.
    virtual int32_t AttachOutput(uint32_t typeID, int32_t processIndex, int32_t port, uintptr_t connection);
    // Selector 32.
    virtual int32_t DetachInput(uint32_t typeID, int32_t processIndex, int32_t port);
    // Selector 33.
    virtual int32_t DetachOutput(uint32_t typeID, int32_t processIndex, int32_t port);
    // Answers 0.
    virtual int32_t GroupAnswerZeroD();
    // Selector 35: out word 0.
    virtual int32_t GetGroupValueA(int32_t* value, char** text);
    // Selector 136: key 21 with a positive count gives out 1 and second out 27; else out 0.
    virtual int32_t QueryGroupFeature(int16_t key, int32_t* out, int32_t count, uint32_t* secondOut);
    // Selector 36: two host values of an instance; both outs 0.
    virtual int32_t GetInstanceHostValues(uintptr_t* a, uintptr_t* b, uint32_t typeID, int32_t processIndex, int32_t c);
    // Selector 37: as selector 36.
    virtual int32_t GetInstanceHostValuesB(
        uintptr_t* a, uintptr_t* b, uint32_t typeID, int32_t processIndex, int32_t c);
    // Host callback 10 or 17; both outs are cleared first.
    virtual int32_t RequestHostValues(int32_t* a, int32_t* b, int16_t v1, int16_t v2, int16_t v3, int16_t v4);
    // Host callback 11.
    virtual int32_t NotifyHostPair(int32_t a, int32_t b);
    // Host callback 12.
    virtual int32_t NotifyHostQuad(int32_t a, int32_t b, int32_t c, int32_t d);
    // Host callback 14.
    virtual int32_t NotifyHostPairB(int32_t a, int32_t b);
    // Host callback 19.
    virtual int32_t NotifyHostTriple(int32_t a, int32_t b, int32_t c);
    // Host callback 20.
    virtual int32_t NotifyHostPairC(int32_t a, int32_t b);
    // Selector 40: number of controls; out 0.
    virtual int32_t GetNumControls(uint32_t typeID, int32_t processIndex, int16_t* count);
    // Selector 132: out 0.
    virtual int32_t GetTypeFlagAnswer(uint32_t typeID, int32_t processIndex, int32_t* out);
    // Selector 41: out 0.
    virtual int32_t GetControlHostFlag(uint32_t typeID, int32_t processIndex, int32_t control, int16_t* flag);
    // Selector 42: out 0.
    virtual int32_t GetControlNumSteps(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* steps);
    // Selector 44: out 0 (empty name).
    virtual int32_t GetControlName(uint32_t typeID, int32_t processIndex, int32_t control, char* name);
    // Selector 131 (through the specifier form): out 0.
    virtual int32_t GetControlNameOfLength(uint32_t typeID, int32_t processIndex, int32_t control, char* name,
        int32_t length, uint32_t kind, int16_t* out);
    // Selector 45: out 0.
    virtual int32_t GetControlValue(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* value);
    // Selector 46.
    virtual int32_t SetControlValue(uint32_t typeID, int32_t processIndex, int32_t control, int32_t value);
    // Selector 49.
    virtual int32_t GetViewID(uint32_t typeID, int32_t processIndex, int32_t control, SFicAutoTimeRampData* ramp);
    // Selector 73 (through GetTDMAutoElements): null.
    virtual SFicTDMAutoElem** AnswerSelector73(uint32_t typeID, int32_t processIndex, int32_t a);
    // Selector 74 (through GetTDMAutoPointer): null.
    virtual void* AnswerSelector74(uint32_t typeID, int32_t processIndex, int32_t a);
    // Selector 120.
    virtual int32_t GetTableCount(uint32_t typeID, int32_t processIndex, uint32_t resourceType, int16_t width);
    // Selector 121 (through the specifier form).
    virtual int32_t GetTableElement(
        uint32_t typeID, int32_t processIndex, uint32_t resourceType, int16_t width, int16_t row, int16_t column);
    // Selector 129.
    virtual int32_t HasTableEntry(uint32_t typeID, int32_t processIndex, uint32_t resourceType, int16_t width);
    // Selector 166: -7000.
    virtual int32_t GetTypeHostPair(uint32_t typeID, int32_t processIndex, char* byteOut, int32_t* wordOut);
    // Selector 167: -7000.
    virtual int32_t GetTypeHostWord(uint32_t typeID, int32_t processIndex, int32_t* wordOut);
    // Selector 75: answers 0.
    virtual int32_t GroupAnswerZeroE();
    // Selector 39: bypass on or off.
    virtual int32_t SetBypass(uint32_t typeID, int32_t processIndex, int32_t value, uint8_t on);
    // Selector 51: out 0.
    virtual int32_t AnswerSelector51(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t* out);
    // Selector 50.
    virtual int32_t AnswerSelector50(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t b);
    // Selector 52: out 0.
    virtual int32_t AnswerSelector52(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t* out);
    // Selector 133.
    virtual int32_t GetTypeAnswerOne(uint32_t typeID, int32_t processIndex, uint32_t a, uint32_t b, int32_t* out);
    // Selector 134.
    virtual int32_t GetTypeFlags(uint32_t typeID, int32_t processIndex, uint32_t* flags);
    // Selector 135.
    virtual int32_t QueryTypeFlags(uint32_t typeID, int32_t processIndex, uint32_t a, uint32_t* flags);
    // Selector 53: out 0.
    virtual int32_t AnswerSelector53(uint32_t typeID, int32_t processIndex, int32_t* out);
    // Selector 54: out 0.
    virtual int32_t AnswerSelector54(uint32_t typeID, int32_t processIndex, int32_t a, int32_t* out);
    // Selector 55.
    virtual int32_t AnswerSelector55(uint32_t typeID, int32_t processIndex, int32_t a, char* text);
    // Selector 146: out 0.
    virtual int32_t AnswerSelector146(uint32_t typeID, int32_t processIndex, int32_t a, char* out);
    // Selector 147: out 0.
    virtual int32_t AnswerSelector147(uint32_t typeID, int32_t processIndex, char a, int32_t* out);
    // Selector 148: out 0.
    virtual int32_t AnswerSelector148(uint32_t typeID, int32_t processIndex, char a, int32_t b, int32_t* out);
    // Selector 149: out 0.
    virtual int32_t AnswerSelector149(uint32_t typeID, int32_t processIndex, uint8_t* out);
    // Selector 150.
    virtual int32_t AnswerSelector150(uint32_t typeID, int32_t processIndex);
    // Selector 160.
    virtual int32_t AnswerSelector160(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b, uint8_t c);
    // Selector 161.
    virtual int32_t AnswerSelector161(uint32_t typeID, int32_t processIndex, uint8_t* out);
    // Selector 162.
    virtual int32_t AnswerSelector162(uint32_t typeID, int32_t processIndex, int32_t a, void* b, uint8_t* out);
    // Selector 163.
    virtual int32_t AnswerSelector163(uint32_t typeID, int32_t processIndex);
    // Selector 164.
    virtual int32_t AnswerSelector164(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b);
    // Selector 62: number of chunks.
    virtual int32_t GetNumChunks(uint32_t typeID, int32_t processIndex, int32_t* count);
    // Selector 63: chunk id at a position.
    virtual int32_t GetChunkIDByIndex(uint32_t typeID, int32_t processIndex, int32_t position, uint32_t* chunkID);
    // Selector 64: chunk name as a Pascal string.
    virtual int32_t GetChunkName(uint32_t typeID, int32_t processIndex, uint32_t chunkID, unsigned char* name);
    // Selector 65: chunk size in bytes.
    virtual int32_t GetChunkSize(uint32_t typeID, int32_t processIndex, uint32_t chunkID, int32_t* size);
    // Selector 66: writes a chunk.
    virtual int32_t GetChunk(uint32_t typeID, int32_t processIndex, uint32_t chunkID, SFicPlugInChunk* chunk);
    // Selector 67: reads a chunk.
    virtual int32_t SetChunk(uint32_t typeID, int32_t processIndex, uint32_t chunkID, SFicPlugInChunk* chunk);
    // Selector 128: compares a chunk with the state; out 0, -9007.
    virtual int32_t CompareChunk(uint32_t typeID, int32_t processIndex, SFicPlugInChunk* chunk, uint8_t* equal);
    // Selector 165.
    virtual int32_t AnswerSelector165(uint32_t typeID, int32_t processIndex, char* text);
    // Selector 171.
    virtual int32_t AnswerSelector171(uint32_t typeID, int32_t processIndex, void* data);
    // Selector 110.
    virtual int32_t GetControlChangeCount(uint32_t typeID, int32_t processIndex, int32_t* count);
    // Selector 68: -7055.
    virtual int32_t GetPlugInSpec(SFicPlugInSpec* spec, int32_t a, int32_t b);
    // Selector 138 (through the specifier form): -7055.
    virtual int32_t GetPlugInSpecForStems(SFicPlugInSpec* spec, int32_t value, int32_t firstWord1, int32_t secondWord1,
        int32_t firstWord0, int32_t secondWord0);
    // Selector 69.
    virtual int32_t SetInstancesByteA(uint8_t value);
    // Selector 71.
    virtual int32_t AnswerSelector71(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t b);
    // Selector 70: answers 0.
    virtual int32_t GroupAnswerZeroF(uint8_t value);
    // Selector 72.
    virtual int32_t SetInstancesByteB(uint8_t value);
    // Host callback 15: the host writes its answer through out.
    virtual int32_t QueryHostValue(int32_t a, void* out);
    // DSP information: -7000.
    virtual int32_t GetDSPInfo(void* dsp, int16_t selector, void* out);
    // Selector 80: out 0.
    virtual int32_t GetShortAnswer(uint32_t typeID, int32_t processIndex, int16_t* out);
    // Selector 145: out 0.
    virtual int32_t GetLongAnswer(uint32_t typeID, int32_t processIndex, int32_t* out);
    // Selector 91: -7000.
    virtual int32_t EnableTypeByID(int32_t typeID);
    // Selector 92: -7000.
    virtual int32_t GetTypeID(uint32_t typeID, int32_t* out);
    // Selector 93: -7000.
    virtual int32_t GetTypeSupport(uint32_t typeID, int32_t key, int32_t* out);
    // Selector 108: -7000.
    virtual int32_t GetModeName(uint32_t typeID, int32_t processIndex, int32_t mode, unsigned char* name);
    // Selector 94: -7000.
    virtual int32_t GetStemInfo(uint32_t typeID, int32_t processIndex, int16_t a, int16_t b, char* info);
    // Selector 95: -7000.
    virtual int32_t AcceptStemInfo(uint32_t typeID, int32_t processIndex, int16_t a, int16_t b, char* info);
    // Selector 96 (through the specifier form): -7000.
    virtual int32_t AnswerSelector96(
        uint32_t typeID, int32_t processIndex, int16_t a, int16_t b, int16_t c, int16_t* out);
    // Selector 97 (through the specifier form): -7000.
    virtual int32_t AnswerSelector97(
        uint32_t typeID, int32_t processIndex, int16_t a, int16_t b, int16_t c, int16_t value, char* text);
    // Selector 101: -7000.
    virtual int32_t AnswerSelector101(uint32_t typeID, int32_t processIndex);
    // Selector 102: -7000.
    virtual int32_t AnswerSelector102(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b);
    // Selector 103: -7000.
    virtual int32_t AnswerSelector103(uint32_t typeID, int32_t processIndex, int16_t a, int32_t b, int32_t* out);
    // Selector 104: -7000.
    virtual int32_t AnswerSelector104(uint32_t typeID, int32_t processIndex, int32_t* out);
    // Selector 105: -7000.
    virtual int32_t ProcessingHook(uint32_t typeID, int32_t processIndex, int32_t* out);
    // Selector 81.
    virtual int32_t AddDeltaToControlValue(uint32_t typeID, int32_t processIndex, int32_t control, int32_t delta);
    // Selector 82: out 0.
    virtual int32_t GetControlAuxA(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* out);
    // Selector 85: out null.
    virtual int32_t GetInstanceNameID(uint32_t typeID, int32_t processIndex, void** out);
    // Selector 86: out null.
    virtual int32_t GetControlNameID(uint32_t typeID, int32_t processIndex, int32_t control, void** out);
    // Selector 88: out 1.
    virtual int32_t GetControlAuxC(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* out);
    // Selector 89: out 0.
    virtual int32_t GetControlAuxB(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* out);
    // Selector 90 (through the specifier form): out 0.
    virtual int32_t ControlValueToDisplayText(
        uint32_t typeID, int32_t processIndex, int32_t control, int32_t value, char* text, int32_t width);
    // Selector 126: both outs 0.
    virtual int32_t GetControlViewState(uint32_t typeID, int32_t processIndex, int32_t control, int16_t* a, int16_t* b);
    // Selector 127.
    virtual int32_t SetControlViewState(uint32_t typeID, int32_t processIndex, int32_t control, int16_t a, int16_t b);
    // Selector 99.
    virtual int32_t SetControlValueInternal(uint32_t typeID, int32_t processIndex, int32_t control, int32_t value);
    // Selector 100.
    virtual int32_t AddDeltaToControlValueInternal(
        uint32_t typeID, int32_t processIndex, int32_t control, int32_t delta);
    // Selector 87.
    virtual int32_t GetControlIndexAtPoint(uint32_t typeID, int32_t processIndex, Point where, int32_t* control);
    // Selector 109: out 0.
    virtual int32_t GetControlDefaultValue(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* value);
    // Selector 156: -7304.
    virtual int32_t AnswerSelector156(
        uint32_t typeID, int32_t processIndex, int32_t a, int32_t b, int32_t c, int32_t* out);
    // Selector 59.
    virtual int32_t GetTypeAnswerZeroD(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b, int16_t* out);
    // Selector 122: stores the host option word.
    virtual int32_t SetHostValue3(int32_t a, int32_t value);
    // Selector 123.
    virtual int32_t AudioSuiteRegionA(uint32_t typeID, int32_t processIndex, int32_t a, SASPRegion* region);
    // Selector 124.
    virtual int32_t AudioSuiteRegionB(uint32_t typeID, int32_t processIndex, int32_t a, SASPRegion* region);
    // Selector 130.
    virtual int32_t SetHostValue4(uint32_t typeID, int32_t processIndex, int32_t value);
    // Enters the group lock; returns the nesting count.
    virtual int32_t EnterLock();
    // Tries to enter the group lock; non-zero on success.
    virtual int32_t TryEnterLock();
    // Leaves the group lock; returns the remaining nesting count.
    virtual int32_t LeaveLock();
    // Releases the group lock completely while the host processes events, then restores it.
    virtual int32_t YieldToHost();
    // Sets HostCallLockLevel; returns the level.
    virtual int32_t SetLockingEnabled(int32_t level);
    // Selector 139.
    virtual int32_t SetHostRecord(uint32_t typeID, int32_t processIndex, SFicPlugInSpec* record);
    // Selector 140.
    virtual int32_t GetHostRecord(uint32_t typeID, int32_t processIndex, SFicPlugInSpec* record);
    // Selector 141.
    virtual int32_t AnswerSelector141(
        uint32_t typeID, int32_t processIndex, SFicPlugInSpec* spec, int32_t a, int32_t* out);
    // Selector 142.
    virtual int32_t AnswerSelector142(
        uint32_t typeID, int32_t processIndex, SFicPlugInSpec* spec, int32_t a, int32_t* out);
    // Selector 143.
    virtual int32_t AnswerSelector143(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t b);
    // Selector 151.
    virtual int32_t AnswerSelector151(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b);
    // Selector 152.
    virtual int32_t AnswerSelector152(uint32_t typeID, int32_t processIndex, int32_t a, int32_t* out);
    // Selector 153.
    virtual int32_t AnswerSelector153(uint32_t typeID, int32_t processIndex, int32_t* out);
    // Selector 154.
    virtual int32_t AnswerSelector154(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b);
    // Selector 155.
    virtual int32_t AnswerSelector155(uint32_t typeID, int32_t processIndex, int32_t a, int32_t* out);
    // Selector 157.
    virtual int32_t AnswerSelector157(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t b);
    // Selector 158: -7000.
    virtual int32_t AnswerSelector158(uint32_t typeID, int32_t processIndex, int32_t* out);
    // Selector 159: -7000.
    virtual int32_t AnswerSelector159(uint32_t typeID, int32_t processIndex, int32_t a, SFicPlugInStemInfo* info);
    // Selector 168: -7000.
    virtual int32_t AnswerSelector168(uint32_t typeID, int32_t processIndex, void* data);
    // Selector 169: -7000.
    virtual int32_t AnswerSelector169(uint32_t typeID, int32_t processIndex, SFileList* a, SFileList* b);
    // Selector 170: -7000.
    virtual int32_t AnswerSelector170(uint32_t typeID, int32_t processIndex, SFileList* a, SFileList* b, uint8_t c);
    // Selector 173: -7000.
    virtual int32_t AnswerSelector173(uint32_t typeID, int32_t processIndex);
    // Selector 172: the object to release instead of deleting the instance; out null.
    virtual int32_t GetReleaseObject(uint32_t typeID, int32_t processIndex, IACFUnknown** object);
    // The stored time-code byte.
    virtual int8_t GetHostStateByte();
    // The stored time-code word.
    virtual int32_t GetHostStateWord();
    // The stored sample rate.
    virtual int32_t GetSampleRate();

    // The stored host callback procedure (library-wide).
    static FicHostCallbackProc GetHostCallback();
    // Selector 14: stores the host callback; 0.
    int32_t SetHostCallbackFromHost(FicHostCallbackProc callback);
    // Selector 38: stores the host context word; 0.
    int32_t SetHostContext(void* context);
    // The host context word's address (the effect layer keeps it).
    uintptr_t* GetHostContextAddress() { return &m_hostContext; }
    // Selector 73: out = AnswerSelector73(...); 0.
    int32_t GetTDMAutoElements(uint32_t typeID, int32_t processIndex, int32_t a, SFicTDMAutoElem*** out);
    // Selector 74: out = AnswerSelector74(...); 0.
    int32_t GetTDMAutoPointer(uint32_t typeID, int32_t processIndex, int32_t a, void** out);
    // Selector 90: ControlValueToDisplayText for the control the specifier names.
    int32_t ControlValueToDisplayTextBySpecifier(
        SControlSpecifier* specifier, int32_t value, char* text, int32_t width);
    // Selector 96: AnswerSelector96 for the parameter the specifier names.
    int32_t AnswerSelector96BySpecifier(SParamSpecifier* specifier, int16_t* out);
    // Selector 97: AnswerSelector97 for the parameter the specifier names.
    int32_t AnswerSelector97BySpecifier(SParamSpecifier* specifier, int16_t value, char* text);
    // Selector 121: GetTableElement for the instance the specifier names.
    int32_t GetTableElementBySpecifier(
        SProcessSpecifier* specifier, uint32_t resourceType, int16_t width, int16_t row, int16_t column);
    // Selector 131: GetControlNameOfLength for the control the specifier names.
    int32_t GetControlNameOfLengthBySpecifier(
        SControlSpecifier* specifier, char* name, int32_t length, uint32_t kind, int16_t* out);
    // Selector 138: GetPlugInSpecForStems with the words of two stem specifiers.
    int32_t GetPlugInSpecForStemSpecifiers(
        SFicPlugInSpec* spec, int32_t value, SStemSpecifier* first, SStemSpecifier* second);

protected:
    int32_t m_hostOptionWord; // selector 122
    int32_t m_sampleRate; // selector 7
    int8_t m_timeCodeByte; // selector 111
    int32_t m_timeCodeWord; // selector 111
    uintptr_t m_hostContext; // selector 38; written into host callback records
};

// GetDSPInfo of the group singleton; -7026 without one.
int32_t CallGroupGetDSPInfo(void* dsp, int16_t selector, void* out);
