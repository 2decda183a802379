#include "features/mysetup/msgcenter/vqMsgCenterListScene.h"

#include "engine/core/CCDirector.h"
#include "features/mysetup/msgcenter/vqMsgCenterReplyScene.h"
#include "testing/FakeHttpServer.h"
#include "tests/features/mysetup/MsgCenterFixture.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using vqtest::TableContentParser;

class MsgCenterList : public vqtest::MsgCenterFixture {
protected:
    // The platform answers each page asked for from the test's pages (an empty page past them).
    void servePages(std::map<std::string, std::string> pages) {
        api.on("POST", "/msgcenter/msgcontent", [pages](const vqtest::RecordedRequest& request) {
            auto found = pages.find(request.formValue("pi"));
            return vqtest::jsonReply(found != pages.end() ? found->second : page(0, {}));
        });
    }
    // The list running, its first page asked for; answered too unless told.
    vqMsgCenterListScene* open(int kind, int64_t lastReadTime, bool answered = true) {
        cocos2d::CCScene* scene = vqMsgCenterListScene::scene(kind, lastReadTime);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        auto* list = static_cast<vqMsgCenterListScene*>(scene->getChildren()->objectAtIndex(0));
        m_asked = api.requestsTo("/msgcenter/msgcontent").size();
        push(scene);
        EXPECT_TRUE(!answered || waitForPages(list, 1));
        return list;
    }
    // Pages asked since the list opened.
    bool waitForPages(vqMsgCenterListScene* list, size_t count) {
        return harness.stepUntil([&] {
            return api.requestsTo("/msgcenter/msgcontent").size() >= m_asked + count && !list->IsPageRequested();
        });
    }
    CListView* listView() { return dynamic_cast<CLCListView*>(named("ListView_34"))->listView; }
    // The rows top-down: a message by its text, the separator "--", the spacer "__", a deleted content "x".
    std::vector<std::string> rows(const vqMsgCenterListScene* list) {
        std::vector<std::string> shown;
        CListView* view = listView();
        for (int i = 0; i < view->GetCellCount(); ++i) {
            auto* row = CLCBase::AsControl(view->GetNodeAt(i));
            if (!row)
                continue;
            std::string text = row->name == "Panel_74" ? "--" : row->name == "Panel_75" ? "x" : "__";
            for (const vqMsgCenterItem& record : list->GetRecords())
                if (list->CellOf(record) == row && row->name != "Panel_75")
                    text = record.text;
            shown.push_back(text);
        }
        return shown;
    }
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> asked;
        const std::vector<vqtest::RecordedRequest> requests = api.requestsTo("/msgcenter/msgcontent");
        for (size_t i = m_asked; i < requests.size(); ++i)
            asked.push_back(requests[i].formValue("pi"));
        return asked;
    }
    CLCBase* rowAt(int index) { return CLCBase::AsControl(listView()->GetNodeAt(index)); }
    // A tap on a part of a row, as its touch layer reports a completed one.
    void tapPart(vqMsgCenterListScene* list, CLCBase* row, const char* part,
                 void (vqMsgCenterListScene::*handler)(cocos2d::CCNode*, int)) {
        cocos2d::CCNode* node = part ? named(part, row) : row;
        ASSERT_NE(node, nullptr) << (part ? part : "row");
        (list->*handler)(node, kTouchNodeTapped);
    }

    size_t m_asked = 0;
};

TEST_F(MsgCenterList, PagesRunNewestFirstWithOneSeparatorAboveTheReadMessages) {
    struct Case {
        const char* what;
        int kind;
        int64_t lastReadTime;
        std::vector<std::string> firstPage;
        std::vector<std::string> rows;
        const char* title;
    } cases[] = {
        {"a separator above the newest read message; the same message twice shows once",
         2,
         300,
         {message(500, "e"), message(300, "c"), message(400, "d"), message(300, "c"), message(100, "a")},
         {"e", "d", "--", "c", "a"},
         "Comments"},
        {"never read: no separator",
         2,
         0,
         {message(100, "a"), message(300, "c")},
         {"c", "a"},
         "Comments"},
        {"times past 2038 and before 1970 keep their order",
         4,
         1,
         {message(-5, "old"), message(int64_t{1} << 33, "far"), message(2, "new")},
         {"far", "new", "--", "old"},
         "Likes"},
        {"system messages end with the spacer",
         1,
         0,
         {message(10, "one"), message(20, "two")},
         {"two", "one", "__"},
         "System"},
        {"an unknown kind makes no row", 3, 0, {message(10, "one")}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        api.on("POST", "/msgcenter/msgcontent", vqtest::jsonReply(page(50, c.firstPage)));
        vqMsgCenterListScene* list = open(c.kind, c.lastReadTime);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(c.rows, rows(list));
        EXPECT_EQ(c.rows.empty() && c.kind != 3, named("Panel_250")->isVisible());
        EXPECT_EQ(c.title, textOf("Label_5")) << "the list is titled by its kind";
        pop();
    }
}

// Two messages of the same second each open their own content.
TEST_F(MsgCenterList, MessagesOfTheSameSecondKeepTheirOwnRecords) {
    api.on("POST", "/msgcenter/msgcontent",
           vqtest::jsonReply(page(2, {message(900, "first", contentSubId("c-1", 0, 11), 7),
                                      message(900, "second", contentSubId("c-2", 5, 12), 8)})));
    vqMsgCenterListScene* list = open(2, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(rows(list), (std::vector<std::string>{"first", "second"})) << "arrival order breaks the tie";
    tapPart(list, rowAt(1), "Label_39", &vqMsgCenterListScene::onCommentTextClicked);
    tapPart(list, rowAt(0), "Label_39", &vqMsgCenterListScene::onCommentTextClicked);
    EXPECT_EQ(parsers.script.opened,
              (std::vector<TableContentParser::Opened>{{"c-2", 5, 12, 8, "second"}, {"c-1", 11, 0, 7, "first"}}))
        << "a comment id of 0 opens at the message's own comment";
}

TEST_F(MsgCenterList, PagingAsksEachPageOnceAndStopsWhereTheListEnds) {
    std::vector<std::string> ten, five, tenMore;
    for (int i = 0; i < 10; ++i) {
        ten.push_back(message(1000 - i, "m" + std::to_string(i)));
        tenMore.push_back(message(900 - i, "o" + std::to_string(i)));
    }
    for (int i = 0; i < 5; ++i)
        five.push_back(message(500 - i, "n" + std::to_string(i)));
    struct Case {
        const char* what;
        std::map<std::string, std::string> pages;
        std::vector<std::string> asked;
    } cases[] = {
        {"a full page, then an empty one", {{"1", page(99, ten)}}, {"1", "2"}},
        {"a short first page", {{"1", page(99, five)}}, {"1"}},
        {"every record present after the second page", {{"1", page(20, ten)}, {"2", page(20, tenMore)}}, {"1", "2"}},
        {"a failure", {{"1", R"({"result":3,"msg":"busy"})"}}, {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        servePages(c.pages);
        vqMsgCenterListScene* list = open(2, 0, false);
        ASSERT_NE(list, nullptr);
        // The end of the empty list shows while the first page is on its way, and again after each page.
        CLCBase* control = CLCBase::AsControl(named("ListView_34"));
        for (size_t shown = 1; shown <= 4 && list->IsPaging(); ++shown) {
            control->event.Fire(CListView::kShowNext, nullptr, nullptr);
            control->event.Fire(CListView::kShowNext, nullptr, nullptr);
            ASSERT_TRUE(waitForPages(list, pagesAsked().size()));
        }
        EXPECT_FALSE(list->IsPaging());
        EXPECT_EQ(c.asked, pagesAsked());
        pop();
    }
}

// A page longer than was asked for keeps the messages asked for.
TEST_F(MsgCenterList, APageKeepsNoMoreMessagesThanItAskedFor) {
    std::vector<std::string> many;
    for (int i = 0; i < 10000; ++i)
        many.push_back(message(20000 - i, "m", contentSubId("c-" + std::to_string(i))));
    api.on("POST", "/msgcenter/msgcontent", vqtest::jsonReply(page(10000, many)));
    vqMsgCenterListScene* list = open(2, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRecords().size(), 10u);
    EXPECT_EQ(parsers.script.asked.size(), 10u) << "one preview per kept message";
}

TEST_F(MsgCenterList, PreviewsShowTheContentOrItsLossOrAFailure) {
    parsers.script.contents = {{"here", {0, "Sports day", "ui/MsgCenter/face.png"}}, {"gone", {-1}}, {"broken", {7}}};
    struct Case {
        const char* what;
        int kind;
        const char* content;
        std::vector<std::string> rows;
        const char* title;  // the preview's, or the prize label's
        bool imageShown;
    } cases[] = {
        {"a comment on content that is there", 2, "here", {"new", "text", "old"}, "Sports day", true},
        {"a comment on content that went", 2, "gone", {"new", "x", "old"}, "Comment gone", false},
        {"a comment on content that failed", 2, "broken", {"new", "text", "old"}, "Not loaded", false},
        {"a like on content that went", 4, "gone", {"new", "x", "old"}, "Like gone", false},
        {"a prize for content that is there", 8, "here", {"new", "text", "old"}, "Sports day", false},
        {"a prize for content that went", 8, "gone", {"new", "text", "old"}, "Rewards gone", false},
        {"a prize for content that failed", 8, "broken", {"new", "text", "old"}, "Not loaded", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        api.on("POST", "/msgcenter/msgcontent",
               vqtest::jsonReply(page(3, {message(30, "new", contentSubId("here")),
                                          message(20, "text", contentSubId(c.content, 0, 4)),
                                          message(10, "old", contentSubId("here"))})));
        vqMsgCenterListScene* list = open(c.kind, 0);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(c.rows, rows(list));
        CLCBase* row = rowAt(1);
        if (c.kind == 8) {
            EXPECT_EQ(c.title, textOf("Label_21", row));
        } else {
            EXPECT_EQ(c.title, textOf("Label_34", row));
            CLCBase* preview = row->name == "Panel_75" ? nullptr : row->FindByName(c.kind == 2 ? "Button_31" : "Button_33");
            if (preview) {
                EXPECT_EQ(c.imageShown, named("Image_33", preview)->isVisible());
                EXPECT_EQ(c.imageShown, !named("Panel_40", preview)->isVisible());
            }
        }
        pop();
    }
}

// Replying waits until the content is known to be there; comments of two apps take no reply here.
TEST_F(MsgCenterList, AReplyOpensOnlyOverContentThatIsThere) {
    parsers.script.contents = {{"here", {0, "Sports day"}}};
    api.on("POST", "/msgcenter/msgcontent",
           vqtest::jsonReply(page(4, {message(40, "on content", contentSubId("here", 3, 9), 7),
                                      message(30, "unknown", contentSubId("elsewhere"), 7),
                                      message(20, "app 1171", contentSubId("here"), 7, 1171),
                                      message(10, "app 1200", contentSubId("here"), 7, 1200)})));
    vqMsgCenterListScene* list = open(2, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(rows(list), (std::vector<std::string>{"on content", "unknown", "app 1171", "app 1200"}));
    EXPECT_FALSE(named("Button_27", rowAt(2))->isVisible());
    EXPECT_FALSE(named("Button_27", rowAt(3))->isVisible());

    click(CLCBase::AsControl(named("Button_27", rowAt(1))));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_msgcenter_del_content"});
    EXPECT_NE(named("ListView_34"), nullptr) << "no reply page";

    click(CLCBase::AsControl(named("Button_27", rowAt(0))));
    auto* reply = dynamic_cast<CLCBase*>(named("TextField_6"));
    ASSERT_NE(reply, nullptr) << "the reply page runs";
}

TEST_F(MsgCenterList, TapsOpenTheSenderTheContentOrTheLink) {
    const std::string link = "vqstudent://vqapp?appid=1054";
    const std::string longLink = "vqstudent://vqapp?appid=1054&x=" + std::string(9000, 'a');
    api.on("POST", "/msgcenter/msgcontent",
           vqtest::jsonReply(page(3, {message(30, "link", R"({"app_link":")" + link + R"("})"),
                                      message(20, "content", contentSubId("c-9")),
                                      message(10, "long link", R"({"app_link":")" + longLink + R"("})")})));
    vqMsgCenterListScene* list = open(1, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(rows(list), (std::vector<std::string>{"link (open)", "content", "long link (open)", "__"}));
    tapPart(list, rowAt(0), nullptr, &vqMsgCenterListScene::onCellClicked);
    tapPart(list, rowAt(2), nullptr, &vqMsgCenterListScene::onCellClicked);
    EXPECT_EQ(shell.uris, std::vector<std::string>{link}) << "an 8 KB link is not run";
    tapPart(list, rowAt(1), "Label_47", &vqMsgCenterListScene::onTextClicked);
    tapPart(list, rowAt(1), nullptr, &vqMsgCenterListScene::onCellClicked);
    EXPECT_EQ(parsers.script.opened, (std::vector<TableContentParser::Opened>{{"c-9", 0, 0, 0, ""}}));
    EXPECT_EQ(shell.uris.size(), 1u) << "a message without a link runs none";
    pop();

    api.on("POST", "/msgcenter/msgcontent",
           vqtest::jsonReply(page(1, {message(30, "liked", contentSubId("c-9"), 77)})));
    list = open(4, 0);
    ASSERT_NE(list, nullptr);
    tapPart(list, rowAt(0), "name", &vqMsgCenterListScene::onUserClicked);
    tapPart(list, rowAt(0), "top", &vqMsgCenterListScene::onUserClicked);
    EXPECT_EQ(people.opened, (std::vector<int>{77, 77}));
}

// A system message taller than its text area makes its cell taller by the difference.
TEST_F(MsgCenterList, ALongSystemMessageGrowsItsCell) {
    api.on("POST", "/msgcenter/msgcontent",
           vqtest::jsonReply(page(2, {message(20, "short"), message(10, std::string(3000, 'w'))})));
    ASSERT_NE(open(1, 0), nullptr);
    CLCBase* shortRow = rowAt(0);
    CLCBase* longRow = rowAt(1);
    const float extra = longRow->getContentSize().height - shortRow->getContentSize().height;
    EXPECT_GT(extra, 0);
    const float header = named("Panel_41", longRow)->getPositionY() - named("Panel_41", shortRow)->getPositionY();
    EXPECT_FLOAT_EQ(extra, header) << "the header moves up with the text";
}

// Messages whose parts are broken still show; what they do not name is not asked for or opened.
TEST_F(MsgCenterList, BrokenMessagesShowWithoutAskingForWhatTheyDoNotName) {
    const std::string huge = R"({"content_id":")" + std::string(70 * 1024, 'c') + R"("})";
    api.on("POST", "/msgcenter/msgcontent",
           vqtest::jsonReply(page(3, {message(30, "not json", "{content_id:"), message(20, "huge", huge),
                                      message(10, std::string(1 << 20, 't'), contentSubId("ok", 2, 3))})));
    vqMsgCenterListScene* list = open(2, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRecords().size(), 3u);
    EXPECT_EQ(list->GetRecords()[0].commentId, -1) << "an unreadable sub_id leaves the defaults";
    EXPECT_EQ(parsers.script.asked, std::vector<std::string>{"ok"}) << "only a named content is asked for";
    EXPECT_EQ("Not loaded", textOf("Label_34", rowAt(0)));
    tapPart(list, rowAt(0), "Label_39", &vqMsgCenterListScene::onCommentTextClicked);
    tapPart(list, rowAt(1), "Label_39", &vqMsgCenterListScene::onCommentTextClicked);
    EXPECT_TRUE(parsers.script.opened.empty());
    tapPart(list, rowAt(2), "Label_39", &vqMsgCenterListScene::onCommentTextClicked);
    ASSERT_EQ(parsers.script.opened.size(), 1u);
    EXPECT_EQ(parsers.script.opened[0].commentText.size(), size_t{1} << 20) << "the text is handed on whole";
}

}  // namespace
