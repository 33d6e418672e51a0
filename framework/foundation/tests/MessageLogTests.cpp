/*
 * Checks a message log held in memory, which stores a severity, a text and a level per message.
 * Messages are added, counted and removed through the log interface, and read back by index from
 * the concrete class to check their content and order.
 */
#include "framework/foundation/core/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvik::Core::IMessageLog;
using Morvik::CoreUtilities::CMemMessageLog;

namespace {

// Copies the texts into strings, in index order, so that a whole log can be compared with one
// expected list.
std::vector<std::string> Texts(const CMemMessageLog& log)
{
    std::vector<std::string> texts;
    for (int i = 0; i < log.GetMessageCount(); ++i)
        texts.push_back(log.GetMessage(i).text.GetString());
    return texts;
}

TEST(MessageLog, NewLogIsEmpty)
{
    const CMemMessageLog log;
    EXPECT_EQ(log.CountAllMessages(), 0);
    for (int severity : {IMessageLog::kError, IMessageLog::kWarning, IMessageLog::kInformation})
        EXPECT_EQ(log.CountMessages(severity), 0);
}

TEST(MessageLog, CountsBySeverityAndRemovesKeepingOrder)
{
    CMemMessageLog log;
    IMessageLog& sink = log;
    sink.AddMessage(IMessageLog::kError, "error", 0);
    sink.AddMessage(IMessageLog::kWarning, "warning", 0);
    sink.AddMessage(IMessageLog::kInformation, "information", 0);
    sink.AddMessage(IMessageLog::kWarning, "second warning", 0);
    EXPECT_EQ(sink.CountAllMessages(), 4);
    EXPECT_EQ(sink.CountMessages(IMessageLog::kError), 1);
    EXPECT_EQ(sink.CountMessages(IMessageLog::kWarning), 2);
    EXPECT_EQ(sink.CountMessages(IMessageLog::kInformation), 1);

    // Both warnings go, from positions 1 and 3, and the rest closes up: "information" moves from
    // index 2 to 1.
    sink.RemoveMessages(IMessageLog::kWarning);
    EXPECT_EQ(sink.CountAllMessages(), 2);
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"error", "information"}));
    EXPECT_EQ(log.GetMessage(0).severity, IMessageLog::kError);
    EXPECT_EQ(log.GetMessage(1).severity, IMessageLog::kInformation);

    sink.Clear();
    EXPECT_EQ(sink.CountAllMessages(), 0);
    EXPECT_EQ(log.GetMessageCount(), 0);
}

TEST(MessageLog, StoresCopiesNullTextsAndEveryLevel)
{
    CMemMessageLog log;
    std::string text = "line 3: bad";
    log.AddMessage(IMessageLog::kError, text.c_str(), 7);
    // Changing the source after the call shows that the log keeps its own copy of the characters
    // and not the pointer.
    text = "changed";
    log.AddMessage(IMessageLog::kWarning, nullptr, 0);
    // The largest 32-bit unsigned value must come back unchanged, which a signed or narrower field
    // could not ensure. The message is still counted by its severity, whatever its level.
    log.AddMessage(IMessageLog::kInformation, "last", 4294967295u);
    ASSERT_EQ(log.GetMessageCount(), 3);
    EXPECT_STREQ(log.GetMessage(0).text.GetString(), "line 3: bad");
    EXPECT_EQ(log.GetMessage(0).level, 7u);
    EXPECT_STREQ(log.GetMessage(1).text.GetString(), "");
    EXPECT_EQ(log.GetMessage(2).level, 4294967295u);
    EXPECT_EQ(log.CountAllMessages(), 3);
    EXPECT_EQ(log.CountMessages(IMessageLog::kInformation), 1);
}

} // namespace
