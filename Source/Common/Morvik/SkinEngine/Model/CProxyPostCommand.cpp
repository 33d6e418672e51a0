/*
 * Counts the posts still queued on a command, so that whichever comes last, a queued run or the
 * retirement, deletes it.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CProxyPostCommand.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CProxyPostCommand::CProxyPostCommand(Callback callback, void* proxy) : m_callback(callback), m_proxy(proxy)
{
}

void CProxyPostCommand::Post(System::IThreadInvoker& invoker)
{
    // Counted before queuing, since the run may start before InvokeAsync returns.
    m_queued.fetch_add(1);
    if (!invoker.InvokeAsync(this, false))
        m_queued.fetch_sub(1);
}

void CProxyPostCommand::Execute()
{
    const int left = m_queued.fetch_sub(1) - 1;
    if (!m_retired) {
        // The callback may retire and so delete this command; nothing of it is touched afterwards.
        m_callback(m_proxy);
        return;
    }
    if (left == 0)
        delete this;
}

void CProxyPostCommand::Retire()
{
    m_retired = true;
    if (m_queued.load() == 0)
        delete this;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
