#pragma once

#include "framework/foundation/core/THolder.h"

namespace Morvik {
namespace Core {

// A base class that embeds one T, so a derived class can hand a reference to
// it to its other bases: placed first among the bases, the held object is
// built before them and destroyed after them.
template <class T, int N>
class TRefHolder : public THolder<T, N>
{
public:
    using THolder<T, N>::THolder;
};

} // namespace Core
} // namespace Morvik
