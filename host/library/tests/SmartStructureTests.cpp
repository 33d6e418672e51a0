#include <gtest/gtest.h>

#include "host/library/CSmartStructure.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Runs a step of the test between two fields of a structure under construction.
struct SBetweenFields
{
    explicit SBetweenFields(const std::function<void()>& step) { step(); }
};

// Two long fields with a step between them.
class CPausedStructure : public CSmartStructure
{
public:
    explicit CPausedStructure(const std::function<void()>& step) : between(step) { }

    CSmartLongField first;
    SBetweenFields between;
    CSmartLongField second;
};

// One thing a thread waits for, with a bound that fails saying what it waited for.
class CSignal
{
public:
    void Give()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_given = true;
        m_changed.notify_all();
    }
    void Wait(const char* what)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        EXPECT_TRUE(m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_given; }))
            << "waited 10 s for " << what;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_given = false;
};

} // namespace

// A structure built on one thread while another builds one between two of its fields: each field joins the
// structure of its own thread, and each structure has its two fields.
TEST(SmartStructure, TwoThreadsBuildStructuresAtOnce)
{
    CSignal otherBuilt, otherMayEnd;
    std::unique_ptr<CPausedStructure> other;
    std::thread builder;
    CPausedStructure mine([&] {
        builder = std::thread([&] {
            other = std::make_unique<CPausedStructure>([] {});
            otherBuilt.Give();
            otherMayEnd.Wait("the first structure's last field");
        });
        otherBuilt.Wait("the other thread's structure");
    });
    otherMayEnd.Give();
    builder.join();
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(&mine, mine.first.owner);
    EXPECT_EQ(&mine, mine.second.owner);
    EXPECT_EQ(8, mine.GetSize());
    EXPECT_EQ(other.get(), other->first.owner);
    EXPECT_EQ(other.get(), other->second.owner);
    EXPECT_EQ(8, other->GetSize());
    EXPECT_EQ(4, mine.second.offset);
}
