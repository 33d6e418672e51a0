#include "host/library/CPlugInWorker.h"

#include <vector>

#include "host/library/CPlugIn.h"
#include "host/library/PlugInManagerService.h"

CPlugInWorker::CPlugInWorker(CPlugIn* owner, PlugInProcessCallback callback, const char* name)
    : mOwner(owner), mCallback(callback), mName(name), mFlag(0)
{
    if (owner)
        owner->GetWorkerList().Add(this);
    RegisterWithPlugInManager(this, kWorkerObjectKind);
}

CPlugInWorker::~CPlugInWorker()
{
    if (mOwner)
        mOwner->GetWorkerList().Remove(this);
    UnregisterWithPlugInManager(this);
}

void CPlugInWorker::Describe()
{
    std::vector<uintptr_t> words = {6, reinterpret_cast<uintptr_t>(mCallback), 4};
    for (const CObjectList* list : {&mData, &mInputs, &mOutputs, &mFourth}) {
        words.push_back(uintptr_t(list->GetCount()));
        for (void* object : list->GetObjects())
            words.push_back(reinterpret_cast<uintptr_t>(object));
    }
    words.push_back(reinterpret_cast<uintptr_t>(mName));
    words.push_back(uintptr_t(uint32_t(mFlag)));
    SendToPlugInManager(this, words.data(), int32_t(words.size()));
}
