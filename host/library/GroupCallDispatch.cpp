/*
 * Runs a bound group operation in a fixed sequence: singleton check, optional lock, optional
 * resource context, then the guarded call.
 */
#include "host/library/GroupCallDispatch.h"

#include "platform/hostsdk/HostErrorCodes.h"

int32_t& ResourceContextWord()
{
    static int32_t word = 0;
    return word;
}

int32_t CallGroupFunctorGuarded(SGenFuncRetLong& functor)
{
    return CallGuarded([&] { return functor(); });
}

int32_t DispatchGroupCall(SGenFuncRetLong& functor, bool useResourceContext, bool lock)
{
    CProcessGroupInterface* group = GroupSingleton();
    // This test must come first, because the functor dereferences the singleton without checking
    // it.
    if (!group)
        return HostError::kNoGroupSingleton;
    if (lock && HostCallLockLevel != 0)
        group->EnterLock();
    int32_t result;
    if (useResourceContext) {
        ResourceContextGuard guard(ResourceContextWord());
        result = CallGroupFunctorGuarded(functor);
    } else {
        result = CallGroupFunctorGuarded(functor);
    }
    if (lock && HostCallLockLevel != 0)
        group->LeaveLock();
    return result;
}
