#include "SkinParserTestSupport.h"

#include <thread>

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
