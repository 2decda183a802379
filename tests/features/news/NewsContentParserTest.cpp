/*
 * Tests the news content parser along the path a host would take. Request starts a list or item
 * reference, the answer comes through RecordingRequester, ParseContent hands out the record, and
 * the title, image or view is made from it before the record is freed. A column is answered at
 * once without the service, while an article needs one fetch for its information and one for its
 * text. CountingComments takes the place of the comment service, so comment blocks and replies can
 * be checked by the settings passed to them.
 */
#include "app/public/vqCommentServices.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsVqzoContentParser.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoListView.h"
#include "testing/ScopedService.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsServiceFake.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vqtest;

// What the parser answers.
class RecordingRequester : public cocos2d::CCObject {
public:
    void OnParsed(int result, const char* message, void* data, void*) {
        // A null message is written out as "(null)", which keeps it apart from an empty one:
        // success with an empty message reads "0 ".
        answers.push_back(std::to_string(result) + " " + (message ? message : "(null)"));
        lastData = data;
    }
    std::vector<std::string> answers;
    void* lastData = nullptr;
};

class CountingComments : public vqCommentServices {
public:
    // Notes the feature mask and returns a real, empty control that the view can lay out like a
    // comment block.
    CLCBase* CreateCommentBlock(const vqCommentBlockSettings& settings, CListView*, cocos2d::CCObject*,
                                SEL_EventHandler) override {
        masks.push_back(settings.featureMask);
        return CLCEmpty::create();
    }
    bool SendCommentReply(const vqCommentBlockSettings& settings, const std::string& text, cocos2d::CCObject*,
                          SEL_CommentReplied) override {
        // The reply is kept before the result is given, so it is recorded even when replyStarts
        // makes the call fail.
        replies.emplace_back(settings, text);
        return replyStarts;
    }
    std::vector<int> masks;
    std::vector<std::pair<vqCommentBlockSettings, std::string>> replies;
    bool replyStarts = true;
};

class NewsContentParser : public NewsFixture {
protected:
    void SetUp() override {
        NewsFixture::SetUp();
        runScene();
        session.commentConfig = std::make_unique<vqJson>();
        session.commentConfig->parse(R"({"config":{"comment":1},"method":[]})");
        parser = vqNewsVqzoContentParser::create();
        // By the cocos2d convention create() returns an autoreleased object; without this
        // reference it would go while the test steps the frames.
        parser->retain();
    }
    void TearDown() override {
        // Lets a fetch still under way finish before the parser is released.
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
        parser->release();
    }
    bool Request(int kind, const std::string& reference) {
        return parser->RequestContent(kind, reference, &requester,
                                      contentparsed_selector(RecordingRequester::OnParsed), nullptr);
    }
    // Replaces the whole configuration, so what SetUp or an earlier call put there is gone.
    void Configure(const char* comments) {
        session.commentConfig = std::make_unique<vqJson>();
        ASSERT_TRUE(session.commentConfig->parse(comments));
    }
    // Returns on the first answer held, so the list has to be emptied before a second fetch in the
    // same test.
    bool Fetch(const std::string& id) {
        return Request(vqAppContentParser::kKindItem, id) &&
               harness.stepUntil([&] { return !requester.answers.empty(); });
    }

    NewsServiceFake news{server};
    CountingComments comments;
    ScopedService<vqCommentServices> commentsRegistered{comments};
    RecordingRequester requester;
    vqNewsVqzoContentParser* parser = nullptr;
};

TEST_F(NewsContentParser, AColumnReferenceIsAPositiveNumberAnsweredAtOnce) {
    struct Case {
        const char* reference;
        bool accepted;
    };
    // "5x" has a tail after its number and 99999999999 does not fit a 32-bit int. The accepted
    // case comes last because the checks after the loop use the data it leaves in the requester.
    const Case cases[] = {{"0", false}, {"abc", false},         {"-3", false}, {"5x", false},
                          {"", false},  {"99999999999", false}, {"5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        requester.answers.clear();
        EXPECT_EQ(Request(vqAppContentParser::kKindList, c.reference), c.accepted);
        // A refused reference is told by the return value alone; the callback is not called for
        // it.
        EXPECT_EQ(requester.answers.size(), c.accepted ? 1u : 0u);
    }
    EXPECT_EQ(requester.answers, (std::vector<std::string>{"0 "}));
    auto* record = static_cast<vqNewsVqzoContentParser::ColumnRecord*>(
        parser->ParseContent(vqAppContentParser::kKindList, requester.lastData));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->columnId, 5);
    EXPECT_EQ(parser->GetTitle(record), "");
    EXPECT_TRUE(parser->FreeContent(record));
    EXPECT_TRUE(news.Asked().empty());
    // Kind 3 is refused although "5" is a good column number.
    EXPECT_FALSE(Request(3, "5"));
}

// Each way the two fetches of an article end, with one answer each time.
TEST_F(NewsContentParser, AnArticleIsFetchedWithItsTextOrAnswersWhyNot) {
    struct Case {
        const char* info;
        const char* text;
        const char* answer;
        std::vector<std::string> asked;
    };
    // Success answers 0 and a deleted article -1, without asking for its text. A refusal of either
    // fetch answers 200 with the service's message, and an unreadable reply answers 200 with an
    // empty one.
    const Case cases[] = {
        {R"({"result":0,"data":{"informationid":"a1","title":"Sports","image":"{\"name1\":\"p1\"}"}})",
         R"({"result":0,"data":"{\"list\":[]}"})",
         "0 ",
         {"GetInformationInfo a1", "GetInformationText a1"}},
        {R"({"result":0,"data":{"informationid":"a1","deletestate":1}})",
         "",
         "-1 ",
         {"GetInformationInfo a1"}},
        {R"({"result":7,"msg":"Locked"})", "", "200 Locked", {"GetInformationInfo a1"}},
        {R"({"result":0,"data":{"informationid":"a1"}})",
         R"({"result":3,"data":"","msg":"No text"})",
         "200 No text",
         {"GetInformationInfo a1", "GetInformationText a1"}},
        {"not json", "", "200 ", {"GetInformationInfo a1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        news.Reply("GetInformationInfo", c.info);
        news.Reply("GetInformationText", c.text);
        // The fake keeps its list of requests over the cases, so only those after this mark belong
        // to the current one.
        const size_t before = news.Asked().size();
        requester.answers.clear();
        ASSERT_TRUE(Fetch("a1"));
        // The answer can come while the waiting box still shows; the next case has to start
        // without it.
        harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); });
        EXPECT_EQ(requester.answers, (std::vector<std::string>{c.answer}));
        const std::vector<std::string> all = news.Asked();
        EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.asked);
        // An article needs no data here: the record comes from the parser's own last fetch and is
        // null when that failed.
        auto* article =
            static_cast<vqNewsArticle*>(parser->ParseContent(vqAppContentParser::kKindItem, nullptr));
        EXPECT_EQ(article != nullptr, std::string(c.answer) == "0 ");
        if (article) {
            EXPECT_EQ(parser->GetTitle(article), "Sports");
            EXPECT_EQ(parser->GetImage(article), "p1");
            EXPECT_EQ(article->text, R"({"list":[]})");
        }
        parser->FreeContent(article);
    }
}

TEST_F(NewsContentParser, TheCoverGivesOnePicture) {
    struct Case {
        const char* image;
        const char* picture;
    };
    // name1 is taken first. Without it, name2 is taken when name3 is there too, but name2 alone
    // gives the whole text back. Text that is no such object, like a plain address or broken JSON,
    // also comes back unchanged.
    const Case cases[] = {
        {R"({"name2":"b","name3":"c"})", "b"},
        {R"({"name1":"a","name2":"b","name3":"c"})", "a"},
        {R"({"name2":"b"})", R"({"name2":"b"})"},
        {R"({"name1":"a"})", "a"},
        {"http://x/y.png", "http://x/y.png"},
        {"{broken", "{broken"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqNewsVqzoContentParser::PictureOf(c.image), c.picture) << c.image;
}

TEST_F(NewsContentParser, AnArticleViewGrowsWithItsBodyOrTakesTheCommentBar) {
    vqNewsArticle article;
    article.informationid = "a1";
    article.columnid = 31;
    article.vote = true;
    article.text = R"({"list":[{"type":10,"content":"One"},{"type":10,"content":"Two","note":"Caption"}]})";
    const int flags = vqNewsVqzoContentParser::kViewBody | vqNewsVqzoContentParser::kViewComments;
    news.Reply("GetInformationInfo", R"({"result":0,"data":{"informationid":"a1"}})");
    news.Reply("GetInformationText", R"({"result":0,"data":"{}"})");
    ASSERT_TRUE(Fetch("a1"));
    // ParseContent hands the record over to its caller. The views below are made from the article
    // built by hand, so the fetched one is deleted.
    delete static_cast<vqNewsArticle*>(parser->ParseContent(vqAppContentParser::kKindItem, nullptr));

    // With height -1 the view grows with its body and gets no comment block, although the flags
    // ask for comments.
    cocos2d::CCNode* growing = parser->CreateContentView(&article, 600, -1, flags);
    ASSERT_NE(growing, nullptr);
    EXPECT_TRUE(comments.masks.empty());
    CLCListView* list = nullptr;
    for (unsigned i = 0; i < growing->getChildren()->count(); ++i)
        if (auto* found = dynamic_cast<CLCListView*>(growing->getChildren()->objectAtIndex(i)))
            list = found;
    ASSERT_NE(list, nullptr);
    // "One", "Two" and the caption of "Two" each take a cell.
    ASSERT_EQ(list->listView->GetCellCount(), 3);
    float total = 0;
    for (int i = 0; i < list->listView->GetCellCount(); ++i)
        total += list->listView->GetCellAt(i)->GetSize().height;
    EXPECT_GT(total, 0);
    EXPECT_FLOAT_EQ(growing->getContentSize().height, total);

    ASSERT_NE(parser->CreateContentView(&article, 600, 900, flags), nullptr);
    article.columnid = 22;
    ASSERT_NE(parser->CreateContentView(&article, 600, 900, flags), nullptr);
    // The growing view left no mask, so these come from the two views of height 900: column 31
    // gives 0x20 | 4, which is 36, and column 22 gives 4.
    EXPECT_EQ(comments.masks, (std::vector<int>{0x20 | 4, 4}));
}

TEST_F(NewsContentParser, AColumnViewAsksForTheColumnsFirstPage) {
    news.Reply("GetInformationList", R"({"result":0,"total":7,"data":[]})");
    ASSERT_TRUE(Request(vqAppContentParser::kKindList, "31"));
    void* record = parser->ParseContent(vqAppContentParser::kKindList, requester.lastData);
    cocos2d::CCNode* view = parser->CreateContentView(record, 600, 800, 0);
    ASSERT_NE(view, nullptr);
    view->retain();
    // Gives back the reference taken above, also when an ASSERT leaves the test early.
    std::unique_ptr<cocos2d::CCNode, void (*)(cocos2d::CCNode*)> held(
        view, [](cocos2d::CCNode* node) { node->release(); });
    EXPECT_FLOAT_EQ(view->getContentSize().height, 800);
    auto* list = dynamic_cast<vqNewsVqzoListView*>(view->getChildren()->objectAtIndex(0));
    ASSERT_NE(list, nullptr);
    // The first page has come: the feed knows its last page.
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetPaging().lastPage == 1; }));
    for (const RecordedRequest& request : news.Requests()) {
        if (request.formValue("m") == "GetInformationList") {
            EXPECT_EQ(Fields(request), (std::vector<std::string>{"m=GetInformationList", "columnid=31",
                                                                 "begin=0", "count=6"}));
        }
    }
    EXPECT_EQ(parser->CreateContentView(nullptr, 600, 800, 0), nullptr);
    parser->FreeContent(record);
}

TEST_F(NewsContentParser, OpeningAReferencePushesTheArticleToRead) {
    news.ReplyFor("GetInformationInfo", "a9",
                  R"({"result":0,"data":{"informationid":"a9","deletestate":0}})");
    news.ReplyFor("GetInformationText", "a9", R"({"result":0,"data":"{\"list\":[]}"})");
    // Returns before the article has come: the screen is pushed first and its text is waited for
    // afterwards.
    ASSERT_TRUE(parser->OpenContentScene("a9", 12, 0, 77, "Nice"));
    harness.step();
    auto* screen =
        dynamic_cast<vqNewsVqzoDetailsScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetMode(), vqNewsVqzoDetailsScene::kReading);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetArticle().text == R"({"list":[]})"; }));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetRequestsOut() == 0; }));
    harness.director().popScene();
    harness.step();
}

TEST_F(NewsContentParser, AReplyGoesThroughTheCommentsWithTheNewsConfiguration) {
    // v1 and v2 become the shortest and longest reply, style1 becomes calValue, and the one method
    // becomes the one action.
    Configure(
        R"({"config":{"comment":1,"v1":2,"v2":150,"style1":5},"method":[{"method":"AddComment","url":"/c"}]})");
    ASSERT_TRUE(parser->ReplyComment("a3", 12, 4, 77, "Nice", "Thanks"));
    ASSERT_EQ(comments.replies.size(), 1u);
    const auto& [settings, text] = comments.replies[0];
    EXPECT_EQ(text, "Thanks");
    EXPECT_EQ(settings.appId, vqNewsVqzoContentParser::kAppId);
    EXPECT_EQ(settings.contentId, "a3");
    EXPECT_EQ(settings.actions.size(), 1u);
    EXPECT_EQ(settings.context.id, 12);
    EXPECT_EQ(settings.context.subId, 4);
    EXPECT_EQ(settings.context.userId, 77);
    EXPECT_EQ(settings.context.content, "Nice");
    EXPECT_TRUE(settings.commentAllowed);
    EXPECT_EQ(settings.minLength, 2);
    EXPECT_EQ(settings.maxLength, 150);
    EXPECT_EQ(settings.calValue, 5);
    EXPECT_FALSE(settings.managesComments) << "a reply from elsewhere never manages";

    comments.replyStarts = false;
    EXPECT_FALSE(parser->ReplyComment("a3", 12, 0, 77, "", "Thanks")) << "the comments could not send it";
}

TEST_F(NewsContentParser, AReplyNeedsTheWholeCommentConfiguration) {
    // The first lacks the config part and the second the method part; either is enough to refuse
    // the reply before it reaches the comment service.
    for (const char* config : {R"({"method":[]})", R"({"config":{"comment":1}})"}) {
        Configure(config);
        EXPECT_FALSE(parser->ReplyComment("a3", 12, 0, 77, "", "Thanks")) << config;
    }
    session.commentConfig.reset();
    EXPECT_FALSE(parser->ReplyComment("a3", 12, 0, 77, "", "Thanks"));
    EXPECT_TRUE(comments.replies.empty());
}

}  // namespace
