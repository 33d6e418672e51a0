/*
 * Checks how a message log becomes the report shown after a skin is parsed, first as the report
 * object's kind, title and text, then as the alert that a recording native layer receives. Errors
 * are reported whatever the two flags say; warnings and information appear only when their flag is
 * set, in the order they were logged. Building a report can itself add to the log, so tests that
 * reuse one log count on what earlier reports left there.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CSkinParseReport.h"
#include "Source/Common/Morvik/SkinEngine/Core/ReportSkinParseMessages.h"

#include "framework/gui/INativeLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvik;
using namespace Morvik::SkinEngine;

namespace {

struct SReportCase
{
    // Severity and text, in logging order: 0 is an error, 1 a warning, 2 information.
    std::vector<std::pair<int, const char*>> messages;
    bool showWarnings;
    bool showInfo;
    CSkinParseReport::EKind kind;
    const char* title;
    const char* text;
};

class SkinParseReport : public ::testing::TestWithParam<SReportCase>
{
};

TEST_P(SkinParseReport, SelectsTheMessagesToShow)
{
    CoreUtilities::CMemMessageLog log;
    for (const auto& message : GetParam().messages)
        log.AddMessage(message.first, message.second, 0);
    const CSkinParseReport report(log, GetParam().showWarnings, GetParam().showInfo);
    EXPECT_EQ(report.GetKind(), GetParam().kind);
    EXPECT_STREQ(report.GetTitle(), GetParam().title);
    EXPECT_STREQ(report.GetText(), GetParam().text);
}

// The kind follows the gravest message that may be shown: with warnings hidden, a logged warning
// and an information message give kInformation. When nothing may be shown, title and text must be
// empty strings, since EXPECT_STREQ tells a null pointer from "".
INSTANTIATE_TEST_SUITE_P(Report, SkinParseReport,
    ::testing::Values(SReportCase{{{0, "e"}, {1, "w"}, {2, "i"}}, false, false, CSkinParseReport::kError,
                          "Skin Parsing Error", "There were errors while parsing the skin:\n- error: e"},
        SReportCase{{{1, "w"}, {0, "e"}, {2, "i"}}, true, true, CSkinParseReport::kError, "Skin Parsing Error",
            "There were errors while parsing the skin:\n- warning: w\n- error: e\n- info: i"},
        SReportCase{{{1, "w"}, {2, "i"}}, true, false, CSkinParseReport::kWarning, "Skin Parsing Warning",
            "There were warnings while parsing the skin:\n- warning: w"},
        SReportCase{{{1, "w"}, {2, "i"}}, false, true, CSkinParseReport::kInformation, "Skin Parsing Info",
            "Information logged during skin parsing:\n- i\n- Skin parsing successful"},
        SReportCase{{}, false, true, CSkinParseReport::kInformation, "Skin Parsing Info",
            "Information logged during skin parsing:\n- Skin parsing successful"},
        SReportCase{{}, false, false, CSkinParseReport::kNothing, "", ""}));

// A skin can log a message per element, each quoting a long attribute: the box lists a hundred messages,
// each cut to its first 8 KB between two characters, and counts the others; errors after many warnings
// keep their place.
TEST(SkinParseReportLimits, AHundredMessagesAreListedEachCutTo8KB)
{
    CoreUtilities::CMemMessageLog log;
    std::string accents;
    for (int i = 0; i < 6000; ++i)
        accents += "\xC3\xA9";
    // The leading one-byte "x" puts the two-byte accents at odd offsets, so a cut at 8192 bytes
    // would split one; the text kept is 1 + 8190 bytes.
    log.AddMessage(1, ("x" + accents).c_str(), 0);
    for (int i = 1; i < 150; ++i)
        log.AddMessage(1, ("w" + std::to_string(i)).c_str(), 0);
    log.AddMessage(2, "i", 0);
    const CSkinParseReport report(log, true, false);
    std::vector<std::string> lines;
    const std::string text = report.GetText();
    for (size_t start = 0; start <= text.size();) {
        // The last line has no newline: find gives npos, min turns it into the text's size, and
        // start then passes the size and ends the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The heading, 100 messages and the closing count. 150 warnings may be shown, so 50 are left
    // over; the hidden information message is not counted.
    ASSERT_EQ(lines.size(), 1u + 100 + 1);
    EXPECT_EQ(lines[1], "- warning: x" + accents.substr(0, 8190) + "...");
    EXPECT_EQ(lines[100], "- warning: w99");
    EXPECT_EQ(lines[101], "- and 50 more messages");

    // Now 152 messages may be shown. Both errors take places among the hundred, leaving 98 for
    // warnings: the long one and w1 to w97.
    log.AddMessage(0, "e1", 0);
    log.AddMessage(0, "e2", 0);
    const CSkinParseReport errors(log, true, false);
    const std::string errorText = errors.GetText();
    EXPECT_NE(errorText.find("\n- warning: w97\n- error: e1\n- error: e2\n- and 52 more messages"), std::string::npos)
        << errorText.substr(errorText.size() - 200);
}

TEST(SkinParseReportLog, SuccessIsAddedWithoutAnError)
{
    CoreUtilities::CMemMessageLog log;
    // The success message is logged even with both flags off.
    CSkinParseReport report(log, false, false);
    ASSERT_EQ(log.GetMessageCount(), 1);
    EXPECT_EQ(log.GetMessage(0).severity, 2);
    EXPECT_STREQ(log.GetMessage(0).text.GetString(), "Skin parsing successful");
    // With an error logged, the next report adds nothing: the count of 2 is the earlier success
    // message and this error.
    log.AddMessage(0, "e", 0);
    CSkinParseReport errors(log, true, true);
    EXPECT_EQ(log.GetMessageCount(), 2);
}

// A native layer that records its alerts.
class CAlertLayer : public GUI::INativeLayer
{
public:
    void RunAlert(const char* informative, const char* message, int style) override
    {
        alerts.push_back(std::to_string(style) + "|" + message + "|" + informative);
    }
    std::vector<std::string> alerts;
};

TEST(SkinParseReportBox, ShowsOneBoxOfTheRightStyle)
{
    CAlertLayer layer;
    GUI::SetNativeLayer(&layer);
    CoreUtilities::CMemMessageLog log;
    log.AddMessage(1, "w", 0);
    ReportSkinParseMessages(log, nullptr, false, false);
    EXPECT_TRUE(layer.alerts.empty());
    ReportSkinParseMessages(log, nullptr, true, false);
    log.AddMessage(0, "e", 0);
    ReportSkinParseMessages(log, nullptr, false, false);
    // Unset before the ASSERT, which may leave the test early, so that the global pointer does not
    // outlive the local layer.
    GUI::SetNativeLayer(nullptr);
    ASSERT_EQ(layer.alerts.size(), 2u);
    EXPECT_NE(layer.alerts[0].find("Skin Parsing Warning|There were warnings"), std::string::npos);
    EXPECT_NE(layer.alerts[1].find("Skin Parsing Error|There were errors"), std::string::npos);
    // The style is written first in each record, so its leading digit tells the warning box from
    // the error box.
    EXPECT_NE(layer.alerts[0].substr(0, 1), layer.alerts[1].substr(0, 1));
}

} // namespace
