#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/CMemMessageLog.h"
#include "testsupport/core/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace SkinParserTest {

// text written times over.
inline std::string Repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// depth opening tags, inner, then the depth closing tags.
inline std::string Nest(const std::string& open, const std::string& close, int depth, const std::string& inner = "")
{
    return Repeat(open, depth) + inner + Repeat(close, depth);
}

// Records the elements that reach the registered handlers, as "<NAME a=1>" and "</NAME>".
class CRecordingHandlers
{
public:
    // Registers start and end handlers for each name.
    void Register(Morvik::SkinEngine::CSkinParser& parser, const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            parser.RegisterStartElementHandler(name.c_str(), new CStart(this, name));
            parser.RegisterEndElementHandler(name.c_str(), new CEnd(this, name));
        }
    }
    // Makes the start handler of name answer false.
    void Fail(const std::string& name) { m_failing[name] = true; }
    std::vector<std::string> events;

private:
    class CStart : public Morvik::SkinEngine::CSkinParser::StartHandler
    {
    public:
        CStart(CRecordingHandlers* owner, std::string name) : m_owner(owner), m_name(std::move(name)) { }
        bool Execute(const Morvik::Containers::IConstNamedAttributes& attributes) override
        {
            std::map<std::string, std::string> sorted;
            Morvik::Containers::CNamedAttributes::ForEach(
                attributes, [&sorted](const char* name, const char* value) { sorted[name] = value; });
            std::string event = "<" + m_name;
            for (const auto& entry : sorted)
                event += " " + entry.first + "=" + entry.second;
            m_owner->events.push_back(event + ">");
            return !m_owner->m_failing[m_name];
        }

    private:
        CRecordingHandlers* m_owner;
        std::string m_name;
    };
    class CEnd : public Morvik::SkinEngine::CSkinParser::EndHandler
    {
    public:
        CEnd(CRecordingHandlers* owner, std::string name) : m_owner(owner), m_name(std::move(name)) { }
        bool Execute() override
        {
            m_owner->events.push_back("</" + m_name + ">");
            return true;
        }

    private:
        CRecordingHandlers* m_owner;
        std::string m_name;
    };
    std::map<std::string, bool> m_failing;
};

// A parser over a message log, with handlers for the test vocabulary.
class SkinParserFixture : public ::testing::Test
{
protected:
    SkinParserFixture() : parser(&log)
    {
        handlers.Register(parser, {"SKIN", "A", "B", "C", "LAYER", "KNOB", "X"});
        parser.SetRootElementName("SKIN");
    }
    // Parses a skin made of body inside SKIN.
    bool ParseSkin(const std::string& body)
    {
        return parser.Parse(folder.Write("skin.xml", "<SKIN>" + body + "</SKIN>").c_str());
    }
    // Every message of a severity, in order.
    std::vector<std::string> Messages(int severity) const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < log.GetMessageCount(); ++i) {
            if (log.GetMessage(i).severity == severity)
                texts.push_back(log.GetMessage(i).text.GetString());
        }
        return texts;
    }
    // The recorded events without the root's.
    std::vector<std::string> Body() const
    {
        std::vector<std::string> body;
        for (const std::string& event : handlers.events) {
            if (event != "<SKIN>" && event != "</SKIN>")
                body.push_back(event);
        }
        return body;
    }

    CTempFolder folder{"skincore"};
    Morvik::CoreUtilities::CMemMessageLog log;
    Morvik::SkinEngine::CSkinParser parser;
    CRecordingHandlers handlers;
};

} // namespace SkinParserTest
