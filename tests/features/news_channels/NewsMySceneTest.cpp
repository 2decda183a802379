/*
 * Runs the news "my" page against fake servers and checks the requests it sends, the counts it
 * shows, the boxes it raises and the screens it opens. A test sets the replies first, then opens a
 * news home, then pushes the page, because the page asks for its counts on entry and asks nothing
 * without a home. The page has two forms, own articles and audits, and each uses its own panel.
 * Lists and channel settings are replaced by recorded names, while the article editor is the real
 * scene. Replies from the servers come in no fixed order, so the tests step the harness until the
 * expected values are there.
 */
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsEditScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsMyScene.h"
#include "tests/features/news_channels/NewsChannelFixture.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using Page = vqNewsMyScene;

// The panels of the two page forms. With a home the page keeps just the one it needs and the other
// is not found at all; without a home both exist but are hidden.
constexpr const char* kOwn = "ScrollView_10";
constexpr const char* kAudit = "ScrollView_10_0";
constexpr const char* kCommentPath = "/gecomment/comment.ashx";

// Records the screens the page opens instead of making them, as "name argument".
class RecordingPageScreens {
public:
    // The installed functions hold this object's address, so it has to stay in place for as long
    // as they can be called.
    RecordingPageScreens() {
        auto record = [this](const std::string& name) {
            // The name is captured by value: the reference is to a temporary string that is gone
            // once record returns.
            return [this, name] {
                opened.push_back(name);
                // An empty scene is enough to cover the page, and popping it brings the page back
                // as a real list would.
                return cocos2d::CCScene::create();
            };
        };
        vqNewsChannelScreens::myArticles = record("articles");
        vqNewsChannelScreens::collections = record("collections");
        vqNewsChannelScreens::myComments = record("comments");
        vqNewsChannelScreens::channelCreate = record("create");
        // The filter becomes part of the recorded name, so filter 2 is recorded as "audit 2" and a
        // wrong list shows up in the comparison.
        vqNewsChannelScreens::auditList = [this](int filter) {
            opened.push_back("audit " + std::to_string(filter));
            return cocos2d::CCScene::create();
        };
        vqNewsChannelScreens::channelEdit = [this](int channel) {
            opened.push_back("edit " + std::to_string(channel));
            return cocos2d::CCScene::create();
        };
    }
    // The functions are set outside this object and would outlive it, so they are emptied before
    // the captured address goes stale.
    ~RecordingPageScreens() {
        vqNewsChannelScreens::myArticles = nullptr;
        vqNewsChannelScreens::collections = nullptr;
        vqNewsChannelScreens::myComments = nullptr;
        vqNewsChannelScreens::channelCreate = nullptr;
        vqNewsChannelScreens::auditList = nullptr;
        vqNewsChannelScreens::channelEdit = nullptr;
    }
    std::vector<std::string> opened;
};

// Adds the comment service and the screen recorder to the shared news setup. Both are members, so
// each test starts with no recorded requests or screens.
class ChannelNewsMyPage : public NewsChannelFixture {
protected:
    // The base setup runs first because the replies build on it. These are the defaults, 4
    // comments, 5 articles and 2 collected, and a test may set another reply before it opens the
    // page.
    void SetUp() override {
        NewsChannelFixture::SetUp();
        CommentReply(R"({"result":0,"ret":{"cnt":4}})");
        news.Reply("getMyNewStatistics", R"({"result":0,"data":{"create_cnt":5,"collect_cnt":2}})");
    }
    // The comment configuration of app 1065 naming the count's address (none for an empty one).
    void ConfigureCommentCount(const std::string& url) {
        session.commentConfig = std::make_unique<vqJson>();
        // The entry brings its own leading comma, so an empty address leaves a valid list with
        // just GetUserComments. That other method is there in both cases, which makes the page
        // choose by method name and not by position.
        const std::string entry =
            url.empty() ? "" : R"(,{"method":"GetUserCommentCnt","url":")" + url + R"("})";
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(session.commentConfig->parse(
            (R"({"method":[{"method":"GetUserComments","url":"x"})" + entry + "]}").c_str()));
    }
    void CommentReply(const std::string& body) { comments.on("POST", kCommentPath, jsonReply(body)); }
    // Copies the forms of all comment requests so far, oldest first. They pile up over a test, so
    // later rounds compare with a size taken before.
    std::vector<NameValues> CommentForms() const {
        std::vector<NameValues> forms;
        for (const RecordedRequest& request : comments.requestsTo(kCommentPath))
            forms.push_back(request.form);
        return forms;
    }
    std::string CommentAddress() { return comments.baseUrl() + kCommentPath; }
    // Pushes the page and waits for the waiting box to go. That box is shared between requests, so
    // its end does not prove that each count has come, and callers wait for the values they need.
    // Gives null when no scene was made or its user object is not this page.
    Page* OpenPage(bool audit) {
        cocos2d::CCScene* scene = Page::scene(audit);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
        return dynamic_cast<Page*>(scene->getUserObject());
    }
    // Searches inside one panel's button, since label names such as Label_38 occur under more than
    // one button.
    cocos2d::CCNode* Button(const char* panel, const char* name) { return named(name, named(panel)); }
    std::string Count(const char* panel, const char* button, const char* label = "Label_38") {
        auto* text = dynamic_cast<CLCText*>(named(label, Button(panel, button)));
        return text ? text->text : "<none>";
    }
    bool PageOnTop() {
        // Reads false when no scene runs, and also for the recorder's empty scenes, which carry no
        // user object.
        cocos2d::CCScene* running = harness.director().getRunningScene();
        return running && dynamic_cast<Page*>(running->getUserObject());
    }
    void Back() {
        tap("Button_back");
        harness.step();
    }

    // The comment service, on a host of the server table.
    FakeHttpServer comments;
    RecordingPageScreens screens;
};

// The user's counts fill their labels on every entry, the comment count from the configured address, and
// each count opens its list.
TEST_F(ChannelNewsMyPage, OwnCountsComeOnEveryEntryAndOpenTheirLists) {
    // A fatal failure inside OpenHome would end only that helper, so the macro stops the test here
    // instead of going on without a home.
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    ConfigureCommentCount(CommentAddress());
    ASSERT_NE(OpenPage(false), nullptr);
    // The two counts come from different services in either order, so both are awaited. The
    // collection count needs no wait of its own because it arrives in the same reply as the
    // article count.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return Count(kOwn, "Button_66") == "4" && Count(kOwn, "Button_62", "Label_26") == "5"; }));
    EXPECT_EQ(Count(kOwn, "Button_62", "Label_26"), "5");
    EXPECT_EQ(Count(kOwn, "Button_65", "Label_35"), "2");
    // Exactly one request per entry: a second one would mean the page asked twice while opening.
    ASSERT_EQ(CommentForms().size(), 1u);
    EXPECT_EQ(CommentForms()[0],
              (NameValues{{"m", "get_user_comment_cnt"}, {"app_id", "1065"}, {"user_id", "1301"}}));
    EXPECT_EQ(named(kAudit), nullptr);
    EXPECT_TRUE(named(kOwn)->isVisible());

    for (const char* button : {"Button_62", "Button_65", "Button_66"}) {
        tap(Button(kOwn, button));
        // Popping the empty scene enters the page again, and the step lets that entry happen
        // before the next tap.
        harness.director().popScene();
        harness.step();
    }
    EXPECT_EQ(screens.opened, (std::vector<std::string>{"articles", "collections", "comments"}));
    // Coming back from each list asked again.
    EXPECT_TRUE(
        harness.stepUntil([&] { return server.requestsTo("/edunews/getMyNewStatistics.ashx").size() == 4; }));
    // Four is the first opening plus the three returns.
    EXPECT_TRUE(harness.stepUntil([&] { return CommentForms().size() == 4; }));
}

// The audit counts show only for the channel's manager; the entries open their lists while their counts
// are above 0 and tell the user otherwise; leaving hands the home whether audits still wait.
TEST_F(ChannelNewsMyPage, AuditCountsOpenTheAuditListsAndLeavingSetsTheHomesDot) {
    // The last case sends counts above 0 together with role 0, so the hidden label and dot must
    // come from the role and not from a zero.
    struct Case {
        const char* name;
        int role, pending, passed, failed;
        const char* shownPending;  // "<hidden>" when not shown
        bool dot;
    } cases[] = {
        {"manager with waiting articles", 1, 3, 0, 7, "3", true},
        {"manager without", 1, 0, 2, 0, "0", false},
        {"another role", 0, 3, 2, 7, "<hidden>", false},
    };
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    // One home serves all cases, since going back from the page returns to it. Its audit flag
    // therefore carries over: the first case sets it, the second has to clear it and the third
    // sets it again.
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the page opens, as the request goes out on entry.
        news.Reply("getAuditNewsStatistics",
                   R"({"result":0,"data":{"manager_role":)" + std::to_string(c.role) +
                       R"(,"pending_approval_cnt":)" + std::to_string(c.pending) + R"(,"pass_cnt":)" +
                       std::to_string(c.passed) + R"(,"fail_cnt":)" + std::to_string(c.failed) + "}}");
        screens.opened.clear();
        dialogs.boxes.clear();
        Page* page = OpenPage(true);
        ASSERT_NE(page, nullptr);
        // Another reply may hide the shared waiting box first: the counts read are what says this one came.
        const auto shown = [&](int count) { return c.role == 1 ? std::to_string(count) : "0"; };
        // The pending count is read from the page itself because its label is hidden for another
        // role. For that role the other two labels stay at "0" although the reply says 2 and 7.
        ASSERT_TRUE(harness.stepUntil([&] {
            return page->GetPendingCount() == c.pending && Count(kAudit, "Button_61_0") == shown(c.passed) &&
                   Count(kAudit, "Button_61_0_1") == shown(c.failed);
        }));
        // Requests of earlier cases are still recorded, so the last one belongs to this case.
        EXPECT_EQ(server.requestsTo("/edunews/getAuditNewsStatistics.ashx").back().formValue("mchaid"), "7");
        EXPECT_EQ(named(kOwn), nullptr);
        cocos2d::CCNode* label = named("Label_38", Button(kAudit, "Button_61"));
        EXPECT_EQ(label->isVisible() ? Count(kAudit, "Button_61") : "<hidden>", c.shownPending);
        EXPECT_EQ(named("Image_92", Button(kAudit, "Button_61"))->isVisible(), c.dot);

        // The expected names and texts are gathered in tap order and compared after the loop.
        std::vector<std::string> opened, told;
        const struct {
            const char* button;
            int count;
            const char* list;
            const char* empty;
        } entries[] = {{"Button_61", c.pending, "audit 0", "@msg_news_no_auditing_news"},
                       {"Button_61_0", c.passed, "audit 1", "@msg_news_no_pass_news"},
                       {"Button_61_0_1", c.failed, "audit 2", "@msg_news_no_unpass_news"}};
        for (const auto& entry : entries) {
            tap(Button(kAudit, entry.button));
            // The count decides, not the role. With 3, 0 and 7 the first and third entries open
            // "audit 0" and "audit 2" and the second raises its box; with role 0 and 3, 2 and 7
            // all three still open.
            if (entry.count > 0) {
                opened.push_back(entry.list);
                // Checked before popping: if no list had opened, the pop would remove the page
                // itself.
                ASSERT_FALSE(PageOnTop()) << entry.list;
                harness.director().popScene();
                harness.step();
            } else {
                told.push_back(entry.empty);
            }
        }
        EXPECT_EQ(screens.opened, opened);
        EXPECT_EQ(dialogs.boxTexts(), told);
        Back();
        // The home follows the pending count alone, so it is set in the third case too, where the
        // page shows no dot.
        EXPECT_EQ(home->IsAuditPending(), c.pending > 0);
    }
}

// The ordinary page knows nothing of audits: leaving it keeps the home's dot as it was.
TEST_F(ChannelNewsMyPage, LeavingTheOwnPageKeepsTheAuditDot) {
    news.Reply("getRecChannelListByUser", R"({"result":0,"data":[]})");
    news.Reply("getUserChannelRelation", kTwoChannels);
    // The login reply carries 2 waiting articles, which is what sets the home's flag before the
    // page is opened.
    news.Reply("getNewsLogin",
               R"({"result":0,"data":{"hasmanager_role":1,"manager_channel_id":7,"audit_news_cnt":2}})");
    ASSERT_NE(Open(), nullptr);
    // The home is looked up anew on each step because it may not be registered yet at the first
    // one.
    ASSERT_TRUE(harness.stepUntil([] {
        vqNewsHomeScene* home = vqNewsHomeScene::Registered();
        return home && home->Channels().size() == 2;
    }));
    // The flag has to be set beforehand, or the check at the end would say nothing about keeping
    // it.
    ASSERT_TRUE(vqNewsHomeScene::Registered()->IsAuditPending());
    ASSERT_NE(OpenPage(false), nullptr);
    Back();
    EXPECT_FALSE(PageOnTop());
    EXPECT_TRUE(vqNewsHomeScene::Registered()->IsAuditPending());
}

// Only an address on a host of the platform is asked for the comment count; a failed answer shows the
// service's message or the unknown error, and the comments entry then tells there are none.
TEST_F(ChannelNewsMyPage, TheCommentCountNeedsAPlatformAddressAndAnAnswer) {
    // The cases without a box expect no request at all, so their empty reply is not used. The "no
    // result" reply does carry a count of 4, yet without a result field it has to be taken as a
    // failure.
    struct Case {
        const char* name;
        std::string url;
        std::string reply;
        const char* box;  // shown on entry, or none
    } cases[] = {
        {"no entry", "", "", nullptr},
        {"a host of no platform", "http://203.0.113.9/gecomment/comment.ashx", "", nullptr},
        {"a local file", "file:///etc/passwd", "", nullptr},
        {"no result", "<comments>", R"({"ret":{"cnt":4}})", "Unknown state"},
        {"a refusal", "<comments>", R"({"result":3,"msg":"Not now"})", "Not now"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "<comments>" is swapped for the fake service's real address, which is taken from the
        // server at run time.
        ConfigureCommentCount(c.url == "<comments>" ? CommentAddress() : c.url);
        CommentReply(c.reply);
        // Requests add up over the cases, so the check below uses the difference: 1 where a box is
        // expected, 0 elsewhere.
        const size_t asked = CommentForms().size();
        dialogs.boxes.clear();
        ASSERT_NE(OpenPage(false), nullptr);
        if (c.box) {
            ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
        }
        EXPECT_EQ(CommentForms().size() - asked, c.box ? 1u : 0u);
        EXPECT_EQ(dialogs.boxTexts(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        // The label stays empty rather than showing "0" or the 4 from the reply without a result.
        EXPECT_EQ(Count(kOwn, "Button_66"), "");
        // Clears the message of the entry so that the tap's box is the only one compared.
        dialogs.boxes.clear();
        tap(Button(kOwn, "Button_66"));
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_no_comment"});
        EXPECT_TRUE(PageOnTop());
        // The list is not cleared between cases, so this covers the earlier ones as well.
        EXPECT_TRUE(screens.opened.empty());
        Back();
    }
}

// Writing needs a followed channel; the channel entry edits the managed channel or creates one.
TEST_F(ChannelNewsMyPage, WriteNeedsAChannelAndTheChannelEntryEditsOrCreates) {
    // The reader has no channels and the manager has two, while the audit reply gives role 1 to
    // both. What differs is therefore what the home knows.
    for (bool manager : {false, true}) {
        SCOPED_TRACE(manager ? "manager" : "reader");
        news.Reply("getAuditNewsStatistics", R"({"result":0,"data":{"manager_role":1}})");
        ASSERT_NO_FATAL_FAILURE(
            OpenHome(manager, manager ? kTwoChannels : R"({"result":0,"data":[]})", manager ? 2 : 0));
        dialogs.boxes.clear();
        ASSERT_NE(OpenPage(true), nullptr);
        tap("Button_22");
        cocos2d::CCScene* running = harness.director().getRunningScene();
        // The editor is not opened through the recorder, so it is recognised by the user object of
        // the running scene.
        const bool editor = running && dynamic_cast<vqNewsEditScene*>(running->getUserObject());
        EXPECT_EQ(editor, manager);
        EXPECT_EQ(dialogs.boxTexts(),
                  manager ? std::vector<std::string>{} : std::vector<std::string>{"No channel to write to"});
        // The editor covers the page and has to go before the page's next button can be tapped.
        if (editor) {
            harness.director().popScene();
            harness.step();
        }
        screens.opened.clear();
        tap(Button(kAudit, "Button_63_0"));
        EXPECT_EQ(screens.opened, std::vector<std::string>{manager ? "edit 7" : "create"});
        // Unwinds the page and the recorded scene above it, so the next round can open its own
        // home.
        harness.director().popToRootScene();
        harness.step();
    }
}

// A manager whose channel list has not come yet is told so; the settings, which show the channel's
// record, do not open only to close again.
TEST_F(ChannelNewsMyPage, TheChannelEntryWaitsForTheManagedChannelsRecord) {
    news.Reply("getAuditNewsStatistics", R"({"result":0,"data":{"manager_role":1}})");
    // A manager role with an empty channel list: the channel is known to be managed, but its
    // record is not there. The same empty list for a reader leads to creating a channel.
    ASSERT_NO_FATAL_FAILURE(OpenHome(true, R"({"result":0,"data":[]})", 0));
    ASSERT_NE(OpenPage(true), nullptr);
    dialogs.boxes.clear();
    tap(Button(kAudit, "Button_63_0"));
    EXPECT_TRUE(screens.opened.empty());
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_channel_loading"});
    EXPECT_TRUE(PageOnTop());
}

// Without a news home the page shows its layout, asks nothing and offers only back.
TEST_F(ChannelNewsMyPage, WithoutAHomeThePageOnlyGoesBack) {
    // The address is a valid one, so the absence of a comment request is due to the absent home
    // and not to the configuration.
    ConfigureCommentCount(CommentAddress());
    ASSERT_NE(OpenPage(false), nullptr);
    // There is no event to wait for, so a few steps give a wrongly sent request the time to show
    // up.
    harness.steps(3);
    EXPECT_TRUE(news.Asked().empty());
    EXPECT_TRUE(CommentForms().empty());
    EXPECT_FALSE(named(kOwn)->isVisible());
    EXPECT_FALSE(named(kAudit)->isVisible());
    EXPECT_FALSE(named("Button_22")->isVisible());
    Back();
    EXPECT_FALSE(PageOnTop());
}

}  // namespace
