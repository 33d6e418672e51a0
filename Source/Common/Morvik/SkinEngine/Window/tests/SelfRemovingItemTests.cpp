// Widgets inside the items of a FOREACH that lower the count of the collection it follows, and so remove items
// while their own handler runs (their own item among them, or not), with a person's pointer and keys on the
// offscreen desktop.
#include <gtest/gtest.h>

#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollectionBase.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"
#include "Source/Common/Morvik/SkinEngine/Window/tests/SkinWindowTestSupport.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "testsupport/desktop/CScriptedPump.h"
#include "testsupport/native/NativeTestSupport.h"
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "platform/kit/Kit.h"

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Morvik::SkinEngine::Testing;
using Morvik::SkinEngine::CGUISkinWindow;
using NativeTest::CDesktopFixture;
using NativeTest::CTestWindow;
namespace D = Platform::Desktop;

namespace {

const int kItems = 4;

// Each item of "voices" (1 to 6 of them, with the objects given; its count in the state when persistent) gets a
// 100 x 100 cell of a row with the widget in its middle.
std::string Skin(const char* widget, const char* itemObjects, bool persistent = false)
{
    return std::string("<MODEL><COLLECTION id=\"voices\" count=\"") + std::to_string(kItems)
        + "\" min_count=\"1\" max_count=\"6\"" + (persistent ? " persistent=\"true\"" : "")
        + "><PARAM id=\"$item_id$.level\" max=\"1\"/>" + itemObjects
        + "</COLLECTION></MODEL><ROW h_align=\"left\"><FOREACH id=\"each\" collection_id=\"voices\">"
          "<CELL width=\"100\" height=\"100\">"
        + widget + "</CELL></FOREACH></ROW>";
}

// A value of each item linked to the count: setting it sets the count, from inside the item's own objects (a new
// item's link sets the count to its default, the count the skin starts with).
const char kLinkedValue[] = "<PARAM id=\"$item_id$.keep\" type=\"integer\" min=\"1\" max=\"6\" default=\"4\"/>"
                            "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\"/>";

// The skin, the count and the pump a gesture plays against.
struct SItems
{
    CGUISkinWindow& skin;
    CScriptedPump& pump;
    // The count of "voices" now.
    int Count() const
    {
        auto* voices = Morvik::SkinEngine::FindCollection(skin.GetSkinModel().GetObjects(), "voices", false);
        return voices ? voices->GetCount() : -1;
    }
    // Whether an edit of the count runs, for the skin (its widgets' edits) or on the parameter itself.
    bool Editing() const
    {
        Morvik::SkinEngine::ParamObject* count = FindParam(skin.GetSkinModel(), "voices.count");
        return skin.GetSkinData().IsCapturing() || !count || count->IsCapturing();
    }
};

// The middle of item's widget on the screen (the window's content starts at 100, 100).
D::Point Middle(int item)
{
    return D::Point{100 + 100 * item + 50, 150};
}

// A person's way of setting the count to a value with the widget of an item.
typedef void (*Gesture)(SItems& items, int item, int value);

// Pixel by pixel, up or down, till the count is the value (at most 400 pixels), then the release.
void Drag(SItems& items, int item, int value)
{
    D::Desktop& desktop = D::Desktop::Get();
    D::Point at = Middle(item);
    desktop.MouseMove(at);
    desktop.MouseDown(0);
    const int step = value < items.Count() ? 1 : -1;
    for (int moved = 0; items.Count() != value && moved < 400; ++moved) {
        at.y += step;
        desktop.MouseMove(at);
    }
    desktop.MouseUp(0);
    EXPECT_EQ(value, items.Count()) << "the drag did not reach the count within 400 pixels";
}

// A double click opens the fine edit panel, which takes the typed value and Return.
void FineEdit(SItems&, int item, int value)
{
    D::Desktop& desktop = D::Desktop::Get();
    desktop.Click(Middle(item));
    desktop.Click(Middle(item));
    desktop.Type(std::to_string(value));
    desktop.PressKey("Return");
}

// A click gives the widget the keys; Down or Up, one step each, till the count is the value (at most 10).
void Keys(SItems& items, int item, int value)
{
    D::Desktop::Get().Click(Middle(item));
    const char* key = value < items.Count() ? "Down" : "Up";
    for (int pressed = 0; items.Count() != value && pressed < 10; ++pressed)
        D::Desktop::Get().PressKey(key);
    EXPECT_EQ(value, items.Count()) << "ten key presses did not reach the count";
}

// A click opens the menu of the counts 1 to 6; its modal run takes Down to the value's item, then Return.
void MenuChoice(SItems& items, int item, int value)
{
    for (int down = 0; down < value; ++down)
        items.pump.Key("Down");
    items.pump.Key("Return");
    D::Desktop::Get().Click(Middle(item));
    EXPECT_TRUE(items.pump.Finished());
}

// A click in the box, its text taken back, the value typed and Return.
void TypedText(SItems&, int item, int value)
{
    D::Desktop& desktop = D::Desktop::Get();
    desktop.Click(Middle(item));
    desktop.PressKey("End");
    desktop.PressKey("Backspace");
    desktop.PressKey("Backspace");
    desktop.Type(std::to_string(value));
    desktop.PressKey("Return");
}

struct SWidgetGesture
{
    const char* name;
    const char* widget;
    // Objects of each item besides its level.
    const char* itemObjects;
    Gesture gesture;
    // The edits the skin sees: once for the gesture, and once more for each step of the count when set.
    int edits;
    bool editPerStep;
    int Edits(int steps) const { return edits + (editPerStep ? steps : 0); }
};

const SWidgetGesture kWidgetGestures[] = {
    {"KnobDrag", "<IMAGE_PARAM_KNOB param_id=\"voices.count\" image=\"knob.png\" images_count=\"8\"/>", "", Drag, 1,
        false},
    {"KnobFineEdit", "<IMAGE_PARAM_KNOB param_id=\"voices.count\" image=\"knob.png\" images_count=\"8\"/>", "",
        FineEdit, 2, false},
    {"KnobKeys", "<IMAGE_PARAM_KNOB param_id=\"voices.count\" image=\"knob.png\" images_count=\"8\"/>", "", Keys, 1,
        true},
    {"MenuButtonChoice", "<IMAGE_PARAM_MENU_BUTTON param_id=\"voices.count\" image=\"button.png\"/>", "", MenuChoice, 1,
        false},
    {"EditBoxTypedText", "<PARAM_TEXT_EDIT_BOX param_id=\"voices.count\" width=\"90\" height=\"20\"/>", "", TypedText,
        1, false},
    {"KnobDragOnItsItemsLinkedValue",
        "<IMAGE_PARAM_KNOB param_id=\"$voices_item_id$.keep\" image=\"knob.png\" images_count=\"8\"/>", kLinkedValue,
        Drag, 1, false},
};

// Which item's widget lowers the count, and to what.
struct SRemoval
{
    const char* name;
    int item;
    int count;
};

// A drag or the keys go a step at a time: the widget of the second item takes the count to 1 through 3 and 2, its
// own item going at the last step.
const SRemoval kRemovals[] = {
    {"ItsOwnItem", kItems - 1, kItems - 1},
    {"ItsOwnItemAndTheOnesAfter", 2, 2},
    {"AnotherItem", 0, kItems - 1},
    {"AllButOne", 1, 1},
};

typedef std::tuple<SWidgetGesture, SRemoval> SelfRemovingCase;

std::string CaseName(const ::testing::TestParamInfo<SelfRemovingCase>& info)
{
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

// The skin window over the content of a window of the offscreen desktop, a pump for the modal runs and freed
// memory scribbled over (where the C library can), so that a widget running on in its freed self fails here too,
// not only under a sanitizer.
class ItemsOnTheDesktop : public ::testing::Test
{
protected:
    ItemsOnTheDesktop()
    {
#if defined(__GLIBC__)
        mallopt(M_PERTURB, 0xA5);
#endif
        // The content starts at 100, 100, below the title bar.
        CDesktopFixture::Open(window, Morvik::Core::C2DPoint(100, 78), Morvik::Core::C2DSize(400, 300));
        window.BringToFront();
        D::Desktop::Get().SetModalPump(&pump);
        skin = std::make_unique<CGUISkinWindow>();
    }
    ~ItemsOnTheDesktop() override
    {
        skin.reset();
        window.DestroyNativeWindow();
        D::Desktop::Get().SetModalPump(nullptr);
#if defined(__GLIBC__)
        mallopt(M_PERTURB, 0);
#endif
    }

    // Writes the skin of the widget and the items' objects with its pictures and creates the skin window with it.
    bool Create(const char* widget, const char* itemObjects = "", bool persistent = false)
    {
        return CreateWithBody(Skin(widget, itemObjects, persistent));
    }
    // The same with a body of its own.
    bool CreateWithBody(const std::string& body, int height = 100)
    {
        WritePicture("knob.png", 40, 40 * 8);
        WritePicture("button.png", 60, 20);
        const std::string path = WriteSkinFile("self-removing.xml",
            "<SKIN width=\"400\" height=\"" + std::to_string(height) + "\" font_face=\"DejaVu Sans\" font_size=\"10\">"
                + body + "</SKIN>");
        return skin->CreateWithSkin(window.GetContentWidget(), path.c_str(), true, Morvik::Core::CStopCheck());
    }

    D::ManualClock clock;
    CDesktopFixture fixture;
    CTestWindow window;
    CScriptedPump pump;
    std::unique_ptr<CGUISkinWindow> skin;
};

class SelfRemovingItems : public ItemsOnTheDesktop, public ::testing::WithParamInterface<SelfRemovingCase>
{
};

} // namespace

// The count goes where the widget took it, every edit the skin saw begin ends (the removed widget's too), and the
// first item's widget, which is left, takes the count back up and the items with it.
TEST_P(SelfRemovingItems, TheItemsGoAfterTheHandlerThatRemovedThemAndTheRestStillWork)
{
    const SWidgetGesture& kind = std::get<0>(GetParam());
    const SRemoval& removal = std::get<1>(GetParam());
    ASSERT_TRUE(Create(kind.widget, kind.itemObjects));
    SItems items{*skin, pump};
    ASSERT_EQ(kItems, items.Count());
    CEventCount begun(skin->GetSkinData().GetBeginCaptureEvent());
    CEventCount ended(skin->GetSkinData().GetEndCaptureEvent());

    // Each gesture a second after the last: its presses begin a click sequence of their own.
    D::ManualClock::Advance(1000);
    kind.gesture(items, removal.item, removal.count);
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(removal.count, items.Count());
    EXPECT_FALSE(items.Editing());
    const int edits = kind.Edits(kItems - removal.count);
    EXPECT_EQ(edits, begun.count);
    EXPECT_EQ(edits, ended.count);

    D::ManualClock::Advance(1000);
    kind.gesture(items, 0, kItems);
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(kItems, items.Count());
    EXPECT_FALSE(items.Editing());
    EXPECT_EQ(2 * edits, begun.count);
    EXPECT_EQ(2 * edits, ended.count);
}

INSTANTIATE_TEST_SUITE_P(WidgetsGesturesRemovals, SelfRemovingItems,
    ::testing::Combine(::testing::ValuesIn(kWidgetGestures), ::testing::ValuesIn(kRemovals)), CaseName);

namespace {

// Each item's value linked to the count glides to a target of its own on the skin's timers, in one step (the glide
// is shorter than a tick); an edit box in each item takes the target. Both values are kept in the state.
const char kGlidingValue[]
    = "<PARAM id=\"$item_id$.target\" type=\"integer\" min=\"1\" max=\"6\" default=\"4\" persistent=\"true\"/>"
      "<PARAM id=\"$item_id$.keep\" type=\"integer\" min=\"1\" max=\"6\" default=\"4\" persistent=\"true\"/>"
      "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\"/>"
      "<PARAM_ANIMATED_LINK from=\"$item_id$.target\" to=\"$item_id$.keep\" duration_ms=\"20\"/>";
const char kTargetBox[] = "<PARAM_TEXT_EDIT_BOX param_id=\"$voices_item_id$.target\" width=\"90\" height=\"20\"/>";

// The name of a value of an item.
std::string ItemValue(int item, const char* value)
{
    return "voices[" + std::to_string(item) + "]." + value;
}

// A second after the last gesture, a person clicks the edit box at a point, takes its text back and types value,
// without Return: the edit stays open.
void StartTyping(D::Point at, int value)
{
    D::ManualClock::Advance(1000);
    D::Desktop& desktop = D::Desktop::Get();
    desktop.Click(at);
    desktop.PressKey("End");
    // The box shows its value with decimals: its whole text goes.
    for (int taken = 0; taken < 8; ++taken)
        desktop.PressKey("Backspace");
    desktop.Type(std::to_string(value));
}

// The same, and Return.
void TypeInTheBox(D::Point at, int value)
{
    StartTyping(at, value);
    D::Desktop::Get().PressKey("Return");
}

// A person types the value in the item's target box; the skin's timers run, 10 ms at a time, till the item's value
// glided there (or went with its item) and the count is count (at most two seconds of them).
void TypeTheTargetThenRunTheTimersTill(SItems& items, int item, int value, int count)
{
    TypeInTheBox(Middle(item), value);
    auto arrived = [&] {
        Morvik::SkinEngine::ParamObject* keep = FindParam(items.skin.GetSkinModel(), ItemValue(item, "keep").c_str());
        return items.Count() == count && (!keep || keep->GetValue() == float(value));
    };
    for (int ran = 0; !arrived() && ran < 200; ++ran)
        D::RunLoop::Current()->AdvanceAndRun(10);
    EXPECT_TRUE(arrived()) << "within two seconds of the skin's timers, the count is " << items.Count() << ", not "
                           << count;
}

// The same, the count following the value.
void TypeTheTargetThenRunTheTimers(SItems& items, int item, int value)
{
    TypeTheTargetThenRunTheTimersTill(items, item, value, value);
}

// A session of the skin's count whose item's value is count: one of an older skin, or edited by hand.
void WriteSession(Morvik::Serialization::CMemDataObject& data, int item, int count)
{
    Morvik::SkinEngine::CSkinModel::CState state;
    state.GetCounts().emplace_back("voices.count", kItems);
    state.GetParams().emplace_back(ItemValue(item, "keep").c_str(), float(count));
    data.WriteInt("version", 2);
    data.WriteObject("state", state);
}

// The host hands the window a session.
void HandOverSession(CGUISkinWindow& skin, int item, int count)
{
    Morvik::Serialization::CMemDataObject data;
    WriteSession(data, item, count);
    EXPECT_TRUE(skin.DeSerialize(data));
}

// A road other than a widget's event by which an item's value reaches the count: what it does before the skin
// window is created, and what it does once it is.
struct SRoad
{
    const char* name;
    void (*before)(CGUISkinWindow& skin, int item, int count);
    void (*after)(SItems& items, int item, int count);
    // Whether the road hands the window a session, which keeps the item's value.
    bool handsASession;
};

void NothingBefore(CGUISkinWindow&, int, int)
{
}

void NothingAfter(SItems&, int, int)
{
}

void SessionIntoTheOpenWindow(SItems& items, int item, int count)
{
    HandOverSession(items.skin, item, count);
}

const SRoad kRoads[] = {
    {"Timer", NothingBefore, TypeTheTargetThenRunTheTimers, false},
    {"SessionAtOpen", HandOverSession, NothingAfter, true},
    {"SessionIntoTheOpenWindow", NothingBefore, SessionIntoTheOpenWindow, true},
};

// The last item's value removes its own item, the one before with it, or all but the first.
const SRemoval kLastItemsRemovals[] = {
    {"ItsOwnItem", kItems - 1, kItems - 1},
    {"AnEarlierOne", kItems - 1, kItems - 2},
    {"AllButOne", kItems - 1, 1},
};

typedef std::tuple<SRoad, SRemoval> RoadCase;

std::string RoadCaseName(const ::testing::TestParamInfo<RoadCase>& info)
{
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

class SelfRemovingItemsByRoad : public ItemsOnTheDesktop, public ::testing::WithParamInterface<RoadCase>
{
};

} // namespace

// The count goes where the value took it, the removed items' values with their items and no edit left open; the
// first item's box, which is left, takes the count down to one and back up on the timers, the items with it (those
// built again with what a session keeps for them, till an act lets it go).
TEST_P(SelfRemovingItemsByRoad, TheItemsGoAfterTheRoadThatRemovedThemAndTheRestStillWork)
{
    const SRoad& road = std::get<0>(GetParam());
    const SRemoval& removal = std::get<1>(GetParam());
    road.before(*skin, removal.item, removal.count);
    ASSERT_TRUE(Create(kTargetBox, kGlidingValue, true));
    SItems items{*skin, pump};
    road.after(items, removal.item, removal.count);
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(removal.count, items.Count());
    EXPECT_FALSE(items.Editing());
    EXPECT_EQ(nullptr, FindParam(skin->GetSkinModel(), ItemValue(removal.count, "keep").c_str()));
    EXPECT_NE(nullptr, FindParam(skin->GetSkinModel(), ItemValue(removal.count - 1, "keep").c_str()));

    TypeTheTargetThenRunTheTimers(items, 0, 1);
    if (road.handsASession && removal.count == 1) {
        // The count was one already: nothing the musician did let the session's value of the last item go. Raised,
        // the item comes back with it and takes the count down to one again, as part of the musician's act, which
        // lets the value go: the next raise builds the items with their defaults.
        TypeTheTargetThenRunTheTimersTill(items, 0, kItems, 1);
        EXPECT_EQ(nullptr, FindParam(skin->GetSkinModel(), ItemValue(kItems - 1, "keep").c_str()));
        TypeTheTargetThenRunTheTimers(items, 0, 1);
    }
    TypeTheTargetThenRunTheTimers(items, 0, kItems);
    EXPECT_FALSE(items.Editing());
    EXPECT_NE(nullptr, FindParam(skin->GetSkinModel(), ItemValue(kItems - 1, "target").c_str()));
}

INSTANTIATE_TEST_SUITE_P(RoadsRemovals, SelfRemovingItemsByRoad,
    ::testing::Combine(::testing::ValuesIn(kRoads), ::testing::ValuesIn(kLastItemsRemovals)), RoadCaseName);

namespace {

class ItemsKeepingFewerThanASession : public ItemsOnTheDesktop, public ::testing::WithParamInterface<SRoad>
{
};

std::string RoadName(const ::testing::TestParamInfo<SRoad>& info)
{
    return info.param.name;
}

} // namespace

// Two voices whose kept value, linked to the count, defaults to 2: a session of 4 voices (the first keeping 2) builds
// the third, whose value sets the count back to 2 while it is built. The count ends at 2 with two voices and no
// values of the others; the first voice's box still takes the count down and up.
TEST_P(ItemsKeepingFewerThanASession, TheCountEndsAtWhatTheItemsKeepWithTheirItemsOnly)
{
    std::string gliding = kGlidingValue;
    for (size_t at = gliding.find("default=\"4\""); at != std::string::npos; at = gliding.find("default=\"4\""))
        gliding.replace(at, 11, "default=\"2\"");
    const SRoad& road = GetParam();
    road.before(*skin, 0, 2);
    ASSERT_TRUE(CreateWithBody(
        "<MODEL><COLLECTION id=\"voices\" count=\"2\" min_count=\"1\" max_count=\"6\" persistent=\"true\">" + gliding
        + "</COLLECTION></MODEL><ROW h_align=\"left\"><FOREACH id=\"each\" collection_id=\"voices\">"
          "<CELL width=\"100\" height=\"100\">"
        + kTargetBox + "</CELL></FOREACH></ROW>"));
    SItems items{*skin, pump};
    road.after(items, 0, 2);
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(2, items.Count());
    auto* voices = dynamic_cast<Morvik::SkinEngine::CSkinCollectionBase*>(
        Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "voices", false));
    ASSERT_NE(nullptr, voices);
    EXPECT_EQ(2, voices->GetItemFactory()->GetCount());
    EXPECT_NE(nullptr, FindParam(skin->GetSkinModel(), ItemValue(1, "keep").c_str()));
    for (int item : {2, 3}) {
        for (const char* value : {"keep", "target"})
            EXPECT_EQ(nullptr, FindParam(skin->GetSkinModel(), ItemValue(item, value).c_str())) << item << value;
    }

    TypeTheTargetThenRunTheTimers(items, 0, 1);
    TypeTheTargetThenRunTheTimers(items, 0, 2);
    EXPECT_FALSE(items.Editing());
}

INSTANTIATE_TEST_SUITE_P(Sessions, ItemsKeepingFewerThanASession, ::testing::Values(kRoads[1], kRoads[2]), RoadName);

// The host closes the editor while the menu of a menu button inside an item waits for a choice: the whole skin goes,
// the items with it, after the button's handler returned; the choice made then reaches nothing.
TEST_F(ItemsOnTheDesktop, ItemsTheWholeSkinDropsInAMenuOfTheirOwnGoAfterIt)
{
    ASSERT_TRUE(Create("<IMAGE_PARAM_MENU_BUTTON param_id=\"voices.count\" image=\"button.png\"/>"));
    SItems items{*skin, pump};
    ASSERT_EQ(kItems, items.Count());
    pump.Then([this] { skin->DestroyNativeView(); });
    pump.Key("Down").Key("Return");
    D::Desktop::Get().Click(Middle(kItems - 1));
    D::RunLoop::Current()->RunPending();
    EXPECT_TRUE(pump.Finished());
    EXPECT_FALSE(skin->IsLoaded());
    EXPECT_TRUE(skin->GetSkinData().IsEmpty());
    EXPECT_FALSE(skin->GetSkinData().IsCapturing());
}

// The items of a collection of the skin's layout, each with a model of its own whose value is linked to the count:
// a knob dragged on the last item's value removes the item, its value and link with it, from inside them.
TEST_F(ItemsOnTheDesktop, ALayoutCollectionsItemRemovedByItsOwnModelsValueGoesAfterIt)
{
    ASSERT_TRUE(CreateWithBody(
        "<ROW h_align=\"left\"><COLLECTION id=\"rows\" count=\"4\" min_count=\"1\" max_count=\"6\">"
        "<MODEL><PARAM id=\"$item_id$.keep\" type=\"integer\" min=\"1\" max=\"6\" default=\"4\"/>"
        "<PARAM_LINK from=\"$item_id$.keep\" to=\"rows.count\"/></MODEL><CELL width=\"100\" height=\"100\">"
        "<IMAGE_PARAM_KNOB param_id=\"$item_id$.keep\" image=\"knob.png\" images_count=\"8\"/></CELL>"
        "</COLLECTION></ROW>"));
    auto rows = [this] {
        auto* found = Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "rows", false);
        return found ? found->GetCount() : -1;
    };
    ASSERT_EQ(kItems, rows());
    D::Desktop& desktop = D::Desktop::Get();
    D::Point at = Middle(kItems - 1);
    desktop.MouseMove(at);
    desktop.MouseDown(0);
    for (int moved = 0; rows() == kItems && moved < 400; ++moved) {
        at.y += 1;
        desktop.MouseMove(at);
    }
    desktop.MouseUp(0);
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(kItems - 1, rows()) << "the drag did not lower the count within 400 pixels";
    EXPECT_FALSE(skin->GetSkinData().IsCapturing());
    EXPECT_EQ(nullptr, FindParam(skin->GetSkinModel(), "rows[3].keep"));
    EXPECT_NE(nullptr, FindParam(skin->GetSkinModel(), "rows[2].keep"));
}

namespace {

// Two collections of three whose items each keep the other's count at 4 (a value linked to it), and a FOREACH over
// both whose items hold an edit box for each of their two values and a knob with two tooltips. The skin's end builds
// the three items of A, whose values take B to four items, the FOREACH with it; then B's own count of three comes and
// takes the FOREACH's fourth item away, while the skin still has that item's widgets and tooltips to make.
std::string CrossLinkedBody(bool modelFirst)
{
    auto collection = [](const char* id, const char* other) {
        return std::string("<COLLECTION id=\"") + id
            + "\" count=\"3\" min_count=\"1\" max_count=\"6\" persistent=\"true\">"
              "<PARAM id=\"$item_id$.keep\" type=\"integer\" min=\"1\" max=\"6\" default=\"4\" persistent=\"true\"/>"
              "<PARAM_LINK from=\"$item_id$.keep\" to=\""
            + other + ".count\"/></COLLECTION>";
    };
    const std::string model = "<MODEL>" + collection("A", "B") + collection("B", "A") + "</MODEL>";
    const std::string items = "<ROW h_align=\"left\"><FOREACH id=\"each\" collection_id=\"A;B\"><COLUMN>"
                              "<CELL width=\"100\" height=\"30\">"
                              "<PARAM_TEXT_EDIT_BOX param_id=\"$A_item_id$.keep\" width=\"90\" height=\"20\"/></CELL>"
                              "<CELL width=\"100\" height=\"30\">"
                              "<PARAM_TEXT_EDIT_BOX param_id=\"$B_item_id$.keep\" width=\"90\" height=\"20\"/></CELL>"
                              "<CELL width=\"100\" height=\"40\">"
                              "<IMAGE_PARAM_KNOB param_id=\"$A_item_id$.keep\" image=\"knob.png\" "
                              "images_count=\"8\"><PARAM_TOOLTIP param_id=\"$B_item_id$.keep\"/>"
                              "<TOOLTIP text=\"voice\"/></IMAGE_PARAM_KNOB></CELL>"
                              "</COLUMN></FOREACH></ROW>";
    return modelFirst ? model + items : items + model;
}

// A session in which A has a items and B has b, each item keeping the other's count.
void HandOverCrossLinkedSession(CGUISkinWindow& skin, int a, int b)
{
    Morvik::SkinEngine::CSkinModel::CState state;
    for (const auto& [id, count, other] : {std::make_tuple("A", a, b), std::make_tuple("B", b, a)}) {
        state.GetCounts().emplace_back((std::string(id) + ".count").c_str(), count);
        for (int item = 0; item < count; ++item)
            state.GetParams().emplace_back(
                (std::string(id) + "[" + std::to_string(item) + "].keep").c_str(), float(other));
    }
    Morvik::Serialization::CMemDataObject data;
    data.WriteInt("version", 2);
    data.WriteObject("state", state);
    EXPECT_TRUE(skin.DeSerialize(data));
}

enum class ESession
{
    kNone,
    kAtOpen,
    kIntoTheOpenWindow
};

struct SCrossLinkedCase
{
    const char* name;
    ESession session;
    // Whether the MODEL section comes before the FOREACH (linked at the skin's end) or after it (linked at its own
    // end, in the middle of the skin).
    bool modelFirst;
    // A's and B's counts once the window is open: the session's, fewer or more than the skin's three, when one is
    // handed over.
    int a;
    int b;
};

const SCrossLinkedCase kCrossLinkedCases[] = {
    {"NoSession", ESession::kNone, true, 4, 3},
    {"NoSessionModelLast", ESession::kNone, false, 4, 3},
    {"FewerAtOpen", ESession::kAtOpen, true, 2, 2},
    {"MoreAtOpen", ESession::kAtOpen, true, 4, 4},
    {"MoreAtOpenModelLast", ESession::kAtOpen, false, 4, 4},
    {"FewerAThanBAtOpen", ESession::kAtOpen, true, 2, 5},
    {"FewerAThanBAtOpenModelLast", ESession::kAtOpen, false, 2, 5},
    {"FewerIntoTheOpenWindow", ESession::kIntoTheOpenWindow, true, 2, 2},
    {"MoreIntoTheOpenWindow", ESession::kIntoTheOpenWindow, true, 4, 4},
    {"FewerAThanBIntoTheOpenWindow", ESession::kIntoTheOpenWindow, true, 2, 5},
};

class CrossLinkedItems : public ItemsOnTheDesktop, public ::testing::WithParamInterface<SCrossLinkedCase>
{
protected:
    int Count(const char* id)
    {
        auto* found = Morvik::SkinEngine::FindConstCollection(skin->GetSkinModel().GetObjects(), id, false);
        return found ? found->GetCount() : -1;
    }
    // Opens the row's skin with its session; every report it shows fails the test.
    void Open()
    {
        const SCrossLinkedCase& row = GetParam();
        const size_t alerts = D::Desktop::Get().GetAlerts().size();
        if (row.session == ESession::kAtOpen)
            HandOverCrossLinkedSession(*skin, row.a, row.b);
        ASSERT_TRUE(CreateWithBody(CrossLinkedBody(row.modelFirst)));
        if (row.session == ESession::kIntoTheOpenWindow)
            HandOverCrossLinkedSession(*skin, row.a, row.b);
        D::RunLoop::Current()->RunPending();
        const std::vector<D::AlertRecord>& shown = D::Desktop::Get().GetAlerts();
        for (size_t alert = alerts; alert < shown.size(); ++alert)
            ADD_FAILURE() << "the load showed: " << shown[alert].informative;
        EXPECT_EQ(row.a, Count("A"));
        EXPECT_EQ(row.b, Count("B"));
        EXPECT_EQ(std::min(row.a, row.b), Count("each"));
    }
};

std::string CrossLinkedName(const ::testing::TestParamInfo<SCrossLinkedCase>& info)
{
    return info.param.name;
}

// The first item's boxes: A's value above B's.
const D::Point kFirstABox{150, 115};
const D::Point kFirstBBox{150, 145};

} // namespace

// The load removes items whose widgets it has not made yet: it makes none of theirs, the FOREACH ends with the
// smaller count, and the first item's box still takes B's count down, the FOREACH following.
TEST_P(CrossLinkedItems, ItemsTheLoadRemovesTakeTheirPendingWidgetsWithThem)
{
    const SCrossLinkedCase& row = GetParam();
    Open();
    TypeInTheBox(kFirstABox, 1);
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(1, Count("B")) << "the first item's box of A's value did not set B's count";
    EXPECT_EQ(row.a, Count("A"));
    EXPECT_EQ(1, Count("each"));
}

// The FOREACH builds its items once it follows both collections, each naming an item of both: B's box is bound,
// and what is typed in it reaches B's value and, through its link, A's count, the FOREACH following.
TEST_P(CrossLinkedItems, TheSecondCollectionsBoxIsBound)
{
    const SCrossLinkedCase& row = GetParam();
    Open();
    TypeInTheBox(kFirstBBox, 1);
    D::RunLoop::Current()->RunPending();
    Morvik::SkinEngine::ParamObject* keep = FindParam(skin->GetSkinModel(), "B[0].keep");
    ASSERT_NE(nullptr, keep);
    EXPECT_EQ(1.0f, keep->GetValue()) << "B's box did not take the typed value";
    EXPECT_EQ(1, Count("A")) << "B's value did not set A's count";
    EXPECT_EQ(row.b, Count("B"));
    EXPECT_EQ(1, Count("each"));
}

INSTANTIATE_TEST_SUITE_P(SkinsAndSessions, CrossLinkedItems, ::testing::ValuesIn(kCrossLinkedCases), CrossLinkedName);

// The skin's end builds three items of a layout collection, each with a FOREACH whose items hold an edit box, then
// a link of the model takes the collection down to one: the two items go with their FOREACHs' items, while the
// skin still has all their boxes to make. The box left takes a typed value.
TEST_F(ItemsOnTheDesktop, ItemsOfTheItemsTheLoadRemovesTakeTheirPendingWidgetsWithThem)
{
    ASSERT_TRUE(CreateWithBody(
        "<COLUMN h_align=\"left\"><COLLECTION id=\"rows\" count=\"3\" min_count=\"1\" max_count=\"6\"><ROW "
        "h_align=\"left\">"
        "<FOREACH collection_id=\"voices\"><CELL width=\"100\" height=\"100\">"
        "<PARAM_TEXT_EDIT_BOX param_id=\"$voices_item_id$.level\" width=\"90\" height=\"20\"/></CELL></FOREACH>"
        "</ROW></COLLECTION></COLUMN><MODEL><COLLECTION id=\"voices\" count=\"2\">"
        "<PARAM id=\"$item_id$.level\" max=\"1\"/></COLLECTION>"
        "<PARAM id=\"rowsWanted\" type=\"integer\" min=\"1\" max=\"6\" default=\"1\"/>"
        "<PARAM_LINK from=\"rowsWanted\" to=\"rows.count\"/></MODEL>"));
    auto* rows = Morvik::SkinEngine::FindConstCollection(skin->GetSkinModel().GetObjects(), "rows", false);
    ASSERT_NE(nullptr, rows);
    EXPECT_EQ(1, rows->GetCount());

    TypeInTheBox(Middle(0), 1);
    D::RunLoop::Current()->RunPending();
    Morvik::SkinEngine::ParamObject* level = FindParam(skin->GetSkinModel(), "voices[0].level");
    ASSERT_NE(nullptr, level);
    EXPECT_EQ(1.0f, level->GetValue()) << "the box left did not take the typed value";
}

namespace {

// Where a person takes the keys to end an edit: a click on an item's other widget (the first item's box or knob, or the
// box of the last item, which a count typed lower removes), or the Tab key, to the next box.
struct SFocusTaker
{
    const char* name;
    const char* otherWidget;
    D::Point at;
    // The key pressed instead of the click (null: the click).
    const char* key;
};

const char kOtherItemsBox[] = "<PARAM_TEXT_EDIT_BOX param_id=\"$voices_item_id$.level\" width=\"90\" height=\"20\"/>";

// The other widget sits above the item's box.
const SFocusTaker kFocusTakers[] = {
    {"AnotherItemsBox", kOtherItemsBox, D::Point{150, 120}, nullptr},
    {"AKnob", "<IMAGE_PARAM_KNOB param_id=\"$voices_item_id$.level\" image=\"knob.png\" images_count=\"8\"/>",
        D::Point{150, 120}, nullptr},
    {"TheLastItemsOtherBox", kOtherItemsBox, D::Point{450, 120}, nullptr},
    {"TheTabKey", kOtherItemsBox, D::Point{}, "Tab"},
};

void PrintTo(const SFocusTaker& taker, std::ostream* out)
{
    *out << taker.name;
}

// The person's click or key of the taker.
void TakeTheKeys(const SFocusTaker& taker)
{
    if (taker.key)
        D::Desktop::Get().PressKey(taker.key);
    else
        D::Desktop::Get().Click(taker.at);
}

// A value "shared" beside the items (and the model's objects given). Each item's column: the other widget in a cell 40
// high, then the box of the item's value right under it, where the other tests' items have their widget, and an empty
// cell; what goes below the items (when given) in a row of its own.
std::string FocusBody(const SFocusTaker& taker, const char* box, const char* itemObjects, bool persistent,
    const std::string& below = std::string(), const std::string& objects = std::string())
{
    const std::string items = "<ROW h_align=\"left\"><FOREACH id=\"each\" collection_id=\"voices\"><COLUMN><CELL "
                              "width=\"100\" height=\"40\">"
        + std::string(taker.otherWidget) + "</CELL><CELL width=\"100\" height=\"20\">" + box
        + "</CELL><CELL width=\"100\" height=\"40\"/></COLUMN></FOREACH></ROW>";
    return std::string("<MODEL><COLLECTION id=\"voices\" count=\"") + std::to_string(kItems)
        + "\" min_count=\"1\" max_count=\"6\"" + (persistent ? " persistent=\"true\"" : "")
        + "><PARAM id=\"$item_id$.level\" max=\"1\"/>" + itemObjects + "</COLLECTION><PARAM id=\"shared\" max=\"10\"/>"
        + objects + "</MODEL>"
        + (below.empty() ? items
                         : "<COLUMN h_align=\"left\" v_align=\"top\">" + items + "<ROW h_align=\"left\">" + below
                    + "</ROW></COLUMN>");
}

class FocusLeavingItems : public ItemsOnTheDesktop, public ::testing::WithParamInterface<SFocusTaker>
{
};

std::string FocusTakerName(const ::testing::TestParamInfo<SFocusTaker>& info)
{
    return info.param.name;
}

} // namespace

// The last item's box holds a typed count that its own item's value sets through its link: the click or key elsewhere
// ends the edit, whose value removes the box's item, the box and the link with it (and the box clicked in that item),
// after the handlers returned.
TEST_P(FocusLeavingItems, AValueTypedInABoxRemovesItsItemWhenTheFocusLeaves)
{
    const char box[] = "<PARAM_TEXT_EDIT_BOX param_id=\"$voices_item_id$.keep\" width=\"90\" height=\"20\"/>";
    ASSERT_TRUE(CreateWithBody(FocusBody(GetParam(), box, kLinkedValue, false)));
    SItems items{*skin, pump};
    StartTyping(Middle(kItems - 1), kItems - 1);
    EXPECT_EQ(kItems, items.Count()) << "the typed value was set before the edit ended";

    TakeTheKeys(GetParam());
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(kItems - 1, items.Count()) << "the focus leaving the box did not set the typed count";
    EXPECT_FALSE(items.Editing());

    // The first item's box still takes a count.
    TypeInTheBox(Middle(0), 2);
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(2, items.Count());
}

// The last item's box holds a typed value when a session handed over removes its item: the edit goes with the box,
// and the click or key elsewhere finds no box to end it on.
TEST_P(FocusLeavingItems, ABoxWhoseItemGoesInTheMiddleOfAnEditLeavesNoEditBehind)
{
    ASSERT_TRUE(CreateWithBody(FocusBody(GetParam(), kTargetBox, kGlidingValue, true)));
    SItems items{*skin, pump};
    StartTyping(Middle(kItems - 1), 1);
    HandOverSession(*skin, 0, 2);
    EXPECT_EQ(2, items.Count());

    TakeTheKeys(GetParam());
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(2, items.Count()) << "the removed box's typed value reached the count";
    EXPECT_FALSE(items.Editing());

    TypeTheTargetThenRunTheTimers(items, 0, 1);
}

// The last item's box edits a value outside the items when a session handed over removes its item: the edit on that
// value ends with the box, the typed value never set, and the click or key elsewhere ends nothing more.
TEST_P(FocusLeavingItems, ABoxOfAValueOutsideTheItemsEndsItsEditWhenItsItemGoes)
{
    ASSERT_TRUE(CreateWithBody(FocusBody(
        GetParam(), "<PARAM_TEXT_EDIT_BOX param_id=\"shared\" width=\"90\" height=\"20\"/>", kGlidingValue, true)));
    SItems items{*skin, pump};
    Morvik::SkinEngine::ParamObject* shared = FindParam(skin->GetSkinModel(), "shared");
    ASSERT_NE(nullptr, shared);
    StartTyping(Middle(kItems - 1), 7);
    EXPECT_TRUE(shared->IsCapturing()) << "typing did not begin an edit";
    HandOverSession(*skin, 0, 2);
    EXPECT_EQ(2, items.Count());
    EXPECT_FALSE(shared->IsCapturing()) << "the removed box left its edit open";

    TakeTheKeys(GetParam());
    D::RunLoop::Current()->RunPending();
    EXPECT_FALSE(shared->IsCapturing());
    EXPECT_FALSE(items.Editing());
    EXPECT_EQ(0.0f, shared->GetValue()) << "the removed box's typed value was set";
}

namespace {

// A persistent value of each item, its box, and the count's own box under the items.
const char kItemsGain[] = "<PARAM id=\"$item_id$.gain\" max=\"100\" default=\"50\" persistent=\"true\"/>";
const char kGainBox[] = "<PARAM_TEXT_EDIT_BOX param_id=\"$voices_item_id$.gain\" width=\"90\" height=\"20\"/>";
const char kCountBoxCell[]
    = "<CELL width=\"100\" height=\"30\"><PARAM_TEXT_EDIT_BOX param_id=\"voices.count\" width=\"90\" "
      "height=\"20\"/></CELL>";
const D::Point kCountBox{150, 215};

// The state the window writes: its counts and values by name.
std::map<std::string, float> WrittenSession(const CGUISkinWindow& skin)
{
    Morvik::Serialization::CMemDataObject data;
    EXPECT_TRUE(skin.Serialize(data));
    Morvik::SkinEngine::CSkinModel::CState state;
    EXPECT_TRUE(data.ReadObject("state", state));
    std::map<std::string, float> written;
    for (const auto& entry : state.GetCounts())
        written[entry.GetName()] = float(entry.GetValue());
    for (const auto& entry : state.GetParams())
        written[entry.GetName()] = entry.GetValue();
    return written;
}

} // namespace

// A count typed lower in its own box, under the items, its edit ended by Escape (which leaves it open), Return or Tab;
// then the keys go where the row says, to a box the count removes among them: the items go, no widget of theirs keeps
// the keys, and the session written holds the count and the value typed in the item left, whose box still takes one.
TEST_P(FocusLeavingItems, ACountTypedLowerInItsOwnBoxLeavesTheKeysWithNoRemovedWidget)
{
    for (const char* end : {"Escape", "Return", "Tab"}) {
        SCOPED_TRACE(end);
        skin = std::make_unique<CGUISkinWindow>();
        ASSERT_TRUE(CreateWithBody(FocusBody(GetParam(), kGainBox, kItemsGain, true, kCountBoxCell), 130));
        SItems items{*skin, pump};
        // The items' values as a person types them: a click into the box, the digits and Return.
        const auto typeAfterAClick = [](D::Point at, const char* value) {
            D::ManualClock::Advance(1000);
            D::Desktop::Get().Click(at);
            D::Desktop::Get().Type(value);
            D::Desktop::Get().PressKey("Return");
        };
        typeAfterAClick(Middle(0), "7");
        typeAfterAClick(Middle(kItems - 1), "8");
        EXPECT_EQ(50.0f, WrittenSession(*skin)["voices[1].gain"]);

        StartTyping(kCountBox, 0);
        D::Desktop::Get().PressKey(end);
        TakeTheKeys(GetParam());
        D::RunLoop::Current()->RunPending();
        EXPECT_EQ(1, items.Count()) << "the typed count (0, the least being 1) was not set";
        EXPECT_FALSE(items.Editing());
        std::map<std::string, float> written = WrittenSession(*skin);
        EXPECT_EQ(1.0f, written["voices.count"]);
        EXPECT_EQ(7.0f, written["voices[0].gain"]);
        EXPECT_EQ(0u, written.count("voices[3].gain")) << "the removed item's value was written";

        TypeInTheBox(Middle(0), 9);
        D::RunLoop::Current()->RunPending();
        EXPECT_FALSE(items.Editing());
        written = WrittenSession(*skin);
        EXPECT_EQ(9.0f, written["voices[0].gain"]) << "the box left did not take a value";
        EXPECT_EQ(1.0f, written["voices.count"]);
    }
}

INSTANTIATE_TEST_SUITE_P(FocusTakers, FocusLeavingItems, ::testing::ValuesIn(kFocusTakers), FocusTakerName);

namespace {

// An animator gliding the count.
const char kCountGlide[]
    = "<PARAM_ANIMATOR id=\"glide\" param_id=\"voices.count\" duration_ms=\"60\" persistent=\"true\"/>";

// The host hands the window a session whose glide goes to a count.
void HandOverGlide(CGUISkinWindow& skin, int count)
{
    Morvik::SkinEngine::CSkinModel::CState state;
    state.GetParams().emplace_back("glide", float(count));
    Morvik::Serialization::CMemDataObject data;
    data.WriteInt("version", 2);
    data.WriteObject("state", state);
    EXPECT_TRUE(skin.DeSerialize(data));
}

// The text of the text field at a point of the screen; empty when none is there.
std::string FieldTextAt(D::Point at)
{
    D::Window* window = D::Desktop::Get().WindowAt(at);
    D::View* content = window ? window->GetContentView() : nullptr;
    D::View* view = content ? content->HitTest(content->FromScreen(at)) : nullptr;
    const auto field = view ? static_cast<Platform::ObjC::id>(view->GetUserData()) : nullptr;
    if (!field)
        return std::string();
    const char* text = Platform::ObjC::objc_msgSend<const char*>(
        Platform::ObjC::objc_msgSend<Platform::ObjC::id>(field, Platform::Kit::Selector("stringValue")),
        Platform::Kit::Selector("UTF8String"));
    return text ? text : "";
}

} // namespace

// The first item's box holds a number typed, not confirmed, when the count moves and the box stays: a glide of an
// animator a session handed over starts, lowering the count on the skin's timers, then one raising it again. The count's
// change ends the box's edit, the number dropped; the click or key elsewhere ends nothing more, the box shows its value,
// and it takes the next number typed, which the session written holds.
TEST_P(FocusLeavingItems, AnItemsBoxLeftInItsEditWhileTheCountMovesEndsIt)
{
    ASSERT_TRUE(CreateWithBody(FocusBody(GetParam(), kGainBox, kItemsGain, true, std::string(), kCountGlide)));
    SItems items{*skin, pump};
    Morvik::SkinEngine::ParamObject* gain = FindParam(skin->GetSkinModel(), "voices[0].gain");
    ASSERT_NE(nullptr, gain);
    const struct
    {
        const char* road;
        int count;
    } moves[] = {{"a glide lowering the count", 2}, {"a glide raising it again", kItems}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.road);
        StartTyping(Middle(0), 7);
        ASSERT_TRUE(gain->IsCapturing()) << "typing began no edit";
        const int before = items.Count();
        HandOverGlide(*skin, move.count);
        ASSERT_EQ(before, items.Count()) << "the count moved before the glide's ticks";
        // The glide's ticks, 10 ms at a time, at most two seconds of them.
        for (int ran = 0; items.Count() != move.count && ran < 200; ++ran)
            D::RunLoop::Current()->AdvanceAndRun(10);
        ASSERT_EQ(move.count, items.Count());
        ASSERT_EQ(gain, FindParam(skin->GetSkinModel(), "voices[0].gain")) << "the first item was built again";
        EXPECT_FALSE(gain->IsCapturing()) << "the count's move left the box's edit open";

        TakeTheKeys(GetParam());
        D::RunLoop::Current()->RunPending();
        EXPECT_FALSE(items.Editing());
        EXPECT_FALSE(gain->IsCapturing());
        EXPECT_EQ(50.0f, gain->GetValue()) << "the number typed before the count moved was set";
        EXPECT_EQ(50.0f, std::stof(FieldTextAt(Middle(0))));
    }
    TypeInTheBox(Middle(0), 9);
    D::RunLoop::Current()->RunPending();
    EXPECT_FALSE(items.Editing());
    EXPECT_EQ(9.0f, std::stof(FieldTextAt(Middle(0))));
    EXPECT_EQ(9.0f, WrittenSession(*skin)["voices[0].gain"]);
}

// A count an animator glides, each voice built cutting it back to one through its link and setting the animator past
// the count's range (to three, where it stands) as it is made: 3 typed into the animator's box starts a glide that
// builds the second voice halfway, over and over. The glide goes on and arrives when its duration ends, ending the
// count's edit that the typing began; the voices cut the count back to one.
TEST_F(ItemsOnTheDesktop, AGlideItsItemsCutBackEndsTheCountsEditWhenItsDurationEnds)
{
    ASSERT_TRUE(CreateWithBody("<MODEL><COLLECTION id=\"voices\" count=\"1\" min_count=\"1\" max_count=\"3\">"
                               "<PARAM id=\"$item_id$.back\" type=\"integer\" min=\"1\" max=\"6\" default=\"1\"/>"
                               "<PARAM_LINK from=\"$item_id$.back\" to=\"voices.count\"/>"
                               "<PARAM id=\"$item_id$.keep\" type=\"integer\" min=\"1\" max=\"6\" default=\"4\"/>"
                               "<PARAM_LINK from=\"$item_id$.keep\" to=\"glide\"/></COLLECTION>"
                               "<PARAM_ANIMATOR id=\"glide\" param_id=\"voices.count\" duration_ms=\"300\"/></MODEL>"
                               "<ROW h_align=\"left\"><CELL width=\"100\" height=\"100\">"
                               "<PARAM_TEXT_EDIT_BOX param_id=\"glide\" width=\"90\" height=\"20\"/></CELL></ROW>"));
    SItems items{*skin, pump};
    Morvik::SkinEngine::ParamObject* count = FindParam(skin->GetSkinModel(), "voices.count");
    ASSERT_NE(nullptr, count);
    StartTyping(Middle(0), 3);
    ASSERT_TRUE(count->IsCapturing()) << "typing into the animator's box began no edit of the count";
    D::Desktop::Get().PressKey("Return");
    // The glide runs on the skin's timers, 10 ms at a time: a second of them, more than three glides last.
    for (int ran = 0; items.Editing() && ran < 100; ++ran)
        D::RunLoop::Current()->AdvanceAndRun(10);
    EXPECT_FALSE(items.Editing()) << "the glide held the count's edit for a second of the skin's timers";
    EXPECT_EQ(1, items.Count());
}
