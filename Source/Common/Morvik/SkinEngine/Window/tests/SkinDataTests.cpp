#include <gtest/gtest.h>

#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinData.h"
#include "Source/Common/Morvik/SkinEngine/Window/tests/SkinWindowTestSupport.h"
#include "framework/graphics/CColorDrawer.h"
#include "framework/gui/lightwidgets/CGraphicsLightWidget.h"
#include "framework/foundation/core/CRunningHandlers.h"

#include <memory>
#include <vector>

using namespace Morvik::SkinEngine::Testing;
using Morvik::SkinEngine::CGUISkinData;

TEST(SkinDataTest, TwoCapturesMakeOneEditThatEndsWithTheLast)
{
    // Captures outlive the skin data that watches them.
    CFakeCapture first;
    CFakeCapture second;
    CGUISkinData data(nullptr, nullptr, nullptr);
    data.AddCapture(&first);
    data.AddCapture(&second);
    CEventCount begun(data.GetBeginCaptureEvent());
    CEventCount ended(data.GetEndCaptureEvent());
    first.begun.Notify();
    second.begun.Notify();
    EXPECT_EQ(1, begun.count);
    EXPECT_TRUE(data.IsCapturing());
    first.ended.Notify();
    EXPECT_EQ(0, ended.count);
    second.ended.Notify();
    EXPECT_EQ(1, ended.count);
    EXPECT_FALSE(data.IsCapturing());
    // An end at rest changes nothing.
    second.ended.Notify();
    EXPECT_EQ(1, ended.count);
    EXPECT_FALSE(data.IsCapturing());
}

TEST(SkinDataTest, ARemovedCaptureIsNoLongerWatched)
{
    CFakeCapture capture;
    CGUISkinData data(nullptr, nullptr, nullptr);
    data.AddCapture(&capture);
    data.RemoveCapture(&capture);
    CEventCount begun(data.GetBeginCaptureEvent());
    capture.begun.Notify();
    EXPECT_EQ(0, begun.count);
    EXPECT_FALSE(data.IsCapturing());
}

// An item's skin data removed in the middle of its edit (by the edit itself) ends its part of the edit it
// watches: its own end is not heard any more. One removed at rest, or one never watched, ends nothing.
TEST(SkinDataTest, ACaptureRemovedInTheMiddleOfItsEditEndsItsPart)
{
    CFakeCapture control;
    CFakeCapture other;
    CGUISkinData item(nullptr, nullptr, nullptr);
    CGUISkinData idle(nullptr, nullptr, nullptr);
    CGUISkinData data(nullptr, nullptr, nullptr);
    item.AddCapture(&control);
    data.AddCapture(&item);
    data.AddCapture(&idle);
    data.AddCapture(&other);
    CEventCount begun(data.GetBeginCaptureEvent());
    CEventCount ended(data.GetEndCaptureEvent());
    control.begun.Notify();
    other.begun.Notify();
    ASSERT_TRUE(item.IsCapturing());
    data.RemoveCapture(&item);
    EXPECT_EQ(0, ended.count);
    EXPECT_TRUE(data.IsCapturing());
    data.RemoveCapture(&idle);
    data.RemoveCapture(&item);
    EXPECT_EQ(0, ended.count);
    other.ended.Notify();
    EXPECT_EQ(1, begun.count);
    EXPECT_EQ(1, ended.count);
    EXPECT_FALSE(data.IsCapturing());
    control.ended.Notify();
    EXPECT_EQ(1, ended.count);
}

TEST(SkinDataTest, ClearingForgetsCapturesAndTheirCount)
{
    CFakeCapture capture;
    CGUISkinData data(nullptr, nullptr, nullptr);
    data.AddCapture(&capture);
    capture.begun.Notify();
    data.Clear();
    EXPECT_FALSE(data.IsCapturing());
    CEventCount begun(data.GetBeginCaptureEvent());
    capture.begun.Notify();
    EXPECT_EQ(0, begun.count);
}

TEST(SkinDataTest, ConnectionsAreDisconnectedAndReleased)
{
    struct CConnection : Morvik::Core::IDisconnect
    {
        CConnection(int& disconnects) : count(disconnects) { }
        void Disconnect() override { ++count; }
        int& count;
    };
    int disconnects = 0;
    CGUISkinData data(nullptr, nullptr, nullptr);
    data.AddConnection(new CConnection(disconnects));
    data.Disconnect();
    EXPECT_EQ(1, disconnects);
    data.Disconnect();
    EXPECT_EQ(1, disconnects);
}

namespace {

// A light widget that says when it is deleted.
class CProbeLight : public Morvik::GUI::LightWidgets::CGraphicsLightWidget
{
public:
    explicit CProbeLight(bool* deleted = nullptr)
        : CGraphicsLightWidget(new Morvik::Graphics::CColorDrawer(Morvik::Graphics::CColor(), true), true)
        , m_deleted(deleted)
    {
    }
    ~CProbeLight() override
    {
        if (m_deleted)
            *m_deleted = true;
    }

private:
    bool* m_deleted;
};

int CountChildren(Morvik::GUI::ILightWidget& widget)
{
    std::unique_ptr<Morvik::Containers::TI2WaysIterator<Morvik::GUI::ILightWidget>> it(widget.GetChildren());
    int count = 0;
    for (it->First(); !it->IsAtEnd(); it->Next())
        ++count;
    return count;
}

} // namespace

// Light widgets of a skin UI that joined a tree of another one (a collection item's rows in the
// parent's container) leave it when the skin UI disconnects and go with it; the ones under a
// parent of their own skin UI stay with that parent.
TEST(SkinDataTest, LightWidgetsLeaveOnlyTheTreesOfOthers)
{
    constexpr int kGuests = 40;
    CProbeLight host;
    std::vector<CProbeLight*> guests;
    std::vector<CProbeLight*> inner;
    std::unique_ptr<bool[]> deleted(new bool[2 * kGuests]());
    CGUISkinData data(nullptr, nullptr, nullptr);
    for (int i = 0; i < kGuests; ++i) {
        guests.push_back(new CProbeLight(&deleted[i]));
        inner.push_back(new CProbeLight(&deleted[kGuests + i]));
        host.AddChild(guests.back(), true);
        guests.back()->AddChild(inner.back(), true);
        // Recorded children first: the order of recording says nothing about the trees.
        data.AddLightWidget(inner.back());
    }
    for (CProbeLight* guest : guests)
        data.AddLightWidget(guest);
    data.Disconnect();
    EXPECT_EQ(0, CountChildren(host));
    for (int i = 0; i < kGuests; ++i) {
        EXPECT_EQ(nullptr, guests[i]->GetParent()) << i;
        EXPECT_EQ(guests[i], inner[i]->GetParent()) << i;
        EXPECT_FALSE(deleted[i]) << i;
    }
    data.Clear();
    for (int i = 0; i < 2 * kGuests; ++i)
        EXPECT_TRUE(deleted[i]) << i;
}

// A light widget the skin UI hosts in a native widget of its own is one of its trees: its children stay with it
// when the skin UI disconnects.
TEST(SkinDataTest, TheChildrenOfAHostedRootStayWithIt)
{
    CGUISkinData data(nullptr, nullptr, nullptr);
    auto* root = new CProbeLight();
    std::vector<CProbeLight*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(new CProbeLight());
        root->AddChild(children.back(), true);
        data.AddLightWidget(children.back());
    }
    data.CreateLightWidgetHost(root);
    data.Disconnect();
    EXPECT_EQ(3, CountChildren(*root));
    for (CProbeLight* child : children)
        EXPECT_EQ(root, child->GetParent());
}

// A skin cleared while handlers run (a menu of one of its widgets waiting in its modal run, a call the GUI posted)
// keeps its elements, disconnected, until the outermost handler returned; cleared with none running, they go at once.
TEST(SkinDataTest, ClearingUnderRunningHandlersDeletesOnceTheOutermostReturned)
{
    for (int handlers = 0; handlers <= 3; ++handlers) {
        SCOPED_TRACE(handlers);
        CProbeLight host;
        bool deleted = false;
        auto* guest = new CProbeLight(&deleted);
        host.AddChild(guest, true);
        CGUISkinData data(nullptr, nullptr, nullptr);
        data.AddLightWidget(guest);
        std::vector<std::unique_ptr<Morvik::Core::CRunningHandlers::CScope>> running;
        for (int i = 0; i < handlers; ++i)
            running.push_back(std::make_unique<Morvik::Core::CRunningHandlers::CScope>());
        data.Clear();
        EXPECT_EQ(0, CountChildren(host)) << "still in the tree it joined";
        while (!running.empty()) {
            EXPECT_FALSE(deleted) << "deleted under " << running.size() << " running handlers";
            running.pop_back();
        }
        EXPECT_TRUE(deleted);
    }
}
