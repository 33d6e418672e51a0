/*
 * Derives a usable pair of channel counts from a layout, filling in missing sides before writing
 * the results.
 */
#include "framework/audio/EffectChannelCounts.h"

#include "framework/audio/IProcessInfo.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

void GetEffectChannelCounts(const DSP::IProcessInfo* info, unsigned* inputs, unsigned* outputs)
{
    unsigned in = 0;
    unsigned out = 0;
    if (info) {
        const int inCount = info->GetInputInfos().GetCount();
        const int outCount = info->GetOutputInfos().GetCount();
        in = inCount > 0 ? static_cast<unsigned>(inCount) : 0u;
        out = outCount > 0 ? static_cast<unsigned>(outCount) : 0u;
    }
    // With 0 inputs and 2 outputs, both become 2.
    if (in == 0)
        in = out;
    // Two zeros pass both substitutions unchanged and reach the stereo default below.
    if (out == 0)
        out = in;
    if (in == 0 && out == 0)
        in = out = 2;
    // Either result pointer may be null.
    if (inputs)
        *inputs = in;
    if (outputs)
        *outputs = out;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
