/*
 * Forwards calls to the host's frameworks through routines looked up by number at run time. The
 * shared state is three access objects, one each for the engine, the driver and the DSP manager: a
 * Bind call fills one, and a wrapper asks it for a routine by key, casts the answer and calls it.
 * InitDSILibrary, StartDAELibrary and GetDSPManagerObject bind what they need themselves; the
 * plain wrappers do not, so a bind has to come before them. The last two driver functions fall
 * back on simpler wrappers when the driver lacks the combined routine.
 */
#include "host/library/HostFrameworkCalls.h"

#include <memory>

#include "host/library/CDAELibAccess.h"
#include "host/library/CDSILibAccess.h"
#include "host/library/CDSPMgrLibAccess.h"
#include "platform/hostsdk/HostErrorCodes.h"

namespace {

// Null stands for not bound. These pointers own their objects between Bind and Unbind, so an
// unbind has to wait until no wrapper is still using the library.
UDigiLibAccess* gDAE = nullptr;
UDigiLibAccess* gDSI = nullptr;
UDigiLibAccess* gDSPMgr = nullptr;

// Loads into a local owner first. When Load fails, the object is destroyed on return and the
// global stays null, so the caller gets Load's code and a later call tries again.
template <typename TAccess>
int16_t Bind(UDigiLibAccess*& access)
{
    // Binds are not counted: after three binds, a single Unbind still releases the library.
    if (access)
        return 0;
    auto made = std::make_unique<TAccess>();
    const int16_t result = made->Load();
    // Only a loaded library is kept, until Unbind.
    if (result == 0)
        access = made.release();
    return result;
}

// Deleting null does nothing, so unbinding twice, or without a bind, also gives 0. Clearing the
// pointer makes later wrappers answer as unbound and lets the next Bind load afresh.
int16_t Unbind(UDigiLibAccess*& access)
{
    delete access;
    access = nullptr;
    return 0;
}

// The cast is unchecked: key and TProc must describe the same routine, or the call goes out with
// the wrong signature. Null covers both an unbound library and a missing routine, which is why the
// macros test the library separately first.
template <typename TProc>
TProc Entry(UDigiLibAccess* access, int32_t key)
{
    return access ? reinterpret_cast<TProc>(access->GetEntry(key)) : nullptr;
}

} // namespace

// Calls routine `key` of a library with the usual answers for a missing
// library (-2812) or routine (-2802); the result is narrowed to 16 bits.
#define FIC_CALL(library, key, Proc, ...)                                                                              \
    do {                                                                                                               \
        if (!library)                                                                                                  \
            return HostError::kLibraryNotBound;                                                                        \
        Proc routine = Entry<Proc>(library, key);                                                                      \
        if (!routine)                                                                                                  \
            return HostError::kRoutineMissing;                                                                         \
        return int16_t(routine(__VA_ARGS__));                                                                          \
    } while (0)

// The same for routines whose full-width or boolean result has its own defaults.
#define FIC_CALL_OR(library, key, Proc, unbound, missing, ...)                                                         \
    do {                                                                                                               \
        if (!library)                                                                                                  \
            return unbound;                                                                                            \
        Proc routine = Entry<Proc>(library, key);                                                                      \
        if (!routine)                                                                                                  \
            return missing;                                                                                            \
        return routine(__VA_ARGS__);                                                                                   \
    } while (0)

int16_t BindDAELibrary()
{
    return Bind<CDAELibAccess>(gDAE);
}
int16_t BindDSILibrary()
{
    return Bind<CDSILibAccess>(gDSI);
}
int16_t BindDSPMgrLibrary()
{
    return Bind<CDSPMgrLibAccess>(gDSPMgr);
}
int16_t UnbindDAELibrary()
{
    return Unbind(gDAE);
}
int16_t UnbindDSILibrary()
{
    return Unbind(gDSI);
}
int16_t UnbindDSPMgrLibrary()
{
    return Unbind(gDSPMgr);
}

int16_t InitDSILibrary()
{
    // Only the binding is skipped when already done; the initialisation routine below runs on
    // every call.
    const int16_t result = BindDSILibrary();
    if (result != 0)
        return result;
    // The macro returns from the enclosing function on every path, so nothing placed after it
    // would run. Narrowing keeps the low 16 bits as a signed code: a result of 0xF504 comes back
    // as -2812.
    FIC_CALL(gDSI, 1, DsiInitProc);
}

int16_t StartDAELibrary()
{
    // The driver is initialised before the engine is started. A failure here does not stop the
    // engine; if the driver could not be bound, its wrappers simply go on answering -2812.
    InitDSILibrary();
    const int16_t result = BindDAELibrary();
    if (result != 0)
        return result;
    // As with the driver, an engine that is already bound is not loaded again, but its main
    // routine is called each time.
    FIC_CALL(gDAE, 0, FicMainProc);
}

void* GetDSPManagerObject()
{
    // Binds on demand, and the library stays bound afterwards until UnbindDSPMgrLibrary. The load
    // error is dropped: the caller sees only null, the same answer as for a missing routine.
    if (BindDSPMgrLibrary() != 0)
        return nullptr;
    FIC_CALL_OR(gDSPMgr, 0, GetDSPManagerProc, nullptr, nullptr);
}

// Engine routines. Handles of new objects and sections are 0 when the engine
// cannot make them (rather than an error code that would read as a handle).
FicObject DAENewServer()
{
    // The result is not narrowed, since cutting a handle to 16 bits would destroy it. A caller
    // tests for 0, not for a negative code.
    FIC_CALL_OR(gDAE, 2, FicNewServerProc, 0, 0);
}
FicObject DAENewObject(FicObject server, int32_t type)
{
    FIC_CALL_OR(gDAE, 5, FicNewObjectProc, 0, 0, server, type);
}
int16_t DAEDelete(FicObject object)
{
    FIC_CALL(gDAE, 6, FicDeleteProc, object);
}
int16_t DAEFindStandardType(FicObject server, int16_t which)
{
    // With no out-parameter, the routine's answer shares the 16-bit result with the error codes,
    // so -2812 and -2802 have to be told apart from it.
    FIC_CALL(gDAE, 162, FicFindStandardTypeProc, server, which);
}
int16_t DAECreatePlugInSpec(uint32_t manufacturer, uint32_t product, uint32_t type, SFicPlugInSpec* spec)
{
    FIC_CALL(gDAE, 197, FicCreatePlugInSpecProc, manufacturer, product, type, spec);
}
int16_t DAEPrepareForConnections(void* first, int16_t flag)
{
    FIC_CALL(gDAE, 234, FicPrepareForConnectionsProc, first, flag);
}
int16_t DAEGestalt(uint32_t selector, uintptr_t* value)
{
    // The out-value is written by the engine routine alone. On -2812 or -2802 it keeps whatever
    // the caller had in it, so the result must be checked before the value is used; the same holds
    // for the other wrappers with out-parameters.
    FIC_CALL(gDAE, 302, FicGestaltProc, selector, value);
}
int16_t DAESDSReserveName(uint32_t parent, const char* path, uint32_t* id)
{
    FIC_CALL(gDAE, 327, FicSDSReserveNameProc, parent, path, id);
}
int16_t DAESDSFreeName(uint32_t parent, uint32_t id)
{
    FIC_CALL(gDAE, 328, FicSDSFreeNameProc, parent, id);
}
int16_t DAESDSGetNameId(uint32_t parent, const char* path, uint32_t* id)
{
    FIC_CALL(gDAE, 329, FicSDSGetNameIdProc, parent, path, id);
}
int16_t DAESDSSetListenerName(FicObject listener, uint32_t nameID, int32_t flags)
{
    FIC_CALL(gDAE, 341, FicSDSSetListenerNameProc, listener, nameID, flags);
}
int16_t DAESDSSetListenerType(FicObject listener, uint32_t type)
{
    // The setters for type, subtype, goal, protocol and manufacturer share one routine type, so
    // the key alone selects the property. A wrong key among 343, 345, 347, 403 and 405 would
    // compile and set something else.
    FIC_CALL(gDAE, 343, FicSDSSetListenerWordProc, listener, type);
}
int16_t DAESDSSetListenerSubType(FicObject listener, uint32_t subType)
{
    FIC_CALL(gDAE, 345, FicSDSSetListenerWordProc, listener, subType);
}
int16_t DAESDSSetListenerGoal(FicObject listener, uint32_t goal)
{
    FIC_CALL(gDAE, 347, FicSDSSetListenerWordProc, listener, goal);
}
int16_t DAESDSSetListenerCriticalFlag(FicObject listener, int16_t flag)
{
    // The two flag setters also share a type and differ only in the key, 349 here and 351 for the
    // latest flag.
    FIC_CALL(gDAE, 349, FicSDSSetListenerFlagProc, listener, flag);
}
int16_t DAESDSSetListenerLatestFlag(FicObject listener, int16_t flag)
{
    FIC_CALL(gDAE, 351, FicSDSSetListenerFlagProc, listener, flag);
}
int16_t DAESDSSetListenerTask(FicObject listener, FicObject task)
{
    FIC_CALL(gDAE, 353, FicSDSSetListenerTaskProc, listener, task);
}
int16_t DAESDSSetListenerTaskVal(FicObject listener, uintptr_t taskValue)
{
    FIC_CALL(gDAE, 355, FicSDSSetListenerTaskValProc, listener, taskValue);
}
int16_t DAESDSDispatchToken(SFicToken* token)
{
    FIC_CALL(gDAE, 357, FicSDSDispatchTokenProc, token);
}
int16_t DAESDSDoneWithToken(FicObject task, SFicToken* token)
{
    FIC_CALL(gDAE, 359, FicSDSDoneWithTokenProc, task, token);
}
void* DAEPersonalityDoIdle()
{
    FIC_CALL_OR(gDAE, 366, FicPersonalityDoIdleProc, nullptr, nullptr);
}
int16_t DAESDSSetListenerProtocol(FicObject listener, uint32_t protocol)
{
    FIC_CALL(gDAE, 403, FicSDSSetListenerWordProc, listener, protocol);
}
int16_t DAESDSSetListenerManufacturer(FicObject listener, uint32_t manufacturer)
{
    FIC_CALL(gDAE, 405, FicSDSSetListenerWordProc, listener, manufacturer);
}
int16_t DAESDSGetTokenAndTaskVal(FicObject task, int32_t* cursor, uintptr_t* taskValue, SFicToken** token)
{
    // Cursor, task value and token are all passed by address, and the wrapper itself sets none of
    // them when the routine cannot be called.
    FIC_CALL(gDAE, 410, FicSDSGetTokenAndTaskValProc, task, cursor, taskValue, token);
}
int16_t DAEDeactivateTalker(SFicPlugInSpec* spec, int16_t port)
{
    // Keys 434 to 437 share one signature and run in the order deactivate talker, reactivate
    // talker, deactivate listener, reactivate listener. Swapping two keys would not be caught by
    // the compiler.
    FIC_CALL(gDAE, 434, FicTalkerListenerProc, spec, port);
}
int16_t DAEReactivateTalker(SFicPlugInSpec* spec, int16_t port)
{
    FIC_CALL(gDAE, 435, FicTalkerListenerProc, spec, port);
}
int16_t DAEDeactivateListener(SFicPlugInSpec* spec, int16_t port)
{
    FIC_CALL(gDAE, 436, FicTalkerListenerProc, spec, port);
}
int16_t DAEReactivateListener(SFicPlugInSpec* spec, int16_t port)
{
    FIC_CALL(gDAE, 437, FicTalkerListenerProc, spec, port);
}
uint8_t DAEPrepareForConnectionsStatus()
{
    // The result has only 8 bits, and the defaults equal the low bytes of the usual codes: -2812 +
    // 2816 = 4 and -2802 + 2816 = 14, where 2816 is 11 * 256.
    FIC_CALL_OR(gDAE, 479, FicPrepareForConnectionsStatusProc, 4, 14);
}
int16_t DAERegisterDirectMIDIClient(int32_t count, void* client, void* record, void* reference)
{
    // Three untyped pointers follow each other, so arguments passed in the wrong order still
    // compile.
    FIC_CALL(gDAE, 487, FicRegisterDirectMIDIClientProc, count, client, record, reference);
}
int16_t DAEUnRegisterDirectMIDIClient(void* client)
{
    FIC_CALL(gDAE, 488, FicUnRegisterDirectMIDIClientProc, client);
}
uint8_t DAEIsAlive()
{
    // Since 1 is also the default, it does not prove that the engine is bound; only 0 is certain
    // to come from the routine itself.
    FIC_CALL_OR(gDAE, 489, FicIsAliveProc, 1, 1);
}
FicSection DAECreateCriticalSection()
{
    // A result of 0 means that there is no section to enter, leave or delete.
    FIC_CALL_OR(gDAE, 495, FicCreateCriticalSectionProc, 0, 0);
}
int16_t DAEDeleteCriticalSection(FicSection section)
{
    FIC_CALL(gDAE, 496, FicCriticalSectionProc, section);
}
int16_t DAEEnterCriticalSection(FicSection section)
{
    // On -2812 or -2802 no engine routine ran and the section is not held, so a caller that relies
    // on exclusion has to look at the result.
    FIC_CALL(gDAE, 497, FicCriticalSectionProc, section);
}
int16_t DAELeaveCriticalSection(FicSection section)
{
    FIC_CALL(gDAE, 498, FicCriticalSectionProc, section);
}

// Driver routines.
void* DSIGetShellList()
{
    // The three list getters share a type and differ by key: 9, 12 and 15. Null may mean an
    // unbound driver or a missing routine as well as a null from the driver.
    FIC_CALL_OR(gDSI, 9, DsiListProc, nullptr, nullptr);
}
void* DSIGetCardList()
{
    FIC_CALL_OR(gDSI, 12, DsiListProc, nullptr, nullptr);
}
void* DSIGetDSPList()
{
    FIC_CALL_OR(gDSI, 15, DsiListProc, nullptr, nullptr);
}
int16_t DSIResetDSP(FicDSP dsp)
{
    FIC_CALL(gDSI, 18, DsiDSPProc, dsp);
}
int16_t DSILoadShell(FicDSP dsp, FicShell shell)
{
    FIC_CALL(gDSI, 20, DsiLoadShellProc, dsp, shell);
}
int16_t DSIGetXWord(FicDSP dsp, int32_t address, int32_t* value)
{
    // The X, Y and P readers take the same arguments; keys 73, 74 and 75 choose between them.
    FIC_CALL(gDSI, 73, DsiGetWordProc, dsp, address, value);
}
int16_t DSIGetYWord(FicDSP dsp, int32_t address, int32_t* value)
{
    FIC_CALL(gDSI, 74, DsiGetWordProc, dsp, address, value);
}
int16_t DSIGetPWord(FicDSP dsp, int32_t address, int32_t* value)
{
    FIC_CALL(gDSI, 75, DsiGetWordProc, dsp, address, value);
}
int16_t DSIChangeXBits(FicDSP dsp, int32_t address, int32_t mask, int32_t bits)
{
    // Keys 76 to 78 follow the same X, Y, P order as the readers. Mask comes before bits, and as
    // both are int32_t a swap goes unnoticed.
    FIC_CALL(gDSI, 76, DsiChangeBitsProc, dsp, address, mask, bits);
}
int16_t DSIChangeYBits(FicDSP dsp, int32_t address, int32_t mask, int32_t bits)
{
    FIC_CALL(gDSI, 77, DsiChangeBitsProc, dsp, address, mask, bits);
}
int16_t DSIChangePBits(FicDSP dsp, int32_t address, int32_t mask, int32_t bits)
{
    FIC_CALL(gDSI, 78, DsiChangeBitsProc, dsp, address, mask, bits);
}
int16_t DSIExecute(FicDSP dsp, int16_t address)
{
    // The address is 16 bits wide here, unlike the int32_t addresses of the word and bit routines
    // above.
    FIC_CALL(gDSI, 79, DsiExecuteProc, dsp, address);
}
int16_t DSISetLeftRightBit(FicDSP dsp, int32_t value)
{
    FIC_CALL(gDSI, 80, DsiDSPWordProc, dsp, value);
}
int16_t DSIGetControlLatch(FicDSP dsp, int32_t value)
{
    FIC_CALL(gDSI, 81, DsiDSPWordProc, dsp, value);
}
int16_t DSISetControlLatch(FicDSP dsp, int32_t value)
{
    FIC_CALL(gDSI, 82, DsiDSPWordProc, dsp, value);
}
int16_t DSIInitShell(FicDSP dsp)
{
    FIC_CALL(gDSI, 83, DsiDSPProc, dsp);
}
int16_t DSIStartShell(FicDSP dsp)
{
    FIC_CALL(gDSI, 84, DsiDSPProc, dsp);
}
int16_t DSIPauseShell(FicDSP dsp)
{
    FIC_CALL(gDSI, 85, DsiDSPProc, dsp);
}
int16_t DSIResumeShell(FicDSP dsp)
{
    FIC_CALL(gDSI, 86, DsiDSPProc, dsp);
}
int16_t DSISetInputDelay(FicDSP dsp, int32_t value)
{
    FIC_CALL(gDSI, 87, DsiDSPWordProc, dsp, value);
}
int16_t DSISetOutputDelay(FicDSP dsp, int32_t value)
{
    FIC_CALL(gDSI, 88, DsiDSPWordProc, dsp, value);
}
int16_t DSIUpdateDSPPeripheral(FicDSP dsp)
{
    FIC_CALL(gDSI, 89, DsiDSPProc, dsp);
}
int16_t DSIGetDSPCodeInfo(FicDSP dsp, int16_t which, void* info)
{
    // The untyped pointer carries no size, so the caller must know how large a buffer the routine
    // expects for the given selector.
    FIC_CALL(gDSI, 90, DsiGetDSPCodeInfoProc, dsp, which, info);
}
int16_t DSISendLo24of32(FicDSP dsp, int32_t value, int32_t timeout)
{
    // DSIDoHostCommandWithData sends its words through this wrapper, one call per word, when the
    // driver has no combined routine.
    FIC_CALL(gDSI, 165, DsiSendProc, dsp, value, timeout);
}
int16_t DSISendLo24of32Check(FicDSP dsp, int32_t value, int32_t timeout)
{
    FIC_CALL(gDSI, 168, DsiSendProc, dsp, value, timeout);
}
int16_t DSIGetLo24ofS32(FicDSP dsp, int32_t* value, int32_t timeout)
{
    // The matching fallback read: each call fills one element of the caller's buffer.
    FIC_CALL(gDSI, 169, DsiReceiveProc, dsp, value, timeout);
}
int16_t DSIGetLo24ofS32Check(FicDSP dsp, int32_t* value, int32_t timeout)
{
    FIC_CALL(gDSI, 173, DsiReceiveProc, dsp, value, timeout);
}
int16_t DSIDoHostCommand(FicDSP dsp, uint16_t command, int32_t timeout)
{
    FIC_CALL(gDSI, 175, DsiDoHostCommandProc, dsp, command, timeout);
}
int16_t DSISetHostBit(FicDSP dsp, int16_t bit, uint8_t value)
{
    FIC_CALL(gDSI, 176, DsiSetHostBitProc, dsp, bit, value);
}
int16_t DSIGetHostBit(FicDSP dsp, int16_t bit, uint8_t* value)
{
    FIC_CALL(gDSI, 177, DsiGetHostBitProc, dsp, bit, value);
}
int16_t DSIWaitHostBit(FicDSP dsp, int16_t bit, uint8_t expected, int32_t timeout)
{
    // DSIDoHostCommandWhenPortEmpty relies on a zero result here meaning that the bit reached the
    // expected value; any other result stops it from issuing the command.
    FIC_CALL(gDSI, 178, DsiWaitHostBitProc, dsp, bit, expected, timeout);
}
int16_t DSIGetNextCard(FicCard card, FicCard* next)
{
    FIC_CALL(gDSI, 181, DsiGetNextCardProc, card, next);
}
int16_t DSIGetCardType(FicCard card, int16_t* type)
{
    FIC_CALL(gDSI, 186, DsiGetCardTypeProc, card, type);
}
uint8_t DSIIsDSP321(FicDSP dsp)
{
    // In this test and the next two, 0 means either a negative answer or that the driver could not
    // be asked. An error code would not do, because a non-zero byte would read as yes.
    FIC_CALL_OR(gDSI, 190, DsiDSPTestProc, 0, 0, dsp);
}
uint8_t DSIIsPresto(FicDSP dsp)
{
    FIC_CALL_OR(gDSI, 191, DsiDSPTestProc, 0, 0, dsp);
}
uint8_t DSIIsTDM2(FicDSP dsp)
{
    FIC_CALL_OR(gDSI, 192, DsiDSPTestProc, 0, 0, dsp);
}
int16_t DSIGetCardTypeFromDSP(FicDSP dsp, int16_t* type)
{
    FIC_CALL(gDSI, 193, DsiGetCardTypeFromDSPProc, dsp, type);
}
int16_t DSIDSPToDriverType(FicDSP dsp, int32_t* type)
{
    FIC_CALL(gDSI, 194, DsiDSPToDriverTypeProc, dsp, type);
}
int16_t DSIGetNextDSP(FicDSP dsp, FicDSP* next)
{
    FIC_CALL(gDSI, 195, DsiGetNextDSPProc, dsp, next);
}
int16_t DSIGetDSPClient(FicDSP dsp, void** client)
{
    // The getters for client, client value and shell share one type, with keys 196, 197 and 199;
    // key 198 between them is the client value's setter.
    FIC_CALL(gDSI, 196, DsiGetDSPPointerProc, dsp, client);
}
int16_t DSIGetDSPClientVal(FicDSP dsp, void** value)
{
    FIC_CALL(gDSI, 197, DsiGetDSPPointerProc, dsp, value);
}
int16_t DSISetDSPClientVal(FicDSP dsp, void* value)
{
    FIC_CALL(gDSI, 198, DsiSetDSPClientValProc, dsp, value);
}
int16_t DSIGetDSPShell(FicDSP dsp, void** shell)
{
    FIC_CALL(gDSI, 199, DsiGetDSPPointerProc, dsp, shell);
}
int16_t DSIGetDSPInfoRecord(FicDSP dsp, void* record78)
{
    FIC_CALL(gDSI, 200, DsiGetDSPInfoRecordProc, dsp, record78);
}
int16_t DSIGetDSPCoreType(FicDSP dsp, int32_t* type)
{
    FIC_CALL(gDSI, 201, DsiGetDSPCoreTypeProc, dsp, type);
}
FicShell DSICreateShell()
{
    // Null is the only failure sign, so the result needs a test before it goes to the shell
    // setters or DSILoadShell.
    FIC_CALL_OR(gDSI, 202, DsiCreateShellProc, nullptr, nullptr);
}
int16_t DSIDestroyShell(FicShell shell)
{
    FIC_CALL(gDSI, 203, DsiDestroyShellProc, shell);
}
int16_t DSISetShellID(FicShell shell, uintptr_t value)
{
    // Five shell setters use this one routine type and differ only in the key: 206, 208, 209, 210
    // and 212.
    FIC_CALL(gDSI, 206, DsiSetShellValueProc, shell, value);
}
int16_t DSISetShellIsStandard(FicShell shell, uint8_t value)
{
    FIC_CALL(gDSI, 208, DsiSetShellValueProc, shell, value);
}
int16_t DSISetShellMaxLocation(FicShell shell, uintptr_t value)
{
    FIC_CALL(gDSI, 209, DsiSetShellValueProc, shell, value);
}
int16_t DSISetShellDSPCode(FicShell shell, uintptr_t value)
{
    FIC_CALL(gDSI, 210, DsiSetShellValueProc, shell, value);
}
int16_t DSISetShellHostCodeHandler(FicShell shell, uintptr_t value)
{
    FIC_CALL(gDSI, 212, DsiSetShellValueProc, shell, value);
}

int16_t DSIDoHostCommandWhenPortEmpty(FicDSP dsp, uint16_t command, int32_t timeout)
{
    // Entry gives null for an unbound driver too. The fallback then ends at its first step, where
    // DSIWaitHostBit answers -2812, so no separate test is needed.
    if (auto routine = Entry<DsiDoHostCommandOnEmptyHostPortProc>(gDSI, 223))
        return routine(dsp, command, timeout);
    // The command may go out only once host bit 2 reads 1. The wait and the command each get the
    // full timeout, so together they can take longer than one timeout.
    const int16_t result = DSIWaitHostBit(dsp, 2, 1, timeout);
    if (result != 0)
        return result;
    return DSIDoHostCommand(dsp, command, timeout);
}

int16_t DSIDoHostCommandWithData(FicDSP dsp, uint16_t command, uint8_t dataFirst, int32_t readCount,
    int32_t* readBuffer, int32_t writeCount, const int32_t* writeBuffer)
{
    // The combined routine gets both buffers and the order flag in one call, and its result is
    // final: the word-by-word path does not run after it fails.
    if (auto routine = Entry<DsiDoHostCommandWithDataListProc>(gDSI, 224))
        return routine(dsp, command, dataFirst, readCount, readBuffer, writeCount, writeBuffer);
    // The caller passes no timeout, so every step of the fallback uses this one limit, which still
    // fits in int32_t.
    const int32_t kTimeout = 1000000000;
    // Stops at the first word that fails and returns its code; words already sent are not taken
    // back. A null buffer or a count of 0 or less sends nothing and counts as success.
    auto sendWords = [&]() -> int16_t {
        for (int32_t i = 0; i < writeCount && writeBuffer; ++i)
            if (int16_t r = DSISendLo24of32(dsp, writeBuffer[i], kTimeout))
                return r;
        return 0;
    };
    int16_t result = 0;
    // Words go out either before or after the command, never both. With dataFirst 1, two words to
    // write and one to read, the order is word 0, word 1, command, read; with dataFirst 0 it is
    // command, word 0, word 1, read.
    if (dataFirst && (result = sendWords()) != 0)
        return result;
    if ((result = DSIDoHostCommandWhenPortEmpty(dsp, command, kTimeout)) != 0)
        return result;
    if (!dataFirst && (result = sendWords()) != 0)
        return result;
    // Reading comes last in both orders. If word 2 of 4 fails, elements 0 and 1 are already filled
    // and the error is returned, so a non-zero result can leave the buffer partly written.
    for (int32_t i = 0; i < readCount && readBuffer; ++i)
        if ((result = DSIGetLo24ofS32(dsp, &readBuffer[i], kTimeout)) != 0)
            return result;
    return 0;
}
