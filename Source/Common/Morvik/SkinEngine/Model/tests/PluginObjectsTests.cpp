/*
 * Exercises the path between a plug-in's parameters and the models that skins see. Some tests
 * publish the plug-in's connections straight into a CSkinModel, with or without an exposure
 * filter; others load model files through CAudioPluginModel and the installed loader, then check
 * saved state, stop checks, refused files and proxies on a second thread. The fixture holds one
 * test plug-in, whose captures are the far end of the "dsp.input" names, so a write to a published
 * object can be checked there. Changes in the other direction reach listeners when the manual
 * timer ticks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "Source/Common/Morvik/SkinEngine/Model/CPluginSkinModelLoader.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelExposure.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelPublishing.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Model/PluginObjects.h"
#include "Source/Common/Morvik/SkinEngine/Model/TProxyCallCommand.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"
#include "framework/audio/CAudioPluginModel.h"
#include "testsupport/audio/CModelFilesDataPath.h"
#include "testsupport/audio/PluginCoreTestSupport.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/system/CMessageLoopThread.h"
#include "platform/desktop/RunLoop.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;
using Audio::Plugin::CGUIConnections;

namespace {

// The first n input parameters of a record, to give the MIDI mappings more
// elements than their parameters.
class CFirstParams : public Audio::Plugin::IPluginGUIConnections::InputParams
{
public:
    typedef Audio::Plugin::IPluginGUIConnections::InputParams InputParams;

    // Keeps a reference to the full list, which has to outlive this object. The count is taken as
    // given, so it must not exceed what the full list holds.
    CFirstParams(InputParams& all, int count) : m_all(all), m_count(count) { }
    int GetCount() const override { return m_count; }
    // The index goes through unchecked: one past m_count still reaches the full list. The
    // shortening therefore shows only to callers that ask GetCount first.
    const ParamObject& GetAt(int index) const override { return m_all.GetAt(index); }
    ParamObject& GetAt(int index) override { return m_all.GetAt(index); }

private:
    InputParams& m_all;
    int m_count;
};

// The order of the members matters: the model is given pointers to the timer and the log, so both
// stand before it, and pluginModel stands last so that it is destroyed before the data path and
// the connections it was given.
class PluginObjectsTest : public ::testing::Test
{
protected:
    PluginObjectsTest() : model(&timer, nullptr, &log) { record.CopyFrom(&plugin.core.GetGUIConnections()); }

    ~PluginObjectsTest() override
    {
        // Tests that publish straight into the model never call LoadPluginModel, so they have no
        // loader to take back.
        if (!pluginModel)
            return;
        // Disconnects while data and withData still exist. A test may have done this already, so
        // the call has to bear being repeated.
        pluginModel->SetGUIConnections(nullptr, Core::CStopCheck::ReadWhole());
        // The loader is not part of the fixture, so it is taken back here and does not carry over
        // into the next test.
        Audio::Plugin::SetPluginSkinModelLoader(nullptr);
    }

    ParamObject* Param(const char* id) { return FindParam(model.GetObjects(), id, false); }

    // A plug-in model over the record, loading the model file at own and the
    // shared one at shared through the skin engine's loader, asking stop.
    Audio::Plugin::CAudioPluginModel& LoadPluginModel(const std::string& own, const std::string& shared = "",
        const Core::CStopCheck& stop = Core::CStopCheck::ReadWhole())
    {
        // The loader and the data path both have to be in place before SetGUIConnections, because
        // that call does the loading.
        CPluginSkinModelLoader::Install();
        // Replaces the data path of an earlier load. A test that loads more than once first
        // disconnects the old plug-in model with SetGUIConnections(nullptr), since withData still
        // points to the old path object at this moment.
        data = std::make_unique<PluginTestSupport::CModelFilesDataPath>(own, shared);
        // A second set of connections takes the data path, so record stays as the constructor made
        // it.
        withData.CopyFrom(&record);
        withData.m_dataPath = data.get();
        pluginModel = std::make_unique<Audio::Plugin::CAudioPluginModel>();
        pluginModel->SetGUIConnections(&withData, stop);
        return *pluginModel;
    }

    PluginTestSupport::STestCore plugin;
    CGUIConnections record;
    CManualTimer timer;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model;
    // Owns the object that withData.m_dataPath points to, so it has to live as long as those
    // connections are in use.
    std::unique_ptr<PluginTestSupport::CModelFilesDataPath> data;
    CGUIConnections withData;
    std::unique_ptr<Audio::Plugin::CAudioPluginModel> pluginModel;
};

TEST_F(PluginObjectsTest, ModelFileLinkMovesThePluginParameter)
{
    const std::string path = WriteModelFile("plugin.model",
        "<MODEL id=\"plugin\"><PARAM id=\"knob\" type=\"boolean\" exposed=\"true\"/>"
        "<PARAM_LINK from=\"knob\" to=\"dsp.input0\"/></MODEL>");
    ASSERT_TRUE(LoadPluginModelFile(
        path.c_str(), &model, &record, &log, nullptr, nullptr, nullptr, Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(0, log.CountMessages(0));
    ParamObject* knob = Param("knob");
    ASSERT_NE(nullptr, knob);
    // The PARAM_LINK carries the write to dsp.input0, which is the plug-in's capture 0.
    knob->SetValue(1.0f);
    EXPECT_EQ(1.0f, plugin.captures.GetAt(0).GetValue());
    // Only what the file names is published.
    EXPECT_EQ(nullptr, model.GetObjects().Find("dsp.input1"));
    // The last MIDI message is there although no element of the file names it.
    EXPECT_NE(nullptr, model.GetObjects().Find("midi.last_message"));
}

TEST_F(PluginObjectsTest, WithoutExposureEveryNameIsPublished)
{
    // A null exposure means no filter: parameters, their companions and the MIDI mappings all get
    // published.
    ExposePluginObjects(&record, &model, nullptr, nullptr, nullptr, nullptr, nullptr);
    const int inputs = plugin.captures.GetCount();
    for (int i = 0; i < inputs; ++i) {
        const std::string name = "dsp.input" + std::to_string(i);
        EXPECT_NE(nullptr, Param(name.c_str())) << name;
        EXPECT_NE(nullptr, Param((name + ".paused").c_str())) << name;
        for (const char* part : {".channel", ".cc", ".min", ".max", ".enabled"}) {
            const std::string mapping = "midi.input" + std::to_string(i) + part;
            EXPECT_NE(nullptr, Param(mapping.c_str())) << mapping;
        }
    }
    EXPECT_NE(nullptr, model.GetObjects().Find("midi.last_message"));
    // Looked up as a constant parameter, unlike the mapping parts above, which have to be found as
    // writable ones.
    EXPECT_NE(nullptr, LookupModelObject<ConstParamObject>(model.GetObjects(), "midi.last_message.cc", true));
    EXPECT_NE(nullptr, model.GetObjects().Find("dsp.input0.info"));
}

TEST_F(PluginObjectsTest, ExposureLimitsThePublishedNames)
{
    CSkinModelExposure exposure;
    // Names are matched whole: asking for dsp.input2 brings neither its ".paused" companion nor
    // the MIDI mapping of the same index.
    exposure.RequestExposure("dsp.input2");
    ExposePluginObjects(&record, &model, &exposure, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(nullptr, Param("dsp.input2"));
    EXPECT_EQ(nullptr, model.GetObjects().Find("dsp.input2.paused"));
    EXPECT_EQ(nullptr, model.GetObjects().Find("dsp.input1"));
    EXPECT_EQ(nullptr, model.GetObjects().Find("midi.input2.channel"));
    EXPECT_NE(nullptr, model.GetObjects().Find("midi.last_message"));
}

TEST_F(PluginObjectsTest, CompanionAloneKeepsAnUnregisteredProxyPolling)
{
    CSkinModelExposure exposure;
    // Asks for the companion without its parameter, so the proxy behind dsp.input2 has to work
    // without being published itself.
    exposure.RequestExposure("dsp.input2.paused");
    CCounter first;
    ExposePluginObjects(&record, &model, &exposure, &first, nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, model.GetObjects().Find("dsp.input2"));
    ParamObject* paused = Param("dsp.input2.paused");
    ASSERT_NE(nullptr, paused);
    // Going to the maximum and later to the minimum makes sure that each write is a real change,
    // whatever range the parameter has.
    plugin.captures.GetAt(2).SetValue(plugin.captures.GetAt(2).GetInfo().GetMax());
    timer.Tick();
    EXPECT_EQ(1, first.count);
    // Half is enough to pause: the next change, down to the minimum, must leave the count at 1
    // after the tick.
    paused->SetValue(0.5f);
    plugin.captures.GetAt(2).SetValue(plugin.captures.GetAt(2).GetInfo().GetMin());
    timer.Tick();
    EXPECT_EQ(1, first.count);
}

TEST_F(PluginObjectsTest, MidiChannelAndControllerStayInRange)
{
    ExposePluginObjects(&record, &model, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The plug-in's own mapping behind the midi.input1 names, read directly to see what a write
    // left there.
    auto& mapping = plugin.core.GetMIDIController().GetMIDIInputSettings().GetAt(1);
    // Each row checks one side, and -1 marks the side it leaves alone; 0 could not serve as the
    // mark because it is an expected channel. Writing 3.7 gives channel 3 by truncation, 99 is
    // held to 16, -5 to 0, and a controller of 300 to 127.
    const struct
    {
        const char* name;
        float written;
        int channel;
        int number;
    } cases[] = {
        {"midi.input1.channel", 3.7f, 3, -1},
        {"midi.input1.channel", 99.0f, 16, -1},
        {"midi.input1.channel", -5.0f, 0, -1},
        {"midi.input1.cc", 300.0f, -1, 127},
        {"midi.input1.cc", 64.0f, -1, 64},
    };
    for (const auto& c : cases) {
        ParamObject* param = Param(c.name);
        ASSERT_NE(nullptr, param) << c.name;
        param->SetValue(c.written);
        if (c.channel >= 0) {
            EXPECT_EQ(c.channel, mapping.GetChannel()) << c.written;
        }
        if (c.number >= 0) {
            EXPECT_EQ(c.number, mapping.GetNumber()) << c.written;
        }
    }
}

TEST_F(PluginObjectsTest, MappingsBeyondTheParametersAreNotWalked)
{
    // Leaves the mappings at their full number but shows just two parameters, so a walk over the
    // mappings has to stop at index 1.
    CFirstParams firstTwo(*record.GetInputParams(), 2);
    CGUIConnections shorter;
    shorter.CopyFrom(&record);
    // Set on a copy, so record keeps the full list, which firstTwo still refers to.
    shorter.m_inputParams = &firstTwo;
    ExposePluginObjects(&shorter, &model, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(nullptr, Param("midi.input1.cc"));
    EXPECT_EQ(nullptr, model.GetObjects().Find("midi.input2.cc"));
    EXPECT_EQ(nullptr, model.GetObjects().Find("dsp.input2"));
}

TEST_F(PluginObjectsTest, ListenersHearPublishedInputChanges)
{
    CCounter first;
    ExposePluginObjects(&record, &model, nullptr, &first, nullptr, nullptr, nullptr);
    plugin.captures.GetAt(1).SetValue(0.5f);
    // The change is heard on the tick, when the proxy polls the plug-in's value.
    timer.Tick();
    EXPECT_GE(first.count, 1);
    model.Clear();
    // Read after Clear, so whatever clearing itself may tell is not counted against the write that
    // follows.
    const int before = first.count;
    plugin.captures.GetAt(1).SetValue(0.25f);
    timer.Tick();
    EXPECT_EQ(before, first.count);
}

TEST_F(PluginObjectsTest, PluginModelLoadsOnItsThreadAndSavesItsState)
{
    auto& pluginModel = LoadPluginModel(WriteModelFile("saved.model",
        "<MODEL id=\"saved\"><PARAM id=\"knob\" max=\"10\" default=\"3\" persistent=\"true\"/>"
        "<PARAM_LINK from=\"knob\" to=\"dsp.input1\"/></MODEL>"));
    ASSERT_NE(nullptr, pluginModel.GetPluginSkinModel());
    EXPECT_STREQ("saved", pluginModel.GetPluginSkinModel()->GetName());

    Serialization::CXmlDataObject document("Preset", 0);
    EXPECT_TRUE(document.WriteObject("model", pluginModel));
    // SaveToString hands over an array that the caller has to free with delete[], so the text is
    // copied into a string first.
    char* text = nullptr;
    ASSERT_TRUE(document.SaveToString(text));
    const std::string saved = text;
    delete[] text;
    // The state is written under an element named after the model's id, here "saved".
    EXPECT_NE(std::string::npos, saved.find("<saved>"));
    EXPECT_NE(std::string::npos, saved.find("knob"));

    // A session saved before the plug-in had a model reads an empty "model".
    Serialization::CXmlDataObject old("Preset", 0);
    const std::string empty = "<Preset><model/></Preset>";
    ASSERT_TRUE(
        old.LoadFromString(empty.c_str(), static_cast<int>(empty.size()), Morvik::Core::CStopCheck::ReadWhole()));
    // An empty entry must read as a success, or such a session would fail to load.
    EXPECT_TRUE(old.ReadObject("model", pluginModel));
    pluginModel.SetGUIConnections(nullptr, Core::CStopCheck::ReadWhole());
    EXPECT_EQ(nullptr, pluginModel.GetPluginSkinModel());
}

TEST_F(PluginObjectsTest, PluginModelStateReadsAllOrNothingAndResetsOnlyWithoutItsEntry)
{
    auto& pluginModel = LoadPluginModel(WriteModelFile("restored.model",
        "<MODEL id=\"saved\"><PARAM id=\"knob\" max=\"10\" default=\"3\" persistent=\"true\"/></MODEL>"));
    // The plug-in model hands its model out under a more general type; the cast gives access to
    // GetObjects and is null if the object is no ISkinModel.
    auto* skinModel = dynamic_cast<ISkinModel*>(pluginModel.GetPluginSkinModel());
    ASSERT_NE(nullptr, skinModel);
    ParamObject* knob = FindParam(skinModel->GetObjects(), "knob", false);
    ASSERT_NE(nullptr, knob);
    // Wraps the given text as the content of the "model" entry. Both steps are expected to succeed
    // in each use, even where nothing of the state gets applied.
    auto read = [&](const std::string& model) {
        const std::string text = "<Preset><model>" + model + "</model></Preset>";
        Serialization::CXmlDataObject document("Preset", 0);
        EXPECT_TRUE(document.LoadFromString(
            text.c_str(), static_cast<int>(text.size()), Morvik::Core::CStopCheck::ReadWhole()));
        EXPECT_TRUE(document.ReadObject("model", pluginModel));
    };

    // Two parameters announced, one there: nothing of it is applied.
    knob->SetValue(7.0f);
    // paramCount says 2 but just param0 follows. Applying what is there would set the knob to 9,
    // so the 7 written before shows that the whole state was passed over.
    read("<saved><state><version>2</version><paramStates><paramCount>2</paramCount>"
         "<param0><name>knob</name><value>9</value></param0></paramStates></state></saved>");
    EXPECT_EQ(7.0f, knob->GetValue());
    // Without the model's entry the model goes back to its defaults.
    read("<other/>");
    EXPECT_EQ(3.0f, knob->GetValue());
}

// The desktop's stop check (the host's, for the desktop's paints and timers) answering yes cuts no load of the
// plug-in model on its thread, nor of its collection's items: only the stop check the load is given is asked.
TEST_F(PluginObjectsTest, AStopCutsNothingOfThePluginModelsLoad)
{
    using Platform::Desktop::RunLoop;
    RunLoop::Current()->SetStopCheck([](void*) { return true; }, nullptr);
    // Makes sure that the stop really is pending during the load; without it the test would pass
    // without testing anything.
    ASSERT_TRUE(RunLoop::Current()->IsStopPending());
    auto& pluginModel = LoadPluginModel(WriteModelFile("stopped.model",
        "<MODEL id=\"saved\"><REPEAT count=\"3\"><PARAM id=\"p$index$\" persistent=\"true\"/></REPEAT>"
        "<COLLECTION id=\"bank\" count=\"2\"><PARAM id=\"$item_id$.v\" persistent=\"true\"/></COLLECTION>"
        "<PARAM id=\"last\" persistent=\"true\"/></MODEL>"));
    // Taken back before the checks, so the run loop does not go on reporting a stop to later code
    // on this thread.
    RunLoop::Current()->SetStopCheck(nullptr, nullptr);
    auto* skinModel = dynamic_cast<ISkinModel*>(pluginModel.GetPluginSkinModel());
    ASSERT_NE(nullptr, skinModel);
    // One id from each place a cut could show: the repeat, the last item of the collection, and
    // the element after both.
    for (const char* id : {"p2", "bank[1].v", "last"})
        EXPECT_NE(nullptr, FindParam(skinModel->GetObjects(), id, false)) << id;
}

// A check answering yes once it was asked a number of times, counting the asks.
struct SStopAfter
{
    // How many asks are answered no before the first yes; 0 says yes at once.
    int asks;
    // Counts each ask, the ones answered yes included, so after an uncut load it is the number of
    // asks that load makes.
    int asked = 0;
    static bool Asked(void* context)
    {
        auto* stop = static_cast<SStopAfter*>(context);
        // Counts first, then compares: with asks at 2, the first two asks give 1 and 2 and go on,
        // and the third gives 3 and stops. From then on each answer is yes.
        return ++stop->asked > stop->asks;
    }
};

// The stop check the loads are given answering yes cuts them, wherever it comes (the plug-in's own model or the
// shared one, their elements, a collection's items): the model is not kept, nothing of it is told, and the next load
// reads it whole.
TEST_F(PluginObjectsTest, AStopCutsThePluginModelsLoadAndKeepsNothingOfIt)
{
    // The bank makes 20 items of 5 parameters each, 100 in all, so that a good part of the asks
    // falls within a collection's items.
    const std::string body
        = "<REPEAT count=\"3\"><PARAM id=\"p$index$\" persistent=\"true\"/></REPEAT>"
          "<COLLECTION id=\"bank\" count=\"20\"><REPEAT count=\"5\"><PARAM id=\"$item_id$.v$index$\" "
          "persistent=\"true\"/></REPEAT></COLLECTION><PARAM id=\"last\" persistent=\"true\"/>";
    const std::string own = WriteModelFile("own.model", "<MODEL id=\"own\">" + body + "</MODEL>");
    const std::string shared = WriteModelFile("shared.model", "<MODEL id=\"shared\">" + body + "</MODEL>");
    // A limit far above what these files need, so this load runs whole and measures the number of
    // asks that the cuts below are placed by.
    SStopAfter counted{1 << 30};
    LoadPluginModel(own, shared, Core::CStopCheck(SStopAfter::Asked, &counted));
    ASSERT_NE(nullptr, pluginModel->GetPluginSkinModel());
    ASSERT_NE(nullptr, pluginModel->GetSharedSkinModel());
    pluginModel->SetGUIConnections(nullptr, Core::CStopCheck::ReadWhole());
    // The shared model is read first, each model in two passes: asks in each of the four.
    for (int asks : {0, counted.asked / 8, counted.asked / 3, counted.asked / 2, counted.asked * 2 / 3,
             counted.asked * 7 / 8, counted.asked - 1}) {
        SCOPED_TRACE(asks);
        // With asks one below the full count, the very last ask is the one answered yes, and even
        // that late stop must discard the plug-in's own model.
        SStopAfter stop{asks};
        // Captured for each load on its own, so that a message from a cut shows up under the asks
        // value that caused it.
        testing::internal::CaptureStderr();
        LoadPluginModel(own, shared, Core::CStopCheck(SStopAfter::Asked, &stop));
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_EQ(nullptr, pluginModel->GetPluginSkinModel());
        // Both files have the same body and the shared one comes first, so a stop in the first
        // half falls within it. If the full load made 800 asks, the cuts at 0, 100 and 266 must
        // leave no shared model; from 400 on it is left unchecked.
        if (asks < counted.asked / 2) {
            EXPECT_EQ(nullptr, pluginModel->GetSharedSkinModel());
        }
        pluginModel->SetGUIConnections(nullptr, Core::CStopCheck::ReadWhole());
    }
    // Read alone, the plug-in's own model asks as it goes: a stop halfway cuts its read short.
    SStopAfter alone{1 << 30};
    // An empty shared path leaves that model out, which gives a fresh count for the plug-in's own
    // file.
    LoadPluginModel(own, "", Core::CStopCheck(SStopAfter::Asked, &alone));
    ASSERT_NE(nullptr, pluginModel->GetPluginSkinModel());
    pluginModel->SetGUIConnections(nullptr, Core::CStopCheck::ReadWhole());
    SStopAfter half{alone.asked / 2};
    LoadPluginModel(own, "", Core::CStopCheck(SStopAfter::Asked, &half));
    EXPECT_EQ(nullptr, pluginModel->GetPluginSkinModel());
    // Tells a read that ended early from one that ran to its end and was then thrown away: the
    // latter would ask as often as the uncut load.
    EXPECT_LT(half.asked, alone.asked) << "read whole";
    pluginModel->SetGUIConnections(nullptr, Core::CStopCheck::ReadWhole());
    // Loads the same files without a stop, to show that the cuts left nothing behind that spoils a
    // later load.
    LoadPluginModel(own, shared);
    ASSERT_NE(nullptr, pluginModel->GetPluginSkinModel());
    auto* skinModel = dynamic_cast<ISkinModel*>(pluginModel->GetPluginSkinModel());
    for (const char* id : {"p2", "bank[19].v4", "last"})
        EXPECT_NE(nullptr, FindParam(skinModel->GetObjects(), id, false)) << id;
}

// A model file refused (a folder, a named pipe, a file past the bound) says so in one line, naming it, and the plug-in
// goes on without its model.
TEST_F(PluginObjectsTest, ARefusedModelFileSaysWhyInOneLine)
{
    // WriteModelFile supplies the path; the file is then removed so that a folder can take its
    // place.
    const std::string folder = WriteModelFile("folder.model", "");
    std::remove(folder.c_str());
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    const std::string pipe = WriteModelFile("pipe.model", "");
    std::remove(pipe.c_str());
    // Opening a named pipe for reading normally waits for a writer, and there is none here, so a
    // loader that simply opened it would hang the test.
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    const std::string huge = WriteModelFile("huge.model", "<MODEL/>");
    // Grows the file to one byte past the limit without writing the content out. The text at its
    // start is well formed, so the size is what refuses it.
    std::filesystem::resize_file(huge, Limits::kSkinFileBytes + 1);
    const struct
    {
        std::string path;
        // The complete expected output with its line end, compared for equality, so a second
        // message would fail the test as well.
        std::string line;
    } cases[] = {
        {folder, "model not loaded: " + folder + ": not a regular file\n"},
        {pipe, "model not loaded: " + pipe + ": not a regular file\n"},
        {huge,
            "model not loaded: " + huge + ": more than " + std::to_string(Limits::kSkinFileBytes)
                + " bytes; the file is not read.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        testing::internal::CaptureStderr();
        LoadPluginModel(c.path);
        EXPECT_EQ(c.line, testing::internal::GetCapturedStderr());
        EXPECT_EQ(nullptr, pluginModel->GetPluginSkinModel());
        pluginModel->SetGUIConnections(nullptr, Core::CStopCheck::ReadWhole());
    }
}

TEST_F(PluginObjectsTest, PluginModelsReachASkinOnAnotherThreadThroughProxies)
{
    const std::string own = WriteModelFile("own.model",
        "<MODEL id=\"chorus\"><PARAM id=\"knob\" max=\"10\" exposed=\"true\"/><PARAM id=\"hidden\"/>"
        "<PARAM_LINK from=\"knob\" to=\"dsp.input1\"/></MODEL>");
    const std::string shared = WriteModelFile(
        "shared.model", "<MODEL id=\"shared\"><STRING id=\"title\" default=\"Zandor\" exposed=\"true\"/></MODEL>");
    auto& pluginModel = LoadPluginModel(own, shared);
    ASSERT_NE(nullptr, pluginModel.GetPluginSkinModel());
    ASSERT_NE(nullptr, pluginModel.GetSharedSkinModel());

    System::CMessageLoopThread editor;
    editor.Start();
    // Declared outside the lambda because the skin has to stay alive between the two runs on the
    // editor thread.
    std::unique_ptr<CSkinModel> skin;
    DataModel::Objects::RunOnThread(&editor, [&] {
        skin = std::make_unique<CSkinModel>(nullptr, &editor, nullptr);
        CSkinModelExposure exposure;
        // Asks for chorus.hidden too, although its file does not expose it: a name needs both the
        // request and the exposed mark to be published.
        for (const char* name : {"chorus.knob", "chorus.hidden", "shared.title"})
            exposure.RequestExposure(name);
        EXPECT_TRUE(PublishPluginModels(&pluginModel, skin.get(), &exposure));
        EXPECT_EQ(nullptr, skin->GetObjects().Find("chorus.hidden"));
        StringObject* title = FindString(skin->GetObjects(), "shared.title", false);
        // A failed ASSERT leaves just the lambda, so the test goes on below and still stops the
        // editor thread.
        ASSERT_NE(nullptr, title);
        EXPECT_STREQ("Zandor", title->GetValue());
        ParamObject* knob = FindParam(skin->GetObjects(), "chorus.knob", false);
        ASSERT_NE(nullptr, knob);
        knob->SetValue(4.0f);
    });
    // The write crossed to the plug-in model's thread, whose link moved the plug-in's parameter.
    EXPECT_EQ(4.0f, plugin.captures.GetAt(1).GetValue());
    // The skin was made on the editor thread and is destroyed there too, before Stop; left to the
    // unique_ptr, it would go on the test's thread after the editor had ended.
    DataModel::Objects::RunOnThread(&editor, [&] { skin.reset(); });
    editor.Stop();
}

// An edit made in a skin of a persistent value of the plug-in model is an edit of the plug-in's state: the skin
// tells its end as its own persistent values'. A value the state does not hold (not persistent, or of the
// shared model, which no state holds) is no such edit.
TEST_F(PluginObjectsTest, TheSkinTellsTheEndOfAnEditOfThePluginModelsPersistentValues)
{
    // "kept" and "loose" differ in being persistent, while the shared file below has its own
    // "kept" with the same attributes, so that case differs in the model alone.
    const std::string own = WriteModelFile("own-edits.model",
        "<MODEL id=\"chorus\"><PARAM id=\"kept\" max=\"10\" persistent=\"true\" exposed=\"true\"/>"
        "<PARAM id=\"loose\" max=\"10\" exposed=\"true\"/></MODEL>");
    const std::string shared = WriteModelFile("shared-edits.model",
        "<MODEL id=\"shared\"><PARAM id=\"kept\" max=\"10\" persistent=\"true\" exposed=\"true\"/></MODEL>");
    auto& pluginModel = LoadPluginModel(own, shared);
    ASSERT_NE(nullptr, pluginModel.GetPluginSkinModel());
    ASSERT_NE(nullptr, pluginModel.GetSharedSkinModel());

    const struct
    {
        const char* name;
        int ends;
    } cases[] = {{"chorus.kept", 1}, {"chorus.loose", 0}, {"shared.kept", 0}};
    System::CMessageLoopThread editor;
    editor.Start();
    DataModel::Objects::RunOnThread(&editor, [&] {
        // A local of the lambda, so the skin is gone from the editor thread before the thread is
        // stopped.
        CSkinModel skin(nullptr, &editor, nullptr);
        CSkinModelExposure exposure;
        for (const auto& c : cases)
            exposure.RequestExposure(c.name);
        EXPECT_TRUE(PublishPluginModels(&pluginModel, &skin, &exposure));
        for (const auto& c : cases) {
            ParamObject* value = FindParam(skin.GetObjects(), c.name, false);
            ASSERT_NE(nullptr, value) << c.name;
            // A fresh counter for each value, so the ends of one case do not add to the next.
            CCounter ended;
            skin.GetPersistentEditEndedEvent().AddListener(ended);
            // Begin, write and end make one whole edit, which for chorus.kept must be told once
            // and not once per step.
            value->BeginCapture();
            value->SetValue(3.0f);
            value->EndCapture();
            // The counter ends with this pass of the loop, so it has to be taken off the event,
            // which would otherwise keep a dangling listener.
            skin.GetPersistentEditEndedEvent().RemoveListener(&ended);
            EXPECT_EQ(c.ends, ended.count) << c.name;
        }
    });
    editor.Stop();
}

} // namespace
