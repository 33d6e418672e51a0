/*
 * Hands its six arguments unchanged to CAudioPluginInternalsBase and adds no state or behaviour of
 * its own, so construction and teardown are those of the base class.
 */
#include "framework/audio/CAudioPluginInternals.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

CAudioPluginInternals::CAudioPluginInternals(DSP::IFilter* filter, DSP::IFilter::Values* settings,
    double defaultOutputRefreshRate, IPluginGUI* editor, const DataModel::Objects::IConstProductInfo* productInfo,
    const Core::CStopCheck& stop)
    : CAudioPluginInternalsBase(filter, settings, defaultOutputRefreshRate, editor, productInfo, stop)
{
}

CAudioPluginInternals::~CAudioPluginInternals() = default;

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
