#include "framework/foundation/runtime/CLoadTimeInitializer.h"

#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/serialization/CDataBuffer.h"

namespace Morvik {
namespace Runtime {

CLoadTimeInitializer::CLoadTimeInitializer() : m_functions(), m_registry(nullptr)
{
}

CLoadTimeInitializer& CLoadTimeInitializer::Instance()
{
    // The foundation's own unit is installed here, not by a file-scope
    // registrar, so that it is linked whenever the registry is.
    struct SProcessInitializer : CLoadTimeInitializer
    {
        SProcessInitializer() { Install(ELoadTimeUnit::ValueCell, &Serialization::RegisterValueCellClasses); }
    };
    static SProcessInitializer initializer;
    return initializer;
}

bool CLoadTimeInitializer::Install(ELoadTimeUnit unit, LoadTimeRegisterFunction function)
{
    const int slot = static_cast<int>(unit);
    if (function == nullptr || slot < 0 || slot >= kLoadTimeUnitCount)
        return false;
    Core::CAutoLock lock(&m_lock);
    if (m_functions[slot] != nullptr)
        return false;
    m_functions[slot] = function;
    if (m_registry != nullptr)
        function(*m_registry);
    return true;
}

void CLoadTimeInitializer::Run(CObjectsFactory& registry)
{
    Core::CAutoLock lock(&m_lock);
    if (m_registry != nullptr)
        return;
    m_registry = &registry;
    // A function installed while the units run has already run at its install.
    LoadTimeRegisterFunction functions[kLoadTimeUnitCount];
    for (int slot = 0; slot < kLoadTimeUnitCount; ++slot)
        functions[slot] = m_functions[slot];
    for (LoadTimeRegisterFunction function : functions) {
        if (function != nullptr)
            function(registry);
    }
}

bool CLoadTimeInitializer::HasRun() const
{
    Core::CAutoLock lock(&m_lock);
    return m_registry != nullptr;
}

CLoadTimeUnit::CLoadTimeUnit(ELoadTimeUnit unit, LoadTimeRegisterFunction function)
{
    CLoadTimeInitializer::Instance().Install(unit, function);
}

} // namespace Runtime
} // namespace Morvik
