// Parsers share the XML library of the process: on several threads, and held between parses.
#include "SkinParserTestSupport.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <string>
#include <thread>
#include <vector>

using namespace Morvik;
using namespace Morvik::SkinEngine;

namespace {

// Parsers on different threads share the XML library's process-wide state.
TEST(SkinParserThreads, ParsersOnTwoThreadsBothSucceed)
{
    CTempFolder folder;
    const std::string path = folder.Write("skin.xml", "<SKIN><REPEAT count='20'><A i='$index$'/></REPEAT></SKIN>");
    auto parseMany = [&path](int* successes) {
        for (int i = 0; i < 20; ++i) {
            CoreUtilities::CMemMessageLog log;
            CSkinParser parser(&log);
            SkinParserTest::CRecordingHandlers handlers;
            handlers.Register(parser, {"SKIN", "A"});
            if (parser.Parse(path.c_str()) && handlers.events.size() == 42u)
                ++*successes;
        }
    };
    int first = 0;
    int second = 0;
    std::thread other(parseMany, &second);
    parseMany(&first);
    other.join();
    EXPECT_EQ(first, 20);
    EXPECT_EQ(second, 20);
}

} // namespace

namespace {

// The XML library stays set up between parses, for the life of the module,
// also when another user sets it up and releases it meanwhile.
TEST(SkinParserLibrary, TheXMLLibraryIsHeldBetweenParses)
{
    CTempFolder folder;
    const std::string path = folder.Write("skin.xml", "<SKIN><A/></SKIN>");
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    SkinParserTest::CRecordingHandlers handlers;
    handlers.Register(parser, {"SKIN", "A"});
    ASSERT_TRUE(parser.Parse(path.c_str()));
    // Without its memory manager the library is down.
    EXPECT_NE(nullptr, xercesc::XMLPlatformUtils::fgMemoryManager);

    xercesc::XMLPlatformUtils::Initialize();
    xercesc::XMLPlatformUtils::Terminate();
    EXPECT_NE(nullptr, xercesc::XMLPlatformUtils::fgMemoryManager);
    handlers.events.clear();
    EXPECT_TRUE(parser.Parse(path.c_str()));
    EXPECT_EQ(handlers.events, (std::vector<std::string>{"<SKIN>", "<A>", "</A>", "</SKIN>"}));
    EXPECT_EQ(log.CountMessages(Core::IMessageLog::kError), 0);
}

} // namespace
