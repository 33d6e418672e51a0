// A type's tables come from the plug-in's resource file: the resource of the
// asked type named by the type's code, read back through an instance's table queries.
#include "GroupTestFixtures.h"
#include "ViewTestSupport.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/hostsdk/FicPlugIn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kTableType = FicFourCC("PgTL");

// Adds a resource of the plug-in's file with a name (Pascal) and 16-bit words.
void AddTable(uint32_t type, int16_t id, const char* name, const std::vector<int16_t>& words)
{
    unsigned char pascal[256] = {static_cast<unsigned char>(std::strlen(name))};
    std::memcpy(pascal + 1, name, pascal[0]);
    ASSERT_EQ(noErr, AddNamedResourceData(type, id, pascal, words.data(), int32_t(words.size() * 2)));
}

} // namespace

TEST(TypeTable, TheResourceNamedByTheTypesCodeIsReadThroughTheQueries)
{
    CPlugInResources resources{CResourceFileBuilder()};
    ASSERT_EQ(0, resources.loadResult);
    // The base type's code is 'swCl'; a table under another name or type is not its table.
    AddTable(kTableType, 128, "swDS", {2, 1, 2, 70, 71, 0});
    AddTable(kTableType, 129, "swCl", {2, 3, 6, 10, 11, 20, 21, 30, 31, 0});
    AddTable(FicFourCC("PgTM"), 130, "swCl", {1, 1, 1, 99, 0});

    CTestType type(FicFourCC("tabl"), 1);
    CTestProcess process;
    process.SetProcessType(&type);
    EXPECT_TRUE(process.HasTableEntry(kTableType, -1));
    EXPECT_EQ(3, process.GetTableCount(kTableType, -1));
    EXPECT_EQ(10, process.GetTableElement(kTableType, -1, 0, 0));
    EXPECT_EQ(21, process.GetTableElement(kTableType, -1, 1, 1));
    EXPECT_EQ(31, process.GetTableElement(kTableType, -1, 2, 1));
    EXPECT_EQ(0, process.GetTableElement(kTableType, -1, 3, 0)) << "past the record";
    EXPECT_EQ(20, type.GetCachedTableSize(kTableType)) << "the resource's bytes";
}

TEST(TypeTable, NoResourceOfThatNameMeansNoTable)
{
    CPlugInResources resources{CResourceFileBuilder()};
    AddTable(kTableType, 128, "swDS", {2, 1, 2, 70, 71, 0});
    CTestType type(FicFourCC("tabl"), 1);
    CTestProcess process;
    process.SetProcessType(&type);
    EXPECT_FALSE(process.HasTableEntry(kTableType, -1));
    EXPECT_EQ(-1, process.GetTableCount(kTableType, -1));
    EXPECT_EQ(0, process.GetTableElement(kTableType, -1, 0, 0));
}
