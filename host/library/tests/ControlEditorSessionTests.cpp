/*
 * Drives a small editor view tree with scripted mouse, key and menu input, then checks the control
 * values, event log and view state that result. In the fixture tests, Click and Key build an event
 * and hand it to the process, whose editors change the values the test reads back. The later tests
 * use bare control views, or a pop-up whose slider comes from dialog resources. Mouse and menu
 * scripts live outside the fixture and must be set before the click that consumes them. Expected
 * values mostly come from HostValueFromInteger, which spreads a range of steps over the 32-bit
 * control values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "host/library/CDAEError.h"
#include "host/library/CControlView.h"
#include "host/library/CCustomView.h"
#include "host/library/CDialControlEditor.h"
#include "host/library/CProcessControlView.h"
#include "host/library/CRadioGroupControlEditor.h"
#include "host/library/CSliderControlEditor.h"
#include "host/library/CStaticTextView.h"
#include "host/library/CTextControlEditor.h"
#include "host/library/CTextPopupControlEditor.h"
#include "host/library/CViewPopupControlEditor.h"
#include "host/library/CDialogView.h"
#include "host/library/HostValueConversions.h"
#include "host/library/ViewTypeRegistry.h"
#include "platform/menus/Menus.h"
#include "platform/textedit/TextEdit.h"

namespace {

// A description that is not recognised is reported together with its text, but the view is still
// returned. EXPECT is needed here because gtest's ASSERT macros only work in functions returning
// void.
CPlugInView* Described(const Rect& rect, const std::string& text)
{
    std::vector<char> item = MakeItem(rect, 8, text);
    bool described = false;
    CPlugInView* view = CreateViewFromDescription(AsItem(item), &described);
    EXPECT_TRUE(described) << text;
    return view;
}

// The editor: a background holding a slider, a dial, a text editor, a text pop-up and a radio group.
CPlugInView* MakeEditor()
{
    CCustomView* root = new CCustomView();
    Rect frame = R(0, 0, 300, 400);
    root->SetFrameRect(&frame);
    root->SetEnabled(true);
    // The view joins the root before its SetUp runs. Views with sub-views of their own are filled
    // before they are passed in, so those are also present by then.
    auto add = [root](CPlugInView* view) {
        root->AddSubView(view, true);
        view->SetUp();
    };
    add(Described(R(10, 10, 110, 30), "! Slider (('sld1') ('gain') ())"));
    add(Described(R(10, 50, 70, 110), "! Dial (('dia1') ('gain') ())"));
    CPlugInView* editor = Described(R(130, 10, 150, 90), "! TextEditor (('ted1') ('gain'))");
    CStaticTextView* text = new CStaticTextView();
    Rect textFrame = R(130, 10, 150, 90);
    text->SetFrameRect(&textFrame);
    text->SetID(FourCharCode("text"));
    editor->AddSubView(text, false);
    add(editor);
    add(Described(R(170, 10, 190, 110), "! TextPopup (('pop1') ('mode'))"));
    CPlugInView* group = Described(R(200, 10, 220, 130), "! RadioGroup (('rad1') ('stp4') (\"EnableHighlight\"))");
    for (int i = 0; i < 4; ++i) {
        CCustomView* position = new CCustomView();
        // Rects are given as top, left, bottom, right. The four positions are 30 wide and lie side
        // by side from 10-40 up to 100-130, so together they cover the group exactly.
        Rect f = R(200, int16_t(10 + 30 * i), 220, int16_t(40 + 30 * i));
        position->SetFrameRect(&f);
        group->AddSubView(position, false); // positions are disabled: clicks go to the group
    }
    add(group);
    return root;
}

// Gives each test its own port, process and active view. The members are public to the tests
// through inheritance, and many tests write process.values directly to choose a starting point.
class ControlEditorSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        port = QDNewPort(R(0, 0, 300, 400));
        // The factory has to be in place before the process starts, since GetView must return the
        // finished tree a few lines further down.
        process.makeView = MakeEditor;
        process.Initialize();
        process.SetViewPort(port);
        process.GetView()->Activate();
        // Drops whatever start-up logged, so that events.front() is the first event the test
        // itself causes.
        process.events.clear();
    }
    void TearDown() override
    {
        // The script would otherwise carry over into the next test. The process then lets go of
        // the port and shuts down before the port is disposed of, so no view is left drawing into
        // a dead port.
        QDSetMouseScript({});
        process.SetViewPort(nullptr);
        process.Shutdown();
        QDDisposePort(port);
    }
    // The array parameter accepts only four-character literals plus their terminator. The result
    // is null both when the ID is missing and when the view has another type, so callers assert on
    // it before use.
    template <typename T>
    T* Find(const char (&id)[5])
    {
        return dynamic_cast<T*>(process.GetView()->FindSubViewByID(FourCharCode(id)));
    }
    // Runs a whole click: the drag points are queued first because tracking takes place inside
    // ViewMouseDown. When it returns, the button is up again and the resulting values can be
    // checked.
    void Click(Point where, uint16_t modifiers, const std::vector<Point>& drag)
    {
        QDSetMouseScript(drag);
        EventRecord event{};
        event.what = 1;
        event.where = where;
        event.modifiers = modifiers;
        process.ViewMouseDown(&event);
    }
    void Key(char c)
    {
        EventRecord event{};
        event.what = 3;
        // The cast through uint8_t keeps a character above 127 from being sign-extended into the
        // upper bits of the message.
        event.message = uint8_t(c);
        uint8_t handled = 0;
        process.ViewKeyDown(&event, &handled);
    }
    // Counts exact matches only, so "set 1" does not also count an entry such as "set 10".
    int Count(const std::string& event)
    {
        int n = 0;
        for (const std::string& e : process.events)
            n += e == event;
        return n;
    }

    CGrafPtr port = nullptr;
    CViewProbeProcess process;
};

} // namespace

TEST_F(ControlEditorSession, EditorsAreBoundToTheProcessControls)
{
    auto* gain = Find<CProcessControlView>("gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->GetProcess(), &process);
    EXPECT_EQ(gain->GetIndexOfControl(), 1);
    auto* mode = Find<CProcessControlView>("mode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetIndexOfControl(), 2);
    // Three editors show 'gain'.
    int editors = 0;
    // The slider, the dial and the text editor name 'gain'; the text pop-up and the radio group
    // name other controls.
    for (CControlEditor* e = gain->GetFirstEditor(); e; e = e->GetNextEditor())
        ++editors;
    EXPECT_EQ(editors, 3);
    int32_t index = 0;
    // The point lies inside the slider's frame, 10-110 down and 10-30 across. The return value is
    // the error code; the control index comes back through the pointer.
    EXPECT_EQ(process.GetControlIndexAtPoint(Point{20, 20}, &index), 0);
    EXPECT_EQ(index, 1);
}

TEST_F(ControlEditorSession, SliderDragAndFineDrag)
{
    auto* slider = Find<CSliderControlEditor>("sld1");
    ASSERT_NE(slider, nullptr);
    Rect knob;
    slider->GetKnob()->GetFrameRect(&knob); // 20 wide, 100 high: knob 15, travel 85
    EXPECT_EQ(knob.bottom - knob.top, 15);
    // Five pixels in from the knob's corner, because a drag only starts on the knob itself.
    const Point start{int16_t(knob.top + 5), int16_t(knob.left + 5)};
    const int32_t before = process.values[1];
    const int32_t startStep = IntegerFromHostValue(before, 0, 85);
    Click(start, 0, {Point{int16_t(start.v - 10), start.h}});
    // One pixel of travel is one step of 85, and moving up raises the value, so a drag of 10
    // pixels adds 10 steps.
    EXPECT_EQ(process.values[1], HostValueFromInteger(startStep + 10, 0, 85));
    EXPECT_EQ(process.events.front(), "touch 1");
    EXPECT_EQ(process.events.back(), "release 1");
    EXPECT_EQ(Count("touch 1"), 1);
    // The knob followed the value.
    Rect expected, moved;
    slider->GetKnobRect(&expected);
    slider->GetKnob()->GetFrameRect(&moved);
    EXPECT_TRUE(EqualRect(&expected, &moved));

    // With the Command key the same movement is six times finer.
    slider->GetKnob()->GetFrameRect(&knob);
    const Point again{int16_t(knob.top + 5), int16_t(knob.left + 5)};
    // The range is split into 85 * 6 = 510 steps, so the same 10 pixels now cover 10/510 of it
    // instead of 10/85.
    const int32_t fineStart = IntegerFromHostValue(process.values[1], 0, 85 * 6);
    Click(again, cmdKey, {Point{int16_t(again.v - 10), again.h}});
    EXPECT_EQ(process.values[1], HostValueFromInteger(fineStart + 10, 0, 85 * 6));

    // A click outside the knob changes nothing.
    process.events.clear();
    const int32_t now = process.values[1];
    // Picks the end of the slider away from the knob. With the knob's top at 40 or less its bottom
    // is at 55 at most, well clear of 105; with the top above 40, 15 is clear. The rect was read
    // before the fine drag, but that moved the knob by less than two pixels.
    Click(Point{int16_t(knob.top > 40 ? 15 : 105), 20}, 0, {Point{50, 20}});
    EXPECT_EQ(process.values[1], now);
    EXPECT_EQ(Count("set 1"), 0);
}

TEST_F(ControlEditorSession, DialFollowsThePointersAngle)
{
    auto* dial = Find<CDialControlEditor>("dia1");
    ASSERT_NE(dial, nullptr);
    // The pointer straight right of the centre: angle 90, 112 after scaling.
    Click(Point{40, 100}, 0, {Point{40, 100}});
    // 90 degrees scaled by 180/144 is 112.5, cut to 112. The high word is 112/180 of 0x7FFF, which
    // is 20388, and the low word is twice that, 40776.
    EXPECT_EQ(process.values[1], 20388 * 65536 + 40776);
    // Beyond 144 degrees the extremes.
    Click(Point{69, 81}, 0, {Point{69, 81}}); // below the centre: 180 degrees
    EXPECT_EQ(process.values[1], 0x7FFF * 65536 + 65534);
    Click(Point{69, 70}, 0, {Point{69, 70}}); // down and left: about -161, beyond -144
    EXPECT_EQ(process.values[1], INT32_MIN);
}

TEST_F(ControlEditorSession, OptionClickResetsToTheDefaultWithOneTouch)
{
    process.values[1] = 5;
    // The drag moves a pixel after the click, which would set a new value in a normal drag. With
    // Option held it must not override the default or cause a second touch.
    Click(Point{40, 100}, optionKey, {Point{40, 100}, Point{41, 100}});
    EXPECT_EQ(process.values[1], process.defaults[1]);
    EXPECT_EQ(Count("touch 1"), 1);
    EXPECT_EQ(Count("release 1"), 1);
    EXPECT_EQ(process.events.front(), "touch 1");
    EXPECT_EQ(process.events.back(), "release 1");
}

TEST_F(ControlEditorSession, TextEntryWithEscapeReturnAndTheLengthCut)
{
    auto* editor = Find<CTextControlEditor>("ted1");
    ASSERT_NE(editor, nullptr);
    // Control values here carry the number in the upper 16 bits, so 7 * 65536 shows as "7".
    // Writing to values does not tell the views; ControlValueChanged does.
    process.values[1] = 7 * 65536;
    process.ControlValueChanged(1);
    ASSERT_NE(editor->GetTextView(), nullptr);
    unsigned char shown[256];
    editor->GetTextView()->GetText(shown);
    // GetText fills a Pascal string: the length is in byte 0 and the characters start at byte 1.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(shown + 1), shown[0]), "7");

    // Click: focus and an edit record holding the value's text, all selected.
    Click(Point{140, 50}, 0, {});
    ASSERT_NE(editor->GetEditRecord(), nullptr);
    EXPECT_EQ((*editor->GetEditRecord())->text, "7");
    // The whole text is selected, so the first digit replaces the "7" instead of being added to
    // it.
    Key('4');
    Key('2');
    Key('x'); // refused by the control: not handled
    EXPECT_EQ((*editor->GetEditRecord())->text, "42");
    Key(27); // Escape: nothing applied
    EXPECT_EQ(editor->GetEditRecord(), nullptr);
    EXPECT_EQ(process.values[1], 7 * 65536);
    EXPECT_TRUE(process.texts.empty());

    // Return without typing applies nothing.
    Click(Point{140, 50}, 0, {});
    Key(13);
    EXPECT_TRUE(process.texts.empty());

    Click(Point{140, 50}, 0, {});
    Key('1');
    Key('2');
    Key(13);
    EXPECT_EQ(process.values[1], 12 * 65536);
    ASSERT_EQ(process.texts.size(), 1u);
    EXPECT_EQ(process.texts[0], "12");
    editor->GetTextView()->GetText(shown);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(shown + 1), shown[0]), "12");

    // 40 typed characters: the conversion sees 30.
    Click(Point{140, 50}, 0, {});
    // All 40 keys are typed, and the cut shows only in the text handed over for conversion on
    // Return.
    for (int i = 0; i < 40; ++i)
        Key('1');
    Key(13);
    ASSERT_EQ(process.texts.size(), 2u);
    EXPECT_EQ(process.texts[1], std::string(30, '1'));
    EXPECT_EQ(process.values[1], 12 * 65536); // the text was refused: the value stays
}

TEST_F(ControlEditorSession, ArrowKeysStepThroughPositions)
{
    // A text editor on the 5-step control.
    auto* editor
        = dynamic_cast<CTextControlEditor*>(Described(R(250, 10, 270, 90), "! TextEditor (('ted2') ('mode'))"));
    ASSERT_NE(editor, nullptr);
    CStaticTextView* text = new CStaticTextView();
    Rect f = R(250, 10, 270, 90);
    text->SetFrameRect(&f);
    text->SetID(FourCharCode("text"));
    editor->AddSubView(text, false);
    process.GetView()->AddSubView(editor, true);
    editor->SetUp();
    // This editor joins a tree that is already running, so the binding, port and activation that
    // the fixture gives the other views are done by hand, before the click that needs them.
    editor->BindSubViews();
    editor->SetPort(port);
    editor->Activate();
    Click(Point{260, 50}, 0, {});
    ASSERT_NE(editor->GetEditRecord(), nullptr);
    // Set after the edit record was opened and without a notification, so the steps below have to
    // start from the value the process holds now. Key 30 is the up arrow and stops at the last
    // position; 31 is the down arrow and goes back to 3.
    process.values[2] = HostValueFromInteger(4, 0, 4); // the last position
    Key(30);
    EXPECT_EQ(process.values[2], HostValueFromInteger(4, 0, 4));
    Key(31);
    EXPECT_EQ(process.values[2], HostValueFromInteger(3, 0, 4));
    Key(27);
}

TEST_F(ControlEditorSession, PopUpChoice)
{
    auto* popup = Find<CTextPopupControlEditor>("pop1");
    ASSERT_NE(popup, nullptr);
    process.values[2] = 0; // the middle of 5 positions
    process.ControlValueChanged(2);
    // The hit point falls two thirds down the current row; the row three below is chosen.
    const Point hit{180, 50};
    const int16_t rowHeight = 14;
    // The pointer ends 2 * 14 = 28 pixels below the hit point, two rows further down: from
    // position 2 to position 4, the last of the five.
    MenuSetTrackScript({Point{int16_t(hit.v + rowHeight), int16_t(hit.h + 20)},
        Point{int16_t(hit.v + 2 * rowHeight), int16_t(hit.h + 20)}});
    Click(hit, 0, {hit});
    EXPECT_EQ(popup->GetItemHeight(), rowHeight);
    EXPECT_EQ(process.values[2], HostValueFromInteger(4, 0, 4));
    // The menu must be removed again after tracking, and no view update may be left pending.
    EXPECT_FALSE(IsMenuInserted(1000));
    EXPECT_EQ(CPlugInView::GetPendingUpdateCount(), 0);

    // Leaving the menu without a choice changes nothing.
    process.events.clear();
    MenuSetTrackScript({Point{5, 5}});
    Click(hit, 0, {hit});
    EXPECT_EQ(Count("set 2"), 0);
}

TEST_F(ControlEditorSession, RadioGroupChoosesItsPositions)
{
    auto* group = Find<CRadioGroupControlEditor>("rad1");
    ASSERT_NE(group, nullptr);
    // Value 0 of 4 positions is position 2, shown by the third sub-view.
    CPlugInView* third = group->GetFirstSubView()->GetNextSibling()->GetNextSibling();
    EXPECT_EQ(group->GetSelected(), third);
    process.events.clear();
    Click(Point{210, 75}, 0, {Point{210, 75}}); // the selected one: nothing changes
    EXPECT_EQ(Count("set 3"), 0);
    Click(Point{210, 55}, 0, {Point{210, 55}}); // the second sub-view
    EXPECT_EQ(process.values[3], HostValueFromInteger(1, 0, 3));
    EXPECT_EQ(group->GetSelected(), group->GetFirstSubView()->GetNextSibling());
    EXPECT_TRUE(group->GetSelected()->IsHighlighted());
    EXPECT_FALSE(third->IsHighlighted());
}

TEST_F(ControlEditorSession, HostHighlightReachesTheControlViewAndItsEditors)
{
    auto* gain = Find<CProcessControlView>("gain");
    auto* dial = Find<CDialControlEditor>("dia1");
    ASSERT_NE(gain, nullptr);
    char text[] = "auto";
    // Control 1 gets highlight on, colour 0, value 5 and the text. The control view passes the
    // highlight on to its editors, which is why the dial reports it too.
    EXPECT_EQ(process.UpdateControlView(1, 1, 0, 5, text), 0);
    EXPECT_TRUE(gain->IsHostHighlighted());
    EXPECT_TRUE(dial->IsHostHighlighted());
    int16_t highlighted = 0, colour = -1;
    EXPECT_EQ(process.GetControlViewState(1, &highlighted, &colour), 0);
    EXPECT_EQ(highlighted, 1);
    EXPECT_EQ(colour, 0);
    // A highlighted dial under host highlight draws in c4 of the red scheme.
    dial->SetHighlight(true);
    RGBColor fore;
    dial->GetForeColor(&fore);
    EXPECT_EQ(fore.red, 0xFFFF);
    EXPECT_EQ(fore.green, 0x3333);
    dial->SetHighlight(false);
    // Switching the highlight off changes only the state and the colour. The value 5 and the text
    // from the earlier call are kept.
    EXPECT_EQ(process.SetControlViewState(1, 0, 2), 0);
    EXPECT_FALSE(gain->IsHostHighlighted());
    char kept[256];
    int16_t value = 0;
    gain->GetHostHighlight(&colour, &value, kept);
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(value, 5);
    EXPECT_STREQ(kept, "auto");
    // Without a control for the index nothing is found.
    EXPECT_EQ(process.GetControlViewState(9, &highlighted, &colour), 0);
    EXPECT_EQ(highlighted, 0);
}

TEST(ControlView, PositionsAndTexts)
{
    CControlView view;
    view.SetNumSteps(5);
    EXPECT_EQ(view.IndexToValue(2), 0);
    view.SetValue(0);
    EXPECT_EQ(view.GetIndex(), 2);
    view.SetNumSteps(4);
    EXPECT_EQ(view.IndexToValue(1), HostValueFromInteger(1, 0, 3));
    // One step leaves the range 0 to 0, with nothing to divide by. An index maps to the lowest
    // value, even one out of range like 3, and a value maps back to index 0.
    view.SetNumSteps(1);
    EXPECT_EQ(view.IndexToValue(3), INT32_MIN);
    view.SetValue(12345678);
    EXPECT_EQ(view.GetIndex(), 0);
    unsigned char text[256];
    view.ValueToText(5 * 65536, text, 255);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "5");
    view.ValueToText(-3 * 65536, text, 255);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "-3");
}

TEST(ControlView, EditorRefusesASecondControlView)
{
    CControlView a, b;
    CSliderControlEditor slider;
    a.AttachEditor(&slider);
    // An editor belongs to one control view at a time. The refused attach must leave the link to
    // the first view intact, so that the detach below still works.
    EXPECT_THROW(b.AttachEditor(&slider), CDAEError);
    a.DetachEditor(&slider);
    EXPECT_EQ(slider.GetControlView(), nullptr);
    EXPECT_EQ(a.GetFirstEditor(), nullptr);
}

TEST(ControlView, HostHighlightRedrawsOnlyOnColourOrValue)
{
    CGrafPtr port = QDNewPort(R(0, 0, 100, 100));
    CControlView view;
    CDialControlEditor dial;
    Rect f = R(0, 0, 40, 40);
    dial.SetFrameRect(&f);
    view.AttachEditor(&dial);
    dial.SetPort(port);
    view.SetHostHighlight(1, 2, "first");
    const size_t drawn = port->calls.size();
    EXPECT_GT(drawn, 0u);
    view.SetHostHighlight(1, 2, "second");
    // The text alone differs, so nothing is drawn, yet the new text is stored and returned below.
    EXPECT_EQ(port->calls.size(), drawn);
    char text[256];
    int16_t colour = 0, value = 0;
    view.GetHostHighlight(&colour, &value, text);
    EXPECT_STREQ(text, "second");
    view.DetachEditor(&dial);
    // The dial gives up the port before it is disposed of, because the dial itself lives until the
    // end of the test.
    dial.SetPort(nullptr);
    QDDisposePort(port);
}

namespace {

CPlugInView* MakeViewPopupEditor()
{
    CCustomView* root = new CCustomView();
    Rect frame = R(0, 0, 400, 400);
    root->SetFrameRect(&frame);
    root->SetEnabled(true);
    CPlugInView* popup = Described(R(250, 200, 270, 260), "! ViewPopup (('vpp1') ('gain') (300 'psld'))");
    root->AddSubView(popup, true);
    popup->SetUp();
    return root;
}

CResourceFileBuilder ViewPopupResources()
{
    CResourceFileBuilder b;
    b.AddDialog(300, R(0, 0, 120, 40), 301);
    // The slider is 110 high, so with a 15-pixel knob its travel is 95, the range used in the
    // expected value.
    b.AddItemList(301, {{R(0, 10, 110, 30), 8, "! Slider (('psld') ('pctl') ())"}});
    return b;
}

} // namespace

TEST(ViewPopupSession, ClickIntoThePopUpsSliderChangesTheControl)
{
    // The resources come first because the pop-up's content is described by dialog 300, and being
    // declared first they also outlive the process.
    CPlugInResources resources(ViewPopupResources());
    CGrafPtr port = QDNewPort(R(0, 0, 400, 400));
    CViewProbeProcess process;
    process.makeView = MakeViewPopupEditor;
    process.Initialize();
    process.SetViewPort(port);
    auto* popup = dynamic_cast<CViewPopupControlEditor*>(process.GetView()->FindSubViewByID(FourCharCode("vpp1")));
    ASSERT_NE(popup, nullptr);
    auto* slider = dynamic_cast<CSliderControlEditor*>(popup->GetSubEditor(0));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetControlView(), nullptr); // free until the menu is open

    // The slider's knob centre lands on the click point: the menu's click drags it up 10 pixels.
    const Point hit{260, 230};
    MenuSetTrackScript({hit});
    // The second point is 10 pixels higher, which adds 10 steps of 95 to the starting value 0.
    QDSetMouseScript({hit, Point{250, 230}});
    EventRecord event{};
    event.what = 1;
    event.where = hit;
    process.ViewMouseDown(&event);
    const int32_t start = IntegerFromHostValue(0, 0, 95);
    EXPECT_EQ(process.values[1], HostValueFromInteger(start + 10, 0, 95));
    // Closing the menu undoes the loan: the slider has no control view again and the content has
    // no port, ready for the next opening.
    EXPECT_EQ(slider->GetControlView(), nullptr);
    EXPECT_EQ(popup->GetContent()->GetPort(), nullptr);
    EXPECT_FALSE(IsMenuInserted(1000));
    EXPECT_EQ(CPlugInView::GetPendingUpdateCount(), 0);

    QDSetMouseScript({});
    process.SetViewPort(nullptr);
    process.Shutdown();
    QDDisposePort(port);
}
