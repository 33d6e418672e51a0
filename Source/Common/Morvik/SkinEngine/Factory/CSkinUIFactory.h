#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CLoadBudget.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIElementsHandler.h"
#include "Source/Common/Morvik/SkinEngine/Factory/ISkinWindowTarget.h"
#include "framework/foundation/containers/IConstNamedAttributes.h"
#include "framework/foundation/core/CLoadRound.h"
#include "framework/foundation/core/IMessageLog.h"

#include <memory>

namespace Morvik {
namespace GUI {
class CResourcesManager;
} // namespace GUI
namespace SkinEngine {

// Turns a skin file into the skin window's widget tree in two passes: the
// first declares to the model exposure every object the elements name, the
// second reads the model parts and builds the widgets.
class CSkinUIFactory
{
public:
    // Over log, parser, window and resources (none owned).
    CSkinUIFactory(
        Core::IMessageLog* log, CSkinParser* parser, ISkinWindowTarget* window, GUI::CResourcesManager* resources);
    // Resets the handler's state.
    ~CSkinUIFactory();

    CSkinUIFactory(const CSkinUIFactory&) = delete;
    CSkinUIFactory& operator=(const CSkinUIFactory&) = delete;

    // The first pass alone: a skin load begins, in a round of its own (the limit notices of the process are told
    // again in it), with a load budget of its own that the files and pictures of both passes are charged to.
    bool PreParseModel(const char* path);
    // Both passes (the first only when no PreParseModel preceded), in the load's round; true when built.
    bool Parse(const char* path);
    // The round of the last load begun (null before the first): what the load made works in it.
    const std::shared_ptr<Core::CLoadRound>& GetLoadRound() const { return m_round; }
    // A fresh base state; deferred commands deleted unexecuted, stacks emptied.
    void ResetState();

    // The element handler.
    CSkinUIElementsHandler& GetHandler() { return m_handler; }
    // What the files of the last load begun cost.
    const CLoadBudget& GetLoadBudget() const { return m_load; }
    CLoadBudget& GetLoadBudget() { return m_load; }

private:
    void RegisterRootElement();
    // A pass of the parser over path, its files and pictures charged to the load.
    bool ParsePass(const char* path);
    bool OpenSkinElement(const Containers::IConstNamedAttributes& attributes);
    bool CloseSkinElement();

    Core::IMessageLog* m_log;
    CSkinParser* m_parser;
    ISkinWindowTarget* m_window;
    bool m_modelPreParsed = false;
    bool m_lightRoot = false;
    std::shared_ptr<Core::CLoadRound> m_round;
    CLoadBudget m_load;
    CSkinUIElementsHandler m_handler;
};

} // namespace SkinEngine
} // namespace Morvik
