#include <gtest/gtest.h>

#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"
#include "Source/Common/Morvik/SkinEngine/Window/CSkinUICollectionItemFactory.h"
#include "Source/Common/Morvik/SkinEngine/Window/tests/SkinWindowTestSupport.h"
#include "framework/foundation/core/CSelfMoves.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/CIncrementalHistoryManager.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/gui/COSXTimerProvider.h"
#include "testsupport/native/NativeTestSupport.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/Window.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Morvik::SkinEngine::Testing;
using Morvik::SkinEngine::CGUISkinWindow;
using NativeTest::CDesktopFixture;
using NativeTest::CTestWindow;
namespace D = Platform::Desktop;

namespace {

const char kPersistentGain[] = "<PARAM id=\"gain\" persistent=\"true\" min=\"0\" max=\"1\" default=\"0.25\"/>";

// A skin window over the content of a window of the offscreen desktop, on a
// driven clock.
struct SkinWindowTest : ::testing::Test
{
    SkinWindowTest()
    {
        CDesktopFixture::Open(window, Morvik::Core::C2DPoint(100, 100), Morvik::Core::C2DSize(400, 300));
        skin = std::make_unique<CGUISkinWindow>();
    }
    ~SkinWindowTest() override
    {
        skin.reset();
        window.DestroyNativeWindow();
    }

    Morvik::GUI::IWidget* Content() { return window.GetContentWidget(); }
    // Writes "<SKIN attributes>body</SKIN>" and creates the skin window with it, handing it the stop check.
    bool Create(const std::string& body, const std::string& attributes = "width=\"200\" height=\"100\"")
    {
        path = WriteSkinFile("skin.xml", "<SKIN " + attributes + ">" + body + "</SKIN>");
        return skin->CreateWithSkin(Content(), path.c_str(), true, stopCheck);
    }
    Morvik::SkinEngine::ParamObject* Gain() { return FindParam(skin->GetSkinModel(), "gain"); }
    size_t RunLoopTimers()
    {
        return dynamic_cast<Morvik::GUI::COSXTimerProvider&>(skin->GetTimerProvider()).GetTimerCount();
    }
    // The number of child widgets of widget's view.
    static size_t Children(Morvik::GUI::IWidget& widget)
    {
        std::unique_ptr<Morvik::Containers::TIIterator<Morvik::GUI::IWidget>> children(widget.GetChildren());
        size_t count = 0;
        for (children->First(); !children->IsAtEnd(); children->Next())
            ++count;
        return count;
    }
    size_t Alerts() const { return D::Desktop::Get().GetAlerts().size(); }
    // A second of the driven clock: the glides a state's apply set off arrive.
    static void LetGlidesArrive() { D::RunLoop::Current()->AdvanceAndRun(1000); }
    // What somebody does once a road brought a session in, before it is written: run once, then the glides arrive.
    void Act()
    {
        if (!act)
            return;
        const std::function<void(SkinWindowTest&)> now = std::move(act);
        act = nullptr;
        now(*this);
        LetGlidesArrive();
    }

    D::ManualClock clock;
    CDesktopFixture fixture;
    CTestWindow window;
    std::unique_ptr<CGUISkinWindow> skin;
    std::string path;
    Morvik::Core::CStopCheck stopCheck;
    std::function<void(SkinWindowTest&)> act;
};

bool Asked(void* flag)
{
    return *static_cast<bool*>(flag);
}

// A persistent collection "bank", empty at first, of perItem persistent parameters "p<n>" in each item.
std::string BankCollection(int perItem)
{
    std::string bank = "<COLLECTION id=\"bank\" count=\"0\" persistent=\"true\">";
    for (int p = 0; p < perItem; ++p)
        bank += "<PARAM id=\"$item_id$.p" + std::to_string(p) + "\" persistent=\"true\" max=\"1\"/>";
    return bank + "</COLLECTION>";
}

} // namespace

TEST_F(SkinWindowTest, CreationParsesTheSkinAndLoadsIt)
{
    CEventCount loaded(*skin->GetLoadedEventProvider());
    ASSERT_TRUE(Create(kPersistentGain, "width=\"200\" height=\"100\" name=\"Blue\" author=\"Zandor\""));
    EXPECT_TRUE(skin->IsLoaded());
    EXPECT_EQ(1, loaded.count);
    EXPECT_TRUE(skin->HasNativeView());
    EXPECT_STREQ("Blue", skin->GetName());
    EXPECT_STREQ("Zandor", skin->GetAuthor());
    EXPECT_STREQ("1.7", skin->GetEngineLanguageVersion());
    EXPECT_NE(nullptr, Gain());
    EXPECT_NE(nullptr, skin->GetSkinModel().GetObjects().Find("model_thread"));
    EXPECT_FALSE(skin->GetSkinData().IsEmpty());
    // Information alone is not reported unless asked for.
    EXPECT_EQ(0u, Alerts());
}

// A FOREACH's items make their widgets and lay their texts out as the skin loads, charged to its load as the same
// widgets outside one are: texts that would take it past its bound are refused naming the skin's file, the items
// past them left out. Without those charges the skin's load takes a quarter of its bound.
TEST_F(SkinWindowTest, TheWidgetsAndTextsOfForEachItemsAreChargedToTheLoad)
{
    namespace Limits = Morvik::Limits;
    const long long perText = Limits::kSkinWidgetNanoseconds
        + 4000 * (Limits::kSkinTextValueByteNanoseconds + Limits::kSkinTextByteNanoseconds);
    const long long perItem = 2 * Limits::kCollectionItemNanoseconds + 4 * Limits::kCollectionElementNanoseconds;
    // Their texts cost one and a half loads.
    const long long items = 3 * Limits::kLoadNanoseconds / (2 * 4 * perText);
    ASSERT_LT(items * perItem, Limits::kLoadNanoseconds / 4);
    ASSERT_LE(2 * items, Limits::kSkinCollectionItems);
    Create("<MODEL><COLLECTION id=\"rows\" count=\"" + std::to_string(items)
        + "\"/></MODEL><COLUMN><FOREACH id=\"each\" collection_id=\"rows\"><REPEAT count=\"4\"><TEXT value=\""
        + std::string(4000, 'f') + "\"/></REPEAT></FOREACH></COLUMN>");
    ASSERT_EQ(1u, Alerts());
    const std::string told = D::Desktop::Get().GetAlerts()[0].message + D::Desktop::Get().GetAlerts()[0].informative;
    EXPECT_NE(std::string::npos, told.find(path + ": building ")) << told;
    EXPECT_NE(std::string::npos, told.find("would take the load past " + std::to_string(Limits::kLoadNanoseconds)))
        << told;
}

// The pictures a FOREACH's items name are charged to the load as the skin's own: items naming a picture of a quarter
// of the most pixels each load while they fit; the picture of the item that would pass the load is left out alone, told
// naming it, and the skin loads with the others.
TEST_F(SkinWindowTest, ThePicturesOfForEachItemsAreChargedToTheLoad)
{
    namespace Limits = Morvik::Limits;
    using Morvik::SkinEngine::CLoadBudget;
    const std::string folder = SkinFolder() + "/";
    const long long side = Limits::kPictureSide / 8;
    const long long each = CLoadBudget::CostOf(CLoadBudget::EKind::kPicture, 1024, side * side);
    const long long fit = Limits::kLoadNanoseconds / each;
    ASSERT_GE(fit, 2);
    for (const long long items : {fit - 1, fit + 1}) {
        SCOPED_TRACE(std::to_string(items) + " items");
        const size_t alertsBefore = Alerts();
        Morvik::GUI::CResourcesManager::GetInstance()->m_graphicResources.Refresh(true);
        for (long long i = 0; i < items; ++i)
            WriteLoadBudgetPicture("rows[" + std::to_string(i) + "].png", 1024, uint32_t(side));
        skin = std::make_unique<CGUISkinWindow>();
        EXPECT_TRUE(Create("<MODEL><COLLECTION id=\"rows\" count=\"" + std::to_string(items)
            + "\"/></MODEL><COLUMN><FOREACH id=\"each\" collection_id=\"rows\"><IMAGE "
              "image=\"$rows_item_id$.png\"/></FOREACH></COLUMN>"));
        std::string told;
        for (size_t i = alertsBefore; i < Alerts(); ++i)
            told += D::Desktop::Get().GetAlerts()[i].message + D::Desktop::Get().GetAlerts()[i].informative;
        const std::string refusal = folder + "rows[" + std::to_string(fit) + "].png: a picture of 1024 bytes";
        EXPECT_EQ(items > fit, told.find(refusal) != std::string::npos) << told;
        EXPECT_EQ(std::string::npos, told.find("rows[" + std::to_string(fit - 1) + "].png: a picture")) << told;
    }
}

TEST_F(SkinWindowTest, ASkinThatSetsNoSizeGetsTwentyByTwenty)
{
    ASSERT_TRUE(Create("", "system_widget=\"true\""));
    EXPECT_EQ(Morvik::Core::C2DSize(20, 20), skin->GetSize());
}

TEST_F(SkinWindowTest, AMissingSkinFileIsReportedAndRefused)
{
    CEventCount loaded(*skin->GetLoadedEventProvider());
    EXPECT_FALSE(skin->CreateWithSkin(Content(), (SkinFolder() + "/none.xml").c_str(), true, {}));
    EXPECT_FALSE(skin->IsLoaded());
    EXPECT_FALSE(skin->HasNativeView());
    EXPECT_EQ(0, loaded.count);
    ASSERT_EQ(1u, Alerts());
    EXPECT_EQ(2, D::Desktop::Get().GetAlerts()[0].style);
}

TEST_F(SkinWindowTest, NoReportWhenParseMessagesAreOff)
{
    skin->SetShowParseMessages(false);
    EXPECT_FALSE(skin->CreateWithSkin(Content(), (SkinFolder() + "/none.xml").c_str(), true, {}));
    EXPECT_EQ(0u, Alerts());
}

TEST_F(SkinWindowTest, ASkinWithAnErrorIsRefusedAndLeavesNothingBehind)
{
    EXPECT_FALSE(Create(std::string(kPersistentGain) + "<PARAM/>"));
    EXPECT_FALSE(skin->IsLoaded());
    EXPECT_TRUE(skin->GetSkinData().IsEmpty());
    EXPECT_EQ(nullptr, Gain());
}

TEST_F(SkinWindowTest, ParseSkinAnswersTheExposureOrNothing)
{
    const std::string good = WriteSkinFile("good.xml", std::string("<SKIN>") + kPersistentGain + "</SKIN>");
    EXPECT_NE(nullptr, skin->ParseSkin(good.c_str(), {}));
    EXPECT_FALSE(skin->WasLoadStopped());
    EXPECT_EQ(nullptr, skin->ParseSkin((SkinFolder() + "/none.xml").c_str(), {}));
    EXPECT_EQ(1u, Alerts());
}

// The model pass ends at the stop check it is handed, quietly; the next pass, handed none, reads the skin whole.
TEST_F(SkinWindowTest, ParseSkinEndsAtTheStopItIsHanded)
{
    const std::string good = WriteSkinFile("good.xml", std::string("<SKIN>") + kPersistentGain + "</SKIN>");
    bool stop = true;
    EXPECT_EQ(nullptr, skin->ParseSkin(good.c_str(), Morvik::Core::CStopCheck(Asked, &stop)));
    EXPECT_TRUE(skin->WasLoadStopped());
    EXPECT_EQ(0u, Alerts());
    EXPECT_NE(nullptr, skin->ParseSkin(good.c_str(), {}));
    EXPECT_FALSE(skin->WasLoadStopped());
}

TEST_F(SkinWindowTest, AValueChangedBetweenTwoCreationsSurvives)
{
    ASSERT_TRUE(Create(kPersistentGain));
    ASSERT_NE(nullptr, Gain());
    EXPECT_FLOAT_EQ(0.25f, Gain()->GetValue());
    Gain()->SetValue(0.75f);
    ASSERT_TRUE(Create(kPersistentGain));
    ASSERT_NE(nullptr, Gain());
    EXPECT_FLOAT_EQ(0.75f, Gain()->GetValue());
    ASSERT_TRUE(Create(kPersistentGain));
    EXPECT_FLOAT_EQ(0.75f, Gain()->GetValue());
}

// A refused skin's model is partial: the values saved before it stay for the next skin.
TEST_F(SkinWindowTest, ARefusedSkinBetweenTwoCreationsKeepsTheValuesSavedBeforeIt)
{
    ASSERT_TRUE(Create(kPersistentGain));
    Gain()->SetValue(0.75f);
    EXPECT_FALSE(Create(std::string(kPersistentGain) + "<PARAM/>"));
    ASSERT_TRUE(Create(kPersistentGain));
    ASSERT_NE(nullptr, Gain());
    EXPECT_FLOAT_EQ(0.75f, Gain()->GetValue());
}

TEST_F(SkinWindowTest, SerializeBeforeAnyCreationWritesVersionTwoAndAnEmptyState)
{
    Morvik::Serialization::CMemDataObject data;
    EXPECT_TRUE(skin->Serialize(data));
    int version = 0;
    EXPECT_TRUE(data.ReadInt("version", version));
    EXPECT_EQ(2, version);
    Morvik::SkinEngine::CSkinModel::CState state;
    EXPECT_TRUE(data.ReadObject("state", state));
    EXPECT_TRUE(state.GetParams().empty());
}

TEST_F(SkinWindowTest, StateWrittenByOneWindowIsRestoredByAnother)
{
    ASSERT_TRUE(Create(kPersistentGain));
    Gain()->SetValue(0.5f);
    Morvik::Serialization::CMemDataObject data;
    ASSERT_TRUE(skin->Serialize(data));

    skin = std::make_unique<CGUISkinWindow>();
    EXPECT_TRUE(skin->DeSerialize(data));
    ASSERT_TRUE(Create(kPersistentGain));
    EXPECT_FLOAT_EQ(0.5f, Gain()->GetValue());
}

// A stop while the skin's model builds its collection's items, nothing of the skin following them, ends the load
// there as stopped: no more items are built, the skin does not load, nothing is told, and the window keeps the
// state it was given.
TEST_F(SkinWindowTest, AStopAmongTheCollectionsItemsKeepsTheStateGiven)
{
    const std::string model = "<MODEL><COLLECTION id=\"bank\" count=\"40\" persistent=\"true\"><PARAM "
                              "id=\"$item_id$.v\" persistent=\"true\" max=\"1\"/></COLLECTION></MODEL>";
    ASSERT_TRUE(Create(model));
    FindParam(skin->GetSkinModel(), "bank[30].v")->SetValue(0.5f);
    const auto written = [this] {
        Morvik::Serialization::CXmlDataObject state("GUI", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
        EXPECT_TRUE(skin->Serialize(state));
        std::string text;
        EXPECT_TRUE(state.Print(text));
        return text;
    };
    const std::string given = written();
    ASSERT_NE(std::string::npos, given.find("bank[39].v")) << given;

    Morvik::Serialization::CXmlDataObject state("GUI", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(skin->Serialize(state));
    skin = std::make_unique<CGUISkinWindow>();
    ASSERT_TRUE(skin->DeSerialize(state));
    const size_t before = Alerts();
    // Answers yes once the eleventh item is there, noting whether the last one ever was.
    struct SStop
    {
        CGUISkinWindow* window;
        bool lastBuilt;
        static bool Asked(void* context)
        {
            auto* stop = static_cast<SStop*>(context);
            stop->lastBuilt = stop->lastBuilt || FindParam(stop->window->GetSkinModel(), "bank[39].v");
            return FindParam(stop->window->GetSkinModel(), "bank[10].v") != nullptr;
        }
    } stop{skin.get(), false};
    stopCheck = Morvik::Core::CStopCheck(SStop::Asked, &stop);
    EXPECT_FALSE(Create(model));
    EXPECT_FALSE(stop.lastBuilt) << "the items went on after the stop";
    EXPECT_TRUE(skin->WasLoadStopped());
    EXPECT_FALSE(skin->IsLoaded());
    EXPECT_EQ(before, Alerts());
    EXPECT_EQ(given, written());
}

// The model a stopped load built is left whole when its view goes (the host's session is ending: freeing a large
// model would only hold its end back), its timers held (a glide begun in it does not run), and nothing that follows
// sees it: the state written keeps what the window was given, and a later load or a state read clears it first.
TEST_F(SkinWindowTest, AStoppedLoadsModelIsLeftWholeAndUnseenByWhatFollows)
{
    const std::string model = "<MODEL><PARAM id=\"gain\" max=\"1\"/><PARAM id=\"copy\" max=\"1\"/>"
                              "<PARAM_ANIMATED_LINK from=\"gain\" to=\"copy\" duration_ms=\"200\"/>"
                              "<COLLECTION id=\"bank\" count=\"40\"><PARAM id=\"$item_id$.v\" "
                              "persistent=\"true\" max=\"1\"/></COLLECTION></MODEL>";
    const struct
    {
        const char* follows;
        std::function<void()> act;
        bool stillHeld;
    } cases[] = {
        {"the state written",
            [this] {
                Morvik::Serialization::CXmlDataObject state(
                    "GUI", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
                EXPECT_TRUE(skin->Serialize(state));
                std::string text;
                EXPECT_TRUE(state.Print(text));
                EXPECT_EQ(std::string::npos, text.find("bank[")) << text;
            },
            true},
        {"a later load", [this] { EXPECT_TRUE(Create(kPersistentGain)); }, false},
        {"a state read",
            [this] {
                Morvik::Serialization::CMemDataObject data;
                data.WriteInt("version", 2);
                EXPECT_TRUE(skin->DeSerialize(data));
            },
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.follows);
        skin = std::make_unique<CGUISkinWindow>();
        // Answers yes once the eleventh item is there, the gain's glide begun then.
        struct SStop
        {
            CGUISkinWindow* window;
            static bool Asked(void* context)
            {
                Morvik::SkinEngine::CSkinModel& built = static_cast<SStop*>(context)->window->GetSkinModel();
                if (!FindParam(built, "bank[10].v"))
                    return false;
                FindParam(built, "gain")->SetValue(1.0f);
                return true;
            }
        } stop{skin.get()};
        stopCheck = Morvik::Core::CStopCheck(SStop::Asked, &stop);
        EXPECT_FALSE(Create(model));
        stopCheck = Morvik::Core::CStopCheck();
        ASSERT_TRUE(skin->WasLoadStopped());
        EXPECT_TRUE(skin->HoldsCutModel()) << "the stopped load's model was freed as its view went";
        EXPECT_EQ(0u, RunLoopTimers()) << "the stopped load's model keeps timers running";
        c.act();
        EXPECT_EQ(c.stillHeld, skin->HoldsCutModel());
        // Cleared, the model's timers run again: a later load's refresh among them.
        EXPECT_EQ(c.follows == std::string("a later load"), RunLoopTimers() > 0);
        if (!c.stillHeld) {
            EXPECT_EQ(nullptr, FindParam(skin->GetSkinModel(), "bank[5].v")) << "the stopped load's model was seen";
        }
    }
}

// A stopped load's model is left whole, but not its hold on the skin's elements: the items a FOREACH built of a
// collection declared further on in the file leave the skin's cells before those go, and the model is freed
// whole later, with the window or at its next use.
TEST_F(SkinWindowTest, AStoppedLoadsItemsLeaveTheSkinsElementsBeforeTheyGo)
{
    const std::string body
        = "<COLUMN><FOREACH id=\"each\" collection_id=\"bank\"><ROW><TEXT "
          "value=\"$bank_item_id$\"/></ROW><MODEL><PARAM id=\"$bank_item_id$.shown\" "
          "persistent=\"true\"/></MODEL></FOREACH></COLUMN>"
          "<MODEL><COLLECTION id=\"bank\" count=\"3\"><PARAM id=\"$item_id$.v\" persistent=\"true\" max=\"1\"/>"
          "</COLLECTION></MODEL><TEXT value=\"after\"/><TEXT value=\"more\"/>";
    const struct
    {
        const char* then;
        std::function<void()> act;
    } cases[] = {
        {"the window goes", [this] { skin.reset(); }},
        {"the model's next use",
            [this] { EXPECT_EQ(nullptr, FindParam(skin->GetSkinModel(), "bank[1].v")) << "the cut model was seen"; }},
    };
    for (const char* lightMode : {"false", "true"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.then) + ", light mode " + lightMode);
            skin = std::make_unique<CGUISkinWindow>();
            // Answers yes once the FOREACH's last item is built, after the bank's MODEL.
            struct SStop
            {
                CGUISkinWindow* window;
                static bool Asked(void* context)
                {
                    return FindParam(static_cast<SStop*>(context)->window->GetSkinModel(), "bank[2].shown") != nullptr;
                }
            } stop{skin.get()};
            stopCheck = Morvik::Core::CStopCheck(SStop::Asked, &stop);
            EXPECT_FALSE(Create(body, std::string("width=\"200\" height=\"100\" light_mode=\"") + lightMode + "\""));
            stopCheck = Morvik::Core::CStopCheck();
            ASSERT_TRUE(skin->WasLoadStopped());
            EXPECT_TRUE(skin->HoldsCutModel());
            c.act();
        }
    }
}

// The items a collection builds once the skin loaded (a state's restore, a count set) end at the stop check its load
// was handed, as the load's own do, while the desktop's own check (paints, timers) does not cut them; the state
// written keeps every value the window was given, those of the items left unbuilt too, also once the view went
// (leaving the model whole: the session is ending).
TEST_F(SkinWindowTest, ItemsBuiltOnceLoadedEndAtTheLoadsStopKeepingTheValuesGiven)
{
    const std::string model = "<MODEL><COLLECTION id=\"bank\" count=\"2\" max_count=\"40\" persistent=\"true\"><PARAM "
                              "id=\"$item_id$.v\" persistent=\"true\" max=\"1\"/></COLLECTION></MODEL>";
    const auto bank
        = [this] { return Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "bank", false); };
    // The values the window writes, by name.
    const auto written = [this] {
        Morvik::Serialization::CMemDataObject data;
        EXPECT_TRUE(skin->Serialize(data));
        Morvik::SkinEngine::CSkinModel::CState state;
        EXPECT_TRUE(data.ReadObject("state", state));
        std::map<std::string, float> values;
        for (const auto& entry : state.GetParams())
            values[entry.GetName()] = entry.GetValue();
        return values;
    };
    // A state of the bank at 40 items, each of its own value.
    ASSERT_TRUE(Create(model));
    ASSERT_NE(nullptr, bank());
    bank()->SetCount(40);
    for (int i = 0; i < 40; ++i)
        FindParam(skin->GetSkinModel(), ("bank[" + std::to_string(i) + "].v").c_str())->SetValue(float(i + 1) / 64);
    Morvik::Serialization::CMemDataObject given;
    ASSERT_TRUE(skin->Serialize(given));
    const std::map<std::string, float> givenValues = written();
    ASSERT_EQ(40u, givenValues.size());

    // Answers yes once the restore built the eleventh item.
    struct SStop
    {
        CGUISkinWindow* window;
        static bool Asked(void* context)
        {
            return FindParam(static_cast<SStop*>(context)->window->GetSkinModel(), "bank[10].v") != nullptr;
        }
    };
    skin = std::make_unique<CGUISkinWindow>();
    ASSERT_TRUE(skin->DeSerialize(given));
    SStop restoring{skin.get()};
    stopCheck = Morvik::Core::CStopCheck(SStop::Asked, &restoring);
    ASSERT_TRUE(Create(model));
    EXPECT_EQ(nullptr, FindParam(skin->GetSkinModel(), "bank[11].v")) << "the restore went on after the stop";
    EXPECT_EQ(givenValues, written()) << "a value handed over was lost";
    // The session is ending: the model is left whole as the view goes, and the values stay.
    skin->DestroyNativeView();
    EXPECT_TRUE(skin->HoldsCutModel()) << "the model was freed as its view went after the stop";
    EXPECT_EQ(givenValues, written());

    skin = std::make_unique<CGUISkinWindow>();
    bool stop = false;
    stopCheck = Morvik::Core::CStopCheck(Asked, &stop);
    ASSERT_TRUE(Create(model));
    ASSERT_NE(nullptr, bank());
    FindParam(skin->GetSkinModel(), "bank[1].v")->SetValue(0.5f);
    D::RunLoop::Current()->SetStopCheck([](void*) { return true; }, nullptr);
    bank()->SetCount(20);
    D::RunLoop::Current()->SetStopCheck(nullptr, nullptr);
    EXPECT_NE(nullptr, FindParam(skin->GetSkinModel(), "bank[19].v")) << "the desktop's stop cut the items";
    const std::map<std::string, float> before = written();
    stop = true;
    bank()->SetCount(40);
    EXPECT_EQ(nullptr, FindParam(skin->GetSkinModel(), "bank[20].v")) << "an item was built after the stop";
    EXPECT_EQ(before, written());
    // The check lasts as long as the skin.
    skin.reset();
}

// The values a window is given are charged in the load that applies them. The largest state collections write
// (the collections at their bounds, each element a persistent value) loads back whole; a hand-made state of one
// value more than the load admits beside its skin is refused, said naming the skin's file, and the window keeps
// the state it was given.
TEST_F(SkinWindowTest, TheValuesAStateGivesAreChargedInTheLoadThatAppliesThem)
{
    using Morvik::Serialization::CXmlBaseDataObject;
    using Morvik::Serialization::CXmlDataObject;
    namespace Limits = Morvik::Limits;
    const int collections = Limits::kSkinCollectionItems / Limits::kCollectionItems;
    const int perItem = int(Limits::kCollectionElements / Limits::kSkinCollectionItems);
    std::string model = "<MODEL>";
    for (int c = 0; c < collections; ++c) {
        model += "<COLLECTION id=\"bank" + std::to_string(c) + "\" count=\"" + std::to_string(Limits::kCollectionItems)
            + "\">";
        for (int p = 0; p < perItem; ++p)
            model += "<PARAM id=\"$item_id$.p" + std::to_string(p) + "\" persistent=\"true\" max=\"1\"/>";
        model += "</COLLECTION>";
    }
    model += "</MODEL>";
    const std::string last = "bank" + std::to_string(collections - 1) + "["
        + std::to_string(Limits::kCollectionItems - 1) + "].p" + std::to_string(perItem - 1);
    ASSERT_TRUE(Create(model));
    ASSERT_NE(nullptr, FindParam(skin->GetSkinModel(), last.c_str()));
    FindParam(skin->GetSkinModel(), last.c_str())->SetValue(1.0f);
    CXmlDataObject largest("GUI", CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(skin->Serialize(largest));
    skin = std::make_unique<CGUISkinWindow>();
    ASSERT_TRUE(skin->DeSerialize(largest));
    ASSERT_TRUE(Create(model)) << "the largest state collections write did not load back";
    ASSERT_NE(nullptr, FindParam(skin->GetSkinModel(), last.c_str()));
    EXPECT_FLOAT_EQ(1.0f, FindParam(skin->GetSkinModel(), last.c_str())->GetValue());

    // A window given a state of n values of names the skin does not hold, and whether its skin loads; a window whose
    // skin is refused keeps every value.
    const auto loadsWith = [this](long long n) {
        Morvik::SkinEngine::CSkinModel::CState state;
        for (long long i = 0; i < n; ++i)
            state.GetParams().emplace_back(("v" + std::to_string(i)).c_str(), 0.5f);
        CXmlDataObject given("GUI", CXmlBaseDataObject::kElementLayout);
        given.WriteInt("version", 2);
        given.WriteObject("state", state);
        skin = std::make_unique<CGUISkinWindow>();
        EXPECT_TRUE(skin->DeSerialize(given));
        const bool loaded = Create(kPersistentGain);
        CXmlDataObject kept("GUI", CXmlBaseDataObject::kElementLayout);
        EXPECT_TRUE(skin->Serialize(kept));
        Morvik::SkinEngine::CSkinModel::CState keptState;
        EXPECT_TRUE(kept.ReadObject("state", keptState));
        if (!loaded) {
            EXPECT_EQ(n, keptState.CountValues()) << "the window did not keep the state it was given";
        }
        return loaded;
    };
    const auto alerts = [] {
        std::string text;
        for (const D::AlertRecord& alert : D::Desktop::Get().GetAlerts())
            text += alert.message + alert.informative + "\n";
        return text;
    };
    // Past the load whatever its skin costs: the refusal tells what the skin took before.
    const long long over = Limits::kLoadNanoseconds / Limits::kStateValueNanoseconds + 1;
    EXPECT_FALSE(loadsWith(over));
    const std::string told = alerts();
    const std::string head = path + ": building " + std::to_string(over) + " state values more, at "
        + std::to_string(Limits::kStateValueNanoseconds) + " ns each, would take the load past";
    ASSERT_NE(std::string::npos, told.find(head)) << told;
    const size_t took = told.find("before took ", told.find(head));
    ASSERT_NE(std::string::npos, took) << told;
    const long long skinCost = std::stoll(told.substr(took + 12));
    const long long most = (Limits::kLoadNanoseconds - skinCost) / Limits::kStateValueNanoseconds;
    EXPECT_TRUE(loadsWith(most)) << "a state the load admits beside its skin was refused";
    EXPECT_FALSE(loadsWith(most + 1)) << "one value more than the load admits was applied";
}

// A skin's first load, given no state, is charged the values of its persistent objects as the state it writes will
// be charged at its next load: a skin whose builds fit but whose values would not is refused at once, naming its
// file, rather than writing a session its next load refuses; one whose values fit loads, and what it writes loads back.
TEST_F(SkinWindowTest, AFirstLoadIsChargedTheValuesItsSessionWillHold)
{
    using Morvik::Serialization::CXmlBaseDataObject;
    using Morvik::Serialization::CXmlDataObject;
    namespace Limits = Morvik::Limits;
    const std::string padding = "<!--" + std::string(10 * 1000 * 1000, 'x') + "-->";
    const struct
    {
        int persistent;
        bool loads;
    } cases[] = {{20000, true}, {45000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.persistent) + " persistent parameters");
        const size_t alertsBefore = Alerts();
        const std::string body = padding + "<MODEL><REPEAT count=\"" + std::to_string(c.persistent)
            + "\"><PARAM id=\"p$index$\" persistent=\"true\" max=\"1\"/></REPEAT></MODEL>";
        skin = std::make_unique<CGUISkinWindow>();
        ASSERT_EQ(c.loads, Create(body));
        std::string told;
        for (size_t i = alertsBefore; i < Alerts(); ++i)
            told += D::Desktop::Get().GetAlerts()[i].message + D::Desktop::Get().GetAlerts()[i].informative;
        if (!c.loads) {
            EXPECT_NE(std::string::npos,
                told.find(path + ": building " + std::to_string(c.persistent) + " state values more, at "))
                << told;
            continue;
        }
        EXPECT_EQ("", told);
        const std::string last = "p" + std::to_string(c.persistent - 1);
        ASSERT_NE(nullptr, FindParam(skin->GetSkinModel(), last.c_str()));
        FindParam(skin->GetSkinModel(), last.c_str())->SetValue(1.0f);
        CXmlDataObject written("GUI", CXmlBaseDataObject::kElementLayout);
        ASSERT_TRUE(skin->Serialize(written));
        skin = std::make_unique<CGUISkinWindow>();
        ASSERT_TRUE(skin->DeSerialize(written));
        ASSERT_TRUE(Create(body)) << "the session the skin wrote did not load back";
        EXPECT_FLOAT_EQ(1.0f, FindParam(skin->GetSkinModel(), last.c_str())->GetValue());
    }
}

// A collection grown once the skin loaded is charged to what the session's next load will be charged: the skin's own
// builds, each item, its elements and its formulas, and the persistent values. Grown an item at a time, the item that
// would pass it
// is refused, said on stderr; items that go give back. The state the window then writes loads in a new window with
// all its values, the same items built. Growth that fits builds every item, says nothing and loads back whole.
TEST_F(SkinWindowTest, WhatACollectionGrowsOnceLoadedTheSessionsNextLoadReadsBack)
{
    using Morvik::Serialization::CXmlBaseDataObject;
    using Morvik::Serialization::CXmlDataObject;
    namespace Limits = Morvik::Limits;
    const int perItem = 20;
    // A formula each item compiles, which the next load compiles again.
    std::string sum = "1";
    while (sum.size() < 900)
        sum += "+1";
    const struct
    {
        const char* skin;
        // Bytes of comment in the skin file and in its include each.
        long long padding;
        bool refused;
        // The formula of each item, none if empty.
        std::string formula;
    } cases[] = {
        // 24 MB at 36 ns a byte: the values of the collection at its bound would take the next load past.
        {"the skin's own reading takes most of a load", 12000000, true, ""},
        {"a light skin", 0, false, ""},
        // A compile of each item's formula costs its next load more than its elements.
        {"a light skin whose items compile a formula each", 0, true, sum},
    };
    const auto item = [this](int index, int p) {
        return FindParam(skin->GetSkinModel(), ("bank[" + std::to_string(index) + "].p" + std::to_string(p)).c_str());
    };
    const std::string refusal = "The skin's collections build more than " + std::to_string(Limits::kLoadNanoseconds)
        + " ns of one core's work for the session's next load";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        const int elements = perItem + (c.formula.empty() ? 0 : 1);
        std::string bank = "<MODEL>" + BankCollection(perItem) + "</MODEL>";
        if (!c.formula.empty())
            bank.insert(
                bank.find("</COLLECTION>"), "<FORMULA_PARAM id=\"$item_id$.f\" formula=\"" + c.formula + "\"/>");
        const long long perItemCost = Limits::kCollectionItemNanoseconds
            + elements * Limits::kCollectionElementNanoseconds + perItem * Limits::kStateValueNanoseconds
            + (c.formula.empty() ? 0
                                 : (static_cast<long long>(c.formula.size()) + Limits::kFormulaSetUpCharacters)
                        * Limits::kFormulaCharacterNanoseconds);
        const std::string padding = c.padding > 0 ? "<!--" + std::string(size_t(c.padding), 'x') + "-->" : "";
        WriteSkinFile("padding.xml", "<ROW>" + padding + "</ROW>");
        skin = std::make_unique<CGUISkinWindow>();
        ASSERT_TRUE(Create(padding + "<INCLUDE file=\"padding.xml\"/>" + bank));
        Morvik::DataModel::ICollection* grown
            = Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "bank", false);
        ASSERT_NE(nullptr, grown);
        testing::internal::CaptureStderr();
        int built = 0;
        while (built < Limits::kCollectionItems) {
            grown->SetCount(built + 1);
            if (!item(built, 0))
                break;
            ++built;
        }
        const std::string told = testing::internal::GetCapturedStderr();
        if (c.refused) {
            EXPECT_NE(std::string::npos, told.find(refusal)) << told;
            // What the padding leaves of the load, within what the rest of the skin builds.
            const long long left = Limits::kLoadNanoseconds - 2 * c.padding * Limits::kSkinFileByteNanoseconds;
            EXPECT_LE(built, left / perItemCost);
            EXPECT_GE(built, (left - Limits::kLoadNanoseconds / 50) / perItemCost);
        } else {
            EXPECT_EQ("", told);
            EXPECT_EQ(Limits::kCollectionItems, built);
        }
        ASSERT_GT(built, 1);
        // Items that go give back what they were charged: grown again as far, the same items are built.
        grown->SetCount(built / 2);
        testing::internal::CaptureStderr();
        grown->SetCount(built + (c.refused ? 1 : 0));
        const std::string toldOnRegrowth = testing::internal::GetCapturedStderr();
        ASSERT_NE(nullptr, item(built - 1, 0)) << "items that went gave nothing back";
        EXPECT_EQ(nullptr, item(built, 0));
        EXPECT_EQ(c.refused, toldOnRegrowth.find(refusal) != std::string::npos) << toldOnRegrowth;
        item(built - 1, perItem - 1)->SetValue(1.0f);
        CXmlDataObject written("GUI", CXmlBaseDataObject::kElementLayout);
        ASSERT_TRUE(skin->Serialize(written));

        skin = std::make_unique<CGUISkinWindow>();
        ASSERT_TRUE(skin->DeSerialize(written));
        testing::internal::CaptureStderr();
        const bool loaded = Create(padding + "<INCLUDE file=\"padding.xml\"/>" + bank);
        const std::string toldAgain = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(loaded) << "the state the window wrote did not load: " << toldAgain;
        ASSERT_NE(nullptr, item(built - 1, perItem - 1));
        EXPECT_FLOAT_EQ(1.0f, item(built - 1, perItem - 1)->GetValue());
        EXPECT_EQ(nullptr, item(built, 0)) << "the next load built more than the window held";
        EXPECT_EQ(c.refused, toldAgain.find(refusal) != std::string::npos) << toldAgain;
    }
}

// A state the host hands the window while its skin is loaded is a load of its own: its values and the items its
// counts build are charged as a load charges a session's. Within that bound it is applied; values past it refuse it,
// the window keeping its state, said on stderr naming the host's state, and writing what it had; items past it are
// left out as a session's at open are, said on stderr, the rest applied.
TEST_F(SkinWindowTest, AStateTheHostHandsTheLoadedSkinIsChargedAsALoadOfItsOwn)
{
    namespace Limits = Morvik::Limits;
    const int perItem = 20;
    const std::string body = std::string("<MODEL>") + kPersistentGain + BankCollection(perItem) + "</MODEL>";
    const long long values = Limits::kLoadNanoseconds / Limits::kStateValueNanoseconds;
    const long long items = Limits::kCollectionItems;
    // Values that fit alone, but not beside the items of the collection at its bound.
    const long long besideItems = values
        - items * (Limits::kCollectionItemNanoseconds + perItem * Limits::kCollectionElementNanoseconds)
            / Limits::kStateValueNanoseconds
        + 1;
    const struct
    {
        const char* state;
        long long values;
        int count;
        bool applied;
        bool cut;
    } cases[] = {
        {"values at the bound", values, 0, true, false},
        {"a value past it", values + 1, 0, false, false},
        {"values past it with the items its count builds", besideItems, int(items), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        skin = std::make_unique<CGUISkinWindow>();
        ASSERT_TRUE(Create(body));
        Gain()->SetValue(0.5f);
        Morvik::SkinEngine::CSkinModel::CState state;
        state.GetParams().emplace_back("gain", 0.75f);
        for (long long i = 1; i < c.values - (c.count > 0 ? 1 : 0); ++i)
            state.GetParams().emplace_back(("v" + std::to_string(i)).c_str(), 0.5f);
        if (c.count > 0)
            state.GetCounts().emplace_back("bank.count", c.count);
        ASSERT_EQ(c.values, state.CountValues());
        Morvik::Serialization::CMemDataObject given;
        given.WriteInt("version", 2);
        given.WriteObject("state", state);
        testing::internal::CaptureStderr();
        // A state the window did not take is not answered as taken.
        EXPECT_EQ(c.applied, skin->DeSerialize(given));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(skin->IsLoaded());
        EXPECT_FLOAT_EQ(c.applied ? 0.75f : 0.5f, Gain()->GetValue());
        EXPECT_EQ(c.applied && c.count > 0, FindParam(skin->GetSkinModel(), "bank[0].p0") != nullptr);
        Morvik::Serialization::CMemDataObject written;
        ASSERT_TRUE(skin->Serialize(written));
        Morvik::SkinEngine::CSkinModel::CState kept;
        ASSERT_TRUE(written.ReadObject("state", kept));
        const auto gain = std::find_if(kept.GetParams().begin(), kept.GetParams().end(),
            [](const auto& entry) { return std::string(entry.GetName()) == "gain"; });
        ASSERT_NE(kept.GetParams().end(), gain);
        EXPECT_FLOAT_EQ(c.applied ? 0.75f : 0.5f, gain->GetValue());
        if (c.cut) {
            EXPECT_EQ(0u, told.find("the host's state: building ")) << told;
            EXPECT_NE(std::string::npos,
                told.find("nothing more is built, and what it leaves out keeps its values in the state."))
                << told;
        } else if (c.applied) {
            EXPECT_EQ("", told);
        } else {
            EXPECT_EQ(0u, told.find("the host's state: building ")) << told;
            EXPECT_NE(std::string::npos, told.find("The window keeps its state: the host's state is not applied."))
                << told;
        }
    }
}

namespace {
// The state a window writes now, as text.
std::string WrittenState(const CGUISkinWindow& window)
{
    Morvik::Serialization::CXmlDataObject state("GUI", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
    EXPECT_TRUE(window.Serialize(state));
    std::string text;
    EXPECT_TRUE(state.Print(text));
    return text;
}

// A document of the text a window wrote.
std::unique_ptr<Morvik::Serialization::CXmlDataObject> StateDocument(const std::string& text)
{
    auto document = std::make_unique<Morvik::Serialization::CXmlDataObject>(
        "GUI", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
    EXPECT_TRUE(document->LoadFromString(text.c_str(), int(text.size()), Morvik::Core::CStopCheck::ReadWhole()));
    return document;
}

// The body of the skin of model grown since: its own reading (14 MB of comment at 36 ns a byte, its include's
// counted) takes half a load.
std::string Grown(const std::string& model)
{
    const std::string padding = "<!--" + std::string(7000000, 'x') + "-->";
    WriteSkinFile("padding.xml", "<ROW>" + padding + "</ROW>");
    return padding + "<INCLUDE file=\"padding.xml\"/>" + model;
}

// A session of the skin of model, its collection "bank" (BankCollection(perItem)) at its bound and item i holding a
// value in its parameter i % perItem, restored in a new window into the skin grown: the restore is cut at the bound
// of the session's next load, said on stderr. Answers the session's text.
std::string RestoreCut(SkinWindowTest& test, const std::string& model, int perItem)
{
    namespace Limits = Morvik::Limits;
    const auto item = [&test](int index, int p) {
        return FindParam(
            test.skin->GetSkinModel(), ("bank[" + std::to_string(index) + "].p" + std::to_string(p)).c_str());
    };
    EXPECT_TRUE(test.Create(model));
    Morvik::DataModel::ICollection* grown
        = Morvik::SkinEngine::FindCollection(test.skin->GetSkinModel().GetObjects(), "bank", false);
    if (!grown) {
        ADD_FAILURE() << "no collection \"bank\"";
        return std::string();
    }
    grown->SetCount(Limits::kCollectionItems);
    for (int i = 0; i < Limits::kCollectionItems; ++i) {
        if (!item(i, i % perItem)) {
            ADD_FAILURE() << "bank[" << i << "] was not built";
            return std::string();
        }
        item(i, i % perItem)->SetValue(float(i % 7 + 1) / 8.0f);
    }
    EXPECT_NE(nullptr, item(Limits::kCollectionItems - 1, perItem - 1)) << "the last item was not built whole";
    const std::string session = WrittenState(*test.skin);

    test.skin = std::make_unique<CGUISkinWindow>();
    EXPECT_TRUE(test.skin->DeSerialize(*StateDocument(session)));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(test.Create(Grown(model)));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, told.find("for the session's next load")) << told;
    EXPECT_NE(nullptr, item(0, 0));
    EXPECT_EQ(nullptr, item(Limits::kCollectionItems - 1, 0))
        << "the restore was not cut: the skin is not grown enough";
    return session;
}
} // namespace

// A session restored into a skin grown since (its own reading takes half a load here, as two large pictures do) is
// cut at the bound of the session's next load: the items past it are not built, said on stderr. Their values stay as
// the session had them: the window writes back every value it was given, an item's edit among them, and once the
// skin is light again the session loads back whole.
TEST_F(SkinWindowTest, TheValuesOfItemsARestoreLeftOutAreWrittenBackAsTheyCame)
{
    namespace Limits = Morvik::Limits;
    const int perItem = 20;
    const std::string bank = "<MODEL>" + BankCollection(perItem) + "</MODEL>";
    const auto item = [this](int index, int p) {
        return FindParam(skin->GetSkinModel(), ("bank[" + std::to_string(index) + "].p" + std::to_string(p)).c_str());
    };
    const int last = Limits::kCollectionItems - 1;
    const std::string session = RestoreCut(*this, bank, perItem);
    ASSERT_FALSE(HasFailure());
    // Compared whole, not shown whole: the texts are megabytes.
    const auto values = [](const std::string& text) {
        Morvik::SkinEngine::CSkinModel::CState state;
        EXPECT_TRUE(StateDocument(text)->ReadObject("state", state));
        return state.CountValues();
    };
    const std::string written = WrittenState(*skin);
    EXPECT_EQ(values(session), values(written));
    EXPECT_TRUE(session == written) << "the values of the items left out were not written as they came";
    EditByHand(*item(0, 0), 0.0f);
    const std::string edited = WrittenState(*skin);
    // Written again as its view goes, the next load of the same skin cuts it as before and writes it again.
    ASSERT_TRUE(Create(Grown(bank)));
    EXPECT_TRUE(edited == WrittenState(*skin));

    skin = std::make_unique<CGUISkinWindow>();
    ASSERT_TRUE(skin->DeSerialize(*StateDocument(edited)));
    ASSERT_TRUE(Create(bank));
    EXPECT_FLOAT_EQ(0.0f, item(0, 0)->GetValue());
    for (int i = 1; i <= last; ++i) {
        ASSERT_NE(nullptr, item(i, i % perItem)) << i;
        ASSERT_FLOAT_EQ(float(i % 7 + 1) / 8.0f, item(i, i % perItem)->GetValue()) << i;
    }
}

// A skin that stands in for the session's own (away for now) shows what it can of the state it was handed, but the
// window keeps that state as it came and writes it back unchanged, whatever the stand-in's values: as its view goes,
// and for a state handed over meanwhile. The session's own skin, back, takes it whole.
TEST_F(SkinWindowTest, AStandInWritesTheStateItWasHandedAsItCame)
{
    const std::string own = "<MODEL><COLLECTION id=\"voices\" count=\"2\" persistent=\"true\"><PARAM "
                            "id=\"$item_id$.depth\" persistent=\"true\" max=\"1\"/></COLLECTION>"
        + std::string(kPersistentGain) + "</MODEL>";
    const std::string standIn
        = std::string("<MODEL>") + kPersistentGain + "<PARAM id=\"tone\" persistent=\"true\" " + "max=\"1\"/></MODEL>";
    ASSERT_TRUE(Create(own));
    Morvik::DataModel::ICollection* voices
        = Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "voices", false);
    ASSERT_NE(nullptr, voices);
    voices->SetCount(1);
    FindParam(skin->GetSkinModel(), "voices[0].depth")->SetValue(0.5f);
    Gain()->SetValue(0.75f);
    const std::string session = WrittenState(*skin);

    skin = std::make_unique<CGUISkinWindow>();
    ASSERT_TRUE(skin->DeSerialize(*StateDocument(session)));
    skin->SetStandIn(true);
    ASSERT_TRUE(Create(standIn));
    EXPECT_FLOAT_EQ(0.75f, Gain()->GetValue());
    Gain()->SetValue(0.5f);
    FindParam(skin->GetSkinModel(), "tone")->SetValue(1.0f);
    EXPECT_EQ(session, WrittenState(*skin));
    skin->DestroyNativeView();
    EXPECT_EQ(session, WrittenState(*skin));
    ASSERT_TRUE(Create(standIn));
    Gain()->SetValue(0.5f);
    // A state handed over while the stand-in shows is the one kept.
    Morvik::SkinEngine::CSkinModel::CState state;
    ASSERT_TRUE(StateDocument(session)->ReadObject("state", state));
    state.GetParams().front().SetValue(0.125f);
    Morvik::Serialization::CXmlDataObject handed("GUI", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
    handed.WriteInt("version", 2);
    handed.WriteObject("state", state);
    std::string handedText;
    ASSERT_TRUE(handed.Print(handedText));
    EXPECT_TRUE(skin->DeSerialize(handed));
    EXPECT_EQ(handedText, WrittenState(*skin));

    skin->SetStandIn(false);
    ASSERT_TRUE(Create(own));
    voices = Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "voices", false);
    ASSERT_NE(nullptr, voices);
    EXPECT_EQ(1, voices->GetCount());
    EXPECT_FLOAT_EQ(0.5f, FindParam(skin->GetSkinModel(), "voices[0].depth")->GetValue());
    EXPECT_EQ(std::string("gain"), state.GetParams().front().GetName());
    EXPECT_FLOAT_EQ(0.125f, Gain()->GetValue());
}

namespace {

using CSkinState = Morvik::SkinEngine::CSkinModel::CState;

// The persistent collection "voices" of at most max voices (count at first), each with a level, beside the gain.
std::string Voices(int max, int count = 2)
{
    return "<MODEL>" + std::string(kPersistentGain) + "<COLLECTION id=\"voices\" count=\"" + std::to_string(count)
        + "\" min_count=\"1\" max_count=\"" + std::to_string(max)
        + "\" persistent=\"true\"><PARAM id=\"$item_id$.level\" persistent=\"true\" max=\"1\"/></COLLECTION>"
          "<EXPOSED_OBJECTS object_ids=\"voices.count\"/></MODEL>";
}

// A value of the skins a session is shown in, which the session does not hold: the edit of the undo roads.
// Runs a call each time it is told.
class CCallCommand : public Morvik::Core::ICommand
{
public:
    explicit CCallCommand(std::function<void()> call) : m_call(std::move(call)) { }
    void Execute() override { m_call(); }

private:
    std::function<void()> m_call;
};

const char kTone[] = "<PARAM id=\"tone\" persistent=\"true\" max=\"1\"/>";

// A state of a text a window wrote.
std::unique_ptr<CSkinState> ReadStateText(const std::string& text)
{
    auto state = std::make_unique<CSkinState>();
    EXPECT_TRUE(StateDocument(text)->ReadObject("state", *state));
    return state;
}

template <class L>
const typename L::value_type* EntryNamed(const L& list, const std::string& name)
{
    const auto found
        = std::find_if(list.begin(), list.end(), [&name](const auto& entry) { return name == entry.GetName(); });
    return found == list.end() ? nullptr : &*found;
}

// The entries of a list by name.
template <class L>
std::unordered_map<std::string, const typename L::value_type*> ByName(const L& list)
{
    std::unordered_map<std::string, const typename L::value_type*> entries;
    for (const auto& entry : list)
        entries.emplace(entry.GetName(), &entry);
    return entries;
}

// The entries of handed that written lacks or holds otherwise (same), but those the skin holds (named in taken,
// whose values it may have been given or edited since).
template <class L, class Same>
void AddLost(const L& handed, const L& written, const L& taken, Same same, std::vector<std::string>& lost)
{
    const auto writtenByName = ByName(written);
    const auto takenByName = ByName(taken);
    for (const auto& entry : handed) {
        const auto found = writtenByName.find(entry.GetName());
        if (takenByName.count(entry.GetName()) == 0 && (found == writtenByName.end() || !same(*found->second, entry)))
            lost.push_back(entry.GetName());
    }
}

// The entries of handed that written lacks or holds otherwise: every count, and the values but those the skin holds
// (taken).
std::vector<std::string> Lost(const CSkinState& handed, const CSkinState& written, const CSkinState& taken)
{
    std::vector<std::string> lost;
    const auto sameValue = [](const auto& a, const auto& b) { return a.GetValue() == b.GetValue(); };
    AddLost(handed.GetParams(), written.GetParams(), taken.GetParams(), sameValue, lost);
    AddLost(
        handed.GetStrings(), written.GetStrings(), taken.GetStrings(),
        [](const auto& a, const auto& b) { return std::string(a.GetValue()) == b.GetValue(); }, lost);
    AddLost(handed.GetCounts(), written.GetCounts(), CSkinState().GetCounts(), sameValue, lost);
    return lost;
}

// Why a skin does not take all of a session: the skin the session was saved with (its body), the session, and the
// skin that shows it now.
struct SStateCause
{
    const char* name;
    std::string (*own)();
    // Saves the session of the own skin in test's window.
    std::string (*session)(SkinWindowTest& test);
    std::string (*shown)();
};

// Six voices set, in the skin of own.
std::string SixVoices(SkinWindowTest& test, const std::string& own)
{
    EXPECT_TRUE(test.Create(own));
    Morvik::DataModel::ICollection* voices
        = Morvik::SkinEngine::FindCollection(test.skin->GetSkinModel().GetObjects(), "voices", false);
    if (!voices) {
        ADD_FAILURE() << "no voices";
        return std::string();
    }
    EditByHand(*FindParam(test.skin->GetSkinModel(), "voices.count"), 6.0f);
    for (int i = 0; i < 6; ++i)
        EditByHand(*FindParam(test.skin->GetSkinModel(), ("voices[" + std::to_string(i) + "].level").c_str()),
            float(i + 1) / 8.0f);
    EditByHand(*test.Gain(), 0.75f);
    return WrittenState(*test.skin);
}

const int kBankValues = 20;

std::string BankModel()
{
    return "<MODEL>" + BankCollection(kBankValues) + "</MODEL>";
}

// Voices of a level and a value "keep" each (4 by default), beside the gain; items the links give each.
std::string KeptVoices(const std::string& links)
{
    return "<MODEL>" + std::string(kPersistentGain)
        + "<COLLECTION id=\"voices\" count=\"2\" min_count=\"1\" max_count=\"6\" persistent=\"true\">"
          "<PARAM id=\"$item_id$.level\" persistent=\"true\" max=\"1\"/>"
          "<PARAM id=\"$item_id$.keep\" type=\"integer\" min=\"1\" max=\"6\" default=\"4\" persistent=\"true\"/>"
        + links + "</COLLECTION><EXPOSED_OBJECTS object_ids=\"voices.count\"/></MODEL>";
}

// Collections A and B shown by one FOREACH, their items a level and a "keep" each (2 by default); items the links
// give each.
std::string CrossedCollections(const std::string& linksOfA, const std::string& linksOfB)
{
    std::string model = "<MODEL>";
    for (const auto& collection : {std::make_pair("A", linksOfA), std::make_pair("B", linksOfB)})
        model += std::string("<COLLECTION id=\"") + collection.first
            + "\" count=\"2\" min_count=\"1\" max_count=\"5\" persistent=\"true\">"
              "<PARAM id=\"$item_id$.level\" persistent=\"true\" max=\"1\"/>"
              "<PARAM id=\"$item_id$.keep\" type=\"integer\" min=\"1\" max=\"5\" default=\"2\" "
              "persistent=\"true\"/>"
            + collection.second + "</COLLECTION>";
    return model + "<EXPOSED_OBJECTS object_ids=\"A.count;B.count\"/></MODEL>";
}

// Each item's keep glides the other collection's count there.
std::string GlidingCrossedCollections()
{
    return CrossedCollections("<PARAM_ANIMATED_LINK from=\"$item_id$.keep\" to=\"B.count\" duration_ms=\"500\"/>",
               "<PARAM_ANIMATED_LINK from=\"$item_id$.keep\" to=\"A.count\" duration_ms=\"500\"/>")
        + "<ROW><FOREACH collection_id=\"A;B\"><CELL width=\"20\" height=\"20\"/></FOREACH></ROW>";
}

const SStateCause kStateCauses[] = {
    // A session of a skin grown since, whose restore the load's bound cuts (a preset the editor saved of as many
    // items too); the session is written once.
    {"ItemsPastTheLoadsBound", BankModel,
        [](SkinWindowTest& test) {
            static const std::string session = RestoreCut(test, BankModel(), kBankValues);
            return session;
        },
        [] { return Grown(BankModel()) + "<MODEL>" + kTone + "</MODEL>"; }},
    {"ALowerMaxCount", [] { return Voices(6); }, [](SkinWindowTest& test) { return SixVoices(test, Voices(6)); },
        [] { return Voices(3) + "<MODEL>" + kTone + "</MODEL>"; }},
    {"ACountThatDoesNotRead", [] { return Voices(6); },
        [](SkinWindowTest& test) {
            std::string session = SixVoices(test, Voices(6));
            const size_t count = session.find("<value>6</value>");
            EXPECT_NE(std::string::npos, count) << session;
            return count == std::string::npos ? session : session.replace(count, 16, "<value>abc</value>");
        },
        [] { return Voices(6) + "<MODEL>" + kTone + "</MODEL>"; }},
    {"ASkinWithNoneOfItsValues", [] { return Voices(6); },
        [](SkinWindowTest& test) { return SixVoices(test, Voices(6)); },
        [] { return "<MODEL>" + std::string(kTone) + "</MODEL>"; }},
    // Six voices handed to a skin whose items' keep (4) glides the count there once the state is in.
    {"AnAnimatedLinkMovesTheCountAfterTheApply", [] { return KeptVoices(""); },
        [](SkinWindowTest& test) { return SixVoices(test, KeptVoices("")); },
        [] {
            return KeptVoices("<PARAM_ANIMATED_LINK from=\"$item_id$.keep\" to=\"voices.count\" duration_ms=\"30\"/>")
                + "<MODEL>" + kTone + "</MODEL>";
        }},
    // Six voices handed to a skin whose count follows the window's loaded state: one voice as it loads, four once
    // it is loaded.
    {"TheWindowLoadedMovesTheCount", [] { return Voices(6); },
        [](SkinWindowTest& test) { return SixVoices(test, Voices(6)); },
        [] {
            return Voices(6) + "<MODEL><PARAM_LINK from=\"window.loaded\" to=\"voices.count\" formula=\"x*3+1\"/>"
                + kTone + "</MODEL>";
        }},
    // B at four voices, the third's level set, handed to a skin whose items glide each other's counts to their keep
    // (A's last, 2, wins).
    {"TwoCollectionsGlideEachOthersCounts", [] { return CrossedCollections("", ""); },
        [](SkinWindowTest& test) {
            EXPECT_TRUE(test.Create(CrossedCollections("", "")));
            EditByHand(*FindParam(test.skin->GetSkinModel(), "B.count"), 4.0f);
            EditByHand(*FindParam(test.skin->GetSkinModel(), "A[0].keep"), 4.0f);
            EditByHand(*FindParam(test.skin->GetSkinModel(), "B[2].level"), 0.77f);
            return WrittenState(*test.skin);
        },
        [] { return GlidingCrossedCollections() + "<MODEL>" + kTone + "</MODEL>"; }},
};

// The musician's edit between two undo steps: a value of the skin shown, not of the session.
void EditTone(SkinWindowTest& test)
{
    FindParam(test.skin->GetSkinModel(), "tone")->SetValue(0.5f);
}

// A road by which a session reaches a skin window showing the body: it answers the state written at its end.
struct SStateRoad
{
    const char* name;
    std::string (*play)(SkinWindowTest& test, const std::string& session, const std::string& body, bool variant);
    // Redo after the undo; a preset's document rather than the host's data.
    bool variant;
};

// A window opened on the session, its glides arrived.
void Opened(SkinWindowTest& test, const std::string& session, const std::string& body)
{
    test.skin = std::make_unique<CGUISkinWindow>();
    EXPECT_TRUE(test.skin->DeSerialize(*StateDocument(session)));
    EXPECT_TRUE(test.Create(body));
    test.LetGlidesArrive();
}

std::string OpenWith(SkinWindowTest& test, const std::string& session, const std::string& body, bool = false)
{
    Opened(test, session, body);
    test.Act();
    return WrittenState(*test.skin);
}

// Undo steps as the editor takes them, over the window alone.
std::string UndoOrRedo(SkinWindowTest& test, const std::string& session, const std::string& body, bool redo)
{
    Opened(test, session, body);
    Morvik::Serialization::CIncrementalHistoryManager history(test.skin.get());
    history.TakeSnapshot();
    EditTone(test);
    history.TakeSnapshot();
    EXPECT_TRUE(history.CanUndo());
    history.Undo();
    if (redo)
        history.Redo();
    test.LetGlidesArrive();
    test.Act();
    return WrittenState(*test.skin);
}

// The skin shown with values of its own, then the session handed over as a document of its text (a preset) or as
// the host's data.
std::string HandOver(SkinWindowTest& test, const std::string& session, const std::string& body, bool asPreset)
{
    test.skin = std::make_unique<CGUISkinWindow>();
    EXPECT_TRUE(test.Create(body));
    EditTone(test);
    if (asPreset) {
        EXPECT_TRUE(test.skin->DeSerialize(*StateDocument(session)));
    } else {
        Morvik::Serialization::CMemDataObject given;
        given.WriteInt("version", 2);
        given.WriteObject("state", *ReadStateText(session));
        EXPECT_TRUE(test.skin->DeSerialize(given));
    }
    EXPECT_FALSE(test.skin->WasStateKept());
    test.LetGlidesArrive();
    test.Act();
    return WrittenState(*test.skin);
}

// The session opened, then the window's view gone.
std::string OpenThenClose(SkinWindowTest& test, const std::string& session, const std::string& body, bool)
{
    Opened(test, session, body);
    test.Act();
    test.skin->DestroyNativeView();
    return WrittenState(*test.skin);
}

const SStateRoad kStateRoads[] = {
    {"Open", OpenWith, false},
    {"Close", OpenThenClose, false},
    {"Undo", UndoOrRedo, false},
    {"Redo", UndoOrRedo, true},
    {"Preset", HandOver, true},
    {"HostState", HandOver, false},
};

// Failures name the cause and the road.
void PrintTo(const SStateCause& cause, std::ostream* out)
{
    *out << cause.name;
}
void PrintTo(const SStateRoad& road, std::ostream* out)
{
    *out << road.name;
}

typedef std::tuple<SStateCause, SStateRoad> StateKeptCase;

struct StateKept : SkinWindowTest, ::testing::WithParamInterface<StateKeptCase>
{
};

std::string StateKeptName(const ::testing::TestParamInfo<StateKeptCase>& info)
{
    return std::string(std::get<0>(info.param).name) + "By" + std::get<1>(info.param).name;
}

} // namespace

// Whatever a skin does not take of a session (items the load's bound left out, a count held lower, a count that
// does not read, values it does not have), the session written on every road holds as it came, and the skin it was
// saved with, back, finds it all: count and values.
TEST_P(StateKept, TheEntriesTheSkinDoesNotTakeAreWrittenAsTheyCame)
{
    const SStateCause& cause = std::get<0>(GetParam());
    const SStateRoad& road = std::get<1>(GetParam());
    const std::string session = cause.session(*this);
    const std::string written = road.play(*this, session, cause.shown(), road.variant);
    ASSERT_FALSE(HasFailure());
    const std::unique_ptr<CSkinState> handed = ReadStateText(session);
    CSkinState taken;
    if (skin->IsLoaded())
        skin->GetSkinModel().GetState(taken);
    const std::vector<std::string> lost = Lost(*handed, *ReadStateText(written), taken);
    EXPECT_TRUE(lost.empty()) << lost.size() << " entries lost or changed, the first " << lost.front();

    // The skin the session was saved with takes it all again.
    const std::string back = OpenWith(*this, written, cause.own());
    CSkinState none;
    const std::vector<std::string> lostBack = Lost(*handed, *ReadStateText(back), none);
    EXPECT_TRUE(lostBack.empty()) << lostBack.size() << " entries not back in the skin they were saved with, the first "
                                  << lostBack.front();
}

INSTANTIATE_TEST_SUITE_P(CausesRoads, StateKept,
    ::testing::Combine(::testing::ValuesIn(kStateCauses), ::testing::ValuesIn(kStateRoads)), StateKeptName);

namespace {

// The voices (a level each), the gain, a value "sk" coupled to "host" (a plug-in's parameter as the editor publishes
// it, which the host moves), a persistent name, "rate" and "follow"; own adds the skin's own links, voice what each
// voice holds besides its level.
std::string ActBody(const std::string& own = "", const std::string& voice = "")
{
    return "<MODEL>" + std::string(kPersistentGain) + kTone
        + "<COLLECTION id=\"voices\" count=\"2\" min_count=\"1\" max_count=\"6\" persistent=\"true\">"
          "<PARAM id=\"$item_id$.level\" persistent=\"true\" max=\"1\"/>"
        + voice
        + "</COLLECTION>"
          "<PARAM id=\"host\" max=\"1\"/><PARAM id=\"sk\" max=\"1\" persistent=\"true\"/>"
          "<PARAM_CONNECTION id1=\"sk\" id2=\"host\"/><STRING id=\"name\" persistent=\"true\"/>"
          "<PARAM id=\"rate\" max=\"1\" default=\"0.3\" persistent=\"true\"/>"
          "<PARAM id=\"follow\" max=\"1\" persistent=\"true\"/>"
        + own + "<EXPOSED_OBJECTS object_ids=\"voices.count\"/></MODEL>";
}

// "follow" and the voices' count follow "rate" (the count to 1) whenever it moves, and as the links resume.
const char kFollowsRate[]
    = "<PARAM_LINK from=\"rate\" to=\"follow\"/><PARAM_LINK from=\"rate\" to=\"voices.count\" formula=\"x-x+1\"/>";

// A voice's "keep" of the given default.
std::string VoiceKeep(int byDefault)
{
    return "<PARAM id=\"$item_id$.keep\" type=\"integer\" min=\"1\" max=\"6\" default=\"" + std::to_string(byDefault)
        + "\" persistent=\"true\"/>";
}

// Drivers (one in the file, two at most) each holding a keep of the given default linked to the voices' count.
std::string VoiceDrivers(int keep)
{
    return "<COLLECTION id=\"drivers\" count=\"1\" min_count=\"1\" max_count=\"2\" persistent=\"true\">"
        + VoiceKeep(keep)
        + "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\"/></COLLECTION>"
          "<EXPOSED_OBJECTS object_ids=\"drivers.count\"/>";
}

// Banks (one in the file, three at most), a level each, whose count each voice's slots' count sets.
const char kSlotBanks[] = "<COLLECTION id=\"banks\" count=\"1\" min_count=\"1\" max_count=\"3\" persistent=\"true\">"
                          "<PARAM id=\"$item_id$.level\" persistent=\"true\" max=\"1\"/></COLLECTION>";

// A voice's slots (one in the file, three at most), a level each: a count nested in each voice, which it passes on
// to the banks' count.
const char kVoiceSlots[] = "<COLLECTION id=\"$item_id$.slots\" count=\"1\" min_count=\"1\" max_count=\"3\" "
                           "persistent=\"true\" item_name=\"slot\">"
                           "<PARAM id=\"$slot$.level\" persistent=\"true\" max=\"1\"/></COLLECTION>"
                           "<EXPOSED_OBJECTS object_ids=\"$item_id$.slots.count\"/>"
                           "<PARAM_LINK from=\"$item_id$.slots.count\" to=\"banks.count\"/>";

// Six voices (each holding voice), the gain, sk, the name and follow set by hand in ActBody with own.
std::string ActSessionIn(SkinWindowTest& test, const std::string& own, const std::string& voice = VoiceKeep(6))
{
    const std::string session = SixVoices(test, ActBody(own, voice));
    EditByHand(*FindParam(test.skin->GetSkinModel(), "sk"), 0.2f);
    EditByHand(*FindParam(test.skin->GetSkinModel(), "follow"), 0.9f);
    Morvik::SkinEngine::StringObject* name
        = Morvik::SkinEngine::FindString(test.skin->GetSkinModel().GetObjects(), "name", false);
    EXPECT_NE(nullptr, name);
    if (name) {
        name->BeginCapture();
        name->SetValue("hello");
        name->EndCapture();
    }
    return session.empty() ? session : WrittenState(*test.skin);
}

std::string ActSession(SkinWindowTest& test)
{
    return ActSessionIn(test, "");
}

// ActSession with two drivers keeping six voices.
std::string TwoDriversSession(SkinWindowTest& test)
{
    if (ActSessionIn(test, VoiceDrivers(6)).empty())
        return std::string();
    EditByHand(*FindParam(test.skin->GetSkinModel(), "drivers.count"), 2.0f);
    return WrittenState(*test.skin);
}

// ActSession whose six voices hold three slots each, the last slot's level set by hand, and three banks of levels
// set by hand.
std::string SlotsSession(SkinWindowTest& test)
{
    if (ActSessionIn(test, kSlotBanks, kVoiceSlots).empty())
        return std::string();
    for (int voice = 0; voice < 6; ++voice) {
        const std::string slots = "voices[" + std::to_string(voice) + "].slots";
        EditByHand(*FindParam(test.skin->GetSkinModel(), (slots + ".count").c_str()), 3.0f);
        EditByHand(*FindParam(test.skin->GetSkinModel(), (slots + "[2].level").c_str()), float(voice + 1) / 8.0f);
    }
    for (int bank = 0; bank < 3; ++bank)
        EditByHand(*FindParam(test.skin->GetSkinModel(), ("banks[" + std::to_string(bank) + "].level").c_str()),
            float(bank + 5) / 8.0f);
    return WrittenState(*test.skin);
}

// Something done to a session a road brought in, the skin shown, and what the session written must hold after it.
struct SActCause
{
    const char* name;
    std::string (*shown)();
    void (*act)(SkinWindowTest& test);
    void (*expect)(const CSkinState& handed, const CSkinState& written);
    // What the musician does again once the session written is opened again, before it is compared: where the
    // skin's own moves cut the count at every open, the same raise.
    void (*again)(SkinWindowTest& test) = nullptr;
    // The session the road brings in, written in test's window.
    std::string (*session)(SkinWindowTest& test) = ActSession;
};

float ParamIn(const CSkinState& state, const std::string& name)
{
    const auto* entry = EntryNamed(state.GetParams(), name);
    EXPECT_NE(nullptr, entry) << name;
    return entry ? entry->GetValue() : -1.0f;
}

int CountIn(const CSkinState& state, const std::string& name)
{
    const auto* entry = EntryNamed(state.GetCounts(), name);
    EXPECT_NE(nullptr, entry) << name;
    return entry ? entry->GetValue() : -1;
}

// The musician raises the voices' count, which the skin's own moves cut, to six by hand.
void SixVoicesByHand(SkinWindowTest& test)
{
    Morvik::SkinEngine::ParamObject* count = FindParam(test.skin->GetSkinModel(), "voices.count");
    EXPECT_GT(6.0f, count->GetValue()) << "the skin's own moves left the count as the session held it";
    EditByHand(*count, 6.0f);
}

// The musician raises the drivers' count, which the skin's own moves cut, to two by hand.
void TwoDriversByHand(SkinWindowTest& test)
{
    Morvik::SkinEngine::ParamObject* count = FindParam(test.skin->GetSkinModel(), "drivers.count");
    EXPECT_GT(2.0f, count->GetValue()) << "the skin's own moves left the count as the session held it";
    EditByHand(*count, 2.0f);
}

// The six voices are back with the levels the session kept for them.
void SixVoicesAsKept(const CSkinState& handed, const CSkinState& written)
{
    EXPECT_EQ(6, CountIn(written, "voices.count"));
    for (int voice = 0; voice < 6; ++voice) {
        const std::string level = "voices[" + std::to_string(voice) + "].level";
        EXPECT_FLOAT_EQ(ParamIn(handed, level), ParamIn(written, level)) << level;
    }
}

const SActCause kActCauses[] = {
    // A pad following the pointer, or a key's reset: the value set at once, with no edit.
    {"AValueSetWithNoEdit", [] { return ActBody(); },
        [](SkinWindowTest& test) { FindParam(test.skin->GetSkinModel(), "voices[1].level")->SetValue(0.66f); },
        [](const CSkinState&, const CSkinState& written) {
            EXPECT_FLOAT_EQ(0.66f, ParamIn(written, "voices[1].level"));
        }},
    // The host moves the plug-in's parameter; its connection passes it on to the skin's value.
    {"AHostParameterReachingACoupledValue", [] { return ActBody(); },
        [](SkinWindowTest& test) { FindParam(test.skin->GetSkinModel(), "host")->SetValue(0.6f); },
        [](const CSkinState&, const CSkinState& written) { EXPECT_FLOAT_EQ(0.6f, ParamIn(written, "sk")); }},
    // The host's change, passed on, starts a glide: its steps are the host's act too, not the skin's own moves.
    {"AGlideTheHostsChangeStarted",
        [] { return ActBody("<PARAM_ANIMATED_LINK from=\"sk\" to=\"follow\" duration_ms=\"30\"/>"); },
        [](SkinWindowTest& test) { FindParam(test.skin->GetSkinModel(), "host")->SetValue(0.6f); },
        [](const CSkinState&, const CSkinState& written) { EXPECT_FLOAT_EQ(0.6f, ParamIn(written, "follow")); }},
    // An edit of the name begun, a state applied (an undo step), the typing finished.
    {"TypingAcrossAnApply", [] { return ActBody(); },
        [](SkinWindowTest& test) {
            Morvik::SkinEngine::StringObject* name
                = Morvik::SkinEngine::FindString(test.skin->GetSkinModel().GetObjects(), "name", false);
            name->BeginCapture();
            name->SetValue("world");
            std::unique_ptr<CSkinState> now = ReadStateText(WrittenState(*test.skin));
            test.skin->TakeState(*now);
            name->SetValue("worldabc");
            name->EndCapture();
        },
        [](const CSkinState&, const CSkinState& written) {
            const auto* name = EntryNamed(written.GetStrings(), "name");
            ASSERT_NE(nullptr, name);
            EXPECT_EQ(std::string("worldabc"), name->GetValue());
        }},
    // One drag takes the count to 1, then back up to 4: the items built again hold their defaults.
    {"ACountLoweredAndRaisedInOneGesture", [] { return ActBody(); },
        [](SkinWindowTest& test) {
            Morvik::SkinEngine::ParamObject* count = FindParam(test.skin->GetSkinModel(), "voices.count");
            count->BeginCapture();
            count->SetValue(1.0f);
            count->SetValue(4.0f);
            count->EndCapture();
        },
        [](const CSkinState&, const CSkinState& written) {
            EXPECT_EQ(4, CountIn(written, "voices.count"));
            for (int built = 1; built < 4; ++built)
                EXPECT_FLOAT_EQ(0.0f, ParamIn(written, "voices[" + std::to_string(built) + "].level")) << built;
            EXPECT_EQ(nullptr, EntryNamed(written.GetParams(), "voices[4].level"));
        }},
    // The skin is chosen (loaded again and made the session's own): what its links move as it loads is its own.
    {"TheSkinsLinksAtLoadAfterItIsChosen", [] { return ActBody(kFollowsRate); },
        [](SkinWindowTest& test) {
            test.skin->DestroyNativeView();
            EXPECT_TRUE(test.Create(ActBody(kFollowsRate)));
            test.skin->KeepOnlyShownState();
        },
        [](const CSkinState& handed, const CSkinState& written) {
            EXPECT_EQ(6, CountIn(written, "voices.count"));
            EXPECT_FLOAT_EQ(ParamIn(handed, "voices[5].level"), ParamIn(written, "voices[5].level"));
            EXPECT_FLOAT_EQ(0.9f, ParamIn(written, "follow"));
        }},
    // The skin's own moves cut the count to two at every open (a link from a persistent value as it resumes), and
    // the musician raises it again: the items built again show what the session kept for them.
    {"ACountALinkCutAtOpenRaisedByHand",
        [] {
            return ActBody("<PARAM id=\"vc\" type=\"integer\" min=\"1\" max=\"6\" default=\"2\" persistent=\"true\"/>"
                           "<PARAM_LINK from=\"vc\" to=\"voices.count\"/>");
        },
        SixVoicesByHand, SixVoicesAsKept, SixVoicesByHand},
    // The same, the count held at one by the window's loaded state.
    {"ACountAWindowLoadedLinkCutRaisedByHand",
        [] { return ActBody("<PARAM_LINK from=\"window.loaded\" to=\"voices.count\" formula=\"x-x+1\"/>"); },
        SixVoicesByHand, SixVoicesAsKept, SixVoicesByHand},
    // The same, the count glided to one by an animator a link sets as it resumes.
    {"ACountAnAnimatorCutRaisedByHand",
        [] {
            return ActBody("<PARAM_ANIMATOR id=\"glide\" param_id=\"voices.count\" duration_ms=\"30\"/>"
                           "<PARAM_LINK from=\"rate\" to=\"glide\" formula=\"x-x+1\"/>");
        },
        SixVoicesByHand, SixVoicesAsKept, SixVoicesByHand},
    // An item's animated link glides the voices' count to its keep (two as the skin opens); after one Undo (of a
    // keep of four) the musician sets the keep to six, and the glide builds the voices again.
    {"AnAnimatedLinkDrivenByAnItemAfterOneUndo",
        [] {
            return ActBody("<COLLECTION id=\"drivers\" count=\"1\" min_count=\"1\" max_count=\"1\" persistent=\"true\">"
                           "<PARAM id=\"$item_id$.keep\" type=\"integer\" min=\"1\" max=\"6\" default=\"2\" "
                           "persistent=\"true\"/>"
                           "<PARAM_ANIMATED_LINK from=\"$item_id$.keep\" to=\"voices.count\" duration_ms=\"30\"/>"
                           "</COLLECTION>");
        },
        [](SkinWindowTest& test) {
            Morvik::SkinEngine::ParamObject* keep = FindParam(test.skin->GetSkinModel(), "drivers[0].keep");
            Morvik::Serialization::CIncrementalHistoryManager history(test.skin.get());
            history.TakeSnapshot();
            EditByHand(*keep, 4.0f);
            test.LetGlidesArrive();
            history.TakeSnapshot();
            history.Undo();
            test.LetGlidesArrive();
            Morvik::SkinEngine::ParamObject* count = FindParam(test.skin->GetSkinModel(), "voices.count");
            EXPECT_FLOAT_EQ(2.0f, count->GetValue()) << "the Undo's keep glides the count back to two";
            EditByHand(*keep, 6.0f);
        },
        [](const CSkinState& handed, const CSkinState& written) {
            SixVoicesAsKept(handed, written);
            EXPECT_FLOAT_EQ(6.0f, ParamIn(written, "drivers[0].keep"));
        }},
    // Each voice's keep drives the voices' count (one by default, six as the session keeps it); an animator glides
    // the count to one after every open, and the musician raises it: each voice built passes its default on as it
    // is made, inside the raise, before it shows the six the session keeps for it.
    {"AnItemsLinkToItsOwnCountCutRaisedByHand",
        [] {
            return ActBody("<PARAM_ANIMATOR id=\"glide\" param_id=\"voices.count\" duration_ms=\"30\"/>"
                           "<PARAM_LINK from=\"rate\" to=\"glide\" formula=\"x-x+1\"/>",
                VoiceKeep(1) + "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\"/>");
        },
        SixVoicesByHand,
        [](const CSkinState& handed, const CSkinState& written) {
            SixVoicesAsKept(handed, written);
            for (int voice = 0; voice < 6; ++voice)
                EXPECT_FLOAT_EQ(6.0f, ParamIn(written, "voices[" + std::to_string(voice) + "].keep")) << voice;
        },
        SixVoicesByHand},
    // Two drivers keep six voices, and the window's loaded state holds the drivers' count at one after every open;
    // the musician raises it again: the driver built takes the six the session keeps for it before its link passes
    // anything on, so its default of one never cuts the voices.
    {"AnotherCollectionsItemsLinkToTheCountCutRaisedByHand",
        [] {
            return ActBody(
                VoiceDrivers(1) + "<PARAM_LINK from=\"window.loaded\" to=\"drivers.count\" formula=\"x-x+1\"/>",
                VoiceKeep(6));
        },
        TwoDriversByHand,
        [](const CSkinState& handed, const CSkinState& written) {
            SixVoicesAsKept(handed, written);
            EXPECT_EQ(2, CountIn(written, "drivers.count"));
            for (int driver = 0; driver < 2; ++driver)
                EXPECT_FLOAT_EQ(6.0f, ParamIn(written, "drivers[" + std::to_string(driver) + "].keep")) << driver;
        },
        TwoDriversByHand, TwoDriversSession},
    // Each voice holds slots of its own, three as the session keeps them, and passes their count on to the banks';
    // the window's loaded state holds the voices' count at one after every open, and the musician raises it: each
    // voice built shows its three slots, and the level the session keeps for the last, and its link passes three on
    // as it is made, so the file's one slot never cuts the banks.
    {"ANestedCountInAnItemCutRaisedByHand",
        [] {
            return ActBody(
                kSlotBanks + std::string("<PARAM_LINK from=\"window.loaded\" to=\"voices.count\" formula=\"x-x+1\"/>"),
                kVoiceSlots);
        },
        SixVoicesByHand,
        [](const CSkinState& handed, const CSkinState& written) {
            SixVoicesAsKept(handed, written);
            for (int voice = 0; voice < 6; ++voice) {
                const std::string slots = "voices[" + std::to_string(voice) + "].slots";
                EXPECT_EQ(3, CountIn(written, slots + ".count")) << voice;
                EXPECT_FLOAT_EQ(ParamIn(handed, slots + "[2].level"), ParamIn(written, slots + "[2].level")) << voice;
            }
            EXPECT_EQ(3, CountIn(written, "banks.count"));
            for (int bank = 0; bank < 3; ++bank) {
                const std::string level = "banks[" + std::to_string(bank) + "].level";
                EXPECT_FLOAT_EQ(ParamIn(handed, level), ParamIn(written, level)) << level;
            }
        },
        SixVoicesByHand, SlotsSession},
};

void PrintTo(const SActCause& cause, std::ostream* out)
{
    *out << cause.name;
}

typedef std::tuple<SActCause, SStateRoad> ActWrittenCase;

struct ActWritten : SkinWindowTest, ::testing::WithParamInterface<ActWrittenCase>
{
};

std::string ActWrittenName(const ::testing::TestParamInfo<ActWrittenCase>& info)
{
    return std::string(std::get<0>(info.param).name) + "By" + std::get<1>(info.param).name;
}

// The entries of a that b lacks or holds otherwise, and those of b that a lacks.
std::vector<std::string> Differences(const CSkinState& a, const CSkinState& b)
{
    std::vector<std::string> differences = Lost(a, b, CSkinState());
    for (const std::string& name : Lost(b, a, CSkinState()))
        differences.push_back(name);
    return differences;
}

} // namespace

// What somebody does once a session came in on any road (a value set with no edit, the host's parameter through a
// connection, typing across an apply, a count lowered and raised in one gesture, the skin chosen, a count the skin's
// own moves cut raised again, its items' own links driving it or not, an item's glide after an Undo) is written as
// shown: the session written holds it, and opened again in the same skin (the count raised again where the skin cuts
// it at every open) shows what the window showed.
TEST_P(ActWritten, WhatWasShownIsWrittenAndShownAgain)
{
    const SActCause& cause = std::get<0>(GetParam());
    const SStateRoad& road = std::get<1>(GetParam());
    testing::internal::CaptureStderr();
    const std::string session = cause.session(*this);
    ASSERT_FALSE(session.empty());
    CSkinState shown;
    act = [&cause, &shown](SkinWindowTest& test) {
        cause.act(test);
        test.LetGlidesArrive();
        test.skin->GetSkinModel().GetState(shown);
    };
    const std::string written = road.play(*this, session, cause.shown(), road.variant);
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(act) << "the road took no act";
    cause.expect(*ReadStateText(session), *ReadStateText(written));

    Opened(*this, written, cause.shown());
    if (cause.again) {
        cause.again(*this);
        LetGlidesArrive();
    }
    CSkinState reopened;
    skin->GetSkinModel().GetState(reopened);
    const std::vector<std::string> differences = Differences(shown, reopened);
    EXPECT_TRUE(differences.empty()) << differences.size() << " entries shown otherwise once reopened, the first "
                                     << differences.front();
}

INSTANTIATE_TEST_SUITE_P(ActsRoads, ActWritten,
    ::testing::Combine(::testing::ValuesIn(kActCauses), ::testing::ValuesIn(kStateRoads)), ActWrittenName);

// Items the skin lowers away and builds again by itself (as its links and glides do) show what the session keeps
// for them, which is what it writes for them and what they show once it is opened again.
TEST_F(SkinWindowTest, ItemsTheSkinBuildsAgainByItselfShowWhatTheSessionKeeps)
{
    const std::string session = SixVoices(*this, Voices(6));
    Opened(*this, session, Voices(6));
    Morvik::DataModel::ICollection* voices
        = Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "voices", false);
    ASSERT_NE(nullptr, voices);
    {
        const Morvik::Core::CSelfMoves::CScope self;
        voices->SetCount(1);
        voices->SetCount(6);
    }
    for (int i = 1; i < 6; ++i)
        EXPECT_FLOAT_EQ(float(i + 1) / 8.0f,
            FindParam(skin->GetSkinModel(), ("voices[" + std::to_string(i) + "].level").c_str())->GetValue())
            << i;
    const std::vector<std::string> differences
        = Differences(*ReadStateText(session), *ReadStateText(WrittenState(*skin)));
    EXPECT_TRUE(differences.empty()) << differences.size() << " entries written otherwise than handed, the first "
                                     << differences.front();
}

// A skin left alone writes the session it was handed, entry for entry, though its own links raise a count as it
// opens: the items they build hold nothing anybody set, and the skin builds them again at its next open.
TEST_F(SkinWindowTest, ASkinLeftAloneWritesTheSessionItWasHanded)
{
    const std::string body
        = KeptVoices("<PARAM_ANIMATED_LINK from=\"$item_id$.keep\" to=\"voices.count\" duration_ms=\"30\"/>");
    ASSERT_TRUE(Create(body));
    LetGlidesArrive();
    EditByHand(*FindParam(skin->GetSkinModel(), "voices.count"), 2.0f);
    EditByHand(*FindParam(skin->GetSkinModel(), "voices[1].level"), 0.5f);
    LetGlidesArrive();
    const std::string session = WrittenState(*skin);
    ASSERT_EQ(2, EntryNamed(ReadStateText(session)->GetCounts(), "voices.count")->GetValue()) << session;

    const std::string written = OpenWith(*this, session, body);
    Morvik::DataModel::ICollection* voices
        = Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "voices", false);
    ASSERT_NE(nullptr, voices);
    EXPECT_EQ(4, voices->GetCount()) << "the skin's links raise the count as it opens";
    const std::vector<std::string> differences = Differences(*ReadStateText(session), *ReadStateText(written));
    EXPECT_TRUE(differences.empty()) << differences.size() << " entries written otherwise than handed, the first "
                                     << differences.front();
}

// Acts let kept entries go: a count lowered by hand (in an edit, as its widgets set it) takes its items' values with
// it, those kept past the skin's maximum too; another skin chosen holds its own values alone. The same count moved by
// the skin itself, as its links and animators move it, lets nothing go.
TEST_F(SkinWindowTest, OnlyTheMusiciansOwnActsLetKeptEntriesGo)
{
    testing::internal::CaptureStderr();
    const std::string session = SixVoices(*this, Voices(6));
    OpenWith(*this, session, Voices(3));
    testing::internal::GetCapturedStderr();
    Morvik::DataModel::ICollection* voices
        = Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "voices", false);
    ASSERT_NE(nullptr, voices);
    ASSERT_EQ(3, voices->GetCount());
    // Moved by the skin itself, as its own links and animators move it: nothing goes.
    {
        const Morvik::Core::CSelfMoves::CScope self;
        voices->SetCount(2);
    }
    std::unique_ptr<CSkinState> written = ReadStateText(WrittenState(*skin));
    ASSERT_NE(nullptr, EntryNamed(written->GetCounts(), "voices.count"));
    EXPECT_EQ(6, EntryNamed(written->GetCounts(), "voices.count")->GetValue());
    EXPECT_NE(nullptr, EntryNamed(written->GetParams(), "voices[2].level"));
    EXPECT_NE(nullptr, EntryNamed(written->GetParams(), "voices[5].level"));
    {
        const Morvik::Core::CSelfMoves::CScope self;
        voices->SetCount(3);
    }
    Morvik::SkinEngine::ParamObject* countParam = FindParam(skin->GetSkinModel(), "voices.count");
    ASSERT_NE(nullptr, countParam);
    EditByHand(*countParam, 2.0f);
    written = ReadStateText(WrittenState(*skin));
    const auto* count = EntryNamed(written->GetCounts(), "voices.count");
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(2, count->GetValue());
    EXPECT_NE(nullptr, EntryNamed(written->GetParams(), "voices[1].level"));
    for (int gone = 2; gone < 6; ++gone)
        EXPECT_EQ(nullptr, EntryNamed(written->GetParams(), "voices[" + std::to_string(gone) + "].level")) << gone;
    // Raised again, the count builds its items anew: nothing of the values let go comes back.
    EditByHand(*countParam, 3.0f);
    written = ReadStateText(WrittenState(*skin));
    EXPECT_EQ(3, EntryNamed(written->GetCounts(), "voices.count")->GetValue());
    EXPECT_EQ(0.0f, EntryNamed(written->GetParams(), "voices[2].level")->GetValue());
    EXPECT_EQ(nullptr, EntryNamed(written->GetParams(), "voices[3].level"));

    testing::internal::CaptureStderr();
    OpenWith(*this, session, std::string("<MODEL>") + kTone + "</MODEL>");
    testing::internal::GetCapturedStderr();
    EXPECT_NE(nullptr, EntryNamed(ReadStateText(WrittenState(*skin))->GetParams(), "voices[5].level"));
    skin->KeepOnlyShownState();
    written = ReadStateText(WrittenState(*skin));
    EXPECT_EQ(1, written->CountValues());
    EXPECT_NE(nullptr, EntryNamed(written->GetParams(), "tone"));
}

// Whatever a state's apply sets off meanwhile (a value's change, an edit's end, taken as an undo step, and another
// state handed over) writes, captures or replaces the window's state, never the state being walked: the apply ends
// with the state it began with, written whole.
TEST_F(SkinWindowTest, WhatAnApplySetsOffNeverFreesTheStateItWalks)
{
    ASSERT_TRUE(Create(Voices(6)));
    testing::internal::CaptureStderr();
    const std::string session = SixVoices(*this, Voices(6));
    testing::internal::GetCapturedStderr();
    Morvik::DataModel::ICollection* voices
        = Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "voices", false);
    voices->SetCount(1);
    Gain()->SetValue(0.0f);
    int captures = 0;
    CCallCommand capture([&] {
        ++captures;
        Morvik::Serialization::CMemDataObject scratch;
        skin->Serialize(scratch);
    });
    skin->GetSkinModel().GetPersistentChangedEvent().AddListener(&capture);
    EXPECT_TRUE(skin->DeSerialize(*StateDocument(session)));
    skin->GetSkinModel().GetPersistentChangedEvent().RemoveListener(&capture);
    EXPECT_GT(captures, 0);
    EXPECT_EQ(6, voices->GetCount());
    EXPECT_FLOAT_EQ(0.75f, Gain()->GetValue());
    EXPECT_TRUE(Lost(*ReadStateText(session), *ReadStateText(WrittenState(*skin)), CSkinState()).empty());
}

// Another state handed over while one is applied (an undo step taken as a value the apply sets changes) waits for
// that apply to end, then is applied whole after it: nothing the first apply walks is freed, and the window shows and
// writes the second state.
TEST_F(SkinWindowTest, AStateHandedOverWhileOneIsAppliedIsAppliedAfterIt)
{
    ASSERT_TRUE(Create(Voices(6)));
    const auto stateOf = [this](int count, float gain) {
        EditByHand(*FindParam(skin->GetSkinModel(), "voices.count"), float(count));
        for (int i = 0; i < count; ++i)
            EditByHand(*FindParam(skin->GetSkinModel(), ("voices[" + std::to_string(i) + "].level").c_str()),
                float(i + 1) / 8.0f);
        EditByHand(*Gain(), gain);
        return WrittenState(*skin);
    };
    const std::string first = stateOf(6, 0.75f);
    const std::string second = stateOf(3, 0.5f);
    int handed = 0;
    CCallCommand handOver([&] {
        if (handed++ == 0) {
            EXPECT_TRUE(skin->DeSerialize(*StateDocument(second)));
        }
    });
    skin->GetSkinModel().GetPersistentChangedEvent().AddListener(&handOver);
    EXPECT_TRUE(skin->DeSerialize(*StateDocument(first)));
    skin->GetSkinModel().GetPersistentChangedEvent().RemoveListener(&handOver);
    EXPECT_GT(handed, 0);
    EXPECT_EQ(3, Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "voices", false)->GetCount());
    EXPECT_FLOAT_EQ(0.5f, Gain()->GetValue());
    EXPECT_TRUE(Lost(*ReadStateText(second), *ReadStateText(WrittenState(*skin)), CSkinState()).empty());
}

// A state the host hands a window whose restore was cut, its items past its own load's bound, is applied as a
// session at open is: the items past the bound are left out, said on stderr, and their values kept with the rest of
// what it holds; nothing of the state before it stays.
TEST_F(SkinWindowTest, AHostStatePastItsLoadsBoundOverACutRestoreIsAppliedCut)
{
    namespace Limits = Morvik::Limits;
    const int perItem = 20;
    // Beside the bank, a collection of one value an item, which the host's state grows.
    const std::string body = "<MODEL>" + BankCollection(perItem)
        + "<COLLECTION id=\"more\" count=\"0\" persistent=\"true\"><PARAM id=\"$item_id$.v\" persistent=\"true\" "
          "max=\"1\"/></COLLECTION></MODEL>";
    const std::string session = RestoreCut(*this, body, perItem);
    ASSERT_FALSE(HasFailure());

    // The bank lowered to one item, and values that leave the host's load room for about a hundred items of the other
    // collection, not its bound.
    const long long moreItem = Limits::kCollectionItemNanoseconds + Limits::kCollectionElementNanoseconds;
    const long long values = (Limits::kLoadNanoseconds - 100 * moreItem) / Limits::kStateValueNanoseconds;
    Morvik::SkinEngine::CSkinModel::CState state;
    state.GetCounts().emplace_back("bank.count", 1);
    state.GetCounts().emplace_back("more.count", Limits::kCollectionItems);
    for (long long i = state.CountValues(); i < values; ++i)
        state.GetParams().emplace_back(("v" + std::to_string(i)).c_str(), 0.5f);
    state.GetParams().emplace_back(("more[" + std::to_string(Limits::kCollectionItems - 1) + "].v").c_str(), 0.25f);
    Morvik::Serialization::CMemDataObject given;
    given.WriteInt("version", 2);
    given.WriteObject("state", state);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(skin->DeSerialize(given));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(skin->WasStateKept());
    EXPECT_EQ(0u, told.find("the host's state: building ")) << told;
    EXPECT_NE(nullptr, FindParam(skin->GetSkinModel(), "more[0].v"));
    EXPECT_EQ(nullptr, FindParam(skin->GetSkinModel(), "bank[1].p0"));
    EXPECT_EQ(nullptr,
        FindParam(skin->GetSkinModel(), ("more[" + std::to_string(Limits::kCollectionItems - 1) + "].v").c_str()))
        << "the host's state was not cut";
    Morvik::SkinEngine::CSkinModel::CState taken;
    skin->GetSkinModel().GetState(taken);
    const std::vector<std::string> lost = Lost(state, *ReadStateText(WrittenState(*skin)), taken);
    EXPECT_TRUE(lost.empty()) << lost.size() << " entries lost, the first " << lost.front();
}

// An entry of a state that does not read (its value missing, as a cut or newer session has, or a curve of a kind
// unknown here) is left out alone, said on stderr: the window takes the rest rather than every default.
TEST_F(SkinWindowTest, AStateEntryThatDoesNotReadIsLeftOutAndTheRestTaken)
{
    const std::string body = std::string("<MODEL>") + kPersistentGain
        + "<PARAM id=\"depth\" persistent=\"true\" max=\"1\"/><PARAM id=\"rate\" persistent=\"true\" "
          "max=\"1\"/></MODEL>";
    ASSERT_TRUE(Create(body));
    Gain()->SetValue(0.75f);
    FindParam(skin->GetSkinModel(), "depth")->SetValue(0.5f);
    FindParam(skin->GetSkinModel(), "rate")->SetValue(1.0f);
    std::string text = WrittenState(*skin);
    const size_t depth = text.find("<name>depth</name>");
    ASSERT_NE(std::string::npos, depth) << text;
    const size_t value = text.find("<value>", depth);
    text.erase(value, text.find("</value>", value) + 8 - value);
    skin = std::make_unique<CGUISkinWindow>();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(skin->DeSerialize(*StateDocument(text)));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, told.find("1 entry that could not be read (the first: param0 (\"depth\"))")) << told;
    ASSERT_TRUE(Create(body));
    EXPECT_FLOAT_EQ(0.75f, Gain()->GetValue());
    EXPECT_FLOAT_EQ(0.0f, FindParam(skin->GetSkinModel(), "depth")->GetValue());
    EXPECT_FLOAT_EQ(1.0f, FindParam(skin->GetSkinModel(), "rate")->GetValue());
}

TEST_F(SkinWindowTest, OldStatesAreReadFromTheTopLevel)
{
    ASSERT_TRUE(Create(kPersistentGain));
    Gain()->SetValue(0.5f);
    Morvik::SkinEngine::CSkinModel::CState state;
    skin->GetSkinModel().GetState(state);
    Morvik::Serialization::CMemDataObject data;
    ASSERT_TRUE(state.Serialize(data));
    data.WriteInt("version", 1);

    skin = std::make_unique<CGUISkinWindow>();
    EXPECT_TRUE(skin->DeSerialize(data));
    ASSERT_TRUE(Create(kPersistentGain));
    EXPECT_FLOAT_EQ(0.5f, Gain()->GetValue());
}

TEST_F(SkinWindowTest, AStreamWithoutVersionIsReadAsOldAndAnswersFalse)
{
    Morvik::Serialization::CMemDataObject data;
    EXPECT_FALSE(skin->DeSerialize(data));
}

TEST_F(SkinWindowTest, AVersionTwoStreamWithoutStateStartsFromDefaults)
{
    ASSERT_TRUE(Create(kPersistentGain));
    Gain()->SetValue(0.5f);
    Morvik::Serialization::CMemDataObject data;
    data.WriteInt("version", 2);
    skin->DestroyNativeView();
    EXPECT_TRUE(skin->DeSerialize(data));
    ASSERT_TRUE(Create(kPersistentGain));
    EXPECT_FLOAT_EQ(0.25f, Gain()->GetValue());
}

TEST_F(SkinWindowTest, ModelChangesReachListenersLaterOnTheGUIThread)
{
    ASSERT_TRUE(Create(kPersistentGain));
    CEventCount changed(*skin->GetDeferredEventProvider());
    Gain()->SetValue(0.5f);
    EXPECT_EQ(0, changed.count);
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(1, changed.count);
}

TEST_F(SkinWindowTest, TheModelThreadRunsQueuedCommandsOnRunLoopTicks)
{
    ASSERT_TRUE(Create(kPersistentGain));
    int runs = 0;
    skin->GetSkinModel().GetThreadInvoker()->InvokeAsync(new CCountingCommand(runs), true);
    EXPECT_EQ(0, runs);
    D::RunLoop::Current()->AdvanceAndRun(60);
    EXPECT_EQ(1, runs);
}

TEST_F(SkinWindowTest, UnloadingDiscardsQueuedModelCommandsUnrun)
{
    ASSERT_TRUE(Create(kPersistentGain));
    int runs = 0;
    bool deleted = false;
    skin->GetSkinModel().GetThreadInvoker()->InvokeAsync(new CCountingCommand(runs, &deleted), true);
    CEventCount loaded(*skin->GetLoadedEventProvider());
    skin->DestroyNativeView();
    EXPECT_FALSE(skin->IsLoaded());
    EXPECT_EQ(1, loaded.count);
    EXPECT_TRUE(deleted);
    D::RunLoop::Current()->AdvanceAndRun(200);
    EXPECT_EQ(0, runs);
}

// Thousands of animated links, each a timer of the window's, load, glide their
// targets on the window's ticks and go with the skin.
TEST_F(SkinWindowTest, ThousandsOfAnimatedLinksGlideOnTheWindowsTicks)
{
    ASSERT_TRUE(
        Create("<MODEL><PARAM id=\"gain\" max=\"1\"/><REPEAT count=\"5000\"><PARAM id=\"copy$index$\" max=\"1\"/>"
               "<PARAM_ANIMATED_LINK from=\"gain\" to=\"copy$index$\" duration_ms=\"200\"/></REPEAT></MODEL>"));
    const char* const ends[] = {"copy0", "copy4999"};
    Gain()->SetValue(1.0f);
    D::RunLoop::Current()->AdvanceAndRun(100);
    for (const char* id : ends) {
        const float value = FindParam(skin->GetSkinModel(), id)->GetValue();
        EXPECT_GT(value, 0.0f) << id;
        EXPECT_LT(value, 1.0f) << id << " glides";
    }
    D::RunLoop::Current()->AdvanceAndRun(150);
    for (const char* id : ends)
        EXPECT_EQ(1.0f, FindParam(skin->GetSkinModel(), id)->GetValue()) << id;
    skin->DestroyNativeView();
    EXPECT_FALSE(skin->IsLoaded());
}

TEST_F(SkinWindowTest, RefreshPriorityChoosesTheSourceOfTicks)
{
    const struct
    {
        const char* attribute;
        bool runLoop;
    } cases[] = {{"", true}, {"refresh_priority=\"low\"", true}, {"refresh_priority=\"normal\"", false},
        {"refresh_priority=\"high\"", false}};
    for (const auto& c : cases) {
        skin = std::make_unique<CGUISkinWindow>();
        ASSERT_TRUE(Create(kPersistentGain, std::string("width=\"200\" height=\"100\" ") + c.attribute)) << c.attribute;
        EXPECT_EQ(c.runLoop, RunLoopTimers() > 0) << c.attribute;
    }
}

TEST_F(SkinWindowTest, AHighPrioritySkinTicksOnItsTimerThreadIntoTheGUIThread)
{
    ASSERT_TRUE(Create(kPersistentGain, "width=\"200\" height=\"100\" refresh_priority=\"high\""));
    int runs = 0;
    skin->GetSkinModel().GetThreadInvoker()->InvokeAsync(new CCountingCommand(runs), true);
    for (int i = 0; i < 400 && runs == 0; ++i) {
        D::ManualClock::Advance(50);
        D::RunLoop::Current()->WaitAndRun(10);
    }
    EXPECT_EQ(1, runs);
}

// The skin model's thread sleeps while its queue stays empty: the first command another thread queues then wakes
// the GUI thread's run loop and runs at its next turn, without the clock moving.
TEST_F(SkinWindowTest, ACommandQueuedFromAnotherThreadAfterAQuietSecondRunsAtTheNextTurn)
{
    ASSERT_TRUE(Create(kPersistentGain));
    D::RunLoop::Current()->AdvanceAndRun(2000);
    int runs = 0;
    std::thread([&] { skin->GetSkinModel().GetThreadInvoker()->InvokeAsync(new CCountingCommand(runs), true); }).join();
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(1, runs);
}

TEST_F(SkinWindowTest, APriorityWithoutAttributeKeepsTheCurrentSource)
{
    skin->SetRefreshPriority(2);
    ASSERT_TRUE(Create(kPersistentGain));
    EXPECT_EQ(0u, RunLoopTimers());
    EXPECT_EQ(2, skin->GetSkinUI()->GetRefreshPriority());
}

TEST_F(SkinWindowTest, WindowOpacitySetsTheHostWindowsAlphaAndFiresOnChange)
{
    ASSERT_TRUE(Create(kPersistentGain));
    CEventCount opacity(*skin->GetWindowOpacityEventProvider());
    skin->SetWindowOpacity(0.5f);
    EXPECT_NEAR((220.0f * 0.5f + 35.5f) / 255.0f, window.GetOpacity(), 1e-4);
    EXPECT_EQ(1, opacity.count);
    skin->SetWindowOpacity(0.5f);
    EXPECT_EQ(1, opacity.count);
    EXPECT_FLOAT_EQ(0.5f, skin->GetWindowOpacity());
    // A host window whose opacity is fixed answers 1 whatever was stored.
    window.SetOpacity(1.0f);
    EXPECT_FLOAT_EQ(1.0f, skin->GetWindowOpacity());
}

TEST_F(SkinWindowTest, OpacityWithoutHostWindowIsKeptForLater)
{
    CEventCount opacity(*skin->GetWindowOpacityEventProvider());
    skin->SetWindowOpacity(0.0f);
    EXPECT_EQ(0, opacity.count);
    EXPECT_FLOAT_EQ(0.0f, skin->GetWindowOpacity());
}

TEST_F(SkinWindowTest, TheSkinsOpacityAttributeReachesTheHostWindow)
{
    ASSERT_TRUE(Create(kPersistentGain, "width=\"200\" height=\"100\" window.opacity=\"0%\""));
    // Creation starts from 1; the skin's value is applied while it is parsed.
    EXPECT_FLOAT_EQ(0.0f, skin->GetWindowOpacity());
    EXPECT_NEAR(35.5f / 255.0f, window.GetOpacity(), 1e-4);
    window.SetOpacity(1.0f);
    skin->ReapplyOpacity();
    EXPECT_NEAR(35.5f / 255.0f, window.GetOpacity(), 1e-4);
}

TEST_F(SkinWindowTest, BackgroundClicksAreConsumedAndRunTheContextCommand)
{
    ASSERT_TRUE(Create("", "width=\"200\" height=\"100\" system_widget=\"true\""));
    int runs = 0;
    CCountingCommand context(runs);
    skin->SetContextClickCommand(&context);
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<Platform::ObjC::id>(window.GetNativeHandle()));
    ASSERT_NE(nullptr, desktop);
    const D::Rect content = desktop->GetContentRect();
    D::Desktop::Get().Click(D::Point{content.x + 10, content.y + 10}, 1);
    EXPECT_EQ(1, runs);
    D::Desktop::Get().Click(D::Point{content.x + 10, content.y + 10}, 0);
    EXPECT_EQ(1, runs);
    skin->SetContextClickCommand(nullptr);
}

TEST_F(SkinWindowTest, ASystemSkinDrawsItsBackgroundColour)
{
    ASSERT_TRUE(Create("", "width=\"200\" height=\"100\" light_mode=\"false\" background_color=\"#FF0000\""));
    ASSERT_NE(nullptr, skin->GetGraphics());
    EXPECT_EQ(skin->GetSize(), skin->GetGraphics()->GetSize());
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<Platform::ObjC::id>(window.GetNativeHandle()));
    ASSERT_NE(nullptr, desktop);
    desktop->DisplayAll();
    EXPECT_EQ(0xFFFF0000u, desktop->GetPixel(D::Point{10, 10}));
}

TEST_F(SkinWindowTest, ALightSkinIsShownThroughAHostItOwns)
{
    ASSERT_TRUE(Create("", "width=\"200\" height=\"100\" background_color=\"#00FF00\""));
    EXPECT_EQ(Morvik::Core::C2DSize(200, 100), skin->GetSize());
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<Platform::ObjC::id>(window.GetNativeHandle()));
    ASSERT_NE(nullptr, desktop);
    desktop->DisplayAll();
    EXPECT_EQ(0xFF00FF00u, desktop->GetPixel(D::Point{10, 10}));
    // Unloading takes the host and what it shows away.
    skin->DestroyNativeView();
    EXPECT_TRUE(skin->GetSkinData().IsEmpty());
}

TEST_F(SkinWindowTest, BadSkinFilesAreReportedAndRefusedWithoutHarm)
{
    const char* const documents[] = {
        "<SKIN width=\"200\"><PARAM id=\"gain\"",
        "<MODEL></MODEL>",
        "<SKIN>\xff\xfe</SKIN>",
        "",
        "<SKIN><TEMPLATE id=\"t\"><t/></TEMPLATE><t/></SKIN>",
    };
    for (const char* document : documents) {
        skin = std::make_unique<CGUISkinWindow>();
        const size_t before = Alerts();
        path = WriteSkinFile("bad.xml", document);
        EXPECT_FALSE(skin->CreateWithSkin(Content(), path.c_str(), true, {})) << document;
        EXPECT_FALSE(skin->IsLoaded()) << document;
        EXPECT_EQ(before + 1, Alerts()) << document;
        EXPECT_TRUE(skin->GetSkinData().IsEmpty()) << document;
    }
}

TEST_F(SkinWindowTest, CollectionItemsBuiltAfterTheSkinOpenTheirWidgetsInTheWindow)
{
    ASSERT_TRUE(Create("", "width=\"200\" height=\"100\" light_mode=\"false\""));
    Morvik::SkinEngine::CSkinUIElementsHandler::CHandlerState state;
    state.baseContainer.widget = skin.get();
    state.lightMode = false;
    CContentRecorder recorder;
    auto rows = std::make_unique<Morvik::SkinEngine::CSkinCollection>("rows");
    rows->SetItemFactory(new Morvik::SkinEngine::CSkinUICollectionItemFactory(skin->GetSkinData(),
        recorder.Record("<TEXT text=\"$item_id$\"/>"), Morvik::GUI::CResourcesManager::GetInstance(), state,
        recorder.GetParser(), std::make_shared<Morvik::SkinEngine::CCollectionBudget>()));
    rows->SetCount(2);
    for (int i = 0; i < 2; ++i) {
        auto* item = dynamic_cast<Morvik::SkinEngine::CSkinUICollectionItem*>(rows->GetItemFactory()->GetItem(i));
        ASSERT_NE(nullptr, item);
        EXPECT_FALSE(item->GetSkinData().IsEmpty());
    }
    EXPECT_EQ(2u, Children(*skin));
    rows->SetCount(0);
    EXPECT_EQ(0u, Children(*skin));
    rows.reset();
}

TEST_F(SkinWindowTest, ASkinsCollectionBuildsItsItemsWidgetsInPlaceAndFollowsItsCount)
{
    ASSERT_TRUE(Create("<COLLECTION id=\"rows\" count=\"3\"><TEXT text=\"$item_id$\"/></COLLECTION>"
                       "<TEXT text=\"after\"/>",
        "width=\"200\" height=\"100\" light_mode=\"false\""));
    Morvik::DataModel::ICollection* rows
        = Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "rows", false);
    ASSERT_NE(nullptr, rows);
    EXPECT_EQ(3, rows->GetCount());
    EXPECT_EQ(4u, Children(*skin));
    // Items built after the skin open their widgets themselves.
    rows->SetCount(5);
    EXPECT_EQ(6u, Children(*skin));
    rows->SetCount(1);
    EXPECT_EQ(2u, Children(*skin));
    skin->DestroyNativeView();
    EXPECT_TRUE(skin->GetSkinData().IsEmpty());
}

TEST_F(SkinWindowTest, NestedCollectionsAndForEachBuildTheirItemsWidgets)
{
    ASSERT_TRUE(Create("<COLLECTION id=\"rows\" count=\"2\">"
                       "<COLLECTION id=\"$item_id$.cells\" count=\"2\"><TEXT text=\"cell\"/></COLLECTION>"
                       "</COLLECTION>"
                       "<FOREACH id=\"each\" collection_id=\"rows\"><TEXT text=\"each\"/></FOREACH>",
        "width=\"200\" height=\"100\" light_mode=\"false\""));
    EXPECT_EQ(6u, Children(*skin));
    Morvik::DataModel::ICollection* rows
        = Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "rows", false);
    ASSERT_NE(nullptr, rows);
    rows->SetCount(3);
    EXPECT_EQ(9u, Children(*skin));
}

// The items of a skin's collections draw on the budget of its model's collections: the content of
// all items together runs at most its iterations, past which items are not built and the skin is
// refused with the budget's error, in the skin's one report (the item whose content ran out shows no
// box of its own).
TEST_F(SkinWindowTest, CollectionItemsStopAtTheCollectionBudgetWithItsError)
{
    const size_t before = Alerts();
    EXPECT_FALSE(Create("<COLLECTION id=\"rows\" count=\"1024\"><REPEAT count=\"2000\"/></COLLECTION>",
        "width=\"200\" height=\"100\" light_mode=\"false\""));
    const std::string error = "The skin's collections run more than "
        + std::to_string(Morvik::SkinEngine::CCollectionBudget::kMaxIterations) + " iterations";
    ASSERT_EQ(before + 1, Alerts());
    const D::AlertRecord& alert = D::Desktop::Get().GetAlerts().back();
    EXPECT_NE(std::string::npos, alert.informative.find(error)) << alert.informative;
    // The item's parse ran out of what the collections had left, not of a skin's limit.
    EXPECT_EQ(std::string::npos, alert.informative.find("The skin runs more than")) << alert.informative;
}

// An item's content errors go into the skin's one report, told once by the first failing item as
// every item replays one content; they leave out only what failed in that item: the skin loads and
// the other items are built.
TEST_F(SkinWindowTest, CollectionItemErrorsAreToldOnceInTheSkinsReportAndTheSkinLoads)
{
    const struct
    {
        const char* name;
        std::string body;
        std::string error;
        size_t widgets;
    } kCases[] = {
        {"every item errs",
            "<COLLECTION id=\"rows\" count=\"3\"><PARAM/></COLLECTION>"
            "<COLLECTION id=\"cols\" count=\"2\"><TEXT text=\"x\"/></COLLECTION>",
            "- error: Cannot create parameter, id field is empty.", 2},
        // Each item shows its name and its own value, which rows[1] lacks.
        {"one item of three errs",
            "<MODEL><PARAM id=\"rows[0].gain\" persistent=\"true\"/><PARAM id=\"rows[2].gain\" "
            "persistent=\"true\"/></MODEL>"
            "<COLLECTION id=\"rows\" count=\"3\"><TEXT text=\"$item_id$\"/>"
            "<PARAM_TEXT param_id=\"$item_id$.gain\"/></COLLECTION>",
            "- error: rows[1].gain: Unknown identifier (object does not exist).", 6},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        skin = std::make_unique<CGUISkinWindow>();
        const size_t before = Alerts();
        EXPECT_TRUE(Create(c.body, "width=\"200\" height=\"100\" light_mode=\"false\""));
        EXPECT_TRUE(skin->IsLoaded());
        EXPECT_EQ(c.widgets, Children(*skin));
        ASSERT_EQ(before + 1, Alerts());
        const std::string& text = D::Desktop::Get().GetAlerts().back().informative;
        ASSERT_NE(std::string::npos, text.find(c.error)) << text;
        EXPECT_EQ(std::string::npos, text.find(c.error, text.find(c.error) + 1)) << text;
    }
}

// Items whose content declares a MODEL section of its own load without a message, each name once, and
// their values are kept from one load to the next.
TEST_F(SkinWindowTest, CollectionItemsWithAModelOfTheirOwnLoadQuietlyAndKeepTheirValues)
{
    const std::string body = "<COLLECTION id=\"lane\" count=\"3\"><MODEL><PARAM id=\"$item_id$.lvl\" "
                             "max=\"1\" persistent=\"true\"/></MODEL><PARAM_TEXT_CONTROL param_id=\"$item_id$.lvl\"/>"
                             "</COLLECTION>";
    const size_t before = Alerts();
    ASSERT_TRUE(Create(body));
    EXPECT_EQ(before, Alerts());
    ASSERT_NE(nullptr, FindParam(skin->GetSkinModel(), "lane[2].lvl"));
    FindParam(skin->GetSkinModel(), "lane[2].lvl")->SetValue(0.5f);
    ASSERT_TRUE(Create(body));
    EXPECT_EQ(before, Alerts());
    ASSERT_NE(nullptr, FindParam(skin->GetSkinModel(), "lane[2].lvl"));
    EXPECT_FLOAT_EQ(0.5f, FindParam(skin->GetSkinModel(), "lane[2].lvl")->GetValue());
}

// A skin's own error still refuses it when its collections' items err too.
TEST_F(SkinWindowTest, ASkinsOwnErrorRefusesItBesideErringItems)
{
    EXPECT_FALSE(Create("<COLLECTION id=\"rows\" count=\"3\"><PARAM/></COLLECTION><PARAM/>",
        "width=\"200\" height=\"100\" light_mode=\"false\""));
    EXPECT_FALSE(skin->IsLoaded());
}

// A collection of the loaded skin that grows past the budget later leaves the rest of its items out
// and tells so on stderr with the load's message, once, in no box: the skin stays.
TEST_F(SkinWindowTest, CollectionItemsRefusedAfterTheSkinLoadedAreToldOnceOnStderr)
{
    ASSERT_TRUE(Create("<COLLECTION id=\"rows\" count=\"1\"><REPEAT count=\"2000\"/><TEXT text=\"x\"/></COLLECTION>",
        "width=\"200\" height=\"100\" light_mode=\"false\""));
    Morvik::DataModel::ICollection* rows
        = Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "rows", false);
    ASSERT_NE(nullptr, rows);
    const size_t before = Alerts();
    testing::internal::CaptureStderr();
    rows->SetCount(1000);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ("The skin's collections run more than "
            + std::to_string(Morvik::SkinEngine::CCollectionBudget::kMaxIterations)
            + " iterations (their items' content counted): the rest of their items are left out.\n",
        told);
    EXPECT_EQ(before, Alerts());
    EXPECT_TRUE(skin->IsLoaded());
    const size_t built = Children(*skin);
    EXPECT_GT(built, 400u);
    EXPECT_LT(built, 1000u);
}

// count collections (ids starting with prefix) of items of one TEXT each.
std::string SeveralCollections(int count, int items, const std::string& prefix = "c")
{
    std::string body;
    for (int i = 0; i < count; ++i)
        body += "<COLLECTION id=\"" + prefix + std::to_string(i) + "\" count=\"" + std::to_string(items)
            + "\"><TEXT value=\"x\"/></COLLECTION>";
    return body;
}

// outer items in a column, each a row of inner items of one TEXT.
std::string NestedCollections(int outer, int inner)
{
    return "<COLUMN><COLLECTION id=\"a\" count=\"" + std::to_string(outer)
        + "\"><ROW><COLLECTION id=\"$item_id$.b\" count=\"" + std::to_string(inner)
        + "\"><TEXT value=\"x\"/></COLLECTION></ROW></COLLECTION></COLUMN>";
}

// items of elements - 1 parameters nobody asks for (left unbuilt) and a TEXT last, then extra such elements.
std::string ItemsOfElements(int items, int elements, int extra)
{
    std::string content;
    for (int i = 1; i < elements; ++i)
        content += "<PARAM id=\"$item_id$.p" + std::to_string(i) + "\"/>";
    content += "<TEXT value=\"x\"/>";
    std::string body = "<COLLECTION id=\"a\" count=\"" + std::to_string(items) + "\">" + content + "</COLLECTION>";
    if (extra > 0)
        body += "<COLLECTION id=\"b\" count=\"" + std::to_string(extra) + "\"><PARAM id=\"b\"/></COLLECTION>";
    return body;
}

const std::string kItemsError = "The skin's collections make more than "
    + std::to_string(Morvik::SkinEngine::CCollectionBudget::kMaxItems)
    + " items (nested collections counted): the rest of their items are left out.";
const std::string kElementsError = "The skin's collections produce more than "
    + std::to_string(Morvik::SkinEngine::CCollectionBudget::kMaxElements)
    + " elements (their items' content counted): the rest of their items are left out.";

// Shapes of a skin's widget collections: at a budget every item's widget is built; one past it the
// skin is refused with the budget's error.
const struct
{
    const char* what;
    std::string body;
    size_t widgets; // built when there is no error
    std::string error;
} kCollectionShapes[] = {
    {"one collection of 1024", SeveralCollections(1, 1024), 1024, ""},
    {"four collections at the items", SeveralCollections(4, 1024), 4096, ""},
    {"a fifth collection past the items", SeveralCollections(4, 1024) + SeveralCollections(1, 1, "d"), 0, kItemsError},
    {"64 x 63 nested at the items", NestedCollections(64, 63), 64 * 63, ""},
    {"64 x 64 nested past the items", NestedCollections(64, 64), 0, kItemsError},
    {"items at the elements", ItemsOfElements(600, 50, 0), 600, ""},
    {"one element past them", ItemsOfElements(600, 50, 1), 0, kElementsError},
};

// Skins built at the collection budgets: a suite of its own, kept out of the thread-checked runs,
// where each of its skins of thousands of widgets costs minutes.
struct SkinWindowBudgetTest : SkinWindowTest
{
};

TEST_F(SkinWindowBudgetTest, CollectionShapesBuildTheirWidgetsUpToTheBudgetAndEndWithItsErrorPastIt)
{
    ASSERT_EQ(64 + 64 * 63, Morvik::SkinEngine::CCollectionBudget::kMaxItems);
    ASSERT_EQ(600 * 50, Morvik::SkinEngine::CCollectionBudget::kMaxElements);
    for (const auto& shape : kCollectionShapes) {
        const size_t before = Alerts();
        skin = std::make_unique<CGUISkinWindow>();
        const bool loaded = Create(shape.body, "width=\"200\" height=\"100\" light_mode=\"false\"");
        std::string alerts;
        for (size_t i = before; i < Alerts(); ++i)
            alerts += D::Desktop::Get().GetAlerts()[i].message + D::Desktop::Get().GetAlerts()[i].informative + "\n";
        if (shape.error.empty()) {
            EXPECT_TRUE(loaded) << shape.what;
            EXPECT_EQ("", alerts) << shape.what;
            EXPECT_EQ(shape.widgets, Children(*skin)) << shape.what;
        } else {
            EXPECT_FALSE(loaded) << shape.what;
            EXPECT_NE(std::string::npos, alerts.find(shape.error)) << shape.what << ": " << alerts;
        }
    }
}

// Items that come and go after the skin was built leave the layout as if they had been there from
// the start: the widgets after the collection follow its last item, also when a FOREACH follows it
// (whose items go before the followed ones).
TEST_F(SkinWindowTest, CollectionItemsThatComeAndGoKeepTheLayoutInOrder)
{
    const struct
    {
        const char* follower;
        int widgetsPerItem;
    } kFollowers[] = {
        {"", 1},
        {"<FOREACH id=\"each\" collection_id=\"rows\"><TEXT value=\"each\" height=\"10\"/></FOREACH>", 2},
    };
    for (const auto& follower : kFollowers) {
        skin = std::make_unique<CGUISkinWindow>();
        ASSERT_TRUE(Create("<COLUMN><COLLECTION id=\"rows\" count=\"3\"><TEXT value=\"$item_id$\" height=\"10\"/>"
                           "</COLLECTION>"
                + std::string(follower.follower) + "<TEXT value=\"after\" height=\"10\"/></COLUMN>",
            "width=\"200\" height=\"100\" light_mode=\"false\""));
        Morvik::DataModel::ICollection* rows
            = Morvik::SkinEngine::FindCollection(skin->GetSkinModel().GetObjects(), "rows", false);
        ASSERT_NE(nullptr, rows);
        auto tops = [this] {
            std::vector<int> result;
            std::unique_ptr<Morvik::Containers::TIIterator<Morvik::GUI::IWidget>> children(skin->GetChildren());
            for (children->First(); !children->IsAtEnd(); children->Next())
                result.push_back(children->Get().GetPosition().y);
            std::sort(result.begin(), result.end());
            return result;
        };
        // The widgets of n items and the one after, 10 pixels each, centred in the skin's 100.
        auto column = [&follower](int n) {
            const int widgets = n * follower.widgetsPerItem + 1;
            std::vector<int> result;
            for (int i = 0; i < widgets; ++i)
                result.push_back((100 - 10 * widgets) / 2 + 10 * i);
            return result;
        };
        EXPECT_EQ(column(3), tops()) << follower.follower;
        rows->SetCount(4);
        EXPECT_EQ(column(4), tops()) << follower.follower;
        rows->SetCount(1);
        EXPECT_EQ(column(1), tops()) << follower.follower;
    }
}

TEST_F(SkinWindowTest, ACollectionWithoutIdIsReportedAndItsContentDropped)
{
    // The model deletes the item factory it has no collection for; the skin
    // end must not reach it afterwards.
    EXPECT_FALSE(Create("<COLLECTION count=\"3\"><TEXT text=\"lost\"/></COLLECTION><TEXT text=\"kept\"/>",
        "width=\"200\" height=\"100\" light_mode=\"false\""));
    EXPECT_TRUE(skin->GetSkinData().IsEmpty());
}

TEST_F(SkinWindowTest, APersistentViewpointSurvivesReloadingAndItsViewRendersInTheWindow)
{
#if defined(__SANITIZE_ADDRESS__)
    // Mesa keeps a few buffers of every GL context for the life of the
    // process; the viewer's own allocations are leak-checked in the factory tests.
    __lsan::ScopedDisabler mesaBuffers;
#endif
    const std::string skinBody = "<VIEW_3D id=\"view\" persistent_viewpoint=\"true\" width=\"60\" height=\"40\">"
                                 "<GRID_3D/></VIEW_3D>";
    ASSERT_TRUE(Create(skinBody, "width=\"200\" height=\"100\" light_mode=\"false\""));
    EXPECT_EQ(1u, Children(*skin));
    Morvik::SkinEngine::ParamObject* ry = FindParam(skin->GetSkinModel(), "view.transform.ry");
    ASSERT_NE(nullptr, ry);
    ry->SetValue(30.0f);
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<Platform::ObjC::id>(window.GetNativeHandle()));
    ASSERT_NE(nullptr, desktop);
    desktop->DisplayAll();
    ASSERT_TRUE(Create(skinBody, "width=\"200\" height=\"100\" light_mode=\"false\""));
    ry = FindParam(skin->GetSkinModel(), "view.transform.ry");
    ASSERT_NE(nullptr, ry);
    EXPECT_NEAR(30.0f, ry->GetValue(), 1e-3f);
    desktop->DisplayAll();
}

// A bank of 1,024 items of 20 persistent parameters, as a large session's skin has them, listed by a FOREACH a
// row per item holding its name and one value; and one of 16 parameters an item whose rows hold two texts bound to
// their item's first two parameters, each text in a view of its own (2,048 bindings, each charged to the load): the
// skins load, every row built.
TEST_F(SkinWindowTest, ABankListedByAForEachRowPerItemLoads)
{
    const struct
    {
        const char* name;
        int parameters;
        const char* row;
    } cases[] = {
        {"a name and a value", 20, "<TEXT value=\"$bank_item_id$\"/><PARAM_TEXT param_id=\"$bank_item_id$.p0\"/>"},
        {"two bound texts", 16,
            "<PARAM_TEXT param_id=\"$bank_item_id$.p0\"/><PARAM_TEXT param_id=\"$bank_item_id$.p1\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Create("<MODEL><COLLECTION id=\"bank\" count=\"1024\"><REPEAT count=\""
                + std::to_string(c.parameters)
                + "\"><PARAM id=\"$item_id$.p$index$\" max=\"1\" persistent=\"true\"/></REPEAT></COLLECTION></MODEL>"
                  "<COLUMN><FOREACH id=\"each\" collection_id=\"bank\"><ROW>"
                + c.row + "</ROW></FOREACH></COLUMN>",
            "width=\"400\" height=\"300\" light_mode=\"false\""))
            << (Alerts() ? D::Desktop::Get().GetAlerts()[0].message + D::Desktop::Get().GetAlerts()[0].informative
                         : std::string());
        EXPECT_TRUE(skin->IsLoaded());
        EXPECT_EQ(0u, Alerts());
    }
}

namespace {
// A chain of 1,500 persistent parameters whose links are declared from its end: each link resuming runs down the
// links resumed before it.
std::string PersistentChain()
{
    std::string model = "<MODEL>";
    for (int i = 0; i < 1500; ++i)
        model += "<PARAM id=\"p" + std::to_string(i) + "\" persistent=\"true\" max=\"1e9\"/>";
    for (int i = 1498; i >= 0; --i)
        model += "<PARAM_LINK from=\"p" + std::to_string(i) + "\" to=\"p" + std::to_string(i + 1)
            + "\" formula=\"x+1\"/>";
    return model + "</MODEL>";
}
} // namespace

// A state applied as part of a load resumes the skin's links within what the load has left of their steps, as when
// they were made: past it the rest of their transfers are dropped, said once on stderr, and the skin loads (or the
// host's state is applied) with its links working. Given a state setting each of its parameters to 1, the chain's
// links resume in some four million steps, within the wiring bound; a session's load after 14 MB of skin file and
// 20,000 other values, or a host's state of 100,000 other values, has less left.
TEST_F(SkinWindowTest, AStatesReWiringIsChargedToTheLoadItIsPartOf)
{
    const struct
    {
        const char* road;
        bool atLoad;
        int others;
    } cases[] = {
        {"a session applied as the skin loads", true, 20000},
        {"a host's state handed the loaded skin", false, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        const std::string body = c.atLoad ? Grown(PersistentChain()) : PersistentChain();
        Morvik::SkinEngine::CSkinModel::CState state;
        for (int i = 0; i < 1500; ++i)
            state.GetParams().emplace_back(("p" + std::to_string(i)).c_str(), 1.0f);
        for (int i = 0; i < c.others; ++i)
            state.GetParams().emplace_back(("v" + std::to_string(i)).c_str(), 0.5f);
        Morvik::Serialization::CMemDataObject given;
        given.WriteInt("version", 2);
        given.WriteObject("state", state);
        skin = std::make_unique<CGUISkinWindow>();
        if (!c.atLoad) {
            ASSERT_TRUE(Create(body));
        }
        testing::internal::CaptureStderr();
        const bool taken = skin->DeSerialize(given) && (!c.atLoad || Create(body));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(taken) << told;
        ASSERT_TRUE(skin->IsLoaded());
        const std::string spent = "the rest of it is dropped";
        const size_t at = told.find(spent);
        EXPECT_NE(std::string::npos, at) << told;
        EXPECT_EQ(std::string::npos, at == std::string::npos ? at : told.find(spent, at + 1)) << told;
        EXPECT_NE(1.0f + 1499.0f, FindParam(skin->GetSkinModel(), "p1499")->GetValue()) << "the links resumed whole";
        FindParam(skin->GetSkinModel(), "p0")->SetValue(7.0f);
        EXPECT_EQ(7.0f + 1499.0f, FindParam(skin->GetSkinModel(), "p1499")->GetValue()) << "the links stopped working";
    }
}

// A large session's links resume whole: a bank of 1,024 items of 20 persistent parameters, the second of each
// following its first through a link, listed by a FOREACH a row per item, and 1,000 pairs of persistent parameters
// of the skin's own model, the second following the first; the session it writes loads back whole in a new window,
// and the host hands it back to the loaded skin, without a word.
TEST_F(SkinWindowTest, ALargeSessionsLinksResumeWholeInTheLoadThatAppliesIt)
{
    const std::string body
        = "<MODEL><COLLECTION id=\"bank\" count=\"1024\"><REPEAT count=\"20\"><PARAM "
          "id=\"$item_id$.p$index$\" max=\"1\" persistent=\"true\"/></REPEAT><PARAM_LINK "
          "from=\"$item_id$.p0\" to=\"$item_id$.p1\"/></COLLECTION><REPEAT count=\"1000\"><PARAM id=\"a$index$\" "
          "max=\"1\" persistent=\"true\"/><PARAM id=\"b$index$\" max=\"1\" persistent=\"true\"/>"
          "<PARAM_LINK from=\"a$index$\" to=\"b$index$\"/></REPEAT></MODEL><COLUMN><FOREACH "
          "id=\"each\" collection_id=\"bank\"><ROW><TEXT value=\"$bank_item_id$\"/><PARAM_TEXT "
          "param_id=\"$bank_item_id$.p0\"/></ROW></FOREACH></COLUMN>";
    const std::string attributes = "width=\"400\" height=\"300\" light_mode=\"false\"";
    const auto param = [this](int item, int p) {
        return FindParam(skin->GetSkinModel(), ("bank[" + std::to_string(item) + "].p" + std::to_string(p)).c_str());
    };
    ASSERT_TRUE(Create(body, attributes));
    for (int i = 0; i < 1024; ++i) {
        ASSERT_NE(nullptr, param(i, 19));
        param(i, 0)->SetValue(float(i % 8 + 1) / 16.0f);
        param(i, 19)->SetValue(float(i % 4 + 1) / 8.0f);
    }
    const auto pair = [this](const char* side, int i) {
        return FindParam(skin->GetSkinModel(), (side + std::to_string(i)).c_str());
    };
    for (int i = 0; i < 1000; ++i)
        pair("a", i)->SetValue(float(i % 8 + 1) / 16.0f);
    const std::string session = WrittenState(*skin);
    const auto holdsTheSession = [&param, &pair] {
        for (int i = 0; i < 1024; ++i) {
            if (!param(i, 19) || param(i, 1)->GetValue() != float(i % 8 + 1) / 16.0f
                || param(i, 19)->GetValue() != float(i % 4 + 1) / 8.0f)
                return false;
        }
        for (int i = 0; i < 1000; ++i) {
            if (pair("b", i)->GetValue() != float(i % 8 + 1) / 16.0f)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(holdsTheSession());

    skin = std::make_unique<CGUISkinWindow>();
    ASSERT_TRUE(skin->DeSerialize(*StateDocument(session)));
    testing::internal::CaptureStderr();
    const bool loaded = Create(body, attributes);
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(loaded) << told;
    EXPECT_EQ("", told);
    EXPECT_EQ(0u, Alerts());
    EXPECT_TRUE(holdsTheSession());

    param(1023, 0)->SetValue(0.0f);
    pair("a", 999)->SetValue(0.0f);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(skin->DeSerialize(*StateDocument(session)));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(holdsTheSession());
}
