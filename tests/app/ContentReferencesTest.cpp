/*
 * Tests the calls by which screens fetch, open and comment on content that other apps own, given
 * an app id and a reference. A request travels from vqContentReferences through the real parser
 * table to a FakeParser, which holds it until the test calls Answer; the result then comes back to
 * a Caller as one line of text. Recording doubles for shell and dialogs show which links ran and
 * when the waiting box was up. Objects are reference counted, so the tests also depend on who
 * still holds the parser and the caller.
 */
#include "app/content/vqContentParserTable.h"
#include "app/public/CAppInfo.h"
#include "app/public/vqContentParserFactories.h"
#include "app/public/vqContentReferences.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCNode.h"
#include "runtime/vqAppContentParser.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kNewsApp = 1104;

// A parser that keeps the fetches it was asked for and answers them when told; its data are texts.
class FakeParser : public vqAppContentParser {
public:
    explicit FakeParser(std::string name = "fake") : name(std::move(name)) {}
    // Hands out an autoreleased parser, which stays alive only until the pool lets go of it. The
    // factory test reads its name at once.
    static FakeParser* make(const std::string& name) {
        auto* parser = new FakeParser(name);
        parser->autorelease();
        return parser;
    }

    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override {
        // Logged before the accepts check, so a refused fetch leaves its trace too. A summary for
        // "r" is logged as "1:r".
        fetches.push_back(std::to_string(kind) + ":" + reference);
        if (!accepts)
            return false;
        // The base class keeps target and callback; NotifyResult later answers through them.
        // Without this step Answer would have nobody to call.
        KeepTarget(target, callback, userData);
        pendingUserData = userData;
        return true;
    }
    // Answers the pending request with a text as data (none for "").
    void Answer(int result, const char* message, std::string data) {
        // The data pointer leads to this call's own parameter and is valid only until Answer
        // returns, which is why ParseContent makes a copy. An empty text travels as a null
        // pointer.
        NotifyResult(result, message, data.empty() ? nullptr : &data, pendingUserData);
    }
    // Returns a heap string that belongs to the caller until it is given to FreeContent. The text
    // "broken" stands for data that cannot be parsed and yields no record.
    void* ParseContent(int kind, void* data) override {
        parsedKinds.push_back(kind);
        const auto& text = *static_cast<std::string*>(data);
        return text == "broken" ? nullptr : new std::string(text);
    }
    // Deletes through the real type, as a void pointer cannot be deleted properly, and counts the
    // call so that tests can match it with the records made.
    bool FreeContent(void* record) override {
        ++freed;
        delete static_cast<std::string*>(record);
        return true;
    }
    std::string GetTitle(void* record) override { return "title of " + *static_cast<std::string*>(record); }
    std::string GetImage(void*) override { return "a.png"; }
    // Stores the requested size and flags in the node itself, so that Caller can print what
    // arrived after the trip through the request.
    cocos2d::CCNode* CreateContentView(void*, int width, int height, int flags) override {
        cocos2d::CCNode* view = cocos2d::CCNode::create();
        view->setContentSize(cocos2d::CCSize(static_cast<float>(width), static_cast<float>(height)));
        view->setTag(flags);
        return view;
    }
    std::string GetLinkUri(const std::string& reference, int, int, int, const std::string&) override {
        return link.empty() ? "" : link + reference;
    }
    bool OpenContentScene(const std::string& reference, int commentId, int, int,
                          const std::string&) override {
        // Recorded even when opensScene is false, so a test can tell a scene that refused from one
        // that was never asked. Reference 42 with comment 3 reads "42#3".
        scenes.push_back(reference + "#" + std::to_string(commentId));
        return opensScene;
    }
    bool ReplyComment(const std::string& reference, int commentId, int subId, int userId,
                      const std::string& text, const std::string& reply) override {
        replies.push_back(reference + " " + std::to_string(commentId) + "/" + std::to_string(subId) + "/" +
                          std::to_string(userId) + " " + text + " -> " + reply);
        return true;
    }

    std::string name;
    bool accepts = true;
    bool opensScene = true;
    std::string link;
    void* pendingUserData = nullptr;
    std::vector<std::string> fetches;
    std::vector<int> parsedKinds;
    int freed = 0;
    std::vector<std::string> scenes;
    std::vector<std::string> replies;
};

// A screen waiting for content.
class Caller : public cocos2d::CCObject {
public:
    // Flattens an answer into result/message/title/image/view/userData. A view prints as width x
    // height # tag, a missing one as "-": "0////320x180#9/5" is a view of 320 by 180 with flags 9
    // and user data 5, and no message, title or image.
    void OnContent(int result, const std::string& message, const std::string& title, const std::string& image,
                   cocos2d::CCNode* view, int userData) {
        answers.push_back(std::to_string(result) + "/" + message + "/" + title + "/" + image + "/" +
                          (view ? std::to_string(static_cast<int>(view->getContentSize().width)) + "x" +
                                      std::to_string(static_cast<int>(view->getContentSize().height)) + "#" +
                                      std::to_string(view->getTag())
                                : "-") +
                          "/" + std::to_string(userData));
    }
    std::vector<std::string> answers;
};

// A screen closed before its answer came; only the request still holds it.
class ClosedScreen : public cocos2d::CCObject {
public:
    void OnContent(int, const std::string&, const std::string&, const std::string&, cocos2d::CCNode*, int) {
        ++answers;
    }
    // Static, because the object itself may be gone by the time the test reads the count.
    static inline int answers = 0;
};

// The real table with one news parser registered, the shell recording the links it runs.
class ContentReferences : public ::testing::Test {
protected:
    // Empties the pool first, which drops the parser references taken by the maker and the views
    // made during the test. The fixture's own references to caller and parser go after that.
    ~ContentReferences() override {
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        caller->release();
        parser->release();
    }

    FakeParser* parser = new FakeParser();
    // Members are built from top to bottom, so the table is already registered as a service when
    // the news registration is made, and it outlasts that registration on the way down.
    vqContentParserTable table;
    vqtest::RecordingShell shell;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqContentParserServices> tableRegistered{table};
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    // The maker returns the same parser each time, so the test can steer it. The retain is
    // balanced by the autorelease, which gives the result the same ownership as a newly made
    // autoreleased parser.
    vqContentParserRegistration news{kNewsApp, [this] {
                                         parser->retain();
                                         parser->autorelease();
                                         return static_cast<vqAppContentParser*>(parser);
                                     }};
    Caller* caller = new Caller();
};

// The defaults of an implementation that overrides nothing.
TEST(ContentParserDefaults, AnswerNothing) {
    vqAppContentParser plain;
    // Gives the calls a non-null pointer, so that the empty answers are not owed to a null
    // argument.
    int dummy = 0;
    EXPECT_TRUE(plain.init());
    EXPECT_FALSE(plain.RequestContent(1, "7", nullptr, nullptr, nullptr));
    EXPECT_EQ(plain.ParseContent(1, &dummy), nullptr);
    // The one default here besides init that answers true: without records of its own, the plain
    // parser has nothing to free.
    EXPECT_TRUE(plain.FreeContent(nullptr));
    EXPECT_EQ(plain.GetTitle(&dummy), "");
    EXPECT_EQ(plain.GetImage(&dummy), "");
    EXPECT_EQ(plain.CreateContentView(&dummy, 100, -1, 0), nullptr);
    EXPECT_EQ(plain.GetLinkUri("7", 0, 0, 0, ""), "");
    EXPECT_FALSE(plain.OpenContentScene("7", 0, 0, 0, ""));
    EXPECT_FALSE(plain.ReplyComment("7", 1, 0, 2, "c", "r"));
    EXPECT_FALSE(plain.Open("7", 0, 0, 0, "", vqUriOrigin::Program));
    // No request was started, so there is no target, and the call must simply return.
    plain.NotifyResult(0, "", &dummy, nullptr);
}

// The table by app id: homework's two ids share a maker, live lessons pick their design by the app
// list's version, and an unknown id has no parser.
TEST_F(ContentReferences, TheFactoryPicksTheParserByAppId) {
    // Registered for 1044 alone; the lookup of 1146 below must reach the same maker.
    vqContentParserRegistration homework(1044, [] { return FakeParser::make("homework"); });
    vqContentParserRegistration liveFirst(1068, [] { return FakeParser::make("live1"); });
    // A second maker under the same app id, told apart by the design argument.
    vqContentParserRegistration liveSecond(
        1068, [] { return FakeParser::make("live2"); }, vqContentParserFactories::kSecondDesign);
    CAppInfo live;
    live.m_nAppId = 1068;
    auto nameOf = [](int appId) {
        // The cast of a null parser is null again, so an app without a parser reads as "none".
        auto* made = dynamic_cast<FakeParser*>(vqAppContentParser::CreateForApp(appId));
        return made ? made->name : std::string("none");
    };
    EXPECT_EQ(nameOf(1044), "homework");
    EXPECT_EQ(nameOf(1146), "homework");
    // The shell does not list the app yet, and the first design is used.
    EXPECT_EQ(nameOf(1068), "live1");
    struct Case {
        int version;
        const char* design;
    } cases[] = {{99, "live1"}, {100, "live2"}, {250, "live2"}};
    // The shell gets a pointer, so each version set in the loop is seen by the next lookup. The
    // entry is cleared afterwards because the shell outlives this local.
    shell.apps[1068] = &live;
    for (const Case& c : cases) {
        live.m_nVersion = c.version;
        EXPECT_EQ(nameOf(1068), c.design) << c.version;
    }
    shell.apps.clear();
    EXPECT_EQ(nameOf(4242), "none");

    // A waiting box is asked for here, yet none may show, since without a parser no fetch begins.
    EXPECT_FALSE(vqContentReferences::RequestContentSummary(4242, caller, content_selector(Caller::OnContent),
                                                            1, true, "ref"));
    EXPECT_FALSE(vqContentReferences::OpenContentReference(4242, "ref", vqUriOrigin::Message));
    EXPECT_FALSE(vqContentReferences::ReplyContentComment(4242, 1, 0, 2, "ref", "c", "r"));
    EXPECT_EQ(dialogs.waitingShows, 0);
    EXPECT_TRUE(caller->answers.empty());
}

// A summary answers the item's title and picture, an information request a view of the asked size; the
// record is made whenever data came, whatever the result, and freed again; the waiting box shows until
// the answer.
TEST_F(ContentReferences, AnswersCarryWhatTheParserMadeOfTheItem) {
    // A null message must arrive as an empty text, as in the 500 row. The "old item" row carries
    // title and picture despite its result of -1, and "broken" reports result 0 with nothing in
    // it.
    struct Case {
        bool view;
        int result;
        const char* message;
        const char* data;
        const char* answer;
    } cases[] = {
        {false, 0, "", "item", "0//title of item/a.png/-/5"},
        {false, -1, "@msgcenter_content_delete", "", "-1/@msgcenter_content_delete///-/5"},
        {false, -1, "gone", "old item", "-1/gone/title of old item/a.png/-/5"},
        {false, 500, nullptr, "", "500////-/5"},
        {false, 0, "", "broken", "0////-/5"},
        {true, 0, "", "list", "0////320x180#9/5"},
        {true, 0, "", "", "0////-/5"},
    };
    for (const Case& c : cases) {
        caller->answers.clear();
        parser->fetches.clear();
        parser->freed = 0;
        const bool started =
            c.view
                ? vqContentReferences::RequestContentInfo(kNewsApp, {2, 9, 320, 180}, caller,
                                                          content_selector(Caller::OnContent), 5, true, "r")
                : vqContentReferences::RequestContentSummary(
                      kNewsApp, caller, content_selector(Caller::OnContent), 5, true, "r");
        ASSERT_TRUE(started);
        EXPECT_EQ(parser->fetches, (std::vector<std::string>{c.view ? "2:r" : "1:r"}));
        // The counters run on across the cases, so the difference is what counts: one box is up
        // now and none after the answer.
        EXPECT_EQ(dialogs.waitingShows, dialogs.waitingHides + 1);
        parser->Answer(c.result, c.message, c.data);
        EXPECT_EQ(dialogs.waitingShows, dialogs.waitingHides) << c.answer;
        EXPECT_EQ(caller->answers, (std::vector<std::string>{c.answer}));
        // A free is due only where a record was made. Empty data is never parsed and "broken"
        // gives null, so both expect 0.
        EXPECT_EQ(parser->freed, std::string(c.data).empty() || std::string(c.data) == "broken" ? 0 : 1);
        // One answer only: a second one reaches nobody.
        parser->Answer(0, "", "again");
        EXPECT_EQ(caller->answers.size(), 1u) << c.answer;
    }
}

// Width and height travel as signed 16-bit values, kind and flags as unsigned ones.
TEST_F(ContentReferences, ViewSizesTravelInSixteenBits) {
    // Only the low 16 bits survive: flags 0x10003 become 3 and width 70000 becomes 70000 - 65536 =
    // 4464. Height -1 stays -1 because sizes are signed.
    ASSERT_TRUE(vqContentReferences::RequestContentInfo(kNewsApp, {1, 0x10003, 70000, -1}, caller,
                                                        content_selector(Caller::OnContent), 2, false, "r"));
    parser->Answer(0, "", "x");
    EXPECT_EQ(caller->answers, (std::vector<std::string>{"0////4464x-1#3/2"}));
}

// A refused fetch drops the box at once and answers nobody; a caller that went away is never called.
TEST_F(ContentReferences, OnlyAStartedRequestOfALiveCallerIsAnswered) {
    parser->accepts = false;
    EXPECT_FALSE(vqContentReferences::RequestContentSummary(
        kNewsApp, caller, content_selector(Caller::OnContent), 1, true, "ref"));
    // The box is shown before the parser is asked, so a refusal has to take it down again: one
    // show and one hide.
    EXPECT_EQ(dialogs.waitingShows, 1);
    EXPECT_EQ(dialogs.waitingHides, 1);

    parser->accepts = true;
    auto* closed = new ClosedScreen();
    ASSERT_TRUE(vqContentReferences::RequestContentSummary(
        kNewsApp, closed, content_selector(ClosedScreen::OnContent), 1, false, "ref"));
    // Gives up the test's own reference while the request is pending, as a closed screen would.
    closed->release();
    parser->Answer(0, "", "late");
    EXPECT_EQ(ClosedScreen::answers, 0);
    EXPECT_TRUE(caller->answers.empty());
}

// Opening runs the item's link with the origin of whoever handed in the reference and never pushes a
// scene then; without a link the parser's scene opens.
TEST_F(ContentReferences, OpeningRunsTheLinkWithItsOriginOrOpensTheScene) {
    // The flag runs is the shell's reply to the link, opensScene the parser's reply to the scene,
    // and opened the expected result. In the second row the shell refuses the link: the call fails
    // and does not fall back to the scene.
    struct Case {
        const char* link;
        bool runs;
        bool opensScene;
        vqUriOrigin origin;
        bool opened;
        std::vector<std::string> uris;
        std::vector<std::string> scenes;
    } cases[] = {
        {"vqapp://x?id=", true, true, vqUriOrigin::Message, true, {"vqapp://x?id=42"}, {}},
        {"vqapp://x?id=", false, true, vqUriOrigin::WebPage, false, {"vqapp://x?id=42"}, {}},
        {"", true, true, vqUriOrigin::Message, true, {}, {"42#3"}},
        {"", true, false, vqUriOrigin::Program, false, {}, {"42#3"}},
    };
    for (const Case& c : cases) {
        shell.uris.clear();
        shell.uriOrigins.clear();
        parser->scenes.clear();
        parser->link = c.link;
        parser->opensScene = c.opensScene;
        shell.runsUris = c.runs;
        EXPECT_EQ(vqContentReferences::OpenContentReference(kNewsApp, 3, 0, 8, "42", "hi", c.origin),
                  c.opened);
        EXPECT_EQ(shell.uris, c.uris);
        EXPECT_EQ(parser->scenes, c.scenes);
        // Where no link ran there is no origin to compare.
        if (!c.uris.empty()) {
            EXPECT_EQ(shell.uriOrigins, (std::vector<vqUriOrigin>{c.origin}));
        }
    }
    // Comment 11, sub id 2 and user 8 must reach the parser in this order, followed by the
    // comment's text and then the reply.
    EXPECT_TRUE(vqContentReferences::ReplyContentComment(kNewsApp, 11, 2, 8, "42", "nice", "thanks"));
    EXPECT_EQ(parser->replies, (std::vector<std::string>{"42 11/2/8 nice -> thanks"}));
}

}  // namespace
