#include "framework/foundation/core/CSelfMoves.h"

namespace Morvik {
namespace Core {

namespace {
// How many scopes this thread is inside.
thread_local int t_selfMoveDepth = 0;
} // namespace

CSelfMoves::CScope::CScope()
{
    ++t_selfMoveDepth;
}

CSelfMoves::CScope::~CScope()
{
    --t_selfMoveDepth;
}

bool CSelfMoves::Any()
{
    return t_selfMoveDepth > 0;
}

} // namespace Core
} // namespace Morvik
