/*
 * Pairs one Lock at construction with one Unlock at destruction.
 */
#include "framework/foundation/core/CAutoLock.h"

namespace Morvik {
namespace Core {

CAutoLock::CAutoLock(ILock* lock) : m_lock(lock)
{
    m_lock->Lock();
}

CAutoLock::~CAutoLock()
{
    m_lock->Unlock();
}

} // namespace Core
} // namespace Morvik
