#pragma once
// The host's own frameworks as the plug-in sees them: the bundle identifiers
// under which the host registers them, and the signatures of the routines the
// plug-in binds by name. Engine objects, critical sections and DSP records
// are opaque pointer-sized handles.
#include "platform/hostsdk/FicPlugIn.h"

#include <cstdint>

// Bundle identifiers (Pascal strings) of the host's engine, DSP-card driver and DSP manager.
#define kFicDAEFrameworkID "\x17org.morvik.plughost.DAE"
#define kFicDSIFrameworkID "\x17org.morvik.plughost.DSI"
#define kFicDSPMgrFrameworkID "\x1Eorg.morvik.plughost.DSPManager"

typedef uintptr_t FicObject; // an engine object (server, object, listener)
typedef uintptr_t FicSection; // an engine critical section
typedef void* FicDSP; // a DSP record of the driver
typedef void* FicCard; // a card record of the driver
typedef void* FicShell; // a DSP shell record of the driver

#pragma pack(push, 2)

// Header of an automation token; the payload follows at byte 38.
struct SFicToken
{
    uint32_t fTarget; // target name id
    uint32_t fType; // type four-character code
    uint32_t fSubType; // subtype four-character code
    uint32_t fManufacturer; // 'RIDU'
    uint32_t fProtocol; // 'Ctrl'
    uint32_t fTarget2; // target name id again
    uint32_t fZero1;
    uint32_t fZero2;
    uint32_t fUnused;
    int16_t fSize; // total size in bytes, header included
};

#pragma pack(pop)

static_assert(sizeof(SFicToken) == 38, "token header is 38 bytes");

// The engine's lock service (gestalt 'pisi').
class IFicLockService
{
public:
    // Above 0 when the service is ready.
    virtual int32_t ReadyCount() = 0;
    // Reserved by the host.
    virtual int32_t Reserved1() = 0;
    // Reserved by the host.
    virtual int32_t Reserved2() = 0;
    // Reserved by the host.
    virtual int32_t Reserved3() = 0;
    // Enters the section when that does not block; true on success.
    virtual uint8_t TryEnterCriticalSection(FicSection section) = 0;

protected:
    ~IFicLockService() = default;
};

extern "C" {
// Engine (DAE) routines.
typedef int16_t (*FicMainProc)();
typedef FicObject (*FicNewServerProc)();
typedef FicObject (*FicNewObjectProc)(FicObject server, int32_t type);
typedef int16_t (*FicDeleteProc)(FicObject object);
typedef int16_t (*FicFindStandardTypeProc)(FicObject server, int16_t which);
typedef int16_t (*FicCreatePlugInSpecProc)(
    uint32_t manufacturer, uint32_t product, uint32_t type, SFicPlugInSpec* spec);
typedef int16_t (*FicPrepareForConnectionsProc)(void* first, int16_t flag);
typedef int16_t (*FicGestaltProc)(uint32_t selector, uintptr_t* value);
typedef int16_t (*FicSDSReserveNameProc)(uint32_t parent, const char* path, uint32_t* id);
typedef int16_t (*FicSDSFreeNameProc)(uint32_t parent, uint32_t id);
typedef int16_t (*FicSDSGetNameIdProc)(uint32_t parent, const char* path, uint32_t* id);
typedef int16_t (*FicSDSSetListenerNameProc)(FicObject listener, uint32_t nameID, int32_t flags);
typedef int16_t (*FicSDSSetListenerWordProc)(FicObject listener, uint32_t value);
typedef int16_t (*FicSDSSetListenerFlagProc)(FicObject listener, int16_t flag);
typedef int16_t (*FicSDSSetListenerTaskProc)(FicObject listener, FicObject task);
typedef int16_t (*FicSDSSetListenerTaskValProc)(FicObject listener, uintptr_t taskValue);
typedef int16_t (*FicSDSDispatchTokenProc)(SFicToken* token);
typedef int16_t (*FicSDSDoneWithTokenProc)(FicObject task, SFicToken* token);
typedef void* (*FicPersonalityDoIdleProc)();
typedef int16_t (*FicSDSGetTokenAndTaskValProc)(
    FicObject task, int32_t* cursor, uintptr_t* taskValue, SFicToken** token);
typedef int16_t (*FicTalkerListenerProc)(SFicPlugInSpec* spec, int16_t port);
typedef uint8_t (*FicPrepareForConnectionsStatusProc)();
typedef int16_t (*FicRegisterDirectMIDIClientProc)(int32_t count, void* client, void* record, void* reference);
typedef int16_t (*FicUnRegisterDirectMIDIClientProc)(void* client);
typedef uint8_t (*FicIsAliveProc)();
typedef FicSection (*FicCreateCriticalSectionProc)();
typedef int16_t (*FicCriticalSectionProc)(FicSection section);

// DSP-card driver (DSI) routines.
typedef int16_t (*DsiInitProc)();
typedef void* (*DsiListProc)();
typedef int16_t (*DsiDSPProc)(FicDSP dsp);
typedef int16_t (*DsiLoadShellProc)(FicDSP dsp, FicShell shell);
typedef int16_t (*DsiGetWordProc)(FicDSP dsp, int32_t address, int32_t* value);
typedef int16_t (*DsiChangeBitsProc)(FicDSP dsp, int32_t address, int32_t mask, int32_t bits);
typedef int16_t (*DsiExecuteProc)(FicDSP dsp, int16_t address);
typedef int16_t (*DsiDSPWordProc)(FicDSP dsp, int32_t value);
typedef int16_t (*DsiGetDSPCodeInfoProc)(FicDSP dsp, int16_t which, void* info);
typedef int16_t (*DsiSendProc)(FicDSP dsp, int32_t value, int32_t timeout);
typedef int16_t (*DsiReceiveProc)(FicDSP dsp, int32_t* value, int32_t timeout);
typedef int16_t (*DsiDoHostCommandProc)(FicDSP dsp, uint16_t command, int32_t timeout);
typedef int16_t (*DsiSetHostBitProc)(FicDSP dsp, int16_t bit, uint8_t value);
typedef int16_t (*DsiGetHostBitProc)(FicDSP dsp, int16_t bit, uint8_t* value);
typedef int16_t (*DsiWaitHostBitProc)(FicDSP dsp, int16_t bit, uint8_t expected, int32_t timeout);
typedef int16_t (*DsiGetNextCardProc)(FicCard card, FicCard* next);
typedef int16_t (*DsiGetCardTypeProc)(FicCard card, int16_t* type);
typedef uint8_t (*DsiDSPTestProc)(FicDSP dsp);
typedef int16_t (*DsiGetCardTypeFromDSPProc)(FicDSP dsp, int16_t* type);
typedef int16_t (*DsiDSPToDriverTypeProc)(FicDSP dsp, int32_t* type);
typedef int16_t (*DsiGetNextDSPProc)(FicDSP dsp, FicDSP* next);
typedef int16_t (*DsiGetDSPPointerProc)(FicDSP dsp, void** out);
typedef int16_t (*DsiSetDSPClientValProc)(FicDSP dsp, void* value);
typedef int16_t (*DsiGetDSPInfoRecordProc)(FicDSP dsp, void* record78);
typedef int16_t (*DsiGetDSPCoreTypeProc)(FicDSP dsp, int32_t* type);
typedef FicShell (*DsiCreateShellProc)();
typedef int16_t (*DsiDestroyShellProc)(FicShell shell);
typedef int16_t (*DsiSetShellValueProc)(FicShell shell, uintptr_t value);
typedef int16_t (*DsiDoHostCommandOnEmptyHostPortProc)(FicDSP dsp, uint16_t command, int32_t timeout);
typedef int16_t (*DsiDoHostCommandWithDataListProc)(FicDSP dsp, uint16_t command, uint8_t dataFirst, int32_t readCount,
    int32_t* readBuffer, int32_t writeCount, const int32_t* writeBuffer);

// DSP manager routine.
typedef void* (*GetDSPManagerProc)();
}

#pragma pack(push, 2)

// The driver's record of a DSP card, as the library reads it without the driver routines.
struct SFicCardRecord
{
    int16_t fType; // card type
    SFicCardRecord* fNext; // next card, or null
    void* fData; // card data
};

// The driver's record of one DSP, as the library reads it without the driver routines.
struct SFicDSPRecord
{
    uint32_t fFlags; // bit 9: a DSP321
    int16_t fPosition; // position on its card
    SFicCardRecord* fCard; // the card holding the DSP
    void* fClient; // the DSP's client
    void* fClientValue; // the client's value
    void* fShell; // the shell loaded on the DSP
    int32_t fCoreType; // DSP core type
    unsigned char fInfo[78]; // the DSP's information record
    SFicDSPRecord* fNext; // next DSP, or null
};

// A shell record made by the library when the driver routines are not used.
struct SFicShellRecord
{
    uintptr_t fID;
    uint8_t fIsStandard;
    uintptr_t fMaxLocation;
    uintptr_t fCode;
    uintptr_t fHostCodeHandler;
};

#pragma pack(pop)
