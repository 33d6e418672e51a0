/*
 * Checks that recorded templates and definitions survive a trip through an in-memory data object,
 * and that template replay can pause and continue. A template is recorded as start and end calls
 * between BeginDefinition and EndDefinition, then found by its id and replayed into a handler.
 * That handler turns each call into a string, so the order of events can be compared as a list.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CDefineParser.h"
#include "Source/Common/Morvik/SkinEngine/Core/CTemplateParser.h"

#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvik;
using namespace Morvik::SkinEngine;

namespace {

Containers::CNamedAttributes Attributes(const std::vector<std::pair<const char*, const char*>>& pairs)
{
    Containers::CNamedAttributes attributes;
    for (const auto& pair : pairs)
        attributes.SetAttribute(pair.first, pair.second);
    return attributes;
}

// Collects replayed elements.
class CCollector : public IParserElementHandler
{
public:
    bool HandleElement(const char* name, Containers::INamedAttributes& attributes) override
    {
        // A null v leaves the attribute out of the text: LAYER with v of 1 is logged as "<LAYER
        // v=1>", without v as "<LAYER>".
        const char* v = attributes.GetAttribute("v");
        events.push_back(std::string("<") + name + (v ? std::string(" v=") + v : std::string()) + ">");
        return true;
    }
    bool HandleElementEnd(const char* name) override
    {
        events.push_back(std::string("</") + name + ">");
        return true;
    }
    std::vector<std::string> events;
};

TEST(TemplateRecord, MapWrittenAndReadBackReplaysTheSame)
{
    CoreUtilities::CMemMessageLog log;
    CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", &log);
    ASSERT_TRUE(parser.BeginDefinition(Attributes({{"id", "T"}, {"a", "1"}})));
    // CreateInstance gets no attributes below, so $a$ must fall back to the template's own a,
    // giving v=1. This also shows that a survives serialization.
    parser.StartElement("LAYER", Attributes({{"v", "$a$"}}));
    parser.StartElement("TEMPLATE_INNER_CONTENT", Attributes({}));
    parser.EndElement("TEMPLATE_INNER_CONTENT");
    parser.StartElement("KNOB", Attributes({{"v", "k"}}));
    parser.EndElement("KNOB");
    parser.EndElement("LAYER");
    parser.EndDefinition();
    Serialization::CMemDataObject data;
    ASSERT_TRUE(parser.GetTemplates()->Serialize(data));

    CTemplateParser copy("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    ASSERT_TRUE(copy.GetTemplates()->DeSerialize(data));
    IParsedTemplate* restored = copy.GetTemplates()->Find("T");
    ASSERT_NE(restored, nullptr);
    CCollector collector;
    // The content node comes back as an ordinary node, so the replay runs through.
    EXPECT_EQ(restored->CreateInstance(Attributes({}), &collector), nullptr);
    EXPECT_EQ(collector.events,
        (std::vector<std::string>{"<LAYER v=1>", "<TEMPLATE_INNER_CONTENT>", "</TEMPLATE_INNER_CONTENT>", "<KNOB v=k>",
            "</KNOB>", "</LAYER>"}));
}

TEST(TemplateRecord, InstanceStopsAtInnerContentAndResumes)
{
    CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    parser.BeginDefinition(Attributes({{"id", "T"}}));
    parser.StartElement("LAYER", Attributes({}));
    parser.StartElement("TEMPLATE_INNER_CONTENT", Attributes({}));
    // Recorded inside the content element, HIDDEN must not reach the collector, neither before nor
    // after Resume.
    parser.StartElement("HIDDEN", Attributes({}));
    parser.EndElement("HIDDEN");
    parser.EndElement("TEMPLATE_INNER_CONTENT");
    parser.EndElement("LAYER");
    parser.StartElement("AFTER", Attributes({}));
    parser.EndElement("AFTER");
    parser.EndDefinition();
    // Declared before the instance and so destroyed after it, because Resume still delivers events
    // to this collector.
    CCollector collector;
    // A non-null result is a paused replay that the caller owns, hence the unique_ptr.
    std::unique_ptr<IParsedTemplateInstance> instance(
        parser.GetTemplates()->Find("T")->CreateInstance(Attributes({}), &collector));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(collector.events, std::vector<std::string>{"<LAYER>"});
    EXPECT_TRUE(instance->Resume());
    // The collector is not cleared between the two checks, so the list still begins with the
    // "<LAYER>" from before the pause.
    EXPECT_EQ(collector.events, (std::vector<std::string>{"<LAYER>", "</LAYER>", "<AFTER>", "</AFTER>"}));
}

TEST(DefineRecord, DefinitionsWrittenAndReadBack)
{
    CDefineParser defines(nullptr);
    defines.Define("MY_KNOB", Attributes({{"base_type", "KNOB"}, {"image", "a.png"}}));
    Serialization::CMemDataObject data;
    ASSERT_TRUE(defines.Serialize(data));
    CDefineParser copy(nullptr);
    ASSERT_TRUE(copy.DeSerialize(data));
    Containers::CNamedAttributes element = Attributes({{"x", "3"}});
    // The result is the definition's base_type, while its image is added to the element passed in.
    EXPECT_STREQ(copy.ResolveDefinedElement("MY_KNOB", element), "KNOB");
    EXPECT_STREQ(element.GetAttribute("image"), "a.png");
    // An undefined name gives null rather than the name itself.
    EXPECT_EQ(copy.ResolveDefinedElement("OTHER", element), nullptr);
}

} // namespace
