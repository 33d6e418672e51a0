#pragma once

#include "framework/audio/CInputInfo.h"
#include "framework/audio/COutputInfo.h"
#include "framework/audio/IProcessInfo.h"
#include "framework/foundation/containers/TDynamicCollection.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// A channel layout held as two lists of channel infos.
class CProcessInfo : public virtual IProcessInfo
{
public:
    // inputCount "In" and outputCount "Out" channels; info i of a given
    // array is then copied onto channel i of its side.
    CProcessInfo(
        int inputCount, int outputCount, const CInputInfo* inputs = nullptr, const COutputInfo* outputs = nullptr);
    // A copy of another process info.
    CProcessInfo(const CProcessInfo& other);
    // A copy of any channel layout.
    explicit CProcessInfo(const IProcessInfo& other);
    CProcessInfo& operator=(const CProcessInfo&) = delete;

    // The input channels.
    const Containers::TIVector<IInputInfo>& GetInputInfos() const override;
    // The output channels.
    const Containers::TIVector<IOutputInfo>& GetOutputInfos() const override;
    // The input channels, modifiable.
    CoreUtilities::TDynamicCollection<CInputInfo, IInputInfo>& GetInputs() { return m_inputs; }
    // The output channels, modifiable.
    CoreUtilities::TDynamicCollection<COutputInfo, IOutputInfo>& GetOutputs() { return m_outputs; }

private:
    CoreUtilities::TDynamicCollection<CInputInfo, IInputInfo> m_inputs;
    CoreUtilities::TDynamicCollection<COutputInfo, IOutputInfo> m_outputs;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
