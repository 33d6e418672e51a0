#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/IConstCapture.h"
#include "framework/foundation/core/CEventProvider.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Morvik {
namespace SkinEngine {
namespace Testing {

// Counts its runs; tells when it is deleted.
class CCountingCommand : public Core::ICommand
{
public:
    CCountingCommand(int& runs, bool* deleted = nullptr) : m_runs(runs), m_deleted(deleted) { }
    ~CCountingCommand() override
    {
        if (m_deleted)
            *m_deleted = true;
    }
    void Execute() override { ++m_runs; }

private:
    int& m_runs;
    bool* m_deleted;
};

// Counts the notifications of an event while it lives.
class CEventCount
{
public:
    explicit CEventCount(Core::IEventProvider& event) : m_event(event), m_command(count)
    {
        m_event.AddListener(&m_command);
    }
    ~CEventCount() { m_event.RemoveListener(&m_command); }
    int count = 0;

private:
    Core::IEventProvider& m_event;
    CCountingCommand m_command;
};

// A capture whose edits the test begins and ends.
class CFakeCapture : public Core::IConstCapture
{
public:
    Core::IEventProvider& GetBeginCaptureEvent() override { return begun; }
    Core::IEventProvider& GetEndCaptureEvent() override { return ended; }
    bool IsCapturing() const override { return false; }
    Core::CEventProvider begun;
    Core::CEventProvider ended;
};

// A folder of this process for skin files, removed at exit.
inline const std::string& SkinFolder()
{
    struct SFolder
    {
        SFolder()
        {
            char pattern[] = "/tmp/skinwindowXXXXXX";
            if (mkdtemp(pattern))
                path = pattern;
        }
        ~SFolder()
        {
            std::error_code ignored;
            if (!path.empty())
                std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static const SFolder folder;
    return folder.path;
}

// Writes text as a file of the skin folder and answers its path.
inline std::string WriteSkinFile(const std::string& name, const std::string& text)
{
    const std::string path = SkinFolder() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// A parameter of a model by id, or null.
inline ParamObject* FindParam(ISkinModel& model, const char* id)
{
    return LookupModelObject<ParamObject>(model.GetObjects(), id, false);
}

} // namespace Testing
} // namespace SkinEngine
} // namespace Morvik
