// The host side of the plug-in manager service: registration, the graph built
// from messages, the data buffer handed to the plug-in, refused messages.
#include "platform/host/CPlugInManagerHost.h"
#include "platform/host/HostCallback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace PlugHost {
namespace {

// Sends one message whose words lie in two separate buffers of equal content. Both vectors die on
// return, so the message's pointers hold only during the call. The length is in bytes: four words
// of 8 bytes give 32.
int16_t SendWords(void* object, std::vector<uintptr_t> words)
{
    std::vector<uintptr_t> copy(words);
    SPlugInMessage message{words.data(), copy.data(), int32_t(words.size() * sizeof(uintptr_t))};
    return CPlugInManagerHost::Get().Send(object, &message);
}

// Messages name objects by address, so a pointer travels as a plain word.
uintptr_t Word(const void* object)
{
    return reinterpret_cast<uintptr_t>(object);
}

// Objects of one small graph: a plug-in with two inputs, one output, one worker and one data block.
class PlugInManagerHostTest : public ::testing::Test
{
protected:
    // The service is one for the whole process, so objects left registered would reach into the
    // next test's counts. Removing an object the test never registered, or has already removed,
    // just answers non-zero, which is ignored here.
    void TearDown() override
    {
        for (void* object : {(void*)&plugIn, (void*)&inA, (void*)&inB, (void*)&out, (void*)&worker, (void*)&data})
            service.Unregister(object);
    }

    // Has to return void, because a failing ASSERT macro leaves the function with a plain return.
    void RegisterAll()
    {
        ASSERT_EQ(0, service.Register(&plugIn, kPlugInObjectKind));
        ASSERT_EQ(0, service.Register(&inA, kInputPortObjectKind));
        ASSERT_EQ(0, service.Register(&inB, kInputPortObjectKind));
        ASSERT_EQ(0, service.Register(&out, kOutputPortObjectKind));
        ASSERT_EQ(0, service.Register(&worker, kWorkerObjectKind));
        ASSERT_EQ(0, service.Register(&data, kDataObjectKind));
    }

    CPlugInManagerHost& service = CPlugInManagerHost::Get();
    // Only the addresses of these count, as object identities; their values are not used. The
    // stranger is never registered.
    int plugIn = 0, inA = 0, inB = 0, out = 0, worker = 0, stranger = 0;
    // Its address serves twice, as the data object's identity and as the field address its message
    // carries.
    unsigned char* data = nullptr; // the plug-in's host-buffer field
};

TEST_F(PlugInManagerHostTest, PublishedGraphIsFoundFromItsSerial)
{
    // Taken before anything is registered, so the later query finds only what this test publishes.
    const uint64_t serial = service.GetNextSerial();
    RegisterAll();
    EXPECT_EQ(0, SendWords(&plugIn, {2}));
    // The second input goes first: a port's number comes from its message, not from the order of
    // arrival.
    EXPECT_EQ(0, SendWords(&inB, {1, Word(&plugIn), 2}));
    EXPECT_EQ(0, SendWords(&inA, {1, Word(&plugIn), 1}));
    EXPECT_EQ(0, SendWords(&out, {1, Word(&plugIn), 1}));
    // The callback word is followed by a 4 and then three counted lists: 1 data block, 2 inputs, 1
    // output. Each count stands right before its addresses.
    EXPECT_EQ(0, SendWords(&worker, {6, 0x1234, 4, 1, Word(&data), 2, Word(&inA), Word(&inB), 1, Word(&out), 0, 0, 0}));
    EXPECT_EQ(0, SendWords(&data, {1, 0, 56, Word(&data)}));
    EXPECT_TRUE(service.GetPublishedPlugInsSince(serial).empty()) << "not published before the plug-in message";
    // After the tag come five identity words, 11 to 15, so identity[4] is 15; then the counted
    // lists of 2 inputs, 1 output and 1 worker.
    EXPECT_EQ(
        0, SendWords(&plugIn, {1, 11, 12, 13, 14, 15, 2, Word(&inA), Word(&inB), 1, Word(&out), 1, Word(&worker)}));
    EXPECT_EQ(0, SendWords(&plugIn, {3}));

    const std::vector<void*> published = service.GetPublishedPlugInsSince(serial);
    ASSERT_EQ(1u, published.size());
    EXPECT_EQ(&plugIn, published.front());
    // The next serial lies past every plug-in published so far, so asking from it finds none.
    EXPECT_TRUE(service.GetPublishedPlugInsSince(service.GetNextSerial()).empty());

    SGraphPlugIn graph;
    ASSERT_TRUE(service.GetPlugIn(&plugIn, graph));
    EXPECT_FALSE(graph.busy);
    EXPECT_EQ(15u, graph.identity[4]);
    EXPECT_EQ(2u, graph.inputs.size());
    SGraphPort port;
    ASSERT_TRUE(service.GetPort(&inB, port));
    EXPECT_EQ(2, port.number);
    EXPECT_EQ(&plugIn, port.plugIn);
    SGraphWorker described;
    ASSERT_TRUE(service.GetWorker(&worker, described));
    EXPECT_EQ(0x1234u, described.callback);
    ASSERT_EQ(1u, described.data.size());
    EXPECT_EQ(1u, described.outputs.size());

    int32_t size = 0;
    uintptr_t* buffer = service.GetDataBuffer(&data, &size);
    EXPECT_EQ(56, size);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(buffer), data) << "the host's buffer is written through the field";
}

TEST_F(PlugInManagerHostTest, MalformedMessagesAreRefused)
{
    RegisterAll();
    // The count runs on across tests, so only its growth is compared.
    const int32_t refused = service.GetRefusedCount();
    struct SCase
    {
        void* object;
        std::vector<uintptr_t> words;
    } cases[] = {
        {&plugIn, {1, 1, 2, 3}}, // identity cut short
        {&plugIn, {1, 1, 2, 3, 4, 5, 9, Word(&inA)}}, // count beyond the words
        {&inA, {1, Word(&plugIn)}}, // no port number
        {&inA, {1, Word(&plugIn), 0}}, // port number 0
        {&worker, {6, 1, 4, 1}}, // data list cut short
        {&worker, {5, 1, 4, 0, 0, 0, 0}}, // wrong tag
        {&data, {1, 0, 0, Word(&data)}}, // empty block
        {&data, {1, 0, 56, 0}}, // no field address
        {&data, {1, 0, uintptr_t(1) << 40, Word(&data)}}, // impossible size
        {&stranger, {1}}, // never registered
    };
    // The rows share one registered graph, so each relies on the refusals before it having changed
    // nothing. In the second row, count 9 follows the five identity words with a single word left.
    for (const SCase& c : cases)
        EXPECT_NE(0, SendWords(c.object, c.words));
    // Each row raises the count by exactly one, the unregistered object's included. It is read
    // before the two sends below, which are not among the rows.
    EXPECT_EQ(refused + int32_t(std::size(cases)), service.GetRefusedCount());
    EXPECT_EQ(nullptr, data) << "a refused data message writes nothing";
    SGraphPlugIn graph;
    ASSERT_TRUE(service.GetPlugIn(&plugIn, graph));
    EXPECT_FALSE(graph.published);

    // Three bytes are no whole number of words, and the null pointers leave nothing to read, so
    // the length alone has to be enough to refuse it.
    SPlugInMessage odd{nullptr, nullptr, 3};
    EXPECT_NE(0, service.Send(&plugIn, &odd));
    EXPECT_NE(0, service.Send(&plugIn, nullptr));
}

TEST_F(PlugInManagerHostTest, RegistrationIsCheckedAndUndone)
{
    const int32_t before = service.GetObjectCount();
    EXPECT_EQ(0, service.Register(&plugIn, kPlugInObjectKind));
    EXPECT_NE(0, service.Register(&plugIn, kPlugInObjectKind)) << "twice";
    EXPECT_NE(0, service.Register(nullptr, kPlugInObjectKind));
    EXPECT_NE(0, service.Register(&inA, 6)) << "unknown kind";
    // Of the four registrations above only the first counts; the refused ones leave no entry
    // behind.
    EXPECT_EQ(before + 1, service.GetObjectCount());
    EXPECT_EQ(0, service.Register(&data, kDataObjectKind));
    EXPECT_EQ(0, SendWords(&data, {1, 0, 28, Word(&data)}));
    EXPECT_EQ(0, service.Unregister(&data));
    // Forgetting the block ends the lookup of its buffer, though it had been described with 28
    // bytes.
    EXPECT_EQ(nullptr, service.GetDataBuffer(&data, nullptr));
    EXPECT_EQ(0, service.Unregister(&plugIn));
    EXPECT_NE(0, service.Unregister(&plugIn));
    EXPECT_EQ(before, service.GetObjectCount());
}

// A buffer looked up at an unchanged data change count is still its block's: every registration,
// new size and removal of a data block raises the count; other objects and a same-size description
// leave it.
TEST_F(PlugInManagerHostTest, DataBlockChangesRaiseTheCount)
{
    struct SStep
    {
        const char* what;
        std::function<void()> step;
        bool raises;
    };
    // The result is dropped on purpose: the steps look only at the change count.
    const auto describe = [&](uintptr_t size) { SendWords(&data, {1, 0, size, Word(&data)}); };
    // The order matters, as each step builds on the state the last one left: 28 is new after
    // registration, the second 28 changes nothing, 56 is new again.
    const SStep steps[] = {
        {"a plug-in registered", [&] { service.Register(&plugIn, kPlugInObjectKind); }, false},
        {"a data block registered", [&] { service.Register(&data, kDataObjectKind); }, true},
        {"its size described", [&] { describe(28); }, true},
        {"the same size again", [&] { describe(28); }, false},
        {"a new size", [&] { describe(56); }, true},
        {"the plug-in forgotten", [&] { service.Unregister(&plugIn); }, false},
        {"the data block forgotten", [&] { service.Unregister(&data); }, true},
    };
    for (const SStep& s : steps) {
        // Read afresh for each step, so one step's rise is not credited to the next. Only a
        // difference is checked, not its size.
        const uint64_t before = service.GetDataChangeCount();
        s.step();
        EXPECT_EQ(s.raises, service.GetDataChangeCount() != before) << s.what;
    }
}

TEST(HostCallbackTest, PlugInManagerRequestAnswersTheService)
{
    IPlugInManagerService* service = nullptr;
    // Here the last argument is an output: the callback stores the service's address in the
    // pointer it refers to.
    EXPECT_EQ(0, PlugHostCallback(kFicCallbackPlugInManager, nullptr, reinterpret_cast<char**>(&service)));
    // Compared as interface pointers, since a base's address need not equal that of the whole
    // object.
    EXPECT_EQ(static_cast<IPlugInManagerService*>(&CPlugInManagerHost::Get()), service);
    EXPECT_NE(0, PlugHostCallback(kFicCallbackPlugInManager, nullptr, nullptr));
}

TEST(HostCallbackTest, ValueRequestsAnswerZeroThroughTheRecord)
{
    // Non-zero starting values, so that a zero afterwards must have been written by the callback.
    int32_t a = 7, b = 9, query = 5;
    SFicRequestValuesRecord values{};
    values.fOutA = reinterpret_cast<uintptr_t>(&a);
    values.fOutB = reinterpret_cast<uintptr_t>(&b);
    char* record = reinterpret_cast<char*>(&values);
    // Unlike the service request, the pointer passed here already leads to a record, and the
    // answers go through the addresses held in its fields.
    EXPECT_EQ(0, PlugHostCallback(kFicCallbackRequestValuesEx, nullptr, &record));
    EXPECT_EQ(0, a);
    EXPECT_EQ(0, b);
    SFicQueryValueRecord value{3, reinterpret_cast<uintptr_t>(&query)};
    record = reinterpret_cast<char*>(&value);
    EXPECT_EQ(0, PlugHostCallback(kFicCallbackQueryValue, nullptr, &record));
    EXPECT_EQ(0, query);
}

TEST(HostCallbackTest, NullRecordsAndUnknownSelectorsAreRefused)
{
    ResetHostCallbackCounts();
    char* none = nullptr;
    // Two kinds of null are covered: a valid pointer to a null record here, and no pointer at all
    // in the call below.
    for (int16_t selector : {kFicCallbackRequestValues, kFicCallbackQueryValue, kFicCallbackNotifyPair})
        EXPECT_NE(0, PlugHostCallback(selector, nullptr, &none));
    EXPECT_NE(0, PlugHostCallback(kFicCallbackNotifyQuad, nullptr, nullptr));
    int32_t words[4] = {};
    char* record = reinterpret_cast<char*>(words);
    EXPECT_EQ(0, PlugHostCallback(kFicCallbackNotifyQuad, nullptr, &record));
    EXPECT_NE(0, PlugHostCallback(99, nullptr, &record));
    EXPECT_NE(0, PlugHostCallback(-3, nullptr, &record));
    // Both calls with this selector count, the refused one with a null pointer as well as the
    // accepted one. The reset at the start keeps other tests' calls out.
    EXPECT_EQ(2, GetHostCallbackCount(kFicCallbackNotifyQuad));
}

} // namespace
} // namespace PlugHost
