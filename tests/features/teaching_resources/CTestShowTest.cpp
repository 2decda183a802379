/*
 * Runs the test viewer against a fake HTTP server and checks its list, its menu and the counters
 * it keeps on the record. The fixture signs a teacher in, scripts the action endpoint and builds
 * one record, which reaches the viewer through the global parameter "RscInfo", so that parameter
 * has to be set before the viewer is created. Tests then fire bar events or menu items, step the
 * harness until a reply has changed the record, and compare the record, the bar and the request
 * log. Items must be added and the session changed before the viewer is opened.
 */
#include "features/teaching_resources/older/test/CTestShow.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/show/CNewTestItemInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The record's author is kOther, so the signed-in user looks at somebody else's test.
constexpr int kMe = 7001;
constexpr int kOther = 7002;
constexpr const char* kTexts = R"({"RscStrings":{"hw_info_answer":"Answer: ","hw_notice_title":"Notice",)"
                               R"("hw_judge_title":"True or false","rsc_viewer_not_ready":"Not here"}})";

class TestViewer : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override { start(vqtest::SessionUser::teacher(kMe)); }
    void start(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        // The action number picks the total: "3", the view, is answered with 11 and the other
        // actions with 4. A counter that ends on 11 was therefore set by the view's reply, and one
        // that ends on 4 by a collect, a score or a use.
        server.on("GET", "/rest/hwtemplate/hwaction.ashx", [this](const vqtest::RecordedRequest& request) {
            const bool view = request.queryValue("action") == "3";
            vqtest::CannedReply reply = vqtest::JsonReply(R"({"result":0,"total":)" +
                                                          std::string(view ? "11" : "4") + R"(,"data":16})");
            // The flag is read when the request arrives, so a test has to set holdView before
            // open(). Replies to other actions go out at once even while the view is held.
            reply.holdUntilReleased = view && holdView;
            return reply;
        });
        record = CRscInfo::create();
        // The fixture's own reference keeps the record alive over the frames the tests step
        // through; TearDown gives it back.
        record->retain();
        record->template_id = 61;
        record->template_type = CTestShow::kType;
        record->author = kOther;
        record->title = "Numbers";
        record->content = "{}";
    }
    void TearDown() override {
        // Parameters left behind would reach the next test, and IsMadeOnlyForATest relies on
        // finding no "RscInfo" at its first create().
        for (const char* name : {"RscInfo", "usetest"})
            RemoveGlobalParam(name);
        record->release();
    }
    // Appends to the shared record, so it is called before open(). The context is JSON held as a
    // string inside the item's JSON, hence the setter for strings.
    void addItem(int type, const char* answer) {
        vqJson json;
        json.setInt("item_type", type);
        json.setStdString("item_context", R"({"list":[{"type":10,"content":"10,000 has five digits."}]})");
        json.setStdString("correct_answer", answer);
        CNewTestItemInfo* item = CNewTestItemInfo::create();
        item->ReadJson(json);
        record->GetItems()->addObject(item);
    }
    // The viewer over a base scene, once its view is counted (unless that reply is held).
    CTestShow* open() {
        // The base scene lies under the viewer so that popping the viewer still leaves a scene;
        // popping the last one would end the director. Whoever closes the viewer pops twice.
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        SetGlobalParam("RscInfo", record);
        CTestShow* viewer = vqtest::PushInScene(CTestShow::create(), harness);
        // A null viewer skips the wait so that the caller's own assertion reports it, and a held
        // view would let the wait run out. The wait needs cnt_view to differ from 11 beforehand,
        // which is why tests that reopen the viewer set it back to 0.
        if (viewer && !holdView) {
            EXPECT_TRUE(harness.stepUntil([&] { return record->cnt_view == 11; }));
        }
        return viewer;
    }
    // The texts of the list's titles and of the rows that show an answer, in list order.
    static std::vector<std::string> shown(CTestShow* viewer) {
        std::vector<std::string> texts;
        // The null that GetNodeAt gives past the last row ends the loop. An answer row is a plain
        // text recognised by its prefix, so kTexts has to keep "Answer" at the start of
        // hw_info_answer.
        for (int i = 0; cocos2d::CCNode* node = viewer->GetList()->GetNodeAt(i); ++i) {
            auto* text = dynamic_cast<CLCText*>(node);
            if (text && (dynamic_cast<CLCTitle*>(node) || text->text.rfind("Answer", 0) == 0))
                texts.push_back(text->text);
        }
        return texts;
    }
    std::vector<std::string> actionsSent() const {
        std::vector<std::string> sent;
        for (const vqtest::RecordedRequest& request : server.requestsTo("/rest/hwtemplate/hwaction.ashx"))
            sent.push_back(request.queryValue("action"));
        return sent;
    }
    // The last action request as "action/cancel/score".
    std::string lastAction() const {
        const std::vector<vqtest::RecordedRequest> sent = server.requestsTo("/rest/hwtemplate/hwaction.ashx");
        if (sent.empty())
            return "";
        const vqtest::RecordedRequest& last = sent.back();
        return last.queryValue("action") + "/" + last.queryValue("cancel") + "/" + last.queryValue("score");
    }
    void close() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }

    // Members are destroyed in reverse order, so the app goes before the server it talks to.
    bool holdView = false;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingOlderScreens screens;
    CRscInfo* record = nullptr;
};

TEST_F(TestViewer, IsMadeOnlyForATest) {
    EXPECT_EQ(CTestShow::create(), nullptr);
    record->template_type = 5;
    SetGlobalParam("RscInfo", record);
    EXPECT_EQ(CTestShow::create(), nullptr);
}

// A lone notice shows just the record's title. Two notices get "1." and "2.", while a single true
// or false item is numbered although it stands alone, because it can be answered.
TEST_F(TestViewer, ItemsAreNumberedWhenThereAreSeveralOrOneIsAnswerable) {
    struct Case {
        const char* name;
        std::vector<int> types;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"one notice", {1}, {"Numbers"}},
        {"two notices", {1, 1}, {"Numbers", "1.Notice", "2.Notice"}},
        {"one true or false", {3}, {"Numbers", "1.True or false", "Answer: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one record, so the items of the previous case have to go first.
        record->GetItems()->removeAllObjects();
        for (int type : c.types)
            addItem(type, "");
        CTestShow* viewer = open();
        ASSERT_NE(viewer, nullptr);
        std::vector<std::string> titles = shown(viewer);
        // Cuts an answer row down to its label: the items have an empty correct answer, and what
        // the viewer prints after the label is not part of this check.
        for (std::string& title : titles)
            title = title.rfind("Answer", 0) == 0 ? "Answer: " : title;
        EXPECT_EQ(titles, c.titles);
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
        // Without the reset the next open() would find 11 already there and not wait for its own
        // view.
        record->cnt_view = 0;
    }
}

TEST_F(TestViewer, PupilsSeeNeitherTheAnswersNorTheMenu) {
    // Replaces the teacher from SetUp, and has to happen before the viewer is built. The item does
    // carry an answer, so its missing row is due to the user.
    signIn(app, vqtest::SessionUser::pupil(kMe));
    addItem(3, "1");
    CTestShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(std::find(viewer->buttonOrder.begin(), viewer->buttonOrder.end(), CCommonScene::kMore),
              viewer->buttonOrder.end());
    EXPECT_EQ(shown(viewer), (std::vector<std::string>{"Numbers", "1.True or false"}));
}

TEST_F(TestViewer, TheHomeworkComposerTakesTheTestAndAUseIsCountedOnceBack) {
    addItem(3, "1");
    CTestShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    viewer->RunMenuItem(CTestShow::kMenuReference);
    harness.step();
    vqtest::RecordingOlderScreen* composer = vqtest::RecordingOlderScreens::top();
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->name, "homework");
    EXPECT_EQ(composer->param("RscInfo"), record);
    // Plays the composer reporting a use: the flag is set while the composer is on top, and the
    // viewer acts on it when it comes back. The reply's total of 4 then lands in cnt_buy.
    SetGlobalParam("usetest", GlobalParamInt(1));
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return record->cnt_buy == 4; }));
    // Second round with a plain scene in place of the composer. The flag is set again, yet the log
    // stays at one view and one use, "3" and "5".
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    SetGlobalParam("usetest", GlobalParamInt(1));
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_EQ(actionsSent(), (std::vector<std::string>{"3", "5"}));
}

TEST_F(TestViewer, TheBarsTapsSendTheirActionsAndTheBarShowsTheReply) {
    struct Case {
        const char* name;
        bool collected;
        int event;
        intptr_t stars;
        std::string sent;
        bool collectedAfter;
        int collects;
        int scores;
    };
    // A tap on a collected test adds cancel=1, and stars are sent doubled, so three stars become a
    // score of 6. Taking a collect back also stores the reply's total of 4 instead of counting
    // down locally.
    const Case cases[] = {
        {"collecting", false, CLCInteraction::kEventFavouriteTapped, 0, "2//", true, 4, 0},
        {"taking a collected test back", true, CLCInteraction::kEventFavouriteTapped, 0, "2/1/", false, 4, 0},
        {"three stars", false, CLCInteraction::kEventStarsChosen, 3, "4//6", false, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->is_collect = c.collected;
        record->cnt_collect = 0;
        record->cnt_score = 0;
        CTestShow* viewer = open();
        ASSERT_NE(viewer, nullptr);
        // Cleared after the view has been counted, so the wait below ends on the tap's reply and
        // not on a change made while opening.
        record->changed = false;
        CLCInteraction* bar = viewer->GetBar();
        ASSERT_NE(bar, nullptr);
        // The number of stars travels in the pointer value itself; nothing is dereferenced. The
        // favourite cases pass 0, which is a null pointer.
        bar->event.Fire(c.event, reinterpret_cast<void*>(c.stars), nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return record->changed; }));
        EXPECT_EQ(lastAction(), c.sent);
        EXPECT_EQ(record->is_collect, c.collectedAfter);
        EXPECT_EQ(viewer->GetBar()->favourited, c.collectedAfter);
        EXPECT_EQ(record->cnt_collect, c.collects);
        EXPECT_EQ(record->cnt_score, c.scores);
        close();
        record->cnt_view = 0;
    }
}

// The view goes out unseen while the bar is already usable: a collect tapped before the view's reply came
// keeps its own reply, and the view's reply changes only the view count.
TEST_F(TestViewer, EachActionsReplyChangesOnlyItsOwnCounter) {
    holdView = true;
    CTestShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    // Makes sure the view has reached the server and is being held before the collect is tapped,
    // otherwise the order under test would be left to chance.
    ASSERT_TRUE(server.waitForRequests(1));
    viewer->GetBar()->event.Fire(CLCInteraction::kEventFavouriteTapped, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return record->is_collect; }));
    EXPECT_EQ(record->cnt_collect, 4);
    // The view's reply now arrives after the collect's. Its total of 11 must go to cnt_view and
    // leave cnt_collect at 4.
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return record->cnt_view == 11; }));
    EXPECT_TRUE(record->is_collect);
    EXPECT_EQ(record->cnt_collect, 4);
    // The next tap takes the collect back.
    viewer->GetBar()->event.Fire(CLCInteraction::kEventFavouriteTapped, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !record->is_collect; }));
    EXPECT_EQ(lastAction(), "2/1/");
}

}  // namespace
