#include <gtest/gtest.h>

#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinData.h"
#include "Source/Common/Morvik/SkinEngine/Window/tests/SkinWindowTestSupport.h"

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
