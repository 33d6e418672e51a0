// The factory bank shipped in the deliverable's data folder holds the chorus's
// fixed presets, and choosing one from it sets what the preset table sets.
#include "effects/chorus/plugin/tests/PluginTestFixture.h"

#include "framework/foundation/serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <string>

using MorvikExt::RTASPlugin::CRTASEffectProcess;

// Walks the preset table and the bank side by side with two indices: i counts all table entries, k
// the fixed ones alone. With a random preset at i = 2, table entry 3 is compared with bank entry
// 2.
TEST_F(PluginTest, FactoryBankHoldsEveryFixedPresetOfTheTable)
{
    Morvik::Serialization::CXmlDataObject bank("Presets", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(bank.LoadFromFile(ZANDOR_FACTORY_BANK, Morvik::Core::CStopCheck::ReadWhole())) << ZANDOR_FACTORY_BANK;
    int count = -1;
    ASSERT_TRUE(bank.ReadInt("PresetCount", count));

    CRTASEffectProcess* fromTable = NewInstance();
    CRTASEffectProcess* fromBank = NewInstance();
    // The other instance keeps its own preset list, so the two Apply calls below draw on different
    // sources.
    fromBank->GetCore().SelectPresets(ZANDOR_FACTORY_BANK, Morvik::Core::CStopCheck::ReadWhole());
    const Morvik::Audio::DSP::ILegacyPresets& table = fromTable->GetCore().GetFilter()->GetLegacyPresets();
    auto& tablePresets = fromTable->GetCore().GetPresets();
    auto& bankPresets = fromBank->GetCore().GetPresets();
    ASSERT_EQ(count, bankPresets.GetCount());
    int k = 0;
    for (int i = 0; i < table.GetCount(); ++i) {
        if (table.GetAt(i).IsRandom() != 0)
            continue; // drawn anew each time: no fixed state to ship
        // An ASSERT, because k indexes the bank on the lines that follow.
        ASSERT_LT(k, count);
        EXPECT_EQ(std::string(table.GetAt(i).GetName()), bankPresets.GetAt(k).GetName());
        tablePresets.GetAt(i).Apply(Morvik::Core::CStopCheck::ReadWhole());
        bankPresets.GetAt(k).Apply(Morvik::Core::CStopCheck::ReadWhole());
        EXPECT_STREQ(fromTable->GetCore().GetProgramName(), fromBank->GetCore().GetProgramName());
        // Values are compared exactly, so one that lost precision on its way through the bank
        // fails.
        for (int p = 0; p < fromTable->GetInputAdapters().GetCount(); ++p)
            EXPECT_EQ(
                fromTable->GetInputAdapters().GetAt(p).GetValue(), fromBank->GetInputAdapters().GetAt(p).GetValue())
                << table.GetAt(i).GetName() << " parameter " << p;
        ++k;
    }
    // Catches a bank with more entries than the table has fixed presets; the ASSERT in the loop
    // catches the opposite.
    EXPECT_EQ(count, k);
}
