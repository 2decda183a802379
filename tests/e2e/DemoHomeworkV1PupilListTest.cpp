/*
 * Follows a sent homework from its overview down to single pupils, and from an item to its
 * explanation. openSeasons() gives both tests their start: it signs the teacher in, waits for the
 * sent list and taps the row of one known homework. The first test goes from the homework to a
 * class and on to its pupils, opens one pupil's answers, reminds the unread and gives a flower.
 * The second writes an explanation for an item and looks for it in the item's results. Taps inside
 * these views are mostly made by calling the handlers directly, while effects are read from the
 * widgets and the platform's database.
 */
#include "features/homework_v1/lists/CSHWListView.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/pupils/CHWUserListView.h"
#include "features/homework_v1/pupils/CHomeWorkUserList.h"
#include "features/homework_v1/records/CSHWInfo.h"
#include "features/homework_v1/scenes/CHomeWorkListScene.h"
#include "features/homework_v1/teacher/CHWItemShowInfo.h"
#include "features/homework_v1/teacher/CHomeWorkEditExplain.h"
#include "features/homework_v1/teacher/CHomeWorkShow.h"
#include "features/homework_v1/teacher/CHomeWorkShowItem.h"
#include "features/homework_v1/views/CHomeWorkStuView.h"

#include "app/public/vqHomeworkOpenedAsApp.h"
#include "app/shell/vqAppList.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqEventIds.h"
#include "tests/e2e/DemoHomeworkV1Shell.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// teacher.li follows his homework "hw1-603-seasons" class by class and pupil by pupil against the demo platform.
class DemoHomeworkV1PupilList : public vqtest::DemoHomeworkV1Shell {
protected:
    // Clears the global flag so that the next test doesn't start with the app counted as opened.
    void TearDown() override { g_hwOpenedAsApp = false; }

    // Signs teacher.li in, opens the homework app and his homework's view.
    CHomeWorkShow* openSeasons() {
        installShippedTexts();
        // The conditions run from left to right and stop at the first failure: the app is opened
        // only after sign-in has succeeded and the app list has loaded.
        if (!signIn("teacher.li", "teach123") || !harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }) ||
            openApp(CHomeWorkListScene::kAppId) == nullptr)
            return nullptr;
        auto* scene = running<CHomeWorkListScene>();
        auto* list = scene ? dynamic_cast<CSHWListView*>(scene->GetPageByType(CHomeWorkListScene::kSentPage)) : nullptr;
        if (list == nullptr)
            return nullptr;
        // Filled from inside the wait's condition. The search runs again at each check, because
        // the records arrive while the list loads.
        CSHWInfo* record = nullptr;
        if (!harness.stepUntil([&] {
                for (cocos2d::CCObject* object : *list->GetRecords())
                    if (static_cast<CSHWInfo*>(object)->hw_id == "hw1-603-seasons")
                        record = static_cast<CSHWInfo*>(object);
                return !list->load.IsLoading() && record != nullptr;
            }))
            return nullptr;
        // The row is found by the record it carries as its user object, so its position in the
        // list doesn't matter. If no row matches, nothing is tapped and the wait below ends in
        // null.
        for (CLCBase* row : rows(list))
            if (row->getUserObject() == record) {
                tapNode(row);
                break;
            }
        return harness.stepUntil([&] { return running<CHomeWorkShow>() != nullptr; }) ? running<CHomeWorkShow>()
                                                                                     : nullptr;
    }
    // The group list under the heading that starts with prefix.
    static CLCClickList* groupAfter(CHWUserListView* page, const std::string& prefix, CLCText** heading = nullptr) {
        // Stops one short of the end because the group is the node right after its heading. A
        // prefix is enough, since a heading also carries its count, as in "Not read: 1 (33%)".
        // Returns null if no heading matches or the next node isn't a click list.
        for (int i = 0; i + 1 < page->GetCellCount(); ++i)
            if (auto* text = dynamic_cast<CLCText*>(page->GetNodeAt(i)); text && text->text.rfind(prefix, 0) == 0) {
                if (heading)
                    *heading = text;
                return dynamic_cast<CLCClickList*>(page->GetNodeAt(i + 1));
            }
        return nullptr;
    }
    // A null list gives no texts, so the result of groupAfter() can be passed straight in, even
    // while the page is still being filled.
    static std::vector<std::string> rowTexts(CLCClickList* list) {
        std::vector<std::string> texts;
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row));
        return texts;
    }
    // Returns the first message box among the running scene's direct children, whichever message
    // it shows. A box already dealt with must be removed before waiting for the next.
    CTouchClearMsg* message() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        for (cocos2d::CCObject* child : *scene->getChildren())
            if (auto* box = dynamic_cast<CTouchClearMsg*>(child))
                return box;
        return nullptr;
    }
    std::string stored(const char* sql) { return platform.db().selectOne(sql, {}); }
};

TEST_F(DemoHomeworkV1PupilList, TheSenderOpensAClassesPupilsReadsOneRemindsTheUnreadAndGivesFlowers) {
    CHomeWorkShow* view = openSeasons();
    ASSERT_NE(view, nullptr);
    // Class 601's row opens the class; there its only row opens the class's pupils.
    view->OnStatRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
    // The class opens in another scene of the same type, so the wait compares pointers: the type
    // alone would match at once.
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkShow>() != view; }));
    CHomeWorkShow* classView = running<CHomeWorkShow>();
    // The row index travels in the event's pointer argument; a null pointer means row 0.
    classView->OnStatRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkUserList>() != nullptr; }));
    CHomeWorkUserList* pupils = running<CHomeWorkUserList>();
    harness.steps(3);
    ASSERT_EQ(pupils->GetPageCount(), 2);
    auto* states = dynamic_cast<CHWUserListView*>(pupils->GetPageByType(CHWUserListView::kByState));
    ASSERT_NE(states, nullptr);
    CLCText* unreadHeading = nullptr;
    // The pupils' names come from the platform after the rows were made.
    ASSERT_TRUE(harness.stepUntil([&] {
        // Compares the complete list of names, so the wait lasts until both have arrived and stand
        // in this order.
        return rowTexts(groupAfter(states, "Handed in")) == std::vector<std::string>{"Dana Pupil", "Eli Pupil"};
    }));
    EXPECT_EQ(rowTexts(groupAfter(states, "Not read", &unreadHeading)), std::vector<std::string>{"Fay Pupil"});
    ASSERT_NE(unreadHeading, nullptr);
    // Two pupils handed in and one hasn't read it: 1 of 3 is shown as 33 percent.
    EXPECT_EQ(unreadHeading->text, "Not read: 1 (33%)");

    // Dana's row opens her answers, read-only under her name.
    CLCClickList* handedIn = groupAfter(states, "Handed in");
    // Row 0 is Dana, as the wait above has shown. The list is passed along as the sender because
    // the page holds several groups.
    states->OnPupilRowTapped(CLCClickList::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, handedIn);
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkStuView>() != nullptr; }));
    CHomeWorkStuView* answers = running<CHomeWorkStuView>();
    // 2004 is Dana's user id; the record and its first item must both point to her answers.
    EXPECT_EQ(answers->record->selectedPupil, 2004);
    EXPECT_EQ(static_cast<CHWItemInfo*>(answers->record->items->objectAtIndex(0))->answerUserId, 2004);
    answers->OnBackButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    // Going back leads to the same pupils scene, so states and unreadHeading, fetched from it
    // earlier, are used again below.
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkUserList>() == pupils; }));

    // The reminder reaches class 601 on the platform.
    ASSERT_FALSE(unreadHeading->pairs.empty());
    // A tap on a heading's pair asks for the reminder; the line before makes sure that the heading
    // has one.
    states->OnRemindClicked(CLCText::kEventPairTapped, nullptr, nullptr, nullptr);
    ASSERT_NE(message(), nullptr);
    states->OnNotifyConfirmed(vqAnswers::kOk, nullptr, nullptr, nullptr);
    // The confirming box must go first: message() would find it again and the wait below would end
    // before the platform had answered.
    message()->removeFromParent();
    ASSERT_TRUE(harness.stepUntil([&] { return message() != nullptr; }));
    EXPECT_STREQ(message()->GetText(), "The reminder was sent");
    // group_concat joins the classes of the matching rows, so a second reminder would show as
    // "601,601" and fail.
    EXPECT_EQ(stored("SELECT group_concat(class_id) FROM hw2_reminders WHERE hw_id = 'hw1-603-seasons'"), "601");
    message()->removeFromParent();

    // By correct rate Dana got everything right: the group's flower goes to her alone.
    pupils->SelectPageByType(CHWUserListView::kByRate);
    harness.steps(3);
    auto* rates = dynamic_cast<CHWUserListView*>(pupils->GetPageByType(CHWUserListView::kByRate));
    ASSERT_NE(rates, nullptr);
    CLCClickList* allRight = groupAfter(rates, "All correct");
    ASSERT_NE(allRight, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return rowTexts(allRight) == std::vector<std::string>{"Dana Pupil"}; }));
    // Pupils in this group are shown with their rate in brackets, here 50 for Eli, while the "All
    // correct" group shows the bare name.
    EXPECT_EQ(rowTexts(groupAfter(rates, "Below 60")), std::vector<std::string>{"Eli Pupil(50)"});
    // The group is passed as the sender, which tells the page whose flower was tapped.
    rates->OnFlowerIconEvent(CLCBase::kEventNotify, nullptr, nullptr, allRight);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().flags, 8195);
    dialogs.press(vqtest::DialogAnswer::Ok);
    // A null icon and an empty one both mean that the flower isn't shown yet.
    ASSERT_TRUE(harness.stepUntil([&] { return allRight->GetItemIcon(0) && *allRight->GetItemIcon(0) != '\0'; }));
    // Just Dana's id may come back; a flower for another pupil would add an id to the joined text.
    EXPECT_EQ(stored("SELECT group_concat(stu_id) FROM hw2_redflowers WHERE hw_id = 'hw1-603-seasons'"), "2004");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM flower_records WHERE remark = 'vqshell://hwnotice?id=hw1-603-seasons'"), "1");
}

TEST_F(DemoHomeworkV1PupilList, TheSenderExplainsAnItemAndItsResultsShowTheExplanation) {
    CHomeWorkShow* view = openSeasons();
    ASSERT_NE(view, nullptr);
    // The first item is explained here, so its results page is the one that must show the text at
    // the end.
    view->OpenItemResults(static_cast<CHWItemInfo*>(view->Items()->objectAtIndex(0)));
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkShowItem>() != nullptr; }));
    CHomeWorkShowItem* results = running<CHomeWorkShowItem>();
    results->OnMenuResult(CNodeSelect::kChosen, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkEditExplain>() != nullptr; }));
    CHomeWorkEditExplain* editor = running<CHomeWorkEditExplain>();
    harness.steps(2);
    // Voice is chosen first; the teacher writes text instead.
    editor->kindSwitch->SetItemSelected(2, false);
    editor->kindSwitch->SetItemSelected(0, true);
    // The handler is called after the switch has its new state, so that it finds text chosen when
    // it runs. The text is entered after that.
    editor->OnKindChanged(CLCSwitchs::kEventChanged, nullptr, nullptr, nullptr);
    editor->textEdit->SetContent("Winter has the shortest days.");
    editor->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([&] { return message() != nullptr; }));
    EXPECT_STREQ(message()->GetText(), "The explanation was saved");
    // The explanation is stored within the homework's own items, so it is searched for there.
    EXPECT_NE(stored("SELECT items FROM hw2_homework WHERE id = 'hw1-603-seasons'").find("Winter has the shortest days."),
              std::string::npos);
    // Closing the success message is what leads back to the results; the test reports it by hand
    // and then expects the same results scene.
    editor->OnSuccessClosed(1, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkShowItem>() == results; }));
    harness.steps(3);
    bool shown = false;
    // Rows that aren't edits are passed over. A part of the sentence is searched for, so other
    // text around it in the row does no harm.
    for (CLCBase* row : rows(results->listView))
        if (auto* edit = dynamic_cast<CLCEdit*>(row); edit && std::string(edit->GetText()).find("shortest days") != std::string::npos)
            shown = true;
    EXPECT_TRUE(shown);
}

}  // namespace
