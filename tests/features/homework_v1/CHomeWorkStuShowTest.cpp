/*
 * Drives the pupil's homework view against a fake HTTP server and checks its buttons, its requests
 * and the answers it keeps in the user settings. A test signs in, builds a record from one fixed
 * detail reply and hands it to the view through the global parameter HomeWorkInfo. It then works
 * the item widgets through the record, since the view and the test share its items. The flag
 * behind ForceUpdate is how the view reports that the homework list is stale, so tests wait on it
 * as the sign that a request was answered. Frames and time move only when the harness steps or
 * advances.
 */
#include "features/homework_v1/views/CHomeWorkStuShow.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/records/CRHWInfo.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCMultiEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A homework with a single choice, a fill-in of two blanks and an upload, for class 7.
const char* const kDetail =
    R"({"result":0,"hw_class_array":[{"class_id":7,"cnt_stu":3}],"item_array":[)"
    R"({"item_id":11,"item_type":4,"priority":1,"options_count":3,"correct_answer":"1","item_context":"{\"list\":[{\"type\":1,\"text\":\"Pick\"}]}"},)"
    R"({"item_id":12,"item_type":6,"priority":2,"correct_answer":"a|b","item_context":"{\"list\":[{\"type\":1,\"text\":\"Fill\"}]}"},)"
    R"({"item_id":13,"item_type":2,"priority":3,"item_context":"{\"list\":[{\"type\":1,\"text\":\"Upload\"}],\"extra\":\"1\"}"}]})";

// Answers opening, handing in and confirming with success, so a test replaces or adds a reply only
// where it needs another outcome.
class HWStuShow : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("GET", "/hw2/open_hw.ashx", vqtest::jsonReply(R"({"result":0})"));
        server.on("POST", "/hw2/submit_hw.ashx", vqtest::jsonReply(R"({"result":0})"));
        server.on("GET", "/hw2/approve_hw.ashx", vqtest::jsonReply(R"({"result":0})"));
        // The parameter holds the address of a member of this fixture, so TearDown has to remove
        // it before the fixture is destroyed. The view writes through it.
        SetGlobalParam("ForceUpdate", &forceUpdate);
    }
    void TearDown() override {
        RemoveGlobalParam("ForceUpdate");
        for (CRHWInfo* record : records)
            record->release();
    }
    // The inner assertion leaves only this helper when signing in fails. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE again so that the test itself stops too.
    void signIn(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user));
        runScene();
    }
    // Builds homework H1 for one pupil. behf is a set of bits: 8 asks for a hand-in and 1 for a
    // parent's confirmation, so 9 asks for both. A read time of 0 means unread, which makes
    // opening the view send a request of its own; tests that don't study this pass 100.
    CRHWInfo* Record(int stuId, int behf, int64_t read = 0) {
        CRHWInfo* record = CRHWInfo::create();
        // The reference taken here keeps the record alive across harness frames and across closing
        // and reopening a view. TearDown gives it back through the records list.
        record->retain();
        records.push_back(record);
        record->hw_id = "H1";
        record->hw_name = "Animals";
        record->class_id = 7;
        record->stu_id = stuId;
        record->tag_behf = behf;
        record->time_read = read;
        vqJson detail;
        // These are EXPECT checks because an ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(detail.parse(kDetail));
        EXPECT_TRUE(record->ParseDetail(&detail, false));
        return record;
    }
    CHomeWorkStuShow* open(CRHWInfo* record) {
        // The parameter is set only around the scene() call, so the view has to pick up its record
        // while it is being made.
        SetGlobalParam("HomeWorkInfo", record);
        cocos2d::CCScene* scene = CHomeWorkStuShow::scene();
        RemoveGlobalParam("HomeWorkInfo");
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr)
            return nullptr;
        // The director switches scenes on a following frame, hence the steps before the view is
        // returned. A caller gets null if no scene was made.
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(3);
        return static_cast<CHomeWorkStuShow*>(scene->getChildren()->objectAtIndex(0));
    }
    void close() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(3);
    }
    // Gives the shared item, from which tests reach the widget the view made for it. Indexes 0, 1
    // and 2 are the choice, the fill-in and the upload of kDetail.
    static CHWItemInfo* Item(CRHWInfo* record, unsigned index) {
        return static_cast<CHWItemInfo*>(record->items->objectAtIndex(index));
    }
    // Passing false looks the object up without creating it, so null means that nothing has been
    // kept yet.
    vqJson* Kept() {
        vqJson* settings = vqApp::GetUserSettings();
        return settings ? settings->getObject("hwtmp", false) : nullptr;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
    bool forceUpdate = false;
    std::vector<CRHWInfo*> records;
};

// What the view offers in each state of the homework for the one who opens it.
struct StateCase {
    const char* state;
    bool pupil;
    int behf;
    bool submitted, approved;
    std::vector<std::string> buttons;
    // Stays empty when the state shows no red text.
    const char* prompt;
};

// The rows vary who looks, what is asked and what has been done. With 9, for instance, a pupil
// gets the hand-in button first, then only a prompt to ask a parent, while the parent gets the
// confirm button until the approval time is set.
const StateCase kStates[] = {
    {"pupil, to hand in", true, 8, false, false, {"Hand in"}, "Hand it in. "},
    {"pupil, to hand in and confirm", true, 9, false, false, {"Hand in"}, "Hand it in. "},
    {"pupil, handed in, to confirm", true, 9, true, false, {}, "Ask a parent."},
    {"parent, handed in, to confirm", false, 9, true, false, {"Confirm"}, "Please confirm."},
    {"parent, only to confirm", false, 1, false, false, {"Confirm"}, "Please confirm."},
    {"parent, confirmed", false, 9, true, true, {}, ""},
    {"pupil, nothing asked", true, 0, false, false, {}, ""},
};

class HWStuShowStates : public HWStuShow, public ::testing::WithParamInterface<StateCase> {};

// Reads the result back from the list cells instead of asking the view for its state, so it checks
// what is really shown.
TEST_P(HWStuShowStates, OffersTheButtonsAndPromptOfItsState) {
    const StateCase& c = GetParam();
    // Pupil 40 is the record's own pupil, while parent 9 looks at that same pupil's homework.
    ASSERT_NO_FATAL_FAILURE(signIn(c.pupil ? vqtest::SessionUser::pupil(40) : vqtest::SessionUser::parent(9)));
    CRHWInfo* record = Record(40, c.behf, 100);
    // Zero stands for not done yet. Both times are set before opening, as the view is not told
    // about later changes.
    record->time_submit = c.submitted ? 200 : 0;
    record->time_approve = c.approved ? 300 : 0;
    CHomeWorkStuShow* view = open(record);
    ASSERT_NE(view, nullptr);
    std::vector<std::string> buttons;
    std::string prompt;
    for (int i = 0; i < view->listView->GetCellCount(); ++i) {
        cocos2d::CCNode* node = view->listView->GetNodeAt(i);
        if (auto* button = dynamic_cast<CLCButton*>(node))
            buttons.push_back(button->title);
        auto* text = dynamic_cast<CLCText*>(node);
        // The prompt is told from other texts by its red colour. If several texts were red, the
        // last one would count.
        if (text && text->textColor.r == 255 && text->textColor.g == 0)
            prompt = text->text;
    }
    EXPECT_EQ(buttons, c.buttons) << c.state;
    EXPECT_EQ(prompt, c.prompt) << c.state;
}

INSTANTIATE_TEST_SUITE_P(States, HWStuShowStates, ::testing::ValuesIn(kStates));

// ForceUpdate is a precondition of the view: without it scene() gives null even though a valid
// record is supplied.
TEST_F(HWStuShow, WithoutTheListsFlagNoViewIsMade) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    RemoveGlobalParam("ForceUpdate");
    SetGlobalParam("HomeWorkInfo", Record(40, 8));
    EXPECT_EQ(CHomeWorkStuShow::scene(), nullptr);
    RemoveGlobalParam("HomeWorkInfo");
}

// Follows one pupil through typing, keeping, erasing, reopening and handing in. The steps build on
// each other: the answers sent at the end are those restored by the second view.
TEST_F(HWStuShow, APupilAnswersKeepsTheAnswersAcrossAReopeningAndHandsIn) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    CRHWInfo* record = Record(40, 8);
    CHomeWorkStuShow* view = open(record);
    ASSERT_NE(view, nullptr);
    // Opening an unread homework marks it read and the list for reload.
    ASSERT_TRUE(harness.stepUntil([&] { return forceUpdate; }));
    ASSERT_EQ(server.requestsTo("/hw2/open_hw.ashx").size(), 1u);
    EXPECT_EQ(server.requestsTo("/hw2/open_hw.ashx")[0].query, "hw_id=H1&class_id=7&user_id=40");

    ASSERT_NE(Item(record, 0)->choiceSwitch, nullptr);
    ASSERT_NE(Item(record, 1)->fillEdit, nullptr);
    EXPECT_EQ(Item(record, 1)->fillEdit->GetItemCount(), 2);
    // Options count from 0, so index 2 is the last of the three and is kept as "2".
    Item(record, 0)->choiceSwitch->SetItemSelected(2, true);
    // The bar separates blanks in a kept answer, so one typed by the pupil must not survive. "x|y"
    // in the first blank becomes "x y", and the empty second blank leaves the bar at the end: "x
    // y|".
    Item(record, 1)->fillEdit->SetItemText(0, "x|y");
    // Nothing is closed or saved by hand here; the view has to store the answers by itself as time
    // passes.
    harness.advance(3.1f);
    ASSERT_NE(Kept(), nullptr);
    EXPECT_STREQ(Kept()->getString("hwid", ""), "H1");
    EXPECT_EQ(Kept()->getInt("stuid", 0), 40);
    // The keys count the items from 1; they are not the item ids 11 and 12.
    EXPECT_STREQ(Kept()->getString("1", ""), "2");
    EXPECT_STREQ(Kept()->getString("2", ""), "x y|");
    // Erasing an answer removes it from what is kept.
    Item(record, 1)->fillEdit->SetItemText(0, "");
    // With both blanks empty the entry has to go altogether, not stay behind as a lone bar.
    harness.advance(3.1f);
    EXPECT_EQ(Kept()->findNode("2", false), nullptr);
    // Only the second blank is filled now, which tests that its position survives: it is kept as
    // "|b" and must not come back in the first blank.
    Item(record, 1)->fillEdit->SetItemText(1, "b");
    harness.advance(3.1f);
    close();

    CHomeWorkStuShow* again = open(record);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Item(record, 0)->choiceSwitch->GetItem(2)->selected);
    EXPECT_EQ(Item(record, 1)->fillEdit->GetItemText(1), "b");
    EXPECT_EQ(Item(record, 1)->fillEdit->GetItemText(0), "");

    // Calling the handler with kOk stands for the pupil's yes to the confirmation question.
    again->OnSubmitConfirmed(vqAnswers::kOk, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/hw2/submit_hw.ashx").size() == 1; }));
    auto submit = server.requestsTo("/hw2/submit_hw.ashx")[0];
    EXPECT_EQ(submit.query, "hw_id=H1&class_id=7&user_id=40");
    // The choice travels as answer_options and the fill-in as answer_body. Item 13, the upload,
    // has no answer and is left out of the list.
    EXPECT_EQ(submit.formValue("item_array"),
              R"([{"item_id":11,"answer_options":"2"},{"item_id":12,"answer_body":"|b"}])");
    // Opening the unread homework had already set the flag, so without this reset the wait would
    // end at once and prove nothing about the hand-in.
    forceUpdate = false;
    ASSERT_TRUE(harness.stepUntil([&] { return forceUpdate; }));
}

// Both records have the same homework id and the same signed-in parent, so the pupil's id is the
// one thing that tells the kept answers apart.
TEST_F(HWStuShow, AnotherPupilsKeptAnswersAreNeverRestored) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::parent(9)));
    CRHWInfo* first = Record(40, 8, 100);
    open(first);
    Item(first, 0)->choiceSwitch->SetItemSelected(1, true);
    harness.advance(3.1f);
    ASSERT_NE(Kept(), nullptr);
    EXPECT_STREQ(Kept()->getString("1", ""), "1");
    close();

    CRHWInfo* second = Record(41, 8, 100);
    open(second);
    EXPECT_FALSE(Item(second, 0)->choiceSwitch->HasSelection());
    // The next keeping takes the store over for pupil 41 and has to drop pupil 40's answer,
    // although 41 has answered nothing.
    harness.advance(3.1f);
    EXPECT_EQ(Kept()->getInt("stuid", 0), 41);
    EXPECT_EQ(Kept()->findNode("1", false), nullptr);
}

// Each kept value has the opposite kind from what the view writes: a number for the homework id
// and the answer, a string for the pupil's id.
TEST_F(HWStuShow, KeptAnswersOfTheWrongTypesAreIgnoredAndOverwritten) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    vqJson* settings = vqApp::GetUserSettings();
    ASSERT_NE(settings, nullptr);
    vqJson* kept = settings->getObject("hwtmp", true);
    kept->setInt("hwid", 0);
    kept->setString("stuid", "40");
    kept->setInt("1", 2);
    CRHWInfo* record = Record(40, 8, 100);
    record->hw_id = "";
    open(record);
    EXPECT_FALSE(Item(record, 0)->choiceSwitch->HasSelection());
    Item(record, 0)->choiceSwitch->SetItemSelected(0, true);
    harness.advance(3.1f);
    ASSERT_NE(Kept(), nullptr);
    ASSERT_NE(Kept()->findNode("hwid", false), nullptr);
    EXPECT_EQ(Kept()->findNode("hwid", false)->kind, vqJsonNode::kString);
    EXPECT_EQ(Kept()->getInt("stuid", 0), 40);
    // "0" is a real answer, the first option, and must not be taken for no selection.
    EXPECT_STREQ(Kept()->getString("1", ""), "0");
}

// Calls the upload handler directly: event 2 must leave the server alone, and event 3 must start
// the hand-in.
TEST_F(HWStuShow, AFailedUploadSendsNothingAndAFinishedOneHandsIn) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    CHomeWorkStuShow* view = open(Record(40, 8, 100));
    ASSERT_NE(view, nullptr);
    view->OnUploadEvent(2, nullptr);
    // A request would need some frames to reach the server, so the check for none comes after a
    // few steps.
    harness.steps(5);
    EXPECT_TRUE(server.requestsTo("/hw2/submit_hw.ashx").empty());
    view->OnUploadEvent(3, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/hw2/submit_hw.ashx").size() == 1; }));
}

TEST_F(HWStuShow, WithNothingAnsweredTheHandInSendsAnEmptyList) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::parent(9)));
    CHomeWorkStuShow* view = open(Record(40, 8, 100));
    // Kept only to compare addresses later; the scene may be gone by then and must not be used.
    cocos2d::CCScene* shown = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    view->OnSubmitConfirmed(vqAnswers::kOk, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/hw2/submit_hw.ashx").size() == 1; }));
    EXPECT_EQ(server.requestsTo("/hw2/submit_hw.ashx")[0].formValue("item_array"), "[]");
    // A parent's hand-in closes the view at once.
    ASSERT_TRUE(harness.stepUntil([&] { return forceUpdate; }));
    harness.steps(3);
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), shown);
}

// Once handed in, the choice is shown as a summary instead of a switch, and the timed keeping has
// nothing to store.
TEST_F(HWStuShow, AHandedInHomeworkShowsAnswersAndNeverKeepsAnything) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::parent(9)));
    CRHWInfo* record = Record(40, 9 | 2, 100);
    record->time_submit = 200;
    CHWItemAnswer* answer = CHWItemAnswer::create();
    answer->item_id = 11;
    answer->answer_body = "0";
    cocos2d::CCArray* answers = cocos2d::CCArray::create();
    answers->addObject(answer);
    // The answers are first stored under the pupil's id and then attached to the items, both
    // before the view is opened.
    record->SetUserAnswers(40, answers);
    record->AttachUserAnswers(40);
    CHomeWorkStuShow* view = open(record);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Item(record, 0)->choiceSwitch, nullptr);
    ASSERT_NE(Item(record, 0)->summaryList, nullptr);
    EXPECT_EQ(Item(record, 0)->summaryList->GetItemCount(), 2);
    // Answer "0" is shown as the letter A.
    EXPECT_STREQ(Item(record, 0)->summaryList->GetItemText(1), "A");
    harness.advance(3.1f);
    EXPECT_EQ(Kept(), nullptr);
    // A parent confirms what was handed in.
    EXPECT_TRUE(view->OnConfirmClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr));
    ASSERT_TRUE(harness.stepUntil([&] { return forceUpdate; }));
    // The request names pupil 40, whose homework is confirmed, not the parent who taps.
    EXPECT_EQ(server.requestsTo("/hw2/approve_hw.ashx")[0].query, "hw_id=H1&class_id=7&user_id=40");
}

}  // namespace

namespace {

// Finds the first text that starts with the given number, or null. With the dot included, "1."
// doesn't match the heading of item 10 or 11.
CLCText* ItemHeading(CHomeWorkStuShow* view, const char* number) {
    for (int i = 0; i < view->listView->GetCellCount(); ++i)
        if (auto* text = dynamic_cast<CLCText*>(view->listView->GetNodeAt(i)); text && text->text.rfind(number, 0) == 0)
            return text;
    return nullptr;
}

// Taps the same heading through a failure, a success and a cached opening. The request count has
// to stay at two: one failed, one answered.
TEST_F(HWStuShow, AfterHandingInAPupilOpensTheClassmatesAnswersOnceTheyCame) {
    int answerReplies = 0;
    server.on("GET", "/hw2/list_view_hw_item_stu.ashx", [&](const vqtest::RecordedRequest&) {
        // The first answers fail; the item is asked again on the next tap.
        return vqtest::jsonReply(++answerReplies == 1 ? R"({"result":5,"msg":"Busy"})"
                                                      : R"({"result":0,"stu_array":[{"user_id":41,"answer_options":"1"}]})");
    });
    server.on("GET", "/hw2/list_view_hw_stu_stat.ashx",
              vqtest::jsonReply(R"({"result":0,"stu_stat_array":[{"user_id":41,"time_read":5,"time_submit":6}]})"));
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    CRHWInfo* record = Record(40, 8, 100);
    record->time_submit = 200;
    CHomeWorkStuShow* view = open(record);
    ASSERT_NE(view, nullptr);
    CLCText* heading = ItemHeading(view, "1.");
    ASSERT_NE(heading, nullptr);
    heading->event.Fire(CLCBase::kEventNotify, heading, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(record->itemShows->count(), 0u) << "nothing is cached before its answers came";
    heading->event.Fire(CLCBase::kEventNotify, heading, nullptr);
    // A second tap while the answers are on their way sends nothing more.
    heading->event.Fire(CLCBase::kEventNotify, heading, nullptr);
    // The view's parent is its own scene, so a different running scene means the classmates'
    // answers have opened.
    ASSERT_TRUE(harness.stepUntil([&] {
        return cocos2d::CCDirector::sharedDirector()->getRunningScene() != view->getParent();
    }));
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_item_stu.ashx").size(), 2u);
    const vqtest::RecordedRequest asked = server.requestsTo("/hw2/list_view_hw_item_stu.ashx").back();
    EXPECT_EQ(asked.queryValue("class_id"), "7");
    EXPECT_EQ(asked.queryValue("item_id"), "11");
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_stu_stat.ashx").size(), 1u);
    ASSERT_EQ(record->itemShows->count(), 1u);
    // Pops the answers only. The homework's scene stayed on the stack beneath, so the view and the
    // heading can still be used.
    close();
    heading->event.Fire(CLCBase::kEventNotify, heading, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] {
        return cocos2d::CCDirector::sharedDirector()->getRunningScene() != view->getParent();
    }));
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_item_stu.ashx").size(), 2u) << "the answers came once";
}

// The same tap as above, but with no submit time on the record: the classmates' answers must not
// even be asked for.
TEST_F(HWStuShow, BeforeHandingInTheHeadingsOpenNothing) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    CHomeWorkStuShow* view = open(Record(40, 8, 100));
    ASSERT_NE(view, nullptr);
    CLCText* heading = ItemHeading(view, "1.");
    ASSERT_NE(heading, nullptr);
    heading->event.Fire(CLCBase::kEventNotify, heading, nullptr);
    harness.steps(10);
    EXPECT_TRUE(server.requestsTo("/hw2/list_view_hw_item_stu.ashx").empty());
}

}  // namespace
