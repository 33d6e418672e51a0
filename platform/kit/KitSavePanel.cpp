/*
 * Runs the save and open panels through one routine, RunPanel, which records the request, finds an
 * answer and keeps the confirmed path for filename. Answers pushed beforehand are used up in the
 * order they were pushed, one for each run, and take the place of the on-screen panel. The queue
 * and the record of the last run are shared by all panels, while title, types and path belong to
 * each one.
 */
#include "platform/kit/KitSavePanel.h"

#include "platform/desktop/Desktop.h"
#include "platform/kit/KitFilePanel.h"

#include <deque>
#include <string>
#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

struct CPanelAnswer
{
    bool confirm;
    std::string path;
};

std::deque<CPanelAnswer> g_panelAnswers;
PanelRun g_lastPanel;

class CSavePanelData : public CKitData
{
public:
    std::string title;
    std::string filename;
    std::vector<std::string> types;
    // Tells a nil type list from an empty one, since types is empty in both cases.
    bool typesGiven = false;
};

CSavePanelData& PanelData(id self)
{
    return EnsureData<CSavePanelData>(self);
}

void PanelSetTitle(id self, SEL, id title)
{
    PanelData(self).title = title ? Utf8Of(title) : "";
}

// Callers pass nil here too, and rely on its count being 0 to get an empty list.
std::vector<std::string> TypesOf(id array)
{
    std::vector<std::string> types;
    const uint32_t count = objc_msgSend<uint32_t>(array, S("count"));
    for (uint32_t i = 0; i < count; ++i)
        types.push_back(Utf8Of(objc_msgSend<id>(array, S("objectAtIndex:"), i)));
    return types;
}

void PanelSetAllowedFileTypes(id self, SEL, id types)
{
    CSavePanelData& data = PanelData(self);
    data.typesGiven = types != nil;
    data.types = TypesOf(types);
}

// Answers 1 for a confirmed panel and 0 for a cancelled one; kind is 1 for saving and 0 for
// opening. The request is recorded before an answer is sought, so LastPanelRun shows cancelled
// runs as well.
int RunPanel(id self, int kind, id directory, id file, bool typesGiven, const std::vector<std::string>& types)
{
    CSavePanelData& data = PanelData(self);
    g_lastPanel = PanelRun();
    g_lastPanel.kind = kind;
    g_lastPanel.title = data.title;
    g_lastPanel.directory = Utf8Of(directory);
    g_lastPanel.file = Utf8Of(file);
    g_lastPanel.types = types;
    g_lastPanel.typesGiven = typesGiven;
    // Stays a cancel when the queue is empty and there is no modal pump.
    CPanelAnswer answer{false, ""};
    if (!g_panelAnswers.empty()) {
        answer = g_panelAnswers.front();
        g_panelAnswers.pop_front();
    } else if (D::Desktop::Get().GetModalPump()) {
        CFilePanel panel(kind == 1, data.title, g_lastPanel.directory, g_lastPanel.file, types);
        answer.confirm = panel.Run(answer.path);
    }
    // A cancel leaves the path of an earlier confirmed run in filename.
    if (!answer.confirm)
        return 0;
    data.filename = answer.path;
    return 1;
}

int OpenPanelRun(id self, SEL, id directory, id file, id types)
{
    return RunPanel(self, 0, directory, file, types != nil, TypesOf(types));
}

int SavePanelRun(id self, SEL, id directory, id file)
{
    const CSavePanelData& data = PanelData(self);
    return RunPanel(self, 1, directory, file, data.typesGiven, data.types);
}

id PanelFilename(id self, SEL)
{
    return Autorelease(NewString(PanelData(self).filename.c_str()));
}

} // namespace

void RegisterSavePanel()
{
    const Class savePanel = DefineClass("NSSavePanel", "NSPanel", false);
    AddMethod(savePanel, "init", InitWithData<CSavePanelData>);
    AddMethod(savePanel, "setTitle:", PanelSetTitle);
    AddMethod(savePanel, "setAllowedFileTypes:", PanelSetAllowedFileTypes);
    AddMethod(savePanel, "setTreatsFilePackagesAsDirectories:", DoNothingWithFlag);
    AddMethod(savePanel, "runModalForDirectory:file:", SavePanelRun);
    AddMethod(savePanel, "filename", PanelFilename);
    // Inherits init, title and filename from the save panel, so both kinds share one state class.
    const Class openPanel = DefineClass("NSOpenPanel", "NSSavePanel", false);
    AddMethod(openPanel, "runModalForDirectory:file:types:", OpenPanelRun);
}

} // namespace Detail

void PushPanelAnswer(const std::string& path)
{
    Detail::g_panelAnswers.push_back(Detail::CPanelAnswer{true, path});
}

void PushPanelCancel()
{
    Detail::g_panelAnswers.push_back(Detail::CPanelAnswer{false, ""});
}

// The reference is to the single record, which the next run overwrites; copy it to keep it.
const PanelRun& LastPanelRun()
{
    return Detail::g_lastPanel;
}

} // namespace Kit
} // namespace Platform
