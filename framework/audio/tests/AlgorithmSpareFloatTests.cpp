// The spare float after a ring's last sample: the chorus reads a sample and
// its masked successor with one load, so an LFO table must repeat entry 0
// there, and copies and Clear must carry it.
#include "framework/audio/algorithm/CCircularAudioBuffer.h"
#include "framework/audio/algorithm/CLFO.h"

#include <gtest/gtest.h>

using namespace Morvik::Audio::DSP::Algorithm;

TEST(AlgorithmSpareFloat, LFOTablesRepeatEntryZero)
{
    struct SCase
    {
        int length;
        bool triangle;
    };
    const SCase cases[] = {{4096, false}, {4096, true}, {8, false}, {8, true}, {2, true}, {6, true}};
    for (const SCase& c : cases) {
        CLFO lfo(c.length);
        if (c.triangle)
            lfo.FillTriangle();
        else
            lfo.FillSine(-1.0f, 1.0f);
        const CCircularAudioBuffer& table = lfo.GetTable();
        EXPECT_EQ(table.GetData()[0], table.GetData()[table.GetSize()]) << c.length << " " << c.triangle;
        // The pair read at the last entry is (last, first).
        const CLFO copy(lfo);
        EXPECT_EQ(table.GetData()[0], copy.GetTable().GetData()[copy.GetTable().GetSize()]);
    }
    CLFO shifted(16);
    shifted.FillSine(0.5f, 2.0f);
    EXPECT_EQ(shifted.GetTable().GetData()[0], shifted.GetTable().GetData()[16]);
}

TEST(AlgorithmSpareFloat, ClearAndCopyCarryIt)
{
    CCircularAudioBuffer buffer(8);
    EXPECT_EQ(0.0f, buffer.GetData()[8]);
    buffer.GetData()[8] = 3.0f;
    const CCircularAudioBuffer copy(buffer);
    EXPECT_EQ(3.0f, copy.GetData()[8]);
    buffer.Clear();
    EXPECT_EQ(0.0f, buffer.GetData()[8]);
    // A grown ring has room for it too (AddressSanitizer checks the write).
    buffer.Reserve(100);
    buffer.GetData()[buffer.GetSize()] = 1.0f;
    buffer.Clear();
    EXPECT_EQ(0.0f, buffer.GetData()[128]);
}
