#pragma once

namespace Morvik {
namespace Audio {
namespace DSP {
class IProcessInfo;
}
namespace Plugin {

// The input and output channel counts of info: a count of 0 takes the other
// one, and two zeros (or no info) give 2 and 2.
void GetEffectChannelCounts(const DSP::IProcessInfo* info, unsigned* inputs, unsigned* outputs);

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
