#include "framework/foundation/system/CMTEventProvider.h"

#include "framework/foundation/core/CAutoLock.h"

namespace Morvik {
namespace System {

using Core::CAutoLock;
using Core::CEventProvider;
using Core::ICommand;

CMTEventProvider::CMTEventProvider()
{
}

CMTEventProvider::~CMTEventProvider()
{
}

void CMTEventProvider::AddListener(ICommand* listener)
{
    CAutoLock lock(&m_lock);
    CEventProvider::AddListener(listener);
}

void CMTEventProvider::AddListener(ICommand& listener)
{
    CAutoLock lock(&m_lock);
    CEventProvider::AddListener(listener);
}

void CMTEventProvider::RemoveListener(ICommand*& listener, bool deleteIt)
{
    CAutoLock lock(&m_lock);
    CEventProvider::RemoveListener(listener, deleteIt);
}

void CMTEventProvider::RemoveListener(ICommand* listener)
{
    CAutoLock lock(&m_lock);
    CEventProvider::RemoveListener(listener);
}

void CMTEventProvider::Notify()
{
    CAutoLock lock(&m_lock);
    CEventProvider::Notify();
}

} // namespace System
} // namespace Morvik
