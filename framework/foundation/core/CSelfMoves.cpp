#include "framework/foundation/core/CSelfMoves.h"

namespace Morvik {
namespace Core {

namespace {
// How many scopes this thread is inside.
thread_local int t_depth = 0;
} // namespace

CSelfMoves::CScope::CScope()
{
    ++t_depth;
}

CSelfMoves::CScope::~CScope()
{
    --t_depth;
}

bool CSelfMoves::Any()
{
    return t_depth > 0;
}

} // namespace Core
} // namespace Morvik
