// A stop-asking stream asks the stop once every kReadsBetweenAsks reads, nested objects' reads counted with their
// parent's, and once the stop answers yes every read after finds nothing.
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/CStopAskingReadStream.h"
#include "framework/foundation/serialization/IndexedName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Morvik::Serialization;
using Morvik::Core::CStopCheck;

namespace {

constexpr int kPerAsk = CStopAskingReadStream::kReadsBetweenAsks;

// A stop that answers yes from its yesFrom-th ask on (0: never), counting its asks.
struct SCountedStop
{
    static bool Asked(void* context)
    {
        auto* stop = static_cast<SCountedStop*>(context);
        ++stop->asks;
        return stop->yesFrom > 0 && stop->asks >= stop->yesFrom;
    }
    int yesFrom = 0;
    int asks = 0;
};

// Groups of values, each an object of its own: what a state's lists are.
class CGroups : public ISerializable
{
public:
    CGroups(int groups, int valuesAGroup) : m_values(size_t(groups), std::vector<float>(size_t(valuesAGroup), 0.0f)) { }
    bool Serialize(IWriteDataStream& stream) const override
    {
        for (size_t g = 0; g < m_values.size(); ++g)
            stream.WriteObject(Name("g", int(g)).GetString(), CGroupWriter(int(g), int(m_values[g].size())));
        return true;
    }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        for (size_t g = 0; g < m_values.size(); ++g) {
            CGroupReader reader(m_values[g]);
            if (!stream.ReadObject(Name("g", int(g)).GetString(), reader))
                return false;
        }
        return true;
    }
    // The values read, 0 where none was.
    int CountRead() const
    {
        int read = 0;
        for (const auto& group : m_values)
            for (float value : group)
                read += value != 0.0f;
        return read;
    }

private:
    // Writes a group's values, none of them 0.
    class CGroupWriter : public ISerialize
    {
    public:
        CGroupWriter(int group, int values) : m_group(group), m_values(values) { }
        bool Serialize(IWriteDataStream& stream) const override
        {
            for (int v = 0; v < m_values; ++v)
                stream.WriteFloat(Name("v", v).GetString(), float(m_group * 10000 + v + 1));
            return true;
        }

    private:
        int m_group;
        int m_values;
    };
    class CGroupReader : public IDeSerialize
    {
    public:
        explicit CGroupReader(std::vector<float>& values) : m_values(values) { }
        bool DeSerialize(const IReadDataStream& stream) override
        {
            for (size_t v = 0; v < m_values.size(); ++v)
                if (!stream.ReadFloat(Name("v", int(v)).GetString(), m_values[v]))
                    return false;
            return true;
        }

    private:
        std::vector<float>& m_values;
    };
    static Morvik::Core::CCharString Name(const char* prefix, int index)
    {
        Morvik::Core::CCharString name;
        MakeIndexedName(prefix, index, name);
        return name;
    }
    std::vector<std::vector<float>> m_values;
};

} // namespace

// 20 groups of 1024 values are 20 × 1025 reads; each row says when the stop answers yes and what is read by then.
TEST(StopAskingReadStream, AsksOnceAPieceOfReadsAndReadsNothingOnceStopped)
{
    const int groups = 20;
    const int valuesAGroup = 1024;
    const int reads = groups * (valuesAGroup + 1);
    const struct
    {
        const char* name;
        int yesFrom; // the ask that answers yes (0: none)
        int asks; // the asks made
        bool cut;
    } cases[] = {
        {"never stopped", 0, reads / kPerAsk, false},
        {"stopped at the first ask", 1, 1, true},
        {"stopped half way", 10, 10, true},
        {"stopped at the last ask", reads / kPerAsk, reads / kPerAsk, true},
    };
    CMemDataObject stored;
    ASSERT_TRUE(CGroups(groups, valuesAGroup).Serialize(stored));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCountedStop stop;
        stop.yesFrom = c.yesFrom;
        const CStopCheck check(&SCountedStop::Asked, &stop);
        const CStopAskingReadStream asking(stored, check);
        CGroups read(groups, valuesAGroup);
        EXPECT_EQ(!c.cut, read.DeSerialize(asking));
        EXPECT_EQ(c.cut, asking.Cut());
        EXPECT_EQ(c.asks, stop.asks);
        // The reads before the ask that stopped went through, none after it.
        const int readsBefore = c.cut ? c.yesFrom * kPerAsk - 1 : reads;
        const int groupsBefore = readsBefore / (valuesAGroup + 1);
        const int valuesBefore = groupsBefore * valuesAGroup + std::max(0, readsBefore % (valuesAGroup + 1) - 1);
        EXPECT_EQ(c.cut ? valuesBefore : groups * valuesAGroup, read.CountRead());
    }
}

// Given a bound of values, the stream delivers that many (objects not counted) and cuts the reads at the first value
// found past it, which it does not deliver, whatever its kind; a bound met exactly is not passed.
TEST(StopAskingReadStream, DeliversAtMostItsBoundOfValues)
{
    const int groups = 4;
    const int valuesAGroup = 100;
    const int values = groups * valuesAGroup;
    const struct
    {
        const char* name;
        long long bound;
        int read;
    } cases[]
        = {{"bound met exactly", values, values}, {"one value short", values - 1, values - 1}, {"no value", 0, 0}};
    CMemDataObject stored;
    ASSERT_TRUE(CGroups(groups, valuesAGroup).Serialize(stored));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CStopAskingReadStream bounded(stored, CStopCheck::ReadWhole(), c.bound);
        CGroups read(groups, valuesAGroup);
        EXPECT_EQ(c.read == values, read.DeSerialize(bounded));
        EXPECT_EQ(c.read < values, bounded.Passed());
        EXPECT_EQ(c.read < values, bounded.Cut());
        EXPECT_EQ(c.read, read.CountRead());
    }
    // A text or a block past the bound is not handed out.
    CMemDataObject kinds;
    ASSERT_TRUE(kinds.WriteString("text", "abc"));
    ASSERT_TRUE(kinds.WriteData("block", "xyz", 3));
    for (const bool text : {true, false}) {
        const CStopAskingReadStream spent(kinds, CStopCheck::ReadWhole(), 0);
        char* found = nullptr;
        void* block = nullptr;
        int size = -1;
        EXPECT_FALSE(text ? spent.ReadString("text", found) : spent.ReadData("block", block, size));
        EXPECT_EQ(nullptr, found);
        EXPECT_EQ(nullptr, block);
        EXPECT_EQ(-1, size);
        EXPECT_TRUE(spent.Passed());
    }
}

namespace {

// An object of one value written once, and read as a reader that goes on past a read that failed would: each read
// of it asked reads times over.
class CReadOnPastFailures : public ISerializable
{
public:
    explicit CReadOnPastFailures(int reads) : m_reads(reads) { }
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteFloat("v", 1.0f); }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        ++entered;
        for (int i = 0; i < m_reads; ++i) {
            float value = 0.0f;
            delivered += stream.ReadFloat("v", value) ? 1 : 0;
        }
        return true;
    }
    int entered = 0;
    int delivered = 0;

private:
    int m_reads;
};

} // namespace

// A stop that cuts the reads inside a nested object cuts its parent's too: every read after it finds nothing and
// delivers nothing, whatever its kind, though its reader goes on reading, and the stop is not asked again.
TEST(StopAskingReadStream, AStreamCutByAStopReadsNothingMore)
{
    CMemDataObject stored;
    CReadOnPastFailures nested(2 * kPerAsk);
    ASSERT_TRUE(stored.WriteObject("object", nested));
    ASSERT_TRUE(stored.WriteBool("bool", true));
    ASSERT_TRUE(stored.WriteInt("int", 7));
    ASSERT_TRUE(stored.WriteFloat("float", 7.0f));
    ASSERT_TRUE(stored.WriteDouble("double", 7.0));
    ASSERT_TRUE(stored.WriteString("text", "abc"));
    ASSERT_TRUE(stored.WriteData("block", "xyz", 3));
    SCountedStop stop;
    stop.yesFrom = 1;
    const CStopAskingReadStream asking(stored, CStopCheck(&SCountedStop::Asked, &stop));
    EXPECT_TRUE(asking.ReadObject("object", nested));
    // The object's read and its values' before the first ask went through.
    EXPECT_EQ(kPerAsk - 2, nested.delivered);
    EXPECT_TRUE(asking.Cut());
    EXPECT_FALSE(asking.Passed());
    for (int round = 0; round < 2 * kPerAsk; ++round) {
        bool flag = false;
        int number = 0;
        float single = 0.0f;
        double twice = 0.0;
        char* text = nullptr;
        void* block = nullptr;
        int size = -1;
        ASSERT_FALSE(asking.ReadBool("bool", flag)) << round;
        ASSERT_FALSE(asking.ReadInt("int", number)) << round;
        ASSERT_FALSE(asking.ReadFloat("float", single)) << round;
        ASSERT_FALSE(asking.ReadDouble("double", twice)) << round;
        ASSERT_FALSE(asking.ReadString("text", text)) << round;
        ASSERT_FALSE(asking.ReadData("block", block, size)) << round;
        ASSERT_FALSE(asking.ReadObject("object", nested)) << round;
        ASSERT_EQ(false, flag);
        ASSERT_EQ(0, number);
        ASSERT_EQ(0.0f, single);
        ASSERT_EQ(0.0, twice);
        ASSERT_EQ(nullptr, text);
        ASSERT_EQ(nullptr, block);
        ASSERT_EQ(-1, size);
    }
    EXPECT_EQ(1, nested.entered);
    EXPECT_EQ(1, stop.asks);
}
