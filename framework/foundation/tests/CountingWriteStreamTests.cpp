#include "framework/foundation/serialization/CCountingWriteStream.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/ISerialize.h"

#include <gtest/gtest.h>

using namespace Morvik::Serialization;

namespace {

// Writes a value of each kind, then nested objects of as many levels as depth, each holding its own values.
class CNested : public ISerialize
{
public:
    explicit CNested(int depth) : m_depth(depth) { }
    bool Serialize(IWriteDataStream& out) const override
    {
        const char block[3] = {1, 2, 3};
        bool ok = out.WriteBool("b", true) && out.WriteInt("i", 2) && out.WriteFloat("f", 0.5f)
            && out.WriteDouble("d", 0.25) && out.WriteString("s", "text") && out.WriteData("data", block, 3);
        if (m_depth > 0)
            ok = out.WriteObject("inner", CNested(m_depth - 1)) && ok;
        return ok;
    }

private:
    int m_depth;
};

} // namespace

// Every value stored is counted, those of nested objects too, and the document holds what was written through it.
TEST(CountingWriteStream, CountsEveryValueNestedObjectsIncluded)
{
    for (const int depth : {0, 1, 3}) {
        SCOPED_TRACE(depth);
        CXmlDataObject counted("Root", CXmlBaseDataObject::kElementLayout);
        long long count = 0;
        CCountingWriteStream counting(counted, count);
        ASSERT_TRUE(CNested(depth).Serialize(counting));
        EXPECT_EQ(6 * (depth + 1), count);
        CXmlDataObject plain("Root", CXmlBaseDataObject::kElementLayout);
        ASSERT_TRUE(CNested(depth).Serialize(plain));
        std::string countedText, plainText;
        ASSERT_TRUE(counted.Print(countedText) && plain.Print(plainText));
        EXPECT_EQ(plainText, countedText);
    }
}
