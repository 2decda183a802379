/*
 * Builds the rows of a homework item in a real list and checks the inputs, the answer summary, the
 * explanation and the statistics line they contain. The option flags passed to AddContentRows
 * choose which of these parts are built, and that call also creates the switches, edits and
 * summary list which the item's other methods read. Rows must therefore run before an input is
 * read, restored or saved. One test goes further and sends a pupil's own mark to a fake server,
 * stepping frames until the reply arrives.
 */
#include "features/homework_v1/public/CHWItemInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCMultiEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HWItemRows : public vqtest::SignedInScreenFixture {
protected:
    // Signs in as pupil 40 and puts a list into the running scene, where the rows of each test go.
    // The list is also published under a global name, so code that looks it up there finds the
    // same one.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(40)));
        cocos2d::CCScene* scene = runScene();
        list = CListView::create();
        ASSERT_TRUE(list->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, 2));
        scene->addChild(list);
        SetGlobalParam("curlistview", list);
    }
    // Takes the name away again, so that no later test can find this test's list under it.
    void TearDown() override { RemoveGlobalParam("curlistview"); }

    // Gives content that parses, so a test that wants broken content has to replace it. The
    // "extra" value is used by uploads alone, and priority 5 is the reason why kept answers appear
    // under the member "5" below.
    CHWItemInfo* Item(int type, const char* key, int options = 4) {
        CHWItemInfo* item = CHWItemInfo::create();
        item->item_type = type;
        item->correct_answer = key;
        item->options_count = options;
        item->item_context = R"({"list":[{"type":1,"text":"Question"}],"extra":"3"})";
        item->priority = 5;
        return item;
    }
    // Builds the rows that the flags ask for and hands them to the list, also when building
    // reports failure. A caller that cares about the verdict passes ok. The item's switches and
    // edits can be used once this returns.
    cocos2d::CCArray* Rows(CHWItemInfo* item, unsigned options, bool* ok = nullptr) {
        cocos2d::CCArray* rows = cocos2d::CCArray::create();
        int group = 3, order = 0;
        const bool built = item->AddContentRows(rows, &group, &order, options);
        if (ok)
            *ok = built;
        for (cocos2d::CCObject* row : *rows)
            list->AddNode(static_cast<CLCBase*>(row));
        return rows;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
    CListView* list = nullptr;
};

// A choice is encoded by its index, several choices by their indexes in a row: 0 and 3 give "03".
// True or false is turned round, because its first entry stands for true: index 0 gives "1" and
// index 1 gives "0". A vote is single here since voteMulti is left at its default.
TEST_F(HWItemRows, EachKindOffersItsInputsAndEncodesWhatIsChosen) {
    struct Case {
        int type;
        bool multi;
        int items;
        std::vector<int> chosen;
        const char* encoded;
    } cases[] = {
        {3, false, 2, {1}, "0"}, {3, false, 2, {0}, "1"}, {4, false, 4, {2}, "2"},
        {5, true, 4, {0, 3}, "03"}, {9, false, 4, {1}, "1"}, {4, false, 4, {}, ""},
    };
    for (const Case& c : cases) {
        CHWItemInfo* item = Item(c.type, "1");
        Rows(item, CHWItemInfo::kShowContent | CHWItemInfo::kShowInputs);
        ASSERT_NE(item->choiceSwitch, nullptr) << c.type;
        EXPECT_EQ(item->choiceSwitch->singleSelect, !c.multi) << c.type;
        EXPECT_EQ(item->choiceSwitch->GetItemCount(), c.items) << c.type;
        for (int index : c.chosen)
            item->choiceSwitch->SetItemSelected(index, true);
        EXPECT_EQ(item->GetInputAnswer(), c.encoded) << c.type;
        EXPECT_EQ(item->IsInputEmpty(), c.chosen.empty()) << c.type;
    }
}

// The edit gets one field for each part of the key, so "a|b|c" gives three, and the bound of 100
// holds for the widgets as well as for the count.
TEST_F(HWItemRows, AFillInHasABlankPerKeyPartWithinItsBound) {
    struct Case {
        std::string key;
        int blanks;
    } cases[] = {{"a", 1}, {"a|b|c", 3}, {std::string(10000, '|'), 100}};
    for (const Case& c : cases) {
        CHWItemInfo* item = Item(6, c.key.c_str());
        Rows(item, CHWItemInfo::kShowInputs);
        ASSERT_NE(item->fillEdit, nullptr);
        EXPECT_EQ(item->fillEdit->GetItemCount(), c.blanks);
    }
}

// The "extra" text "3" has its two lowest bits set, which preselects the first two of the five
// kinds and leaves the third off.
TEST_F(HWItemRows, AnUploadOffersAllKindsWithItsOwnPreselected) {
    CHWItemInfo* item = Item(2, "");
    Rows(item, CHWItemInfo::kShowContent | CHWItemInfo::kShowInputs);
    ASSERT_NE(item->kindSwitch, nullptr);
    EXPECT_EQ(item->kindSwitch->GetItemCount(), 5);
    EXPECT_EQ(item->uploadKinds, 3);
    EXPECT_TRUE(item->kindSwitch->GetItem(0)->selected);
    EXPECT_TRUE(item->kindSwitch->GetItem(1)->selected);
    EXPECT_FALSE(item->kindSwitch->GetItem(2)->selected);
    // Preselected kinds only say what may be uploaded, so they do not count as an answer.
    EXPECT_TRUE(item->IsInputEmpty());
    EXPECT_EQ(item->GetInputAnswer(), "");

    item->item_context = R"({"list":[{"type":1,"text":"Q"}],"extra":"many"})";
    Rows(item, CHWItemInfo::kShowInputs | CHWItemInfo::kShowContent);
    // Without a number of its own, the voice kind is preselected.
    EXPECT_EQ(item->uploadKinds, 0);
    EXPECT_TRUE(item->kindSwitch->GetItem(2)->selected);
    EXPECT_FALSE(item->kindSwitch->GetItem(0)->selected);
}

// Covers text that does not parse, an empty list, a list of the wrong type and no text at all.
// Each has to make AddContentRows return false, so the caller can tell it from an item that was
// built.
TEST_F(HWItemRows, ContentThatIsNotJsonBuildsNothing) {
    for (const char* content : {"not json", R"({"list":[]})", R"({"list":"x"})", ""}) {
        CHWItemInfo* item = Item(4, "1");
        item->item_context = content;
        bool ok = true;
        Rows(item, CHWItemInfo::kShowContent | CHWItemInfo::kShowInputs, &ok);
        EXPECT_FALSE(ok) << content;
        // A handed-in upload answer that is not content either.
        CHWItemInfo* upload = Item(2, "");
        // The empty case is replaced by "x", so that the upload always has an answer text and
        // fails for its form, not for lack of one.
        upload->answerText = content[0] ? content : "x";
        Rows(upload, CHWItemInfo::kShowAnswer, &ok);
        EXPECT_FALSE(ok) << content;
    }
}

// The inputs are built first because restoring fills them. An index beyond the four options, like
// "9", selects nothing. The key "x|y|z" gives three blanks, so the kept text "a|" comes back as
// "a||": the missing part is an empty blank, and all separators are written.
TEST_F(HWItemRows, KeptAnswersComeBackIntoTheirInputs) {
    struct Case {
        int type;
        const char* kept;
        const char* restored;
    } cases[] = {
        {3, "1", "1"}, {3, "0", "0"}, {5, "13", "13"}, {4, "9", ""}, {6, "a||c", "a||c"}, {6, "a|", "a||"},
    };
    for (const Case& c : cases) {
        CHWItemInfo* item = Item(c.type, "x|y|z");
        Rows(item, CHWItemInfo::kShowInputs);
        vqJson kept;
        kept.setString("5", c.kept);
        item->RestoreUnsentAnswer(list, &kept);
        EXPECT_EQ(item->GetInputAnswer(), c.restored) << c.type << " " << c.kept;
    }
}

// The return value says whether the kept JSON was changed, so a caller can skip writing when it is
// false. Saving with nothing chosen and nothing kept is no change, and neither is saving the same
// choice twice.
TEST_F(HWItemRows, SavingAnswersWritesOnlyChangesAndDropsErasedOnes) {
    CHWItemInfo* item = Item(4, "1");
    Rows(item, CHWItemInfo::kShowInputs);
    vqJson kept;
    EXPECT_FALSE(item->SaveUnsentAnswer(&kept));
    item->choiceSwitch->SetItemSelected(1, true);
    EXPECT_TRUE(item->SaveUnsentAnswer(&kept));
    EXPECT_STREQ(kept.getString("5", ""), "1");
    EXPECT_FALSE(item->SaveUnsentAnswer(&kept));
    item->choiceSwitch->SetItemSelected(1, false);
    EXPECT_TRUE(item->SaveUnsentAnswer(&kept));
    // Erasing the choice removes the member altogether instead of keeping an empty string, which
    // would otherwise pile up for each erased answer.
    EXPECT_EQ(kept.findNode("5", false), nullptr);
    // A kept member of the wrong type is overwritten.
    kept.setInt("5", 7);
    item->choiceSwitch->SetItemSelected(2, true);
    EXPECT_TRUE(item->SaveUnsentAnswer(&kept));
    EXPECT_STREQ(kept.getString("5", ""), "2");
}

// With a key the colour comes from comparing answer and key: "0" against "1" is red although the
// state stays 3. Without one it comes from the stored check, where 0 gives state 2 and red. The
// key "|" has no text and so counts as none, which brings a second row even though only the answer
// was asked for. A vote gets no key row.
TEST_F(HWItemRows, AHandedInAnswerShowsItsStateAndAWrongOneInRed) {
    struct Case {
        int type;
        const char* key;
        const char* answer;
        int check;
        unsigned options;
        int rows;
        bool red;
        int state;
    } cases[] = {
        {3, "1", "0", -1, CHWItemInfo::kShowKey | CHWItemInfo::kShowAnswer, 2, true, 3},
        {4, "1", "1", -1, CHWItemInfo::kShowAnswer, 1, false, 3},
        {6, "|", "words", 0, CHWItemInfo::kShowAnswer, 2, true, 2},
        {9, "", "01", -1, CHWItemInfo::kShowKey | CHWItemInfo::kShowAnswer, 1, false, 3},
    };
    for (const Case& c : cases) {
        CHWItemInfo* item = Item(c.type, c.key);
        CHWItemAnswer* answer = CHWItemAnswer::create();
        answer->answer_body = c.answer;
        answer->check_result = c.check;
        item->myAnswer = answer;
        Rows(item, c.options);
        ASSERT_NE(item->summaryList, nullptr) << c.type;
        EXPECT_EQ(item->summaryList->GetItemCount(), c.rows) << c.type;
        const cocos2d::ccColor3B red = {255, 0, 0};
        EXPECT_EQ(item->summaryList->normalColor.r == red.r && item->summaryList->normalColor.g == 0, c.red) << c.type;
        EXPECT_EQ(item->answerState, c.state) << c.type;
    }
}

// The space and the ampersand in the ids would break a query that was not escaped, so reading them
// back whole shows that the request encodes its values.
TEST_F(HWItemRows, APupilMarksAnAnswerWithoutAKey) {
    server.on("POST", "/hw2/hw_update_item.ashx", vqtest::jsonReply(R"({"result":0})"));
    CHWItemInfo* item = Item(6, "");
    item->hw_id = "H 1";
    item->item_md5 = "m&5";
    item->answerUserId = 40;
    CHWItemAnswer* answer = CHWItemAnswer::create();
    answer->answer_body = "my words";
    item->myAnswer = answer;
    // Held as a record and its answers array hold them, across the frames the reply takes.
    item->retain();
    answer->retain();
    Rows(item, CHWItemInfo::kShowAnswer);
    ASSERT_NE(item->summaryList, nullptr);
    ASSERT_EQ(item->summaryList->GetItemCount(), 2);

    // The pop-up's first label: right.
    CNodeSelect* menu = CNodeSelect::create();
    ASSERT_TRUE(item->OnAnswerStateChosen(CNodeSelect::kChosen, menu, nullptr, nullptr));
    // The mark is stored in the answer once the server has replied, so frames have to be stepped
    // before the result and the recorded request can be checked.
    ASSERT_TRUE(harness.stepUntil([&] { return answer->check_result == 1; }));
    auto requests = server.requestsTo("/hw2/hw_update_item.ashx");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("item_md5"), "m&5");
    EXPECT_EQ(requests[0].queryValue("hw_id"), "H 1");
    EXPECT_EQ(requests[0].queryValue("user_id"), "40");
    EXPECT_EQ(requests[0].queryValue("result_state"), "1");
    EXPECT_EQ(requests[0].queryValue("master_state"), "0");
    // The item follows the answer: check_result 1 becomes state 1, while a result of 0 shows as
    // state 2 in the table above.
    EXPECT_EQ(item->answerState, 1);
    // Balances the two retain calls made before the rows were built.
    answer->release();
    item->release();
}

// One row comes before the two texts of the explanation. Only the first of those carries the
// caption, so the heading is not repeated for each part.
TEST_F(HWItemRows, TheKeyComesWithTheExplanationUnderItsCaption) {
    CHWItemInfo* item = Item(4, "1");
    item->explain = R"({"list":[{"type":1,"text":"Because"},{"type":1,"text":"And so"}]})";
    cocos2d::CCArray* rows = Rows(item, CHWItemInfo::kShowKey);
    ASSERT_EQ(rows->count(), 3u);
    EXPECT_EQ(static_cast<CLCBase*>(rows->objectAtIndex(1))->caption, "Explanation");
    EXPECT_EQ(static_cast<CLCBase*>(rows->objectAtIndex(2))->caption, "");
}

// The share of answers is taken from the class and the share of right ones from the answers: 4 of
// 10 pupils is 40%, 2 of 4 answers is 50%. The second is left out while the class's cnt_submit is
// 0, even though the item's own statistics would allow it.
TEST_F(HWItemRows, TheStatisticsLineGivesTheRightRateOnlyOnceSomebodyHandedIn) {
    struct Case {
        int classSubmitted;
        bool rate;
    } cases[] = {{0, false}, {3, true}};
    for (const Case& c : cases) {
        CHWItemInfo* item = Item(4, "1");
        CHWClassStatInfo* klass = CHWClassStatInfo::create();
        klass->class_id = 7;
        klass->cnt_stu = 10;
        klass->cnt_submit = c.classSubmitted;
        item->classStat = klass;
        vqJson stat;
        ASSERT_TRUE(stat.parse(R"({"cnt_stu":4,"cnt_correct":2})"));
        // Stored under the same class as classStat, so the line uses that class's own entry and
        // needs no fallback.
        item->SetClassItemStat(7, &stat);
        cocos2d::CCArray* rows = Rows(item, CHWItemInfo::kShowStatistics);
        ASSERT_EQ(rows->count(), 1u);
        const std::string text = static_cast<CLCText*>(rows->objectAtIndex(0))->text;
        EXPECT_EQ(text.rfind("4 answered (40%)", 0), 0u) << text;
        EXPECT_EQ(text.find("50% right") != std::string::npos, c.rate) << text;
    }
}

// cnt_submit is 1 so that the right rate is not left out early, while the pupils and the answers
// are both 0. Each percentage would then divide zero by zero, which as floating point prints as
// "nan".
TEST_F(HWItemRows, TheStatisticsLineOfAClassWithoutPupilsShowsNoDivision) {
    CHWItemInfo* item = Item(4, "1");
    CHWClassStatInfo* klass = CHWClassStatInfo::create();
    klass->class_id = 7;
    klass->cnt_stu = 0;
    klass->cnt_submit = 1;
    item->classStat = klass;
    vqJson stat;
    ASSERT_TRUE(stat.parse(R"({"cnt_stu":0,"cnt_correct":0})"));
    // Stored for class 0, so the line for class 7 reaches these numbers through the fallback to
    // all classes.
    item->SetClassItemStat(0, &stat);
    cocos2d::CCArray* rows = Rows(item, CHWItemInfo::kShowStatistics);
    ASSERT_EQ(rows->count(), 1u);
    auto* line = dynamic_cast<CLCText*>(rows->objectAtIndex(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text.find("nan"), std::string::npos);
    EXPECT_EQ(line->text.find("inf"), std::string::npos);
}

}  // namespace
