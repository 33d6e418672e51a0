#pragma once

#include "Source/Common/Morvik/SkinEngine/Factory/tests/FactoryTestSupport.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/IConstCapture.h"
#include "framework/foundation/core/CEventProvider.h"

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

// A parameter of a model by id, or null.
inline ParamObject* FindParam(ISkinModel& model, const char* id)
{
    return LookupModelObject<ParamObject>(model.GetObjects(), id, false);
}

} // namespace Testing
} // namespace SkinEngine
} // namespace Morvik
