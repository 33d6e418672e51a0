#pragma once

#include "testsupport/skinfactory/SkinFactoryTestSupport.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/TArgReturnCommand.h"
#include "framework/foundation/core/TReturnCommand.h"
#include "framework/foundation/core/IConstCapture.h"
#include "framework/foundation/core/CEventProvider.h"

#include <memory>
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

// Records the content of the COLLECTION element of a small skin file, the
// way the element factory hands it to an item factory.
class CContentRecorder
{
public:
    CContentRecorder() : m_parser(nullptr)
    {
        m_parser.RegisterStartElementHandler("COLLECTION",
            new Core::TArgReturnCommand<CContentRecorder, bool, const Containers::IConstNamedAttributes&>(
                this, &CContentRecorder::Start));
        m_parser.RegisterEndElementHandler(
            "COLLECTION", new Core::TReturnCommand<CContentRecorder, bool>(this, &CContentRecorder::End));
    }
    // The recorded content of "<COLLECTION>body</COLLECTION>" (owned by the caller).
    IParsedTemplate* Record(const std::string& body)
    {
        m_parser.Parse(WriteSkinFile("collection.xml", "<SKIN><COLLECTION>" + body + "</COLLECTION></SKIN>").c_str());
        return m_content.release();
    }
    CSkinParser& GetParser() { return m_parser; }

private:
    bool Start(const Containers::IConstNamedAttributes&)
    {
        m_parser.StartRecording(nullptr);
        return true;
    }
    bool End()
    {
        void* userData = nullptr;
        m_content.reset(m_parser.StopRecording(&userData));
        return true;
    }

    CSkinParser m_parser;
    std::unique_ptr<IParsedTemplate> m_content;
};

// A parameter of a model by id, or null.
inline ParamObject* FindParam(ISkinModel& model, const char* id)
{
    return LookupModelObject<ParamObject>(model.GetObjects(), id, false);
}

// Sets the parameter as a widget's gesture does: inside an edit, which tells the model the musician set it.
inline void EditByHand(ParamObject& param, float value)
{
    param.BeginCapture();
    param.SetValue(value);
    param.EndCapture();
}

} // namespace Testing
} // namespace SkinEngine
} // namespace Morvik
