#pragma once
// The host view of an instance: the editor's window covers it, so it draws nothing.
#include "framework/audio/IPluginGUI.h"
#include "host/library/CCustomView.h"

namespace MorvikExt {
namespace RTASPlugin {

class CRTASPluginView : public CCustomView
{
public:
    // The editor (not owned, may be null).
    explicit CRTASPluginView(Morvik::Audio::Plugin::IPluginGUI* editor);
    ~CRTASPluginView() override;
    // Nothing: the editor's window covers the view.
    void EraseBackground(Rect* area) override;
    Morvik::Audio::Plugin::IPluginGUI* GetEditor() const { return m_editor; }

private:
    Morvik::Audio::Plugin::IPluginGUI* m_editor;
};

} // namespace RTASPlugin
} // namespace MorvikExt
