#pragma once

#include "framework/datamodel/CCaptureParam.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/IEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/system/ITimerProvider.h"
#include "framework/math/IFunction.h"
#include "platform/clock/MonotonicClock.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace DataModelTest {

// Counts the notifications of one event while registered on it.
class CCounter
{
public:
    explicit CCounter(Morvik::Core::IEventProvider& event) : count(0), m_event(event), m_command(this, &CCounter::Hit)
    {
        m_event.AddListener(&m_command);
    }
    ~CCounter() { m_event.RemoveListener(&m_command); }
    void Hit() { ++count; }
    int count;

private:
    Morvik::Core::IEventProvider& m_event;
    Morvik::Core::TCommand<CCounter> m_command;
};

// A parameter that counts every begin and end of an edit asked of it, repeated ones too.
class CCountedEditsParam : public Morvik::DataModel::Objects::CCaptureParam
{
public:
    void BeginCapture() override
    {
        ++begun;
        CCaptureParam::BeginCapture();
    }
    void EndCapture() override
    {
        ++ended;
        CCaptureParam::EndCapture();
    }
    int begun = 0;
    int ended = 0;
};

// Counts the runs of its command, which the test registers where it likes.
class CCommandCounter
{
public:
    CCommandCounter() : count(0), command(this, &CCommandCounter::Count) { }
    void Count() { ++count; }
    int count;
    Morvik::Core::TCommand<CCommandCounter> command;
};

// Records the notifications of an event into one shared log as its tag, and counts them.
class CRecorder
{
public:
    CRecorder(std::string& log, const char* tag) : m_log(log), m_tag(tag), count(0), command(this, &CRecorder::Record)
    {
    }
    void Record()
    {
        ++count;
        m_log += m_tag;
    }

private:
    std::string& m_log;
    std::string m_tag;

public:
    int count;
    Morvik::Core::TCommand<CRecorder> command;
};

// A timer provider whose commands run only when the test ticks it.
class CManualTimer : public Morvik::System::ITimerProvider
{
public:
    struct Entry
    {
        int32_t period;
        Morvik::Core::ICommand* command;
    };

    void AddTimer(int32_t periodMs, Morvik::Core::ICommand* command) override
    {
        entries.push_back({periodMs, command});
        if (onAdd)
            std::exchange(onAdd, nullptr)();
    }
    void RemoveTimer(Morvik::Core::ICommand*& command, bool deleteIt) override
    {
        if (!command)
            return;
        std::vector<Entry> kept;
        for (const Entry& entry : entries)
            if (entry.command != command)
                kept.push_back(entry);
        entries = kept;
        ++removals;
        if (deleteIt) {
            delete command;
            command = nullptr;
        }
    }
    void Wake(Morvik::Core::ICommand* command) override
    {
        std::lock_guard<std::mutex> lock(m_wokenLock);
        woken.push_back(command);
    }
    // Runs every registered command once.
    void Tick()
    {
        std::vector<Entry> copy = entries;
        for (const Entry& entry : copy)
            entry.command->Execute();
    }
    // The ticks of a 50 ms timer over that many milliseconds.
    void TickFor(int32_t ms)
    {
        for (int32_t spent = 0; spent < ms; spent += 50)
            Tick();
    }
    // The period of the one command registered, -1 with none or several.
    int32_t OnlyPeriod() const { return entries.size() == 1 ? entries[0].period : -1; }
    std::vector<Entry> entries;
    int removals = 0;
    // The commands woken, from any thread.
    std::vector<Morvik::Core::ICommand*> woken;
    // Runs once at the next registration (as another thread would meanwhile).
    std::function<void()> onAdd;

private:
    std::mutex m_wokenLock;
};

// Makes gestures (each given its number, from 1) one after the other on another thread while this thread ticks
// the timer, until the other thread has made the number wanted or 10 s have passed; answers how many it made.
inline int GesturesWhileTicking(CManualTimer& timer, int wanted, const std::function<void(int)>& gesture)
{
    std::atomic<bool> stop{false};
    std::atomic<int> made{0};
    std::thread other([&] {
        for (int k = 1; !stop; ++k) {
            gesture(k);
            ++made;
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (made < wanted && std::chrono::steady_clock::now() < deadline)
        timer.Tick();
    stop = true;
    other.join();
    return made;
}

// The monotonic clock, moved by hand while an instance lives.
class CFakeClock
{
public:
    CFakeClock()
    {
        Now() = 1000000000ull;
        Platform::SetMonotonicClockSource(&Read);
    }
    ~CFakeClock() { Platform::SetMonotonicClockSource(nullptr); }
    // Moves the clock forward.
    void AdvanceMs(double ms) { Now() += uint64_t(ms * 1000000.0); }

private:
    static uint64_t& Now()
    {
        static uint64_t now = 0;
        return now;
    }
    static uint64_t Read() { return Now(); }
};

// y = a x + b.
class CLinearFunction : public virtual Morvik::Math::IFunction
{
public:
    CLinearFunction(float a, float b) : m_a(a), m_b(b) { }
    bool Serialize(Morvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvik::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "test.linear"; }
    float Evaluate(float x) const override { return m_a * x + m_b; }
    Morvik::Math::IFunction* Clone() const override { return new CLinearFunction(m_a, m_b); }

private:
    float m_a;
    float m_b;
};

// The identity, at an evaluation cost of a given number of operations.
class CCostlyFunction : public CLinearFunction
{
public:
    explicit CCostlyFunction(double cost) : CLinearFunction(1.0f, 0.0f), m_cost(cost) { }
    double GetEvaluationCost() const override { return m_cost; }
    Morvik::Math::IFunction* Clone() const override { return new CCostlyFunction(m_cost); }

private:
    double m_cost;
};

// Gives a param its range and then its value.
inline void SetRange(Morvik::DataModel::Objects::CCaptureParam& p, float min, float max, float value)
{
    p.GetParamInfo().SetMin(min);
    p.GetParamInfo().SetMax(max);
    p.SetValue(value);
}

} // namespace DataModelTest
