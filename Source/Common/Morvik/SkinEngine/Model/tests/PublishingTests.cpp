/*
 * Checks how a source model's exposed objects are published into a target model, by copy or by
 * proxy, and how models built from XML handle captures and empty mux input. The publishing tests
 * call CopyExposedObjects or ProxyExposedObjects with an optional exposure filter, then look for
 * the results in the target under the source's name, a dot and the identifier. A copied entry is
 * the source's own object, while a proxy relays values between two message loops. The proxy test
 * therefore builds, uses and destroys each model on its own thread, and drains both loops before
 * it reads a relayed value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelExposure.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Model/TProxyCallCommand.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureString.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/system/CMessageLoopThread.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::RunOnThread;

namespace {

CCaptureParam* NewParam(float max)
{
    auto* param = new CCaptureParam();
    param->GetParamInfo().SetMax(max);
    return param;
}

// A model named "shared" exposing a parameter and a string.
struct SSharedModel
{
    SSharedModel(System::IThreadInvoker* thread) : model(nullptr, thread, nullptr)
    {
        model.SetName("shared");
        gain = NewParam(10.0f);
        model.RegisterParam("gain", gain, 7, true);
        model.Expose("gain");
        auto* text = new DataModel::Objects::CCaptureString();
        model.RegisterString("title", text, 1, true);
        model.Expose("title");
    }
    CSkinModel model;
    // Owned by model, which was given it with true as the last argument, so the pointer holds only
    // as long as model keeps the object.
    CCaptureParam* gain;
};

TEST(ModelPublishingTest, CopyUsesTheModelNameAndTheExposure)
{
    SSharedModel shared(nullptr);
    CoreUtilities::CMemMessageLog log;
    CSkinModel target(nullptr, nullptr, &log);
    CSkinModelExposure exposure;
    // Asking for a name derived from the parameter is enough to have the parameter itself copied;
    // the title, which nothing asks for, stays out.
    exposure.RequestExposure("shared.gain.x_info");
    EXPECT_TRUE(CopyExposedObjects(&target, &shared.model, &exposure));
    EXPECT_EQ(shared.model.GetObjects().Find("gain"), target.GetObjects().Find("shared.gain"));
    EXPECT_EQ(nullptr, target.GetObjects().Find("shared.title"));
    // A null exposure asks for everything the source exposes. The call returns false, with
    // "shared.gain" already in the target from the first copy, yet it goes on and adds the title.
    EXPECT_FALSE(CopyExposedObjects(&target, &shared.model, nullptr));
    EXPECT_NE(nullptr, target.GetObjects().Find("shared.title"));
}

TEST(ModelPublishingTest, UnnamedSourcePublishesBareIdentifiers)
{
    SSharedModel shared(nullptr);
    shared.model.SetName("");
    CSkinModel target(nullptr, nullptr, nullptr);
    EXPECT_TRUE(CopyExposedObjects(&target, &shared.model, nullptr));
    EXPECT_NE(nullptr, target.GetObjects().Find("gain"));
}

TEST(ModelPublishingTest, RemovingAChildsObjectsKeepsTheParentsOwn)
{
    CSkinModel parent(nullptr, nullptr, nullptr);
    CSkinModel child(nullptr, nullptr, nullptr);
    parent.RegisterParam("gain", NewParam(1.0f), 1, true);
    child.RegisterParam("gain", NewParam(1.0f), 1, true);
    child.RegisterParam("rate", NewParam(1.0f), 1, true);
    // Here "rate" in the parent is the child's own object, whereas the two "gain" parameters share
    // only their name. Removal has to compare objects, not identifiers, or the parent would lose
    // its own gain.
    parent.GetObjects().Add("rate", child.GetObjects().Find("rate"), false);
    RemoveModelObjects(&parent, &child);
    EXPECT_NE(nullptr, parent.GetObjects().Find("gain"));
    EXPECT_EQ(nullptr, parent.GetObjects().Find("rate"));
}

// Blocks until thread has run a command queued here, and so also whatever was queued before it.
// Calling it on that same thread would wait forever, as the loop could not reach the command.
void Drain(System::CMessageLoopThread& thread)
{
    std::promise<void> done;
    std::function<void()> signal = [&done] { done.set_value(); };
    thread.InvokeAsync(new DataModel::Objects::TProxyCallCommand<std::function<void()>>(signal), true);
    done.get_future().wait();
}

TEST(ModelPublishingTest, ProxiesCarryASharedModelToAnotherThread)
{
    System::CMessageLoopThread source;
    System::CMessageLoopThread target;
    source.Start();
    target.Start();
    std::unique_ptr<SSharedModel> shared;
    RunOnThread(&source, [&] { shared.reset(new SSharedModel(&source)); });
    std::unique_ptr<CSkinModel> skin;
    RunOnThread(&target, [&] {
        skin.reset(new CSkinModel(nullptr, &target, nullptr));
        CSkinModelExposure exposure;
        exposure.RequestExposure("shared.gain.info");
        exposure.RequestExposure("shared.title");
        EXPECT_TRUE(ProxyExposedObjects(skin.get(), &shared->model, &exposure));
        EXPECT_EQ(nullptr, skin->GetObjects().Find("shared.gain"));
        EXPECT_NE(nullptr, skin->GetObjects().Find("shared.gain.info"));
        EXPECT_NE(nullptr, FindString(skin->GetObjects(), "shared.title", false));
        // Returns false with the info and the title already published, but still adds the
        // "shared.gain" proxy that the next lookup needs.
        EXPECT_TRUE(ProxyExposedObjects(skin.get(), &shared->model, nullptr) == false);
        ParamObject* gain = FindParam(skin->GetObjects(), "shared.gain", false);
        ASSERT_NE(nullptr, gain);
        gain->SetValue(4.0f);
    });
    RunOnThread(&source, [&] {
        EXPECT_EQ(4.0f, shared->gain->GetValue());
        shared->gain->SetValue(6.0f);
    });
    // The source goes first: running its commands may queue the 6 for the target, and a target
    // drained before that would still show the old value.
    Drain(source);
    Drain(target);
    RunOnThread(&target, [&] {
        EXPECT_EQ(6.0f, FindParam(skin->GetObjects(), "shared.gain", false)->GetValue());
        skin.reset();
    });
    Drain(target);
    // The source's objects go last, on their own thread, once the proxies standing for them have
    // been destroyed.
    RunOnThread(&source, [&] { shared.reset(); });
    target.Stop();
    source.Stop();
}

TEST(ModelPublishingTest, FormulaCaptureCountNeverGoesBelowZero)
{
    SLoadedModel loaded("<PARAM id=\"a\" max=\"1\"/><PARAM id=\"b\" max=\"1\"/>"
                        "<FORMULA_PARAM id=\"sum\" formula=\"a+b\" exposed=\"true\"/>");
    ASSERT_TRUE(loaded.loaded);
    auto* sum = LookupModelObject<ConstParamObject>(loaded.model.GetObjects(), "sum", true);
    ParamObject* a = FindParam(loaded.model.GetObjects(), "a", true);
    ParamObject* b = FindParam(loaded.model.GetObjects(), "b", true);
    CEventCounter begun(sum->GetBeginCaptureEvent());
    CEventCounter ended(sum->GetEndCaptureEvent());
    a->BeginCapture();
    b->BeginCapture();
    a->EndCapture();
    EXPECT_EQ(1, begun.count);
    EXPECT_EQ(0, ended.count);
    b->EndCapture();
    EXPECT_EQ(1, ended.count);
    // Ends without a begin (after a disconnect, say) count nothing.
    a->BeginCapture();
    a->EndCapture();
    // The count is already 0 and must stay there. At -1, the next begin would only bring it back
    // to 0 and begun would stop at 2 instead of reaching 3.
    b->EndCapture();
    a->BeginCapture();
    EXPECT_EQ(3, begun.count);
    // The formula passes on the begin and end of its inputs' captures but does not report itself
    // as captured, even while a is.
    EXPECT_FALSE(sum->IsCapturing());
    a->EndCapture();
}

// No values at all.
class CNoValues : public DataModel::Objects::FloatValues
{
public:
    bool IsAtEnd() override { return true; }
    void Reset() override { }
    void First() override { }
    void Next() override { }
    const Core::TIConstValue<float>& Get() const override
    {
        ADD_FAILURE() << "a value was read";
        // Get returns a reference, so the object must outlive the call; the failure above has
        // already been recorded by then.
        static CCaptureParam unused;
        return unused;
    }
};

TEST(ModelPublishingTest, MuxOrderTestsWithoutSourcesGiveZero)
{
    for (const char* name : {"<", "<=", ">", ">=", "=", "max", "mean"}) {
        Containers::CNamedAttributes attributes;
        attributes.SetAttribute("mux_function", name);
        CNoValues none;
        // With the iterator at its end from the start, the comparisons have no pair to order, max
        // no first value and mean nothing to divide by. Each must answer 0 without calling Get.
        EXPECT_EQ(0.0f, CSkinModelFactory::ParseParamMuxFunction(attributes)(none)) << name;
    }
}

} // namespace
