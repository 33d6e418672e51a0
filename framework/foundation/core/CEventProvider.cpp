#include "framework/foundation/core/CEventProvider.h"

#include "framework/foundation/core/CWorkBudget.h"

namespace Morvik {
namespace Core {

CEventProvider::CEventProvider()
{
}

CEventProvider::~CEventProvider()
{
}

void CEventProvider::AddListener(ICommand* listener)
{
    m_listeners.Add(listener);
}

void CEventProvider::AddListener(ICommand& listener)
{
    // Through the virtual form, so an override of it serves both.
    AddListener(&listener);
}

void CEventProvider::RemoveListener(ICommand*& listener, bool deleteIt)
{
    if (!listener)
        return;
    m_listeners.Remove(listener);
    if (deleteIt) {
        delete listener;
        listener = nullptr;
    }
}

void CEventProvider::RemoveListener(ICommand* listener)
{
    m_listeners.Remove(listener);
}

void CEventProvider::Notify()
{
    // Every listener run is a step of the change's work. A notification outside any change is one: a listener
    // that rebuilds others adds them to this walk, which would otherwise never end.
    const CWorkBudget change;
    m_listeners.Walk([](ICommand* listener) {
        if (CWorkBudget::Take())
            listener->Execute();
    });
}

} // namespace Core
} // namespace Morvik
