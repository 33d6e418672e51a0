#include "platform/desktop/IModalPump.h"

namespace Platform {
namespace Desktop {

bool IModalPump::Serves(const Window&) const
{
    return true;
}

} // namespace Desktop
} // namespace Platform
