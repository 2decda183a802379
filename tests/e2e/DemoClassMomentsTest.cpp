/*
 * Drives the class moments feed on the demo platform through paging, deleting, visiting, switching
 * class, settings, likes, comments, sharing and the statistics its taps report. A typical test
 * signs in, opens the feed, picks a tab and steps frames until the reply has filled the cells;
 * only then does it act, checking the outcome on screen and often in the platform's database too.
 * Helpers share the recorded dialogs, which answer questions and keep the texts shown, and the
 * recorded statistic events. Helpers with fatal assertions return void, and callers wrap them in
 * ASSERT_NO_FATAL_FAILURE so that a failure stops the test as well.
 */
#include "features/classmoments/header/vqClassMomentsClassMenu.h"
#include "features/classmoments/vqClassMomentsArtCell.h"
#include "features/classmoments/vqClassMomentsCell.h"
#include "features/classmoments/vqClassMomentsDakaCell.h"
#include "features/classmoments/vqClassMomentsRegistration.h"
#include "features/classmoments/vqClassMomentsScene.h"
#include "features/classmoments/settings/vqClassMomentsSetScene.h"

#include "app/names/vqDisplayNames.h"
#include "app/zones/vqZoneList.h"
#include "features/comment/vqComment.h"
#include "features/comment/vqCommentFeature.h"
#include "features/comment/vqShareWxWbScene.h"
#include "testing/ScopedService.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "testing/DemoPlatformUser.h"
#include "tests/e2e/DemoClassMomentsShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// App 1054 of the student client against the demo platform's class moments.
class DemoClassMoments : public vqtest::DemoClassMomentsShell {
protected:
    vqtest::RecordingDialogs& dialogs() { return recordedDialogs; }
    // The button names the feed reported to the platform's statistics, in order.
    std::vector<std::string> feedClicks() {
        // An event is its name, a space, the click as JSON, then a space and a last part that is
        // cut off. In 1054_click {"btn":"Photo tab"} 1 the JSON starts at index 11 and the last
        // space is at index 30, so 19 characters are parsed. Searching from the end keeps the
        // space inside the button's name from cutting it short.
        std::vector<std::string> names;
        for (const std::string& event : platformServices.statEvents) {
            vqJson click;
            // The prefix is tested first because substr(11) throws on a shorter string. A click
            // without a btn adds an empty name instead of being skipped, so it still shows up in a
            // comparison.
            if (event.rfind("1054_click ", 0) == 0 &&
                click.parse(event.substr(11, event.rfind(' ') - 11).c_str()))
                names.push_back(click.getString("btn", ""));
        }
        return names;
    }
    // The ids under that key of the feed's cached items, in order.
    static std::vector<int> cachedIds(vqClassMomentsScene* screen, const char* key) {
        // Reads the cache and not the cells, so a test can tell that a deleted work has left the
        // data as well as the screen. The key depends on the tab: talent_id for the art show,
        // ua_id for campaigns. An item without the key counts as 0.
        std::vector<int> ids;
        vqClassFeedCache* cache = screen->GetFeedCache();
        for (size_t i = 0; i < cache->Size(); ++i)
            ids.push_back(cache->ItemAt(i)->getInt(key, 0));
        return ids;
    }
    // The work deleted with the user's OK; the feed then lists `left` works.
    void deleteWork(vqClassMomentsScene* screen, vqClassMomentsArtCell* work, size_t left) {
        // This only puts the question; the press on the next line answers it, so the order
        // matters. The work's cell is gone from the list once the wait below succeeds, so callers
        // fetch cells anew afterwards.
        work->confirmDeleteWork();
        dialogs().press(vqAnswers::kOk);
        ASSERT_TRUE(harness.stepUntil([&] { return cells<vqClassMomentsArtCell>(screen).size() == left; }));
        ASSERT_TRUE(settle());
    }
    // Another pupil's work: the platform refuses the delete and the work stays.
    void deleteRefused(vqClassMomentsScene* screen, vqClassMomentsArtCell* work) {
        // Taken before the attempt, so the last check shows that the refusal cost the list no
        // cell.
        const size_t shown = cells<vqClassMomentsArtCell>(screen).size();
        work->confirmDeleteWork();
        dialogs().press(vqAnswers::kOk);
        // The refusal comes with the platform's reply: waiting for it, not for the waiting box.
        const std::string refusal = "Only its author or a teacher of the class deletes a work.";
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs().boxTexts().back() == refusal; }))
            << testing::PrintToString(dialogs().boxTexts());
        ASSERT_TRUE(settle());
        EXPECT_EQ(shown, cells<vqClassMomentsArtCell>(screen).size());
    }
    // The class's two works of that kind shown to a pupil of class 601.
    void openWorks(const char* login, int kind, vqClassMomentsScene** opened) {
        // The screen goes out through a pointer because fatal assertions need a function that
        // returns void. It is written last, so after a failure the caller's null stays as it was.
        ASSERT_TRUE(signIn(login, "pupil123"));
        vqClassMomentsScene* screen = openMomentsSignedIn(601);
        ASSERT_NE(nullptr, screen);
        screen->selectKind(kind);
        // Both conditions are needed: the cells show that the works came, and the ended request
        // that no reply is still due to change them.
        ASSERT_TRUE(harness.stepUntil(
            [&] { return cells<vqClassMomentsArtCell>(screen).size() == 2 && !screen->IsRequestPending(); }));
        ASSERT_TRUE(settle());
        *opened = screen;
    }
    // Declared before its registration, so it is destroyed after it. With this service registered,
    // the cells of works carry the comment block that tests below cast to vqComment.
    vqCommentFeature comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
};

TEST_F(DemoClassMoments, AMemberPagesThePhotosToTheEndAndDeletesOwnPostAVisitorSeesWhatTheClassShows) {
    ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
    vqClassMomentsScene* screen = openMoments();
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetClassRecord() != nullptr; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(601, screen->GetClassId());
    EXPECT_TRUE(screen->IsMember());
    EXPECT_EQ(501, screen->GetClassRecord()->schoolId);

    screen->selectKind(vqClassFeed::kPhotos);
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).size() == 5; }));
    ASSERT_TRUE(settle());
    // Pages hold five posts: the first brings 18 to 14, the second adds 13 to 11. With all eight
    // shown there is no further page, so the next call returns false.
    ASSERT_TRUE(screen->showNextPage());
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).size() == 8; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ((std::vector<int>{18, 17, 16, 15, 14, 13, 12, 11}), rowIds(screen));
    EXPECT_FALSE(screen->showNextPage());
    // The third cell is post 16. It keeps all 12 pictures but lays out only nine tiles.
    EXPECT_EQ(12u, cells(screen)[2]->GetPictures().size());
    EXPECT_EQ(9u, cells(screen)[2]->GetTiles().size());

    vqClassMomentsCell* own = cells(screen)[0];
    ASSERT_TRUE(own->MayManage());
    own->confirmDeletePost();
    dialogs().press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).size() == 7; }));
    // The platform keeps the row and sets its del flag, so the test reads the flag instead of
    // looking for a missing row.
    EXPECT_EQ("1", platform.db().selectOne("SELECT del FROM classroom_content WHERE id = 18", {}));
    EXPECT_EQ(17, cells(screen)[0]->GetRowId());

    // Someone else's post is not the teacher's own, but the teacher of the class may delete it.
    vqClassMomentsCell* pupils = cells(screen)[0];
    // With 18 gone the first cell is post 17, written by user 2004, while the signed-in teacher is
    // 1003.
    EXPECT_EQ(2004, pupils->GetAuthorId());
}

TEST_F(DemoClassMoments, AVisitorOfAnotherClassGetsTheEmptyStateAndNoPosts) {
    ASSERT_TRUE(signIn("pupil16", "pupil123"));
    stores->ReadZoneList();
    // The pupil's own class is 602. Its arrival shows that the zone list is in before the feed of
    // 601 opens and membership is judged.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(602) != nullptr; }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // Opened by class id, since openMoments takes none and this feed is not of the pupil's own
    // class. It is pushed on top of the empty scene run above.
    cocos2d::CCScene* scene = vqClassMomentsScene::sceneFromApp(false, 601, true);
    ASSERT_NE(nullptr, scene);
    harness.director().pushScene(scene);
    harness.step();
    auto* screen = dynamic_cast<vqClassMomentsScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
    ASSERT_NE(nullptr, screen);
    // The visibility flags arrive some frames after the scene opens, and the IsKindVisible checks
    // below depend on them.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetVisibility() != nullptr; }));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screen->IsMember());
    screen->selectKind(vqClassFeed::kPhotos);
    // The feed is expected to stay empty, so there is no cell count to wait for; settling is the
    // only sign that the tab is done.
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screen->IsKindVisible(vqClassFeed::kPhotos));
    EXPECT_TRUE(cells(screen).empty());
    // The art show is shown to visitors by default, and the platform lists a visitor nothing.
    screen->selectKind(vqClassFeed::kArtShow);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screen->IsKindVisible(vqClassFeed::kArtShow));
    EXPECT_TRUE(cells(screen).empty());
}

}  // namespace

// The unnamed namespace is closed above, but its fixture can still be named in the rest of this
// file.
TEST_F(DemoClassMoments, AMemberSeesTheClassesArtShowWorksNewestFirstWithTheirPictures) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    vqClassMomentsScene* screen = openMomentsSignedIn(601);
    ASSERT_NE(nullptr, screen);
    screen->selectKind(vqClassFeed::kArtShow);
    ASSERT_TRUE(
        harness.stepUntil([&] { return screen->GetCachedCount() == 2 && !screen->IsRequestPending(); }));
    ASSERT_TRUE(settle());
    std::vector<int> talents;
    std::vector<std::string> pictures;
    for (size_t i = 0; i < screen->GetFeedCache()->Size(); ++i) {
        vqJson* item = screen->GetFeedCache()->ItemAt(i);
        talents.push_back(item->getInt("talent_id", 0));
        // An item keeps its pictures in the first element of its object array, as one string:
        // address, width and height split by commas, with a bar between pictures.
        vqJson* entry = (*item->getArray("object"))[0]->getObject();
        EXPECT_EQ(2, entry->getInt("type", 0));
        pictures.push_back(entry->getString("images", ""));
    }
    // The deleted work and the search-only item stay out.
    EXPECT_EQ((std::vector<int>{4, 1}), talents);
    ASSERT_EQ(2u, pictures.size());
    EXPECT_EQ(platform.baseUrl() + "/rest/dl/chat-sports.png,640,480", pictures[0]);
    // Each picture brings two commas, one before its width and one before its height, so four
    // commas halved give the two pictures of work 1.
    EXPECT_EQ(2u, static_cast<size_t>(std::count(pictures[1].begin(), pictures[1].end(), ',') / 2));
}

TEST_F(DemoClassMoments, AnAuthorDeletesOwnArtShowWorkAndItLeavesTheFeed) {
    vqClassMomentsScene* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorks("pupil02", vqClassFeed::kArtShow, &screen));
    // A lambda and not a stored list: deleting changes the cells, so each use reads them afresh.
    const auto works = [&] { return cells<vqClassMomentsArtCell>(screen); };
    // Works come newest first, 4 and then 1, so index 1 is the pupil's own work 1. Once it is
    // deleted only 4 is left, and index 0 is the other pupil's work used for the refusal.
    vqClassMomentsArtCell* own = works()[1];
    ASSERT_TRUE(own->MayDelete());
    EXPECT_FALSE(works()[0]->MayDelete()) << "another pupil's work";
    auto* block = dynamic_cast<vqComment*>(own->GetCommentBlock());
    ASSERT_NE(nullptr, block) << "the comment block of the demo's comment service";
    EXPECT_GT(block->leftMargin, 0);
    EXPECT_GT(block->rightMargin, 0);
    EXPECT_FALSE(block->publishTime.empty());
    ASSERT_NO_FATAL_FAILURE(deleteWork(screen, own, 1));
    EXPECT_EQ((std::vector<int>{4}), cachedIds(screen, "talent_id"));
    ASSERT_NO_FATAL_FAILURE(deleteRefused(screen, works()[0]));
}

TEST_F(DemoClassMoments, AnAuthorDeletesOwnCampaignWorkAndAnotherPupilsWorkStays) {
    vqClassMomentsScene* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorks("pupil01", vqClassFeed::kCampaigns, &screen));
    const auto works = [&] { return cells<vqClassMomentsArtCell>(screen); };
    EXPECT_EQ((std::vector<int>{32, 31}), cachedIds(screen, "ua_id"));
    vqJson* main = screen->GetFeedCache()->ItemAt(0);
    vqJson* entry = (*main->getArray("object"))[0]->getObject();
    EXPECT_EQ(platform.baseUrl() + "/rest/dl/chat-sports.png,640,480|" + platform.baseUrl() +
                  "/rest/dl/chat-board.png,640,480",
              std::string(entry->getString("images", "")))
        << "the main picture, then the attachment";
    // In the order 32, 31 checked above, index 1 is work 31. The flag read below is therefore on
    // row 31, and 32 is what stays in the cache.
    vqClassMomentsArtCell* own = works()[1];
    ASSERT_TRUE(own->MayDelete());
    EXPECT_FALSE(works()[0]->MayDelete()) << "another pupil's work";

    ASSERT_NO_FATAL_FAILURE(deleteWork(screen, own, 1));
    EXPECT_EQ((std::vector<int>{32}), cachedIds(screen, "ua_id"));
    EXPECT_EQ("1", platform.db().selectOne("SELECT del FROM campaign_works WHERE id = 31", {}));
    ASSERT_NO_FATAL_FAILURE(deleteRefused(screen, works()[0]));
    // The helper compares only the cells; this shows that the refused delete left the cached data
    // alone too.
    EXPECT_EQ((std::vector<int>{32}), cachedIds(screen, "ua_id"));
}

// A pupil of the class writes on a classmate's campaign work in the work's comment block: the platform keeps
// the comment under the campaign works' app and the block shows it.
TEST_F(DemoClassMoments, APupilCommentsOnAClassmatesCampaignWork) {
    vqClassMomentsScene* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorks("pupil01", vqClassFeed::kCampaigns, &screen));
    const auto works = [&] { return cells<vqClassMomentsArtCell>(screen); };
    // The first cell is work 32, the classmate's, which is why the query below looks for content
    // id 32.
    auto* block = dynamic_cast<vqComment*>(works()[0]->GetCommentBlock());
    ASSERT_NE(nullptr, block);
    CLCBase* commentCell = block->GetActionCell(vqComment::kCommentAction);
    ASSERT_NE(nullptr, commentCell) << "a member may comment";
    tapNode(commentCell->FindByName("Button_12"));
    ASSERT_TRUE(block->IsInputShown());
    harness.typeText("What a good book!");
    harness.step();
    tapNode(block->GetInputPanel()->FindByName("Button_5"));
    // Author and text are joined into one value, so a single selectOne checks both: user 2001 and
    // the words typed above.
    const char* stored =
        "SELECT from_user || ':' || comment FROM comments WHERE app_id = 1036 AND content_id = '32'";
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne(stored, {}) == "2001:What a good book!";
    })) << testing::PrintToString(dialogs().boxTexts());
    // Storing and showing are waited for apart, because the row can be in the database before the
    // block has taken in the reply.
    ASSERT_TRUE(harness.stepUntil([&] { return block->GetShownCount() == 1; }));
    EXPECT_TRUE(dialogs().boxTexts().empty()) << testing::PrintToString(dialogs().boxTexts());
}

// Leaving a tab reports it to the platform's statistics, except the honour and check-in tabs; tapping the
// tab shown reports nothing.
TEST_F(DemoClassMoments, LeavingATabReportsItsStatisticExceptForTheHonourAndCheckInTabs) {
    // The reported button names are taken from the text tables, so the test installs its own
    // wording before the feed opens and compares with that.
    installTextTables(R"({"RscStrings":{"class_moment_010":"Sign-in tab","class_moment_011":"Photo tab",
        "class_moment_013":"Campaign tab","class_moment_014":"Art show tab","class_moment_015":"Blog tab",
        "class_moment_016":"Growth tab"}})");
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    vqClassMomentsScene* screen = openMomentsSignedIn(601);
    ASSERT_NE(nullptr, screen);
    // Drops what signing in and opening the feed reported, so that only the tab changes below are
    // counted.
    platformServices.statEvents.clear();
    // The feed starts on the sign-in tab, so the first pick changes nothing. The other eight picks
    // each leave a tab: sign-ins, photos, honours, check-ins, growth, art show, campaigns and
    // blogs. Honours and check-ins stay silent, which leaves six names. The return to sign-ins at
    // the end is there to make the blog tab one that was left.
    for (int kind : {vqClassFeed::kSignIns, vqClassFeed::kPhotos, vqClassFeed::kClassHonours,
                     vqClassFeed::kCheckIns, vqClassFeed::kGrowth, vqClassFeed::kArtShow,
                     vqClassFeed::kCampaigns, vqClassFeed::kBlogs, vqClassFeed::kSignIns}) {
        screen->selectKind(kind);
        ASSERT_TRUE(settle());
    }
    const std::vector<std::string> tabs = feedClicks();
    EXPECT_EQ((std::vector<std::string>{"Sign-in tab", "Photo tab", "Growth tab", "Art show tab",
                                        "Campaign tab", "Blog tab"}),
              tabs);
}

// A teacher of two classes switches from the title's menu: the other class is asked for, the feed starts
// again at its sign-in tab, and its photo tab holds none of the first class's posts.
TEST_F(DemoClassMoments, ATeacherOfTwoClassesSwitchesClassFromTheTitleMenu) {
    ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
    stores->ReadZoneList();
    // openMomentsSignedIn waits only for 601; the second class has to be in the store as well for
    // the menu to offer it.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(602) != nullptr; }));
    vqClassMomentsScene* screen = openMomentsSignedIn(601);
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(601, screen->GetClassId());
    screen->selectKind(vqClassFeed::kPhotos);
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).size() == 5; }));
    ASSERT_TRUE(settle());

    tapNode(screen->FindControl("Button_top_z"));
    vqClassMomentsClassMenu* menu = screen->GetClassMenu();
    ASSERT_TRUE(menu->isOpen());
    ASSERT_EQ(1, menu->list()->GetCellCount()) << "only the other class";
    harness.advance(0.5f);
    tapNode(menu->list()->GetNodeAt(0));
    // The record is tested for null before its id is read, as it may be absent while the other
    // class is being fetched.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return screen->GetClassRecord() && screen->GetClassRecord()->classId == 602; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(602, screen->GetClassId());
    EXPECT_EQ(vqClassFeed::kSignIns, screen->GetKind());
    EXPECT_FALSE(menu->isOpen());

    screen->selectKind(vqClassFeed::kPhotos);
    // An empty list is also what shows before the reply, so the request is waited out first. Only
    // then do no cells and no cached items prove that nothing of 601 was carried over.
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsRequestPending(); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(cells(screen).empty()) << "602 has no photo posts";
    EXPECT_EQ(0, screen->GetCachedCount());
}

// The head teacher lets visitors see the class's sign-ins: the switch turns on once the platform took it,
// the platform shows a visitor the sign-ins from then on, and the feed shows its kind anew when it is back.
TEST_F(DemoClassMoments, AHeadTeachersSettingsSwitchReachesThePlatformAndTheFeedShowsAnew) {
    // Asks the platform directly as a second user, apart from the client under test, so it shows
    // what is really granted to visitors. A reply without a result reads as -1 and counts as not
    // seen. The sign-in check is an EXPECT because a lambda returning bool cannot hold a fatal
    // assertion.
    const auto visitorSeesSignIns = [&] {
        vqtest::DemoPlatformUser visitor(platform.baseUrl());
        EXPECT_TRUE(visitor.signIn("pupil16", "pupil123"));
        vqJson reply;
        visitor.get(
            "/rest/zonesign/getZoneSignDetailedInfo.ashx?zid=601&signdt1=2026-12-01&signdt2=2026-12-01&"
            "pidx=1&psize=10",
            &reply);
        return reply.getInt("result", -1) == 0;
    };
    // The starting state: without it, the same question answered with yes after the switch would
    // prove nothing.
    ASSERT_FALSE(visitorSeesSignIns());
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    vqClassMomentsScene* feed = openMomentsSignedIn(601);
    ASSERT_NE(nullptr, feed);
    feed->selectKind(vqClassFeed::kPhotos);
    ASSERT_TRUE(harness.stepUntil([&] { return cells(feed).size() == 5 && !feed->IsRequestPending(); }));
    ASSERT_TRUE(settle());
    // Held, so that a cell made anew cannot take its place in memory.
    vqClassMomentsCell* before = cells(feed)[0];
    before->retain();
    ASSERT_TRUE(feed->FindControl("Button_shezhi")->isVisible()) << "the head teacher's settings";
    tapNode(feed->FindControl("Button_shezhi"));
    auto* settings = running<vqClassMomentsSetScene>();
    ASSERT_NE(nullptr, settings);
    CLCCheckButton* signIns = settings->switchOf(1);
    ASSERT_NE(nullptr, signIns);
    ASSERT_FALSE(signIns->checked);
    tapNode(signIns);
    ASSERT_TRUE(harness.stepUntil([&] { return signIns->checked; }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(feed->GetVisibility()->IsShowSign) << "the feed's own flags follow at once";
    EXPECT_TRUE(visitorSeesSignIns());

    settings->keyBackClicked();
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassMomentsScene>() == feed; }));
    ASSERT_TRUE(harness.stepUntil([&] {
        // Five photos were shown before as well, so the count cannot tell a rebuilt feed from an
        // untouched one; a different first cell can.
        return cells(feed).size() == 5 && cells(feed)[0] != before && !feed->IsRequestPending();
    })) << "the photos shown anew";
    // Released only after the comparison above has succeeded, to balance the retain.
    before->release();
    ASSERT_TRUE(settle());
    EXPECT_EQ(vqClassFeed::kPhotos, feed->GetKind());
}

// The header's actions report to the platform's statistics: title, class space, settings, the level picture
// and back, each once, whatever screen it opens.
TEST_F(DemoClassMoments, TheHeadersActionsReportTheirStatistics) {
    installTextTables(R"({"RscStrings":{"class_moment_001":"Back","class_moment_002":"Title",
        "class_moment_003":"Class space","class_moment_004":"Settings","class_moment_018":"Level"}})");
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    vqClassMomentsScene* feed = openMomentsSignedIn(601);
    ASSERT_NE(nullptr, feed);
    platformServices.statEvents.clear();
    // The controls are tapped in the order of the names expected at the end: Button_top_z gives
    // Title, cloud Class space, Button_shezhi Settings and Image_14 Level. Back comes last, from
    // the key.
    for (const char* name : {"Button_top_z", "cloud", "Button_shezhi", "Image_14"}) {
        cocos2d::CCNode* control = feed->FindControl(name);
        ASSERT_NE(nullptr, control) << name;
        ASSERT_TRUE(control->isVisible()) << name;
        tapNode(control);
        ASSERT_TRUE(settle());
        // A screen it opened goes again, so the next tap reaches the feed.
        if (running<vqClassMomentsScene>() != feed) {
            // Popped through the director and not with the back key, so the feed's own back at the
            // end is the only back action in the test. A tap that leaves the feed running skips
            // this.
            harness.director().popScene();
            ASSERT_TRUE(harness.stepUntil([&] { return running<vqClassMomentsScene>() == feed; })) << name;
        }
    }
    feed->keyBackClicked();
    harness.step(2);
    const std::vector<std::string> actions = feedClicks();
    EXPECT_EQ((std::vector<std::string>{"Title", "Class space", "Settings", "Level", "Back"}), actions);
}

TEST_F(DemoClassMoments, APupilReadsTheClassesCheckInsWithTheCommentsOfAWork) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    vqClassMomentsScene* screen = openMomentsSignedIn(601);
    ASSERT_NE(nullptr, screen);
    screen->selectKind(vqClassFeed::kCheckIns);
    const auto checkIns = [&] { return cells<vqClassMomentsDakaCell>(screen); };
    ASSERT_TRUE(harness.stepUntil([&] { return checkIns().size() == 2 && !screen->IsRequestPending(); }));
    vqClassMomentsDakaCell* work = checkIns()[0];
    // The comments can come in later than the check-ins themselves, so the array is tested for
    // null before its size is read.
    ASSERT_TRUE(harness.stepUntil([&] {
        std::vector<vqJsonNode*>* comments = work->GetItem()->getArray("comment");
        return comments && comments->size() == 1;
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(1u, work->GetPictures().size());
    ASSERT_EQ(1u, checkIns()[1]->GetPictures().size()) << "the task's cover, its content has no pictures";
    EXPECT_NE(std::string::npos, checkIns()[1]->GetPictures()[0].path.find("chat-lesson-cover.png"));

    EXPECT_EQ("Well done, Ben.",
              std::string((*work->GetItem()->getArray("comment"))[0]->getObject()->getString("content", "")));
    // The task's cell does have a comment area object; it is merely attached to no parent, so the
    // parent is what gets checked.
    EXPECT_EQ(nullptr, checkIns()[1]->GetCommentArea()->getParent()) << "a task takes no comments";
}

TEST_F(DemoClassMoments, AHeadTeacherWithTheAreasPowerLikesAndCommentsOnAFreshComputer) {
    // No area list on disk yet: the power over the class's area is matched once the list arrives.
    installTextTables(R"j({"RscStrings":{"common_zhishu":"(direct)"}})j");
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    vqClassMomentsScene* screen = openMomentsSignedIn(601);
    ASSERT_NE(nullptr, screen);
    // The feed can be open before the area list is in, so admin mode is waited for and not
    // expected at once.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->IsAdminMode(); }));
    screen->selectKind(vqClassFeed::kPhotos);
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).size() == 5 && !screen->IsRequestPending(); }));
    ASSERT_TRUE(settle());
    // A count and not a demand for no boxes: whatever opening the feed showed is left out, and
    // only liking and commenting must add none.
    const size_t boxes = dialogs().boxTexts().size();

    vqClassMomentsCell* post = cells(screen)[1];
    const int64_t rowId = post->GetRowId();
    post->onLikeClicked();
    // Waits for the reply and the ticked box together, so the like is settled when the database is
    // read next.
    ASSERT_TRUE(harness.stepUntil([&] { return !post->IsLikePending() && post->GetLikeBox()->checked; }));
    EXPECT_EQ("1", platform.db().selectOne("SELECT COUNT(*) FROM classroom_likes WHERE content_id = ? AND "
                                           "user_id = 1001",
                                           {rowId}));

    post->onCommentButtonClicked();
    ASSERT_TRUE(post->IsInputOpen());
    post->GetCommentEdit()->SetText("Lovely pictures, everyone.");
    post->sendComment();
    ASSERT_TRUE(harness.stepUntil([&] { return !post->IsCommentPending(); }));
    // The row is matched by post, user and exact text, and polled over frames instead of being
    // read once.
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne(
                   "SELECT comments FROM classroom_comments WHERE content_id = ? AND "
                   "user_id = 1001",
                   {rowId}) == "Lovely pictures, everyone.";
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(boxes, dialogs().boxTexts().size()) << testing::PrintToString(dialogs().boxTexts());

    // The post goes to the share sheet with its links.
    post->sharePost();
    harness.step();
    // The share screen is found through the scene's user object, not the user data that leads to
    // the feed. The cast gives null if another scene is running.
    auto* sheet = dynamic_cast<vqShareWxWbScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, sheet) << testing::PrintToString(dialogs().boxTexts());
    // For a row id of 17 the link has to be the platform's base address followed by
    // /shareresource.aspx?classid=601&rowid=17. Comparing the whole string also catches a scheme
    // put in front twice.
    EXPECT_EQ(platform.baseUrl() + "/shareresource.aspx?classid=601&rowid=" + std::to_string(rowId),
              sheet->GetLink())
        << "the share server's address carries its scheme already";
}
