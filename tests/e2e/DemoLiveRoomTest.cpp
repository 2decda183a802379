// Teacher Li in the live room of the demo school's lesson on air: its stream plays through the real media
// player and the teacher stops it for everybody.

#include "features/live/vqLiveLivingScene.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveChatView.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveFullScreenScene.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveQuestion.h"
#include "features/live/vqLiveRoomPages.h"
#include "features/chat/public/vqLiveRoomClient.h"
#include "features/live/vqLiveVisitFlags.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "tests/features/live/LiveTestServices.h"
#include "ui/scene/vqInputLayer.h"
#include "ui/common/vqVideoPlayerServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using vqLiveVideoV2::vqLiveItemInfo;
using vqLiveVideoV2::vqLiveLivingScene;

namespace {

// The real media player, counting the pictures it hands over.
class CountedPlayer : public live_test::ForwardingVideoPlayer {
public:
    CountedPlayer(std::unique_ptr<vqVideoPlayer> player, int* pictures)
        : ForwardingVideoPlayer(std::move(player)), m_pictures(pictures) {}
    bool FetchVideoFrame(vqVideoFrame* frame) override {
        const bool fetched = ForwardingVideoPlayer::FetchVideoFrame(frame);
        *m_pictures += fetched;
        return fetched;
    }

private:
    int* m_pictures;
};

class CountedPlayers : public vqVideoPlayerServices {
public:
    std::unique_ptr<vqVideoPlayer> CreateVideoPlayer() override {
        return std::make_unique<CountedPlayer>(real.CreateVideoPlayer(), &pictures);
    }
    live_test::RealVideoPlayers real;
    int pictures = 0;
};

class DemoLiveRoom : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override { setUpAs("teacher.li", "teach123"); }
    void setUpAs(const char* user, const char* password) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        DemoPlatformSession::SetUp();
        // The lesson's stream is cut before the rooms ask, so the waits below are on the client alone.
        ASSERT_TRUE(platform.makeVideoStream("lesson-hls-1"));
        ASSERT_TRUE(signIn(user, password));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        hub = new vqLiveVideoV2::vqLiveData();
    }
    void TearDown() override {
        live_test::LeaveScreens(harness);
        vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(false);
        hub->release();
    }
    vqLiveLivingScene* enter(const char* id, int liveType = vqLiveItemInfo::kCourse) {
        vqLiveItemInfo* lesson = vqLiveItemInfo::create();
        lesson->id = id;
        lesson->liveType = liveType;
        cocos2d::CCScene* scene = vqLiveLivingScene::scene(hub, lesson);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return static_cast<vqLiveLivingScene*>(scene->getUserObject());
    }

    CountedPlayers players;
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
    vqLiveVideoV2::vqLiveData* hub = nullptr;
};

TEST_F(DemoLiveRoom, TheLessonOnAirPlaysAndItsTeacherStopsIt) {
    vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(true);
    hub->super = true;
    vqLiveLivingScene* room = enter("L101");
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return room->videoStarted(); })) << room->statusText();
    EXPECT_EQ("", room->statusText());
    // The host's room is connected to the lesson's chat, its input bar on the chat page.
    ASSERT_NE(nullptr, room->chatView());
    EXPECT_NE(nullptr, room->chatView()->getParent());
    EXPECT_NE(nullptr, room->chat());
    EXPECT_NE(nullptr, room->inputBar()->getParent());

    room->onStopLiveClicked();
    ASSERT_FALSE(dialogs.boxes.empty());
    const size_t asked = dialogs.boxes.size();
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > asked; }));
    EXPECT_EQ("@msg_livevideo_stopsuccess", dialogs.boxes.back().text);

    // The lesson is over now: a new room has nothing to play.
    room->keyBackClicked();
    harness.step();
    vqLiveLivingScene* again = enter("L101");
    ASSERT_NE(nullptr, again);
    ASSERT_TRUE(harness.stepUntil([&] { return again->serverTime() > 0; }));
    harness.steps(3);
    EXPECT_EQ(nullptr, again->video());
}

// The picture goes on playing after the control bar's full-screen button, and again after the back key.
TEST_F(DemoLiveRoom, TheLessonOnAirIsWatchedInFullScreenAndBack) {
    vqLiveLivingScene* room = enter("L101");
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return room->videoStarted(); })) << room->statusText();
    auto playsOn = [&] {
        const int shown = players.pictures;
        return harness.stepUntil([&] { return players.pictures > shown + 2; });
    };
    ASSERT_TRUE(playsOn()) << "plays in the window";
    auto centreOf = [](cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    };
    cocos2d::CCNode* panel = room->FindControl("Panel_video");
    ASSERT_NE(nullptr, panel);
    const cocos2d::CCSize size = panel->getContentSize();
    harness.tap(panel->convertToWorldSpace(cocos2d::CCPoint(size.width / 4, size.height * 0.6f)));
    harness.step();
    ASSERT_TRUE(room->controlBar()->isVisible());
    harness.tap(centreOf(room->controlBar()->FindByName("Button_103")));
    ASSERT_TRUE(harness.stepUntil([&] { return room->fullScreen() && room->fullScreen()->isRunning(); }));
    EXPECT_EQ(room->fullScreen(), room->video()->getParent());
    ASSERT_TRUE(playsOn()) << "plays in full screen: " << room->statusText();

    room->fullScreen()->keyBackClicked();
    ASSERT_TRUE(harness.stepUntil([&] { return !room->fullScreen() && room->isRunning(); }));
    EXPECT_EQ(room->FindControl("Panel_video_0"), room->video()->getParent());
    ASSERT_TRUE(playsOn()) << "plays in the window again: " << room->statusText();
}

// Zhao Lan's recorded broadcast names its recording by its resource name: the video check gives the stream,
// which plays from the point the lesson has reached.
TEST_F(DemoLiveRoom, ARecordedBroadcastNamedByItsResourceNamePlays) {
    ASSERT_TRUE(platform.makeVideoStream("lesson-rec-3"));
    vqLiveLivingScene* room = enter("L108");
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return room->videoStarted(); })) << room->statusText();
    const int shown = players.pictures;
    ASSERT_TRUE(harness.stepUntil([&] { return players.pictures > shown + 2; })) << room->statusText();
    EXPECT_GT(room->video()->GetPlayPosition(), 600) << "the broadcast began more than ten minutes ago";
}

TEST_F(DemoLiveRoom, AnotherTeachersLessonCannotBeStopped) {
    vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(true);
    hub->super = true;
    vqLiveLivingScene* room = enter("L103");
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return room->serverTime() > 0; }));
    room->onStopLiveClicked();
    const size_t asked = dialogs.boxes.size();
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > asked; }));
    EXPECT_EQ("@msg_livevideo_stopfail", dialogs.boxes.back().text);
}

// Teacher Li's parents evening goes on air; entering adds him to its members, who are listed on their tab,
// nobody online yet.
TEST_F(DemoLiveRoom, AMeetingOnAirListsItsMembersOnTheirTab) {
    ASSERT_TRUE(platform.db().run(
        "UPDATE live_lessons SET live_state = 2, stream_video = 'lesson-hls-1' WHERE id = 'M302'"));
    vqLiveLivingScene* room = enter("M302", vqLiveItemInfo::kMeeting);
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return room->pages()->tabBar() != nullptr; })) << room->statusText();
    room->pages()->selectTab(vqLiveVideoV2::kRoomTabMembers);
    auto* list = dynamic_cast<CLCListView*>(room->FindControl("ListView_5"));
    ASSERT_NE(nullptr, list);
    CLCShowIDList* names = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        CLCBase* row = list->GetCellCount() > 1 ? CLCBase::AsControl(list->GetItemAt(1)) : nullptr;
        cocos2d::CCArray* children = row ? row->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (auto* found = dynamic_cast<CLCShowIDList*>(children->objectAtIndex(i)))
                names = found;
        return names != nullptr;
    }));
    EXPECT_EQ((std::vector<int>{1001, 1002, 1003}), names->GetIDs());
    EXPECT_EQ(3, list->GetCellCount()) << "the group's title, its names and the closing blank row";
}

// A question of the demo lesson reaches its pop-up through the real statistics route; the answer goes to
// the chat (here a line the test catches, as the demo platform has no room chat server).
TEST_F(DemoLiveRoom, AQuestionOfTheLessonIsShownAndAnswered) {
    std::vector<std::string> sent;
    vqLiveVideoV2::vqLiveQuestion* question =
        vqLiveVideoV2::vqLiveQuestion::create({[&](const std::string& line) {
                                                   sent.push_back(line);
                                                   return true;
                                               },
                                               [] { return true; }});
    question->retain();
    vqJson practise;
    practise.parse(R"({"Type":"practise","ID":4102,"Working":1})");
    question->onPractise(practise);
    ASSERT_TRUE(harness.stepUntil([&] { return question->popup() != nullptr; }));
    EXPECT_EQ(vqLiveVideoV2::kQuestionMultiple, question->kind());
    EXPECT_EQ(5, question->choiceCount());
    question->choose(1);
    question->choose(5);
    question->answer(vqLiveVideoV2::vqLiveQuestion::kSubmit);
    ASSERT_EQ(2u, sent.size());
    EXPECT_NE(std::string::npos, sent[1].find(R"("Choice":[1,5])")) << sent[1];
    question->close();
    question->release();
}

}  // namespace

class DemoLiveRoomPupil : public DemoLiveRoom {
protected:
    void SetUp() override { setUpAs("pupil01", "pupil123"); }
};

// Pupil01 in the room of the free lesson on air: the room connects to the demo's chat server, counts the
// pupil among its viewers, shows the pupil's line once and carries it to another user in it.
TEST_F(DemoLiveRoomPupil, ALineSentInTheRoomShowsOnceAndReachesAnotherViewer) {
    // Another viewer, pupil02, through the chat feature's own client with the ticket the detail gives him.
    auto ticket =
        platform.server().liveRoomTickets().issue(platform.server().sessions().open(2002), 2002, "L101");
    ASSERT_TRUE(ticket);
    std::unique_ptr<vqLiveRoomClient> other = CreateLiveRoomClient();
    other->SetServer(static_cast<uint32_t>(ticket->cid), "127.0.0.1",
                     static_cast<uint16_t>(platform.server().liveRooms().port()), 0);
    other->SetUser("pupil02", 2002);
    ASSERT_TRUE(other->Connect());

    vqLiveLivingScene* room = enter("L101");
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return room->chat() && room->chat()->IsLoggedIn(); }))
        << room->statusText();
    EXPECT_NE(nullptr, room->inputBar()->getParent());
    ASSERT_TRUE(harness.stepUntil([&] { return room->viewerCount() >= 1; }));
    ASSERT_TRUE(harness.stepUntil([&] {
        vqLiveRoomClient::Message ignored;
        while (other->Receive(&ignored)) {
        }
        return other->IsLoggedIn();
    }));

    const int lines = room->chatView()->lineCount();
    vqJson typed;
    typed.parse(R"({"Type":"text","Text":"Is a half more than a third?"})");
    ASSERT_TRUE(room->onInputBarEvent(vqInputLayer::kEventText, &typed, room->inputBar(), nullptr));
    // Shown once, on sending.
    ASSERT_EQ(lines + 1, room->chatView()->lineCount());
    EXPECT_NE(
        std::string::npos,
        room->chatView()->lineText(room->chatView()->lineCount() - 1).find("Is a half more than a third?"));

    vqLiveRoomClient::Message heard;
    ASSERT_TRUE(harness.stepUntil([&] {
        while (other->Receive(&heard))
            if (heard.kind == vqLiveRoomClient::kChat)
                return true;
        return false;
    }));
    EXPECT_EQ("Is a half more than a third?", heard.text);
    EXPECT_EQ("Ada Pupil", heard.senderName);
    EXPECT_EQ(2001, heard.senderId);

    // The other viewer's answer comes in as one line; the pupil's own line was not shown a second time.
    ASSERT_TRUE(other->SendText("Yes, it is."));
    ASSERT_TRUE(harness.stepUntil([&] { return room->chatView()->lineCount() >= lines + 2; }));
    harness.steps(5);
    EXPECT_EQ(lines + 2, room->chatView()->lineCount());
    EXPECT_NE(std::string::npos,
              room->chatView()->lineText(room->chatView()->lineCount() - 1).find("Yes, it is."));
}

namespace {

// The texts of the room's list: its text blocks and its notes.
std::vector<std::string> ListTexts(vqLiveLivingScene* room) {
    std::vector<std::string> texts;
    auto* list = dynamic_cast<CLCListView*>(room->FindControl("ListView_5"));
    for (int i = 0; list && i < list->GetCellCount(); ++i) {
        auto* row = CLCBase::AsControl(list->GetItemAt(i));
        if (auto* edit = dynamic_cast<CLCEdit*>(row))
            texts.push_back(edit->text);
        else if (auto* note = dynamic_cast<CLCText*>(row ? row->FindByName("Label_23") : nullptr))
            texts.push_back(note->text);
    }
    return texts;
}

// The lesson's seeded introduction and its teacher's show on their tabs of the room.
TEST_F(DemoLiveRoomPupil, TheLessonsIntroductionAndItsTeacherShowOnTheirTabs) {
    vqLiveLivingScene* room = enter("L101");
    ASSERT_NE(nullptr, room);
    ASSERT_TRUE(harness.stepUntil([&] { return room->pages()->tabBar() != nullptr; })) << room->statusText();
    room->pages()->selectTab(vqLiveVideoV2::kRoomTabIntroduction);
    harness.step();
    EXPECT_EQ((std::vector<std::string>{"Halves, thirds and quarters with paper strips.",
                                        "Bring a sheet of paper and a pencil: we fold, cut and compare."}),
              ListTexts(room));
    room->pages()->selectTab(vqLiveVideoV2::kRoomTabTeacher);
    harness.step();
    EXPECT_EQ((std::vector<std::string>{"Li Ming teaches maths at the Quillan Demo School and likes to show "
                                        "numbers with things you can hold."}),
              ListTexts(room));
}

}  // namespace
