/*
 * Drives the live lessons against the demo platform, from bare hub requests up to whole visits
 * through the screens. The first fixture sends requests through a hub and lets a small receiver
 * object parse and count the replies. The app fixtures run the client instead: they push scenes,
 * tap or fire controls and step the harness until a condition holds. Hub and working record are
 * shared by the screens of a visit, so a test has to keep the hub alive for as long as it reads
 * either. Results are checked on the screens, in the recorded dialog boxes and in the platform's
 * database.
 */
#include "features/live/vqLiveData.h"
#include "features/comment/vqComment.h"
#include "features/comment/vqCommentFeature.h"

#include "app/public/CAppInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveDetailRules.h"
#include "features/live/vqLiveDetailScene.h"
#include "features/live/vqLiveHomeScene.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveItemView.h"
#include "features/live/vqLiveEditBaseScene.h"
#include "features/live/vqLiveEditExtraScene.h"
#include "features/live/vqLiveFilterScene.h"
#include "features/live/vqLiveTourStatistics.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "features/live/vqLiveItemListView.h"
#include "features/live/vqLiveNewScene.h"
#include "features/live/vqLiveScreens.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/content/CLCBeginEndTime.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"
#include "features/live/vqLiveRegistration.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "app/public/vqUriOrigin.h"
#include "app/shell/vqAppList.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "runtime/vqReplyChecks.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "tests/e2e/DemoObjectStore.h"
#include "runtime/vqAppFolderServices.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <string>
#include <vector>

using vqLiveVideoV2::vqLiveData;
using vqLiveVideoV2::vqLiveFilters;
using vqLiveVideoV2::vqLiveItemInfo;

namespace {

// Stands in for the screens of the visit: keeps what the hub made of each reply.
class LessonScreen : public cocos2d::CCObject {
public:
    // The hub is kept as a plain pointer without a reference, so whoever makes this object has to
    // keep the hub alive until the last reply has come.
    explicit LessonScreen(vqLiveData* hub) : hub(hub) {}
    void OnFilterKeys(int status, vqHttpResponse* response, void*) {
        accepted = hub->parseFilterKeys(status, response);
        // The counter goes up last and whatever the outcome, so a refused reply ends the wait too.
        // Tests read accepted afterwards to tell a refusal from a success.
        ++replies;
    }
    // A list page as the home screen reads it: the ids of "v"."v1".
    void OnPage(int status, vqHttpResponse* response, void*) {
        // Cleared before parsing, so a failed reply leaves an empty page and not the ids of the
        // page before.
        page.clear();
        vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
        vqJson* v = reply ? reply->getObject("v", false) : nullptr;
        // Each step down the reply passes a null on, and the loop tests items before its size, so
        // a reply without "v" or "v1" gives an empty page.
        std::vector<vqJsonNode*>* items = v ? v->getArray("v1") : nullptr;
        for (size_t i = 0; items && i < items->size(); ++i) {
            vqLiveItemInfo record;
            record.readFromDetail((*items)[i]->getObject());
            page.push_back(record.id);
        }
        // Depends on the reply check alone: a good reply with no items still counts as accepted,
        // as on the page past the end.
        accepted = reply != nullptr;
        ++replies;
    }
    void OnDetail(int status, vqHttpResponse* response, void*) {
        // Parses into the same lesson object that the test handed to the request, so the id set
        // there and the details read here end up in one record.
        accepted = hub->parseLiveInfo(&lesson, status, response);
        ++replies;
    }
    void OnDeleted(int status, vqHttpResponse* response, void*) {
        accepted = hub->parseResultFlag(status, response);
        ++replies;
    }

    vqLiveData* hub;
    vqLiveItemInfo lesson;
    std::vector<std::string> page;
    bool accepted = false;
    // Total of replies since the object was made, never set back; answered() compares it with its
    // own total of requests.
    int replies = 0;
};

// Teacher Li (1002) of the demo school visiting the live lessons.
class DemoLiveLessons : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        DemoPlatformSession::SetUp();
        // A fatal assertion here ends SetUp before hub and screen are made, which is only possible
        // once the session is signed in.
        ASSERT_TRUE(signIn("teacher.li", "teach123"));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        hub = new vqLiveData();
        screen = new LessonScreen(hub);
    }
    void TearDown() override {
        // The screen goes first because it points at the hub without holding it.
        screen->release();
        hub->release();
    }
    // The request is sent while the argument is being evaluated, before this body runs. Comparing
    // totals keeps that correct even for a reply that is already in: for the third request
    // expected is 3, and the wait ends at once if replies is 3 by then. A request that could not
    // be sent gives false without waiting.
    bool answered(bool sent) {
        const int expected = ++asked;
        return sent && harness.stepUntil([&] { return screen->replies >= expected; });
    }
    std::vector<std::string> page(int number, bool lessons, bool mine, bool created,
                                  const vqLiveFilters& filters = {}) {
        // EXPECT and not ASSERT, because gtest's fatal assertions only work in functions returning
        // void. After a failure the caller still gets whatever page the last reply left.
        EXPECT_TRUE(answered(hub->requestLiveList(number, lessons, mine, created, filters, screen,
                                                  httpresponse_selector(LessonScreen::OnPage))));
        return screen->page;
    }

    vqLiveData* hub = nullptr;
    LessonScreen* screen = nullptr;
    int asked = 0;
};

TEST_F(DemoLiveLessons, ATeacherPagesFiltersAndOpensLessons) {
    ASSERT_TRUE(
        answered(hub->requestFilterKeys(screen, httpresponse_selector(LessonScreen::OnFilterKeys), nullptr)));
    EXPECT_TRUE(screen->accepted);
    EXPECT_TRUE(hub->canCreateLive && hub->canCreateMeeting);
    // The outer key 1 holds the grades and the inner key is the grade's number. The filter {{3},
    // {}, {3}} further down uses that same 3 in its first list, leaves the second list open and
    // asks for state 3, ended, in its last.
    EXPECT_EQ("Primary 3", hub->filterTexts[1][3]);
    EXPECT_EQ(1u, hub->filterTexts[3].count(vqLiveData::kPlaybackState));

    // Nine lessons and series in pages of four: the fourth page is empty.
    EXPECT_EQ((std::vector<std::string>{"S201", "L106", "L105", "L104"}), page(1, true, false, false));
    EXPECT_EQ((std::vector<std::string>{"L102", "L101", "L108", "L103"}), page(2, true, false, false));
    EXPECT_EQ(std::vector<std::string>{"L107"}, page(3, true, false, false));
    EXPECT_TRUE(page(4, true, false, false).empty());
    // Primary 3 lessons that have ended.
    EXPECT_EQ(std::vector<std::string>{"L107"}, page(1, true, false, false, {{3}, {}, {3}}));
    EXPECT_EQ((std::vector<std::string>{"M302", "M301"}), page(1, false, false, false));
    // The teacher's own: what it created, and what it created or signed up for.
    EXPECT_EQ((std::vector<std::string>{"S201", "L104", "L101"}), page(1, true, true, true));
    // With created false the list grows by L102, which the teacher signed up for but did not
    // create; the deletion test uses the same lesson as one that belongs to somebody else.
    EXPECT_EQ((std::vector<std::string>{"S201", "L104", "L102", "L101"}), page(1, true, true, false));

    // Only the id is needed to ask for a lesson; the other fields are filled from the reply.
    screen->lesson.id = "S201";
    ASSERT_TRUE(answered(hub->requestLiveInfo(&screen->lesson, screen,
                                              httpresponse_selector(LessonScreen::OnDetail), nullptr)));
    ASSERT_TRUE(screen->accepted);
    EXPECT_EQ(vqLiveItemInfo::kSeries, screen->lesson.liveType);
    ASSERT_EQ(2u, screen->lesson.subLive.size());
    // Checked on its own because the next line dereferences the result, and a series may have no
    // part to return.
    ASSERT_NE(nullptr, screen->lesson.findCurrentSub());
    EXPECT_EQ("Science week: water", screen->lesson.findCurrentSub()->name);
    EXPECT_TRUE(screen->lesson.isHost());
}

TEST_F(DemoLiveLessons, OnlyTheCreatorDeletesALesson) {
    vqLiveItemInfo others;
    others.id = "L102";
    ASSERT_TRUE(
        answered(hub->requestDeleteLive(&others, screen, httpresponse_selector(LessonScreen::OnDeleted))));
    // The request was answered, so the wait succeeded; the refusal shows only in the parsed flag
    // and in the box, whose title carries the message.
    EXPECT_FALSE(screen->accepted);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("Only the lesson's creator may delete it.", dialogs.boxes.back().title);

    vqLiveItemInfo own;
    own.id = "L104";
    // The record lives on the stack, which is enough because answered() does not return before the
    // reply has come or the wait has failed.
    ASSERT_TRUE(
        answered(hub->requestDeleteLive(&own, screen, httpresponse_selector(LessonScreen::OnDeleted))));
    EXPECT_TRUE(screen->accepted);
    // The created list was S201, L104, L101 in the paging test; exactly L104 has gone, and the
    // refused deletion of L102 changed nothing here.
    EXPECT_EQ((std::vector<std::string>{"S201", "L101"}), page(1, true, true, true));
}

TEST_F(DemoLiveLessons, ADraftSavedInOneVisitIsThereInTheNext) {
    vqLiveItemInfo draft;
    draft.liveType = 1;
    draft.name = "Shapes around us";
    draft.owner = 1002;
    ASSERT_TRUE(hub->saveDraft(&draft));
    // A second hub stands for the next visit. It shares no memory with the first and sends no
    // request here, so the draft it offers has to come from what saveDraft() stored.
    vqLiveData* next = new vqLiveData();
    ASSERT_EQ(1u, next->drafts().size());
    EXPECT_EQ("Shapes around us", next->drafts()[0]->name);
    EXPECT_TRUE(next->drafts()[0]->isDraft);
    next->release();
}

// The student client opening Live lessons from All apps, as teacher Li.
class DemoLiveLessonsApp : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        DemoNoticesShell::SetUp();
        ASSERT_TRUE(signIn("teacher.li", "teach123"));
        // Tests look the app up in this list, so they may start only when it has been loaded.
        ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    }
    // Null while another scene is on top, for example a drop-down or the statistics. That is why
    // the waits test home() before they use it.
    vqLiveVideoV2::vqLiveHomeScene* home() { return running<vqLiveVideoV2::vqLiveHomeScene>(); }
    // Reads the running home without a null check, so call it only after a wait has shown that the
    // home is there.
    std::vector<std::string> listed() {
        std::vector<std::string> ids;
        for (vqLiveItemInfo* record : home()->list()->records())
            ids.push_back(record->id);
        return ids;
    }
    static void collectTitles(cocos2d::CCNode* node, std::vector<std::string>* titles) {
        // The search stops at a card and takes the name from its record, so nodes inside a card
        // are not visited. Only cards that exist as nodes are found, which makes the result depend
        // on how far the list has been laid out. Names are appended; the caller empties the
        // vector.
        if (auto* card = dynamic_cast<vqLiveVideoV2::vqLiveItemView*>(node)) {
            titles->push_back(card->record()->name);
            return;
        }
        // A node without children may return null instead of an empty array.
        if (cocos2d::CCArray* children = node->getChildren())
            for (unsigned int i = 0; i < children->count(); ++i)
                collectTitles(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), titles);
    }
    // The new-lesson screen of a course of teacher Li on the hub's working record; the screen holds the hub.
    vqLiveVideoV2::vqLiveNewScene* openNewCourse(vqLiveData* hub) {
        // The record is a member of the hub, so this reference and the pointer given to the screen
        // are valid only while the hub lives.
        vqLiveItemInfo& record = hub->workingRecord;
        record.reset();
        record.liveType = 1;
        record.owner = 1002;
        record.isDraft = true;
        const bool pushed = PushLiveScreen(vqLiveVideoV2::vqLiveScreen::NewLesson, hub, &record, 0);
        // Gives up the caller's creation reference, leaving the screen's. A test that needs the
        // hub after this screen has closed must take a reference of its own before calling.
        hub->release();
        using vqLiveVideoV2::vqLiveNewScene;
        EXPECT_TRUE(pushed);
        // Waits for the rows as well as the scene, because the tests index into rows() directly
        // afterwards.
        EXPECT_TRUE(harness.stepUntil(
            [&] { return running<vqLiveNewScene>() && !running<vqLiveNewScene>()->rows().empty(); }));
        return running<vqLiveNewScene>();
    }
    // What the basic-information editor fills in for a free course of 45 minutes in class 301.
    static void describeCourse(vqLiveItemInfo* record, const char* name, int64_t begin) {
        record->name = name;
        record->beginT = begin;
        // 45 minutes are 2700 seconds, so a begin of 2000000000 gives an end of 2000002700.
        record->endT = begin + 2700;
        // The scope is kept as JSON text, not as fields: a list of ranges, here one of type 4 that
        // holds the class's id.
        record->scope = R"({"rec_range":[{"rec_type":4,"rec_list":[301]}]})";
        record->recRole = {1};
        record->livePrice = 0;
        record->isReview = false;
        record->teacherName = "Teacher Li";
        record->grade = {7};
        record->subject = 2;
    }
    // The detail of a lesson opened by its id, once its list shows.
    vqLiveVideoV2::vqLiveDetailScene* openDetail(const char* id) {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        cocos2d::CCScene* scene = vqLiveVideoV2::CreateLiveScene(id, 0);
        // Null means either that no scene could be made or, below, that its list did not show in
        // time; callers need only one check for both.
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        // The detail object travels as the scene's user object. It is fetched from the scene
        // itself, so this does not depend on the push having taken effect.
        auto* detail = static_cast<vqLiveVideoV2::vqLiveDetailScene*>(scene->getUserObject());
        return harness.stepUntil([&] { return detail->mainList()->isVisible(); }) ? detail : nullptr;
    }
    bool listedAtLeast(size_t count) {
        // Tests for at least the count and also covers the time before the home is running, so it
        // can be called right after a scene was pushed.
        return harness.stepUntil([&] { return home() && home()->list()->records().size() >= count; });
    }

    // A member of the fixture, so it is constructed before SetUp runs and destroyed after
    // TearDown.
    vqLiveRegistration live;
};

TEST_F(DemoLiveLessonsApp, TheHomeShowsTheCoursesAsCardsAndTheMeetingsOnTheirTab) {
    // As the app's tile in All apps launches it: through the app record's address.
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // The launch address is taken from the app's own record, so the test also covers that the
    // record leads to the home scene.
    CAppInfo* record = shell.GetAppList().FindAppInfo(vqLiveData::kAppId);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(app->RunURIFrom(record->GetRawLaunchURI().c_str(), vqUriOrigin::AppList));
    ASSERT_TRUE(harness.stepUntil([&] { return home() != nullptr; }));
    // Four is the size of a page, so the comparison that follows sees the first page only.
    ASSERT_TRUE(listedAtLeast(4));
    EXPECT_EQ((std::vector<std::string>{"S201", "L106", "L105", "L104"}), listed());
    EXPECT_EQ(home()->list()->records()[0]->subCurrent.name, "Science week: water")
        << "the series' card names its part not yet over";
    // The cards on screen show the lessons' names once the list has laid them out.
    std::vector<std::string> titles;
    EXPECT_TRUE(harness.stepUntil([&] {
        // Emptied on each attempt, since the search only appends: four cards found twice would
        // otherwise count as eight and never match the list.
        titles.clear();
        collectTitles(home()->list(), &titles);
        return titles.size() == listed().size();
    })) << titles.size()
        << " titles";

    auto* meetings = dynamic_cast<CLCButton*>(home()->FindControl("Button_course"));
    ASSERT_NE(nullptr, meetings);
    meetings->event.Fire(CLCButton::kEventClicked, meetings, nullptr);
    // Asserted without a step in between: the tab changes within the click's own handling, while
    // its records arrive later.
    ASSERT_EQ(1, home()->tab());
    // Waits for the list to report its end and not for a number of records, so the exact
    // comparison is made on a list that has finished loading.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return home()->list()->endState() == vqLiveVideoV2::vqLiveItemListView::kEnded; }));
    EXPECT_EQ((std::vector<std::string>{"M302", "M301"}), listed());
    EXPECT_TRUE(harness.stepUntil([&] {
        titles.clear();
        collectTitles(home()->list(), &titles);
        return titles.size() == listed().size();
    })) << ::testing::PrintToString(titles);
}

TEST_F(DemoLiveLessonsApp, ALessonOpenedByIdIsSignedUpForFromItsDetail) {
    vqLiveVideoV2::vqLiveDetailScene* detail = openDetail("L105");
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ("Junior geometry", detail->item()->name);
    EXPECT_EQ(vqLiveVideoV2::kTabIntroduction, detail->currentTab());
    auto* bar = CLCBase::AsControl(detail->FindControl("Panel_26"));
    ASSERT_NE(nullptr, bar);
    auto* buy = dynamic_cast<CLCButton*>(bar->FindByName("Button_buy_ticket"));
    auto* bought = bar->FindByName("Button_purchased");
    // Both buttons exist from the start and only their visibility changes, which is why the
    // pointers can be kept across the sign-up.
    ASSERT_TRUE(buy && bought);
    ASSERT_TRUE(bar->isVisible() && buy->isVisible());
    EXPECT_FALSE(bought->isVisible());

    buy->event.Fire(CLCButton::kEventClicked, buy, nullptr);
    // The server books the free lesson and the reload shows it signed up for.
    ASSERT_TRUE(harness.stepUntil([&] { return bought->isVisible() && !buy->isVisible(); }));
    EXPECT_TRUE(detail->item()->isBuy);
}

// A teacher writes a comment on a lesson's Comments tab: the block sends it where the platform's comment
// configuration of the live lessons says, the platform keeps it as the teacher's, and the block shows it.
TEST_F(DemoLiveLessonsApp, ACommentWrittenOnALessonsCommentsTabIsKeptAndShown) {
    // Declared before its registration, so that on leaving the test the registration is taken back
    // first and the object destroyed after it.
    vqCommentFeature comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
    stores->LoadCommentConfig(true);
    // The block takes its destination from this configuration, so it has to be there before the
    // detail is opened.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->GetCommentConfig(vqLiveData::kAppId) != nullptr; }));
    vqLiveVideoV2::vqLiveDetailScene* detail = openDetail("L105");
    ASSERT_NE(nullptr, detail);
    detail->selectTab(vqLiveVideoV2::kTabComments);
    auto* block = dynamic_cast<vqComment*>(detail->commentBlock());
    ASSERT_NE(block, nullptr);
    // A count of 0 means something only when loading is over; while the waiting dialog is up the
    // block could be empty simply because no answer has come.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_EQ(block->GetShownCount(), 0) << "nobody has commented yet";

    const std::string text = "Will there be a recording?";
    tapNode(block->GetActionBar()->FindByName("TextField_6"));
    // Typing needs the input panel that the tap on the action bar's field opens.
    ASSERT_TRUE(block->IsInputShown());
    harness.typeText(text.c_str());
    harness.step();
    tapNode(block->GetInputPanel()->FindByName("Button_5"));
    // The query ties the comment to app, lesson and author, and the text is bound as a parameter.
    // It returns the id, so the same query serves the wait and the lookup.
    const char* written =
        "SELECT id FROM comments WHERE app_id = 1068 AND content_id = 'L105' AND "
        "from_user = 1002 AND comment = ?";
    ASSERT_TRUE(harness.stepUntil([&] { return !platform.db().selectOne(written, {text}).empty(); }))
        << (dialogs.boxTexts().empty() ? "" : dialogs.boxTexts().front());
    const int id = static_cast<int>(demo::DemoDatabase::toInt(platform.db().selectOne(written, {text})));
    // Looking the cell up by the id from the database proves that the block shows the stored
    // comment and not merely the typed text.
    ASSERT_TRUE(harness.stepUntil([&] { return block->GetCommentCell(id) != nullptr; }));
    EXPECT_TRUE(dialogs.boxTexts().empty());
    EXPECT_EQ(block->GetShownCount(), 1);
}

TEST_F(DemoLiveLessonsApp, ANewCourseWithAnotherHostIsSavedAsADraftAndListedWithTheCreatedCourses) {
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    vqLiveData* hub = new vqLiveData();
    vqLiveItemInfo& record = hub->workingRecord;
    using vqLiveVideoV2::vqLiveNewScene;
    vqLiveNewScene* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(screen = openNewCourse(hub));
    ASSERT_NE(nullptr, screen);
    // The screen works on the hub's record itself, not on a copy, so the fields filled in below
    // reach it without another call.
    ASSERT_EQ(&record, screen->item());
    describeCourse(&record, "Shapes around us", 4102444800);
    record.headImg = "/tmp/li.png";

    // The hosts and aides row: another host by login name.
    tapNode(screen->rows()[4]);
    using vqLiveVideoV2::vqLiveEditExtraScene;
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveEditExtraScene>() != nullptr; }));
    CLCEdit* hosts = running<vqLiveEditExtraScene>()->hostsEdit();
    ASSERT_NE(nullptr, hosts);
    hosts->SetPlainText("pupil01");
    tapNode(running<vqLiveEditExtraScene>()->FindControl("Button_complete"));
    // Compares the pointer, so it has to be the same screen coming back and not a new one made in
    // its place.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveNewScene>() == screen; }));
    EXPECT_EQ(std::vector<std::string>{"pupil01"}, record.liverBak);

    // Emptied first, so that the wait below can only be ended by a box that this tap brought up.
    dialogs.boxes.clear();
    tapNode(screen->FindControl("Button_draft"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("@msg_livevideo_savecourse_draft_success_v2", dialogs.boxes.back().text);
    dialogs.press(vqtest::DialogAnswer::Continue);
    ASSERT_TRUE(harness.stepUntil([&] { return home() && !home()->list()->records().empty(); }));
    // Mode 3 is where the teacher's created courses are listed, and the test that publishes a
    // course ends there too.
    EXPECT_EQ(3, home()->mode());
    ASSERT_EQ(1u, home()->list()->records().size());
    EXPECT_EQ("Shapes around us", home()->list()->records()[0]->name);
    EXPECT_TRUE(home()->list()->records()[0]->isDraft);

    // The next visit reads the draft back from disk, hosts and default cover included.
    vqLiveData* next = new vqLiveData();
    ASSERT_EQ(1u, next->drafts().size());
    EXPECT_EQ(std::vector<std::string>{"pupil01"}, next->drafts()[0]->liverBak);
    // The test never set img, so a value here was filled in on the way to the stored draft.
    EXPECT_FALSE(next->drafts()[0]->img.empty());
    next->release();
}

// Takes the hub's answer to its filter keys as the home does.
class FilterKeysReceiver : public cocos2d::CCObject {
public:
    explicit FilterKeysReceiver(vqLiveData* hub) : hub(hub) {}
    void OnReply(int status, vqHttpResponse* response, void*) {
        // Stays false when the reply is refused, so the wait on it fails instead of going on
        // without grades.
        parsed = hub->parseFilterKeys(status, response);
    }
    vqLiveData* hub;
    bool parsed = false;
};

TEST_F(DemoLiveLessonsApp, TheBasicInformationEditorTakesTheDemoGradesIntoTheLesson) {
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    vqLiveData* hub = new vqLiveData();
    // The receiver is on the stack; the wait for parsed below keeps it in scope until the reply
    // has been taken.
    FilterKeysReceiver keys(hub);
    ASSERT_TRUE(hub->requestFilterKeys(&keys, (SEL_HttpResponse)(&FilterKeysReceiver::OnReply), nullptr));
    // The grades have to be in the hub before the editor is opened, because the picker's choices
    // and the text "Junior 1" are checked against them.
    ASSERT_TRUE(harness.stepUntil([&] { return keys.parsed; }));
    vqLiveItemInfo& record = hub->workingRecord;
    using vqLiveVideoV2::vqLiveNewScene;
    vqLiveNewScene* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(screen = openNewCourse(hub));
    ASSERT_NE(nullptr, screen);

    using vqLiveVideoV2::vqLiveEditBaseScene;
    tapNode(screen->rows()[0]);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveEditBaseScene>() != nullptr; }));
    vqLiveEditBaseScene* editor = running<vqLiveEditBaseScene>();
    tapNode(vqtest::FindNamed(editor, "Panel_age"));
    // The editor is no longer the running scene once the picker has been pushed over it; only then
    // does the running scene's user data hold the picker.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveEditBaseScene>() == nullptr; }));
    auto* picker = static_cast<vqPickerScene*>(harness.director().getRunningScene()->getUserData());
    cocos2d::CCArray* offered = cocos2d::CCArray::create();
    // The test calls the editor's picker callbacks directly instead of scrolling and tapping in
    // the picker. For that reason it also has to pop the picker's scene itself afterwards.
    editor->loadItems(picker, 0, 0, offered);
    ASSERT_EQ(2u, offered->count()) << "the demo's grades without the all-grades option";
    editor->onSelected(picker, {7});
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveEditBaseScene>() == editor; }));
    // TextField_13 occurs in more than one panel of the editor, so the search goes to the panel
    // first and looks for the field inside it.
    auto* grades =
        dynamic_cast<CLCEdit*>(vqtest::FindNamed(vqtest::FindNamed(editor, "Panel_age"), "TextField_13"));
    ASSERT_NE(nullptr, grades);
    EXPECT_EQ(std::string("Junior 1"), grades->GetText());

    auto* name =
        dynamic_cast<CLCEdit*>(vqtest::FindNamed(vqtest::FindNamed(editor, "Panel_course"), "TextField_13"));
    ASSERT_NE(nullptr, name);
    name->SetPlainText("Shapes around us");
    // Only the begin is set. The end expected below, 4102444800 + 3600 = 4102448400, therefore
    // shows the hour that the editor adds.
    editor->timeRange()->begin = 4102444800;
    tapNode(vqtest::FindNamed(editor, "Button_complete"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveNewScene>() == screen; }));
    EXPECT_EQ("Shapes around us", record.name);
    EXPECT_EQ(std::vector<int32_t>{7}, record.grade);
    EXPECT_EQ(4102444800 + 3600, record.endT);
}

}  // namespace

TEST_F(DemoLiveLessonsApp, TheHomeFiltersByGradeAndAPatrollerCountsTheLessonsOfHisCity) {
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // A null id leads to the home; openDetail() passes an id to the same function and gets the
    // detail.
    harness.director().pushScene(vqLiveVideoV2::CreateLiveScene(nullptr, 0));
    ASSERT_TRUE(listedAtLeast(4));

    // Junior 1 only: the grade's drop-down, its option and the confirm row.
    auto* grade = dynamic_cast<CLCCheckButton*>(home()->FindControl("CheckBox_nianji"));
    ASSERT_NE(nullptr, grade);
    grade->event.Fire(CLCCheckButton::kEventClicked, grade, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveVideoV2::vqLiveFilterScene>() != nullptr; }));
    vqLiveVideoV2::vqLiveFilterScene* dropDown = running<vqLiveVideoV2::vqLiveFilterScene>();
    CLCCheckButton* juniorOne = nullptr;
    // The options are told apart by their tag, which holds the grade's number, so the test does
    // not depend on their order or texts. With no match the pointer stays null and the assertion
    // below stops the test.
    for (CLCCheckButton* option : dropDown->optionButtons())
        if (option->getTag() == 7)
            juniorOne = option;
    ASSERT_NE(nullptr, juniorOne);
    juniorOne->event.Fire(CLCCheckButton::kEventClicked, juniorOne, nullptr);
    CLCButton* confirm = dropDown->confirmButton();
    ASSERT_NE(nullptr, confirm);
    confirm->event.Fire(CLCButton::kEventClicked, confirm, nullptr);
    // home() is null while the drop-down is on top, so this waits both for its closing and for the
    // filtered records.
    ASSERT_TRUE(harness.stepUntil([&] { return home() && !home()->list()->records().empty(); }));
    EXPECT_EQ(std::vector<int32_t>{7}, home()->selection(vqLiveVideoV2::vqLiveHomeScene::kGrade));
    for (vqLiveItemInfo* record : home()->list()->records())
        EXPECT_EQ(std::vector<int32_t>{7}, record->grade) << record->id;

    // Li patrols Guangzhou: the supervise button leads to its counties' lessons.
    auto* supervise = dynamic_cast<CLCButton*>(home()->FindControl("Button_supervise"));
    ASSERT_TRUE(supervise && supervise->isVisible());
    supervise->event.Fire(CLCButton::kEventClicked, supervise, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveVideoV2::vqLiveTourStatistics>() != nullptr; }));
    EXPECT_EQ(440100, running<vqLiveVideoV2::vqLiveTourStatistics>()->areaId());
    // The city's counties as the statistics of its zone list them (the session may not know the city's
    // kind before it has read the national areas).
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return home() != nullptr; }));
    // The statistics pushed next get the hub that the home's list already uses, so both work with
    // the same data.
    vqLiveData* hub = home()->list()->hub();
    harness.director().pushScene(vqLiveVideoV2::vqLiveTourStatistics::scene(hub, 0, 0, 2, 440100));
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* tour = running<vqLiveVideoV2::vqLiveTourStatistics>();
        return tour && tour->rows().size() == 2;
    }));
    auto* tour = running<vqLiveVideoV2::vqLiveTourStatistics>();
    // Taken by value, so the figures stay readable whatever the table does with its rows later.
    const vqLiveVideoV2::PatrolRow tianhe = tour->rows()[1];
    EXPECT_EQ(440106, tianhe.areaId);
    EXPECT_EQ(7, tianhe.notStarted);
    EXPECT_EQ(2, tianhe.playing);
    EXPECT_EQ(2, tianhe.ended);
    EXPECT_EQ(0, tour->rows()[0].total) << "nothing in Liwan";

    // Tianhe's lessons on air.
    ASSERT_TRUE(tour->onTableEvent(vqEvents::kClicked, reinterpret_cast<void*>(1), reinterpret_cast<void*>(2),
                                   nullptr));
    // The click carried row 1 and column 2 as pointer values. Row 1 is Tianhe, and column 2 stands
    // for the lessons on air, which is why the home opens with state 2 selected.
    ASSERT_TRUE(harness.stepUntil([&] { return home() && !home()->list()->records().empty(); }));
    for (vqLiveItemInfo* record : home()->list()->records())
        EXPECT_EQ(2, record->liveState) << record->id;
    EXPECT_EQ(std::vector<int32_t>{2}, home()->selection(vqLiveVideoV2::vqLiveHomeScene::kState));

    // The meetings of Tianhe, as the patroller's own list of them.
    auto* meetings = dynamic_cast<CLCButton*>(home()->FindControl("Button_course"));
    ASSERT_NE(nullptr, meetings);
    meetings->event.Fire(CLCButton::kEventClicked, meetings, nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return home()->list()->endState() == vqLiveVideoV2::vqLiveItemListView::kEnded; }));
    EXPECT_EQ((std::vector<std::string>{"M302", "M301"}), listed());
}

// Teacher Li makes a course with a cover, a teacher picture and a document, keeps it as a draft, previews
// and publishes it: the files reach the object store, the document is registered, the course is stored by
// the lesson server, the draft goes and his published courses list it.
TEST_F(DemoLiveLessonsApp, ACourseWithACoverAndADocumentIsPublishedFromItsPreview) {
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqtest::DemoObjectStore objects{platform};
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    vqLiveData* hub = new vqLiveData();
    // Two references are now held: openNewCourse() gives up one and the guard below the other. The
    // hub's drafts can thus still be read when the new-lesson screen has gone, and an assertion
    // that leaves the test early releases the hub too.
    hub->retain();
    const std::unique_ptr<vqLiveData, void (*)(vqLiveData*)> held(hub, [](vqLiveData* h) { h->release(); });
    vqLiveItemInfo& record = hub->workingRecord;
    vqLiveVideoV2::vqLiveNewScene* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(screen = openNewCourse(hub));
    ASSERT_NE(nullptr, screen);
    // Picked files, copied into the download folder as the pickers copy them.
    const auto localFile = [&](const std::string& name, const std::string& bytes) {
        const std::string file = (harness.home().dataRoot() / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the copy is made from it.
        std::ofstream(file, std::ios::binary) << bytes;
        std::string picked;
        int size = 0;
        EXPECT_TRUE(GetAppFolderServices().DupFileToDownloadDir(file, &picked, &size, "imfile", false));
        // The name of the copy, not of the original, is what counts from here on: it identifies
        // the document in the conversions table and, after "imfile:", in the object store.
        return picked;
    };
    describeCourse(&record, "Light and shadow", 2000000000);  // 2033: the server takes 32-bit times
    record.headImg = localFile("li-face.jpg", vqtest::DemoJpeg(120, 120));
    record.img = localFile("shadows.jpg", vqtest::DemoJpeg(640, 360));
    const std::string plan = localFile("plan.txt", "Shadows grow as the sun sinks.");
    record.attach = {{plan, "plan.txt", true}};

    tapNode(screen->FindControl("Button_draft"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    ASSERT_EQ("@msg_livevideo_savecourse_draft_success_v2", dialogs.boxes.back().text);
    dialogs.press(1000);
    // Makes sure that there is a draft to lose, as otherwise the empty list after publishing would
    // prove nothing.
    ASSERT_EQ(1u, hub->drafts().size());

    tapNode(screen->FindControl("Button_preview"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveVideoV2::vqLiveDetailScene>() != nullptr; }));
    auto* bar = CLCBase::AsControl(running<vqLiveVideoV2::vqLiveDetailScene>()->FindControl("Panel_release"));
    ASSERT_NE(nullptr, bar);
    dialogs.boxes.clear();
    tapNode(bar->FindByName("Button_release"));
    // Compares the last box's text, so a box that came up earlier in the publishing does not end
    // the wait.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@msg_livevideo_new_success";
    })) << dialogs.boxTexts().size()
        << " boxes, the last " << dialogs.boxes.back().text;
    // Owner and type are joined into one string so that a single query checks both: teacher 1002
    // and the course type 1.
    EXPECT_EQ("1002:1",
              platform.db().selectOne("SELECT owner || ':' || live_type FROM live_lessons WHERE name = ?",
                                      {record.name}, ""));
    EXPECT_FALSE(
        platform.db().selectOne("SELECT 1 FROM document_conversions WHERE res_id = ?", {plan}).empty());
    EXPECT_TRUE(hub->drafts().empty());
    EXPECT_TRUE(objects.object("imfile:" + plan).has_value())
        << "the document went up before it was registered";

    dialogs.press(1000);
    // This first wait makes sure that the home is running, so the next one can read its records
    // without a null check. The list may still be loading, hence the second wait for the course's
    // name.
    ASSERT_TRUE(harness.stepUntil([&] { return home() && home()->mode() == 3 && home()->tab() == 0; }));
    ASSERT_TRUE(harness.stepUntil([&] {
        for (vqLiveItemInfo* listedRecord : home()->list()->records())
            if (listedRecord->name == "Light and shadow")
                return true;
        return false;
    }));
}

// He Jun administers the Tianhe bureau's organisation, which grants him the live lessons: his supervise
// button counts the lessons of the bureau's schools.
class DemoLiveBureauApp : public DemoLiveLessonsApp {
protected:
    void SetUp() override {
        // Calls the grandparent's SetUp and passes over DemoLiveLessonsApp's, which would sign in
        // as teacher Li.
        DemoNoticesShell::SetUp();
        ASSERT_TRUE(signIn("bureau.he", "bureau123"));
        // His zones, as the main scene reads them after a sign-in.
        stores->ReadZoneList();
        vqBureauRecord bureau;
        // The record's contents are not used; the call is repeated only to find out when the
        // session knows the bureau, so that the home is not opened before that.
        ASSERT_TRUE(harness.stepUntil([&] { return GetSessionDataServices().GetBureauRecord(&bureau); }));
    }
};

TEST_F(DemoLiveBureauApp, TheBureauManagersSuperviseButtonCountsTheLessonsOfItsSchools) {
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().pushScene(vqLiveVideoV2::CreateLiveScene(nullptr, 0));
    CLCButton* supervise = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        // Looked up afresh on each attempt, because the home may not be running yet and the button
        // may become visible only later. The pointer left by the last attempt is the one clicked.
        supervise = home() ? dynamic_cast<CLCButton*>(home()->FindControl("Button_supervise")) : nullptr;
        return supervise && supervise->isVisible();
    }));
    supervise->event.Fire(CLCButton::kEventClicked, supervise, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* tour = running<vqLiveVideoV2::vqLiveTourStatistics>();
        return tour && !tour->rows().empty();
    }));
    auto* tour = running<vqLiveVideoV2::vqLiveTourStatistics>();
    EXPECT_EQ(440106, tour->areaId());
    EXPECT_EQ(4, tour->areaType()) << "the bureau's organisation";
    ASSERT_EQ(1u, tour->rows().size()) << "Tianhe holds one school";
    EXPECT_EQ(501, tour->rows()[0].areaId);
    // The same 7, 2 and 2 as in Tianhe's row of the patrol test, since this one school makes up
    // the whole county.
    EXPECT_EQ(7, tour->rows()[0].notStarted);
    EXPECT_EQ(2, tour->rows()[0].playing);
    EXPECT_EQ(2, tour->rows()[0].ended);

    // The school's lessons on air: the live one and the recorded broadcast.
    ASSERT_TRUE(tour->onTableEvent(vqEvents::kClicked, nullptr, reinterpret_cast<void*>(2), nullptr));
    // The click's first pointer was null, which is row 0, the only row. The two records expected
    // here match the 2 counted as playing in that row.
    ASSERT_TRUE(harness.stepUntil([&] { return home() && !home()->list()->records().empty(); }));
    ASSERT_EQ(2u, home()->list()->records().size());
    for (const auto* record : home()->list()->records())
        EXPECT_EQ(2, record->liveState);
}

// Teacher Zhou, whose login name is his mobile number, publishes a meeting: the phone check sends a code
// to his number, the code he got lets the meeting go, and his meetings list it.
class DemoLiveMeetingApp : public DemoLiveLessonsApp {
protected:
    void SetUp() override {
        // As with the bureau, the direct call keeps teacher Li's sign-in out of this fixture.
        DemoNoticesShell::SetUp();
        ASSERT_TRUE(signIn("13800001234", "teach123"));
    }
    // The provider stands before its registration, so it is destroyed after the registration has
    // been taken back.
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

TEST_F(DemoLiveMeetingApp, AMeetingIsPublishedAfterThePhoneCheck) {
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    vqLiveData* hub = new vqLiveData();
    // Takes over the creation reference, so no extra retain is needed: this test pushes the screen
    // itself instead of calling openNewCourse(), which would release one.
    const std::unique_ptr<vqLiveData, void (*)(vqLiveData*)> held(hub, [](vqLiveData* h) { h->release(); });
    vqLiveItemInfo& record = hub->workingRecord;
    record.reset();
    record.liveType = vqLiveItemInfo::kMeeting;
    record.owner = 1009;
    record.isDraft = true;
    record.name = "Class 603 talk on reading";
    record.beginT = 2000000000;  // 2033
    // One hour later, 2000003600, which still fits a signed 32-bit time with its limit of
    // 2147483647.
    record.endT = record.beginT + 3600;
    record.scope = R"({"rec_range":[{"rec_type":4,"rec_list":[603]}]})";
    record.recRole = {2};
    record.isReview = false;
    ASSERT_TRUE(PushLiveScreen(vqLiveVideoV2::vqLiveScreen::NewLesson, hub, &record, 0));
    using vqLiveVideoV2::vqLiveNewScene;
    // No row is tapped in this test, so waiting for the scene alone is enough.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveNewScene>() != nullptr; }));
    tapNode(running<vqLiveNewScene>()->FindControl("Button_preview"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqLiveVideoV2::vqLiveDetailScene>() != nullptr; }));
    auto* bar = CLCBase::AsControl(running<vqLiveVideoV2::vqLiveDetailScene>()->FindControl("Panel_release"));
    ASSERT_NE(nullptr, bar);
    tapNode(bar->FindByName("Button_release"));

    // Searches the running scene anew at each call, so no pointer is kept to a control of the
    // phone check. Null tells that a control is not there, which is how its closing is checked
    // below.
    const auto named = [&](const char* name) {
        return vqtest::FindNamed(harness.director().getRunningScene(), name);
    };
    ASSERT_NE(nullptr, named("TextField_25")) << "the phone check is open";
    EXPECT_EQ("13800001234", dynamic_cast<CLCText*>(named("Label_21"))->GetDisplayText());
    tapNode(named("Button_22"));
    // Both conditions are needed: the platform can have recorded the message while the client is
    // still waiting for its answer, and the code should be entered only after that.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !platform.db()
                    .selectOne("SELECT 1 FROM sms_sent WHERE phone = '13800001234' AND purpose = 'publive'",
                               {})
                    .empty() &&
               !dialogs.waitingShown;
    }));
    // The platform keeps the code it sent, so the test reads it there in place of the teacher's
    // phone.
    dynamic_cast<CLCEdit*>(named("TextField_25"))->SetText(platform.db().meta("sms_check_code").c_str());
    dialogs.boxes.clear();
    tapNode(named("Button_26"));
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@msg_livevideo_new_success";
    })) << (dialogs.boxes.empty() ? std::string("no box") : dialogs.boxes.back().text);
    EXPECT_EQ(nullptr, named("TextField_25")) << "the phone check left";
    // Type 2 is the meeting, where the published course had 1009's place taken by 1002 and type 1.
    EXPECT_EQ("1009:2",
              platform.db().selectOne("SELECT owner || ':' || live_type FROM live_lessons WHERE name = ?",
                                      {record.name}, ""));
    dialogs.press(1000);
    // A published meeting leads to mode 4, whereas a published course leads to mode 3.
    ASSERT_TRUE(harness.stepUntil([&] { return home() && home()->mode() == 4 && home()->tab() == 0; }));
}
