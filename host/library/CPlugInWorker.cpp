/*
 * Ties a processing callback and its object lists to an owning plug-in and the plug-in manager for
 * the worker's whole lifetime.
 */
#include "host/library/CPlugInWorker.h"

#include <vector>

#include "host/library/CPlugIn.h"
#include "host/library/PlugInManagerService.h"

CPlugInWorker::CPlugInWorker(CPlugIn* owner, PlugInProcessCallback callback, const char* name)
    : m_owner(owner), m_callback(callback), m_name(name), m_flag(0)
{
    if (owner)
        owner->GetWorkerList().Add(this);
    RegisterWithPlugInManager(this, kWorkerObjectKind);
}

CPlugInWorker::~CPlugInWorker()
{
    if (m_owner)
        m_owner->GetWorkerList().Remove(this);
    UnregisterWithPlugInManager(this);
}

// Flattens the worker into one array of words. With all four lists empty that is 9 words; each
// listed object adds one.
void CPlugInWorker::Describe()
{
    std::vector<uintptr_t> words = {6, reinterpret_cast<uintptr_t>(m_callback), 4};
    for (const CObjectList* list : {&m_data, &m_inputs, &m_outputs, &m_fourth}) {
        words.push_back(uintptr_t(list->GetCount()));
        for (void* object : list->GetObjects())
            words.push_back(reinterpret_cast<uintptr_t>(object));
    }
    words.push_back(reinterpret_cast<uintptr_t>(m_name));
    // Going through uint32_t keeps a negative flag from being sign-extended in a wider word.
    words.push_back(uintptr_t(uint32_t(m_flag)));
    SendToPlugInManager(this, words.data(), int32_t(words.size()));
}
