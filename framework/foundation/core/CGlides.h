#pragma once

#include "framework/foundation/core/TThreadSpans.h"

namespace Morvik {
namespace Core {

// The spans in which a glide (a link that moves its target over time) acts on its own on this thread: as it begins
// the edit of its target that it holds till the target arrives, past its source's edit, and as its timer moves the
// target on. An edit begun in one is the glide's, not a gesture's; one ended in one (held till the arrival, or held
// by an item its step takes away) ends with the act that began the glide, which needs nothing more of it.
class CGlides : public TThreadSpans<CGlides>
{
};

} // namespace Core
} // namespace Morvik
