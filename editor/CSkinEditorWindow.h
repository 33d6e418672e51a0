#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"
#include "editor/IEditorSkinWindow.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/CActEdit.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/gui/hosted/CIsolationWidget.h"

#include <memory>

namespace Morvik {
namespace Audio {
namespace Plugin {

// The editor's windows in the plug-ins: an isolation widget in the host's view holding the skin
// engine's skin window. Both are made when the editor first needs them, so instances whose editor
// never opens create no native objects; until then the skin state is kept here.
class CSkinEditorWindow : public IEditorSkinWindow
{
public:
    // No views yet.
    CSkinEditorWindow();
    // Destroys the views.
    ~CSkinEditorWindow() override;

    void CreateRoot(void* parentView) override;
    void MoveRoot(void* parentView) override;
    void DestroyRoot() override;
    void* GetRootView() const override;
    void ShowRoot(bool shown) override;
    void SetRootPosition(const Core::C2DPoint& position) override;
    void SetRootSize(const Core::C2DSize& size) override;
    bool HasSkinView() const override;
    void DestroySkinView() override;
    bool IsShown() const override;
    Core::C2DSize GetSize() const override;
    void SetSize(const Core::C2DSize& size) override;
    Core::IEventProvider& GetSizeChangedEvent() override;
    float GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() override;
    void ReapplyOpacity() override;
    Core::IEventProvider& GetDeferredEvent() override;
    System::IThreadInvoker& GetThreadInvoker() override;
    System::ITimerProvider& GetTimerProvider() override;
    Core::C2DPoint GetPosition() const override;
    void SetPosition(const Core::C2DPoint& position) override;
    bool ParseSkin(const char* path, const Core::CStopCheck& stop) override;
    void ShowParseMessages(bool shown) override;
    void KeepParseReport(bool kept) override;
    bool HasParseReport() const override { return m_parseReport != nullptr; }
    void ShowParseReport() override;
    void DropParseReport() override { m_parseReport.reset(); }
    bool RefersTo(const char* name) const override;
    void ExposePluginObjects(IPluginGUIConnections* connections, Core::ICommand* midiInputEdited,
        Core::ICommand* midiOutputEdited, const std::vector<NamedAction>& actions) override;
    bool CreateWithSkin(const char* path, const Core::CStopCheck& stop, bool standIn) override;
    bool WasLoadStopped() const override;
    bool HasSkinElements() const override;
    SSkinInformation GetSkinInformation() const override;
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    bool WasStateKept() const override;
    void FinishStateRead() override;
    void KeepOnlyShownState() override;
    bool DeSerializeForNextSkin(const Serialization::IReadDataStream& stream) override;
    bool IsHandlingEvent() const override;
    Core::ICommand& GetFirstModelListener() override { return m_firstModelListener; }
    Core::ICommand& GetSecondModelListener() override { return m_secondModelListener; }
    void SetContextClickCommand(Core::ICommand* command) override;
    // Edits made in the skin become undo steps of this history (none while null).
    void SetHistoryManager(Serialization::IHistoryManager* history) override;

    // The skin window itself (made now when it was not yet).
    SkinEngine::CGUISkinWindow& GetSkinWindow();

private:
    // Queues on the GUI thread of the skin window's view, or of the root's while the skin has none (a
    // skin that did not load); without either, runs synchronous calls at once and refuses asynchronous
    // ones (nothing is shown that could ask for them).
    class CInvoker : public System::IThreadInvoker
    {
    public:
        explicit CInvoker(CSkinEditorWindow& owner) : m_owner(owner) { }
        bool InvokeSync(Core::ICommand* command, bool owned) override;
        bool InvokeAsync(Core::ICommand* command, bool owned) override;

    private:
        // The invoker of the view that runs the calls, null without one.
        System::IThreadInvoker* GetTarget() const;

        CSkinEditorWindow& m_owner;
    };

    // Makes the root and the skin window when they do not exist yet.
    void MakeWindows();
    // Reads the skin window's "version" and "state" into the pending state.
    bool ReadPendingState(const Serialization::IReadDataStream& stream);
    // One undo step when an edit of a plug-in parameter or of the skin's own persistent value ends, and no act holds
    // another open.
    void OnEditEnded();
    // The step, unless an act holds an edit open.
    void TakeStep();
    // The step, once the outermost handler running returned.
    void OweStep();
    // Destroys the skin window's view, and the root's with withRoot.
    void DestroyViews(bool withRoot);
    // Stops following the parameters' edits.
    void ForgetEdits();

    // The plug-in model's events: the skin's widgets follow their objects by themselves.
    class CModelListener : public Core::ICommand
    {
    public:
        void Execute() override { }
    };

    Core::CEventProvider m_sizeChanged;
    Core::CEventProvider m_opacityChanged;
    Core::CEventProvider m_deferred;
    Core::TCommand<Core::CEventProvider> m_sizeForwarder;
    Core::TCommand<Core::CEventProvider> m_opacityForwarder;
    Core::TCommand<Core::CEventProvider> m_deferredForwarder;
    CInvoker m_invoker;
    // The state read for the skin window before it existed, or for the skin it creates next.
    SkinEngine::CSkinModelState m_pendingState;
    bool m_pendingForNextSkin;
    Core::ICommand* m_contextClick;
    bool m_showParseMessages;
    bool m_keepParseReport;
    std::unique_ptr<SkinEngine::CSkinParseReport> m_parseReport;
    std::unique_ptr<GUI::CIsolationWidget> m_root;
    std::unique_ptr<SkinEngine::CGUISkinWindow> m_skin;
    SkinEngine::ISkinModelExposure* m_exposure;
    CModelListener m_firstModelListener;
    CModelListener m_secondModelListener;
    Serialization::IHistoryManager* m_history;
    // While the editor's own work goes on (the views going, a state read applied or written): the edits it cuts short
    // end without a step.
    mutable bool m_ownWork;
    // Whether a step waits for the outermost handler running to return.
    bool m_stepOwed;
    // Gone with the window: a step that waits finds it gone.
    std::shared_ptr<const bool> m_alive;
    Core::TCommand<CSkinEditorWindow> m_editEnded;
    std::vector<std::unique_ptr<Core::CActEdit>> m_followedEdits;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
