/*
 * Runs the news article screen inside a demo shell and checks it against the platform's database.
 * The fixture registers the portal, the details screens and two content parsers; its helpers open
 * the portal, or an article by a message's reference. A test signs in first, acts on the widgets,
 * then steps the harness until the answers are in, because requests finish over later frames. The
 * comment tests add the comment feature and send replies without opening an article screen.
 */
#include "app/content/vqContentParserTable.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqContentParserFactories.h"
#include "app/public/vqContentReferences.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCScene.h"
#include "features/comment/vqCommentFeature.h"
#include "features/news/vqNewsDetailsScreens.h"
#include "features/news/vqNewsVqzoContentParser.h"
#include "features/notices/current/vqNoticeContentParser.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNewsLabels.h"
#include "tests/e2e/ContentSummaryReader.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vqtest::ContentSummaryReader;

class DemoSchoolNewsArticle : public vqtest::DemoNoticesShell {
protected:
    // Gives null when the app does not open, when another scene is running, or when news-01 never
    // settles in the list, so a test must check the result before using the portal.
    vqNewsVqzoHomeScene* openPortal() {
        if (!openApp(vqNewsVqzoHomeScene::kAppId))
            return nullptr;
        auto* home = running<vqNewsVqzoHomeScene>();
        if (home && !harness.stepUntil([&] {
                return home->FindArticleRow("news-01") && !dialogs.waitingShown &&
                       vqtest::NewsLabelShown(home, "news-01");
            }))
            return nullptr;
        return home;
    }
    // The article of a reference, as a message opens it, once its text is in; null when it does not come.
    vqNewsVqzoDetailsScene* openReference(const char* id) {
        if (!vqContentReferences::OpenContentReference(vqNewsVqzoContentParser::kAppId, id,
                                                       vqUriOrigin::Message))
            return nullptr;
        // A cocos2d director switches to a pushed scene on its next frame, so one step comes
        // before the running scene is looked up.
        harness.step();
        auto* screen = running<vqNewsVqzoDetailsScene>();
        // Both conditions are needed: no request is out before the first one is sent either, and
        // the text may be in while another request is still out.
        if (!screen || !harness.stepUntil([&] {
                return !screen->GetArticle().text.empty() && screen->GetRequestsOut() == 0;
            }))
            return nullptr;
        return screen;
    }
    // The shown widget of that name below the screen, a clone rather than its hidden template.
    static CLCBase* shown(cocos2d::CCNode* root, const char* name) {
        // A hidden node ends the search for its whole subtree. Its children keep their own visible
        // flag and would otherwise match from inside a hidden template.
        if (!root || !root->isVisible())
            return nullptr;
        CLCBase* control = CLCBase::AsControl(root);
        if (control && control->name == name)
            return control;
        cocos2d::CCArray* children = root->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (CLCBase* found = shown(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), name))
                return found;
        return nullptr;
    }
    // Fires the clicked event on the widget itself. When the button is missing, the ASSERT leaves
    // only this helper: the test is marked failed, but its next lines still run.
    void click(cocos2d::CCNode* root, const char* name) {
        CLCBase* button = shown(root, name);
        ASSERT_NE(button, nullptr) << name;
        button->event.Fire(vqEvents::kClicked, button, nullptr);
        harness.step();
    }
    // One group number per row in list order. A null row gives -1, so positions in the result
    // match positions in the list.
    std::vector<int> groups(vqNewsVqzoDetailsScene* screen) {
        std::vector<int> found;
        for (CLCBase* row : rows(screen->GetList()->listView))
            found.push_back(row ? row->layoutOrder : -1);
        return found;
    }

    // Members are built in this order and destroyed in reverse, so a service exists before its
    // ScopedService names it and outlives that registration. The two parser registrations come
    // after the table's for the same reason: they are made while it is registered and undone
    // before it goes.
    vqNewsDetailsScreens details;
    vqtest::ScopedService<vqNewsScreenServices> detailsRegistered{details};
    vqAppEntryRegistration portal{vqNewsVqzoHomeScene::kAppId, vqNewsVqzoHomeScene::sceneFromApp};
    vqContentParserTable parsers;
    vqtest::ScopedService<vqContentParserServices> parsersRegistered{parsers};
    vqContentParserRegistration newsParser{vqNewsVqzoContentParser::kAppId,
                                           [] { return vqNewsVqzoContentParser::create(); }};
    vqContentParserRegistration noticeParser{vqNoticeContentParser::kAppId,
                                             [] { return vqNoticeContentParser::create(); }};
};

// The head teacher opens a recommended article from the portal: its body, source, read count and the
// school's most read articles; as a manager she withdraws its recommendation, which the platform keeps
// and the portal's list forgets.
TEST_F(DemoSchoolNewsArticle, AManagerReadsAnArticleAndWithdrawsItsRecommendation) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    vqNewsVqzoHomeScene* home = openPortal();
    ASSERT_NE(home, nullptr);
    tapNode(home->FindArticleRow("news-01"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsVqzoDetailsScene>() != nullptr; }));
    auto* screen = running<vqNewsVqzoDetailsScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return screen->GetHotArticles().size() >= 3 && screen->GetRequestsOut() == 0; }));
    const std::vector<int> shownGroups = groups(screen);
    // Compares the first five rows: three of group 1, then the body at index 3 with group 2, then
    // one of group 3. How many rows follow is left open.
    EXPECT_EQ(std::vector<int>(shownGroups.begin(), shownGroups.begin() + 5),
              (std::vector<int>{1, 1, 1, 2, 3}));
    EXPECT_EQ(screen->GetArticle().readcount, 1);
    CLCBase* body = rows(screen->GetList()->listView)[3];
    EXPECT_EQ(body->layoutOrder, vqNewsVqzoDetailsScene::kBodyGroup);
    EXPECT_TRUE(home->isRead("news-01"));

    // Checked first because the wait below would otherwise be met without any withdrawal having
    // happened.
    ASSERT_TRUE(home->isRecommended("news-01"));
    // The order matters: click finds shown controls only, so the second button has to be visible
    // once the first click's step is done.
    click(screen, "Button_22_0_2");
    click(screen, "Button_469_0");
    ASSERT_TRUE(
        harness.stepUntil([&] { return screen->GetRequestsOut() == 0 && !home->isRecommended("news-01"); }));
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_un_recommend_success");
    EXPECT_EQ(platform.db().selectOne("SELECT rate FROM news_articles WHERE information_id = 'news-01'", {}),
              "0");
}

// The head teacher audits the article waiting in her school: its rejection reasons and similar articles
// show, and passing it publishes it on the platform and tells the audit queue.
TEST_F(DemoSchoolNewsArticle, AnAuditorPassesAWaitingArticle) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NE(openPortal(), nullptr);
    // The parameter is global and may be left from an earlier test. Removing it lets the check
    // further down show that this pass set it.
    RemoveGlobalParam("news_vqzo_be_audit");
    // The article is filled in by hand instead of being opened from a queue row. It starts in
    // audit state 2, and the database should hold 4 once it is passed.
    vqNewsArticle waiting;
    waiting.informationid = "news-31";
    waiting.columnid = 31;
    waiting.auditstate = 2;
    waiting.title = "Garden club plants the school orchard";
    waiting.reason =
        platform.db().selectOne("SELECT reason FROM news_articles WHERE information_id = 'news-31'", {});
    waiting.text =
        platform.db().selectOne("SELECT body FROM news_articles WHERE information_id = 'news-31'", {});
    // The scene carries its screen as its user object. The article and the audit mode are set
    // before the scene is pushed, so they are in place when it first runs.
    cocos2d::CCScene* scene = vqNewsVqzoDetailsScene::scene(nullptr);
    auto* screen = dynamic_cast<vqNewsVqzoDetailsScene*>(scene->getUserObject());
    screen->SetArticle(waiting, vqNewsVqzoDetailsScene::kAudit, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return screen->GetSimilarArticles().size() >= 3 && screen->GetRequestsOut() == 0; }));
    const std::vector<int> shownGroups = groups(screen);
    // The text and its caption, the audit heading, similar articles, one rejection reason.
    EXPECT_EQ(std::count(shownGroups.begin(), shownGroups.end(), vqNewsVqzoDetailsScene::kBodyGroup), 2);
    EXPECT_EQ(std::count(shownGroups.begin(), shownGroups.end(), vqNewsVqzoDetailsScene::kAuditHeadGroup), 1);
    EXPECT_EQ(std::count(shownGroups.begin(), shownGroups.end(), vqNewsVqzoDetailsScene::kReasonGroup), 1);

    click(screen, "Button_19");
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetRequestsOut() == 0 && !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_audit_pass");
    // Read while the box is still open, so the stored state comes from the pass itself and not
    // from closing the screen.
    EXPECT_EQ(
        platform.db().selectOne("SELECT audit_state FROM news_articles WHERE information_id = 'news-31'", {}),
        "4");
    EXPECT_NE(GetGlobalParam("news_vqzo_be_audit"), nullptr);
    // OK on the box also closes the article: one step later the details are no longer the running
    // scene.
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_EQ(running<vqNewsVqzoDetailsScene>(), nullptr);
    RemoveGlobalParam("news_vqzo_be_audit");
}

// A message centre lists a shared article and a notice by their titles; opening the article's reference
// shows it to read.
TEST_F(DemoSchoolNewsArticle, SharedArticlesAndNoticesGiveTheirTitlesAndOpen) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NE(openPortal(), nullptr);
    ContentSummaryReader reader;
    // Both requests share one local reader, so the test waits for two answers before it goes on.
    ASSERT_TRUE(vqContentReferences::RequestContentSummary(vqNewsVqzoContentParser::kAppId, &reader,
                                                           content_selector(ContentSummaryReader::OnSummary),
                                                           0, false, "news-21"));
    ASSERT_TRUE(vqContentReferences::RequestContentSummary(vqNoticeContentParser::kAppId, &reader,
                                                           content_selector(ContentSummaryReader::OnSummary),
                                                           0, false, "n-601-sports"));
    ASSERT_TRUE(harness.stepUntil([&] { return reader.answers.size() == 2 && !dialogs.waitingShown; }));
    // The answers may come in either order. Sorting puts the notice, Sports day, before news-21,
    // Term dates, so one expected list fits both orders.
    std::sort(reader.answers.begin(), reader.answers.end());
    EXPECT_EQ(reader.answers,
              (std::vector<std::string>{"0 |Sports day on Friday|", "0 |Term dates for next year|"}));

    vqNewsVqzoDetailsScene* screen = openReference("news-21");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetArticle().title, "Term dates for next year");
    EXPECT_EQ(screen->GetMode(), vqNewsVqzoDetailsScene::kReading);
}

// Every article of the school's list opens with its text, as the home page's news rows open them.
TEST_F(DemoSchoolNewsArticle, TheSchoolsListedArticlesOpenWithTheirText) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NE(openPortal(), nullptr);
    for (const char* id : {"news-03", "news-07", "news-12"}) {
        // Adds the article's id to a failure inside the loop, which would otherwise not tell which
        // of the three went wrong.
        SCOPED_TRACE(id);
        vqNewsVqzoDetailsScene* screen = openReference(id);
        ASSERT_NE(screen, nullptr);
        const std::vector<int> shownGroups = groups(screen);
        EXPECT_NE(std::find(shownGroups.begin(), shownGroups.end(), vqNewsVqzoDetailsScene::kBodyGroup),
                  shownGroups.end());
        EXPECT_TRUE(dialogs.boxes.empty());
        // Takes the article off the stack so that the next reference opens over the portal again;
        // the step lets the director carry out the change.
        harness.director().popScene();
        harness.step();
    }
}

// With the comments running, as in the program.
class DemoSchoolNewsCommentReply : public DemoSchoolNewsArticle {
protected:
    // Built after the base fixture's members and destroyed before them, so the comments end while
    // the portal and the parsers are still registered.
    vqCommentFeature comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
};

// A reply to a comment on an article, as the message centre sends it, is stored under that comment.
TEST_F(DemoSchoolNewsCommentReply, AReplyToACommentOnAnArticleIsStoredUnderIt) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([] {
        vqJson* config = GetSessionDataServices().GetCommentConfig(vqNewsVqzoContentParser::kAppId);
        return config && config->getObject("config", false);
    }));
    // Answers comment 5 on news-01, addressed to user 1001. The signed-in pupil is the sender, so
    // the row should go from 2001 to 1001 with 5 as its parent.
    ASSERT_TRUE(vqContentReferences::ReplyContentComment(vqNewsVqzoContentParser::kAppId, 5, 0, 1001,
                                                         "news-01", "Proud of every runner.", "Me too!"));
    // Joins sender, receiver and text into one string, so a single selectOne can check the three
    // together.
    const char* stored =
        "SELECT from_user || ' ' || to_user || ' ' || comment FROM comments WHERE app_id = 1104 "
        "AND content_id = 'news-01' AND parent_id = ?";
    ASSERT_TRUE(
        harness.stepUntil([&] { return platform.db().selectOne(stored, {5}, "") == "2001 1001 Me too!"; }));
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

// The author of a notice answers a pupil's comment on it from the message centre: the answer goes where
// the notices' comment configuration says and is stored under that comment, from the author to the pupil.
TEST_F(DemoSchoolNewsCommentReply, TheAuthorOfANoticeAnswersACommentOnIt) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(harness.stepUntil([] {
        vqJson* config = GetSessionDataServices().GetCommentConfig(vqNoticeContentParser::kAppId);
        return config && config->getObject("config", false);
    }));
    const std::string asked =
        platform.db().selectOne("SELECT id FROM comments WHERE content_id = 'n-601-library'", {});
    // std::stoi below throws on an empty string, so a comment that is not found ends the test here
    // with a plain failure.
    ASSERT_FALSE(asked.empty());
    ASSERT_TRUE(vqContentReferences::ReplyContentComment(
        vqNoticeContentParser::kAppId, std::stoi(asked), 0, 2002, "n-601-library",
        "May I keep mine over the holiday?", "Yes, until the 5th."));
    const char* stored =
        "SELECT from_user || ' ' || to_user || ' ' || comment FROM comments WHERE app_id = 1005 "
        "AND content_id = 'n-601-library' AND parent_id = ?";
    // Bound to the id looked up above, the query finds nothing if the answer was stored under
    // another comment.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return platform.db().selectOne(stored, {asked}, "") == "1001 2002 Yes, until the 5th."; }));
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

}  // namespace
