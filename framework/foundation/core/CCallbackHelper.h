#pragma once

#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace CoreUtilities {

// Keeps a listener registered on an event for the helper's lifetime. Owns
// neither; the event must outlive the helper.
class CCallbackHelper
{
public:
    // Adds the listener to the event.
    CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener);
    // Removes the listener from the event without deleting it.
    virtual ~CCallbackHelper();

    CCallbackHelper(const CCallbackHelper&) = delete;
    CCallbackHelper& operator=(const CCallbackHelper&) = delete;

private:
    Core::IEventProvider* m_provider;
    Core::ICommand* m_listener;
};

} // namespace CoreUtilities
} // namespace Morvik
