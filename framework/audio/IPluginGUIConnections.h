#pragma once

#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/IConstProductInfo.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/foundation/containers/TIVector.h"

namespace Morvik {
namespace DataModel {
class IBool;
namespace Objects {
class IConstCaptureCurveFactory;
}
} // namespace DataModel
namespace Serialization {
class ISerializable;
class IHistoryManager;
} // namespace Serialization
namespace Audio {
namespace DSP {
class IProcessInfo;
}
namespace Plugin {

class IAudioPluginModel;
class IMIDIController;
class IAudioPluginDefaultSettings;
class IAudioPluginDataPath;
class IPreset;

// Everything the plug-in core hands to its editor and model: non-owning
// pointers, any of which may be null.
class IPluginGUIConnections
{
public:
    // The writable input parameters: "Bypass" first, then the filter's.
    typedef Containers::TIVector<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>> InputParams;
    // The read-only output parameters.
    typedef Containers::TIVector<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>
        OutputParams;
    // The output curves' capture factories.
    typedef Containers::TIVector<DataModel::Objects::IConstCaptureCurveFactory> OutputCurves;
    // The presets.
    typedef Containers::TIVector<IPreset> Presets;

    // The product information.
    virtual const DataModel::Objects::IConstProductInfo* GetProductInfo() const = 0;
    // The filter's channel layout.
    virtual const DSP::IProcessInfo* GetProcessInfo() const = 0;
    // The input parameter captures.
    virtual InputParams* GetInputParams() const = 0;
    // The output parameter captures.
    virtual OutputParams* GetOutputParams() const = 0;
    // The output curve factories.
    virtual OutputCurves* GetOutputCurves() const = 0;
    // The plug-in model.
    virtual IAudioPluginModel* GetModel() const = 0;
    // The whole plug-in state.
    virtual Serialization::ISerializable* GetState() const = 0;
    // The undo history.
    virtual Serialization::IHistoryManager* GetHistory() const = 0;
    // The MIDI and automation settings of the instance.
    virtual IMIDIController* GetMIDIController() const = 0;
    // The global default settings.
    virtual IAudioPluginDefaultSettings* GetDefaultSettings() const = 0;
    // The instance follows the default MIDI input settings.
    virtual DataModel::IBool* GetUseDefaultMIDIInput() const = 0;
    // The instance follows the default MIDI output settings.
    virtual DataModel::IBool* GetUseDefaultMIDIOutput() const = 0;
    // The instance follows the default automation output settings.
    virtual DataModel::IBool* GetUseDefaultAutomationOutput() const = 0;
    // The factory presets.
    virtual Presets* GetPresets() const = 0;
    // The data-file paths.
    virtual IAudioPluginDataPath* GetDataPath() const = 0;
    virtual ~IPluginGUIConnections() { }
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
