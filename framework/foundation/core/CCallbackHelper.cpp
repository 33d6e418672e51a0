/*
 * Ties a registration to a scope: the constructor adds the listener and the destructor removes it
 * through the same stored provider.
 */
#include "framework/foundation/core/CCallbackHelper.h"

namespace Morvik {
namespace CoreUtilities {

CCallbackHelper::CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener)
    : m_provider(provider), m_listener(listener)
{
    m_provider->AddListener(m_listener);
}

CCallbackHelper::~CCallbackHelper()
{
    m_provider->RemoveListener(m_listener);
}

} // namespace CoreUtilities
} // namespace Morvik
