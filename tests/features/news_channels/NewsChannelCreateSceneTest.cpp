/*
 * Drives the channel creation screen against a scripted session, recorded requests and recorded
 * dialogs, and checks what the screen proposes, asks and sends. Powers are set before the screen
 * is opened or its defaults are asked for, because the default name and picture are derived from
 * them. A test then taps buttons and reads the boxes, the request forms and the scene stack. Table
 * cases share one fixture, so state left by one case is cleared, popped or measured against a
 * count taken just before the next action.
 */
#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "engine/core/CCImage.h"
#include "app/common/vqSessionStoreHost.h"
#include "features/news_channels/vqNewsChannelCreateScene.h"
#include "runtime/vqReturnRecord.h"
#include "testing/RecordingSessionInfo.h"
#include "tests/engine/core/TestPictures.h"
#include "tests/features/news_channels/ChannelSettingsFixture.h"
#include "ui/widgets/content/CLCImage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace vqtest;
using Create = vqNewsChannelCreateScene;

namespace {

// Powers are filed under this app id, taken from the home screen, so that the tests fill the entry
// the creation screen reads.
constexpr int kChannelApp = vqNewsHomeScene::kAppId;

// The channels after a creation: the new channel 31 among those the user follows, and one after it.
constexpr const char* kChannelsWithNew =
    R"({"result":0,"data":[{"channel_id":7,"channel_name":"Seven","channel_type":3,"attention":1},)"
    R"({"channel_id":31,"channel_name":"Tianhe news","channel_type":1,"county":440106,"attention":1},)"
    R"({"channel_id":40,"channel_name":"Forty","channel_type":1,"attention":1,"channel_firstimg":"{\"a\":1}"}]})";

class ChannelCreation : public ChannelSettingsFixture {
protected:
    // Builds the chain of province 440000, city 440100 and county 440106. Each child takes its
    // parent's pointer, so the parent has to be added first. Names are joined from the top down,
    // which is why 440106 yields GuangdongGuangzhouTianhe.
    void SetUp() override {
        ChannelSettingsFixture::SetUp();
        CAreaInfo* province = session.addArea(440000, 1, "Guangdong");
        CAreaInfo* city = session.addArea(440100, 2, "Guangzhou", province);
        session.addArea(440106, 3, "Tianhe", city);
        // Puts an empty scene in place of the channel editor and notes the id it was opened for.
        // The lambda holds this, so TearDown has to clear the hook before the fixture is
        // destroyed.
        vqNewsChannelScreens::channelEdit = [this](int channel) {
            edited.push_back(channel);
            return cocos2d::CCScene::create();
        };
    }
    void TearDown() override {
        vqNewsChannelScreens::channelEdit = nullptr;
        ChannelSettingsFixture::TearDown();
    }
    Create* OpenCreation() { return Push<Create>(Create::scene()); }

    RecordingSessionInfo powers;
    // Declared after powers because members are destroyed in reverse order: the registration ends
    // while the object it refers to still exists.
    ScopedService<vqSessionInfoServices> powersRegistered{powers};
    std::vector<int> edited;
};

// The default name follows the first power area, then the first organisation-granted zone.
TEST_F(ChannelCreation, TheDefaultNameComesFromThePowerAreaOrTheGrantedZone) {
    session.addZone(501, 101)->m_strZoneName = "Hill School";
    // The first source that has an entry decides, even when its id resolves to nothing: area 999
    // together with zone 501 gives an empty name, not Hill School.
    struct Case {
        const char* name;
        std::vector<int> areas;
        std::vector<int> grantedAreas;
        std::vector<int> grantedZones;
        std::string expected;
    } cases[] = {
        {"an area of the power", {440106}, {}, {501}, "GuangdongGuangzhouTianhe"},
        {"an area granted by an organisation", {}, {440100}, {}, "GuangdongGuangzhou"},
        {"an unknown area, the zones not asked", {999}, {}, {501}, ""},
        {"a granted zone only", {}, {}, {501}, "Hill School"},
        {"an unknown zone", {}, {}, {777}, ""},
        {"neither", {}, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        powers.appPowers.clear();
        powers.organisePowers.clear();
        // With no areas the app gets no entry at all, which is a different state from an entry
        // holding an empty list.
        if (!c.areas.empty())
            powers.appPowers[kChannelApp] = c.areas;
        vqSessionPowerZones granted;
        granted.areas = c.grantedAreas;
        granted.schools = c.grantedZones;
        // Set in every case, so the last row also covers an organisation entry that grants
        // nothing.
        powers.organisePowers[kChannelApp] = granted;
        EXPECT_EQ(Create::DefaultName(), c.expected);
    }
}

// A school in the session wins over the area. Otherwise the area's level picks the picture: level
// 3 gives qu.png, level 2 shi.png and level 1 sheng.png. An id the session does not know gives an
// empty path.
TEST_F(ChannelCreation, TheDefaultPictureFollowsTheSchoolOrTheAreaLevel) {
    session.addArea(0, 0, "Nation");
    struct Case {
        const char* name;
        int area;  // 0 none
        bool school;
        std::string expected;
    } cases[] = {
        {"a school record, whatever the area", 440106, true, "ui/NewsScene/xue.png"},
        {"a county", 440106, false, "ui/NewsScene/qu.png"},
        {"a city", 440100, false, "ui/NewsScene/shi.png"},
        {"a province", 440000, false, "ui/NewsScene/sheng.png"},
        {"an unknown area", 999, false, ""},
        {"no power area", -1, false, ""},
    };
    CSchoolInfo school(std::make_shared<const vqSessionStoreHost>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        powers.appPowers.clear();
        // A value of -1 leaves the app without an entry; other values become a list of one, so 999
        // is a power whose area cannot be found.
        if (c.area != -1)
            powers.appPowers[kChannelApp] = {c.area};
        session.school = c.school ? &school : nullptr;
        EXPECT_EQ(Create::DefaultPicture(), c.expected);
    }
    // The school is a local while the session belongs to the fixture, so the pointer is withdrawn
    // before the object goes out of scope.
    session.school = nullptr;
}

// The counters count characters, not bytes; the creation name editor refuses only the platform's own name.
TEST_F(ChannelCreation, TheEditorsCountCharactersAndHandTheTextBack) {
    powers.appPowers[kChannelApp] = {440106};
    Create* screen = OpenCreation();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Label("_UserNickName"), "GuangdongGuangzhouTianhe");
    struct Case {
        const char* button;
        std::string typed;
        // Characters still free, out of 30 for the name and 40 for the synopsis. Ten Chinese
        // characters leave 20, where counting their 30 bytes would leave 0; "Our news" has 8
        // characters and leaves 32.
        std::string counter;
        std::vector<std::string> told;
        // True when confirming is refused and the editor remains on top.
        bool stays;
    } cases[] = {
        // Ten Chinese characters, three bytes each.
        {"Button_13",
         "\xe5\xa4\xa9\xe6\xb2\xb3\xe5\x8c\xba\xe6\x95\x99\xe8\x82\xb2\xe6\x96\xb0\xe9\x97\xbb\xe9\xa2\x91"
         "\xe9\x81\x93\xe5\x8f\xb0",
         "20",
         {},
         false},
        {"Button_13", "Quillan", "23", {"@msg_news_nouse_vqzo"}, true},
        {"Button_13", "", "30", {}, false},
        {"Button_13", std::string(30, 'n'), "0", {}, false},
        {"Button_21", "Our news", "32", {}, false},
        {"Button_21", std::string(40, 's'), "0", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.boxes.clear();
        TapLater(c.button);
        ASSERT_NE(OnTop<vqNewsChannelTextEditor>(), nullptr);
        // A fatal failure inside a helper only returns from that helper, so the macro is needed to
        // end the test here as well.
        ASSERT_NO_FATAL_FAILURE(Type(c.typed));
        // Read before confirming, since an accepted text closes the editor and its counter with
        // it.
        EXPECT_EQ(Counter(), c.counter);
        TapLater("Button_22_0");
        EXPECT_EQ(dialogs.boxTexts(), c.told);
        EXPECT_EQ(OnTop<vqNewsChannelTextEditor>() != nullptr, c.stays);
        if (c.stays) {
            // A refused editor is still on the stack and would receive the next case's taps, so it
            // is popped by hand.
            harness.director().popScene();
            harness.step();
            continue;
        }
        const bool name = std::string(c.button) == "Button_13";
        EXPECT_EQ(name ? screen->GetChannelName() : screen->GetSynopsis(), c.typed);
        EXPECT_EQ(Label(name ? "_UserNickName" : "blurb"), c.typed);
    }
}

// An empty name is refused; without a cover the user is asked first, and only OK creates.
TEST_F(ChannelCreation, CreatingAsksForANameAndForTheDefaultPicture) {
    // Area 999 is not in the session, so the default name is empty and the first tap runs into the
    // name check.
    powers.appPowers[kChannelApp] = {999};
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    Create* screen = OpenCreation();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetChannelName(), "");
    TapLater("Button_19_0");
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_enter_channle_name"});
    screen->SetChannelName("Tianhe news");
    dialogs.boxes.clear();
    TapLater("Button_19_0");
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_is_use_def_pic"});
    dialogs.press(DialogAnswer::Cancel);
    // Gives a request time to go out, so that finding none afterwards means something.
    harness.steps(2);
    EXPECT_TRUE(server.requestsTo("/edunews/createChannel.ashx").empty());
}

// The reply's id becomes the managed channel and the editing screen takes the creation screen's place.
TEST_F(ChannelCreation, ACreatedChannelIsManagedAndItsEditorReplacesTheCreation) {
    struct Case {
        // The server returns the new id as text in msg. "31" becomes 31, while text that is not a
        // number gives id 0 and the editor is still opened.
        const char* msg;
        int id;
    } cases[] = {{"31", 31}, {"new", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        ASSERT_NO_FATAL_FAILURE(OpenHome(true));
        edited.clear();
        news.Reply("createChannel", std::string(R"({"result":0,"msg":")") + c.msg + "\"}");
        news.Reply("getUserChannelRelation", kChannelsWithNew);
        // Taken before the creation screen is pushed, to prove later what lies directly under the
        // editor.
        cocos2d::CCScene* below = harness.director().getSceneStackTopScene();
        Create* screen = OpenCreation();
        ASSERT_NE(screen, nullptr);
        screen->SetChannelName("Tianhe news");
        // Looks like a text key on purpose: the form has to carry it exactly as entered, not a
        // looked-up text.
        screen->SetSynopsis("@news_all_news");
        const size_t sent = server.requestsTo("/edunews/createChannel.ashx").size();
        dialogs.boxes.clear();
        TapLater("Button_19_0");
        dialogs.press(DialogAnswer::Ok);
        // Waits for both effects, since the editor opening and the waiting box closing need not
        // fall in the same step.
        ASSERT_TRUE(harness.stepUntil([&] { return !edited.empty() && !dialogs.IsWaitingBoxShown(); }));
        const std::vector<RecordedRequest> creates = server.requestsTo("/edunews/createChannel.ashx");
        ASSERT_EQ(creates.size(), sent + 1);
        EXPECT_EQ(creates.back().form,
                  (NameValues{{"cimg", ""}, {"came", "Tianhe news"}, {"csyno", "@news_all_news"}}));
        EXPECT_EQ(edited, std::vector<int>{c.id});
        vqNewsHomeScene* home = vqNewsHomeScene::Registered();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->GetManagedChannelId(), c.id);
        ASSERT_EQ(home->Channels().size(), 3u);
        // The start picture arrives as JSON inside a JSON string; after one round of unescaping
        // the record holds the inner text.
        EXPECT_EQ(home->Channels()[2].startImage, R"({"a":1})");
        EXPECT_EQ(OnTop<Create>(), nullptr);
        // One pop has to reach the scene from before the creation. Had the editor been pushed on
        // top instead of replacing it, the creation screen would appear here.
        harness.director().popScene();
        harness.step();
        EXPECT_EQ(harness.director().getSceneStackTopScene(), below);
        harness.director().popToRootScene();
        harness.steps(2);
    }
}

// A refused creation leaves the screen as it was, and it may be tried again.
TEST_F(ChannelCreation, ARefusedCreationKeepsTheScreen) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    news.Reply("createChannel", R"({"result":3,"msg":"You manage a channel already."})");
    Create* screen = OpenCreation();
    ASSERT_NE(screen, nullptr);
    screen->SetChannelName("Tianhe news");
    // Opening the home may already have asked for the relations, so only growth beyond this count
    // would show a reload.
    const size_t relations = server.requestsTo("/edunews/getUserChannelRelation.ashx").size();
    for (int attempt = 0; attempt < 2; ++attempt) {
        dialogs.boxes.clear();
        TapLater("Button_19_0");
        dialogs.press(DialogAnswer::Ok);
        ASSERT_TRUE(harness.stepUntil([&] {
            // The count is absolute: attempt 0 waits for one request and attempt 1 for two, which
            // proves that the second tap really sends again.
            return server.requestsTo("/edunews/createChannel.ashx").size() ==
                       static_cast<size_t>(attempt + 1) &&
                   !dialogs.IsWaitingBoxShown();
        }));
        // Compares the pointer, so a newly built screen of the same type would not pass.
        EXPECT_EQ(OnTop<Create>(), screen);
    }
    EXPECT_TRUE(edited.empty());
    EXPECT_EQ(server.requestsTo("/edunews/getUserChannelRelation.ashx").size(), relations);
}

// A clipped cover is kept until the pop-up's default button drops it; creating then asks again.
TEST_F(ChannelCreation, TheDefaultButtonDropsAPickedCover) {
    // Provides a default name, so the final tap gets past the name check and reaches the picture
    // question.
    powers.appPowers[kChannelApp] = {440106};
    Create* screen = OpenCreation();
    ASSERT_NE(screen, nullptr);
    cocos2d::image::Pixels pixels;
    pixels.width = pixels.height = 64;
    pixels.rgba.assign(64 * 64 * 4, 120);
    auto* image = new cocos2d::CCImage();
    ASSERT_TRUE(image->initWithPixels(pixels, false));
    // The call returns true for result 2 as well, so the return value does not tell whether a
    // cover was taken; the path does.
    EXPECT_TRUE(screen->SaveReturnedImage(2, image, nullptr, nullptr));
    EXPECT_EQ(screen->GetPickedCover(), "") << "only a confirmed crop is a cover";
    EXPECT_TRUE(screen->SaveReturnedImage(1, image, nullptr, nullptr));
    // Drops the test's own reference. The cover is then checked as a file on disk and no longer
    // depends on this image.
    image->release();
    ASSERT_NE(screen->GetPickedCover(), "");
    EXPECT_TRUE(std::filesystem::exists(screen->GetPickedCover()));

    TapLater("Button_8");
    ASSERT_NE(screen->GetCoverPopup(), nullptr);
    TapLater("Button_5");
    EXPECT_EQ(screen->GetCoverPopup(), nullptr);
    EXPECT_EQ(screen->GetPickedCover(), "");
    dialogs.boxes.clear();
    TapLater("Button_19_0");
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_is_use_def_pic"});
}

// An animated picture is refused before the crop screen; a still one goes on to it.
TEST_F(ChannelCreation, AnAnimatedCoverIsRefused) {
    Create* screen = OpenCreation();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> told;
    } cases[] = {
        {"moving.gif",
         enginetest::makeGif(60, 60, {{0, 0, 60, 60, 1, 10}, {0, 0, 60, 60, 2, 10}}),
         {"@msg_no_dynamic_img"}},
        {"still.png",
         enginetest::makePng(60, 60,
                             [](int, int) {
                                 return enginetest::Rgba{9, 9, 9, 255};
                             }),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // QUILLAN_HOME has to be set, because a path cannot be built from a null pointer.
        const std::filesystem::path path = std::filesystem::path(std::getenv("QUILLAN_HOME")) / c.name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the screen is given the path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        dialogs.boxes.clear();
        vqReturnRecord picked;
        picked.type = 2;
        picked.hasData = true;
        picked.data = path.string();
        static_cast<CEasyScene*>(screen)->OnReturnBuf(picked);
        harness.steps(2);
        EXPECT_EQ(dialogs.boxTexts(), c.told);
        // Empty for the still picture too: being picked is not enough, a cover exists only after
        // the crop is confirmed.
        EXPECT_EQ(screen->GetPickedCover(), "");
        // Cuts the stack back to two scenes, removing a crop screen if one was opened while
        // keeping the creation screen for the next case.
        harness.director().popToSceneStackLevel(2);
        harness.step();
    }
}

}  // namespace
