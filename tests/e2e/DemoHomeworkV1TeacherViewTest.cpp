/*
 * Signs in as the homework's sender, opens the homework list and walks its views against the demo
 * platform, then checks what the platform refuses to other users. Each step calls a view's
 * handler, steps the harness until the expected scene or box is up, and then compares the view's
 * tables with fixed numbers or the platform's database with fixed rows. The first test runs as one
 * chain: statistics, a class, an item's results, a gift and the cancel share the same list record
 * and homework view, so the cancel has to come last. The second talks to the platform's endpoints
 * directly, without a scene.
 */
#include "features/homework_v1/lists/CSHWListView.h"
#include "features/homework_v1/records/CSHWInfo.h"
#include "features/homework_v1/scenes/CHomeWorkListScene.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/teacher/CHWItemShowInfo.h"
#include "features/homework_v1/teacher/CHomeWorkShow.h"
#include "features/homework_v1/teacher/CHomeWorkShowItem.h"
#include "features/homework_v1/vqHomeworkV1Registration.h"

#include "app/public/vqHomeworkOpenedAsApp.h"
#include "app/shell/vqAppList.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqEventIds.h"
#include "testing/DemoPlatformUsers.h"
#include "testing/LoginSessionStores.h"
#include "tests/e2e/DemoHomeworkV1Shell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCClickList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sender of a first-design homework to two classes watches and cancels it against the demo platform.
class DemoHomeworkV1TeacherView : public vqtest::DemoHomeworkV1Shell {
protected:
    // Opening the app sets this process-wide flag, so it is put back for the tests that run after
    // this one.
    void TearDown() override { g_hwOpenedAsApp = false; }
    // Column 0 is left out, so the result holds a row's figures without its leading cell.
    static std::vector<std::string> counts(CLCTable* table, int row) {
        std::vector<std::string> cells;
        for (size_t c = 1; c < table->GetColumns().size(); ++c)
            cells.push_back(table->GetCell(row, static_cast<int>(c))->GetText());
        return cells;
    }
    // The answer groups of an item view: their captions and pupils (a "none" row counts none).
    static std::vector<std::pair<std::string, std::vector<int>>> groupsOf(CHomeWorkShowItem* view) {
        // A vector of pairs keeps the groups in the order shown, and a group without pupils stays
        // in it with an empty list.
        std::vector<std::pair<std::string, std::vector<int>>> groups;
        for (CLCBase* row : rows(view->listView))
            if (auto* list = dynamic_cast<CLCClickList*>(row); list && list->caption.rfind("Answered", 0) == 0) {
                // A row's item data carries the pupil's id in the pointer itself. Zero stands for
                // the "none" row, so it is skipped.
                std::vector<int> users;
                for (int i = 0; i < list->GetItemCount(); ++i)
                    if (const auto id = reinterpret_cast<intptr_t>(list->GetItemData(i)); id != 0)
                        users.push_back(static_cast<int>(id));
                groups.emplace_back(list->caption, users);
            }
        return groups;
    }
    // Counts the rows kept for the homework, as text. The fifth letter of the table's name picks
    // the key column: hw2_homework has an h there and is searched by id, hw2_receivers has an r
    // and is searched by hw_id. Another table whose fifth letter is h would be searched by id too.
    std::string stored(const char* table) {
        return platform.db().selectOne(
            (std::string("SELECT COUNT(*) FROM ") + table + " WHERE " + (table[4] == 'h' ? "id" : "hw_id") + " = ?")
                .c_str(),
            {std::string("hw1-603-seasons")});
    }

};

// The handlers are called directly with the arguments their events would carry. Scenes and replies
// arrive over later steps, so a wait follows before a result is read.
TEST_F(DemoHomeworkV1TeacherView, TheSenderWatchesAClassOfHisHomeworkAndCancelsIt) {
    installShippedTexts();
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_NE(openApp(CHomeWorkListScene::kAppId), nullptr);
    auto* scene = running<CHomeWorkListScene>();
    ASSERT_NE(scene, nullptr);
    auto* list = dynamic_cast<CSHWListView*>(scene->GetPageByType(CHomeWorkListScene::kSentPage));
    ASSERT_NE(list, nullptr);
    CSHWInfo* record = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        // The records are searched anew on each step, because the list fills only when its load
        // ends.
        for (cocos2d::CCObject* object : *list->GetRecords())
            if (static_cast<CSHWInfo*>(object)->hw_id == "hw1-603-seasons")
                record = static_cast<CSHWInfo*>(object);
        return !list->load.IsLoading() && record != nullptr;
    }));

    // A tap on the homework's title opens the sender's view with a row per class and the total.
    for (CLCBase* row : rows(list))
        if (row->getUserObject() == record) {
            tapNode(row);
            break;
        }
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkShow>() != nullptr; }));
    CHomeWorkShow* view = running<CHomeWorkShow>();
    ASSERT_NE(view->statTable, nullptr);
    ASSERT_EQ(view->statTable->rowCount, 3);
    EXPECT_EQ(counts(view->statTable, 0), (std::vector<std::string>{"3", "2(67%)", "2(67%)", "75%"}));
    EXPECT_EQ(counts(view->statTable, 1), (std::vector<std::string>{"2", "2(100%)", "1(50%)", "50%"}));
    // The total adds up the classes: 3 + 2 = 5, 2 + 2 = 4 and 2 + 1 = 3, with the shares taken
    // anew of five. The last figure is not the plain mean of 75% and 50%, which would be 62.5%.
    EXPECT_EQ(counts(view->statTable, 2), (std::vector<std::string>{"5", "4(80%)", "3(60%)", "66%"}));
    // The summary of all classes: three of the five pupils answered each item, two of them right.
    ASSERT_NE(view->summaryTable, nullptr);
    EXPECT_EQ(view->summaryTable->GetCell(0, 2)->GetText(), "3(60%)");
    EXPECT_EQ(view->summaryTable->GetCell(1, 3)->GetText(), "2");

    // Class 601's row opens the class with its item summary from the platform.
    view->OnStatRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
    // The class opens in a second scene of the same type, so the wait compares with the first view
    // instead of asking whether one is running.
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkShow>() != view; }));
    CHomeWorkShow* classView = running<CHomeWorkShow>();
    ASSERT_NE(classView, nullptr);
    EXPECT_EQ(classView->classId, 601);
    ASSERT_NE(classView->summaryTable, nullptr);
    // Two of the five pupils answered each item: one right of the choice, both of the statement.
    EXPECT_EQ(classView->summaryTable->GetCell(0, 2)->GetText(), "2(40%)");
    EXPECT_EQ(classView->summaryTable->GetCell(0, 3)->GetText(), "1");
    EXPECT_EQ(classView->summaryTable->GetCell(1, 3)->GetText(), "2");
    classView->OnBackButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    // The first view stayed below the class's view, so going back must show the same object and
    // the pointer can be used on.
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkShow>() == view; }));

    // The choice's results: the pupils of both classes in groups by answer, the key's group marked.
    view->OpenItemResults(static_cast<CHWItemInfo*>(view->Items()->objectAtIndex(0)));
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkShowItem>() != nullptr; }));
    CHomeWorkShowItem* choice = running<CHomeWorkShowItem>();
    // Groups that nobody chose are still listed. The three pupils here are the three of the
    // summary, and the two in the right group are its two right answers.
    EXPECT_EQ(groupsOf(choice), (std::vector<std::pair<std::string, std::vector<int>>>{
                                    {"Answered A", {2005}}, {"Answered B", {}}, {"Answered C (right)", {2004, 2020}},
                                    {"Answered D", {}}}));
    // The key's group gets red flowers: one gift for pupils of two classes, recorded class by class.
    CLCClickList* rightGroup = nullptr;
    for (CLCBase* row : rows(choice->listView))
        if (auto* list = dynamic_cast<CLCClickList*>(row); list && list->caption == "Answered C (right)")
            rightGroup = list;
    ASSERT_NE(rightGroup, nullptr);
    // The flower picture is what marks the group a gift can be given to.
    EXPECT_EQ(rightGroup->backgroundImagePath, "images/flower.png");
    choice->OnGroupListEvent(CLCBase::kEventNotify, nullptr, nullptr, rightGroup);
    // The list of boxes may still be empty, so that is checked before its last one is read.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && dialogs.boxes.back().flags == 8195; }));
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne("SELECT COUNT(*) FROM hw2_redflowers WHERE hw_id = 'hw1-603-seasons'", {}) == "2";
    }));
    // The inner query sorts the classes first, so that the joined text can be compared as a whole.
    EXPECT_EQ(platform.db().selectOne("SELECT group_concat(class_id) FROM (SELECT class_id FROM hw2_redflowers"
                                      " ORDER BY class_id)", {}),
              "601,602");
    // The remark links the flower records to this homework, which keeps records of other origin
    // out of the count.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM flower_records WHERE remark = ?",
                                      {std::string("vqshell://hwnotice?id=hw1-603-seasons")}),
              "2");
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().flags == 4096; }));

    // Next: the statement, its pupils right and wrong; the view is replaced, not stacked.
    choice->OnNextButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    // After the replacement the old view is only compared by address, not used.
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkShowItem>() != choice; }));
    CHomeWorkShowItem* statement = running<CHomeWorkShowItem>();
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(statement->shown->item->item_id, 2);
    EXPECT_EQ(groupsOf(statement).size(), 2u);
    statement->OnBackButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    // One step back reaches the homework's view. Had the choice's view been stacked below the
    // statement's, it would show here instead.
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkShow>() == view; }));

    // The sender cancels it: the platform forgets it and the list drops it on return.
    view->OnCancelConfirmed(vqAnswers::kOk, nullptr, nullptr, nullptr);
    // The list's own record is flagged, which shows that the view and the list share it.
    ASSERT_TRUE(harness.stepUntil([&] { return record->removed; }));
    EXPECT_EQ(stored("hw2_homework"), "0");
    EXPECT_EQ(stored("hw2_receivers"), "0");
    view->OnCancelMessageClosed(0, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkListScene>() == scene; }));
    // A few steps give the list time to act on its return before its records are read.
    harness.steps(3);
    for (cocos2d::CCObject* object : *list->GetRecords())
        EXPECT_NE(static_cast<CSHWInfo*>(object)->hw_id, "hw1-603-seasons");
}

// A teacher who did not send the homework and a pupil both get 30001, for reading as well as for
// changing.
TEST_F(DemoHomeworkV1TeacherView, OnlyTheSenderReadsTheItemStatisticsOrCancels) {
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
    for (const char* login : {"teacher.wang", "pupil04"})
        for (const char* path : {"/hw2/list_view_hw_item_stat.ashx?hw_id=hw1-603-seasons&class_id=601",
                                 "/hw2/cancel_hw.ashx?hw_id=hw1-603-seasons"})
            EXPECT_EQ(users.as(login).get(path), 30001) << login << " " << path;
    EXPECT_EQ(users.as("teacher.wang")
                  .post("/hw2/save_redflower.ashx?hw_id=hw1-603-seasons&class_id=601&cmd=1", {{"user_array", "[2004]"}}),
              30001);
    // A refusal code alone would not show that nothing was written, so the tables are checked too:
    // no flower was stored and the homework is still there.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM hw2_redflowers", {}), "0");
    EXPECT_EQ(stored("hw2_homework"), "1");
}

}  // namespace
