#pragma once
// The setting value wrappers the settings panes create, one type per kind of field.
#include "Source/Common/Morvik/SkinEngine/Model/TCaptureValueWrapper.h"
#include "framework/audio/CConstMIDICCMessageTimerProxy.h"
#include "framework/audio/IMIDICCSetting.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/foundation/core/IBool.h"
#include "framework/foundation/core/IEnable.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace Plugin {
namespace SettingWrappers {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

typedef Core::CEventProvider Event;

// The response curve of a MIDI CC setting as its index.
class CCurveIndex
{
public:
    // Over setting (not owned).
    explicit CCurveIndex(IMIDICCSetting& setting) : m_setting(setting) { }
    // The curve's index.
    int GetIndex() const { return static_cast<int>(m_setting.GetCurve()); }
    // Sets the curve of that index.
    void SetIndex(int index) { m_setting.SetCurve(static_cast<DataModel::Objects::EParamValueCurve>(index)); }

private:
    IMIDICCSetting& m_setting;
};

// The channel or the controller number of a MIDI CC setting.
typedef DataModel::TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, int32_t, int, Event> CIntWrapper;
// The response curve of a MIDI CC setting.
typedef DataModel::TCaptureValueWrapper<CCurveIndex, IConstParamInfo, CParamInfo, int, int, Event> CCurveWrapper;
// The minimum or the maximum of a MIDI CC setting.
typedef DataModel::TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, float, float, Event> CFloatWrapper;
// A capture of the pane's own, as a link source.
typedef DataModel::TCaptureValueWrapper<DataModel::Objects::CCaptureParam, IConstParamInfo, CParamInfo, float, float,
    Event>
    CCaptureWrapper;
// A use-global flag of the editor.
typedef DataModel::TCaptureValueWrapper<DataModel::IBool, IConstParamInfo, CParamInfo, bool, bool, Event> CBoolWrapper;
// The enabled flag of a setting, a widget or a link.
typedef DataModel::TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool, Event> CEnableWrapper;
// The channel or the controller number of the last received message.
typedef DataModel::TConstCaptureValueWrapper<CConstMIDICCMessageTimerProxy, IConstParamInfo, CParamInfo, int32_t, Event>
    CMessageWrapper;

// A wrapper over the IEnable of any object, with the two-state info.
CEnableWrapper* NewEnableWrapper(Core::IEnable& owner);
// A two-state info: type code 0, range 0 to 1, default 0.
void SetTwoStateInfo(CParamInfo& info);
// An info of a range of whole numbers (type code 1).
void SetIntegerInfo(CParamInfo& info, float min, float max, float defaultValue);

} // namespace SettingWrappers
} // namespace Plugin
} // namespace Audio
} // namespace Morvik
