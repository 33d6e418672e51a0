/*
 * Tests how MIDI control changes drive parameters, from raw bytes to the editor's view of the last
 * message. Incoming bytes are decoded, matched against settings by channel and number, and scaled
 * through a response curve into a parameter; the output tests go the opposite way, from value to
 * bytes. The last message is kept with a change count that lets a reader on another thread tell a
 * whole read from a mixed one, and a timer proxy polls that count to raise its changed event.
 * Timers are ticked by hand, so no test waits for real time. The closing tests store and load
 * settings, including malformed and random input.
 */
#include "framework/audio/CChangeSequence.h"
#include "framework/audio/CConstMIDICCMessageTimerProxy.h"
#include "framework/audio/CMIDICCMessage.h"
#include "framework/audio/CMIDICCSetting.h"
#include "framework/audio/MIDICCMapping.h"

#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/ResponseCurves.h"
#include "testsupport/datamodel/DataModelTestSupport.h"
#include "framework/foundation/containers/TDynamicCollection.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/TVectorDeSerializer.h"
#include "framework/foundation/serialization/TVectorSerializer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace Morvik::Audio::Plugin;
using namespace Morvik::DataModel::Objects;

namespace {

using DataModelTest::CCommandCounter;

typedef Morvik::CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting> TSettings;

// The changes a message has stored, read whole.
uint32_t Changes(const CMIDICCMessage& message)
{
    SMIDICCMessageRead read;
    // The read has to succeed, so call this only while no other thread is storing the message.
    EXPECT_TRUE(message.Read(read));
    return read.changes;
}

// Input parameters over CCaptureParam: a value marked is set.
class CParams : public IMarkedParams
{
public:
    explicit CParams(int count) : m_params(count) { }
    int GetCount() const override { return static_cast<int>(m_params.size()); }
    const IConstParamInfo& GetInfo(int index) const override { return m_params[index].GetInfo(); }
    void MarkValue(int index, float value) override { m_params[index].SetValue(value); }
    // The vector keeps its size after construction, so references returned here stay valid as long
    // as this object does.
    CCaptureParam& Param(int index) { return m_params[index]; }

private:
    std::vector<CCaptureParam> m_params;
};

// Settings and parameters 0..count-1, each parameter ranging min..max.
class MIDIInputTest : public ::testing::Test
{
protected:
    MIDIInputTest() : params(3)
    {
        settings.GetElements().Resize(3, true);
        for (int i = 0; i < 3; ++i) {
            // This range is what mapped values are clamped to: a setting that maps to 1000 must
            // arrive as 100. The tests with out-of-range bounds depend on it.
            params.Param(i).GetParamInfo().SetMin(-100.0f);
            params.Param(i).GetParamInfo().SetMax(100.0f);
        }
    }

    CMIDICCSetting& Setting(int i) { return settings.GetElements()[i]; }
    // Enables the setting as well as filling it in, since a disabled one matches nothing. The
    // bounds may be given in reverse order to invert the controller.
    void Map(int i, int channel, int number, float min, float max, EParamValueCurve curve = eCurveLinear)
    {
        Setting(i).Enable(true);
        Setting(i).SetChannel(channel);
        Setting(i).SetNumber(number);
        Setting(i).SetMin(min);
        Setting(i).SetMax(max);
        Setting(i).SetCurve(curve);
    }

    TSettings settings;
    CParams params;
};

TEST(MIDIDecodeTest, OnlyControlChangesAreTakenApart)
{
    SMIDIControlChange change = {0, 0, 0};
    // The low four bits of the status hold the channel counted from 0, so 0xB2 is channel 3. Data
    // bytes are cut to seven bits: 0x87 becomes 7 and 0xFF becomes 127.
    EXPECT_TRUE(DecodeMIDIControlChange(0xB2, 0x87, 0xFF, change));
    EXPECT_EQ(3, change.channel);
    EXPECT_EQ(7, change.number);
    EXPECT_EQ(127, change.value);
    EXPECT_TRUE(DecodeMIDIControlChange(0xBF, 1, 2, change));
    EXPECT_EQ(16, change.channel);
    // Other message kinds, a system message, and 0x7F, which lacks the high bit of a status byte.
    // A refused message must leave the caller's struct as it was, hence the 9s.
    for (uint8_t status : {0x90, 0x80, 0xA2, 0xC0, 0xE0, 0xF0, 0x7F}) {
        SMIDIControlChange untouched = {9, 9, 9};
        EXPECT_FALSE(DecodeMIDIControlChange(status, 1, 2, untouched)) << int(status);
        EXPECT_EQ(9, untouched.channel);
    }
}

TEST_F(MIDIInputTest, ChannelZeroAnswersEveryChannel)
{
    Map(0, 0, 7, 0.0f, 100.0f);
    Map(1, 3, 7, 0.0f, 100.0f);
    Map(2, 4, 7, 0.0f, 100.0f);
    struct SCase
    {
        int channel;
        bool expected[3];
    };
    // Setting 0 listens on channel 0 and so matches in each row; settings 1 and 2 join in only for
    // their own channels, 3 and 4.
    const SCase cases[] = {{3, {true, true, false}}, {1, {true, false, false}}, {4, {true, false, true}}};
    for (const SCase& c : cases) {
        const SMIDIControlChange change = {c.channel, 7, 64};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.expected[i], MIDISettingMatches(Setting(i), change)) << c.channel << " " << i;
    }
    const SMIDIControlChange otherNumber = {3, 8, 64};
    EXPECT_FALSE(MIDISettingMatches(Setting(0), otherNumber));
    // The change used next matched this setting a moment ago, so a refusal now comes from the
    // disabled flag alone.
    Setting(0).Enable(false);
    const SMIDIControlChange same = {3, 7, 64};
    EXPECT_FALSE(MIDISettingMatches(Setting(0), same));
}

TEST_F(MIDIInputTest, MapsThroughTheResponseCurve)
{
    struct SCase
    {
        EParamValueCurve curve;
        float min;
        float max;
        int value;
        float expected;
    };
    // The controller value is first scaled to value / 127, then shaped by the curve, then spread
    // over min..max. For the square row, 64 / 127 is about 0.504, its square about 0.254, and the
    // result about 25.4. In the row with reversed bounds, the full controller value lands on 0.
    const SCase cases[] = {
        {eCurveLinear, 0.0f, 100.0f, 127, 100.0f},
        {eCurveLinear, 0.0f, 100.0f, 0, 0.0f},
        {eCurveLinear, 100.0f, 0.0f, 127, 0.0f},
        {eCurveSquare, 0.0f, 100.0f, 64, 100.0f * (64 / 127.0f) * (64 / 127.0f)},
        {eCurveSquareRoot, -50.0f, 50.0f, 127, 50.0f},
        {eCurveLog3, 0.0f, 10.0f, 127, 10.0f},
        {eCurveExp3, 0.0f, 10.0f, 0, 0.0f},
    };
    for (const SCase& c : cases) {
        Map(0, 0, 1, c.min, c.max, c.curve);
        // No row expects -1, so a call that returned true without writing its result would fail
        // the comparison.
        float value = -1.0f;
        ASSERT_TRUE(MIDIInputParamValue(Setting(0), c.value, params.Param(0).GetInfo(), value));
        EXPECT_NEAR(c.expected, value, 1e-3f) << kResponseCurveNames[c.curve] << " " << c.value;
    }
}

TEST_F(MIDIInputTest, OutOfRangeAndNaNNeverReachTheParameter)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase
    {
        float min;
        float max;
        int value;
        bool result;
        float expected;
    };
    // A result that is too large, even infinite, still has an order and is clamped to -100..100.
    // NaN has none and must be refused: it comes directly from a NaN bound, or from the -inf..inf
    // row, where a linear mapping adds -inf to an infinite span.
    const SCase cases[] = {
        {0.0f, 1000.0f, 127, true, 100.0f},
        {-1e30f, 0.0f, 0, true, -100.0f},
        {0.0f, inf, 127, true, 100.0f},
        {nan, 1.0f, 64, false, 0.0f},
        {-inf, inf, 64, false, 0.0f},
    };
    for (const SCase& c : cases) {
        Map(0, 0, 1, c.min, c.max);
        float value = 0.0f;
        EXPECT_EQ(c.result, MIDIInputParamValue(Setting(0), c.value, params.Param(0).GetInfo(), value))
            << c.min << ".." << c.max;
        // After a refusal the value is left unchecked, so the expected 0 in those rows is only a
        // filler.
        if (c.result) {
            EXPECT_EQ(c.expected, value) << c.min << ".." << c.max;
        }
    }
}

TEST_F(MIDIInputTest, BlockSetsMatchingParametersAndKeepsTheLastMessage)
{
    Map(0, 0, 7, 0.0f, 100.0f);
    Map(1, 3, 7, -10.0f, 10.0f);
    Map(2, 3, 8, 0.0f, 50.0f);
    // Starts away from both the default and the expected 10, so the later check proves that the
    // block wrote it.
    params.Param(1).SetValue(5.0f);
    CMIDICCMessage last;

    // The first and last entries are note messages and are skipped. The second matches settings 0
    // and 1, giving 100 and 10. The third matches no setting, yet it still becomes the last
    // message.
    const uint8_t block[][3] = {{0x92, 7, 127}, {0xB2, 7, 127}, {0xB0, 8, 127}, {0x82, 7, 0}};
    // The result counts control changes, not parameters set: the later block with one unmatched
    // control change returns 1.
    EXPECT_EQ(2, ApplyMIDIControlChanges(settings, block, 4, params, last));
    EXPECT_EQ(100.0f, params.Param(0).GetValue());
    EXPECT_EQ(10.0f, params.Param(1).GetValue());
    EXPECT_EQ(0.0f, params.Param(2).GetValue()); // channel 1, its setting wants 3
    EXPECT_EQ(1, last.GetChannel());
    EXPECT_EQ(8, last.GetNumber());
    EXPECT_EQ(127, last.GetValue());
    // The block held two control changes but is stored as one change, made from the last of them.
    EXPECT_EQ(1u, Changes(last));

    // The same message again is still one change; a block without control changes is none.
    const uint8_t again[][3] = {{0xB0, 8, 127}};
    EXPECT_EQ(1, ApplyMIDIControlChanges(settings, again, 1, params, last));
    EXPECT_EQ(2u, Changes(last));
    const uint8_t notes[][3] = {{0x90, 60, 100}};
    EXPECT_EQ(0, ApplyMIDIControlChanges(settings, notes, 1, params, last));
    EXPECT_EQ(2u, Changes(last));
    EXPECT_EQ(8, last.GetNumber());
}

TEST_F(MIDIInputTest, MoreSettingsThanParametersIsSafe)
{
    // Grown before the mappings below, because one of them addresses element 4.
    settings.GetElements().Resize(5, true);
    Map(4, 0, 1, 0.0f, 1.0f);
    Map(2, 0, 1, 0.0f, 1.0f);
    const SMIDIControlChange change = {1, 1, 127};
    // Settings 4 and 2 both match, but with three parameters there is no index 4 to write, so one
    // is reported.
    EXPECT_EQ(1, ApplyMIDIControlChange(settings, change, params));
    EXPECT_EQ(1.0f, params.Param(2).GetValue());
}

TEST(MIDIOutputTest, ScalesThroughTheCurveIntoAControlChange)
{
    struct SCase
    {
        int channel;
        EParamValueCurve curve;
        float min;
        float max;
        float value;
        bool result;
        uint8_t bytes[3];
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The value is scaled to 0..1 within its bounds, clamped, shaped by the curve, then multiplied
    // by 127 and rounded. A value of 5 in 0..10 gives 63.5 and is sent as 64; through the square
    // curve it is 0.25, or 31.75, sent as 32. Channel 16 becomes status 0xBF, since channels are
    // counted from 0 on the wire.
    const SCase cases[] = {
        {1, eCurveLinear, 0.0f, 10.0f, 10.0f, true, {0xB0, 5, 127}},
        {16, eCurveLinear, 0.0f, 10.0f, 0.0f, true, {0xBF, 5, 0}},
        {3, eCurveLinear, 0.0f, 10.0f, 5.0f, true, {0xB2, 5, 64}},
        {3, eCurveLinear, 0.0f, 10.0f, 50.0f, true, {0xB2, 5, 127}},
        {3, eCurveLinear, 0.0f, 10.0f, -50.0f, true, {0xB2, 5, 0}},
        {3, eCurveSquare, 0.0f, 10.0f, 5.0f, true, {0xB2, 5, 32}},
        {3, eCurveLinear, 2.0f, 2.0f, 2.5f, true, {0xB2, 5, 64}}, // equal bounds: t = value - min
        {3, eCurveLinear, 0.0f, 10.0f, nan, false, {0, 0, 0}},
        {0, eCurveLinear, 0.0f, 10.0f, 5.0f, false, {0, 0, 0}}, // "any" is no channel to send on
        {17, eCurveLinear, 0.0f, 10.0f, 5.0f, false, {0, 0, 0}},
    };
    for (const SCase& c : cases) {
        CMIDICCSetting setting;
        setting.Enable(true);
        setting.SetChannel(c.channel);
        setting.SetNumber(5);
        setting.SetCurve(c.curve);
        setting.SetMin(c.min);
        setting.SetMax(c.max);
        uint8_t bytes[3] = {0, 0, 0};
        EXPECT_EQ(c.result, MIDIOutputMessage(setting, c.value, bytes)) << c.channel << " " << c.value;
        // The bytes are compared only for messages that were produced; refused rows make no
        // statement about the buffer.
        if (c.result) {
            EXPECT_EQ(c.bytes[0], bytes[0]) << c.value;
            EXPECT_EQ(c.bytes[1], bytes[1]) << c.value;
            EXPECT_EQ(c.bytes[2], bytes[2]) << c.value;
        }
    }
    CMIDICCSetting badNumber;
    badNumber.SetChannel(1);
    badNumber.SetNumber(128);
    uint8_t bytes[3];
    EXPECT_FALSE(MIDIOutputMessage(badNumber, 0.0f, bytes));
}

TEST(MIDIMessageTest, SettersAndCopyCountChangesOnChangeOrForce)
{
    CMIDICCMessage message;
    EXPECT_EQ(0, message.GetChannel());
    // These values equal the initial ones, so storing them must not count as changes.
    message.SetChannel(0);
    message.SetNumber(0);
    message.SetValue(0);
    EXPECT_EQ(0u, Changes(message));
    // Three setters that each alter a field make three changes, unlike a copy, which stores all
    // fields as one.
    message.SetChannel(2);
    message.SetNumber(3);
    message.SetValue(4);
    EXPECT_EQ(3u, Changes(message));

    CMIDICCMessage other;
    other.SetChannel(2);
    other.SetNumber(3);
    other.SetValue(4);
    message.CopyFrom(other, false);
    EXPECT_EQ(3u, Changes(message));
    // Nothing differs here, but force makes the copy count anyway, moving the count from 3 to 4.
    // This is how a repeated identical message can still be noticed by a reader.
    message.CopyFrom(other, true);
    EXPECT_EQ(4u, Changes(message));
    other.SetValue(5);
    message.CopyFrom(other, false);
    EXPECT_EQ(5u, Changes(message));
    SMIDICCMessageRead read;
    ASSERT_TRUE(message.Read(read));
    EXPECT_EQ(2, read.channel);
    EXPECT_EQ(3, read.number);
    EXPECT_EQ(5, read.value);
}

// A reader of the last message looks at its change count before and after reading the values: the values are
// one whole change only when the count did not move and no change was being stored. Each row is what the
// writer does between (and before) the two looks.
TEST(MIDIMessageTest, AReadWhoseCountMovesBetweenItsLooksIsRefused)
{
    const struct
    {
        const char* what;
        int begunBefore; // changes begun before the first look (the last may be unended)
        int endedBefore;
        int begunBetween; // changes begun between the looks
        int endedBetween;
        bool whole;
    } cases[] = {
        {"nothing stored", 0, 0, 0, 0, true},
        {"a change stored before", 1, 1, 0, 0, true},
        {"a change being stored at the first look", 1, 0, 0, 0, false},
        {"a change ending between the looks", 1, 0, 0, 1, false},
        {"a whole change between the looks", 0, 0, 1, 1, false},
        {"two whole changes between the looks", 3, 3, 2, 2, false},
        {"a change begun between the looks", 0, 0, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CChangeSequence sequence;
        // Begins and ends alternate, so (3, 3) makes three complete changes one after another, not
        // three nested ones. With (1, 0) a change is left open, and a later (0, 1) closes it.
        const auto store = [&sequence](int begun, int ended) {
            for (int i = 0; i < begun || i < ended; ++i) {
                if (i < begun)
                    sequence.BeginChange();
                if (i < ended)
                    sequence.EndChange();
            }
        };
        store(c.begunBefore, c.endedBefore);
        const uint32_t first = sequence.FirstLook();
        // The count covers ended changes only: after one begin without an end it is still 0.
        EXPECT_EQ(uint32_t(c.endedBefore), CChangeSequence::Changes(first));
        store(c.begunBetween, c.endedBetween);
        // In the row where a change ends between the looks, nothing new begins, yet the read is
        // refused, because the values may have been read partly before that change was finished.
        EXPECT_EQ(c.whole, sequence.IsWhole(first));
    }
}

// A timer provider ticked by hand.
class CManualTimers : public Morvik::System::ITimerProvider
{
public:
    void AddTimer(int32_t periodMs, Morvik::Core::ICommand* command) override
    {
        // Keeps only the most recent period, which the tests read as the current rate of their
        // single proxy.
        period = periodMs;
        commands.push_back(command);
    }
    // The command is destroyed only when the caller asks for it, and the caller's pointer is
    // cleared either way.
    void RemoveTimer(Morvik::Core::ICommand*& command, bool deleteIt) override
    {
        // After an erase the next element moves into the same slot, so i steps back to visit that
        // slot again. At index 0 the unsigned step wraps round and ++i returns it to 0, which is
        // well defined for size_t.
        for (size_t i = 0; i < commands.size(); ++i)
            if (commands[i] == command)
                commands.erase(commands.begin() + static_cast<long>(i--));
        if (deleteIt)
            delete command;
        command = nullptr;
    }
    void Tick()
    {
        for (Morvik::Core::ICommand* command : commands)
            command->Execute();
    }
    int32_t period = 0;
    std::vector<Morvik::Core::ICommand*> commands;
};

TEST(MIDIMessageTimerProxyTest, FiresOncePerTickThatFollowsChanges)
{
    CManualTimers timers;
    CMIDICCMessage source;
    CCommandCounter fired;
    {
        // The inner scope destroys the proxy while the source and the timers still exist, so its
        // removal from the timers can be checked afterwards.
        CConstMIDICCMessageTimerProxy proxy(source, timers);
        proxy.GetChangedEvent().AddListener(&fired.command);
        EXPECT_EQ(50, proxy.GetRefreshTime());
        EXPECT_EQ(50, timers.period);
        timers.Tick();
        EXPECT_EQ(0, fired.count);
        // Three changes between two ticks must collapse into one event, and until the tick the
        // proxy goes on showing what it read before.
        source.SetValue(1);
        source.SetValue(2);
        source.SetNumber(9);
        EXPECT_EQ(0, fired.count);
        EXPECT_EQ(0, proxy.GetValue()) << "what the last tick read";
        timers.Tick();
        EXPECT_EQ(1, fired.count);
        EXPECT_EQ(2, proxy.GetValue());
        EXPECT_EQ(9, proxy.GetNumber());
        timers.Tick();
        EXPECT_EQ(1, fired.count);

        proxy.SetRefreshTime(20);
        EXPECT_EQ(20, proxy.GetRefreshTime());
        EXPECT_EQ(20, timers.period);
        // A new refresh time must replace the registered command; a second one left behind would
        // poll twice per tick.
        EXPECT_EQ(1u, timers.commands.size());
        source.SetChannel(4);
        timers.Tick();
        EXPECT_EQ(2, fired.count);
        proxy.GetChangedEvent().RemoveListener(&fired.command);
    }
    // Gone from the timers.
    EXPECT_TRUE(timers.commands.empty());
    // The source outlives the proxy and can still be stored to once nobody is polling it.
    source.SetValue(3);
}

// A message whose reads can be refused as though the audio thread were storing it then: the values read are mixed
// and the count is that before the store.
class CMessageStoredWhileRead : public IMIDICCMessage
{
public:
    int32_t GetChannel() const override { return whole.GetChannel(); }
    int32_t GetNumber() const override { return whole.GetNumber(); }
    int32_t GetValue() const override { return whole.GetValue(); }
    void SetChannel(int32_t channel) override { whole.SetChannel(channel); }
    void SetNumber(int32_t number) override { whole.SetNumber(number); }
    void SetValue(int32_t value) override { whole.SetValue(value); }
    void CopyFrom(const IConstMIDICCMessage& source, bool force) override { whole.CopyFrom(source, force); }
    bool Read(SMIDICCMessageRead& read) const override
    {
        // Once the planned refusals are used up, reads behave like those of an ordinary message.
        if (refusedReads == 0)
            return whole.Read(read);
        --refusedReads;
        EXPECT_TRUE(whole.Read(read));
        // Makes the value visibly wrong, for example 64 becomes 63, and puts the count one behind.
        // A reader that keeps this count will see a difference at its next whole read.
        read.value = 127 - read.value;
        --read.changes;
        return false;
    }

    CMIDICCMessage whole;
    // Mutable because Read is const yet has to use up one refusal per call.
    mutable int refusedReads = 0;
};

// The proxy reads the message as it starts: it shows the last message at once, and its first tick fires for no
// change made before it started. A message being stored as it starts is not lost: the first tick fires for it.
TEST(MIDIMessageTimerProxyTest, StartsOnTheMessageAlreadyStored)
{
    const struct
    {
        const char* what;
        bool storedBefore;
        int refusedReads;
        // Only the refused start expects an event. Its three setters make a count of 3, of which
        // the disturbed read reports 2, so the first tick finds a newer count and fires.
        int firedAtFirstTick;
    } cases[] = {
        {"nothing stored yet", false, 0, 0},
        {"a message stored before", true, 0, 0},
        {"a message being stored as the proxy starts", true, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CManualTimers timers;
        CMessageStoredWhileRead source;
        if (c.storedBefore) {
            source.SetChannel(3);
            source.SetNumber(7);
            source.SetValue(64);
        }
        // Set after the message is stored and before the proxy is built, so that the refusal falls
        // on the proxy's starting read.
        source.refusedReads = c.refusedReads;
        CConstMIDICCMessageTimerProxy proxy(source, timers);
        CCommandCounter fired;
        proxy.GetChangedEvent().AddListener(&fired.command);
        // After a refused start the proxy's values are not settled, so they are compared only once
        // the first tick has read the message again.
        if (c.refusedReads == 0) {
            EXPECT_EQ(source.GetChannel(), proxy.GetChannel());
            EXPECT_EQ(source.GetNumber(), proxy.GetNumber());
            EXPECT_EQ(source.GetValue(), proxy.GetValue());
        }
        timers.Tick();
        EXPECT_EQ(c.firedAtFirstTick, fired.count);
        EXPECT_EQ(source.GetChannel(), proxy.GetChannel());
        EXPECT_EQ(source.GetNumber(), proxy.GetNumber());
        EXPECT_EQ(source.GetValue(), proxy.GetValue());
        // The next change fires once.
        source.SetValue(65);
        // Two ticks for one change: the first must fire and the second must stay silent.
        timers.Tick();
        timers.Tick();
        EXPECT_EQ(c.firedAtFirstTick + 1, fired.count);
        EXPECT_EQ(65, proxy.GetValue());
        proxy.GetChangedEvent().RemoveListener(&fired.command);
    }
}

// No message for a second lets the timer's thread sleep: the proxy's ticks slow to the idle poll, and the first tick
// that fires a change brings the refresh time back.
TEST(MIDIMessageTimerProxyTest, NoMessageSlowsTheTicksUntilOneComes)
{
    using Morvik::System::CPollingTimer;
    CManualTimers timers;
    CMIDICCMessage source;
    CCommandCounter fired;
    CConstMIDICCMessageTimerProxy proxy(source, timers);
    proxy.GetChangedEvent().AddListener(&fired.command);
    // Each step stands for one tick at the default 50 ms refresh time, so the loop covers the
    // whole idle delay without waiting. If the default changes, this step has to change with it.
    for (int32_t ms = 0; ms < CPollingTimer::kIdleAfterMs; ms += 50)
        timers.Tick();
    EXPECT_EQ(CPollingTimer::kIdlePeriodMs, timers.period);
    source.SetValue(5);
    timers.Tick();
    EXPECT_EQ(1, fired.count);
    // The tick that delivers the change also restores the faster period, so the messages that
    // follow are not polled at the idle rate.
    EXPECT_EQ(50, timers.period);
    EXPECT_EQ(1u, timers.commands.size());
    proxy.GetChangedEvent().RemoveListener(&fired.command);
}

// Adds nothing to its base; the separate name puts the threaded test in its own suite, so a test
// filter can select it alone.
class MIDIMessageThreads : public MIDIInputTest
{
};

// The audio thread stores control changes while the editor's thread opens and closes the settings dialog or the
// editor (a proxy each time) and ticks them: nothing the audio thread touches is grown or freed under it, and a
// tick that fires has read one change whole (each change carries its controller number as its value).
TEST_F(MIDIMessageThreads, ProxiesComeAndGoWhileControlChangesArrive)
{
    CMIDICCMessage last;
    // Atomic because the test's thread writes it while the audio thread reads it in its loop
    // condition.
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        for (int block = 0; !stop.load(); ++block) {
            // Number and value are the same byte, so a reader that mixes two changes would see
            // them differ. Block 130 sends 0xB2, 2, 2. The remainder keeps the number within seven
            // bits.
            const uint8_t number = uint8_t(block % 128);
            const uint8_t change[][3] = {{uint8_t(0xB0 + block % 16), number, number}};
            ApplyMIDIControlChanges(settings, change, 1, params, last);
        }
    });
    // Used by the test's thread alone, so it needs no lock; the two threads share only the message
    // and the stop flag.
    CManualTimers timers;
    for (int round = 0; round < 300; ++round) {
        CConstMIDICCMessageTimerProxy proxy(last, timers);
        CCommandCounter fired;
        proxy.GetChangedEvent().AddListener(&fired.command);
        for (int tick = 0; tick < 3; ++tick) {
            const int before = fired.count;
            timers.Tick();
            // Values are checked only after a tick that fired, since a tick that reads no new
            // change makes no promise about them.
            if (fired.count > before) {
                ASSERT_EQ(proxy.GetNumber(), proxy.GetValue()) << "a mixed read in round " << round;
            }
        }
        proxy.GetChangedEvent().RemoveListener(&fired.command);
    }
    stop = true;
    // After the join nothing stores the message any more, so its getters, called one by one,
    // describe the same change.
    audio.join();
    // This proxy is never ticked: the values must already be there from the read it makes while
    // being constructed.
    CConstMIDICCMessageTimerProxy proxy(last, timers);
    EXPECT_EQ(last.GetChannel(), proxy.GetChannel());
    EXPECT_EQ(last.GetNumber(), proxy.GetNumber());
    EXPECT_EQ(last.GetNumber(), proxy.GetValue());
}

TEST(MIDISettingsVectorTest, SavedAsCountAndIndexedObjects)
{
    typedef TSettings::Vector TVector;
    TSettings source;
    source.GetElements().Resize(2, true);
    source.GetElements()[1].SetChannel(9);
    source.GetElements()[1].SetCurve(eCurveExp);
    Morvik::Serialization::CXmlDataObject document("Preset", 0);
    // The prefix forms the keys: paramCount for the size, then param0, param1 and so on for the
    // elements.
    Morvik::Serialization::TVectorSerializer<TVector> writer(&source.GetElements(), "param");
    EXPECT_TRUE(writer.Serialize(document));
    char* text = nullptr;
    ASSERT_TRUE(document.SaveToString(text));
    const std::string xml = text;
    // The text arrives in an array the caller must release with delete[], so it is copied into a
    // string first.
    delete[] text;
    EXPECT_NE(std::string::npos, xml.find("<paramCount>2</paramCount><param0><channel>0</channel>")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<param1><channel>9</channel>")) << xml;

    // Read into a vector of its own size: the stored count is not trusted.
    TSettings target;
    // One element more than the document holds. Reading must report failure for it, keep the size
    // at 3 and still fill the elements that are present.
    target.GetElements().Resize(3, true);
    Morvik::Serialization::TVectorDeSerializer<TVector> reader(&target.GetElements(), "param");
    EXPECT_FALSE(reader.DeSerialize(document)); // param2 is missing
    EXPECT_EQ(3, target.GetCount());
    EXPECT_EQ(9, target.GetAt(1).GetChannel());
    EXPECT_EQ(eCurveExp, target.GetAt(1).GetCurve());
}

TEST(MIDISettingsVectorTest, HostileDocumentLeavesDefaults)
{
    typedef TSettings::Vector TVector;
    // The huge count must not cause an allocation, and param0 is plain text where an object is
    // expected. In param1 the channel and number lie outside 0..16 and 0..127, while the curve is
    // valid.
    const std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Preset>"
                             "<paramCount>2000000000</paramCount><param0>7</param0>"
                             "<param1><channel>-5</channel><number>1000</number><curve>Exp</curve></param1>"
                             "</Preset>";
    Morvik::Serialization::CXmlDataObject document("Preset", 0);
    ASSERT_TRUE(
        document.LoadFromString(text.c_str(), static_cast<int>(text.size()), Morvik::Core::CStopCheck::ReadWhole()));
    TSettings target;
    target.GetElements().Resize(2, true);
    Morvik::Serialization::TVectorDeSerializer<TVector> reader(&target.GetElements(), "param");
    EXPECT_FALSE(reader.DeSerialize(document));
    ASSERT_EQ(2, target.GetCount());
    EXPECT_EQ(0, target.GetAt(0).GetChannel());
    EXPECT_EQ(eCurveLinear, target.GetAt(0).GetCurve());
    // Fields are judged one at a time: the bad channel and number stay at 0, but the curve from
    // the same object is accepted.
    EXPECT_EQ(0, target.GetAt(1).GetChannel());
    EXPECT_EQ(0, target.GetAt(1).GetNumber());
    EXPECT_EQ(eCurveExp, target.GetAt(1).GetCurve());
}

// Values of every kind and range under the setting's keys, from a fixed seed:
// whatever is read, the setting stays usable.
TEST(MIDISettingReaderFuzzTest, AlwaysUsableAfterReading)
{
    const char* const keys[] = {"version", "channel", "number", "enabled", "curve", "min", "max"};
    const float specials[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), 3.4e38f, -1e-45f, 0.0f, 127.0f};
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating it would give a wider type. The pairs 16, 17 and 127, 128 straddle the upper limits
    // of channel and number.
    const int ints[] = {-2147483647 - 1, -1, 0, 1, 16, 17, 127, 128, 2147483647};
    const char* const texts[] = {"", "Linear", "Exp3", "nan", "-1", "Square Root", "\xff\xfe"};
    unsigned state = 12345u;
    auto next = [&state]() {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on each run and a
        // failing round can be reproduced.
        state = state * 1103515245u + 12345u;
        // Drops the lowest eight bits, which repeat after short cycles in a generator of this kind
        // and would make the small remainders taken below predictable.
        return (state >> 8) & 0xFFFFu;
    };
    // One setting is reused for all rounds, so a key left out of a stream meets whatever earlier
    // rounds left behind, and the limits must hold for that mixture too.
    CMIDICCSetting setting;
    for (int round = 0; round < 2000; ++round) {
        Morvik::Serialization::CMemDataObject stream;
        for (const char* key : keys) {
            // The kind of value is drawn without regard to the key, so a number often arrives
            // under a text key and the reverse. One outcome in five writes nothing.
            switch (next() % 5) {
            case 0: break; // missing
            case 1: {
                const int value = ints[next() % 9];
                stream.WriteInt(key, value);
                break;
            }
            case 2: {
                const float value = specials[next() % 7];
                stream.WriteFloat(key, value);
                break;
            }
            case 3: stream.WriteString(key, texts[next() % 7]); break;
            default: {
                const bool value = (next() & 1) != 0;
                stream.WriteBool(key, value);
                break;
            }
            }
        }
        setting.DeSerialize(stream);
        ASSERT_GE(setting.GetChannel(), 0) << round;
        ASSERT_LE(setting.GetChannel(), 16) << round;
        ASSERT_GE(setting.GetNumber(), 0) << round;
        ASSERT_LE(setting.GetNumber(), 127) << round;
        ASSERT_TRUE(std::isfinite(setting.GetMin())) << round;
        ASSERT_TRUE(std::isfinite(setting.GetMax())) << round;
        // The curve has to stay in range because it is used as an index, as with
        // kResponseCurveNames above.
        ASSERT_GE(static_cast<int>(setting.GetCurve()), 0) << round;
        ASSERT_LE(static_cast<int>(setting.GetCurve()), 12) << round;
    }
}

} // namespace
