#pragma once
// Binding of the host's frameworks at run time and the wrappers through which
// the library calls their routines. A wrapper never throws: it answers -2812
// when its framework is not bound, -2802 when the routine is missing, else the
// routine's result (16-bit codes sign-extended unless noted).
#include "platform/hostsdk/FicFrameworks.h"

#include <cstdint>

// Binds the engine framework; 0 at once when bound.
int16_t BindDAELibrary();
// Binds the DSP-card driver framework.
int16_t BindDSILibrary();
// Binds the DSP manager framework.
int16_t BindDSPMgrLibrary();
// Unbinds the engine framework; 0.
int16_t UnbindDAELibrary();
// Unbinds the DSP-card driver framework; 0.
int16_t UnbindDSILibrary();
// Unbinds the DSP manager framework; 0.
int16_t UnbindDSPMgrLibrary();
// Binds the driver and initialises it (InitSADriver).
int16_t InitDSILibrary();
// Initialises the driver (result ignored), binds the engine and starts it (FicMain).
int16_t StartDAELibrary();
// The host's DSP manager object, or null.
void* GetDSPManagerObject();

// Engine routines.
FicObject DAENewServer(); // full-width result; 0 when unbound
FicObject DAENewObject(FicObject server, int32_t type); // full-width result; 0 when unbound
int16_t DAEDelete(FicObject object);
int16_t DAEFindStandardType(FicObject server, int16_t which);
int16_t DAECreatePlugInSpec(uint32_t manufacturer, uint32_t product, uint32_t type, SFicPlugInSpec* spec);
int16_t DAEPrepareForConnections(void* first, int16_t flag);
int16_t DAEGestalt(uint32_t selector, uintptr_t* value);
int16_t DAESDSReserveName(uint32_t parent, const char* path, uint32_t* id);
int16_t DAESDSFreeName(uint32_t parent, uint32_t id);
int16_t DAESDSGetNameId(uint32_t parent, const char* path, uint32_t* id);
int16_t DAESDSSetListenerName(FicObject listener, uint32_t nameID, int32_t flags);
int16_t DAESDSSetListenerType(FicObject listener, uint32_t type);
int16_t DAESDSSetListenerSubType(FicObject listener, uint32_t subType);
int16_t DAESDSSetListenerGoal(FicObject listener, uint32_t goal);
int16_t DAESDSSetListenerCriticalFlag(FicObject listener, int16_t flag);
int16_t DAESDSSetListenerLatestFlag(FicObject listener, int16_t flag);
int16_t DAESDSSetListenerTask(FicObject listener, FicObject task);
int16_t DAESDSSetListenerTaskVal(FicObject listener, uintptr_t taskValue);
int16_t DAESDSDispatchToken(SFicToken* token);
int16_t DAESDSDoneWithToken(FicObject task, SFicToken* token);
void* DAEPersonalityDoIdle(); // the routine's pointer; null when missing
int16_t DAESDSSetListenerProtocol(FicObject listener, uint32_t protocol);
int16_t DAESDSSetListenerManufacturer(FicObject listener, uint32_t manufacturer);
int16_t DAESDSGetTokenAndTaskVal(FicObject task, int32_t* cursor, uintptr_t* taskValue, SFicToken** token);
int16_t DAEDeactivateTalker(SFicPlugInSpec* spec, int16_t port);
int16_t DAEReactivateTalker(SFicPlugInSpec* spec, int16_t port);
int16_t DAEDeactivateListener(SFicPlugInSpec* spec, int16_t port);
int16_t DAEReactivateListener(SFicPlugInSpec* spec, int16_t port);
uint8_t DAEPrepareForConnectionsStatus(); // 4 when unbound, 14 when missing
int16_t DAERegisterDirectMIDIClient(int32_t count, void* client, void* record, void* reference);
int16_t DAEUnRegisterDirectMIDIClient(void* client);
uint8_t DAEIsAlive(); // true when unbound or missing
FicSection DAECreateCriticalSection(); // full-width result; 0 when unbound
int16_t DAEDeleteCriticalSection(FicSection section);
int16_t DAEEnterCriticalSection(FicSection section);
int16_t DAELeaveCriticalSection(FicSection section);

// DSP-card driver routines.
void* DSIGetShellList(); // null when unbound or missing
void* DSIGetCardList(); // null when unbound or missing
void* DSIGetDSPList(); // null when unbound or missing
int16_t DSIResetDSP(FicDSP dsp);
int16_t DSILoadShell(FicDSP dsp, FicShell shell);
int16_t DSIGetXWord(FicDSP dsp, int32_t address, int32_t* value);
int16_t DSIGetYWord(FicDSP dsp, int32_t address, int32_t* value);
int16_t DSIGetPWord(FicDSP dsp, int32_t address, int32_t* value);
int16_t DSIChangeXBits(FicDSP dsp, int32_t address, int32_t mask, int32_t bits);
int16_t DSIChangeYBits(FicDSP dsp, int32_t address, int32_t mask, int32_t bits);
int16_t DSIChangePBits(FicDSP dsp, int32_t address, int32_t mask, int32_t bits);
int16_t DSIExecute(FicDSP dsp, int16_t address);
int16_t DSISetLeftRightBit(FicDSP dsp, int32_t value);
int16_t DSIGetControlLatch(FicDSP dsp, int32_t value);
int16_t DSISetControlLatch(FicDSP dsp, int32_t value);
int16_t DSIInitShell(FicDSP dsp);
int16_t DSIStartShell(FicDSP dsp);
int16_t DSIPauseShell(FicDSP dsp);
int16_t DSIResumeShell(FicDSP dsp);
int16_t DSISetInputDelay(FicDSP dsp, int32_t value);
int16_t DSISetOutputDelay(FicDSP dsp, int32_t value);
int16_t DSIUpdateDSPPeripheral(FicDSP dsp);
int16_t DSIGetDSPCodeInfo(FicDSP dsp, int16_t which, void* info);
int16_t DSISendLo24of32(FicDSP dsp, int32_t value, int32_t timeout);
int16_t DSISendLo24of32Check(FicDSP dsp, int32_t value, int32_t timeout);
int16_t DSIGetLo24ofS32(FicDSP dsp, int32_t* value, int32_t timeout);
int16_t DSIGetLo24ofS32Check(FicDSP dsp, int32_t* value, int32_t timeout);
int16_t DSIDoHostCommand(FicDSP dsp, uint16_t command, int32_t timeout);
int16_t DSISetHostBit(FicDSP dsp, int16_t bit, uint8_t value);
int16_t DSIGetHostBit(FicDSP dsp, int16_t bit, uint8_t* value);
int16_t DSIWaitHostBit(FicDSP dsp, int16_t bit, uint8_t expected, int32_t timeout);
int16_t DSIGetNextCard(FicCard card, FicCard* next);
int16_t DSIGetCardType(FicCard card, int16_t* type);
uint8_t DSIIsDSP321(FicDSP dsp); // false when unbound or missing
uint8_t DSIIsPresto(FicDSP dsp); // false when unbound or missing
uint8_t DSIIsTDM2(FicDSP dsp); // false when unbound or missing
int16_t DSIGetCardTypeFromDSP(FicDSP dsp, int16_t* type);
int16_t DSIDSPToDriverType(FicDSP dsp, int32_t* type);
int16_t DSIGetNextDSP(FicDSP dsp, FicDSP* next);
int16_t DSIGetDSPClient(FicDSP dsp, void** client);
int16_t DSIGetDSPClientVal(FicDSP dsp, void** value);
int16_t DSISetDSPClientVal(FicDSP dsp, void* value);
int16_t DSIGetDSPShell(FicDSP dsp, void** shell);
int16_t DSIGetDSPInfoRecord(FicDSP dsp, void* record78);
int16_t DSIGetDSPCoreType(FicDSP dsp, int32_t* type);
FicShell DSICreateShell(); // null when unbound or missing
int16_t DSIDestroyShell(FicShell shell);
int16_t DSISetShellID(FicShell shell, uintptr_t value);
int16_t DSISetShellIsStandard(FicShell shell, uint8_t value);
int16_t DSISetShellMaxLocation(FicShell shell, uintptr_t value);
int16_t DSISetShellDSPCode(FicShell shell, uintptr_t value);
int16_t DSISetShellHostCodeHandler(FicShell shell, uintptr_t value);
// DsiDoHostCommandOnEmptyHostPort, or a wait for host bit 2 followed by the command.
int16_t DSIDoHostCommandWhenPortEmpty(FicDSP dsp, uint16_t command, int32_t timeout);
// DsiDoHostCommandWithDataList, or the same transfer word by word.
int16_t DSIDoHostCommandWithData(FicDSP dsp, uint16_t command, uint8_t dataFirst, int32_t readCount,
    int32_t* readBuffer, int32_t writeCount, const int32_t* writeBuffer);
