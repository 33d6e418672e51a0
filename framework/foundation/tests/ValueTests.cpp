/*
 * Tests three small classes: a flag that notifies on change, a capture state that pairs begins
 * with ends, and a random float generator. The first two are driven through their interfaces, with
 * TCommand listeners that append a letter to a CLog, so one string comparison checks both the
 * number and the order of the events.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/foundation/core/CBool.h"
#include "framework/foundation/core/CCapture.h"
#include "framework/foundation/core/CRandomGenerator.h"
#include "framework/foundation/core/TCommand.h"

using Morvik::Core::CCapture;
using Morvik::Core::CRandomGenerator;
using Morvik::Core::ICapture;
using Morvik::Core::TCommand;
using Morvik::DataModel::CBool;
using Morvik::DataModel::IBool;

namespace {

// Logs a letter per event it hears.
class CLog
{
public:
    void Begin() { text += "B"; }
    void End() { text += "E"; }
    void Changed() { text += "C"; }
    std::string text;
};

} // namespace

TEST(Bool, NotifiesOnlyOnChangeAndListenersSeeTheNewValue)
{
    CBool flag(false);
    IBool& face = flag;
    bool seen = false;
    // Reads the flag from inside the notification, which shows that the new value is stored before
    // the listeners run.
    struct SReader
    {
        IBool& flag;
        bool& seen;
        void Read() { seen = flag.GetValue(); }
    } reader{face, seen};
    CLog log;
    TCommand<CLog> changed(&log, &CLog::Changed);
    TCommand<SReader> read(&reader, &SReader::Read);
    face.GetChangedEvent().AddListener(&changed);
    face.GetChangedEvent().AddListener(&read);

    face.SetValue(false);
    EXPECT_EQ(log.text, "");
    face.SetValue(true);
    EXPECT_TRUE(seen);
    face.SetValue(true);
    face.SetValue(false);
    EXPECT_FALSE(seen);
    // Four sets but two real changes, false to true and back, so two letters.
    EXPECT_EQ(log.text, "CC");
    EXPECT_TRUE(CBool(true).GetValue());
}

TEST(Capture, RepeatedBeginsAndEndsAreIgnored)
{
    struct SCase
    {
        const char* steps; // b = begin, e = end
        const char* events;
        bool capturingAfter;
    };
    // In "bbee" the second begin and the second end change nothing, which leaves one pair. An end
    // with no begin before it stays silent.
    const SCase cases[] = {
        {"bb", "B", true},
        {"e", "", false},
        {"beb", "BEB", true},
        {"bebe", "BEBE", false},
        {"bbee", "BE", false},
    };
    for (const SCase& c : cases) {
        CCapture capture;
        ICapture& face = capture;
        CLog log;
        TCommand<CLog> begin(&log, &CLog::Begin), end(&log, &CLog::End);
        face.GetBeginCaptureEvent().AddListener(&begin);
        face.GetEndCaptureEvent().AddListener(&end);
        EXPECT_FALSE(face.IsCapturing());
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 'b')
                face.BeginCapture();
            else
                face.EndCapture();
        }
        EXPECT_EQ(log.text, c.events) << c.steps;
        EXPECT_EQ(face.IsCapturing(), c.capturingAfter) << c.steps;
    }
}

TEST(RandomGenerator, DrawsStayInRange)
{
    CRandomGenerator generator;
    // A range whose ends are equal can give only that value.
    EXPECT_EQ(generator.GetRandomFloat(2.0f, 2.0f), 2.0f);
    // Both halves of the range must turn up within the 10000 draws, so a generator stuck on one
    // value fails.
    bool low = false, high = false;
    for (int i = 0; i < 10000; ++i) {
        const float v = generator.GetRandomFloat(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = low || v < 0.5f;
        high = high || v >= 0.5f;
        // Covers a range that lies wholly below zero; both ends count as inside.
        const float w = generator.GetRandomFloat(-3.0f, -1.0f);
        ASSERT_GE(w, -3.0f);
        ASSERT_LE(w, -1.0f);
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}
