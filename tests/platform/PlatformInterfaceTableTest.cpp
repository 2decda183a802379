#include "platform/win/CPlatformInterfaceWin.h"
#include "platform/win/devices/CVoiceRecordBase.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingMediaTools.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(PlatformInterface, EveryCallerReachesTheOneRegisteredObject) {
    CPlatformInterfaceWin platform;
    vqtest::ScopedService<CPlatformInterface> registered{&platform};
    EXPECT_EQ(&GetPlatformInterface(), &GetPlatformInterface());
    EXPECT_EQ(static_cast<CPlatformInterface*>(&platform), &GetPlatformInterface());
}

TEST(PlatformInterface, RequestIdsStartAtOneAndGrowFromWhereTheyWereSet) {
    CPlatformInterfaceWin platform;
    EXPECT_EQ(1, platform.GetNextRequestId());
    EXPECT_EQ(1, platform.TakeRequestId());
    EXPECT_EQ(2, platform.GetNextRequestId());
    platform.SetNextRequestId(500);
    EXPECT_EQ(500, platform.TakeRequestId());
    EXPECT_EQ(501, platform.GetNextRequestId());
    EXPECT_EQ(501, platform.RequestLocation(0)) << "an asynchronous operation takes the next id";
    EXPECT_EQ(502, platform.GetNextRequestId());
}

std::string Text(bool value) {
    return value ? "true" : "false";
}
std::string Text(int value) {
    return std::to_string(value);
}
std::string Text(const std::string& value) {
    return "\"" + value + "\"";
}
std::string Text(const void* value) {
    return value ? "object" : "null";
}

// What callers rely on as "not available" on this desktop: each operation answers its fixed value and
// changes nothing.
TEST(PlatformInterface, OperationsWithoutADesktopCounterpartAnswerTheirFixedValue) {
    vqtest::EngineHarness harness;
    CPlatformInterfaceWin platform;
    platform.SetNextRequestId(40);
    struct Case {
        const char* operation;
        std::function<std::string()> call;
        std::string expected;
    };
    CPlatformInterface& p = platform;
    const Case cases[] = {
        {"ExitToSystem", [&] { return Text(p.ExitToSystem()); }, "false"},
        {"GetNetworkType", [&] { return Text(p.GetNetworkType()); }, "51"},
        {"IsMobileNetwork", [&] { return Text(p.IsMobileNetwork()); }, "false"},
        {"IsIpv6Network", [&] { return Text(p.IsIpv6Network()); }, "false"},
        {"SpareIntQuery", [&] { return Text(p.SpareIntQuery(3)); }, "-1"},
        {"InstallDownloadedPackage", [&] { return Text(p.InstallDownloadedPackage("/tmp/setup")); }, "false"},
        {"GetSystemPickedImages", [&] { return Text(p.GetSystemPickedImages()); }, "null"},
        {"GetResourcePath", [&] { return Text(p.GetResourcePath(1, 2)); }, "\"\""},
        {"GetDeviceId", [&] { return Text(p.GetDeviceId()); }, "\"\""},
        {"GetDeviceModel", [&] { return Text(p.GetDeviceModel()); }, "\"windows\""},
        {"GetDeviceBrand", [&] { return Text(p.GetDeviceBrand()); }, "\"microsoft\""},
        {"GetScreenDensity", [&] { return Text(p.GetScreenDensity()); }, "1"},
        {"GetUserAgent", [&] { return Text(p.GetUserAgent()); },
         "\"Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:54.0)\""},
        {"GetNavigatorProviders", [&] { return Text(p.GetNavigatorProviders()); }, "\"\""},
        {"NavigateToPosition", [&] { return Text(p.NavigateToPosition(1, 2.0, 3.0)); }, "false"},
        {"GetDeviceInfoText", [&] { return Text(p.GetDeviceInfoText()); }, "\"\""},
        {"SetClassBoardInfo", [&] { return Text(p.SetClassBoardInfo("{}")); }, "false"},
        {"GetCarrierCode", [&] { return Text(p.GetCarrierCode()); }, "0"},
        {"WillPictureArrive", [&] { return Text(p.WillPictureArrive(9)); }, "false"},
        {"OnThumbnailVisit", [&] { return Text(p.OnThumbnailVisit(1)); }, "true"},
        {"TakePhotoEx", [&] { return Text(p.TakePhotoEx(1, 2)); }, "-1"},
        {"OpenFileChooser", [&] { return Text(p.OpenFileChooser(1, 2)); }, "0"},
        {"SaveVideoToAlbum", [&] { return Text(p.SaveVideoToAlbum("/tmp/v.mp4")); }, "0"},
        {"SetScreenOrientation", [&] { return Text(p.SetScreenOrientation(90)); }, "true"},
        {"SpareTrueA", [&] { return Text(p.SpareTrueA(0)); }, "true"},
        {"SpareIntA", [&] { return Text(p.SpareIntA()); }, "-1"},
        {"SpareTrueB", [&] { return Text(p.SpareTrueB(0)); }, "true"},
        {"CanVibrate", [&] { return Text(p.CanVibrate()); }, "false"},
        {"Vibrate", [&] { return Text(p.Vibrate()); }, "0"},
        {"SpareFalseA", [&] { return Text(p.SpareFalseA(1, 2)); }, "false"},
        {"FreePlatformObject", [&] { return Text(p.FreePlatformObject(&platform)); }, "false"},
        {"GetLaunchOptions", [&] { return Text(p.GetLaunchOptions()); }, "\"\""},
        {"SpareZeroA", [&] { return Text(p.SpareZeroA(1, 2, 3)); }, "0"},
        {"StartVideoChat", [&] { return Text(p.StartVideoChat(1, 2, 3, 4, 5, 6)); }, "0"},
        {"JoinVideoChat", [&] { return Text(p.JoinVideoChat(1, 2, 3, 4, 5, 6)); }, "0"},
        {"CloseWebViewSelf", [&] { return Text(p.CloseWebViewSelf(1, 2)); }, "0"},
        {"LeaveVideoChat", [&] { return Text(p.LeaveVideoChat(1, 2, 3, 4, 5, 6)); }, "0"},
        {"SpareZeroB", [&] { return Text(p.SpareZeroB(1, 2, 3, 4, 5, 6, 7, 8)); }, "0"},
        {"ShowNativeAd", [&] { return Text(p.ShowNativeAd(1, 2, 3, 4, 5, 6, 7, 8)); }, "false"},
        {"CloseNativeAd", [&] { return Text(p.CloseNativeAd(1)); }, "false"},
        {"SpareFalseB", [&] { return Text(p.SpareFalseB(1, 2)); }, "false"},
        {"SpareFalseC", [&] { return Text(p.SpareFalseC(1, 2, 3, 4, 5)); }, "false"},
        {"LoadSdkAd", [&] { return Text(p.LoadSdkAd(1, 2, 3)); }, "0"},
        {"ReleaseSdkAd", [&] { return Text(p.ReleaseSdkAd(1)); }, "false"},
        {"ShowSdkAdView", [&] { return Text(p.ShowSdkAdView(1, 2, 3, 4, 5, 6)); }, "false"},
        {"ShowSdkAdViewEx", [&] { return Text(p.ShowSdkAdViewEx(1, 2, 3, 4, 5)); }, "false"},
        {"ShowAdBanner", [&] { return Text(p.ShowAdBanner(1, 2)); }, "false"},
        // Controls that asked for a native view draw themselves.
        {"CreateNativeView", [&] { return Text(p.CreateNativeView("", 4, 0, 0, 10, 10)); }, "\"\""},
        {"SetNativeViewButton", [&] { return Text(p.SetNativeViewButton("view1", "{}")); }, "false"},
        {"OpenStorePage", [&] { return Text(p.OpenStorePage("market://x")); }, "false"},
        {"GetConnectionType", [&] { return Text(p.GetConnectionType()); }, "0"},
        {"SetImeOpen", [&] { return Text(p.SetImeOpen(true)); }, "true"},
        {"IsImeOpen", [&] { return Text(p.IsImeOpen()); }, "-1"},
        {"SpareZeroC", [&] { return Text(p.SpareZeroC(1)); }, "0"},
        {"SpareIntB", [&] { return Text(p.SpareIntB(1, 2)); }, "-1"},
        {"SpareIntC", [&] { return Text(p.SpareIntC(1, 2, 3, 4, 5, 6)); }, "-1"},
        {"IsLocationServiceOn", [&] { return Text(p.IsLocationServiceOn()); }, "true"},
        {"SpareTrueC", [&] { return Text(p.SpareTrueC()); }, "true"},
        {"SpareTrueD", [&] { return Text(p.SpareTrueD()); }, "true"},
        {"SpareZeroD", [&] { return Text(p.SpareZeroD("x")); }, "0"},
        {"StartStorePurchase", [&] { return Text(p.StartStorePurchase("product")); }, "0"},
        {"SpareIntD", [&] { return Text(p.SpareIntD(1, "a", "b")); }, "-1"},
        {"GetBoardAudioVolume", [&] { return Text(p.GetBoardAudioVolume(1)); }, "100"},
        {"GetBoardMaxAudioVolume", [&] { return Text(p.GetBoardMaxAudioVolume(1)); }, "0"},
        {"GetWifiInfo", [&] { return Text(p.GetWifiInfo()); }, "\"{}\""},
        {"ShopLogin", [&] { return Text(p.ShopLogin()); }, "0"},
        {"ShopLogout", [&] { return Text(p.ShopLogout()); }, "0"},
        {"ShopOpenTrade", [&] { return Text(p.ShopOpenTrade("{}")); }, "0"},
        {"SetBoardFaceUse", [&] { return Text(p.SetBoardFaceUse()); }, "0"},
        {"SpareZeroE", [&] { return Text(p.SpareZeroE(1)); }, "0"},
        {"SpareZeroF", [&] { return Text(p.SpareZeroF(1)); }, "0"},
        {"SpareZeroG", [&] { return Text(p.SpareZeroG()); }, "0"},
        {"SpareTextA", [&] { return Text(p.SpareTextA(1)); }, "\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.call()) << c.operation;

    // The operations that only act answer nothing and must leave the object as it was.
    p.ClearPickState();
    p.SendSystemBroadcast("action", "extra");
    p.AddBroadcastReceiver("action");
    p.RemoveBroadcastReceiver("action");
    p.OnLoginUserChanged();
    p.SpareVoidA(1, 2, 3, 4);
    p.ReportStatEvent("event", "{}", 1);
    p.SpareVoidB(1);
    p.SpareVoidC();
    p.OpenPermissionSettings(1);
    p.OpenLocationSettings();
    p.SpareVoidD();
    p.SpareVoidE();
    p.SpareVoidF(1);
    p.EnterVideoChatRoom("room", "target");
    p.LeaveVideoChatRoom("room");
    p.HandleVideoChatUri();
    p.SetBoardAudioVolume(1, 50);
    p.SpareVoidG(1, 2, 3);
    p.ShutdownClassBoard(true);
    p.SpareVoidH(1);
    p.PlayBeeSound();
    p.SpareVoidI(1, 2, "x", 3, 4);
    p.OpenFaceRecognise(1);
    p.CloseFaceRecognise();
    p.SpareVoidJ(1, 2);
    p.SpareVoidK(1);
    p.SpareVoidL(1);
    p.SpareVoidM();
    p.SpareVoidN(1);
    p.SpareVoidO(1, 2, 3, 4);
    p.SpareVoidP(1);
    p.SetAppFlag(1);
    EXPECT_EQ(40, p.GetNextRequestId()) << "none of them takes a request id";
    EXPECT_EQ(cocos2d::CCPoint(0, 0), *p.GetViewOrigin());

    int top = 7, bottom = 8;
    bool light = true;
    p.GetStatusBarColor(&top, &bottom, &light);
    EXPECT_EQ(7, top);
    EXPECT_EQ(8, bottom);
    EXPECT_TRUE(light);
}

TEST(PlatformInterface, TheViewOriginIsKeptAsStored) {
    CPlatformInterfaceWin platform;
    platform.SetViewOrigin(cocos2d::CCPoint(12, 34));
    EXPECT_EQ(cocos2d::CCPoint(12, 34), *platform.GetViewOrigin());
}

class CountedRecorder : public CVoiceRecordBase {
public:
    CountedRecorder(std::vector<std::string>& events, std::string name)
        : events_(events), name_(std::move(name)) {}
    ~CountedRecorder() override { events_.push_back(name_ + " destroyed"); }

private:
    std::vector<std::string>& events_;
    std::string name_;
};

class PlatformToolsTest : public ::testing::Test {
protected:
    vqtest::EngineHarness harness;
    vqtest::RecordingMediaTools tools;
    vqtest::ScopedService<vqMediaToolsServices> registered{&tools};
};

TEST_F(PlatformToolsTest, AScreenCopyToolTakesTheNextIdAndReplacesTheOldOne) {
    CPlatformInterfaceWin platform;
    platform.SetNextRequestId(10);
    EXPECT_EQ(10, platform.StartScreenSnapshot(0.5f, false));
    EXPECT_EQ(11, platform.StartScreenSnapshot(1.0f, false));
    EXPECT_EQ((std::vector<std::string>{"screen copy setting 0.500000", "screen copy start 10",
                                        "screen copy destroyed", "screen copy setting 1.000000",
                                        "screen copy start 11"}),
              tools.events);

    tools.events.clear();
    tools.screenCopyStarts = false;
    EXPECT_EQ(-1, platform.StartScreenSnapshot(1.0f, false));
    EXPECT_EQ(12, platform.GetNextRequestId()) << "a tool that did not open takes no id";
}

TEST_F(PlatformToolsTest, WithoutTheToolsSubsystemNoScreenCopyToolOpens) {
    vqtest::ScopedService<vqMediaToolsServices> none{nullptr};
    CPlatformInterfaceWin platform;
    EXPECT_EQ(-1, platform.StartScreenSnapshot(1.0f, true));
    EXPECT_EQ(1, platform.GetNextRequestId());
}

TEST_F(PlatformToolsTest, TheObjectDestroysTheToolsItHoldsAndToleratesMissingOnes) {
    {
        CPlatformInterfaceWin platform;
        ASSERT_EQ(1, platform.StartScreenSnapshot(1.0f, false));
        EXPECT_TRUE(platform.SetSpeechRecorder(new CountedRecorder(tools.events, "first recorder")));
        EXPECT_TRUE(platform.SetSpeechRecorder(new CountedRecorder(tools.events, "second recorder")));
        EXPECT_TRUE(platform.SetSpeechRecorder(platform.GetSpeechRecorder())) << "the same recorder stays";
        tools.events.clear();
    }
    EXPECT_EQ((std::vector<std::string>{"screen copy destroyed", "second recorder destroyed"}), tools.events);

    tools.events.clear();
    { CPlatformInterfaceWin platform; }
    EXPECT_TRUE(tools.events.empty());
}

TEST_F(PlatformToolsTest, SeamsReachTheRegisteredTools) {
    WriteConnectivityLine("ping 127.0.0.1 ok");
    EXPECT_EQ(std::vector<std::string>{"ping 127.0.0.1 ok"}, tools.connectivityLines);
    EXPECT_EQ(nullptr, vqVideoControlHomeScene::scene(nullptr, "[1,2]", 3, "p"));
    EXPECT_EQ(std::vector<std::string>{"[1,2]|3|p"}, tools.sceneRequests);

    vqtest::ScopedService<vqMediaToolsServices> none{nullptr};
    WriteConnectivityLine("dropped");
    EXPECT_EQ(1u, tools.connectivityLines.size());
    EXPECT_EQ(nullptr, GetMediaToolsServices().CreateVideo());
}

}  // namespace
