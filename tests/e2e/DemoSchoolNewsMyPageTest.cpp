/*
 * Takes a teacher through the portal's personal and audit pages, from taps on the widgets down to
 * the rows the platform stores. Each test is one long session: a page is opened, its content
 * waited for, an action taken, and a back button or a confirmed box leads back to the scene object
 * below. The personal and the audit page are the same scene class, told apart by the scroll panel
 * that holds their buttons. At the end the test pops to the root scene and waits until the portal
 * is no longer registered.
 */
#include "app/public/vqAppEntry.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/news/vqAuditingScene.h"
#include "features/news/vqNewsDetailsScreens.h"
#include "features/news/vqNewsVqzoAuditLabelScene.h"
#include "features/news/vqNewsVqzoCommentScene.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "features/news/vqNewsVqzoMyNewsScene.h"
#include "features/news/vqNewsVqzoMyScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoMyNewsRows.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Queue = vqNewsVqzoMyScene::vqAuditingScene;

class DemoSchoolNewsMyPage : public vqtest::DemoNoticesShell {
protected:
    // The text of a count label of the my page's personal panel.
    static std::string count(vqNewsVqzoMyScene* page, const char* button, const char* label = "Label_38") {
        auto* panel = CLCBase::AsControl(page->FindControl("ScrollView_10"));
        auto* text = FindChildAs<CLCText>(FindChildAs<CLCBase>(panel, button), label);
        return text ? text->text : "<none>";
    }
    // Waits for exactly the given number of titles, so a list that settles on more or fewer gives
    // null, just like one that never loads. The result is also null when the tap leads to another
    // screen.
    vqNewsVqzoMyNewsScene* openList(vqNewsVqzoMyScene* page, const char* button, size_t items) {
        tapNode(FindChildAs<CLCBase>(CLCBase::AsControl(page->FindControl("ScrollView_10")), button));
        vqNewsVqzoMyNewsScene* list = running<vqNewsVqzoMyNewsScene>();
        if (list && !harness.stepUntil(
                        [&] { return vqtest::MyNewsTitles(list).size() == items && !dialogs.waitingShown; }))
            return nullptr;
        return list;
    }

    // The shown control of that name below the node (the details keep hidden templates of the same names).
    static CLCBase* shownControl(cocos2d::CCNode* root, const char* name) {
        // Stops at a hidden node without looking below it, since a template's children may be
        // flagged visible although nothing of them is drawn.
        if (!root || !root->isVisible())
            return nullptr;
        CLCBase* control = CLCBase::AsControl(root);
        if (control && control->name == name)
            return control;
        cocos2d::CCArray* children = root->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (CLCBase* found =
                    shownControl(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), name))
                return found;
        return nullptr;
    }

    // The texts of the reasons the label screen lists, and the row of one.
    static std::vector<std::string> reasons(vqNewsVqzoAuditLabelScene* screen) {
        std::vector<std::string> shown;
        // The label is read without a null check because reasonRows keeps just the rows that have
        // one.
        for (CLCBase* row : reasonRows(screen))
            shown.push_back(FindChildAs<CLCText>(row, "Label_34")->text);
        return shown;
    }
    // Rows without a reason label are passed over, so the size of the result counts reasons and
    // its last entry is the last reason.
    static std::vector<CLCBase*> reasonRows(vqNewsVqzoAuditLabelScene* screen) {
        std::vector<CLCBase*> found;
        auto* view = dynamic_cast<CLCListView*>(screen->FindControl("ListView_83"));
        for (CLCBase* row : rows(view->listView))
            if (FindChildAs<CLCText>(row, "Label_34"))
                found.push_back(row);
        return found;
    }
    // The auditor's page of the portal, its counts in.
    vqNewsVqzoMyScene* openAuditPage(vqNewsVqzoHomeScene* home) {
        tapNode(home->FindControl("Button_22"));
        auto* audit = running<vqNewsVqzoMyScene>();
        // Waits for the waiting box to go, not for a particular count. A test that needs a count
        // has to wait for its text as well.
        if (audit && !harness.stepUntil([&] { return !dialogs.waitingShown; }))
            return nullptr;
        return audit;
    }
    // The audit panel is ScrollView_10_0 and the personal one ScrollView_10. A name such as
    // Button_61 occurs in both, so the panel is picked before the button.
    CLCBase* auditButton(vqNewsVqzoMyScene* page, const char* name) {
        return FindChildAs<CLCBase>(CLCBase::AsControl(page->FindControl("ScrollView_10_0")), name);
    }

    // The details of the queue's waiting article (news-31), opened from its row and loaded.
    vqNewsVqzoDetailsScene* openWaitingArticle(Queue* queue) {
        auto* list = dynamic_cast<CLCListView*>(queue->FindControl("ListView_43"));
        CLCBase* waiting = nullptr;
        if (!harness.stepUntil([&] {
                // Cleared on every try, so that a row seen on an earlier step is not tapped after
                // the list has changed.
                waiting = nullptr;
                for (CLCBase* row : rows(list->listView))
                    if (auto* title = FindChildAs<CLCText>(row, "Label_34");
                        title && title->text == "Garden club plants the school orchard")
                        waiting = row;
                return waiting && !dialogs.waitingShown;
            }))
            return nullptr;
        tapNode(FindChildAs<CLCBase>(waiting, "Label_34"));
        vqNewsVqzoDetailsScene* details = nullptr;
        // The details are looked up anew on every try, because the scene change that follows the
        // tap may show only in a later frame.
        if (!harness.stepUntil([&] {
                details = running<vqNewsVqzoDetailsScene>();
                return details && details->GetRequestsOut() == 0 && !dialogs.waitingShown;
            }))
            return nullptr;
        return details;
    }

    // Declared before its registration, and so destroyed after it.
    vqNewsDetailsScreens screens;
    vqtest::ScopedService<vqNewsScreenServices> screensRegistered{screens};
    vqAppEntryRegistration portal{vqNewsVqzoHomeScene::kAppId, vqNewsVqzoHomeScene::sceneFromApp};
};

// A teacher opens his my page from the portal: his counts by state and his comment count; the rejected
// list gives the reason; the passed list offers to remove the article a manager deleted, which the
// platform then takes off his list. As an auditor he opens the pending queue, passes its article in the
// details, and comes back to a queue without it.
TEST_F(DemoSchoolNewsMyPage, ATeacherWorksThroughHisNewsAndAuditsAWaitingArticle) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    // The portal offers the audit queue to the auditor it knows of when it opens.
    stores->LoadAppPrivileges();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->HoldsAppPower(vqNewsVqzoHomeScene::kAppId); }));
    ASSERT_NE(openApp(vqNewsVqzoHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsVqzoHomeScene>();
    ASSERT_NE(home, nullptr);
    // The portal is tapped only once its columns are in and no waiting box is up.
    ASSERT_TRUE(harness.stepUntil([&] { return !home->GetColumns().empty() && !dialogs.waitingShown; }));
    tapNode(home->FindControl("Button_22_0"));
    auto* page = running<vqNewsVqzoMyScene>();
    ASSERT_NE(page, nullptr);
    // The labels fill in after the page opens, so two of them are waited for. The comment count of
    // 3 agrees with the three comments listed further down.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return count(page, "Button_61_0_1_0") == "1" && count(page, "Button_66") == "3"; }));
    EXPECT_EQ(count(page, "Button_61"), "1");      // news-31 waits for audit
    EXPECT_EQ(count(page, "Button_61_0"), "1");    // news-01
    EXPECT_EQ(count(page, "Button_61_0_1"), "1");  // news-42
    EXPECT_EQ(count(page, "Button_61_0_0"), "1");  // news-01 is recommended
    EXPECT_EQ(count(page, "Button_65", "Label_35"), "2");  // news-02 and news-44

    // His comments, newest first, each with the card of its article.
    tapNode(FindChildAs<CLCBase>(CLCBase::AsControl(page->FindControl("ScrollView_10")), "Button_66"));
    auto* comments = running<vqNewsVqzoCommentScene>();
    ASSERT_NE(comments, nullptr);
    // Turns a row into one string: the comment if the row has Label_64, otherwise the card's
    // title, otherwise "?". It reads the list afresh at each call, so it can serve as a wait
    // condition.
    const auto commentRows = [&] {
        std::vector<std::string> shown;
        auto* view = dynamic_cast<CLCListView*>(comments->FindControl("ListView_43"));
        for (CLCBase* shownRow : rows(view->listView)) {
            auto* text = FindChildAs<CLCText>(shownRow, "Label_64");
            auto* title = FindChildAs<CLCText>(shownRow, "Label_34");
            shown.push_back(text ? text->text : title ? title->text : "?");
        }
        return shown;
    };
    // Three comments make six rows, each comment followed by the title of its article. The first
    // and the last comment are on the same article, so that title comes twice.
    const std::vector<std::string> expected = {"See you all at the next one.",
                                               "Spring sports day results",
                                               "The volcano was the best project of the fair: well done to "
                                               "the whole class, and thanks to the parents "
                                               "who helped build it.",
                                               "Science fair projects on show",
                                               "Proud of every runner.",
                                               "Spring sports day results"};
    // Each card is titled once its article's record is in.
    EXPECT_TRUE(harness.stepUntil([&] { return commentRows() == expected && !dialogs.waitingShown; }));
    // Compares once more so that a failure prints both lists; the wait alone would only report
    // that it ran out.
    EXPECT_EQ(commentRows(), expected);
    tapNode(comments->FindControl("Button_back"));
    // The same pointer is expected: the page stayed on the stack below the comments and was not
    // built again.
    ASSERT_EQ(running<vqNewsVqzoMyScene>(), page);

    vqNewsVqzoMyNewsScene* rejected = openList(page, "Button_61_0_1", 1);
    ASSERT_NE(rejected, nullptr);
    CLCBase* row = vqtest::MyNewsRowTitled(rejected, "Lost and found corner");
    ASSERT_NE(row, nullptr);
    auto* reason = FindChildAs<CLCText>(row, "Label_99");
    ASSERT_NE(reason, nullptr);
    // Looks for the reason as a part of the text, so the label may hold other words around it.
    EXPECT_NE(reason->text.find("Please add a photo of the corner."), std::string::npos) << reason->text;
    tapNode(rejected->FindControl("Button_back"));
    ASSERT_EQ(running<vqNewsVqzoMyScene>(), page);

    // The count on this button was 1, yet the list holds two titles: news-01 and the deleted
    // news-44, which stays listed until its writer removes it.
    vqNewsVqzoMyNewsScene* passed = openList(page, "Button_61_0", 2);
    ASSERT_NE(passed, nullptr);
    EXPECT_EQ(vqtest::MyNewsTitles(passed),
              (std::vector<std::string>{"Spring sports day results", "Old timetable"}));
    CLCBase* deleted = vqtest::MyNewsRowTitled(passed, "Old timetable");
    ASSERT_NE(deleted, nullptr);
    tapNode(FindChildAs<CLCBase>(deleted, "Button_19_0"));
    // The question must be up right after the tap. This also guards the next line, as back() needs
    // at least one box.
    ASSERT_FALSE(dialogs.boxes.empty());
    ASSERT_EQ(dialogs.boxes.back().text, "@msg_news_is_delete_news");
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(
        harness.stepUntil([&] { return vqtest::MyNewsTitles(passed).size() == 1 && !dialogs.waitingShown; }));
    // Removing the article does not erase it: its row stays in the table with the deleted value 2.
    EXPECT_EQ(
        platform.db().selectOne("SELECT deleted FROM news_articles WHERE information_id = 'news-44'", {}),
        "2");
    tapNode(passed->FindControl("Button_back"));
    ASSERT_EQ(running<vqNewsVqzoMyScene>(), page);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));

    // As an auditor: the pending queue holds news-31; passing it in the details leaves the queue empty
    // without asking the platform again.
    tapNode(page->FindControl("Button_back"));
    ASSERT_EQ(running<vqNewsVqzoHomeScene>(), home);
    // The name is global, so a mark left by an earlier audit is removed before the queue opens.
    // The change seen in the queue later then comes from this test.
    RemoveGlobalParam(Queue::kAuditedName);
    // Button_22 opens the audit page, where Button_22_0 opened the personal one; both give a
    // vqNewsVqzoMyScene.
    tapNode(home->FindControl("Button_22"));
    auto* audit = running<vqNewsVqzoMyScene>();
    ASSERT_NE(audit, nullptr);
    auto* pending = FindChildAs<CLCText>(
        FindChildAs<CLCBase>(CLCBase::AsControl(audit->FindControl("ScrollView_10_0")), "Button_61"),
        "Label_38");
    ASSERT_NE(pending, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return pending->text == "1" && !dialogs.waitingShown; }));
    tapNode(FindChildAs<CLCBase>(CLCBase::AsControl(audit->FindControl("ScrollView_10_0")), "Button_61"));
    auto* queue = running<Queue>();
    ASSERT_NE(queue, nullptr);
    // Taken now and read again after the details close, which works because the queue stays on the
    // stack below them.
    auto* queueList = dynamic_cast<CLCListView*>(queue->FindControl("ListView_43"));
    vqNewsVqzoDetailsScene* details = openWaitingArticle(queue);
    ASSERT_NE(details, nullptr);
    CLCBase* pass = shownControl(details, "Button_19");
    ASSERT_NE(pass, nullptr);
    // Empties the record of earlier boxes, such as the removal question, so the wait below can be
    // met only by a box that this pass brings up.
    dialogs.boxes.clear();
    pass->event.Fire(vqEvents::kClicked, pass, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return details->GetRequestsOut() == 0 && !dialogs.boxes.empty(); }));
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_news_audit_pass");
    dialogs.press(vqAnswers::kOk);
    // Gives the director frames to drop the details and make the queue the running scene again.
    harness.steps(2);
    ASSERT_EQ(running<Queue>(), queue);
    // The queue should lose its row by itself; the test neither reopens nor reloads it.
    EXPECT_TRUE(harness.stepUntil([&] { return rows(queueList->listView).empty(); }));
    EXPECT_EQ(
        platform.db().selectOne("SELECT audit_state FROM news_articles WHERE information_id = 'news-31'", {}),
        "4");
    harness.director().popToRootScene();
    // Waits for the portal to be gone before the fixture's members, among them its app entry, are
    // torn down.
    EXPECT_TRUE(harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; }));
}

// An auditor keeps his school's rejection reasons (adding one) and rejects the waiting article with it:
// the article goes back to its writer with that reason first, and both screens leave for the queue.
TEST_F(DemoSchoolNewsMyPage, AnAuditorRejectsWithAReasonHeAddedToTheSchoolsList) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->LoadAppPrivileges();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->HoldsAppPower(vqNewsVqzoHomeScene::kAppId); }));
    ASSERT_NE(openApp(vqNewsVqzoHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsVqzoHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !home->GetColumns().empty() && !dialogs.waitingShown; }));
    // As in the test above, a mark left by an earlier audit must not reach this queue.
    RemoveGlobalParam(Queue::kAuditedName);
    vqNewsVqzoMyScene* audit = openAuditPage(home);
    ASSERT_NE(audit, nullptr);

    tapNode(auditButton(audit, "Button_63_0_1"));
    auto* labels = running<vqNewsVqzoAuditLabelScene>();
    ASSERT_NE(labels, nullptr);
    // The school starts with three reasons, so the four expected after the popup show that the new
    // one was added and not put in place of another.
    ASSERT_TRUE(harness.stepUntil([&] { return reasons(labels).size() == 3; }));
    tapNode(labels->FindControl("Button_19_0_0"));
    ASSERT_NE(labels->GetAddPopup(), nullptr);
    // Sets the text on the edit directly; the popup's own button then submits it.
    labels->GetAddPopup()->GetEdit()->SetPlainText("Check the spelling of the names.");
    tapNode(FindChildAs<CLCBase>(labels->GetAddPopup()->GetTree(), "Button_19_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return reasons(labels).size() == 4 && !dialogs.waitingShown; }));
    EXPECT_EQ(reasons(labels).back(), "Check the spelling of the names.");
    tapNode(labels->FindControl("Button_back"));
    ASSERT_EQ(running<vqNewsVqzoMyScene>(), audit);

    tapNode(auditButton(audit, "Button_61"));
    auto* queue = running<Queue>();
    ASSERT_NE(queue, nullptr);
    vqNewsVqzoDetailsScene* details = openWaitingArticle(queue);
    ASSERT_NE(details, nullptr);
    CLCBase* reject = shownControl(details, "Button_19_0");
    ASSERT_NE(reject, nullptr);
    reject->event.Fire(vqEvents::kClicked, reject, nullptr);
    vqNewsVqzoAuditLabelScene* choosing = nullptr;
    // This is a second label screen, opened over the details. Its four reasons show that the added
    // one belongs to the school's list and not just to the screen where it was typed.
    ASSERT_TRUE(harness.stepUntil([&] {
        choosing = running<vqNewsVqzoAuditLabelScene>();
        return choosing && reasons(choosing).size() == 4;
    }));
    // The added reason was last in the list above, so the last row here is taken to be its row;
    // the check of the ticked labels confirms it.
    tapNode(FindChildAs<CLCBase>(reasonRows(choosing).back(), "Label_34"));
    EXPECT_EQ(choosing->CheckedLabels(), std::vector<std::string>{"Check the spelling of the names."});
    dialogs.boxes.clear();
    // The button that opened the add popup on the earlier label screen sends the rejection here,
    // where the screen was opened to choose a reason.
    tapNode(choosing->FindControl("Button_19_0_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && !dialogs.waitingShown; }));
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_news_audit_unpass");
    dialogs.press(vqAnswers::kOk);
    // Waiting for the queue itself covers both closings, since the label screen and the details
    // under it have to leave before it runs again.
    ASSERT_TRUE(harness.stepUntil([&] { return running<Queue>() == queue; }));
    // A rejected article is stored with state 3, where the passed one in the test above got 4.
    EXPECT_EQ(
        platform.db().selectOne("SELECT audit_state FROM news_articles WHERE information_id = 'news-31'", {}),
        "3");
    const std::string reason =
        platform.db().selectOne("SELECT reason FROM news_articles WHERE information_id = 'news-31'", {});
    // The column holds several reasons in one text. The new one must come first, as that is the
    // one FirstReasonText gives, and the earlier one must still be found in the whole text.
    EXPECT_EQ(vqNewsVqzoMyNewsScene::FirstReasonText(reason), "Check the spelling of the names.");
    EXPECT_NE(reason.find("Add the names of the helpers."), std::string::npos) << "the earlier reason stays";
    harness.director().popToRootScene();
    EXPECT_TRUE(harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; }));
}

}  // namespace
