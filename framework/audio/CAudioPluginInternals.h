#pragma once

#include "framework/audio/CAudioPluginInternalsBase.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The plug-in core as the host adapter builds it.
class CAudioPluginInternals : public CAudioPluginInternalsBase
{
public:
    // See CAudioPluginInternalsBase.
    CAudioPluginInternals(DSP::IFilter* filter, DSP::IFilter::Values* settings, double defaultOutputRefreshRate,
        IPluginGUI* editor, const DataModel::Objects::IConstProductInfo* productInfo, const Core::CStopCheck& stop);
    ~CAudioPluginInternals() override;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
