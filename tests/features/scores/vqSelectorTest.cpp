/*
 * Drives the score query screen's filter bar from the outside: calls its click handlers, taps the
 * buttons of the open pop-up, then checks the stored filter, the captions and the requests that
 * reach a fake score service. The fixture signs in a pupil, pushes the real screen and waits for
 * its first exam list, so a test starts with one list request counted and expects its own as the
 * second. A choice travels from the grid to the screen's filter and from there into the next
 * request. Steps that open or close a pop-up are mostly followed by slide(), which lets the
 * movement run out before the next check.
 */
#include "features/scores/vqSelector.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/scores/vqCalendar.h"
#include "features/scores/vqScoreQueryScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kPath = "/score/score.ashx";
// The tests compare captions with these short texts, such as "all kinds" and "all subjects", so a
// changed text here needs the same change there.
constexpr const char* kTexts =
    R"({"RscStrings":{"scorequery_exam_type_all":"all kinds","scorequery_exam_subject_all":"all subjects",)"
    R"("scorequery_all":"all","scorequery_limitless":"any subject","scorequery_selector_week":"week",)"
    R"("scorequery_selector_month":"month","scorequery_selector_semester":"semester",)"
    R"("scorequery_selector_year":"year"}})";

// The period tests depend on this fixed instant: it is the 20 March on which the calendar's range
// ends, and their expected dates are counted from it.
int64_t SpringDay() {
    return 1710907200;
}

// The filter bar of a pupil's page over a score service with seven exam kinds and two subjects.
class Selector : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal assertion inside a helper only leaves that helper; the macro makes SetUp stop as
        // well, so no scene is built on a failed sign-in.
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501), kTexts));
        // The handler has to stand before the scene is pushed, because the screen asks for its
        // data as soon as it runs. It picks the reply by the method name "m" inside the
        // URL-encoded "args" field.
        server.on("POST", kPath, [](const vqtest::RecordedRequest& request) {
            vqJson call;
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            const std::string method = call.getString("m", "");
            if (method == "getclasssubject")
                return vqtest::jsonReply(R"({"c":200,"v":{"record":[{"subject_id":2,"subject_name":"Maths"},)"
                                         R"({"subject_id":3,"subject_name":"English"}]}})");
            // Ids run from 1 to 7, which leaves 0 free for the grid's own "all" button.
            if (method == "getclassexamtype") {
                std::string records;
                for (int id = 1; id <= 7; ++id)
                    records += std::string(id > 1 ? "," : "") + R"({"exam_type_id":)" + std::to_string(id) +
                               R"(,"exam_type_name":"Kind )" + std::to_string(id) + "\"}";
                return vqtest::jsonReply(R"({"c":200,"v":{"record":[)" + records + "]}}");
            }
            // Every other method, the exam list included, gets one exam on page 1 of 1. That
            // single row is enough to end the wait at the end of SetUp.
            return vqtest::jsonReply(R"({"c":200,"v":{"record":[{"exam_id":1,"exam_name":"Quiz"}],)"
                                     R"("record_count":1,"page_index":1,"page_count":1}})");
        });
        cocos2d::CCScene* scene = vqScoreQueryScene::scene();
        ASSERT_NE(scene, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2, 0);
        screen = static_cast<vqScoreQueryScene*>(scene->getChildren()->objectAtIndex(0));
        selector = screen->GetSelector();
        // Three things must settle: the selector's own loading, the page request and the first
        // shown row. Without this wait a late first request could be counted as the result of a
        // test's choice.
        ASSERT_TRUE(harness.stepUntil([&] {
            vqScoreQueryTarget* target = screen->GetTarget(0);
            return !selector->IsWaiting() && !target->pageRequestOut && target->extra.getInt("shown", 0) > 0;
        }));
    }
    // The exam list requests sent so far, as their parameters.
    std::vector<std::string> examRequests() {
        // Each exam list request becomes one text of "key=value " pieces, subject first and with a
        // space after each, so kinds 2 and 5 read "exam_type_id=[2,5] ". A request without either
        // key still adds an entry, an empty text, which keeps the count right.
        std::vector<std::string> found;
        for (const vqtest::RecordedRequest& request : server.requestsTo(kPath)) {
            vqJson call;
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            if (std::string(call.getString("m", "")) != "getstudentexamlist")
                continue;
            vqJson* v = call.getObject("v", true);
            std::string text;
            for (const char* key : {"subject_id", "exam_type_id"}) {
                if (vqJsonNode* node = v->findNode(key, false))
                    text += std::string(key) + "=" + node->toString() + " ";
            }
            found.push_back(text);
        }
        return found;
    }
    // Twelve frames of 0.05 give 0.6 seconds of animation time.
    void slide() { harness.steps(12, 0.05f); }
    // Finds a grid button by the id kept in its user data, not by its place; null when the open
    // grid has no such id.
    CLCCheckButton* button(int id) {
        for (CLCCheckButton* shown : selector->GetGridButtons())
            if (reinterpret_cast<intptr_t>(shown->getUserData()) == id)
                return shown;
        return nullptr;
    }
    // The value comes back in its JSON form, so dates carry quotes and lists brackets. "(none)"
    // means the key is missing, which differs from a key that holds an empty choice.
    std::string filterText(const char* key) {
        vqJsonNode* node = screen->GetTarget(0)->filter->findNode(key, false);
        return node ? node->toString() : "(none)";
    }
    std::string caption(const char* buttonName) {
        CLCBase* bar = CLCBase::AsControl(named(buttonName, selector));
        auto* label = bar ? dynamic_cast<CLCText*>(bar->FindByName("Label_14")) : nullptr;
        return label ? label->GetDisplayText() : "(none)";
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // As a member it is built before SetUp runs, so the screen already sees the pinned time when
    // it is created.
    vqtest::PinnedLocalTime pinned{SpringDay};
    vqScoreQueryScene* screen = nullptr;
    vqSelector* selector = nullptr;
};

}  // namespace

// With three buttons a row, "all" and seven kinds take three rows, the last with one button hidden.
TEST_F(Selector, TheKindGridHoldsAllAndEachKind) {
    selector->onExamTypeClicked();
    slide();
    ASSERT_EQ(selector->GetPopupKind(), vqSelector::kExamKinds);
    EXPECT_EQ(selector->GetGridButtons().size(), 8u);
    ASSERT_NE(selector->GetPopupList(), nullptr);
    // Eight buttons fill two rows of three and leave two for the third, hence the visible second
    // box and the hidden third one below.
    ASSERT_EQ(selector->GetPopupList()->GetCellCount(), 3);
    CLCBase* last = CLCBase::AsControl(selector->GetPopupList()->GetNodeAt(2));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->FindByName("CheckBox_2")->isVisible());
    EXPECT_FALSE(last->FindByName("CheckBox_3")->isVisible());
    EXPECT_TRUE(button(0)->checked) << "no choice reads as all kinds";
}

// Opening and closing without a tap changes nothing and asks for nothing.
TEST_F(Selector, ClosingWithoutAChoiceReportsNoChange) {
    const size_t before = examRequests().size();
    selector->onExamTypeClicked();
    slide();
    selector->closePopup();
    slide();
    EXPECT_EQ(selector->GetPopupKind(), vqSelector::kNone);
    // Extra frames give an unwanted request time to arrive; the count alone, read at once, would
    // prove nothing.
    harness.steps(5);
    EXPECT_EQ(examRequests().size(), before);
    EXPECT_EQ(filterText("examtype"), "(none)");
}

// Two kinds are asked for; "all" then replaces them and the list is asked for without kinds.
TEST_F(Selector, AllReplacesTheChosenKinds) {
    selector->onExamTypeClicked();
    slide();
    tap(button(2));
    tap(button(5));
    EXPECT_TRUE(button(2)->checked);
    EXPECT_TRUE(button(5)->checked);
    EXPECT_FALSE(button(0)->checked);
    EXPECT_EQ(caption("CheckBox_23_0"), "Kind 2,Kind 5");
    EXPECT_EQ(selector->GetPopupKind(), vqSelector::kExamKinds) << "the grid stays open";
    selector->closePopup();
    slide();
    EXPECT_EQ(filterText("examtype"), "[2,5]");
    // Request one came from SetUp. The second already carries both kinds, so closing the grid
    // sends the choice, not each tap.
    ASSERT_TRUE(harness.stepUntil([&] { return examRequests().size() == 2; }));
    EXPECT_EQ(examRequests().back(), "exam_type_id=[2,5] ");
    selector->onExamTypeClicked();
    slide();
    tap(button(0));
    EXPECT_TRUE(button(0)->checked);
    EXPECT_FALSE(button(2)->checked);
    EXPECT_FALSE(button(5)->checked);
    EXPECT_EQ(caption("CheckBox_23_0"), "all kinds");
    selector->closePopup();
    slide();
    // The filter keeps 0 as its mark for "all", but the request drops it: the service is sent no
    // exam_type_id at all.
    EXPECT_EQ(filterText("examtype"), "[0]");
    ASSERT_TRUE(harness.stepUntil([&] { return examRequests().size() == 3; }));
    EXPECT_EQ(examRequests().back(), "");
}

// One subject at a time; the chosen one tapped again means every subject.
TEST_F(Selector, TheChosenSubjectTappedAgainMeansAll) {
    selector->onSubjectClicked();
    slide();
    tap(button(2));
    // No closePopup() here: unlike the kind grid, a tap on a subject closes the pop-up by itself.
    slide();
    EXPECT_EQ(selector->GetPopupKind(), vqSelector::kNone);
    EXPECT_EQ(filterText("subject"), "[2]");
    EXPECT_EQ(caption("CheckBox_23_0_1"), "Maths");
    ASSERT_TRUE(harness.stepUntil([&] { return examRequests().size() == 2; }));
    EXPECT_EQ(examRequests().back(), "subject_id=[2] ");
    selector->onSubjectClicked();
    slide();
    EXPECT_TRUE(button(2)->checked);
    tap(button(2));
    slide();
    EXPECT_EQ(filterText("subject"), "") << "an empty choice";
    EXPECT_EQ(caption("CheckBox_23_0_1"), "all subjects");
}

// The period button closes its own list; the kind button replaces it at once.
TEST_F(Selector, TheButtonsCloseOrReplaceTheOpenList) {
    selector->onPeriodClicked();
    slide();
    ASSERT_EQ(selector->GetPopupKind(), vqSelector::kPeriodList);
    selector->onPeriodClicked();
    slide();
    EXPECT_EQ(selector->GetPopupKind(), vqSelector::kNone);
    selector->onPeriodClicked();
    slide();
    selector->onExamTypeClicked();
    // Checked without a frame in between, since the new grid must take over before the old list
    // has slid away.
    EXPECT_EQ(selector->GetPopupKind(), vqSelector::kExamKinds);
}

// "Choose dates" puts the range calendar in the list's place; the range chosen there is the period.
TEST_F(Selector, ACustomRangeComesFromTheCalendar) {
    selector->onPeriodClicked();
    slide();
    ASSERT_EQ(selector->GetPopupList()->GetCellCount(), 5);
    // Index 4 is the last of the five rows, and the same 4 is later found as the filter's "date".
    tap(selector->GetPopupList()->GetNodeAt(4));
    slide();
    ASSERT_EQ(selector->GetPopupKind(), vqSelector::kCustomDates);
    vqCalendar* calendar = selector->GetCalendar();
    ASSERT_NE(calendar, nullptr);
    // The calendar offers 20 February to 20 March.
    calendar->OnDayTouched(vqCalendar::kBegin, 25);
    // Each side counts days in its own month: 25 falls in February and 5 in March, so the range is
    // in order although 25 is greater than 5.
    calendar->OnDayTouched(vqCalendar::kEnd, 5);
    calendar->OnConfirm();
    slide();
    EXPECT_EQ(selector->GetPopupKind(), vqSelector::kNone);
    EXPECT_EQ(filterText("date"), "4");
    EXPECT_EQ(filterText("begin"), "\"2024-02-25\"");
    EXPECT_EQ(filterText("end"), "\"2024-03-05\"");
    ASSERT_TRUE(harness.stepUntil([&] { return examRequests().size() == 2; }));
    CLCBase* range = CLCBase::AsControl(named("Panel_55", selector));
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->isVisible());
}

// A first day after the last is not kept: the former period and its dates come back.
TEST_F(Selector, AnInvertedRangeIsNotKept) {
    selector->onPeriodClicked();
    slide();
    tap(selector->GetPopupList()->GetNodeAt(4));
    slide();
    vqCalendar* calendar = selector->GetCalendar();
    ASSERT_NE(calendar, nullptr);
    // Moves the first day's side from February to March, so that 10 March can be set against a
    // last day of 1 March.
    calendar->OnNextMonth(vqCalendar::kBegin);
    calendar->OnDayTouched(vqCalendar::kEnd, 1);
    calendar->OnDayTouched(vqCalendar::kBegin, 10);
    calendar->OnConfirm();
    EXPECT_EQ(dialogs.boxTexts().size(), 1u);
    // The refused range leaves the calendar open; the period button closes it, and the former
    // period must then be back with no new request sent.
    selector->onPeriodClicked();
    slide();
    EXPECT_EQ(selector->GetPopupKind(), vqSelector::kNone);
    EXPECT_EQ(filterText("date"), "2");
    EXPECT_EQ(filterText("begin"), "\"2024-02-10\"");
    EXPECT_EQ(selector->GetPeriodKind(), 2);
    harness.steps(5);
    EXPECT_EQ(examRequests().size(), 1u);
}

namespace {

// A screen that hangs the pop-ups from a place of its own.
class OwnPlace : public vqSelectorDelegate {
public:
    void getPopupSize(cocos2d::CCSize* size) override { *size = cocos2d::CCSize(600, 500); }
    void getPopupOrigin(cocos2d::CCPoint* origin) override { *origin = cocos2d::CCPoint(100, 900); }
    // The node is borrowed, so the test has to set it before a pop-up opens.
    cocos2d::CCNode* getPopupParent() override { return parent; }
    cocos2d::CCNode* parent = nullptr;
};

}  // namespace

TEST_F(Selector, ADelegatePlacesThePopup) {
    OwnPlace place;
    place.parent = cocos2d::CCNode::create();
    // create() returns an autoreleased node; the running scene's reference keeps it alive through
    // the frames that follow.
    cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(place.parent);
    selector->delegate = &place;
    selector->onPeriodClicked();
    slide();
    ASSERT_NE(selector->GetPopupList(), nullptr);
    cocos2d::CCNode* popup = selector->GetPopupList()->getParent();
    // Climbs from the list to the outermost node directly under the delegate's parent. Running out
    // of parents gives null, which means the pop-up hangs somewhere else.
    while (popup && popup->getParent() != place.parent)
        popup = popup->getParent();
    ASSERT_NE(popup, nullptr) << "the pop-up hangs in the delegate's node";
    EXPECT_FLOAT_EQ(popup->getPositionX(), 100);
    // The origin's y of 900 is the upper edge the pop-up may reach; the extra half point allows
    // for rounding.
    EXPECT_LE(popup->getPositionY() + popup->getContentSize().height, 900.5f);
    selector->closePopup();
    slide();
    // The delegate is a local object and the selector outlives this test body, so the pointer is
    // cleared once the pop-up has closed.
    selector->delegate = nullptr;
}
