#pragma once
// The plug-in interface shared by the host and its plug-ins: the records
// passed through the routine table, the selector numbers, the host callback
// and the plug-in's exported entry points. Records are packed to two bytes;
// 32-bit words of the original interface stay 32-bit unless they may carry
// a pointer, which makes them pointer-sized.
#include "platform/carbon/MacTypes.h"
#include "platform/corefoundation/CoreFoundation.h"

#include <cstddef>
#include <cstdint>

// A four-character code as a 32-bit big-endian character value: FicFourCC("Ctrl").
constexpr uint32_t FicFourCC(const char (&code)[5])
{
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) | (uint32_t(uint8_t(code[2])) << 8)
        | uint32_t(uint8_t(code[3]));
}

#pragma pack(push, 2)

// Header of a saved-state chunk; the chunk's data follows the 56 header bytes.
struct SFicPlugInChunk
{
    int32_t fSize; // total size in bytes: 56 + data length
    int32_t fVersion; // version of the writer
    uint32_t fManufacturerID; // manufacturer four-character code
    uint32_t fProductID; // product four-character code
    uint32_t fTypeID; // plug-in type identifier
    uint32_t fChunkID; // which chunk this is
    char fName[32]; // text field, first byte 0 when unused
};

// The size of a chunk's header, before its data.
constexpr int32_t kFicChunkHeaderSize = int32_t(sizeof(SFicPlugInChunk));

// The data behind a chunk header.
inline unsigned char* FicChunkData(SFicPlugInChunk* chunk)
{
    return reinterpret_cast<unsigned char*>(chunk) + sizeof(SFicPlugInChunk);
}

// The data behind a chunk header, read-only.
inline const unsigned char* FicChunkData(const SFicPlugInChunk* chunk)
{
    return reinterpret_cast<const unsigned char*>(chunk) + sizeof(SFicPlugInChunk);
}

// Describes one plug-in type to the host; the plug-in fills the identifiers.
struct SFicPlugInSpec
{
    uint32_t fHostWords[8]; // host-owned words
    uint32_t fManufacturerID; // byte 32
    uint32_t fProductID; // byte 36
    uint32_t fTypeID; // byte 40
    uint32_t fHostWord44; // host-owned word
    uint32_t fInstanceWord; // byte 48: the instance's process index once created
    uint32_t fHostTail[3]; // host-owned words
};

// Stem formats of a type: input, output and an extra word.
struct SFicPlugInStemFormats
{
    int32_t fInputFormat;
    int32_t fOutputFormat;
    int32_t fExtra;
};

// A port's stream format.
struct SFicPlugInStemInfo
{
    int16_t fWord0; // left to the host
    int16_t fFormatA; // 1 for the only format offered
    int16_t fFormatB; // 2 for the only format offered
    int16_t fFormatC; // 1 for the only format offered
    float fSampleRate; // not 0 for a valid format
};

// Time-code settings of the session.
struct SFicTimeCodeInfo
{
    int8_t fTimeCodeByte; // byte 0
    int8_t fPad;
    int32_t fTimeCodeWord; // bytes 2-5
};

// An automation ramp between two points in time.
struct SFicAutoTimeRampData
{
    int32_t fStartSample;
    int32_t fEndSample;
    int32_t fStartValue;
    int32_t fEndValue;
};

// One element of a DSP-chip automation list.
struct SFicTDMAutoElem
{
    int32_t fControlIndex;
    uintptr_t fAddress;
};

// A region of an offline (AudioSuite) process.
struct SASPRegion
{
    int32_t fStart;
    int32_t fEnd;
    int32_t fTrack;
};

// A list of files handed to an instance.
struct SFileList
{
    int32_t fCount;
    uintptr_t fEntries; // the host's array of file references
};

// Names a type and instance: type id, 1-based process index.
struct SFicProcessSpecifier
{
    uint32_t fTypeID;
    int32_t fProcessIndex;
};

// Names a control: type id, process index, 1-based control index.
struct SFicControlSpecifier
{
    uint32_t fTypeID;
    int32_t fProcessIndex;
    int32_t fControlIndex;
};

// Names a parameter: type id, process index and three 16-bit values.
struct SFicParamSpecifier
{
    uint32_t fTypeID;
    int32_t fProcessIndex;
    int16_t fValueA;
    int16_t fValueB;
    int16_t fValueC;
};

// Two words describing one side of a stem query.
struct SFicStemSpecifier
{
    int32_t fWord0;
    int32_t fWord1;
};

// Host callback 10 / 17 record: the host answers through the two addresses.
struct SFicRequestValuesRecord
{
    uintptr_t fOutA; // address of a 32-bit answer
    uintptr_t fOutB; // address of a 32-bit answer
    uintptr_t fContext; // host context word (selector 38)
    int16_t fValue4; // only with callback 17
    int16_t fValue3;
    int16_t fValue2;
    int16_t fValue1;
};

// Host callback 11 record.
struct SFicNotifyPairRecord
{
    int32_t fA;
    int32_t fB;
    uintptr_t fContext; // host context word
};

// Host callback 12, 14, 19 and 20 record: four words, unused ones 0.
struct SFicNotifyQuadRecord
{
    int32_t fA;
    int32_t fB;
    int32_t fC;
    int32_t fD;
};

// Host callback 15 record: the host writes its answer through the address.
struct SFicQueryValueRecord
{
    int32_t fA;
    uintptr_t fOut;
};

#pragma pack(pop)

static_assert(sizeof(SFicPlugInChunk) == 56, "chunk header is 56 bytes");
static_assert(offsetof(SFicPlugInChunk, fChunkID) == 20, "chunk id at byte 20");
static_assert(offsetof(SFicPlugInChunk, fName) == 24, "chunk text at byte 24");
static_assert(offsetof(SFicPlugInSpec, fManufacturerID) == 32, "manufacturer at byte 32");
static_assert(offsetof(SFicPlugInSpec, fProductID) == 36, "product at byte 36");
static_assert(offsetof(SFicPlugInSpec, fTypeID) == 40, "type at byte 40");
static_assert(offsetof(SFicPlugInSpec, fInstanceWord) == 48, "instance word at byte 48");
static_assert(sizeof(SFicPlugInSpec) == 64, "plug-in spec is 64 bytes");
static_assert(sizeof(SFicPlugInStemFormats) == 12, "stem formats are three words");
static_assert(sizeof(SFicPlugInStemInfo) == 12, "stem info is 12 bytes");
static_assert(offsetof(SFicPlugInStemInfo, fSampleRate) == 8, "stem rate at byte 8");
static_assert(sizeof(SFicTimeCodeInfo) == 6, "time code info is 6 bytes");
static_assert(offsetof(SFicTimeCodeInfo, fTimeCodeWord) == 2, "time code word at byte 2");
static_assert(sizeof(SFicProcessSpecifier) == 8, "process specifier is 8 bytes");
static_assert(sizeof(SFicControlSpecifier) == 12, "control specifier is 12 bytes");
static_assert(sizeof(SFicParamSpecifier) == 14, "parameter specifier is 14 bytes");
static_assert(sizeof(SFicStemSpecifier) == 8, "stem specifier is two words");

// Any host-defined interface object handed out through selector 172.
class IACFUnknown
{
public:
    // Asks for another interface of the object.
    virtual int32_t QueryInterface(const void* interfaceID, void** out) = 0;
    // Adds a reference.
    virtual uint32_t AddRef() = 0;
    // Drops a reference.
    virtual uint32_t Release() = 0;

protected:
    ~IACFUnknown() = default;
};

// The host's callback procedure (selector 14): callback selector, component, record handle.
typedef int16_t (*FicHostCallbackProc)(int16_t selector, ComponentRecord* component, char** record);

// Host callback selectors.
enum EFicHostCallback : int16_t
{
    kFicCallbackRequestValues = 10,
    kFicCallbackNotifyPair = 11,
    kFicCallbackNotifyQuad = 12,
    kFicCallbackNotifyPairB = 14,
    kFicCallbackQueryValue = 15,
    kFicCallbackRequestValuesEx = 17,
    kFicCallbackPlugInManager = 18,
    kFicCallbackNotifyTriple = 19,
    kFicCallbackNotifyPairC = 20
};

// An entry routine; cast it to the parameter list of its selector before calling.
typedef void (*FicRoutine)();

// The routine lookup that `_PI_GetRoutineDescriptor` holds: 0 and the routine, or -9007 and null.
typedef int32_t (*FicRoutineLookup)(uint32_t selector, FicRoutine* out);

// Highest selector of the routine table.
constexpr uint32_t kFicLastSelector = 173;

// Routine selectors of the main road. Every entry routine returns a 32-bit host code;
// "long" arguments are int32_t, "unsigned long" uint32_t.
enum EFicSelector : uint32_t
{
    kFicSelUpdateView = 0, // (uint32 type, int32 index, Rect*)
    kFicSelViewMouseDown = 1, // (uint32, int32, EventRecord*)
    kFicSelViewKeyDown = 2, // (uint32, int32, EventRecord*, uint8_t* handled)
    kFicSelDoIdleEvent = 3, // (uint32, int32, EventRecord*)
    kFicSelGetViewRect = 4, // (uint32, int32, Rect*)
    kFicSelGetTypeName = 5, // (uint32 type, int32 length, char*)
    kFicSelGetTypeIDs = 6, // (int32 position, uint32* manufacturer, uint32* product, uint32* type)
    kFicSelSetSampleRate = 7, // (int32 rate)
    kFicSelActivateView = 8, // (uint32, int32)
    kFicSelDeactivateView = 9, // (uint32, int32)
    kFicSelGetInputCount = 10, // (uint32 type, int32 index, int16_t*)
    kFicSelGetName = 12, // (int32 length, char* Pascal out)
    kFicSelSetHostCallback = 14, // (FicHostCallbackProc)
    kFicSelGetOutputCount = 17, // (uint32 type, int32 index, int16_t*)
    kFicSelCreateProcess = 19, // (uint32 type, int32* out index)
    kFicSelReleaseProcess = 20, // (uint32 type, int32 index)
    kFicSelGetNumEnabledTypes = 22, // (int16_t*)
    kFicSelSetHostFlagA = 23, // (uint32, int32, int16)
    kFicSelSetHostFlagB = 24, // (uint32, int32, int16)
    kFicSelIsInputConnected = 27, // (uint32, int32, int32 port, uint8_t*)
    kFicSelIsInputFree = 28, // (uint32, int32, int32 port, uint8_t*)
    kFicSelIsOutputConnected = 29, // (uint32, int32, int32 port, uint8_t*)
    kFicSelAttachInput = 30, // (uint32, int32, int32 port, uintptr_t connection)
    kFicSelAttachOutput = 31, // (uint32, int32, int32 port, uintptr_t connection)
    kFicSelDetachInput = 32, // (uint32, int32, int32 port)
    kFicSelDetachOutput = 33, // (uint32, int32, int32 port)
    kFicSelSetHostContext = 38, // (void*)
    kFicSelSetBypass = 39, // (uint32, int32, int32, uint8_t)
    kFicSelGetNumControls = 40, // (uint32, int32, int16_t*)
    kFicSelGetControlHostFlag = 41, // (uint32, int32, int32 control, int16_t*)
    kFicSelGetControlNumSteps = 42, // (uint32, int32, int32 control, int32_t*)
    kFicSelGetControlName = 44, // (uint32, int32, int32 control, char*)
    kFicSelGetControlValue = 45, // (uint32, int32, int32 control, int32_t*)
    kFicSelSetControlValue = 46, // (uint32, int32, int32 control, int32 value)
    kFicSelSetViewPort = 47, // (uint32, int32, OpaqueGrafPtr*)
    kFicSelGetNumChunks = 62, // (uint32, int32, int32_t*)
    kFicSelGetChunkIDByIndex = 63, // (uint32, int32, int32 position, uint32_t*)
    kFicSelGetChunkName = 64, // (uint32, int32, uint32 chunk, unsigned char*)
    kFicSelGetChunkSize = 65, // (uint32, int32, uint32 chunk, int32_t*)
    kFicSelGetChunk = 66, // (uint32, int32, uint32 chunk, SFicPlugInChunk*)
    kFicSelSetChunk = 67, // (uint32, int32, uint32 chunk, SFicPlugInChunk*)
    kFicSelGetPlugInSpec = 68, // (SFicPlugInSpec*, int32, int32)
    kFicSelGetControlNameID = 86, // (uint32, int32, int32 control, void**)
    kFicSelControlValueToText = 90, // (SControlSpecifier*, int32 value, char*, int32 width)
    kFicSelGetTypeID = 92, // (uint32 type, int32_t*)
    kFicSelGetTypeSupport = 93, // (uint32 type, int32 key, int32_t*)
    kFicSelGetStemInfo = 94, // (uint32, int32, int16, int16, char*)
    kFicSelAcceptStemInfo = 95, // (uint32, int32, int16, int16, char*)
    kFicSelSetControlValueInternal = 99, // (uint32, int32, int32 control, int32 value)
    kFicSelProcessingHook = 105, // (uint32, int32, int32_t*)
    kFicSelGetControlDefaultValue = 109, // (uint32, int32, int32 control, int32_t*)
    kFicSelSetHostState = 111, // (SFicTimeCodeInfo*)
    kFicSelCompareChunk = 128, // (uint32, int32, SFicPlugInChunk*, uint8_t* equal)
    kFicSelGetPlugInSpecRecord = 137, // (uint32, int32, SFicPlugInStemFormats*)
    kFicSelGetPlugInSpecForStems = 138, // (SFicPlugInSpec*, int32, SFicStemSpecifier*, SFicStemSpecifier*)
    kFicSelAnswerSelector144 = 144, // (uint32, int32)
    kFicSelGetReleaseObject = 172 // (uint32, int32, IACFUnknown**)
};

extern "C" {
// Called once after loading, with the plug-in's bundle; 0 on success.
typedef int32_t (*FicNewMachOPlugInProc)(CFBundleRef bundle);
// Called once before unloading.
typedef void (*FicCloseMachOPlugInProc)();
}
