/*
 * Builds a channel layout from counts with optional info arrays, or from another layout, and hands
 * its two lists out as vectors of the interface types. Where elements are filled one by one, both
 * lists are resized first, since the loops write by index.
 */
#include "framework/audio/CProcessInfo.h"

namespace Morvik {
namespace Audio {
namespace DSP {

CProcessInfo::CProcessInfo(int inputCount, int outputCount, const CInputInfo* inputs, const COutputInfo* outputs)
{
    m_inputs.GetElements().Resize(inputCount, true);
    m_outputs.GetElements().Resize(outputCount, true);
    // A null array skips the loop and leaves the channels as Resize made them; otherwise it must
    // hold at least inputCount infos.
    for (int i = 0; inputs && i < m_inputs.GetCount(); ++i)
        m_inputs.GetElements()[i] = inputs[i];
    for (int i = 0; outputs && i < m_outputs.GetCount(); ++i)
        m_outputs.GetElements()[i] = outputs[i];
}

CProcessInfo::CProcessInfo(const CProcessInfo& other)
    : IProcessInfo(), m_inputs(other.m_inputs), m_outputs(other.m_outputs)
{
}

CProcessInfo::CProcessInfo(const IProcessInfo& other)
{
    const Containers::TIVector<IInputInfo>& inputs = other.GetInputInfos();
    const Containers::TIVector<IOutputInfo>& outputs = other.GetOutputInfos();
    m_inputs.GetElements().Resize(inputs.GetCount(), true);
    m_outputs.GetElements().Resize(outputs.GetCount(), true);
    // The source's elements are known only by interface, so each is copied through CopyFrom.
    for (int i = 0; i < inputs.GetCount(); ++i)
        m_inputs.GetElements()[i].CopyFrom(inputs.GetAt(i));
    for (int i = 0; i < outputs.GetCount(); ++i)
        m_outputs.GetElements()[i].CopyFrom(outputs.GetAt(i));
}

const Containers::TIVector<IInputInfo>& CProcessInfo::GetInputInfos() const
{
    return m_inputs;
}

const Containers::TIVector<IOutputInfo>& CProcessInfo::GetOutputInfos() const
{
    return m_outputs;
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
