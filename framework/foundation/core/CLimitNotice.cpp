#include "framework/foundation/core/CLimitNotice.h"

#include <cstdio>

#include "framework/foundation/core/IMessageLog.h"

namespace Morvik {
namespace Core {

std::string CLimitNotice::Compose(const char* head, long long limit, const char* tail)
{
    return std::string(head) + std::to_string(limit) + tail;
}

void CLimitNotice::Tell(const std::string& text, IMessageLog* log)
{
    if (log)
        log->AddMessage(IMessageLog::kError, text.c_str(), 0);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

bool CLimitNotice::TellOnce(const std::string& text, IMessageLog* log)
{
    if (!Claim())
        return false;
    Tell(text, log);
    return true;
}

} // namespace Core
} // namespace Morvik
