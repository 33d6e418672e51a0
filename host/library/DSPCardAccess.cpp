/*
 * Answers questions about DSPs, cards and shells along one of two paths, chosen by a single
 * file-wide flag. While the flag is false, as it is at start, handles are cast to record structs
 * and their fields are used directly; once CheckDSPShellSupport sets it, the same calls go to the
 * DSI routines, and nothing here clears it again. The host-port calls ignore the flag and go
 * straight to the DSI routines. A shell must be destroyed on the path that created it, so the
 * check belongs before the first shell is made.
 */
#include "host/library/DSPCardAccess.h"

#include "host/library/CDAEError.h"
#include "host/library/HostFrameworkCalls.h"

#include <cstring>
#include <new>

namespace {

// Set once the driver is found to support DSP shells; then the driver routines are used.
bool gDriverRoutines = false;

SFicDSPRecord* Record(FicDSP dsp)
{
    return static_cast<SFicDSPRecord*>(dsp);
}

int16_t RecordCardType(FicDSP dsp)
{
    // The -1 stands for both a null DSP and a DSP without a card, so type comparisons simply fail
    // for them.
    SFicDSPRecord* record = Record(dsp);
    return record && record->fCard ? record->fCard->fType : int16_t(-1);
}

SFicShellRecord* Shell(FicShell shell)
{
    return static_cast<SFicShellRecord*>(shell);
}

} // namespace

int16_t DSPDoHostCommand(FicDSP dsp, uint16_t command, int32_t timeout)
{
    return DSIDoHostCommand(dsp, command, timeout);
}

int16_t DSPDoHostCommandWhenPortEmpty(FicDSP dsp, uint16_t command, int32_t timeout)
{
    return DSIDoHostCommandWhenPortEmpty(dsp, command, timeout);
}

int16_t DSPDoHostCommandWithData(FicDSP dsp, uint16_t command, uint8_t dataFirst, int32_t readCount,
    int32_t* readBuffer, int32_t writeCount, const int32_t* writeBuffer)
{
    return DSIDoHostCommandWithData(dsp, command, dataFirst, readCount, readBuffer, writeCount, writeBuffer);
}

int16_t DSPWaitHostFlag(FicDSP dsp, int32_t flag)
{
    int16_t bit;
    // The mapping is no plain shift: flags 1, 2 and 4 count down through bits 2, 1 and 0, while 8,
    // 16 and 32 count up from bit 7. Only single flags are accepted; a combination such as 3
    // returns -1 without touching the DSP.
    switch (flag) {
    case 1: bit = 2; break;
    case 2: bit = 1; break;
    case 4: bit = 0; break;
    case 8: bit = 7; break;
    case 16: bit = 8; break;
    case 32: bit = 9; break;
    default: return -1;
    }
    return DSIWaitHostBit(dsp, bit, 1, 1000000000);
}

int16_t DSPSendLo24of32(FicDSP dsp, int32_t value, int32_t timeout)
{
    return DSISendLo24of32(dsp, value, timeout);
}
int16_t DSPGetLo24ofS32(FicDSP dsp, int32_t* value, int32_t timeout)
{
    return DSIGetLo24ofS32(dsp, value, timeout);
}
int16_t DSPSendLo24of32Check(FicDSP dsp, int32_t value, int32_t timeout)
{
    return DSISendLo24of32Check(dsp, value, timeout);
}
int16_t DSPGetLo24ofS32Check(FicDSP dsp, int32_t* value, int32_t timeout)
{
    return DSIGetLo24ofS32Check(dsp, value, timeout);
}
int16_t DSPSetHostBit(FicDSP dsp, int16_t bit, uint8_t value)
{
    return DSISetHostBit(dsp, bit, value);
}
int16_t DSPGetHostBit(FicDSP dsp, int16_t bit, uint8_t* value)
{
    return DSIGetHostBit(dsp, bit, value);
}

bool IsDSIShellSupportOn()
{
    return gDriverRoutines;
}

void GetDSPCardData(FicDSP dsp, void** out)
{
    if (!out)
        return;
    // A null result can mean the driver path, a null DSP or a missing card, so callers cannot tell
    // these apart.
    SFicDSPRecord* record = Record(dsp);
    *out = !gDriverRoutines && record && record->fCard ? record->fCard->fData : nullptr;
}

bool IsDSP321(FicDSP dsp)
{
    if (gDriverRoutines)
        return DSIIsDSP321(dsp) != 0;
    return Record(dsp) && (Record(dsp)->fFlags & (1u << 9)) != 0;
}

bool IsPrestoDSP(FicDSP dsp)
{
    if (gDriverRoutines)
        return DSIIsPresto(dsp) != 0;
    // On type 28 and 31 cards the DSP's position decides as well: position 3 is refused on type 28
    // but accepted on type 31. A null DSP has type -1, so its substitute position 0 never matters.
    const int16_t type = RecordCardType(dsp);
    const int16_t position = Record(dsp) ? Record(dsp)->fPosition : 0;
    return type == 26 || (type == 28 && position < 3) || (type == 31 && position < 4);
}

bool IsCardType21(FicDSP dsp)
{
    // The result code is ignored here, so the preset -1 gives the comparison a defined value that
    // cannot match if the call writes nothing.
    int16_t type = -1;
    GetCardTypeFromDSP(dsp, &type);
    return type == 21;
}

bool IsCardType18(FicDSP dsp)
{
    int16_t type = -1;
    GetCardTypeFromDSP(dsp, &type);
    return type == 18;
}

int16_t GetCardTypeFromDSP(FicDSP dsp, int16_t* type)
{
    if (gDriverRoutines)
        return DSIGetCardTypeFromDSP(dsp, type);
    // On the record path the return is 0 even for a null DSP; only the -1 written to type shows
    // that no card was found.
    if (type)
        *type = RecordCardType(dsp);
    return 0;
}

int16_t DSPToDriverType(FicDSP dsp, int32_t* type)
{
    if (gDriverRoutines)
        return DSIDSPToDriverType(dsp, type);
    if (!type)
        return 0;
    switch (RecordCardType(dsp)) {
    case 10: *type = 1072; break;
    case 18: *type = 60960; break;
    case 20: *type = 61056; break;
    case 21: *type = 61072; break;
    case 25:
    case 26:
    case 28:
    case 29:
    case 31: *type = 61120; break;
    default: *type = -1; break;
    }
    return 0;
}

int16_t GetNextDSP(FicDSP dsp, FicDSP* next)
{
    if (gDriverRoutines)
        return DSIGetNextDSP(dsp, next);
    // Null marks the end of the list, which is what stops loops such as the one in AnyDSPIsDSP321.
    if (next)
        *next = Record(dsp) ? Record(dsp)->fNext : nullptr;
    return 0;
}

int16_t GetDSPClient(FicDSP dsp, void** client)
{
    if (gDriverRoutines)
        return DSIGetDSPClient(dsp, client);
    if (client)
        *client = Record(dsp) ? Record(dsp)->fClient : nullptr;
    return 0;
}

int16_t GetDSPClientVal(FicDSP dsp, void** value)
{
    if (gDriverRoutines)
        return DSIGetDSPClientVal(dsp, value);
    if (value)
        *value = Record(dsp) ? Record(dsp)->fClientValue : nullptr;
    return 0;
}

int16_t SetDSPClientVal(FicDSP dsp, void* value)
{
    if (gDriverRoutines)
        return DSISetDSPClientVal(dsp, value);
    // A null DSP is ignored and still answers 0, so success does not prove that the value was
    // stored.
    if (Record(dsp))
        Record(dsp)->fClientValue = value;
    return 0;
}

int16_t GetDSPShell(FicDSP dsp, void** shell)
{
    if (gDriverRoutines)
        return DSIGetDSPShell(dsp, shell);
    if (shell)
        *shell = Record(dsp) ? Record(dsp)->fShell : nullptr;
    return 0;
}

int16_t GetDSPInfoRecord(FicDSP dsp, void* record78)
{
    if (gDriverRoutines)
        return DSIGetDSPInfoRecord(dsp, record78);
    // The size comes from the fInfo field, so the caller's buffer must hold all of it. With a null
    // DSP the buffer stays untouched and the answer is still 0.
    if (record78 && Record(dsp))
        std::memcpy(record78, Record(dsp)->fInfo, sizeof Record(dsp)->fInfo);
    return 0;
}

int16_t GetDSPCoreType(FicDSP dsp, int32_t* type)
{
    if (gDriverRoutines)
        return DSIGetDSPCoreType(dsp, type);
    if (type)
        *type = Record(dsp) ? Record(dsp)->fCoreType : 0;
    return 0;
}

FicShell CreateDSPShell()
{
    if (gDriverRoutines)
        return DSICreateShell();
    // The nothrow form turns a failed allocation into a null shell, which the setters below accept
    // on the record path and ignore.
    return new (std::nothrow) SFicShellRecord{};
}

int16_t DestroyDSPShell(FicShell shell)
{
    if (gDriverRoutines)
        return DSIDestroyShell(shell);
    // Deleting a null shell does nothing, so a failed CreateDSPShell needs no special case on this
    // path.
    delete Shell(shell);
    return 0;
}

// Generates one setter per shell field from its name, driver routine, record field and value type.
// The driver's code is passed on; the record path returns 0 even when a null shell leaves nothing
// to set.
#define SHELL_SETTER(Name, Routine, field, Type)                                                                       \
    int16_t Name(FicShell shell, Type value)                                                                           \
    {                                                                                                                  \
        if (gDriverRoutines)                                                                                           \
            return Routine(shell, value);                                                                              \
        if (Shell(shell))                                                                                              \
            Shell(shell)->field = value;                                                                               \
        return 0;                                                                                                      \
    }

SHELL_SETTER(SetDSPShellID, DSISetShellID, fID, uintptr_t)
SHELL_SETTER(SetDSPShellIsStandard, DSISetShellIsStandard, fIsStandard, uint8_t)
SHELL_SETTER(SetDSPShellMaxLocation, DSISetShellMaxLocation, fMaxLocation, uintptr_t)
SHELL_SETTER(SetDSPShellCode, DSISetShellDSPCode, fCode, uintptr_t)
SHELL_SETTER(SetDSPShellHostCodeHandler, DSISetShellHostCodeHandler, fHostCodeHandler, uintptr_t)

#undef SHELL_SETTER

bool AnyDSPIsDSP321()
{
    for (FicDSP dsp = DSIGetDSPList(); dsp;) {
        if (IsDSP321(dsp))
            return true;
        FicDSP next = nullptr;
        // A failed step ends the search with false, so DSPs further along the list are not
        // examined.
        if (GetNextDSP(dsp, &next) != 0)
            return false;
        dsp = next;
    }
    return false;
}

bool HasTDM2Card()
{
    // The driver path asks about each DSP in turn, while the record path never looks at DSPs and
    // judges by card type alone.
    if (gDriverRoutines) {
        for (FicDSP dsp = DSIGetDSPList(); dsp;) {
            if (DSIIsTDM2(dsp))
                return true;
            FicDSP next = nullptr;
            if (DSIGetNextDSP(dsp, &next) != 0)
                return false;
            dsp = next;
        }
        return false;
    }
    for (auto* card = static_cast<SFicCardRecord*>(DSIGetCardList()); card; card = card->fNext) {
        const int16_t t = card->fType;
        if (t == 25 || t == 26 || t == 28 || t == 30 || t == 31)
            return true;
    }
    return false;
}

bool HasCardOfType(int16_t type)
{
    // The library is initialised before the card list is fetched. HasTDM2Card does not do this
    // itself when called directly.
    ThrowDAEErrorIfCode(InitDSILibrary());
    void* cards = DSIGetCardList();
    // Type 29 is answered for a whole group of cards: on the record path a card of type 26, for
    // example, satisfies it.
    if (type == 29)
        return HasTDM2Card();
    if (gDriverRoutines) {
        for (FicCard card = cards; card;) {
            int16_t cardType = -1;
            // A card whose type cannot be read is skipped and the search goes on, whereas a failed
            // step to the next card ends it with false.
            if (DSIGetCardType(card, &cardType) == 0 && cardType == type)
                return true;
            FicCard next = nullptr;
            if (DSIGetNextCard(card, &next) != 0)
                return false;
            card = next;
        }
        return false;
    }
    for (auto* card = static_cast<SFicCardRecord*>(cards); card; card = card->fNext)
        if (card->fType == type)
            return true;
    return false;
}

int16_t CheckDSPShellSupport()
{
    FicDSP first = DSIGetDSPList();
    // A type 18 card leaves the flag as it is, whatever the driver could do. This call can also
    // throw, so the function may end without returning a code.
    if (HasCardOfType(18))
        return 0;
    void* shell = nullptr;
    // Only the result code matters: the shell obtained is not used. With an empty DSP list there
    // is nothing to probe and the flag is not set.
    if (first && DSIGetDSPShell(first, &shell) == 0)
        gDriverRoutines = true;
    return 0;
}
