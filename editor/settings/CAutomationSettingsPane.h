#pragma once

#include "editor/settings/CSettingsPane.h"
#include "framework/audio/IAutomationSetting.h"
#include "framework/foundation/containers/TIVector.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The "Automation Output" tab: for every output parameter, whether its value is reported to the
// host as automation, with an "All Parameters" row that switches every row at once.
class CAutomationSettingsPane : public CSettingsPane
{
public:
    // The output parameters shown.
    typedef Containers::TIConstVector<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>
        Params;

    // Edits settings (row i: parameter i, setting i); none is owned.
    CAutomationSettingsPane(
        const Params& params, Containers::TIVector<IAutomationSetting>& settings, DataModel::IBool* useGlobal);
    // Tears the content down.
    ~CAutomationSettingsPane() override;

    // Header, "All Parameters" and one row per parameter.
    bool CreateContent() override;
    // Links, widgets, labels, then wrappers.
    void DestroyContent() override { DestroyOwned(); }

private:
    const Params& m_params;
    Containers::TIVector<IAutomationSetting>& m_settings;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
