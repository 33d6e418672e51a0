#include "framework/foundation/system/CMTEventProvider.h"

#include "framework/foundation/core/CAutoLock.h"

namespace Morvik {
namespace System {

using Core::CAutoLock;
using Core::CEventProvider;
using Core::ICommand;

CMTEventProvider::CMTEventProvider() : m_listened(false)
{
}

CMTEventProvider::~CMTEventProvider()
{
}

void CMTEventProvider::AddListener(ICommand* listener)
{
    CAutoLock lock(&m_lock);
    CEventProvider::AddListener(listener);
    NoteListeners();
}

void CMTEventProvider::AddListener(ICommand& listener)
{
    // The base's reference form adds through the pointer form above.
    CAutoLock lock(&m_lock);
    CEventProvider::AddListener(listener);
}

void CMTEventProvider::RemoveListener(ICommand*& listener, bool deleteIt)
{
    CAutoLock lock(&m_lock);
    CEventProvider::RemoveListener(listener, deleteIt);
    NoteListeners();
}

void CMTEventProvider::RemoveListener(ICommand* listener)
{
    CAutoLock lock(&m_lock);
    CEventProvider::RemoveListener(listener);
    NoteListeners();
}

void CMTEventProvider::Notify()
{
    // A listener that another thread adds meanwhile misses it, as it would had this taken the lock first.
    if (!m_listened.load(std::memory_order_acquire))
        return;
    CAutoLock lock(&m_lock);
    CEventProvider::Notify();
    // Listeners removed during the walk leave the list only at its end.
    NoteListeners();
}

void CMTEventProvider::NoteListeners()
{
    m_listened.store(HasListeners(), std::memory_order_release);
}

} // namespace System
} // namespace Morvik
