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
    // Inside a change every listener run is a step of its work.
    m_listeners.Walk([](ICommand* listener) {
        if (CWorkBudget::Take())
            listener->Execute();
    });
}

} // namespace Core
} // namespace Morvik
