/*
 * Checks which areas a survey's result screen asks for and shows, and what reloading and deleting
 * do to it. The first fixture calls CRshLevels directly on an area table and compares conditions
 * by the form text they would send. The result-screen tests open CRshOutboxShow on a test server,
 * wait for its detail and count requests, and read back the list's columns, the buttons or the
 * message box. A reply has to be set before the load it is meant for, because the two requests are
 * answered separately.
 */
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchScreens.h"
#include "features/surveys/first/CRshCond.h"
#include "features/surveys/first/CRshLevels.h"
#include "features/surveys/first/CRshOutboxShow.h"

#include "app/public/CAreaInfo.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Widget.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ScopedService.h"
#include "tests/features/surveys/ResultScreenFixture.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/layers/CStatNode.h"
#include "ui/widgets/content/CLCStat.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCClickList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

// The area fields a condition sends, "zone_id=-1&school=3".
std::string Fields(const CRshCond* cond) {
    // The text follows the order in which the condition adds its fields, so an expected string
    // fixes that order as well as the values. A field that is 0 adds nothing, which is why an
    // untouched condition gives an empty string.
    vqHttpParams form;
    cond->AddRequestFields(&form, "field_cond");
    return form.toString(false);
}

class FirstSurveyLevels : public ::testing::Test {
protected:
    // Declared before its registration, so it is constructed first and destroyed last, and the
    // registered reference does not outlive it.
    AreaTable areas;
    vqtest::ScopedService<vqSessionDataServices> areasRegistered{areas};
};

// CountRequest has three results: its return value says whether to ask, `request` gets the fields
// to send, and `current` may be narrowed to what the receivers have in common. Counties 111 and
// 112 lie in province 1 and city 11, so `current` becomes province=1&city=11 without a county.
// County 111 and province 2 share nothing, so it stays empty and the request asks with
// province=-1.
TEST_F(FirstSurveyLevels, TheCountRequestAsksForTheRowsOfTheNextLevel) {
    struct Case {
        const char* name;
        int recvRange;
        std::vector<int> receivers;
        int zone, school, classId;
        bool asked;
        std::string request;  // the count request's area fields
        std::string current;  // the screen's condition afterwards
    } cases[] = {
        {"zones", 2, {7, 8}, 0, 0, 0, true, "zone_id=-1", ""},
        {"zones too", 3, {7}, 0, 0, 0, true, "zone_id=-1", ""},
        {"one zone chosen", 2, {7, 8}, 7, 0, 0, false, "", "zone_id=7"},
        {"schools", 4, {5, 6}, 0, 0, 0, true, "school=-1", ""},
        {"one school", 4, {5}, 0, 0, 0, true, "school=5", "school=5"},
        {"a school chosen", 4, {5, 6}, 0, 5, 0, true, "school=5", "school=5"},
        {"a class chosen", 4, {5, 6}, 0, 5, 9, false, "", "school=5&class_id=9"},
        {"the whole nation", 100, {-1}, 0, 0, 0, true, "province=-1", ""},
        {"two provinces", 100, {111, 2}, 0, 0, 0, true, "province=-1", ""},
        {"two counties of one city",
         100,
         {111, 112},
         0,
         0,
         0,
         true,
         "province=1&city=11",
         "province=1&city=11"},
        {"one county",
         100,
         {111},
         0,
         0,
         0,
         true,
         "province=1&city=11&county=111",
         "province=1&city=11&county=111"},
        {"unknown areas", 100, {999}, 0, 0, 0, false, "", ""},
        {"a school below the areas", 100, {1}, 0, 5, 0, true, "school=5", "school=5"},
        {"persons", 1, {3}, 0, 0, 0, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CResearchOutboxInfo* record = CResearchOutboxInfo::create();
        record->recvRange = c.recvRange;
        record->receivers = c.receivers;
        CRshCond* current = CRshCond::create();
        current->zoneId = c.zone;
        current->school = c.school;
        current->classId = c.classId;
        CRshCond* request = CRshCond::create();
        EXPECT_EQ(CRshLevels::CountRequest(*record, current, request), c.asked);
        // The request's content matters only when it is to be sent. `current` is compared in every
        // case, since a refusal must not disturb it: with class 9 chosen it keeps
        // school=5&class_id=9.
        if (c.asked) {
            EXPECT_EQ(Fields(request), c.request);
        }
        EXPECT_EQ(Fields(current), c.current);
    }
}

// DrillDown adds the tapped area to the condition and returns the screen to open on it. Tapping
// 112 below province 1 fills in the city as well, giving province=1&city=11&county=112. Area 0, a
// person's id under range 1 and an unknown id leave an empty condition empty, yet the first opens
// the browser and the other two the class list.
TEST_F(FirstSurveyLevels, ATappedAreaOpensTheNextLevelOrItsRespondents) {
    struct Case {
        const char* name;
        int recvRange;
        int zone, province, county, school, classId;
        int tapped;
        CRshLevels::Next next;
        std::string fields;
    } cases[] = {
        {"the totals row", 4, 0, 0, 0, 0, 0, 0, CRshLevels::kBrowser, ""},
        {"a zone", 2, 0, 0, 0, 0, 0, 7, CRshLevels::kClassList, "zone_id=7"},
        {"persons", 1, 0, 0, 0, 0, 0, 7, CRshLevels::kClassList, ""},
        {"a school", 4, 0, 0, 0, 0, 0, 5, CRshLevels::kResultScreen, "school=5"},
        {"a class of the school", 4, 0, 0, 0, 5, 0, 9, CRshLevels::kResultScreen, "school=5&class_id=9"},
        {"below a class", 4, 0, 0, 0, 5, 9, 3, CRshLevels::kClassList, "school=5&class_id=9"},
        {"a province", 100, 0, 0, 0, 0, 0, 2, CRshLevels::kResultScreen, "province=2"},
        {"a city", 100, 0, 1, 0, 0, 0, 11, CRshLevels::kResultScreen, "province=1&city=11"},
        {"a county", 100, 0, 1, 0, 0, 0, 112, CRshLevels::kResultScreen, "province=1&city=11&county=112"},
        {"a school of the county", 100, 0, 1, 112, 0, 0, 40, CRshLevels::kResultScreen,
         "province=1&county=112&school=40"},
        {"a class of the school", 100, 0, 0, 0, 40, 0, 41, CRshLevels::kResultScreen,
         "school=40&class_id=41"},
        {"an unknown area", 100, 0, 0, 0, 0, 0, 999, CRshLevels::kClassList, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRshCond* cond = CRshCond::create();
        cond->zoneId = c.zone;
        cond->province = c.province;
        cond->county = c.county;
        cond->school = c.school;
        cond->classId = c.classId;
        EXPECT_EQ(CRshLevels::DrillDown(c.recvRange, c.tapped, cond), c.next);
        EXPECT_EQ(Fields(cond), c.fields);
    }
}

// The shares have two different bases. An area's share is its third column over its second: 2 of 4
// gives 50.00%, the totals 4 of 9 give 44.44%, and a 0 stands without a percentage. An option's
// share is taken over the 4 people who answered, so the second question, with 3, 2 and 4 marks,
// adds up to 225%.
TEST_F(FirstSurveyResultScreen, ShowsTheAreasByNameAndEveryOptionWithItsShare) {
    CRshOutboxShow* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForLoad(screen, 1));
    const vqtest::RecordedRequest detail = server.requestsTo(kDetail).front();
    EXPECT_EQ(detail.formValue("survey_id"), "s 7&x");
    EXPECT_EQ(detail.formValue("state"), "1");
    EXPECT_EQ(detail.formValue("field_cond"), "");
    ASSERT_TRUE(waitForRequests(kCount, 1));
    EXPECT_EQ(server.requestsTo(kCount).front().formValue("zone_id"), "-1");
    EXPECT_EQ(Column(screen, 0), (std::vector<std::string>{"Alpha", "Alpha", "Beta", "All"}));
    EXPECT_EQ(Column(screen, 1), (std::vector<std::string>{"3", "2", "4", "9"}));
    EXPECT_EQ(Column(screen, 2), (std::vector<std::string>{"0", "2(100.00%)", "2(50.00%)", "4(44.44%)"}));
    EXPECT_EQ(Options(screen),
              (std::vector<std::string>{"A.Good (2, 50.00%)", "B.Bad (2, 50.00%)", "A.Rice (3, 75.00%)",
                                        "B.Soup (2, 50.00%)", "C.Fruit (4, 100.00%)"}));
    // Only the single-choice question filters; the bar offers to add it.
    ASSERT_EQ(screen->GetCandidates().size(), 1u);
    ASSERT_NE(screen->GetConditionBar(), nullptr);
    ASSERT_EQ(screen->GetConditionBar()->GetItemCount(), 1);
    EXPECT_STREQ(screen->GetConditionBar()->GetItemText(0), "+ Filter") << "only an item's text takes taps";
    // A chart for each choice question, as high as its bars.
    std::vector<CLCStat*> charts = Controls<CLCStat>(screen);
    ASSERT_EQ(charts.size(), 2u);
    // Ten units per item is a lower bound, so the check allows another bar size yet catches a
    // chart too low for its number of items.
    for (CLCStat* chart : charts)
        EXPECT_GT(chart->GetStatNode()->getContentSize().height,
                  10.0f * chart->GetStatNode()->GetItems().size());
}

TEST_F(FirstSurveyResultScreen, WithoutAreaRowsTheTotalsNameTheConditionAndTheSurveysCounts) {
    // Result 101 brings no area rows. GetCounts then stays null and the table has just its totals
    // row, whose 4(44.44%) has to come from the statistics document. On this first, unfiltered
    // load the code raises no message, whereas on a filtered reload the same code does.
    countReply = R"({"result":101})";
    CRshOutboxShow* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForLoad(screen, 1));
    ASSERT_TRUE(waitForRequests(kCount, 1));
    EXPECT_EQ(screen->GetCounts(), nullptr);
    EXPECT_EQ(Column(screen, 0), (std::vector<std::string>{"All"}));
    EXPECT_EQ(Column(screen, 2), (std::vector<std::string>{"4(44.44%)"}));
    EXPECT_EQ(Message(), nullptr);
}

// A reload that fails in either reply, or whose count finds nobody, keeps the condition of the last good
// load with both of its documents, even when its other reply succeeded.
TEST_F(FirstSurveyResultScreen, AFailedReloadKeepsThePreviousResults) {
    const std::string newStatistics = R"({"result":0,"cnt_send":9,"cnt_submit":1,"detail":[]})";
    struct Case {
        const char* name;
        std::string detail;
        std::string count;
        bool noDataMessage;
    } cases[] = {
        {"nobody answered that way", newStatistics, R"({"result":101})", true},
        {"the count fails", newStatistics, R"({"result":1,"msg":"Busy"})", false},
        {"the statistics fail", R"({"result":1,"msg":"Busy"})", kZones, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detailReply = kStatistics;
        countReply = kZones;
        // The server's log runs on over the cases, so each case waits for its own first and second
        // count relative to this number.
        const size_t counted = server.requestsTo(kCount).size();
        CRshOutboxShow* screen = open();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(waitForRequests(kCount, counted + 1));
        // Both documents must be in before the replies are exchanged below; otherwise the first
        // load could pick up a failing reply and leave no good state to return to.
        ASSERT_TRUE(harness.stepUntil([&] { return screen->GetCounts() && screen->GetStatistics(); }));
        detailReply = c.detail;
        countReply = c.count;
        // The filter goes into the screen's live condition, and LoadStatistics sends what it finds
        // there. The last good load had no filter, so an empty condition list is the sign that the
        // reload has been rolled back.
        CSelectCond* filter = screen->GetCondition()->AddCondition();
        filter->questionIdx = 1;
        filter->option = 2;
        screen->LoadStatistics();
        ASSERT_TRUE(waitForRequests(kCount, counted + 2));
        ASSERT_TRUE(harness.stepUntil([&] { return screen->GetCondition()->GetConditions().empty(); }));
        EXPECT_EQ(server.requestsTo(kCount).back().formValue("field_cond"),
                  R"([{"question_idx":1,"option_idx":2}])");
        ASSERT_NE(screen->GetCounts(), nullptr);
        EXPECT_EQ(screen->GetStatistics()->getInt("cnt_submit", 0), 4);
        EXPECT_EQ(Column(screen, 0), (std::vector<std::string>{"Alpha", "Alpha", "Beta", "All"}));
        EXPECT_EQ(Message() != nullptr, c.noDataMessage);
        if (Message())
            Message()->OnButton(Message()->GetButton(CTouchClearMsg::kOk), cocos2d::ui::TOUCH_EVENT_ENDED);
        // The director changes scenes on a frame, so a step is needed before the next case opens
        // its own.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(FirstSurveyResultScreen, OnlyTheOwnerDeletesAndOnlyOnTheTopLevel) {
    struct Case {
        const char* name;
        int publisher;
        bool drillDown;
        bool deletes;
    } cases[] = {
        {"the publisher", 51, false, true},
        {"someone else", 52, false, false},
        {"the publisher below the top", 51, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->publisher = c.publisher;
        CRshCond* placed = CRshCond::create();
        placed->zoneId = 7;
        // A null condition opens the survey's top level. One that already names a zone opens below
        // it, and the detail request then carries that zone.
        CRshOutboxShow* screen = open(c.drillDown ? placed : nullptr);
        ASSERT_NE(screen, nullptr);
        const std::vector<int>& buttons = screen->buttonOrder;
        EXPECT_EQ(std::count(buttons.begin(), buttons.end(), CCommonScene::kDelete), c.deletes ? 1 : 0);
        EXPECT_EQ(std::count(buttons.begin(), buttons.end(), CCommonScene::kMore), 1);
        ASSERT_TRUE(waitForLoad(screen, server.requestsTo(kDetail).size()));
        if (c.drillDown) {
            EXPECT_EQ(server.requestsTo(kDetail).back().formValue("zone_id"), "7");
        }
        harness.director().popScene();
        harness.step();
    }
}

// The survey id goes into the query encoded, so that an "&" in it cannot add a parameter.
TEST_F(FirstSurveyResultScreen, DeletingAsksSendsTheEncodedIdAndMarksTheRecord) {
    CRshOutboxShow* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForLoad(screen, 1));
    // The button itself only asks; the delete request is waited for after the message's OK button
    // is pressed.
    screen->OnDeleteButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_NE(Message(), nullptr);
    EXPECT_STREQ(Message()->GetText(), "Delete?");
    Message()->OnButton(Message()->GetButton(CTouchClearMsg::kOk), cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(waitForRequests(CRshOutboxShow::kDeletePath, 1));
    const vqtest::RecordedRequest sent = server.requestsTo(CRshOutboxShow::kDeletePath).front();
    EXPECT_EQ(sent.queryValue("survey_id"), "s 7&x");
    EXPECT_EQ(sent.queryValue("x"), "");
    ASSERT_TRUE(harness.stepUntil([&] { return record->removed && Message() != nullptr; }));
    EXPECT_STREQ(Message()->GetText(), "Deleted");
}

}  // namespace
