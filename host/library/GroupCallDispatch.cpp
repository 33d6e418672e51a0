#include "host/library/GroupCallDispatch.h"

#include "host/library/CDAEError.h"
#include "platform/hostsdk/HostErrorCodes.h"

#include <new>

int32_t& ResourceContextWord()
{
    static int32_t word = 0;
    return word;
}

int32_t CallGroupFunctorGuarded(SGenFuncRetLong& functor)
{
    try {
        return functor();
    } catch (const std::bad_alloc&) {
        return HostError::kOutOfMemory;
    } catch (const CDAEError& error) {
        return error.Code();
    } catch (...) {
        return HostError::kUnexpected;
    }
}

int32_t DispatchGroupCall(SGenFuncRetLong& functor, bool useResourceContext, bool lock)
{
    CProcessGroupInterface* group = GroupSingleton();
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
