#pragma once

#include "framework/audio/IPluginGUIConnections.h"

#include <memory>
#include <vector>

namespace Morvik {
namespace Audio {
namespace Plugin {

// The plug-in's input parameters as a loaded skin reaches them: values, gestures and their events pass through. A
// reload that goes on with the session (the skin shown chosen again, a state read that waited for an event to end)
// holds them: while it loads, the skin sees the plug-in as the reload began, and what it sets (its links passing
// their values on as they resume) does not reach the plug-in, whose values are newer (the host, MIDI or a gesture may
// have moved them meanwhile). Once the skin is in, it is told every value again, as the host's change, so that what
// is coupled to them takes them. A parameter made once stays as long as this: a model whose freeing
// waits still listens to it.
class CHeldPluginParams : public IPluginGUIConnections::InputParams
{
public:
    typedef DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo> Param;

    // None yet.
    CHeldPluginParams();
    ~CHeldPluginParams() override;
    CHeldPluginParams(const CHeldPluginParams&) = delete;
    CHeldPluginParams& operator=(const CHeldPluginParams&) = delete;

    // Stands for params (not owned; null: none) from now on.
    void StandFor(IPluginGUIConnections::InputParams* params);
    int GetCount() const override { return m_count; }
    const Param& GetAt(int index) const override;
    Param& GetAt(int index) override;

    // Holds the parameters for its life, showing the skin their values as it began and what the skin sets meanwhile;
    // then tells the skin every value again.
    class CHold
    {
    public:
        explicit CHold(CHeldPluginParams& params);
        ~CHold();
        CHold(const CHold&) = delete;
        CHold& operator=(const CHold&) = delete;

    private:
        CHeldPluginParams& m_params;
    };

private:
    class CParam;

    std::vector<std::unique_ptr<CParam>> m_params;
    int m_count;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
