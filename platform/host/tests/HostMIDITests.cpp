// The host's MIDI service bound the way a plug-in binds it: by routine name at run time.
#include "platform/host/midi/HostMIDIService.h"
#include "testsupport/core/CRenderThreadGuard.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/mman.h>
#include <string>
#include <thread>
#include <vector>

namespace {

class HostMIDI : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_library = dlopen(HOST_FRAMEWORK_MIDI, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, m_library) << dlerror();
        Bind("FicMIDIOpen", open);
        Bind("FicMIDIClose", close);
        Bind("FicMIDICreateInputNode", createInput);
        Bind("FicMIDICloseInputNode", closeInput);
        Bind("FicMIDIFetchInput", fetch);
        Bind("FicMIDIRenameInputNode", renameInput);
        Bind("FicMIDISetInputValue", setValue);
        Bind("FicMIDICreateOutputNode", createOutput);
        Bind("FicMIDICloseOutputNode", closeOutput);
        Bind("FicMIDIWaitingCount", waiting);
        Bind("FicMIDIOutputRecord", record);
        Bind("StandInMIDIQueue", queue);
        Bind("StandInMIDIInputNodes", inputNodes);
    }
    void TearDown() override
    {
        for (void* midi : m_open)
            close(midi);
        if (m_library)
            dlclose(m_library);
    }
    template <typename Proc>
    void Bind(const char* name, Proc& proc)
    {
        proc = reinterpret_cast<Proc>(dlsym(m_library, name));
        ASSERT_NE(nullptr, proc) << name;
    }
    void* Open(int32_t version = 7)
    {
        void* midi = open(version, 1);
        if (midi)
            m_open.push_back(midi);
        return midi;
    }
    void Forget(void* midi) { m_open.erase(std::remove(m_open.begin(), m_open.end(), midi), m_open.end()); }
    // A 16-byte event: frame offset, byte count, the bytes.
    static std::vector<unsigned char> Event(int32_t frame, std::vector<unsigned char> bytes)
    {
        std::vector<unsigned char> event(16, 0);
        const int32_t count = int32_t(bytes.size());
        std::memcpy(event.data(), &frame, 4);
        std::memcpy(event.data() + 4, &count, 4);
        std::memcpy(event.data() + 8, bytes.data(), bytes.size());
        return event;
    }

    HostMIDIOpenProc open = nullptr;
    HostMIDICloseProc close = nullptr;
    HostMIDICreateInputProc createInput = nullptr;
    HostMIDISlotProc closeInput = nullptr;
    HostMIDIFetchProc fetch = nullptr;
    HostMIDIRenameProc renameInput = nullptr;
    HostMIDISetValueProc setValue = nullptr;
    HostMIDICreateOutputProc createOutput = nullptr;
    HostMIDISlotProc closeOutput = nullptr;
    HostMIDICountProc waiting = nullptr;
    HostMIDIRecordProc record = nullptr;
    StandInMIDIQueueProc queue = nullptr;
    StandInMIDIInputNodesProc inputNodes = nullptr;

private:
    void* m_library = nullptr;
    std::vector<void*> m_open;
};

TEST_F(HostMIDI, InterfacesOpenForVersionsOneToSevenOnly)
{
    EXPECT_EQ(nullptr, Open(0));
    EXPECT_EQ(nullptr, Open(8));
    EXPECT_EQ(nullptr, Open(-1));
    for (int32_t version = 1; version <= 7; ++version)
        EXPECT_NE(nullptr, Open(version)) << version;
    int unknown = 0;
    EXPECT_EQ(-1, close(&unknown));
    EXPECT_EQ(-1, close(nullptr));
}

TEST_F(HostMIDI, QueuedEventsReachEveryOpenInputNodeOnTheNextFetch)
{
    void* midi = Open();
    ASSERT_NE(nullptr, midi);
    std::vector<unsigned char> first(16 * 1024), second(16 * 1024);
    ASSERT_EQ(0, createInput(midi, 0, "Chorus 1", 0, 0, first.data()));
    ASSERT_EQ(0, createInput(midi, 5, "Chorus 2", 0, 0, second.data()));
    const std::vector<unsigned char> noteOn = Event(12, {0x90, 60, 100}), cc = Event(40, {0xB0, 7, 64});
    queue(noteOn.data());
    queue(cc.data());
    EXPECT_EQ(0, waiting(midi, 0)); // nothing before the fetch
    ASSERT_EQ(0, fetch(midi, 0, 0));
    for (const std::vector<unsigned char>* buffer : {&first, &second}) {
        EXPECT_EQ(0, std::memcmp(buffer->data(), noteOn.data(), 16));
        EXPECT_EQ(0, std::memcmp(buffer->data() + 16, cc.data(), 16));
    }
    EXPECT_EQ(2, waiting(midi, 0));
    EXPECT_EQ(2, waiting(midi, 5));
    EXPECT_EQ(0, waiting(midi, 1)); // a slot never opened
    EXPECT_EQ(0, waiting(midi, 99));
    // The queue is used up.
    ASSERT_EQ(0, fetch(midi, 0, 0));
    EXPECT_EQ(0, waiting(midi, 0));
    // A closed node gets nothing more.
    EXPECT_EQ(0, closeInput(midi, 5));
    queue(noteOn.data());
    ASSERT_EQ(0, fetch(midi, 0, 0));
    EXPECT_EQ(1, waiting(midi, 0));
    EXPECT_EQ(0, waiting(midi, 5));
}

TEST_F(HostMIDI, AFetchTakesAtMostOneBufferOfEventsAndKeepsTheRest)
{
    void* midi = Open();
    std::vector<unsigned char> buffer(16 * 1024 + 16, 0xEE);
    ASSERT_EQ(0, createInput(midi, 0, "In", 0, 0, buffer.data()));
    for (int i = 0; i < 1030; ++i)
        queue(Event(i, {0x90, 60, 1}).data());
    ASSERT_EQ(0, fetch(midi, 0, 0));
    EXPECT_EQ(1024, waiting(midi, 0));
    EXPECT_EQ(0xEE, buffer[16 * 1024]); // nothing written past the buffer
    ASSERT_EQ(0, fetch(midi, 0, 0));
    EXPECT_EQ(6, waiting(midi, 0));
    int32_t frame = 0;
    std::memcpy(&frame, buffer.data(), 4);
    EXPECT_EQ(1024, frame);
}

// The queue holds a fixed number of events, so that a fetch on the render thread never allocates: one past it is
// dropped, and the queue takes events again once a fetch took some.
TEST_F(HostMIDI, AFullQueueDropsWhatComesUntilAFetchTakesSome)
{
    void* midi = Open();
    std::vector<unsigned char> buffer(16 * 1024);
    ASSERT_EQ(0, createInput(midi, 0, "In", 0, 0, buffer.data()));
    for (uint64_t i = 0; i <= kStandInMIDIQueuedEvents; ++i)
        queue(Event(int32_t(i), {0x90, 60, 1}).data());
    uint64_t received = 0;
    for (int32_t count = 1; count > 0; received += uint64_t(count)) {
        ASSERT_EQ(0, fetch(midi, 0, 0));
        count = waiting(midi, 0);
        if (received == 0) {
            // Room for a second batch once the first is taken.
            queue(Event(-1, {0x90, 61, 1}).data());
        }
    }
    EXPECT_EQ(kStandInMIDIQueuedEvents + 1, received) << "all but the one queued into the full queue, then one";
    int32_t frame = 0;
    std::memcpy(&frame, buffer.data(), 4);
    EXPECT_EQ(-1, frame) << "the last fetch brought the event queued after the first";
}

// The interfaces sit in a table the fetch reads without a lock: an open past it fails until one closes.
TEST_F(HostMIDI, InterfacesOpenUpToTheTableAndAgainOnceOneCloses)
{
    std::vector<void*> opened;
    for (int32_t i = 0; i < kStandInMIDIInterfaces; ++i) {
        opened.push_back(Open());
        ASSERT_NE(nullptr, opened.back()) << i;
    }
    EXPECT_EQ(nullptr, Open());
    ASSERT_EQ(0, close(opened.front()));
    Forget(opened.front());
    EXPECT_NE(nullptr, Open());
}

TEST_F(HostMIDI, BadSlotsBuffersAndCapacitiesAreRefused)
{
    void* midi = Open();
    std::vector<unsigned char> buffer(16 * 1024);
    struct Case
    {
        const char* what;
        int16_t result;
    };
    const Case cases[] = {
        {"input slot -1", createInput(midi, -1, "x", 0, 0, buffer.data())},
        {"input slot 16", createInput(midi, 16, "x", 0, 0, buffer.data())},
        {"input without a buffer", createInput(midi, 0, "x", 0, 0, nullptr)},
        {"input of no interface", createInput(nullptr, 0, "x", 0, 0, buffer.data())},
        {"close input slot 16", closeInput(midi, 16)},
        {"rename input slot -1", renameInput(midi, -1, "x")},
        {"value of slot 16", setValue(midi, 16, 1)},
        {"output slot 16", createOutput(midi, 16, "x", 0, 8)},
        {"output of negative capacity", createOutput(midi, 0, "x", 0, -1)},
        {"output beyond 65536 events", createOutput(midi, 0, "x", 0, 0x10001)},
        {"close output slot -1", closeOutput(midi, -1)},
        {"fetch of no interface", fetch(nullptr, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(-1, c.result) << c.what;
    EXPECT_EQ(nullptr, record(midi, 0)); // never opened
    EXPECT_EQ(0, setValue(midi, 3, 1));
}

// A plug-in that keeps its handle after closing the interface gets errors, not a freed interface.
TEST_F(HostMIDI, AClosedInterfaceRefusesEveryCall)
{
    void* midi = Open();
    std::vector<unsigned char> buffer(16 * 1024);
    ASSERT_EQ(0, createOutput(midi, 0, "Out", 0, 4));
    ASSERT_EQ(0, close(midi));
    Forget(midi);
    EXPECT_EQ(-1, close(midi));
    EXPECT_EQ(-1, createInput(midi, 0, "x", 0, 0, buffer.data()));
    EXPECT_EQ(-1, closeInput(midi, 0));
    EXPECT_EQ(-1, fetch(midi, 0, 0));
    EXPECT_EQ(-1, renameInput(midi, 0, "x"));
    EXPECT_EQ(-1, setValue(midi, 0, 1));
    EXPECT_EQ(-1, createOutput(midi, 0, "x", 0, 4));
    EXPECT_EQ(-1, closeOutput(midi, 0));
    EXPECT_EQ(0, waiting(midi, 0));
    EXPECT_EQ(nullptr, record(midi, 0));
}

// A fetch with nothing queued skips the lock, not the checks: a handle closed after such fetches is
// refused, and an event queued after them reaches the next fetch.
TEST_F(HostMIDI, EmptyFetchesStillSeeClosedHandlesAndNewEvents)
{
    void* midi = Open();
    std::vector<unsigned char> buffer(16 * 1024);
    ASSERT_EQ(0, createInput(midi, 0, "In", 0, 0, buffer.data()));
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(0, fetch(midi, 0, 0));
        EXPECT_EQ(0, waiting(midi, 0));
    }
    const std::vector<unsigned char> cc = Event(3, {0xB0, 7, 64});
    queue(cc.data());
    ASSERT_EQ(0, fetch(midi, 0, 0));
    EXPECT_EQ(1, waiting(midi, 0));
    EXPECT_EQ(0, std::memcmp(buffer.data(), cc.data(), 16));
    ASSERT_EQ(0, fetch(midi, 0, 0));
    EXPECT_EQ(0, waiting(midi, 0));
    ASSERT_EQ(0, close(midi));
    Forget(midi);
    EXPECT_EQ(-1, fetch(midi, 0, 0));
}

namespace {

class HostMIDIThreads : public HostMIDI
{
};

} // namespace

// The host queues events on its render thread while the audio thread fetches and counts them: each arrives
// once, whether a fetch took the lock or found nothing pending without it, and a queue neither allocates, locks nor
// calls the system.
TEST_F(HostMIDIThreads, EventsQueuedWhileFetchingArriveOnce)
{
    using TestSupport::CRenderThreadGuard;
    void* midi = Open();
    std::vector<unsigned char> buffer(16 * 1024);
    ASSERT_EQ(0, createInput(midi, 0, "In", 0, 0, buffer.data()));
    constexpr int kEvents = 3000;
    std::atomic<bool> queued{false};
    CRenderThreadGuard::Clear();
    std::thread host([&] {
        for (int i = 0; i < kEvents; ++i) {
            const std::vector<unsigned char> event = Event(i, {0xB0, 7, uint8_t(i & 0x7F)});
            CRenderThreadGuard::WhileRendering([&] { queue(event.data()); });
        }
        queued = true;
    });
    int received = 0;
    for (bool drained = false; !drained;) {
        const bool allQueued = queued;
        ASSERT_EQ(0, fetch(midi, 0, 0));
        const int32_t count = waiting(midi, 0);
        received += count;
        drained = allQueued && count == 0;
    }
    host.join();
    EXPECT_EQ(kEvents, received);
    EXPECT_EQ(0, CRenderThreadGuard::GetCount()) << CRenderThreadGuard::Describe();
}

namespace {

// A page no access may touch until the fetch that touches it is let go: the fault's handler holds the faulting
// thread there, on the spot, then opens the page and lets its copy go on.
std::atomic<char*> gHeldPage{nullptr};
std::atomic<bool> gHeldInside{false};
std::atomic<bool> gHeldLetGo{false};

void HoldAtThePage(int, siginfo_t* info, void*)
{
    char* page = gHeldPage.load();
    char* address = static_cast<char*>(info->si_addr);
    if (!page || address < page || address >= page + 4096) {
        // Not ours: the fault does what it did before.
        signal(SIGSEGV, SIG_DFL);
        return;
    }
    gHeldInside = true;
    while (!gHeldLetGo) {
    }
    mprotect(page, 4096, PROT_READ | PROT_WRITE);
}

} // namespace

// A fetch that meets another instance's fetch under way takes nothing this time, and its nodes deliver nothing twice:
// what they held from its last fetch is gone. The other fetch is held inside its copy (into a node's buffer no access
// may touch until the test lets it go), so that the two meet. (Not among the suites a thread sanitizer runs: the
// held thread waits inside the fault's handler.)
TEST_F(HostMIDI, AFetchThatMeetsAnotherInstancesFetchDeliversNothingTwice)
{
    void* first = Open();
    void* second = Open();
    std::vector<unsigned char> firstBuffer(16 * 1024);
    ASSERT_EQ(0, createInput(first, 0, "First", 0, 0, firstBuffer.data()));
    const std::vector<unsigned char> cc = Event(0, {0xB0, 7, 64});
    queue(cc.data());
    queue(cc.data());
    ASSERT_EQ(0, fetch(first, 0, 0));
    ASSERT_EQ(2, waiting(first, 0));

    void* mapped = mmap(nullptr, 16 * 1024, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(MAP_FAILED, mapped);
    char* page = static_cast<char*>(mapped);
    ASSERT_EQ(0, mprotect(page + 4096, 12 * 1024, PROT_READ | PROT_WRITE));
    ASSERT_EQ(0, createInput(second, 0, "Second", 0, 0, page));
    gHeldPage = page;
    gHeldInside = false;
    gHeldLetGo = false;
    struct sigaction hold = {}, before = {};
    hold.sa_sigaction = HoldAtThePage;
    hold.sa_flags = SA_SIGINFO;
    sigemptyset(&hold.sa_mask);
    ASSERT_EQ(0, sigaction(SIGSEGV, &hold, &before));
    queue(cc.data());
    std::thread other([&] { EXPECT_EQ(0, fetch(second, 0, 0)); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!gHeldInside && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    const bool met = gHeldInside;
    if (met) {
        EXPECT_EQ(0, fetch(first, 0, 0));
        EXPECT_EQ(0, waiting(first, 0)) << "the events of the last fetch delivered again";
    }
    gHeldLetGo = true;
    other.join();
    sigaction(SIGSEGV, &before, nullptr);
    gHeldPage = nullptr;
    ASSERT_TRUE(met) << "waited 30 s for the other fetch to begin its copy";
    EXPECT_EQ(1, waiting(second, 0));
    EXPECT_EQ(0, std::memcmp(page, cc.data(), 16));
    ASSERT_EQ(0, closeInput(second, 0));
    munmap(mapped, 16 * 1024);
}

TEST_F(HostMIDI, OutputRecordsAndInputNamesAsTheHostSeesThem)
{
    void* midi = Open();
    ASSERT_EQ(0, createOutput(midi, 2, "Out", 0, 4));
    void* out = record(midi, 2);
    ASSERT_NE(nullptr, out);
    int32_t count = -1;
    std::memcpy(&count, out, 4);
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, closeOutput(midi, 2));
    EXPECT_EQ(nullptr, record(midi, 2));

    char name[6];
    const int32_t before = inputNodes(name, sizeof name);
    std::vector<unsigned char> buffer(16 * 1024);
    void* other = Open(3);
    ASSERT_EQ(0, createInput(other, 1, "Zandor Chorus", 0, 0, buffer.data()));
    EXPECT_EQ(before + 1, inputNodes(nullptr, 0));
    if (before == 0) {
        EXPECT_EQ(1, inputNodes(name, sizeof name));
        EXPECT_STREQ("Zando", name); // cut to the room given, always terminated
        ASSERT_EQ(0, renameInput(other, 1, "Mod"));
        inputNodes(name, sizeof name);
        EXPECT_STREQ("Mod", name);
    }
}

} // namespace
