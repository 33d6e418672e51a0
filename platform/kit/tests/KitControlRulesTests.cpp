// The rules of the kit's controls as functions of their own state: input in,
// state out, no window.
#include "platform/desktop/Event.h"
#include "platform/kit/KitButton.h"
#include "platform/kit/KitListView.h"
#include "platform/kit/KitScrollView.h"
#include "platform/kit/KitStyle.h"
#include "platform/kit/KitTabView.h"
#include "platform/kit/KitTextField.h"
#include "platform/kit/KitWindowKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Platform::Kit::Detail;
namespace D = Platform::Desktop;

// ---- Lists ----

struct CListKeyCase
{
    // Printed when a check fails, as one loop runs all the cases.
    const char* name;
    int rows;
    // -1 stands for no selection.
    int selected;
    int32_t key;
    // Rows a page key moves by; a value below 1 still moves one row, so page 0 takes row 4 to row
    // 5.
    int page;
    int expected;
};

TEST(KitListRules, MovingKeysKeepTheSelectionInsideTheList)
{
    // Results are held between the first and the last row: with 10 rows and a page of 3, Page Down
    // takes row 1 to 4, but row 8 to 9 and not 11. Without a selection it counts from -1, so it
    // lands on -1 + 3 = 2, the last row of the first page.
    const CListKeyCase kCases[] = {
        {"Down moves one row on", 5, 1, D::kKeyCodeDown, 3, 2},
        {"Down on the last row keeps it", 5, 4, D::kKeyCodeDown, 3, 4},
        {"Down without a selection takes the first row", 5, -1, D::kKeyCodeDown, 3, 0},
        {"Up moves one row back", 5, 3, D::kKeyCodeUp, 3, 2},
        {"Up on the first row keeps it", 5, 0, D::kKeyCodeUp, 3, 0},
        {"Up without a selection takes the first row", 5, -1, D::kKeyCodeUp, 3, 0},
        {"Home takes the first row", 5, 3, D::kKeyCodeHome, 3, 0},
        {"Home on the first row keeps it", 5, 0, D::kKeyCodeHome, 3, 0},
        {"End takes the last row", 5, 1, D::kKeyCodeEnd, 3, 4},
        {"End on the last row keeps it", 5, 4, D::kKeyCodeEnd, 3, 4},
        {"Page Down moves a page on", 10, 1, D::kKeyCodePageDown, 3, 4},
        {"Page Down near the end stops on the last row", 10, 8, D::kKeyCodePageDown, 3, 9},
        {"Page Down on the last row keeps it", 10, 9, D::kKeyCodePageDown, 3, 9},
        {"Page Down without a selection ends the first page", 10, -1, D::kKeyCodePageDown, 3, 2},
        {"Page Up moves a page back", 10, 7, D::kKeyCodePageUp, 3, 4},
        {"Page Up near the start stops on the first row", 10, 1, D::kKeyCodePageUp, 3, 0},
        {"Page Up on the first row keeps it", 10, 0, D::kKeyCodePageUp, 3, 0},
        {"a page is at least one row", 10, 4, D::kKeyCodePageDown, 0, 5},
        {"an empty list selects nothing on Down", 0, -1, D::kKeyCodeDown, 3, -1},
        {"an empty list selects nothing on End", 0, -1, D::kKeyCodeEnd, 3, -1},
        {"an empty list selects nothing on Page Up", 0, -1, D::kKeyCodePageUp, 3, -1},
    };
    for (const CListKeyCase& c : kCases) {
        CListData list;
        list.rows.resize(size_t(c.rows));
        list.selected = c.selected;
        // No case expects -2, so a call that never sets the row fails. -1 would not do, since it
        // is the right answer for an empty list.
        int row = -2;
        EXPECT_TRUE(list.RowAfterKey(uint16_t(c.key), c.page, row)) << c.name;
        EXPECT_EQ(row, c.expected) << c.name;
    }
}

TEST(KitListRules, OtherKeysDoNotMoveTheSelection)
{
    CListData list;
    list.rows.resize(3);
    list.selected = 1;
    for (int32_t key : {D::kKeyCodeReturn, D::kKeyCodeLeft, D::kKeyCodeRight, D::kKeyCodeTab, D::kKeyCodeSpace}) {
        // Lies outside the three rows, so any write to it shows. A key that is not taken must
        // leave the caller's row as it was.
        int row = 7;
        EXPECT_FALSE(list.RowAfterKey(uint16_t(key), 3, row)) << key;
        EXPECT_EQ(row, 7) << key;
    }
}

TEST(KitListRules, TheScrollFollowsTheSelectionTheLeastThatShowsTheWholeRow)
{
    struct
    {
        const char* name;
        int row;
        // The scroll before the call. Rows are 20 high and the view is 100 high, so a scroll of 20
        // shows rows 1 to 5 whole.
        double shown;
        double expected;
    } const kCases[] = {
        {"a row in view keeps the scroll", 3, 20, 20},
        {"the first row shown whole keeps the scroll", 1, 20, 20},
        {"a row above the view comes to the top", 0, 20, 0},
        {"a row cut at the top comes to the top", 1, 25, 20},
        {"a row below the view comes to the bottom", 9, 0, 9 * 20 + 20 - 100},
        {"a row cut at the bottom comes to the bottom", 5, 5, 5 * 20 + 20 - 100},
        {"the last row shown whole keeps the scroll", 5, 20, 20},
    };
    // A row above the view is aligned with its top and one below with its bottom. Row 5 at scroll
    // 5 ends at 120 while the view ends at 105, so the scroll becomes 120 - 100 = 20.
    for (const auto& c : kCases)
        EXPECT_EQ(ScrollToShowRow(c.row, 20, c.shown, 100), c.expected) << c.name;
}

// ---- Text fields ----

D::Event Key(int32_t code, std::u16string characters, uint32_t modifiers = 0)
{
    D::Event e;
    e.type = D::kEventKeyDown;
    e.keyCode = code;
    e.modifierFlags = modifiers;
    // Both character fields get the same text, so a test key reads alike whichever of them
    // ApplyKey looks at.
    e.charactersIgnoringModifiers = characters;
    e.characters = characters;
    return e;
}

TEST(KitTextFieldRules, PastedLineBreaksAndTabsBecomeBlanksInTheLine)
{
    struct
    {
        // Each break or tab turns into one blank, and "\r\n" counts as one break, while "\n\n"
        // gives two blanks.
        const char* pasteboard;
        const char* expected;
    } const kCases[] = {
        {"two\nlines", "[two lines]"},
        {"old\rbreak", "[old break]"},
        {"one\r\nbreak", "[one break]"},
        {"tab\tstop", "[tab stop]"},
        {"\n\n", "[  ]"},
        {"plain", "[plain]"},
    };
    for (const auto& c : kCases) {
        CTextFieldData field;
        // The caret goes between the brackets, so the pasted text lands inside them and blanks at
        // its ends stay visible in the result.
        field.edit.SetText("[]");
        field.edit.SetCaret(1, false);
        // The pasteboard belongs to the class and not to the field, so it outlives each turn and
        // is set anew for every case.
        CTextEditing::Pasteboard() = c.pasteboard;
        EXPECT_EQ(field.ApplyKey(Key(9, u"v", D::kModifierCommand)), CTextFieldData::EKey::kChanged) << c.pasteboard;
        EXPECT_EQ(field.edit.GetText(), c.expected) << c.pasteboard;
    }
}

TEST(KitTextFieldRules, KeysMoveOrEditAndTheWindowsKeysAreLeftToIt)
{
    using EKey = CTextFieldData::EKey;
    struct
    {
        const char* name;
        D::Event key;
        // kMoved means that only the caret or selection changed, kChanged that the text did.
        // kNotTaken leaves the key to the window, and then text and selection must be as they
        // were.
        EKey result;
        const char* text;
        size_t selectionStart;
        size_t selectionEnd;
    } const kCases[] = {
        {"Left moves back", Key(D::kKeyCodeLeft, u"\xF702"), EKey::kMoved, "abc", 1, 1},
        {"Shift-Right selects on", Key(D::kKeyCodeRight, u"\xF703", D::kModifierShift), EKey::kMoved, "abc", 2, 3},
        {"Up goes to the start", Key(D::kKeyCodeUp, u"\xF700"), EKey::kMoved, "abc", 0, 0},
        {"Down goes to the end", Key(D::kKeyCodeDown, u"\xF701"), EKey::kMoved, "abc", 3, 3},
        {"Backspace deletes back", Key(D::kKeyCodeDelete, u"\x7f"), EKey::kChanged, "ac", 1, 1},
        {"Delete deletes on", Key(D::kKeyCodeForwardDelete, u"\xF728"), EKey::kChanged, "ab", 2, 2},
        {"a letter is typed", Key(0, u"x"), EKey::kChanged, "abxc", 3, 3},
        {"Command-A selects all", Key(0, u"a", D::kModifierCommand), EKey::kMoved, "abc", 0, 3},
        {"Control-A selects all", Key(0, u"a", D::kModifierControl), EKey::kMoved, "abc", 0, 3},
        {"Return is the window's", Key(D::kKeyCodeReturn, u"\r"), EKey::kNotTaken, "abc", 2, 2},
        {"Escape is the window's", Key(D::kKeyCodeEscape, u"\x1b"), EKey::kNotTaken, "abc", 2, 2},
        {"Tab is the window's", Key(D::kKeyCodeTab, u"\t"), EKey::kNotTaken, "abc", 2, 2},
        {"a function key is the window's", Key(122, u"\xF704"), EKey::kNotTaken, "abc", 2, 2},
        {"another command is the window's", Key(0, u"q", D::kModifierCommand), EKey::kNotTaken, "abc", 2, 2},
    };
    for (const auto& c : kCases) {
        // A new field for each case, with the caret between "b" and "c": Backspace then removes
        // the "b" and leaves the caret at 1, while Delete removes the "c" and leaves it at 2.
        CTextFieldData field;
        field.edit.SetText("abc");
        field.edit.SetCaret(2, false);
        EXPECT_EQ(field.ApplyKey(c.key), c.result) << c.name;
        EXPECT_EQ(field.edit.GetText(), c.text) << c.name;
        EXPECT_EQ(field.edit.SelectionStart(), c.selectionStart) << c.name;
        EXPECT_EQ(field.edit.SelectionEnd(), c.selectionEnd) << c.name;
    }
}

TEST(KitTextFieldRules, AnArrowWithoutShiftEndsASelectionAtItsOwnSide)
{
    // "abcd" with "bc" selected, made forwards (caret at 3) or backwards (caret at 1).
    struct
    {
        const char* name;
        // The end of the selection that stays put; only the caret moves when Shift is held.
        size_t anchor;
        size_t caret;
        D::Event key;
        size_t selectionStart;
        size_t selectionEnd;
    } const kCases[] = {
        {"Left after a forward selection goes to its start", 1, 3, Key(D::kKeyCodeLeft, u"\xF702"), 1, 1},
        {"Left after a backward selection stays at its start", 3, 1, Key(D::kKeyCodeLeft, u"\xF702"), 1, 1},
        {"Right after a forward selection stays at its end", 1, 3, Key(D::kKeyCodeRight, u"\xF703"), 3, 3},
        {"Right after a backward selection goes to its end", 3, 1, Key(D::kKeyCodeRight, u"\xF703"), 3, 3},
        {"Shift-Left shortens a forward selection", 1, 3, Key(D::kKeyCodeLeft, u"\xF702", D::kModifierShift), 1, 2},
        {"Shift-Right shortens a backward selection", 3, 1, Key(D::kKeyCodeRight, u"\xF703", D::kModifierShift), 2, 3},
    };
    for (const auto& c : kCases) {
        CTextFieldData field;
        field.edit.SetText("abcd");
        // The first call sets both ends to the anchor, and the second moves the caret alone and so
        // makes the selection. The order decides its direction: anchor 3 and caret 1 select "bc"
        // backwards, and Shift-Right then moves the caret to 2, leaving 2 to 3.
        field.edit.SetCaret(c.anchor, false);
        field.edit.SetCaret(c.caret, true);
        EXPECT_EQ(field.ApplyKey(c.key), CTextFieldData::EKey::kMoved) << c.name;
        EXPECT_EQ(field.edit.GetText(), "abcd") << c.name;
        EXPECT_EQ(field.edit.SelectionStart(), c.selectionStart) << c.name;
        EXPECT_EQ(field.edit.SelectionEnd(), c.selectionEnd) << c.name;
    }
}

TEST(KitTextFieldRules, TheTextScrollsTheLeastThatKeepsTheCaretInTheBox)
{
    struct
    {
        const char* name;
        // The box is 100 wide, so a scroll of s shows the pixels s to s + 99.
        double scroll;
        double caret;
        double expected;
    } const kCases[] = {
        {"a caret in the box keeps the scroll", 10, 50, 10},
        {"a caret past the right edge scrolls it to the last pixel", 0, 150, 150 - 100 + 1},
        {"a caret on the last pixel keeps the scroll", 0, 99, 0},
        {"a caret left of the box scrolls it to the left edge", 40, 30, 30},
        {"the start never scrolls past the left", 40, -5, 0},
    };
    for (const auto& c : kCases) {
        CTextFieldData field;
        field.scrollX = c.scroll;
        // A caret at 150 needs 150 - 100 + 1 = 51, which puts it on the last visible pixel. At 99
        // it is already there, and the scroll stays 0.
        field.ScrollToCaret(c.caret, 100);
        EXPECT_EQ(field.scrollX, c.expected) << c.name;
    }
}

// ---- Scroll views ----

// A scroll view 200 x 100 with a vertical scroller over a document as wide as its clip view and 500 high.
class KitScrollRules : public ::testing::Test
{
protected:
    KitScrollRules()
    {
        scroll.hasVertical = YES;
        // The width left beside the vertical scroller is given as the document's width, so nothing
        // overflows sideways and MaxX is 0. The height leaves 500 - 100 = 400 to scroll.
        layout = scroll.Layout(200, 100, 200 - Style::kScrollerWidth, 500);
    }

    CScrollViewData scroll;
    CScrollLayout layout;
};

TEST_F(KitScrollRules, TheOffsetStaysBetweenTheStartAndTheEnd)
{
    ASSERT_EQ(layout.MaxY(), 400);
    ASSERT_EQ(layout.MaxX(), 0);
    const struct
    {
        double x;
        double y;
        double expectedX;
        double expectedY;
    } kCases[] = {{0, -30, 0, 0}, {0, 150, 0, 150}, {0, 400, 0, 400}, {0, 401, 0, 400}, {25, 9000, 0, 400}};
    for (const auto& c : kCases) {
        // The offsets are written directly, past the limits, because Clamp is what must bring them
        // back. The last case also pushes x, which has no room to move and returns to 0.
        scroll.scrollX = c.x;
        scroll.scrollY = c.y;
        scroll.Clamp(layout);
        EXPECT_EQ(scroll.scrollX, c.expectedX) << c.y;
        EXPECT_EQ(scroll.scrollY, c.expectedY) << c.y;
    }
}

// The knob takes the visible share of the track, 100 * 100 / 500 = 20, and travels the remaining
// 80 pixels while the document scrolls 400. Half way, at 200, it is therefore 40 down. For a
// document 50000 high the share would be a fifth of a pixel, so the smallest height of 20 applies.
TEST_F(KitScrollRules, TheKnobShowsTheVisibleShareAndWhereItIs)
{
    const CBox track = layout.VerticalTrack();
    EXPECT_EQ(scroll.VerticalKnob(layout).height, 20); // a fifth of 100
    EXPECT_EQ(scroll.VerticalKnob(layout).y, track.y);
    // At the greatest offset the knob's lower edge must meet the end of the track exactly.
    scroll.scrollY = 400;
    EXPECT_EQ(scroll.VerticalKnob(layout).y + scroll.VerticalKnob(layout).height, track.y + track.height);
    scroll.scrollY = 200;
    EXPECT_EQ(scroll.VerticalKnob(layout).y, track.y + 40);
    // A long document keeps a knob that can be taken.
    EXPECT_EQ(scroll.VerticalKnob(scroll.Layout(200, 100, 186, 50000)).height, 20);
}

TEST_F(KitScrollRules, ScrollersShowAsAskedOrOnlyWhenTheDocumentOverflows)
{
    struct
    {
        const char* name;
        BOOL autohides;
        // In the last case 195 fits into 200, but not into the 186 that remain beside the vertical
        // scroller.
        double documentWidth;
        double documentHeight;
        bool vertical;
        bool horizontal;
    } const kCases[] = {
        {"kept scrollers always show", NO, 10, 10, true, true},
        {"hiding scrollers hide over a small document", YES, 100, 50, false, false},
        {"a tall document shows the vertical one", YES, 100, 500, true, false},
        {"a wide document shows the horizontal one", YES, 500, 50, false, true},
        // The vertical scroller takes the width the document just fitted in.
        {"one scroller can bring the other", YES, 195, 500, true, true},
    };
    // The fixture asks for the vertical scroller only; both must be asked for here, as overflow
    // alone is not what the cases are to test.
    scroll.hasHorizontal = YES;
    for (const auto& c : kCases) {
        scroll.autohides = c.autohides;
        const CScrollLayout both = scroll.Layout(200, 100, c.documentWidth, c.documentHeight);
        EXPECT_EQ(both.vertical, c.vertical) << c.name;
        EXPECT_EQ(both.horizontal, c.horizontal) << c.name;
    }
}

TEST_F(KitScrollRules, APressInTheTrackPagesAndAKnobDragStopsAtTheEnds)
{
    // Five pixels into the track, so that the presses differ only in their height.
    const double x = layout.VerticalTrack().x + 5;
    // Below the knob: a page on; above it: a page back; never past the ends.
    EXPECT_TRUE(scroll.Press(layout, x, 90));
    EXPECT_EQ(scroll.scrollY, 100);
    // Each press adds a page of 100, from 100 to 400. Before the third one the knob ends at 80, so
    // row 99 is still track below it.
    for (int i = 0; i < 3; ++i)
        scroll.Press(layout, x, 99);
    EXPECT_EQ(scroll.scrollY, 400);
    scroll.Press(layout, x, 1);
    EXPECT_EQ(scroll.scrollY, 300);
    // The knob now starts 10 down, so row 1 is above it. A page back would give -50, which is held
    // at 0.
    scroll.scrollY = 50;
    scroll.Press(layout, x, 1);
    EXPECT_EQ(scroll.scrollY, 0);
    // Paging must not begin a drag; only a press on the knob sets the axis.
    EXPECT_EQ(scroll.dragAxis, 0);
    // A press on the knob takes it; dragging it follows the pointer and stops at the ends.
    EXPECT_TRUE(scroll.Press(layout, x, 5));
    EXPECT_EQ(scroll.dragAxis, 1);
    // The pointer moved 45 - 5 = 40 of the knob's 80 pixels of travel, which is half of the 400 to
    // scroll.
    scroll.Drag(layout, x, 45);
    EXPECT_EQ(scroll.scrollY, 200);
    scroll.Drag(layout, x, 500);
    EXPECT_EQ(scroll.scrollY, 400);
    scroll.Drag(layout, x, -50);
    EXPECT_EQ(scroll.scrollY, 0);
    // A press on the document is not the scroller's.
    EXPECT_FALSE(scroll.Press(layout, 50, 50));
}

// ---- Tab views ----

TEST(KitTabRules, AClickOnATabPicksItAndOneBesideTheTabsPicksNone)
{
    // Three tabs with labels 16, 26 and 36 pixels wide over 300 pixels: 40, 50 and 60 wide, sharing their frames.
    const std::vector<CBox> boxes = TabBoxes({16, 26, 36}, 300);
    // The size is asserted because the next lines index the boxes.
    ASSERT_EQ(boxes.size(), 3u);
    const double left = boxes[0].x;
    EXPECT_EQ(left, 76); // (300 - 147) / 2, rounded down
    // Neighbours share one frame column, so each box starts one pixel before the previous one
    // ends: 40 - 1 = 39 on, then 50 - 1 = 49 on.
    EXPECT_EQ(boxes[1].x, left + 39);
    EXPECT_EQ(boxes[2].x, left + 39 + 49);
    const struct
    {
        double x;
        double y;
        // -1 means no tab. The third box starts at left + 88 and is 60 wide, so left + 147 is its
        // last column and left + 148 is already beside it. A y equal to the tab height is the
        // first row below the tabs.
        int expected;
    } kCases[] = {
        {left + 1, 5, 0},
        {left + 38, 5, 0},
        {left + 39, 5, 1}, // the shared frame column belongs to the later tab
        {left + 60, 5, 1},
        {left + 88, 5, 2},
        {left + 147, 5, 2},
        {left + 148, 5, -1},
        {left - 1, 5, -1},
        {left + 60, Style::kTabHeight, -1},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(TabIndexAt(boxes, c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST(KitTabRules, TabsWiderThanTheViewStartAtItsLeftEdge)
{
    // With the same 24 pixels around each label, the two tabs need 124 + 124 - 1 = 247 pixels.
    // Centring them in 150 would start them left of the view, where the first could not be
    // reached.
    const std::vector<CBox> boxes = TabBoxes({100, 100}, 150);
    EXPECT_EQ(boxes[0].x, 0);
    EXPECT_EQ(TabIndexAt(boxes, 0, 5), 0);
}

// ---- Buttons ----

TEST(KitButtonRules, AClickTogglesCheckBoxesAndTurnsRadioButtonsOn)
{
    struct
    {
        int type;
        int before;
        // Only the switch and push-on types change back and forth. A radio button that is on stays
        // on, and a momentary button keeps 0.
        int after;
    } const kCases[] = {
        {kButtonMomentary, 0, 0},
        {kButtonSwitch, 0, 1},
        {kButtonSwitch, 1, 0},
        {kButtonSwitch, -1, 1}, // a mixed check box turns on
        {kButtonPushOnPushOff, 0, 1},
        {kButtonPushOnPushOff, 1, 0},
        {kButtonToggle, 1, 0},
        {kButtonRadio, 0, 1},
        {kButtonRadio, 1, 1},
    };
    for (const auto& c : kCases) {
        CButtonData button;
        button.buttonType = c.type;
        button.state = c.before;
        button.Click();
        EXPECT_EQ(button.state, c.after) << "type " << c.type << " from " << c.before;
    }
}

TEST(KitButtonRules, OnlyAReleaseInsideAfterAPressOnTheButtonClicks)
{
    struct
    {
        const char* name;
        bool press;
        // One entry for each drag event: whether the pointer was inside the button then.
        std::vector<bool> drags;
        bool releaseInside;
        // While the button is pressed the highlight follows the pointer, so a drag out clears it
        // and a drag back in restores it. Without a press, a drag must not light the button.
        bool highlightedBeforeRelease;
        bool clicks;
    } const kCases[] = {
        {"press and release inside", true, {}, true, true, true},
        {"dragged out and released outside", true, {false}, false, false, false},
        {"dragged out and back in", true, {false, true}, true, true, true},
        {"a release without a press", false, {}, true, false, false},
        {"a drag without a press", false, {true}, true, false, false},
    };
    for (const auto& c : kCases) {
        CButtonData button;
        if (c.press)
            button.Press();
        for (bool inside : c.drags)
            button.Drag(inside);
        EXPECT_EQ(button.highlighted, c.highlightedBeforeRelease) << c.name;
        // Lift reports a click only for a pressed button released inside. It also clears both
        // flags, whatever the outcome, so that the next press starts afresh.
        EXPECT_EQ(button.Lift(c.releaseInside), c.clicks) << c.name;
        EXPECT_FALSE(button.highlighted) << c.name;
        EXPECT_FALSE(button.pressed) << c.name;
    }
}

// ---- Focus order ----

TEST(KitFocusRules, TabAndShiftTabGoRoundTheKeyViews)
{
    struct
    {
        const char* name;
        int count;
        // -1 when the focus is on none of the key views.
        int current;
        int step;
        int expected;
    } const kCases[] = {
        {"Tab goes to the next", 3, 0, 1, 1},
        {"Tab on the last goes round to the first", 3, 2, 1, 0},
        {"Shift-Tab goes to the previous", 3, 2, -1, 1},
        {"Shift-Tab on the first goes round to the last", 3, 0, -1, 2},
        {"Tab from outside the key views takes the first", 3, -1, 1, 0},
        {"Shift-Tab from outside the key views takes the last", 3, -1, -1, 2},
        {"one key view keeps the focus", 1, 0, 1, 0},
        {"no key views, no focus", 0, -1, 1, -1},
    };
    // A count of 0 must be answered before the remainder is taken, since dividing by it is
    // undefined. With one key view, (0 + 1) % 1 = 0 hands the focus back to the same view.
    for (const auto& c : kCases)
        EXPECT_EQ(NextKeyViewIndex(c.count, c.current, c.step), c.expected) << c.name;
}

TEST(KitFocusRules, KeyViewsGoTopToBottomThenLeftToRight)
{
    // The height decides first, so a view far to the right still comes before a lower one at the
    // left edge. The column counts only between equal heights.
    EXPECT_TRUE(PrecedesInFocusOrder(D::Point{300, 10}, D::Point{10, 20}));
    EXPECT_FALSE(PrecedesInFocusOrder(D::Point{10, 20}, D::Point{300, 10}));
    EXPECT_TRUE(PrecedesInFocusOrder(D::Point{10, 20}, D::Point{30, 20}));
    EXPECT_FALSE(PrecedesInFocusOrder(D::Point{30, 20}, D::Point{10, 20}));
    // Equal points must not precede each other, as std::stable_sort needs a strict order.
    EXPECT_FALSE(PrecedesInFocusOrder(D::Point{10, 20}, D::Point{10, 20}));
}

} // namespace
