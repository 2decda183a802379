/*
 * Runs the CRscShow resource viewer against a fake server: kinds shown, actions and their
 * counters, scoring, reviewing, masters, and handing parts on to other screens. A test adjusts the
 * record, calls open(), and waits until the view count and the scored state have been answered;
 * after that it drives menu items or box events directly. Time comes from g_now, so viewing time
 * passes only when a test adds to it. State is shared through the record and global parameters,
 * which is why tests that open several viewers reset both between cases.
 */
#include "features/teaching_resources/older/CRscShow.h"

#include "base/vqClock.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "features/teaching_resources/older/CRscClassShow.h"
#include "features/teaching_resources/older/vqRscKindActions.h"
#include "features/teaching_resources/older/vqRscMastersBox.h"
#include "features/teaching_resources/older/vqRscReviewBox.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CEditScoreBox.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CPopNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// kMe is signed in by SetUp and kOther owns the record by default, so a test makes the resource
// the user's own by changing record->author.
constexpr int kMe = 7001;
constexpr int kOther = 7002;
constexpr const char* kTexts =
    R"({"RscStrings":{"rsc_show_rscname":"resource","rsc_show_score1":"Score this %s",)"
    R"("rsc_viewer_not_ready":"Not here","rsc_show_ref":"Set","rsc_show_classref":"In class"},)"
    R"("MsgStrings":{"rsc_show_noadmin":"No masters","app_noscore":"Choose stars first","rsc_delete_successed":"Deleted",)"
    R"("test_reject_reason":"Give a reason","test_blacklist_reason":"Why?"}})";

// Shared by the tests in this file and moved forward, never set back. Tests therefore rely on
// differences, not on the start value.
int64_t g_now = 1'700'000'000;
int64_t PinnedNow() {
    return g_now;
}

// Each action answers its own counter, so that a reply read as another action's shows.
vqtest::CannedReply ActionReply(const vqtest::RecordedRequest& request) {
    const std::string action = request.queryValue("action");
    // View (3) answers 11, favourite (2) answers 4, score (4) answers 3, and the rest, such as use
    // (5), answer 7. Waiting for cnt_view == 11 therefore cannot be satisfied by another action's
    // total.
    const std::string total = action == "2" ? "4" : action == "3" ? "11" : action == "4" ? "3" : "7";
    return vqtest::JsonReply(R"({"result":0,"total":)" + total + R"(,"data":16})");
}

class OlderViewerScreen : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // Set before sign-in and before a viewer exists, so the viewer's entry time and its
        // leaving time come from the same pinned clock.
        vq_set_now_source(PinnedNow);
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(kMe), kTexts));
        server.on("GET", "/rest/hwtemplate/hwaction.ashx", ActionReply);
        server.on("GET", "/rest/hwtemplate/scored.ashx", vqtest::JsonReply(R"({"result":0,"scored":0})"));
        server.on("GET", "/rest/hwtemplate/removetemplate.ashx", vqtest::JsonReply(R"({"result":0})"));
        for (const char* path : {"/rest/hwtemplate/auditpass.ashx", "/rest/hwtemplate/black/add.ashx"})
            server.on("POST", path, vqtest::JsonReply(R"({"result":0})"));
        record = CRscInfo::create();
        // The object from create() is autoreleased; without this reference it could vanish during
        // a harness step. TearDown gives the reference back.
        record->retain();
        record->template_id = 41;
        // Two kinds at once, 16 and 256, matched by the jiaoan and zuoye sections of the content
        // below. Two kinds are also the least that make the kind selector list anything.
        record->template_type = 16 | 256;
        record->author = kOther;
        record->title = "Fractions";
        record->content = R"({"jiaoan":{"docs":[]},"zuoye":{"item_array":[]}})";
    }
    void TearDown() override {
        // These parameters would otherwise carry over to the next test; RscInfo in particular
        // points to the record released right after.
        for (const char* name : {"RscGotoNext", "RscRef", "RscInfo"})
            RemoveGlobalParam(name);
        record->release();
        vq_set_now_source(nullptr);
    }

    // The viewer pushed over a base scene, its first entry's requests answered.
    CRscShow* open(int showType = 0) {
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        SetGlobalParam("RscInfo", record);
        // Zero means no kind was asked for: the parameter is then left unset and the viewer starts
        // with every kind selected.
        if (showType != 0)
            SetGlobalParam("RscShowType", GlobalParamInt(showType));
        CRscShow* viewer = CRscShow::create();
        EXPECT_NE(viewer, nullptr);
        if (!viewer)
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(viewer);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // Both replies must be in before a test acts. Otherwise a late scored reply could
        // overwrite the state a test is checking, or the view request could land among later ones.
        EXPECT_TRUE(harness.stepUntil(
            [&] { return record->cnt_view == 11 && record->scoredState == CRscInfo::kNotScored; }));
        return viewer;
    }
    // Leaves the base scene the viewer was opened over, the record as the list had it.
    void backToStart() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
        // open() waits for exactly these two values. Left as they were, its wait would pass at
        // once for the next viewer, before that viewer's own replies had come.
        record->cnt_view = 0;
        record->scoredState = CRscInfo::kScoreUnknown;
    }
    // A pick menu on the running scene.
    static bool menuShown() {
        // Looks for a CLabelSelect among the direct children of the running scene; with no running
        // scene the loop does not start and the answer is false.
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        for (unsigned i = 0; scene && i < scene->getChildrenCount(); ++i) {
            if (dynamic_cast<CLabelSelect*>(scene->getChildren()->objectAtIndex(i)))
                return true;
        }
        return false;
    }
    // Compares addresses and does not touch the viewer, so it can also be asked after the viewer
    // has been closed.
    bool showing(CRscShow* viewer) {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return running && running->getChildrenCount() > 0 &&
               running->getChildren()->objectAtIndex(0) == viewer;
    }
    // The form fields of each request to the path, "name=value" joined by "&" in the order asked for.
    std::vector<std::string> formsSent(const char* path, std::vector<std::string> fields) {
        std::vector<std::string> forms;
        for (const vqtest::RecordedRequest& request : server.requestsTo(path)) {
            std::string form;
            for (const std::string& field : fields)
                form += (form.empty() ? "" : "&") + field + "=" + request.formValue(field);
            forms.push_back(form);
        }
        return forms;
    }
    static void press(vqRscReviewBox* box, int button) {
        // Pop boxes receive the pressed button's number in the pointer argument of the event, so
        // the number is cast to pointer width first.
        box->OnButton(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{button}), nullptr, nullptr);
    }
    std::vector<std::string> actionsSent() {
        std::vector<std::string> sent;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            // One entry per action request as action/cancel/score, in the order sent. Requests to
            // other paths, such as the scored query, are skipped, so the lists hold actions alone.
            if (request.path == "/rest/hwtemplate/hwaction.ashx")
                sent.push_back(request.queryValue("action") + "/" + request.queryValue("cancel") + "/" +
                               request.queryValue("score"));
        }
        return sent;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::RecordingOlderScreens screens;
    vqtest::RecordingPersonInfo people;
    // Follows people so that it is destroyed before the service it was given; names and
    // namesRegistered are ordered in the same way.
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
    CRscInfo* record = nullptr;
};

TEST_F(OlderViewerScreen, WithoutARecordThereIsNoViewer) {
    RemoveGlobalParam("RscInfo");
    EXPECT_EQ(CRscShow::create(), nullptr);
}

// The selector lists the kinds held in their fixed order and starts on the kinds asked for.
TEST_F(OlderViewerScreen, TheKindSelectorListsTheKindsHeldAndStartsOnTheAskedOnes) {
    struct Case {
        int type;
        int showType;
        std::vector<int> items;
        std::vector<bool> selected;
    } cases[] = {
        {16, 0, {}, {}}, {256 | 16, 0, {16, 256}, {true, true}}, {256 | 16, 256, {16, 256}, {false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        record->template_type = c.type;
        CRscShow* viewer = open(c.showType);
        ASSERT_NE(viewer, nullptr);
        CLCSwitchs* selector = viewer->GetKindSwitch();
        std::vector<int> items;
        std::vector<bool> selected;
        // The selector may be null when there is only one kind; the loop then leaves both lists
        // empty, which is what that case expects.
        for (int i = 0; selector && i < selector->GetItemCount(); ++i) {
            items.push_back(selector->GetItemValue(i));
            selected.push_back(selector->GetItem(i)->selected);
        }
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(selected, c.selected);
        // Not among the names TearDown removes, so it has to be dropped here.
        RemoveGlobalParam("RscShowType");
        cocos2d::CCDirector::sharedDirector()->popScene();
        backToStart();
    }
}

// A favourite's reply sets the state it asked for, whatever reply came before; four stars send 8; a second
// use sends nothing.
TEST_F(OlderViewerScreen, EachActionSendsItsCodeAndItsReplySetsOnlyItsOwnCounter) {
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    // With the favourite already set, the action asks to take it back: cancel=1 is sent and
    // is_collect must be false after the reply.
    record->is_collect = true;
    viewer->SendAction(CRscShow::kFavourite, 0, true);
    ASSERT_TRUE(harness.stepUntil([&] { return record->cnt_collect == 4; }));
    EXPECT_FALSE(record->is_collect);
    // The favourite's total of 4 went to cnt_collect and left the view count from opening alone.
    EXPECT_EQ(record->cnt_view, 11);
    viewer->ShowScoreBox();
    ASSERT_NE(viewer->GetScoreBox(), nullptr);
    // Stars count double on the wire: 4 stars are sent as score 8. The reply's total, 3, becomes
    // cnt_score and its data, 16, becomes sum_score.
    viewer->GetScoreBox()->score = 4;
    viewer->OnScoreBoxEvent(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{CPopNode::kButtonOk}),
                            nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return record->scoredState == CRscInfo::kScored; }));
    EXPECT_EQ(record->cnt_score, 3);
    EXPECT_EQ(record->sum_score, 16);
    viewer->SendAction(CRscShow::kUse, 0, false);
    ASSERT_TRUE(harness.stepUntil([&] { return record->is_buy; }));
    // The resource is already marked as used, so the call reports success without a request. The
    // step that follows gives a stray request the chance to show up in the list below.
    EXPECT_TRUE(viewer->SendAction(CRscShow::kUse, 0, false));
    harness.step();
    EXPECT_EQ(actionsSent(), (std::vector<std::string>{"3//", "2/1/", "4//8", "5//"}));
}

TEST_F(OlderViewerScreen, AScoreWithoutStarsIsRefusedAndTheBoxStays) {
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    viewer->ShowScoreBox();
    viewer->OnScoreBoxEvent(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{CPopNode::kButtonOk}),
                            nullptr, nullptr);
    // The box starts without stars, so Ok gets a message instead of a request. It stays open for
    // another try, and the single action on record is the view from opening.
    EXPECT_EQ(dialogs.boxTexts().back(), "Choose stars first");
    EXPECT_FALSE(viewer->GetScoreBox()->IsClosed());
    EXPECT_EQ(actionsSent().size(), 1u);
}

// Leaving after more than five seconds an unscored resource of another author asks for a score first.
TEST_F(OlderViewerScreen, LeavingAsksForAScoreOnlyAfterFiveSecondsOnAnotherAuthorsResource) {
    struct Case {
        const char* what;
        int seconds;
        int author;
        bool picking;
        // Asking needs all three conditions together: more than five seconds, another author, and
        // no RscRef parameter. The last three cases each break one of them and leave at once.
        bool asks;
    } cases[] = {{"a long look", 6, kOther, false, true},
                 {"a short look", 3, kOther, false, false},
                 {"the author", 6, kMe, false, false},
                 {"picking parts", 6, kOther, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record->author = c.author;
        if (c.picking)
            SetGlobalParam("RscRef", record);
        CRscShow* viewer = open();
        ASSERT_NE(viewer, nullptr);
        // Added after open(), so the viewer sees exactly this many seconds between entering and
        // leaving.
        g_now += c.seconds;
        viewer->OnBackButton(nullptr, 0);
        harness.step();
        const bool stayed = showing(viewer);
        EXPECT_EQ(stayed, c.asks);
        if (stayed) {
            ASSERT_NE(viewer->GetScoreBox(), nullptr);
            // Cancelling the score box still leaves the viewer; the question delays leaving but
            // does not prevent it.
            viewer->OnScoreBoxEvent(CPopNode::kButtonEvent,
                                    reinterpret_cast<void*>(intptr_t{CPopNode::kButtonCancel}), nullptr,
                                    nullptr);
            harness.step();
        }
        EXPECT_FALSE(showing(viewer));
        // Has to go before the next open(), or that viewer would also count as picking parts. The
        // viewer has left its scene by now, so backToStart() pops just the base scene.
        RemoveGlobalParam("RscRef");
        backToStart();
    }
}

TEST_F(OlderViewerScreen, NextAndDeleteTellTheOpenerWhichRecordFollows) {
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    viewer->OnNextButton(nullptr, 2);
    // The sign tells the opener what happened: +41 asks for the record after 41, and -41 further
    // down says that 41 was deleted and its follower is wanted.
    EXPECT_EQ(GetGlobalParam("RscGotoNext"), GlobalParamInt(41));
    harness.step();
    // Removed so that the value checked after the delete can only have been written by the delete.
    RemoveGlobalParam("RscGotoNext");
    backToStart();
    record->author = kMe;
    viewer = open();
    ASSERT_NE(viewer, nullptr);
    const auto items = viewer->MenuItems();
    ASSERT_NE(std::find_if(items.begin(), items.end(),
                           [](const auto& item) { return item.first == CRscShow::kMenuDelete; }),
              items.end());
    viewer->RunMenuItem(CRscShow::kMenuDelete);
    // The first Ok confirms the delete and lets the request go. The second, below, closes the
    // "Deleted" message, after which RscGotoNext is checked and the viewer leaves.
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return record->removed; }));
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "Deleted");
    dialogs.press(vqtest::DialogAnswer::Ok);
    EXPECT_EQ(GetGlobalParam("RscGotoNext"), GlobalParamInt(-41));
    harness.step();
    EXPECT_FALSE(showing(viewer));
}

// The "more" menu offers each action only where it applies, in its fixed order.
TEST_F(OlderViewerScreen, TheMoreMenuOffersTheActionsThatApplyInTheirOrder) {
    using M = CRscShow;
    // The cases differ in kind, author, audit state, reviewer power and volume. Masters needs a
    // volume, edit and delete come with authorship, and a reviewer gets delete without edit. A
    // pack is cut down to score and favourite, even on a volume.
    struct Case {
        const char* what;
        int type;
        int author;
        bool auditFlag;
        bool admin;
        int nodeVolume;
        std::vector<int> items;
    } cases[] = {
        {"another's homework",
         256,
         kOther,
         false,
         false,
         0,
         {M::kMenuSelfCopy, M::kMenuReferHomework, M::kMenuScore, M::kMenuFavourite}},
        {"a lecture on a volume",
         512 | 128,
         kOther,
         false,
         false,
         3,
         {M::kMenuSelfCopy, M::kMenuReferPreview, M::kMenuReferLecture, M::kMenuLectureNotice, M::kMenuScore,
          M::kMenuFavourite, M::kMenuMasters}},
        {"own plan",
         16,
         kMe,
         false,
         false,
         0,
         {M::kMenuSelfCopy, M::kMenuScore, M::kMenuFavourite, M::kMenuEdit, M::kMenuDelete}},
        {"a plan in audit for a reviewer",
         16,
         kOther,
         true,
         true,
         0,
         {M::kMenuSelfCopy, M::kMenuAuditLog, M::kMenuScore, M::kMenuFavourite, M::kMenuDelete, M::kMenuAudit,
          M::kMenuTop, M::kMenuBlacklist}},
        {"a pack on a volume",
         16 | CRscShow::kPack,
         kOther,
         false,
         false,
         3,
         {M::kMenuScore, M::kMenuFavourite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record->template_type = c.type;
        record->author = c.author;
        record->show_auditor = c.auditFlag;
        record->node_vol = c.nodeVolume;
        record->revise_mode = 1;
        // Powers are stored per application id in the signed-in session, and MenuItems() depends
        // on them. They are cleared after each case, or the pack that follows the reviewer case
        // would be offered reviewer actions.
        if (c.admin)
            session.powers[CRscShow::kAppId] = {{0}, {}};
        CRscShow* viewer = open();
        ASSERT_NE(viewer, nullptr);
        std::vector<int> items;
        for (const auto& item : viewer->MenuItems())
            items.push_back(item.first);
        EXPECT_EQ(items, c.items);
        session.powers.clear();
        cocos2d::CCDirector::sharedDirector()->popScene();
        backToStart();
    }
}

// A rejection needs its reason; the box stays open until the service took the review.
TEST_F(OlderViewerScreen, AReviewerPassesOrRejectsWithAReasonAndTheBoxStaysUntilTheServiceTookIt) {
    record->show_auditor = true;
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    viewer->RunMenuItem(CRscShow::kMenuAudit);
    vqRscReviewBox* box = viewer->GetReviewBox();
    ASSERT_NE(box, nullptr);
    // A rejection without a reason is answered by a message and sends nothing; the same button
    // works once the reason has been filled in.
    press(box, vqRscReviewBox::kReject);
    EXPECT_EQ(dialogs.boxTexts().back(), "Give a reason");
    EXPECT_TRUE(box->IsOpen());
    box->GetReasonEdit()->SetPlainText("Pages are missing");
    press(box, vqRscReviewBox::kReject);
    // The box closes on the service's reply, not on the press, so this waits for the request to
    // come back.
    ASSERT_TRUE(harness.stepUntil([&] { return !box->IsOpen(); }));
    EXPECT_TRUE(record->changed) << "the viewer shows the new state when entered again";

    // The setup button is a second way to the same review box. Passing needs no reason, so Ok is
    // sent straight away with an empty reject field.
    viewer->OnSetupButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    press(viewer->GetReviewBox(), vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return !viewer->GetReviewBox()->IsOpen(); }));
    // Type 2 is the rejection and type 1 the pass; the order shows that the first, refused press
    // left no request.
    EXPECT_EQ(formsSent("/rest/hwtemplate/auditpass.ashx", {"type", "template_id", "reject"}),
              (std::vector<std::string>{"type=2&template_id=41&reject=Pages are missing",
                                        "type=1&template_id=41&reject="}));
}

// The black list targets the last reviser (or the author) for the duration chosen, a year unless changed.
TEST_F(OlderViewerScreen, TheBlackListNeedsAReasonAndTargetsTheReviserForTheChosenTime) {
    session.powers[CRscShow::kAppId] = {{0}, {}};
    // A last reviser takes precedence over the author. After this is set to 0 below, the target
    // falls back to the author, 7002.
    record->revise_user_id = 7003;
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    viewer->RunMenuItem(CRscShow::kMenuBlacklist);
    vqRscReviewBox* box = viewer->GetReviewBox();
    ASSERT_NE(box, nullptr);
    press(box, vqAnswers::kOk);
    EXPECT_EQ(dialogs.boxTexts().back(), "Why?");
    EXPECT_TRUE(box->IsOpen());
    box->GetReasonEdit()->SetPlainText("Copied work");
    press(box, vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return !box->IsOpen(); }));
    record->revise_user_id = 0;
    viewer->RunMenuItem(CRscShow::kMenuBlacklist);
    // Fetched again after the menu item has run, since the viewer may hold a new box for the
    // second round.
    box = viewer->GetReviewBox();
    box->GetReasonEdit()->SetPlainText("Again");
    // The first duration means 7 days. The first round left the switch alone and got the default
    // of 365.
    box->GetDurationSwitch()->SetItemSelected(0, true);
    press(box, vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return !box->IsOpen(); }));
    EXPECT_EQ(formsSent("/rest/hwtemplate/black/add.ashx", {"user_id", "reason", "release_day"}),
              (std::vector<std::string>{"user_id=7003&reason=Copied work&release_day=365",
                                        "user_id=7002&reason=Again&release_day=7"}));
}

// Masters reaching at least the version or the volume are listed; a course alone is not enough.
TEST(OlderRscMasters, OnlyMastersReachingPastTheCourseCount) {
    // An entry counts when it has a user, a course, and a version or a volume. A chapter does not
    // make up for a missing version or volume, and an entry that is not an object is passed over.
    struct Case {
        const char* entry;
        bool counts;
    } cases[] = {
        {R"({"user_id":1,"course":5,"volume":2})", true},
        {R"({"user_id":1,"course":5,"version":3})", true},
        {R"({"user_id":1,"course":5,"chapter":4})", false},
        {R"({"user_id":1,"course":5})", false},
        {R"({"user_id":1,"volume":2,"version":3})", false},
        {R"({"course":5,"volume":2})", false},
        {R"("not a master")", false},
    };
    for (const Case& c : cases) {
        vqJson reply;
        ASSERT_TRUE(reply.parse((std::string(R"({"data":[)") + c.entry + "]}").c_str())) << c.entry;
        EXPECT_EQ(vqRscMastersBox::Counted(&reply).size(), c.counts ? 1u : 0u) << c.entry;
    }
}

TEST_F(OlderViewerScreen, TheMastersOfTheNodeAreAskedByItsLevelsAndANameOpensThePersonPage) {
    record->course = 10002;
    record->book_version = 201;
    record->node_vol = 301;
    // A level of 0 is unknown and is sent as an empty field, not as "0"; the request below shows
    // unit and sec empty.
    record->node_unit = 0;
    // Volume 301 is answered with a master who has a version and so is listed. Any other volume
    // gets one who has a course alone, which does not count and leads to the message that there
    // are no masters.
    server.on("POST", "/rest/hwtemplate/rescourse/findbycourse.ashx", [](const vqtest::RecordedRequest& r) {
        return vqtest::JsonReply(
            r.formValue("vol") == "301"
                ? R"({"result":0,"data":[{"user_id":7005,"course":10002,"version":201}]})"
                : R"({"result":0,"data":[{"user_id":7006,"course":10002}]})");
    });
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    viewer->RunMenuItem(CRscShow::kMenuMasters);
    // The box and its list come at different times, so both are checked: the list is filled from
    // the server's reply.
    ASSERT_TRUE(
        harness.stepUntil([&] { return viewer->GetMastersBox() && viewer->GetMastersBox()->GetList(); }));
    EXPECT_EQ(
        formsSent("/rest/hwtemplate/rescourse/findbycourse.ashx", {"course", "bv", "vol", "unit", "sec"}),
        std::vector<std::string>{"course=10002&bv=201&vol=301&unit=&sec="});
    CLCClickList* list = viewer->GetMastersBox()->GetList();
    ASSERT_EQ(list->GetItemCount(), 1);
    list->event.Fire(CLCClickList::kEventRowTapped, nullptr, nullptr);
    // The person page is opened with the id negated for someone who is not a friend: 7005 becomes
    // -7005. Opening it also takes the list away.
    EXPECT_EQ(people.opened, std::vector<int>{-7005}) << "not a friend";
    EXPECT_EQ(viewer->GetMastersBox()->GetList(), nullptr);

    // A volume whose only master does not count, so the second request ends in a message instead
    // of a list.
    record->node_vol = 302;
    viewer->RunMenuItem(CRscShow::kMenuMasters);
    ASSERT_TRUE(harness.stepUntil([] { return vqtest::ShownMessage() == "No masters"; }));
}

// Referring a kind hands it to the homework composer and counts a use; without the composer the user is told.
TEST_F(OlderViewerScreen, ReferringAKindOpensTheComposerWithItsWordAndCountsAUse) {
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    viewer->RunMenuItem(CRscShow::kMenuReferHomework);
    vqtest::RecordingOlderScreen* composer = nullptr;
    // The condition also stores the screen it finds, so composer is set as soon as the wait
    // succeeds.
    ASSERT_TRUE(
        harness.stepUntil([&] { return (composer = vqtest::RecordingOlderScreens::top()) != nullptr; }));
    EXPECT_EQ(composer->name, "homework");
    EXPECT_EQ(composer->param("RscInfo"), record);
    // The kind is handed over by its content key, "zuoye". It has to be gone from the global
    // parameters once the composer is open, so that a later screen does not pick it up.
    ASSERT_NE(composer->param("RscTypeName"), nullptr);
    EXPECT_STREQ(static_cast<const char*>(composer->param("RscTypeName")), "zuoye");
    EXPECT_EQ(GetGlobalParam("RscTypeName"), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return record->is_buy; }));
    EXPECT_EQ(actionsSent(), (std::vector<std::string>{"3//", "5//"}));
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();

    // With no composer registered the same menu item must not open anything; the user gets the
    // "not ready" text instead.
    vqOlderRscScreens::Get().homeworkComposer = nullptr;
    viewer->RunMenuItem(CRscShow::kMenuReferHomework);
    EXPECT_EQ(dialogs.boxTexts().back(), "Not here");
}

// Which actions a kind's title offers, by its type and who looks.
TEST(OlderRscKindActions, EachKindOffersItsActionsToThoseWhoMayTakeThem) {
    using A = vqRscKindActions;
    // Pupils lose referring but may keep a download, as type 64 shows. Types 128, 0x4000 and 512
    // are tried with one class; 128 without a class offers nothing. Type 512 offers a notice where
    // 128 offers showing in class, and types 1024 and 0x8000 offer nothing.
    struct Case {
        int type;
        bool pupil;
        int classes;
        int flags;
    } cases[] = {
        {16, false, 0, A::kDownload | A::kRefer},
        {16, true, 2, 0},
        {64, true, 0, A::kDownload},
        {128, false, 0, 0},
        {128, false, 1, A::kRefer | A::kInClass},
        {0x4000, false, 1, A::kRefer | A::kInClass},
        {512, false, 1, A::kRefer | A::kNotice},
        {1024, false, 0, 0},
        {0x8000, false, 3, 0},
        {2048, false, 0, A::kDownload | A::kRefer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(A::FlagsOf(c.type, c.pupil, c.classes), c.flags)
            << c.type << " " << c.pupil << " " << c.classes;
}

// While a lesson preparation is assembled the titles offer its sections, and what is picked lands there:
// a plan replaces the preparation's plan, homework merges into the chosen section.
TEST_F(OlderViewerScreen, InALessonPreparationAKindIsCopiedIntoTheSectionPicked) {
    session.classZoneCount = 1;
    CRscInfo* preparation = CRscInfo::create();
    preparation->retain();
    // Holds an old plan to be replaced and a class-work section with an extra field, "kept", which
    // reveals whether homework is merged in or overwrites the section.
    preparation->content = R"({"jiaoan":{"docs":["old"]},"suitang":{"kept":1,"item_array":[]}})";
    // This parameter puts the viewer into picking mode: the kind titles offer sections of the
    // preparation instead of referring or downloading.
    SetGlobalParam("RscRef", preparation);
    record->content = R"({"jiaoan":{"docs":["new"]},"zuoye":{"item_array":[{"item_type":2}]}})";
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    // One entry per kind held, in the selector's order: 16 (the plan) first, then 256 (the
    // homework).
    ASSERT_EQ(viewer->GetKindActions().size(), 2u);
    vqRscKindActions* plan = viewer->GetKindActions()[0];
    vqRscKindActions* homework = viewer->GetKindActions()[1];
    std::vector<int> offered;
    for (const auto& item : homework->MenuItems())
        offered.push_back(item.first);
    EXPECT_EQ(offered, (std::vector<int>{vqRscKindActions::kPickPreview, vqRscKindActions::kPickClassWork,
                                         vqRscKindActions::kPickHomework}));
    // Both picks write straight into preparation->content, so the second one has to build on what
    // the first one stored.
    plan->Run(vqRscKindActions::kPickPlan);
    homework->Run(vqRscKindActions::kPickClassWork);
    vqJson content;
    ASSERT_TRUE(content.parse(preparation->content.c_str()));
    std::string plans;
    content.getObject("jiaoan", false)->toString(&plans);
    EXPECT_EQ(plans, R"({"docs":["new"]})");
    vqJson* classWork = content.getObject("suitang", false);
    ASSERT_NE(classWork, nullptr);
    // The extra field survived and the item arrived, so the section was merged and not replaced.
    EXPECT_EQ(classWork->getInt("kept", 0), 1);
    std::vector<vqJsonNode*>* items = classWork->getArray("item_array");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->size(), 1u);
    // Homework picked as class work goes into suitang alone; no zuoye section may appear beside
    // it.
    EXPECT_EQ(content.getObject("zuoye", false), nullptr);
    // The parameter points to the preparation, so it is removed before the last reference held
    // here is released.
    RemoveGlobalParam("RscRef");
    preparation->release();
}

// Outside a preparation a question kind is shown in class from its first question, and documents are
// downloaded, which counts a use.
TEST_F(OlderViewerScreen, AQuestionKindIsShownInClassAndDownloadingCountsAUse) {
    session.classZoneCount = 1;
    // item_context is itself JSON stored as a string, so its quotes are escaped inside the outer
    // object and it has to be parsed a second time to reach the question.
    record->content =
        R"({"jiaoan":{"type":51,"doclist":[{"rsc":"d/p.pdf","name":"../p.pdf"}]},)"
        R"("zuoye":{"item_array":[{"item_type":2,"item_context":"{\"list\":[{\"type\":1,\"text\":\"Q\"}]}"}]}})";
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->GetKindActions().size(), 2u);
    vqRscKindActions* homework = viewer->GetKindActions()[1];
    std::vector<int> offered;
    for (const auto& item : homework->MenuItems())
        offered.push_back(item.first);
    EXPECT_EQ(offered, (std::vector<int>{vqRscKindActions::kPickRefer, vqRscKindActions::kPickInClass}));
    // The title answers a tap with the kind's menu.
    ASSERT_NE(homework->GetTitle(), nullptr);
    // Fires the title's own click event, which shows that the title is wired to the menu; the
    // later calls to Run skip the menu and take the choice directly.
    homework->GetTitle()->event.Fire(vqEvents::kClicked, homework->GetTitle(), homework->GetTitle());
    harness.step();
    EXPECT_TRUE(menuShown());
    homework->Run(vqRscKindActions::kPickInClass);
    CRscClassShow* shownInClass = nullptr;
    // The class screen arrives on a later step. Until then the cast yields null, because the first
    // child of the running scene is something else, and the wait goes on.
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        shownInClass = scene && scene->getChildrenCount() > 0
                           ? dynamic_cast<CRscClassShow*>(scene->getChildren()->objectAtIndex(0))
                           : nullptr;
        return shownInClass != nullptr;
    }));
    EXPECT_EQ(shownInClass->GetCurrent(), 0);
    // The question list was handed over through this parameter and must be consumed, so that it
    // does not reach a later screen.
    EXPECT_EQ(GetGlobalParam("RscProblemList"), nullptr);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();

    viewer->GetKindActions()[0]->Run(vqRscKindActions::kPickDownload);
    ASSERT_TRUE(harness.stepUntil([&] { return record->is_buy; }));
    // The view from opening and one use, and nothing else.
    EXPECT_EQ(actionsSent(), (std::vector<std::string>{"3//", "5//"}));
}

// The question-bank picture stands right before the first video, and goes when that video's kind is hidden.
TEST_F(OlderViewerScreen, TheQuestionPictureStandsBeforeTheFirstVideo) {
    // The plan stands before the video kind, so a picture merely placed at the top or the end of
    // the list would fail the position check.
    record->template_type = 16 | 512;
    record->content = R"({"jiaoan":{"docs":[]},"weike":{"video":{"type":30,"rsc":"v1"}}})";
    record->tiku_tu_i = "images/etc.png";
    record->tiku_tu_w = 72;
    record->tiku_tu_h = 72;
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    CListView* list = viewer->GetList()->listView;
    ASSERT_NE(viewer->GetQuestionPicture(), nullptr);
    const int picture = list->GetNodeIndex(viewer->GetQuestionPicture());
    ASSERT_GE(picture, 0);
    // Makes sure there is a node after the picture before it is fetched and cast.
    ASSERT_LT(picture + 1, list->GetCellCount());
    EXPECT_NE(dynamic_cast<CLCVideo*>(list->GetNodeAt(picture + 1)), nullptr) << "right before the video";
    CLCSwitchs* kinds = viewer->GetKindSwitch();
    ASSERT_NE(kinds, nullptr);
    // Item 1 is kind 512, the one with the video. Changing the selection in code is followed by
    // firing the change event by hand, so that the viewer rebuilds its list.
    kinds->SetItemSelected(1, false);
    kinds->event.Fire(CLCSwitchs::kEventChanged, nullptr, nullptr);
    // A negative index means the picture is no longer in the list, although the viewer still hands
    // out its pointer.
    EXPECT_LT(list->GetNodeIndex(viewer->GetQuestionPicture()), 0);
}

}  // namespace
