#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinData.h"

#include "framework/graphics/Fonts.h"
#include "framework/gui/ILightWidget.h"
#include "framework/gui/IWidget.h"
#include "framework/gui/hosted/CLightWidgetAdapter.h"
#include "framework/foundation/core/CRunningHandlers.h"
#include "framework/gui/layout/ILayoutCell.h"
#include "framework/gui/layout/ITableLayoutRow.h"

#include <algorithm>
#include <functional>

namespace Morvik {
namespace SkinEngine {

CGUISkinData::CGUISkinData(
    System::ITimerProvider* timer, System::IThreadInvoker* invoker, CoreUtilities::CMemMessageLog* log)
    : m_model(timer, invoker, log)
    , m_captureBegunCommand(this, &CGUISkinData::OnCaptureBegun)
    , m_captureEndedCommand(this, &CGUISkinData::OnCaptureEnded)
{
}

CGUISkinData::~CGUISkinData()
{
    // What owns the skin data goes with the timers and the invoker the elements use: they cannot wait.
    Empty(false);
}

void CGUISkinData::AddWidget(GUI::IWidget* widget)
{
    if (!widget)
        return;
    // A host made here is already ours.
    for (const auto& host : m_hostWidgets) {
        if (host.get() == widget)
            return;
    }
    m_widgets.emplace_back(widget);
}

void CGUISkinData::AddLightWidget(GUI::ILightWidget* widget)
{
    if (widget)
        m_lightWidgets.push_back(widget);
}

void CGUISkinData::AddLayoutCell(Layout::ILayoutCell* cell, bool)
{
    // Every recorded cell is either an orphan or a child of a group outside
    // this skin UI's own cells; Disconnect takes the latter out, so all of
    // them are this skin UI's to delete.
    if (cell)
        m_layoutCells.emplace_back(cell);
}

void CGUISkinData::AddTableRow(Layout::ITableLayoutRow* row)
{
    if (row)
        m_tableRows.push_back(row);
}

void CGUISkinData::AddFontFile(const char* path)
{
    m_fontFiles.emplace_back(path ? path : "");
}

void CGUISkinData::AddReconnectCommand(Core::ICommand* command)
{
    if (command)
        m_reconnects.emplace_back(command);
}

GUI::IWidget* CGUISkinData::CreateLightWidgetHost(GUI::ILightWidget* widget)
{
    auto host = std::make_unique<GUI::CLightWidgetAdapter>(widget, true);
    m_hostedRoots.push_back(widget);
    m_hostWidgets.push_back(std::move(host));
    return m_hostWidgets.back().get();
}

void CGUISkinData::AddHostWidget(GUI::IWidget* widget)
{
    if (widget)
        m_hostWidgets.emplace_back(widget);
}

void CGUISkinData::AddConnection(Core::IDisconnect* connection)
{
    if (connection)
        m_connections.emplace_back(connection);
}

void CGUISkinData::AddCapture(Core::IConstCapture* capture)
{
    if (!capture)
        return;
    m_captures.push_back(capture);
    capture->GetBeginCaptureEvent().AddListener(&m_captureBegunCommand);
    capture->GetEndCaptureEvent().AddListener(&m_captureEndedCommand);
}

void CGUISkinData::RemoveCapture(Core::IConstCapture* capture)
{
    if (!capture)
        return;
    const auto watched = std::remove(m_captures.begin(), m_captures.end(), capture);
    if (watched == m_captures.end())
        return;
    m_captures.erase(watched, m_captures.end());
    capture->GetBeginCaptureEvent().RemoveListener(&m_captureBegunCommand);
    capture->GetEndCaptureEvent().RemoveListener(&m_captureEndedCommand);
    // Its end is not heard from now on: one that leaves in the middle of its edit (an item removed by the edit
    // of one of its own widgets) ends its part of the watched edit here.
    if (capture->IsCapturing())
        OnCaptureEnded();
}

void CGUISkinData::OnCaptureBegun()
{
    if (++m_captureCount == 1)
        m_captureBegun.Notify();
}

void CGUISkinData::OnCaptureEnded()
{
    if (m_captureCount <= 0)
        return;
    if (--m_captureCount == 0)
        m_captureEnded.Notify();
}

void CGUISkinData::Disconnect()
{
    Disconnect(EModelEnd::kClear);
}

void CGUISkinData::DisconnectKeepingObjects()
{
    Disconnect(EModelEnd::kDisconnect);
}

void CGUISkinData::Disconnect(EModelEnd modelEnd)
{
    // The whole tree goes: no layout runs until it is gone (each item of a
    // collection would lay out all its neighbours again).
    for (auto& cell : m_layoutCells) {
        if (!cell->HasParent())
            cell->SetActive(false);
    }
    // Controls go back to their placeholders before the model frees the
    // objects they observe.
    for (auto& command : m_reconnects)
        command->Execute();
    m_reconnects.clear();
    if (modelEnd == EModelEnd::kClear)
        m_model.Clear();
    else if (modelEnd == EModelEnd::kDisconnect)
        m_model.Disconnect();
    for (auto& cell : m_layoutCells)
        cell->SetVisible(false);
    for (auto& cell : m_layoutCells)
        cell->DetachFromParent();
    // Light widgets that joined a tree of another skin UI leave it; the ones
    // whose parent owned them are this skin UI's from now on. The recorded ones are looked up
    // in a sorted array: a skin may hold tens of thousands, and a set would allocate each.
    std::vector<const GUI::ILightWidget*> recorded(m_lightWidgets.begin(), m_lightWidgets.end());
    recorded.insert(recorded.end(), m_hostedRoots.begin(), m_hostedRoots.end());
    const std::less<const GUI::ILightWidget*> before;
    std::sort(recorded.begin(), recorded.end(), before);
    for (GUI::ILightWidget* widget : m_lightWidgets) {
        GUI::ILightWidget* parent = widget->GetParent();
        if (!parent || std::binary_search(recorded.begin(), recorded.end(), parent, before))
            continue;
        if (parent->RemoveChild(widget))
            m_detachedLightWidgets.emplace_back(widget);
    }
    for (auto& host : m_hostWidgets)
        host->DestroyNativeObject();
    for (auto& widget : m_widgets)
        widget->DestroyNativeObject();
    for (auto& connection : m_connections)
        connection->Disconnect();
    m_connections.clear();
}

void CGUISkinData::Clear()
{
    Empty(true);
}

void CGUISkinData::DisconnectKeepingModel()
{
    Leave(EModelEnd::kKeep);
}

void CGUISkinData::Leave(EModelEnd modelEnd)
{
    for (Core::IConstCapture* capture : m_captures) {
        capture->GetBeginCaptureEvent().RemoveListener(&m_captureBegunCommand);
        capture->GetEndCaptureEvent().RemoveListener(&m_captureEndedCommand);
    }
    m_captures.clear();
    m_captureCount = 0;
    Disconnect(modelEnd);
    m_lightWidgets.clear();
    m_hostedRoots.clear();
    for (const std::string& path : m_fontFiles)
        Graphics::UnloadPrivateFontFile(path.c_str());
    m_fontFiles.clear();
}

void CGUISkinData::Empty(bool afterHandlers)
{
    Leave(EModelEnd::kClear);
    auto elements = std::make_shared<SElements>();
    elements->layoutCells.swap(m_layoutCells);
    elements->tableRows.swap(m_tableRows);
    elements->detachedLightWidgets.swap(m_detachedLightWidgets);
    elements->hostWidgets.swap(m_hostWidgets);
    elements->widgets.swap(m_widgets);
    // Disconnected, the elements reach nothing of the model or the plug-in: a widget whose event is still being
    // handled (a menu of its own waiting for a choice) goes once the outermost event returned.
    if (afterHandlers)
        Core::CRunningHandlers::AfterOutermost([elements] { Release(*elements); });
    else
        Release(*elements);
}

void CGUISkinData::Release(SElements& elements)
{
    elements.layoutCells.clear();
    for (Layout::ITableLayoutRow* row : elements.tableRows)
        row->Remove();
    elements.tableRows.clear();
    elements.detachedLightWidgets.clear();
    elements.hostWidgets.clear();
    elements.widgets.clear();
}

void CGUISkinData::RemoveFromOpenList(ISkinWidgetOpenList* list)
{
    if (!list)
        return;
    // Keyed by the widget they make: the hosts of light widgets and the native widgets.
    for (const auto* widgets : {&m_hostWidgets, &m_widgets}) {
        for (const auto& widget : *widgets) {
            if (widget)
                list->Remove(widget.get());
        }
    }
}

bool CGUISkinData::IsEmpty() const
{
    return m_hostWidgets.empty() && m_widgets.empty() && m_lightWidgets.empty() && m_layoutCells.empty();
}

} // namespace SkinEngine
} // namespace Morvik
