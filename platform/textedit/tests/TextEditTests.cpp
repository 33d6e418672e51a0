/*
 * Exercises the edit record through its public calls and reads the results back from the record
 * and the port. The fixture gives each test a new port, made current, and a record whose two
 * rectangles are the same. The record starts empty, so the tests that need text set it first and
 * then select, type or click. Expected offsets follow from the text length, the 16-bit limit and
 * six pixels per character.
 */
#include "platform/quickdraw/QuickDraw.h"
#include "platform/textedit/TextEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An edit record over a port of its own, both gone afterwards.
class TextEditRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The current port is remembered before SetPort replaces it, so TearDown can put it back
        // for whatever runs next.
        GetPort(&m_saved);
        m_port = QDNewPort(Rect{0, 0, 100, 200});
        SetPort(m_port);
        m_te = TENew(&m_rect, &m_rect);
        // A fatal check, because Record() dereferences the handle without testing it.
        ASSERT_NE(nullptr, m_te);
    }
    void TearDown() override
    {
        TEDispose(m_te);
        QDDisposePort(m_port);
        SetPort(m_saved);
    }
    void Set(const std::string& text) { TESetText(text.data(), int32_t(text.size()), m_te); }
    const TERec& Record() const { return **m_te; }

    // The order is top, left, bottom, right, so the text starts at 20 pixels across; the click
    // tests build on that number.
    const Rect m_rect{10, 20, 30, 180};
    CGrafPtr m_port = nullptr;
    TEHandle m_te = nullptr;

private:
    GrafPtr m_saved = nullptr;
};

TEST_F(TextEditRecord, TypingReplacesTheSelectionAndBackspaceDeletes)
{
    Set("chorus");
    EXPECT_EQ(6, Record().selStart); // the insertion point follows the new text
    // Selecting 0 to 3 covers "cho"; typing replaces these three characters with one and leaves
    // the insertion point after it, at 1.
    TESetSelect(0, 3, m_te);
    TEKey('C', m_te);
    EXPECT_EQ("Crus", Record().text);
    EXPECT_EQ(1, Record().selStart);
    EXPECT_EQ(1, Record().selEnd);
    TEKey(8, m_te); // backspace at an insertion point deletes the character before it
    EXPECT_EQ("rus", Record().text);
    TEKey(8, m_te); // at the start: nothing to delete
    EXPECT_EQ("rus", Record().text);
    // With a selection, backspace removes just the selected "us" and not the "r" before it.
    TESetSelect(1, 3, m_te);
    TEKey(8, m_te);
    EXPECT_EQ("r", Record().text);
    EXPECT_EQ(1, Record().selStart);
}

TEST_F(TextEditRecord, SelectionsAreClampedAndOrdered)
{
    Set("depth");
    struct Case
    {
        int32_t start, end;
        int16_t selStart, selEnd;
    };
    // The text has five characters. The last case clamps to 5 and 0 first and is swapped
    // afterwards, giving 0 to 5.
    const Case cases[] = {{1, 3, 1, 3}, {3, 1, 1, 3}, {-5, 2, 0, 2}, {2, 99, 2, 5}, {70000, -70000, 0, 5}};
    for (const Case& c : cases) {
        TESetSelect(c.start, c.end, m_te);
        EXPECT_EQ(c.selStart, Record().selStart) << c.start << ".." << c.end;
        EXPECT_EQ(c.selEnd, Record().selEnd) << c.start << ".." << c.end;
    }
}

TEST_F(TextEditRecord, ClicksPlaceTheInsertionPointAndShiftExtends)
{
    Set("0123456789");
    // A Point takes the vertical position first, so the second number is the one that matters: 18
    // pixels past the left edge is offset 3.
    TEClick(Point{15, 20 + 3 * 6}, false, m_te);
    EXPECT_EQ(3, Record().selStart);
    EXPECT_EQ(3, Record().selEnd);
    // The insertion point left at 3 becomes the start, and the click at offset 7 becomes the end.
    TEClick(Point{15, 20 + 7 * 6}, true, m_te);
    EXPECT_EQ(3, Record().selStart);
    EXPECT_EQ(7, Record().selEnd);
    TEClick(Point{15, 0}, false, m_te); // left of the text
    EXPECT_EQ(0, Record().selStart);
    // (1000 - 20) / 6 is 163, which is clamped to the ten characters present.
    TEClick(Point{15, 1000}, false, m_te); // right of the text
    EXPECT_EQ(10, Record().selStart);
}

TEST_F(TextEditRecord, NullAndEmptyTextsAreEmpty)
{
    Set("x");
    // A null pointer gives an empty text whatever the length says; below, a negative length does
    // the same for a valid pointer.
    TESetText(nullptr, 5, m_te);
    EXPECT_EQ("", Record().text);
    TESetText("abc", -1, m_te);
    EXPECT_EQ("", Record().text);
    TEKey(8, m_te);
    EXPECT_EQ("", Record().text);
    EXPECT_EQ(0, Record().selStart);
    // Every call takes a null record.
    TESetText("abc", 3, nullptr);
    TEKey('a', nullptr);
    TESetSelect(0, 1, nullptr);
    TEClick(Point{0, 0}, false, nullptr);
    TEUpdate(nullptr, nullptr);
    TEActivate(nullptr);
    TEDispose(nullptr);
    // One missing rectangle is enough for TENew to return null, before anything is allocated or
    // counted.
    EXPECT_EQ(nullptr, TENew(nullptr, &m_rect));
}

// Offsets are 16-bit: a record holds at most 32767 characters, so typing never
// moves the insertion point past what it can hold.
TEST_F(TextEditRecord, TypingIntoAFullRecordIsRefused)
{
    // All 40000 characters stay in the text and only the offsets stop at 32767, so the search for
    // anything but 'a' is what shows that both keys were refused.
    Set(std::string(40000, 'a'));
    EXPECT_EQ(32767, Record().selStart);
    TEKey('b', m_te);
    TEKey('c', m_te);
    EXPECT_EQ(32767, Record().selStart);
    EXPECT_EQ(32767, Record().selEnd);
    EXPECT_EQ(std::string::npos, Record().text.find_first_not_of('a'));

    // Typing over a selection keeps the length; deleting makes room again.
    Set(std::string(32767, 'a'));
    // Replacing two characters with one leaves 32767 - 2 + 1 = 32766, which is room for 'y' but
    // not for 'z'.
    TESetSelect(0, 2, m_te);
    TEKey('x', m_te);
    EXPECT_EQ("xa", Record().text.substr(0, 2));
    EXPECT_EQ(32766u, Record().text.size());
    TEKey('y', m_te);
    TEKey('z', m_te);
    EXPECT_EQ(32767u, Record().text.size());
    EXPECT_EQ("xya", Record().text.substr(0, 3));
}

TEST_F(TextEditRecord, DrawingIsRecordedInTheCurrentPortAndRecordsAreCounted)
{
    // Counts are compared with this starting value because the fixture's own record is already
    // included.
    const int live = TELiveCount();
    TEHandle other = TENew(&m_rect, &m_rect);
    EXPECT_EQ(live + 1, TELiveCount());
    TEDispose(other);
    EXPECT_EQ(live, TELiveCount());

    Set("Rate");
    TEUpdate(&m_rect, m_te);
    EXPECT_EQ(1, Record().updateCount);
    const Rect box{0, 0, 40, 80};
    TETextBox("Depth", 5, &box, teCenter);
    TETextBox("x", 1, nullptr, teCenter);
    // Two calls, not three: the text box with a null rectangle records nothing.
    ASSERT_EQ(2u, m_port->calls.size());
    EXPECT_EQ("teUpdate", m_port->calls[0].op);
    EXPECT_EQ("Rate", m_port->calls[0].text);
    EXPECT_EQ("textbox", m_port->calls[1].op);
    EXPECT_EQ("Depth", m_port->calls[1].text);
    TEActivate(m_te);
    EXPECT_TRUE(Record().active);
    TEDeactivate(m_te);
    EXPECT_FALSE(Record().active);
    TESetAlignment(teFlushRight, m_te);
    EXPECT_EQ(teFlushRight, Record().just);
}

} // namespace
