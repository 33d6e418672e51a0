#pragma once

#include "Source/Common/Morvik/SkinEngine/Factory/ISkinWidgetOpenList.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Window/ISkinUI.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/core/TCommand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Morvik {
namespace SkinEngine {

// The container of one skin user interface: the skin model and every element
// the element factory made for it, released in an order that leaves nothing
// pointing at freed objects.
class CGUISkinData : public virtual ISkinUI
{
public:
    // The model runs on timer and invoker (not owned); log may be null.
    CGUISkinData(System::ITimerProvider* timer, System::IThreadInvoker* invoker, CoreUtilities::CMemMessageLog* log);
    // Clears.
    ~CGUISkinData() override;

    CGUISkinData(const CGUISkinData&) = delete;
    CGUISkinData& operator=(const CGUISkinData&) = delete;

    // Told when the first watched capture begins.
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_captureBegun; }
    // Told when the last watched capture ends.
    Core::IEventProvider& GetEndCaptureEvent() override { return m_captureEnded; }
    // Whether a watched capture runs.
    bool IsCapturing() const override { return m_captureCount > 0; }

    // The embedded skin model.
    CSkinModel& GetModel() override { return m_model; }
    void AddWidget(GUI::IWidget* widget) override;
    void AddLightWidget(GUI::ILightWidget* widget) override;
    void AddLayoutCell(Layout::ILayoutCell* cell, bool owned) override;
    void AddTableRow(Layout::ITableLayoutRow* row) override;
    void AddFontFile(const char* path) override;
    void AddReconnectCommand(Core::ICommand* command) override;
    void AddCaptureSource(Core::IConstCapture& capture) override { AddCapture(&capture); }
    int GetInheritedLevel() const override { return m_inheritedLevel; }
    void SetInheritedLevel(int level) override { m_inheritedLevel = level; }
    // A light-widget adapter (kept as a host widget) that shows and owns widget.
    GUI::IWidget* CreateLightWidgetHost(GUI::ILightWidget* widget) override;

    void AddHostWidget(GUI::IWidget* widget) override;
    void AddConnection(Core::IDisconnect* connection) override;
    void AddCapture(Core::IConstCapture* capture) override;
    void RemoveCapture(Core::IConstCapture* capture) override;
    int GetRefreshPriority() const override { return m_refreshPriority; }
    void SetRefreshPriority(int priority) override { m_refreshPriority = priority; }

    // Empties the model and takes every element out of the trees it joined.
    void Disconnect() override;
    // The same, but the model's objects are only disconnected: they go when the model is cleared (the edit of one
    // of them may be running).
    void DisconnectKeepingObjects();
    // Disconnects and unloads the fonts, then deletes the elements: once the outermost GUI handler on this thread
    // returned, since a handler of theirs may be on the stack (waiting in a menu of its own).
    void Clear();
    // Disconnects and unloads the fonts, leaving the model as it is, for the next Clear; the elements stay till then
    // too: the items of the model's collections hang in them, and its item factories build into them.
    void DisconnectKeepingModel();
    // Removes the pending commands of the widgets held here from list.
    void RemoveFromOpenList(ISkinWidgetOpenList* list);
    // Whether no element is held.
    bool IsEmpty() const;

private:
    // The elements the skin data owns, taken out of it.
    struct SElements
    {
        std::vector<std::unique_ptr<Layout::ILayoutCell>> layoutCells;
        std::vector<Layout::ITableLayoutRow*> tableRows;
        std::vector<std::unique_ptr<GUI::ILightWidget>> detachedLightWidgets;
        std::vector<std::unique_ptr<GUI::IWidget>> hostWidgets;
        std::vector<std::unique_ptr<GUI::IWidget>> widgets;
    };

    // What a disconnection does with the model.
    enum class EModelEnd
    {
        kClear,
        kDisconnect,
        kKeep
    };
    // Disconnect, the model cleared, only disconnected or left alone.
    void Disconnect(EModelEnd modelEnd);
    // Stops watching the captures, disconnects and unloads the fonts; the elements stay.
    void Leave(EModelEnd modelEnd);
    // Clear, the elements deleted after the running handlers or now.
    void Empty(bool afterHandlers);
    // Deletes them in an order that leaves nothing pointing at freed objects.
    static void Release(SElements& elements);
    void OnCaptureBegun();
    void OnCaptureEnded();

    CSkinModel m_model;
    int32_t m_refreshPriority = 0;
    std::vector<std::unique_ptr<GUI::IWidget>> m_hostWidgets;
    std::vector<std::unique_ptr<GUI::IWidget>> m_widgets;
    std::vector<GUI::ILightWidget*> m_lightWidgets;
    std::vector<GUI::ILightWidget*> m_hostedRoots;
    std::vector<std::unique_ptr<GUI::ILightWidget>> m_detachedLightWidgets;
    std::vector<std::unique_ptr<Layout::ILayoutCell>> m_layoutCells;
    std::vector<Layout::ITableLayoutRow*> m_tableRows;
    std::vector<std::string> m_fontFiles;
    std::vector<Core::IConstCapture*> m_captures;
    std::vector<std::unique_ptr<Core::IDisconnect>> m_connections;
    std::vector<std::unique_ptr<Core::ICommand>> m_reconnects;
    int32_t m_captureCount = 0;
    int m_inheritedLevel = 0;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    Core::TCommand<CGUISkinData> m_captureBegunCommand;
    Core::TCommand<CGUISkinData> m_captureEndedCommand;
};

} // namespace SkinEngine
} // namespace Morvik
