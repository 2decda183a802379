/*
 * Exercises the pupil list of one class: grouping by state and by correct rate, opening a pupil,
 * reminding the class and giving flowers to a group. A test builds a record with Homework, which
 * parses the class detail and then adds the pupil statistics, opens it with openList and picks a
 * page by its type. Describe flattens a page into text lines, so that a whole page can be compared
 * at once. Taps are made by calling the page's event handlers directly, and server replies arrive
 * only as the harness steps.
 */
#include "features/homework_v1/pupils/CHWUserListView.h"

#include "app/public/vqHomeworkOpenedAsApp.h"
#include "base/vqUrl.h"
#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/pupils/CHomeWorkUserList.h"
#include "features/homework_v1/teacher/HWReplyRows.h"
#include "features/homework_v1/views/CHomeWorkStuView.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "tests/features/homework_v1/HWTeacherFixture.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCClickList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace hwtest;

// Class 7 of cnt_stu pupils; an automatically marked single choice keyed B.
std::string Detail(int classPupils) {
    // Options count from zero, so a correct_answer of 1 is B. The class size is a parameter
    // because the headings work out their shares from it.
    return R"({"result":0,"hw_list_type":1,"hw_class_array":[{"class_id":7,"cnt_stu":)" + std::to_string(classPupils) +
           R"(,"cnt_read":3}],"item_array":[{"item_id":11,"item_type":4,"priority":1,"options_count":3,)"
           R"("correct_answer":"1","item_context":"{\"list\":[{\"type\":1,\"text\":\"Pick\"}]}"}]})";
}

// Pupil 1 handed in and was confirmed by 90; pupil 2 handed in, read by his parent 91; pupil 3 read and has
// a flower; pupil 4 never read it.
const char* const kStatePupils =
    R"({"stu_stat_array":[{"user_id":1,"time_read":1700000000,"time_submit":1700000100,"time_approve":1700000200,)"
    R"("approve_user_id":90,"correct_rate":10000},)"
    R"({"user_id":2,"time_read":1700000000,"time_submit":1700000100,"read_user_id":91,"correct_rate":9900},)"
    R"({"user_id":3,"time_read":1700000000,"redflower":1},{"user_id":4}]})";

// One line per heading and per group list ("rows: 1, 2(91)*", a star for the flower picture).
std::vector<std::string> Describe(CHWUserListView* page) {
    // Cells that are neither a click list nor a text add no line, so an index into the result need
    // not be a cell index.
    std::vector<std::string> lines;
    for (int i = 0; i < page->GetCellCount(); ++i) {
        if (auto* list = dynamic_cast<CLCClickList*>(page->GetNodeAt(i))) {
            std::string line = "rows:";
            // A row without a flower may give a null icon or an empty path. Null is replaced
            // first, because a std::string must not be built from it.
            for (int row = 0; row < list->GetItemCount(); ++row)
                line += std::string(row ? ", " : " ") + list->GetItemText(row) +
                        (std::string(list->GetItemIcon(row) ? list->GetItemIcon(row) : "").empty() ? "" : "*");
            lines.push_back(line);
        } else if (auto* text = dynamic_cast<CLCText*>(page->GetNodeAt(i))) {
            // A background image on a heading stands for its flower picture, and a text pair for
            // its remind link.
            lines.push_back(text->text + (text->backgroundImagePath.empty() ? "" : " [flower]") +
                            (text->pairs.empty() ? "" : " [remind]"));
        }
    }
    return lines;
}

// Only the parents 90 and 91 have names at the start, so pupils show as their ids until a test
// answers a name fetch.
class HWUserList : public HWTeacherView {
protected:
    void SetUp() override {
        HWTeacherView::SetUp();
        names.names[90] = "Dad";
        names.names[91] = "Mum";
        server.on("GET", "/hw2/list_view_hw_stu_item.ashx", [this](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(answersReply);
        });
        server.on("GET", "/hw2/notify_hw.ashx", vqtest::jsonReply(R"({"result":0})"));
        server.on("POST", "/gift/gift.ashx", [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(giftReply); });
        server.on("POST", "/hw2/save_redflower.ashx", [this](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(saveReply);
        });
        // The list reaches the answers screen through this hook, so it has to be filled before a
        // row is tapped.
        HWV1Screens::Get().pupilAnswers = &CHomeWorkStuView::scene;
    }
    void TearDown() override {
        // The flag and the screen hooks outlive a single test, so both go back to their defaults
        // here.
        g_hwOpenedAsApp = false;
        HWV1Screens::Get() = HWV1Screens();
        HWTeacherView::TearDown();
    }
    CSHWInfo* Homework(int behf, const char* pupils, int classPupils = 4) {
        CSHWInfo* record = Record(Detail(classPupils).c_str(), behf);
        // Record leaves 0 selected, but this list is about one class, so class 7 is chosen before
        // the list opens.
        record->SelectClass(7);
        vqJson reply;
        EXPECT_TRUE(reply.parse(pupils));
        // The pupils go straight into the statistics of class 7, so the list finds them there when
        // it opens.
        HWReplyRows::AddPupils(CHomeWorkUserList::FindClassStat(record, 7), &reply);
        return record;
    }
    CHomeWorkUserList* openList(CSHWInfo* record) {
        SetGlobalParam("HomeWorkInfo", record);
        cocos2d::CCScene* scene = CHomeWorkUserList::scene();
        RemoveGlobalParam("HomeWorkInfo");
        if (scene == nullptr)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(3);
        return runningAs<CHomeWorkUserList>();
    }
    // Gives null for a missing list as well as for a missing page, so the result of openList can
    // be passed in unchecked.
    CHWUserListView* page(CHomeWorkUserList* list, int kind) {
        return list ? dynamic_cast<CHWUserListView*>(list->GetPageByType(kind)) : nullptr;
    }
    // The group list after the heading that starts with prefix.
    static CLCClickList* GroupAfter(CHWUserListView* page, const std::string& prefix, CLCText** heading = nullptr) {
        // The bound keeps the cell after the heading inside the list. rfind with position 0 tests
        // for a prefix, so "In" finds "In 1 25" and not "Unread 1 25". A group of nobody has no
        // list after its heading, and the cast then gives null.
        for (int i = 0; i + 1 < page->GetCellCount(); ++i)
            if (auto* text = dynamic_cast<CLCText*>(page->GetNodeAt(i)); text && text->text.rfind(prefix, 0) == 0) {
                if (heading)
                    *heading = text;
                return dynamic_cast<CLCClickList*>(page->GetNodeAt(i + 1));
            }
        return nullptr;
    }
    // Returns the first box among the direct children of the running scene, so a test that waits
    // for a second message has to remove the first one.
    CTouchClearMsg* touchClearMsg() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        for (cocos2d::CCObject* child : *scene->getChildren())
            if (auto* box = dynamic_cast<CTouchClearMsg*>(child))
                return box;
        return nullptr;
    }
    // A flower tap on the heading of that group, confirmed.
    void giveFlowers(CHWUserListView* shown, const std::string& prefix) {
        // The ASSERT macros leave only this method, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        CLCClickList* group = GroupAfter(shown, prefix);
        ASSERT_NE(group, nullptr) << prefix;
        const size_t mark = dialogs.boxes.size();
        EXPECT_TRUE(shown->OnFlowerIconEvent(CLCBase::kEventNotify, nullptr, nullptr, group));
        // The confirmation is raised inside the handler call, so no stepping is needed before this
        // check.
        ASSERT_EQ(dialogs.boxes.size(), mark + 1);
        EXPECT_EQ(dialogs.boxes.back().flags, 8195);
        // The answer goes straight to the page's handler and not through the recorded box, and
        // nothing is stepped here: the caller waits for the outcome.
        shown->OnGiftConfirmed(0, vqAnswers::kOk, nullptr, nullptr);
    }

    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::RecordingPersonInfo personInfo;
    vqtest::ScopedService<vqPersonInfoServices> personInfoRegistered{personInfo};
    // The server handlers read these three replies at each request, so a test can change one
    // before the call or between two calls.
    std::string answersReply = R"({"result":0,"item_array":[{"item_id":11,"answer_options":"1"}]})";
    std::string giftReply = R"({"c":200,"msg":"","v":{"v1":1}})";
    std::string saveReply = R"({"result":0})";
};

// lines is the whole page as Describe gives it. name becomes part of the test's name, so it has to
// be unique and free of spaces and punctuation.
struct StateCase {
    const char* name;
    int behf;
    std::vector<std::string> lines;
};

class HWUserListStates : public HWUserList, public testing::WithParamInterface<StateCase> {};

TEST_P(HWUserListStates, GroupsThePupilsByTheBehaviourBits) {
    // Set before the list opens, because the remind link appears only when the homework was opened
    // as the app.
    g_hwOpenedAsApp = true;
    CHomeWorkUserList* list = openList(Homework(GetParam().behf, kStatePupils));
    ASSERT_NE(list, nullptr);
    CHWUserListView* shown = page(list, CHWUserListView::kByState);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Describe(shown), GetParam().lines);
}

// 9 is 8 + 1: the 8 brings the group of those who handed in, the 1 that of the confirmed. The two
// numbers in a heading are the pupils of the group and their share of the class, so 1 of 4 gives
// 25 and 2 of 4 gives 50. With 0 neither group exists, and pupils 1 and 2, who both handed in,
// stand in no row.
INSTANTIATE_TEST_SUITE_P(
    States, HWUserListStates,
    testing::Values(
        StateCase{"ConfirmedAndHandedIn", 9,
                  {"Confirmed 1 25 [flower]", "rows: 1(Dad)", "In 1 25 [flower]", "rows: 2(Mum)",
                   "Only read 1 25 [flower]", "rows: 3*", "Unread 1 25 [remind]", "rows: 4"}},
        // Without confirmations pupil 1 is one of those who handed in.
        StateCase{"HandedInOnly", 8,
                  {"In 2 50 [flower]", "rows: 1, 2(Mum)", "Only read 1 25 [flower]", "rows: 3*",
                   "Unread 1 25 [remind]", "rows: 4"}},
        StateCase{"ReadOnly", 0, {"Read 1 25 [flower]", "rows: 3*", "Unread 1 25 [remind]", "rows: 4"}}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(HWUserList, EveryStateHeadingShowsEvenForNobodyAndAClassOfNoPupilsShowsNoShare) {
    // The class size of 0 leaves nothing to divide by, and the share then shows as 0. Without
    // pupils a heading has neither a list below it nor a flower picture.
    CHomeWorkUserList* list = openList(Homework(9, R"({"stu_stat_array":[]})", 0));
    CHWUserListView* shown = page(list, CHWUserListView::kByState);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Describe(shown), (std::vector<std::string>{"Confirmed 0 0", "In 0 0", "Only read 0 0", "Unread 0 0"}));
    // Not opened as the app, or nobody unread: no reminder.
    list = openList(Homework(9, kStatePupils));
    EXPECT_EQ(Describe(page(list, CHWUserListView::kByState)).back(), "rows: 4");
    // Each of the four groups gives two lines, its heading and its rows, so index 6 is the fourth
    // heading.
    EXPECT_EQ(Describe(page(list, CHWUserListView::kByState))[6], "Unread 1 25");
}

TEST_F(HWUserList, RatePagesComeWithHandingInAndAKeyAndLeaveEmptyGroupsOut) {
    // Rates come in hundredths: 10000 is 100 and falls into R100, 9900 is 99 and falls into R90.
    // Pupils 3 and 4 have no hand-in time and share the last group, while R80, R60 and R0 have
    // nobody and are left out.
    CHomeWorkUserList* list = openList(Homework(9, kStatePupils));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetPageCount(), 2);
    list->SelectPageByType(CHWUserListView::kByRate);
    harness.steps(2);
    CHWUserListView* rates = page(list, CHWUserListView::kByRate);
    ASSERT_NE(rates, nullptr);
    // 100 shows no rate, 99 shows its rate; the groups of 80 and up give flowers; those who did not hand in
    // show no flower picture.
    EXPECT_EQ(Describe(rates), (std::vector<std::string>{"R100 1 25 [flower]", "rows: 1", "R90 1 25 [flower]",
                                                         "rows: 2(99)", "Out 2 50", "rows: 3, 4"}));
    // Behaviour 1 lacks the 8 for handing in, so there are no rates to group by and only the state
    // page remains.
    EXPECT_EQ(openList(Homework(1, kStatePupils))->GetPageCount(), 1);
}

TEST_F(HWUserList, ARowOpensThePupilsAnswersOnceAndAnUnreadRowHisPersonPage) {
    CSHWInfo* record = Homework(9, kStatePupils);
    CHWUserListView* shown = page(openList(record), CHWUserListView::kByState);
    ASSERT_NE(shown, nullptr);
    CLCClickList* unread = GroupAfter(shown, "Unread");
    ASSERT_NE(unread, nullptr);
    // Pupil 4 has no answers to look at, so his row leads to his person page and not to the
    // answers screen.
    EXPECT_TRUE(shown->OnPupilRowTapped(CLCClickList::kEventRowTapped, nullptr, nullptr, unread));
    EXPECT_EQ(personInfo.opened, std::vector<int>{4});
    // Pupil 1 stands among the confirmed here, so the one row of this group is pupil 2, whose id
    // the query below carries.
    CLCClickList* handedIn = GroupAfter(shown, "In");
    shown->OnPupilRowTapped(CLCClickList::kEventRowTapped, nullptr, nullptr, handedIn);
    // A second tap while the answers are on their way asks nothing more.
    shown->OnPupilRowTapped(CLCClickList::kEventRowTapped, nullptr, nullptr, handedIn);
    ASSERT_TRUE(harness.stepUntil([&] { return runningAs<CHomeWorkStuView>() != nullptr; }));
    harness.steps(2);
    const auto asked = server.requestsTo("/hw2/list_view_hw_stu_item.ashx");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].query, "hw_id=H+1%26x&class_id=7&user_id=2");
    CHomeWorkStuView* view = runningAs<CHomeWorkStuView>();
    EXPECT_EQ(view->record->selectedPupil, 2);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    // The answers fetched for the first visit are kept, so the screen opens again while the
    // request count stays at 1.
    shown->OnPupilRowTapped(CLCClickList::kEventRowTapped, nullptr, nullptr, handedIn);
    ASSERT_TRUE(harness.stepUntil([&] { return runningAs<CHomeWorkStuView>() != nullptr; }));
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_stu_item.ashx").size(), 1u);
}

TEST_F(HWUserList, TheRemindLinkAsksFirstThenNotifiesTheClass) {
    g_hwOpenedAsApp = true;
    CHWUserListView* shown = page(openList(Homework(9, kStatePupils)), CHWUserListView::kByState);
    ASSERT_NE(shown, nullptr);
    // The tap only raises the question; the request waits for OnNotifyConfirmed.
    EXPECT_TRUE(shown->OnRemindClicked(CLCText::kEventPairTapped, nullptr, nullptr, nullptr));
    ASSERT_NE(touchClearMsg(), nullptr);
    EXPECT_STREQ(touchClearMsg()->GetText(), "Remind?");
    shown->OnNotifyConfirmed(vqAnswers::kCancel, nullptr, nullptr, nullptr);
    EXPECT_TRUE(server.requestsTo("/hw2/notify_hw.ashx").empty());
    // The answers are handed to the page directly, so the question is still on the scene. Left
    // there, it would end the wait below before the server had replied.
    touchClearMsg()->removeFromParent();
    shown->OnNotifyConfirmed(vqAnswers::kOk, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return touchClearMsg() != nullptr; }));
    EXPECT_STREQ(touchClearMsg()->GetText(), "Reminded");
    // The class list is the JSON array [7], with its brackets encoded as %5B and %5D.
    EXPECT_EQ(server.requestsTo("/hw2/notify_hw.ashx").at(0).query,
              "hw_id=H+1%26x&class_array=%5B7%5D&tag_notify=3");
}

TEST_F(HWUserList, FlowersGoToThePupilsOfTheGroupWithoutOneAndOnlyTheyChange) {
    // The rates 95, 90 and 91 put all three pupils into R90, and pupil 2 already has two flowers.
    CSHWInfo* record = Homework(9, R"({"stu_stat_array":[{"user_id":1,"time_read":1,"time_submit":2,"correct_rate":9500},)"
                                   R"({"user_id":2,"time_read":1,"time_submit":2,"correct_rate":9000,"redflower":2},)"
                                   R"({"user_id":3,"time_read":1,"time_submit":2,"correct_rate":9100}]})");
    CHomeWorkUserList* list = openList(record);
    list->SelectPageByType(CHWUserListView::kByRate);
    harness.steps(2);
    CHWUserListView* rates = page(list, CHWUserListView::kByRate);
    ASSERT_NE(rates, nullptr);
    ASSERT_NO_FATAL_FAILURE(giveFlowers(rates, "R90"));
    // The text compared with is the row line before the gift, so the wait ends with the first
    // change to it.
    ASSERT_TRUE(harness.stepUntil([&] { return Describe(rates)[1] != "rows: 1(95), 2(90)*, 3(91)"; }));
    const std::string args = server.requestsTo("/gift/gift.ashx").at(0).formValue("args");
    // The gift names 1 and 3 only; pupil 2 is passed over because of the flowers he has.
    EXPECT_NE(vq_url_decode(args).find(R"("v2":[1,3])"), std::string::npos) << args;
    EXPECT_NE(vq_url_decode(args).find(R"("reason":"rate")"), std::string::npos) << args;
    EXPECT_EQ(server.requestsTo("/hw2/save_redflower.ashx")[0].formValue("user_array"), "[1,3]");
    EXPECT_EQ(Describe(rates)[1], "rows: 1(95)*, 2(90)*, 3(91)*");
    cocos2d::CCArray* pupils = CHomeWorkUserList::FindClassStat(record, 7)->pupils;
    std::vector<int> counts;
    for (cocos2d::CCObject* object : *pupils)
        counts.push_back(static_cast<CHWStudentStatInfo*>(object)->redflower);
    // Pupils 1 and 3 go from 0 to 1, and pupil 2 keeps his 2.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
    // Now everybody has one: nothing more is sent.
    ASSERT_NO_FATAL_FAILURE(giveFlowers(rates, "R90"));
    // giveFlowers has just seen the confirmation again: who already has a flower is sorted out
    // only after the OK, and this message then takes the place of a request.
    EXPECT_STREQ(touchClearMsg()->GetText(), "Has one");
    EXPECT_EQ(server.requestsTo("/gift/gift.ashx").size(), 1u);
}

TEST_F(HWUserList, AFailedRecordNeverLeadsToASecondFlowerAndAFailedGiftRecordsNothing) {
    // Only the recording is refused; the gift reply keeps its default and succeeds.
    saveReply = R"({"result":4,"msg":"No."})";
    CSHWInfo* record = Homework(8, R"({"stu_stat_array":[{"user_id":1,"time_read":1,"time_submit":2},)"
                                   R"({"user_id":2,"time_read":1,"time_submit":2}]})");
    CHWUserListView* shown = page(openList(record), CHWUserListView::kByState);
    ASSERT_NE(shown, nullptr);
    ASSERT_NO_FATAL_FAILURE(giveFlowers(shown, "In"));
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/hw2/save_redflower.ashx").size() == 1; }));
    // The request has been seen, but its reply may still be on the way; these steps let it reach
    // the page.
    harness.steps(3);
    // The record failed: no picture, and the next tap gives nobody a second flower.
    EXPECT_EQ(Describe(shown)[1], "rows: 1, 2");
    ASSERT_NO_FATAL_FAILURE(giveFlowers(shown, "In"));
    EXPECT_EQ(server.requestsTo("/gift/gift.ashx").size(), 1u);

    // A v1 of 0 is a failed gift even though c is 200.
    giftReply = R"({"c":200,"v":{"v1":0}})";
    // Pupil 5 is new: pupils 1 and 2 have had their gift, so a tap for them would send nothing and
    // this reply would not be used.
    CSHWInfo* other = Homework(8, R"({"stu_stat_array":[{"user_id":5,"time_read":1,"time_submit":2}]})");
    CHWUserListView* second = page(openList(other), CHWUserListView::kByState);
    ASSERT_NO_FATAL_FAILURE(giveFlowers(second, "In"));
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == "Failed"; }));
    // The one recording counted here is the refused one from the first part; the failed gift added
    // none.
    EXPECT_EQ(server.requestsTo("/hw2/save_redflower.ashx").size(), 1u);
}

TEST_F(HWUserList, APupilWithoutANameShowsHisIdUntilTheNameArrivesOnce) {
    CHWUserListView* shown = page(openList(Homework(8, kStatePupils)), CHWUserListView::kByState);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Describe(shown)[1], "rows: 1, 2(Mum)");
    // Each missing name is asked for once, however many rows show it.
    std::vector<int> asked;
    for (const auto& fetch : names.fetches)
        asked.push_back(fetch.id);
    // The order of the fetches does not matter here, so they are sorted; an id asked for twice
    // would still show up.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4}));
    // The first answer reaches pupil 1 and the second pupil 2, as the row line below shows, and
    // the open rows change without the list being opened again.
    names.AnswerFetch(true, "Ann");
    names.AnswerFetch(true, "Ben");
    harness.steps(2);
    EXPECT_EQ(Describe(shown)[1], "rows: Ann, Ben(Mum)");
}

TEST_F(HWUserList, TheConfirmationNamesTenRowsAndCountsThemAll) {
    std::string pupils = R"({"stu_stat_array":[)";
    // Each pupil has a read time and nothing else, so with behaviour 0 all eleven stand in the
    // Read group.
    for (int id = 1; id <= 11; ++id)
        pupils += std::string(id > 1 ? "," : "") + R"({"user_id":)" + std::to_string(id) + R"(,"time_read":1})";
    // The class size of 11 matches the pupils. The joined string is a temporary that lives to the
    // end of this statement, long enough for Homework to parse it.
    CHWUserListView* shown = page(openList(Homework(0, (pupils + "]}").c_str(), 11)), CHWUserListView::kByState);
    ASSERT_NE(shown, nullptr);
    shown->OnFlowerIconEvent(CLCBase::kEventNotify, nullptr, nullptr, GroupAfter(shown, "Read"));
    // Pupil 11 is replaced by the dots, while the number after them still counts him. The pupils
    // have no names here, so their ids are listed.
    EXPECT_EQ(dialogs.boxes.back().text, "1,2,3,4,5,6,7,8,9,10... 11");
}

}  // namespace
