// The routine table: one entry routine per host selector. Each routine binds
// its group operation and arguments in a functor and dispatches it with the
// lock and guard flags of its selector.
#include "host/library/GroupCallDispatch.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/PlugInEntryPoints.h"

namespace {

// When a routine asks for the group lock.
enum ELockKind
{
    // Asks for the lock whatever the host's lock level is.
    kLockAlways,
    // Asks for the lock from level 99 upwards.
    kLockAbove98,
    // Asks for the lock from level 100 upwards, so it differs from kLockAbove98 at level 99 only.
    kLockFrom100
};

// Turns a lock kind into the flag for DispatchGroupCall by comparing it with HostCallLockLevel. At
// level 98 only kLockAlways gives true, at level 99 kLockAbove98 joins it, and at level 100 all
// three kinds do.
constexpr bool WantsLock(ELockKind kind)
{
    return kind == kLockAlways || (kind == kLockAbove98 ? HostCallLockLevel > 98 : HostCallLockLevel >= 100);
}

// The primary template is declared but not defined, so a member that the specialization below does
// not match, such as one with another return type, stops the build instead of producing a wrong
// routine.
template <typename TMember, TMember Member, bool Guard, ELockKind Lock>
struct TEntryRoutine;

// Takes the argument list apart from the member pointer's type, so the routine gets exactly the
// member's parameters. Changing a parameter of a group member therefore changes what the host must
// pass for its selector, without any edit in this table.
template <typename... TArgs, int32_t (CProcessGroupInterface::*Member)(TArgs...), bool Guard, ELockKind Lock>
struct TEntryRoutine<int32_t (CProcessGroupInterface::*)(TArgs...), Member, Guard, Lock>
{
    // Being static, this has an ordinary function address that can go into the table. The group
    // object is not among the arguments: the functor carries just the member and its arguments,
    // and the dispatch has to supply the object.
    static int32_t Routine(TArgs... args)
    {
        // The functor lives on this stack frame, so it is valid only until the dispatch returns.
        TGroupFunc<TArgs...> functor(Member, args...);
        // The result of the dispatch goes back to the host unchanged. Guard and Lock are template
        // arguments, so two selectors that differ only in a flag get separate routines.
        return DispatchGroupCall(functor, Guard, WantsLock(Lock));
    }
};

// Names the member twice, once for its type and once for its value, because the template takes
// both. The member must not be overloaded, or decltype cannot choose one. The cast erases the
// signature, so whoever calls the routine must call it with the member's own parameter types; the
// compiler no longer checks this.
#define ROUTINE(member, guard, lock)                                                                                   \
    reinterpret_cast<FicRoutine>(&TEntryRoutine<decltype(&CProcessGroupInterface::member),                             \
                                 &CProcessGroupInterface::member, guard, lock>::Routine)

// Selectors the host calls without anything to do.
int32_t StubRoutine()
{
    // Reads no arguments and reports success, so the host goes on as if the call had been handled.
    return 0;
}

// Selector 98 clears the byte its fourth argument points to.
int32_t Stub98Routine(uintptr_t, uintptr_t, uintptr_t, uint8_t* flag)
{
    // A null pointer is accepted and still answers 0; there is just nothing to clear.
    if (flag)
        *flag = 0;
    return 0;
}

// Both stubs are entered directly and never pass through DispatchGroupCall, so they take no lock,
// use no guard and need no group.
const FicRoutine Stub = reinterpret_cast<FicRoutine>(&StubRoutine);
const FicRoutine Stub98 = reinterpret_cast<FicRoutine>(&Stub98Routine);

// Maps a selector to its routine, or to null where there is none. The numbers have gaps: 11, 13,
// 21, 26, 34, 60, 61, 106 and 107 have no case and fall to the default. The selector number is the
// contract with the host, so a case may be moved in the list but not renumbered. In each ROUTINE
// the second argument is the guard flag and the third the lock kind.
FicRoutine LookUp(uint32_t selector)
{
    switch (selector) {
    // Drawing asks for the lock only above level 98, and so does SetViewPort at selector 47; the
    // other view calls ask for it at every level. Unlike selector 47, this one is dispatched with
    // the guard flag off.
    case 0: return ROUTINE(UpdateView, false, kLockAbove98);
    case 1: return ROUTINE(ViewMouseDown, true, kLockAlways);
    case 2: return ROUTINE(ViewKeyDown, true, kLockAlways);
    case 3: return ROUTINE(DoIdleEvent, true, kLockAlways);
    case 4: return ROUTINE(GetViewRect, true, kLockAlways);
    case 5: return ROUTINE(GetTypeName, true, kLockAlways);
    case 6: return ROUTINE(GetTypeIDs, true, kLockAlways);
    case 7: return ROUTINE(SetSampleRate, true, kLockAlways);
    case 8: return ROUTINE(ActivateView, true, kLockAlways);
    case 9: return ROUTINE(DeactivateView, true, kLockAlways);
    case 10: return ROUTINE(GetInputCount, true, kLockAlways);
    case 12: return ROUTINE(GetName, true, kLockAlways);
    case 14: return ROUTINE(SetHostCallbackFromHost, true, kLockAlways);
    case 15: return ROUTINE(GetTypeAnswerZero, true, kLockAlways);
    case 16: return ROUTINE(GetTypeAnswerZeroB, true, kLockAlways);
    case 17: return ROUTINE(GetOutputCount, true, kLockAlways);
    case 18: return ROUTINE(GetTypeAnswerZeroC, true, kLockAlways);
    case 19: return ROUTINE(CreateProcess, true, kLockAlways);
    case 20: return ROUTINE(ReleaseProcess, true, kLockAlways);
    case 22: return ROUTINE(GetNumEnabledTypes, true, kLockAlways);
    case 23: return ROUTINE(SetHostFlagA, true, kLockAlways);
    case 24: return ROUTINE(SetHostFlagB, true, kLockAlways);
    case 25: return ROUTINE(GetTypeAnswerOut, true, kLockAlways);
    case 27: return ROUTINE(IsInputConnected, true, kLockAlways);
    case 28: return ROUTINE(IsInputFree, true, kLockAlways);
    case 29: return ROUTINE(IsOutputConnected, true, kLockAlways);
    case 30: return ROUTINE(AttachInput, true, kLockAlways);
    case 31: return ROUTINE(AttachOutput, true, kLockAlways);
    case 32: return ROUTINE(DetachInput, true, kLockAlways);
    case 33: return ROUTINE(DetachOutput, true, kLockAlways);
    // Selectors 35 to 38 turn the guard flag off but still always ask for the lock; the two flags
    // are independent of each other.
    case 35: return ROUTINE(GetGroupValueA, false, kLockAlways);
    case 36: return ROUTINE(GetInstanceHostValues, false, kLockAlways);
    case 37: return ROUTINE(GetInstanceHostValuesB, false, kLockAlways);
    case 38: return ROUTINE(SetHostContext, false, kLockAlways);
    case 39: return ROUTINE(SetBypass, true, kLockAlways);
    case 40: return ROUTINE(GetNumControls, false, kLockAlways);
    case 41: return ROUTINE(GetControlHostFlag, false, kLockAlways);
    case 42: return ROUTINE(GetControlNumSteps, false, kLockAlways);
    // A stub is not the same as a gap: here the host receives a routine that answers 0, while for
    // a selector without a case it gets kNoRoutine and no routine at all.
    case 43: return Stub;
    case 44: return ROUTINE(GetControlName, false, kLockAlways);
    case 45: return ROUTINE(GetControlValue, false, kLockAlways);
    // Runs with the guard flag off, whereas SetControlValueInternal at selector 99 has it on, so
    // the two ways of setting a value are not interchangeable in how they are dispatched.
    case 46: return ROUTINE(SetControlValue, false, kLockAlways);
    case 47: return ROUTINE(SetViewPort, true, kLockAbove98);
    case 48: return ROUTINE(SetViewOrigin, true, kLockAlways);
    case 49: return ROUTINE(GetViewID, true, kLockAlways);
    case 50: return ROUTINE(AnswerSelector50, true, kLockAlways);
    case 51: return ROUTINE(AnswerSelector51, true, kLockAlways);
    case 52: return ROUTINE(AnswerSelector52, true, kLockAlways);
    case 53: return ROUTINE(AnswerSelector53, false, kLockAlways);
    case 54: return ROUTINE(AnswerSelector54, false, kLockAlways);
    case 55: return ROUTINE(AnswerSelector55, false, kLockAlways);
    case 56: return Stub;
    case 57: return Stub;
    case 58: return Stub;
    case 59: return ROUTINE(GetTypeAnswerZeroD, false, kLockAlways);
    case 62: return ROUTINE(GetNumChunks, false, kLockAlways);
    case 63: return ROUTINE(GetChunkIDByIndex, false, kLockAlways);
    case 64: return ROUTINE(GetChunkName, false, kLockAlways);
    case 65: return ROUTINE(GetChunkSize, false, kLockAlways);
    case 66: return ROUTINE(GetChunk, false, kLockAlways);
    case 67: return ROUTINE(SetChunk, false, kLockAlways);
    case 68: return ROUTINE(GetPlugInSpec, false, kLockAlways);
    case 69: return ROUTINE(SetInstancesByteA, true, kLockAlways);
    case 70: return ROUTINE(GroupAnswerZeroF, true, kLockAlways);
    case 71: return ROUTINE(AnswerSelector71, false, kLockAlways);
    case 72: return ROUTINE(SetInstancesByteB, true, kLockAlways);
    case 73: return ROUTINE(GetTDMAutoElements, false, kLockAlways);
    // One of three selectors, with 105 and 144, that ask for the lock only from level 100; at
    // level 99 it is dispatched without it.
    case 74: return ROUTINE(GetTDMAutoPointer, false, kLockAlways);
    case 75: return ROUTINE(GroupAnswerZeroE, false, kLockFrom100);
    case 76: return Stub;
    case 77: return Stub;
    case 78: return Stub;
    case 79: return ROUTINE(GetTypeShortAnswer, true, kLockAlways);
    case 80: return ROUTINE(GetShortAnswer, true, kLockAlways);
    case 81: return ROUTINE(AddDeltaToControlValue, true, kLockAlways);
    case 82: return ROUTINE(GetControlAuxA, true, kLockAlways);
    case 83: return Stub;
    case 84: return Stub;
    case 85: return ROUTINE(GetInstanceNameID, true, kLockAlways);
    case 86: return ROUTINE(GetControlNameID, true, kLockAlways);
    case 87: return ROUTINE(GetControlIndexAtPoint, true, kLockAlways);
    case 88: return ROUTINE(GetControlAuxC, true, kLockAlways);
    case 89: return ROUTINE(GetControlAuxB, true, kLockAlways);
    case 90: return ROUTINE(ControlValueToDisplayTextBySpecifier, true, kLockAlways);
    case 91: return ROUTINE(EnableTypeByID, false, kLockAlways);
    case 92: return ROUTINE(GetTypeID, false, kLockAlways);
    case 93: return ROUTINE(GetTypeSupport, false, kLockAlways);
    case 94: return ROUTINE(GetStemInfo, false, kLockAlways);
    case 95: return ROUTINE(AcceptStemInfo, false, kLockAlways);
    case 96: return ROUTINE(AnswerSelector96BySpecifier, false, kLockAlways);
    case 97: return ROUTINE(AnswerSelector97BySpecifier, false, kLockAlways);
    // The only selector with this stub: the plain one would answer 0 too but leave the caller's
    // byte as it was.
    case 98: return Stub98;
    case 99: return ROUTINE(SetControlValueInternal, true, kLockAlways);
    case 100: return ROUTINE(AddDeltaToControlValueInternal, true, kLockAlways);
    case 101: return ROUTINE(AnswerSelector101, false, kLockAlways);
    case 102: return ROUTINE(AnswerSelector102, false, kLockAlways);
    case 103: return ROUTINE(AnswerSelector103, false, kLockAlways);
    case 104: return ROUTINE(AnswerSelector104, false, kLockAlways);
    // The processing call asks for neither the guard nor, below level 100, the lock. Changing
    // either flag changes how every processing call that comes through this selector is
    // dispatched.
    case 105: return ROUTINE(ProcessingHook, false, kLockFrom100);
    case 108: return ROUTINE(GetModeName, false, kLockAlways);
    case 109: return ROUTINE(GetControlDefaultValue, true, kLockAlways);
    case 110: return ROUTINE(GetControlChangeCount, true, kLockAlways);
    case 111: return ROUTINE(SetHostState, true, kLockAlways);
    // Selectors 112 to 119 are all answered with 0 and reach no group code.
    case 112: return Stub;
    case 113: return Stub;
    case 114: return Stub;
    case 115: return Stub;
    case 116: return Stub;
    case 117: return Stub;
    case 118: return Stub;
    case 119: return Stub;
    case 120: return ROUTINE(GetTableCount, false, kLockAlways);
    case 121: return ROUTINE(GetTableElementBySpecifier, false, kLockAlways);
    case 122: return ROUTINE(SetHostValue3, true, kLockAlways);
    case 123: return ROUTINE(AudioSuiteRegionA, true, kLockAlways);
    case 124: return ROUTINE(AudioSuiteRegionB, true, kLockAlways);
    case 125: return ROUTINE(SetTypeSetting, true, kLockAlways);
    case 126: return ROUTINE(GetControlViewState, true, kLockAlways);
    case 127: return ROUTINE(SetControlViewState, true, kLockAlways);
    case 128: return ROUTINE(CompareChunk, false, kLockAlways);
    case 129: return ROUTINE(HasTableEntry, false, kLockAlways);
    case 130: return ROUTINE(SetHostValue4, true, kLockAlways);
    case 131: return ROUTINE(GetControlNameOfLengthBySpecifier, false, kLockAlways);
    case 132: return ROUTINE(GetTypeFlagAnswer, false, kLockAlways);
    case 133: return ROUTINE(GetTypeAnswerOne, true, kLockAlways);
    case 134: return ROUTINE(GetTypeFlags, true, kLockAlways);
    case 135: return ROUTINE(QueryTypeFlags, true, kLockAlways);
    case 136: return ROUTINE(QueryGroupFeature, false, kLockAlways);
    case 137: return ROUTINE(GetPlugInSpecRecord, true, kLockAlways);
    case 138: return ROUTINE(GetPlugInSpecForStemSpecifiers, false, kLockAlways);
    case 139: return ROUTINE(SetHostRecord, true, kLockAlways);
    case 140: return ROUTINE(GetHostRecord, true, kLockAlways);
    case 141: return ROUTINE(AnswerSelector141, true, kLockAlways);
    case 142: return ROUTINE(AnswerSelector142, true, kLockAlways);
    case 143: return ROUTINE(AnswerSelector143, true, kLockAlways);
    // Combines the guard with the level 100 lock; the other two selectors of that lock kind, 75
    // and 105, are unguarded.
    case 144: return ROUTINE(AnswerSelector144, true, kLockFrom100);
    case 145: return ROUTINE(GetLongAnswer, true, kLockAlways);
    case 146: return ROUTINE(AnswerSelector146, true, kLockAlways);
    case 147: return ROUTINE(AnswerSelector147, true, kLockAlways);
    case 148: return ROUTINE(AnswerSelector148, true, kLockAlways);
    case 149: return ROUTINE(AnswerSelector149, true, kLockAlways);
    case 150: return ROUTINE(AnswerSelector150, true, kLockAlways);
    case 151: return ROUTINE(AnswerSelector151, true, kLockAlways);
    case 152: return ROUTINE(AnswerSelector152, true, kLockAlways);
    case 153: return ROUTINE(AnswerSelector153, true, kLockAlways);
    case 154: return ROUTINE(AnswerSelector154, true, kLockAlways);
    case 155: return ROUTINE(AnswerSelector155, true, kLockAlways);
    case 156: return ROUTINE(AnswerSelector156, true, kLockAlways);
    case 157: return ROUTINE(AnswerSelector157, true, kLockAlways);
    case 158: return ROUTINE(AnswerSelector158, true, kLockAlways);
    case 159: return ROUTINE(AnswerSelector159, true, kLockAlways);
    case 160: return ROUTINE(AnswerSelector160, true, kLockAlways);
    case 161: return ROUTINE(AnswerSelector161, true, kLockAlways);
    case 162: return ROUTINE(AnswerSelector162, true, kLockAlways);
    case 163: return ROUTINE(AnswerSelector163, true, kLockAlways);
    case 164: return ROUTINE(AnswerSelector164, true, kLockAlways);
    case 165: return ROUTINE(AnswerSelector165, true, kLockAlways);
    case 166: return ROUTINE(GetTypeHostPair, true, kLockAlways);
    case 167: return ROUTINE(GetTypeHostWord, true, kLockAlways);
    case 168: return ROUTINE(AnswerSelector168, true, kLockAlways);
    case 169: return ROUTINE(AnswerSelector169, true, kLockAlways);
    case 170: return ROUTINE(AnswerSelector170, true, kLockAlways);
    case 171: return ROUTINE(AnswerSelector171, true, kLockAlways);
    case 172: return ROUTINE(GetReleaseObject, true, kLockAlways);
    case 173: return ROUTINE(AnswerSelector173, true, kLockAlways);
    // Reached by the gaps in the numbering and by anything above 173; RoutineForSelector turns the
    // null into an error code.
    default: return nullptr;
    }
}

} // namespace

// Gives the host the routine of a selector, or kNoRoutine. A null out is allowed, which makes the
// call a plain test of whether the selector is supported.
int32_t RoutineForSelector(uint32_t selector, FicRoutine* out)
{
    // Cleared before any check, so a caller that ignores the result finds null and not an old
    // pointer.
    if (out)
        *out = nullptr;
    // A new selector needs both a case in LookUp and a kFicLastSelector that is high enough, or it
    // is refused here before the switch is reached. The selector is unsigned, so a negative number
    // converted to it is very large and is normally refused here as well.
    if (selector > kFicLastSelector)
        return HostError::kNoRoutine;
    const FicRoutine routine = LookUp(selector);
    // A gap within the range gives the same code as a selector beyond it: 11 passes the check
    // above, finds no case and ends here.
    if (!routine)
        return HostError::kNoRoutine;
    // Written only on success, so a non-null pointer and a result of 0 go together.
    if (out)
        *out = routine;
    return 0;
}
