#pragma once

#include "editor/settings/CSettingsPane.h"
#include "framework/audio/CConstMIDICCMessageTimerProxy.h"
#include "framework/audio/IMIDICCSetting.h"
#include "framework/datamodel/MuxFunctions.h"
#include "framework/foundation/containers/TIVector.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The mux of the learn group: 0 whatever its sources hold, so pressing one row's Learn releases
// every other row's.
float ZeroMuxFunction(DataModel::Objects::FloatValues& values);

// The "MIDI Input" and "MIDI Output" tabs: for every parameter the channel, controller number,
// enabled flag, response curve and range of its MIDI CC mapping, with "Learn" from the last
// received message and an "All Parameters" row that sets a column of every row at once.
class CMIDICCSettingsPane : public CSettingsPane
{
public:
    // The parameters shown.
    typedef Containers::TIConstVector<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>
        Params;

    // Edits settings (row i: parameter i, setting i) and learns from lastMessage; none is owned.
    CMIDICCSettingsPane(CConstMIDICCMessageTimerProxy& lastMessage, const Params& params,
        Containers::TIVector<IMIDICCSetting>& settings, DataModel::IBool* useGlobal);
    // Tears the content down.
    ~CMIDICCSettingsPane() override;

    // The output pane's channels run from 1; the input pane's 0 means any channel.
    void SetOutput(bool output) { m_output = output; }
    // Whether this is the output pane.
    bool IsOutput() const { return m_output; }

    // Header, "All Parameters" and one row per parameter.
    bool CreateContent() override;
    // Links, widgets, labels, then wrappers.
    void DestroyContent() override { DestroyOwned(); }

    // The response curves' names, index 0 to 12.
    static const char* const kResponseNames[DataModel::Objects::kResponseCurveCount];

private:
    // The channel info of this pane.
    DataModel::Objects::CParamInfo ChannelInfo() const;
    void AddAllParametersRow(Layout::CTableLayoutCell& table);
    void AddSettingRow(Layout::CTableLayoutCell& table, int index);
    GUI::IWidget* AddNumberEditBox(DataModel::Controls::IParam& param);
    GUI::IWidget* AddResponseList(DataModel::Controls::IParam& param);
    GUI::ILightWidget* AddRangeControl(
        DataModel::Controls::IParam& param, const DataModel::Objects::IConstParamInfo& info, int height);

    CConstMIDICCMessageTimerProxy& m_lastMessage;
    const Params& m_params;
    Containers::TIVector<IMIDICCSetting>& m_settings;
    bool m_output;
    // Per build: the last message's wrappers and the shared links.
    SettingWrappers::CMessageWrapper* m_messageChannel = nullptr;
    SettingWrappers::CMessageWrapper* m_messageNumber = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_learnGroup = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_allChannels = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_allEnabled = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_allResponses = nullptr;
    // The curve indexes the response wrappers edit (they outlive every build's wrappers).
    std::vector<std::unique_ptr<SettingWrappers::CCurveIndex>> m_curveIndexes;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
