#pragma once

#include "framework/audio/CProcessInfo.h"
#include "framework/audio/ILegacyPresets.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/CProductInfo.h"
#include "framework/foundation/containers/TDynamicCollection.h"

namespace PluginsFilters {
namespace ChorusDescriptions {

// A list of parameter infos.
typedef Morvik::CoreUtilities::TDynamicCollection<Morvik::DataModel::Objects::CParamInfo,
    Morvik::DataModel::Objects::IConstParamInfo>
    ParamInfoList;

// The one setting, "max delay"; built once, shared by every chorus.
const ParamInfoList& GetSettingInfos();
// The input parameters (ChorusParameters::kParameters); built once, shared by every chorus.
const ParamInfoList& GetParamInfos();
// "Chorus", version "2.0".
const Morvik::DataModel::Objects::CProductInfo& GetProductInfo();
// One input "In", one output "Out".
const Morvik::Audio::DSP::CProcessInfo& GetProcessInfo();
// The ten built-in presets.
const Morvik::Audio::DSP::ILegacyPresets& GetLegacyPresets();

} // namespace ChorusDescriptions
} // namespace PluginsFilters
