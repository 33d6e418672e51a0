#pragma once
// The checks a plug-in validator runs, on a generated signal: block sizes,
// sample rates, automation from a second thread while rendering, state save
// and restore, bypass toggling, instance cycles and malformed chunks. One
// line per check; the result tells whether every check passed.
#include "platform/host/CPlugInModule.h"

#include <functional>
#include <ostream>
#include <string>

namespace PlugHost {

struct STypeInfo;

class CPlugInValidator
{
public:
    // Validates the plug-in loaded in module, type by type.
    explicit CPlugInValidator(const CPlugInModule& module);
    // Runs every check, printing one line each; true when all passed.
    bool Run(std::ostream& out);
    int32_t GetPassed() const { return m_passed; }
    int32_t GetFailed() const { return m_failed; }

private:
    // Runs one check: it returns an empty text on success, else the reason; exceptions fail it.
    void Check(std::ostream& out, const std::string& name, const std::function<std::string()>& check);
    std::string CheckBlockSizes(const STypeInfo& type);
    std::string CheckSampleRates(const STypeInfo& type);
    std::string CheckAutomationWhileRendering(const STypeInfo& type);
    std::string CheckStateRestore(const STypeInfo& type);
    std::string CheckBypass(const STypeInfo& type);
    std::string CheckInstanceCycles(const STypeInfo& type);
    std::string CheckMalformedChunks(const STypeInfo& type);

    const CPlugInModule& m_module;
    int32_t m_passed = 0;
    int32_t m_failed = 0;
};

} // namespace PlugHost
