/*
 * Keeps its own list of commands and periods beside the provider that ticks them, so the timers
 * survive a change of provider or a time without one. Adding and removing update the list first
 * and then the provider, if there is one. SetProvider replays the list on the new provider, and
 * the destructor uses it to withdraw the timers.
 */
#include "Source/Common/Morvik/SkinEngine/Window/CSwitchableTimerProvider.h"

#include "framework/foundation/core/CAutoLock.h"

#include <algorithm>

namespace Morvik {
namespace SkinEngine {

CSwitchableTimerProvider::CSwitchableTimerProvider(System::ITimerProvider* provider) : m_provider(provider)
{
}

CSwitchableTimerProvider::~CSwitchableTimerProvider()
{
    SetProvider(nullptr);
}

void CSwitchableTimerProvider::AddTimer(int32_t periodMs, Core::ICommand* command)
{
    Core::CAutoLock lock(&m_lock);
    auto it = std::find_if(
        m_timers.begin(), m_timers.end(), [command](const auto& timer) { return timer.first == command; });
    // A command has one entry: added with 20 and then with 50, it moves over with 50.
    if (it != m_timers.end())
        it->second = periodMs;
    else
        m_timers.emplace_back(command, periodMs);
    if (m_provider)
        m_provider->AddTimer(periodMs, command);
}

void CSwitchableTimerProvider::RemoveTimer(Core::ICommand*& command, bool deleteIt)
{
    Core::CAutoLock lock(&m_lock);
    Core::ICommand* target = command;
    m_timers.erase(
        std::remove_if(m_timers.begin(), m_timers.end(), [target](const auto& timer) { return timer.first == target; }),
        m_timers.end());
    if (m_provider) {
        m_provider->RemoveTimer(command, deleteIt);
    } else if (deleteIt) {
        // With no provider to do it, the deletion falls to this method.
        delete command;
        command = nullptr;
    }
}

void CSwitchableTimerProvider::Wake(Core::ICommand* command)
{
    Core::CAutoLock lock(&m_lock);
    if (m_provider)
        m_provider->Wake(command);
}

void CSwitchableTimerProvider::SetProvider(System::ITimerProvider* provider)
{
    Core::CAutoLock lock(&m_lock);
    if (provider == m_provider)
        return;
    for (auto& timer : m_timers) {
        // A copy, since RemoveTimer takes the pointer by reference and could change it, while the
        // list still needs it.
        Core::ICommand* command = timer.first;
        if (m_provider)
            m_provider->RemoveTimer(command, false);
        if (provider)
            provider->AddTimer(timer.second, timer.first);
    }
    m_provider = provider;
}

} // namespace SkinEngine
} // namespace Morvik
