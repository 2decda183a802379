/*
 * Opens the notice detail against canned server replies and checks what it shows, asks for and
 * lets the user do. The fixture answers the content, scope and statistics requests; a test
 * replaces any of these before it calls open, which pushes the screen and waits until its requests
 * are answered. Rights depend on three inputs that the case tables vary: whether the notice was
 * received, its limittype bits, and the zone in which the user holds the notice power. Tests that
 * loop over cases pop the screen after each one, so that the next starts from the fixture's own
 * scene.
 */
#include "features/notices/current/CNoticeDetail.h"
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/current/RequestBuilder.h"

#include "engine/core/CCLabelTTF.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingGlobalEvents.h"
#include "tests/features/notices/NoticeScreens.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bean_notice::CNoticeInfo;
using namespace vqtest;

constexpr const char* kContent = "/notice/base/getnoticecontent";
constexpr const char* kScope = "/notice/base/getnoticescopev2";
constexpr const char* kStat = "/notice/stat/getnoticestat";

// The content travels as a string inside the JSON reply, even when it is JSON itself. Building the
// reply with vqJson takes care of the escaping and lets tests serve broken content inside a
// well-formed reply.
std::string ContentReply(const std::string& content) {
    vqJson body;
    body.setInt("result", 0);
    body.getObject("data", true)->setStdString("content", content);
    std::string text;
    body.toString(&text);
    return text;
}

class NoticeDetail : public NoticeScreenFixture {
protected:
    void SetUp() override {
        NoticeScreenFixture::SetUp();
        // These replies hold until a test registers another for the same path. They must be in
        // place before open, which sends the requests.
        reply("GET", kContent,
              ContentReply(R"({"list":[{"type":10,"content":"Bring water","text":"Bring water"}]})"));
        reply("GET", kScope, R"({"result":0,"data":{"scope":[{"type":32,"id":601,"role":1}]}})");
        reply("GET", kStat, R"({"result":0,"data":{"scopestat":{}}})");
    }
    // Goes through the JSON form of the source, so the record is filled by the same ParseJson that
    // reads server data. Whether it was received is not part of that JSON and is given to create.
    CNoticeInfo* record(const NoticeRecord& source, bool received) {
        vqJson json;
        EXPECT_TRUE(json.parse(source.Json().c_str()));
        CNoticeInfo* notice = CNoticeInfo::create(received);
        notice->ParseJson(&json);
        return notice;
    }
    // The detail of the notice, once its first requests were answered.
    enum class Opened { FromList, FromMessageCentre, Shared };
    // Waits until no request is in flight and then steps once more, so that rows built from the
    // last answer are in the list when the caller looks. Replies have to be registered before this
    // call.
    CNoticeDetail* open(CNoticeInfo* notice, Opened how = Opened::FromList) {
        cocos2d::CCScene* made = how == Opened::Shared
                                     ? CNoticeDetail::sceneForShared(notice)
                                     : CNoticeDetail::scene(notice, how == Opened::FromMessageCentre);
        CNoticeDetail* detail = push<CNoticeDetail>(made);
        EXPECT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
        harness.step();
        return detail;
    }
    // Makes a record that the caller does not get to see. Tests that check the record afterwards,
    // such as the one for confirming, create it themselves and use the other overload.
    CNoticeDetail* open(const NoticeRecord& source, bool received, Opened how = Opened::FromList) {
        return open(record(source, received), how);
    }
    // Order and sub-keys of the detail's rows.
    std::vector<std::pair<int, int>> keys(CNoticeDetail* detail) {
        // The pairs come in the order of the list's rows, so a comparison checks the sequence as
        // well as the keys.
        std::vector<std::pair<int, int>> found;
        for (CLCBase* row : rows(detail->GetList()->listView))
            found.emplace_back(row->layoutOrder, row->layoutSubOrder);
        return found;
    }
};

TEST_F(NoticeDetail, TheBottomBarShowsConfirmToReceiversAndEditAsNewToHoldersOfTheNoticePower) {
    struct Case {
        bool received;
        int limittype;
        int powerZone;
        bool confirm;
        bool edit;
        bool bar;
    };
    // Confirm needs a received notice whose limittype has bit 1 set, and editing needs a power
    // zone, where -1 means none. The bar shows when at least one button does: {true, 3, 5} has
    // both, {true, 0, -1} has neither and hides the bar.
    const Case cases[] = {
        {true, 1, -1, true, false, true},    {true, 0, -1, false, false, false},
        {false, 1, 5, false, true, true},    {true, 3, 5, true, true, true},
        {false, 0, -1, false, false, false},
    };
    for (const Case& c : cases) {
        setNoticePower(c.powerZone);
        NoticeRecord source{"n1"};
        source.limittype = c.limittype;
        CNoticeDetail* detail = open(source, c.received);
        ASSERT_NE(detail, nullptr);
        const std::string label = std::to_string(c.received) + "/" + std::to_string(c.limittype);
        EXPECT_EQ(detail->GetConfirmButton()->isVisible(), c.confirm) << label;
        EXPECT_EQ(detail->GetEditButton()->isVisible(), c.edit) << label;
        EXPECT_EQ(detail->GetBottomBar()->isVisible(), c.bar) << label;
        // True when exactly one button is visible. The middle is (120 + 600) / 2 = 360, and both
        // buttons are placed there, including the hidden one.
        if (c.confirm != c.edit) {
            // One button alone stands in the middle of the two places (120 and 600 in the layout).
            EXPECT_FLOAT_EQ(detail->GetConfirmButton()->getPositionX(), 360) << label;
            EXPECT_FLOAT_EQ(detail->GetEditButton()->getPositionX(), 360) << label;
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(NoticeDetail, ConfirmingTellsTheServiceAndShowsTheConfirmedState) {
    reply("GET", "/notice/base/confirmnotice", R"({"result":0})");
    // The space in the id shows that the query is encoded: "n 1" has to arrive as "n+1".
    NoticeRecord source{"n 1"};
    source.limittype = 1;
    CNoticeInfo* notice = record(source, true);
    CNoticeDetail* detail = open(notice);
    // The click event is fired on the button itself, so the test does not depend on where the
    // layout puts it.
    detail->GetConfirmButton()->event.Fire(vqEvents::kClicked, detail->GetConfirmButton(), nullptr);
    ASSERT_TRUE(waitForRequestsTo("/notice/base/confirmnotice", 1));
    EXPECT_EQ(requestsTo("/notice/base/confirmnotice")[0].query, "noticeid=n+1");
    // The detail works on the very record passed to it, so the confirmation can be read from the
    // test's own pointer.
    ASSERT_TRUE(harness.stepUntil([&] { return notice->IsConfirmed(); }));
    EXPECT_EQ(detail->GetConfirmButton()->title, "Confirmed");

    // A refused confirmation changes nothing.
    reply("GET", "/notice/base/confirmnotice", R"({"result":7,"msg":"Closed."})");
    // A second record from the same source, since the first one is confirmed by now.
    CNoticeInfo* other = record(source, true);
    CNoticeDetail* second = open(other);
    second->GetConfirmButton()->event.Fire(vqEvents::kClicked, second->GetConfirmButton(), nullptr);
    // The log still holds the first confirmation, so two requests mean that the second has been
    // sent.
    ASSERT_TRUE(waitForRequestsTo("/notice/base/confirmnotice", 2));
    // The refusal must have been handled before the check below; an unconfirmed record would
    // otherwise prove nothing.
    ASSERT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
    EXPECT_FALSE(other->IsConfirmed());
}

TEST_F(NoticeDetail, OnlyTheAuthorTopLevelManagersAndPublishersMayDelete) {
    struct Case {
        bool received;
        int creator;
        int powerZone;
        bool deletable;
    };
    // For a received notice by someone else, power in zone 3 is not enough while zone 0, the top
    // level, is. Being the creator suffices without any power, and so does a notice that was not
    // received but published.
    const Case cases[] = {
        {true, 7, -1, false}, {true, 7, 3, false},  {true, kNoticeUser, -1, true},
        {true, 7, 0, true},   {false, 7, -1, true},
    };
    for (const Case& c : cases) {
        setNoticePower(c.powerZone);
        NoticeRecord source{"n1"};
        source.creator = c.creator;
        CNoticeDetail* detail = open(source, c.received);
        // A missing right means that there is no button at all, so the pointer is compared and not
        // its visibility.
        EXPECT_EQ(detail->GetDeleteButton() != nullptr, c.deletable)
            << c.received << " " << c.creator << " " << c.powerZone;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(NoticeDetail, ADeleteAfterTheQuestionMarksTheListsAndCloses) {
    reply("GET", "/notice/base/deletenotice", R"({"result":0})");
    // Listens before the screen is opened, so that no change event can be missed.
    vqtest::RecordingGlobalEvents marks(vqEvents::kNoticesChanged);
    CNoticeDetail* detail = open(NoticeRecord{"n1"}, false);
    ASSERT_NE(detail->GetDeleteButton(), nullptr);
    detail->GetDeleteButton()->event.Fire(vqEvents::kClicked, detail->GetDeleteButton(), nullptr);
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@share_delete_confirm"});
    // Cancelling must leave the server untouched. The same button is then used again, which also
    // shows that the question can be asked twice.
    dialogs.press(DialogAnswer::Cancel);
    harness.step();
    EXPECT_TRUE(requestsTo("/notice/base/deletenotice").empty());
    detail->GetDeleteButton()->event.Fire(vqEvents::kClicked, detail->GetDeleteButton(), nullptr);
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(waitForRequestsTo("/notice/base/deletenotice", 1));
    ASSERT_TRUE(harness.stepUntil([&] { return !marks.values.empty(); }));
    // Comparing the whole list also proves that the event was fired once.
    EXPECT_EQ(marks.values, std::vector<intptr_t>{255});
    ASSERT_FALSE(dialogs.toasts.empty());
    EXPECT_EQ(dialogs.toasts.back().text, "@msg_news_delete_success");
    // Closing may take a further frame after the toast; the fixture's scene is on top again
    // afterwards.
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), scene);
}

TEST_F(NoticeDetail, StatisticsAreAskedOnlyForNoticesTheUserPublishedOrManages) {
    // A received notice without any power: no statistics request may have been logged by the time
    // the screen has settled.
    open(NoticeRecord{"r1"}, true);
    EXPECT_TRUE(requestsTo(kStat).empty());
    CNoticeDetail* published = open(NoticeRecord{"p1"}, false);
    ASSERT_EQ(requestsTo(kStat).size(), 1u);
    EXPECT_EQ(requestsTo(kStat)[0].query, "noticeid=p1&scopetype=0&scopeid=0");
    // The statistics follow the scope, which follows the content.
    const std::vector<RecordedRequest> all = server.requests();
    std::vector<std::string> order;
    for (const RecordedRequest& request : all) {
        // The log also holds the requests for "r1" from the first screen, so they are filtered by
        // the id in the query.
        if (request.query.find("p1") != std::string::npos)
            order.push_back(request.path);
    }
    EXPECT_EQ(order, (std::vector<std::string>{kContent, kScope, kStat}));
    EXPECT_NE(published->GetStatBackRow(), nullptr);
}

TEST_F(NoticeDetail, ContentOfTheTopicFormTakesAKeyPerTopicAndBrokenListsShowNothing) {
    struct Case {
        std::string content;
        std::vector<std::pair<int, int>> offsets;  // from the content's key
    };
    // Topics step by 100. With topic0 at 0 they start at 100, giving 100 and 200; with topic0 at 1
    // the first one takes 0 and the next 100. The stray "x" is skipped and uses up no key. Text
    // that is not JSON becomes a single row at {0, 0}, a topic form behind a leading tag is still
    // recognised, and a list that breaks off gives no rows.
    const Case cases[] = {
        {R"({"topic0":0,"topiclist":[{"content":"First"},{"content":"Second"}]})", {{100, 1}, {200, 1}}},
        {R"({"topic0":1,"topiclist":[{"content":"First"},"x",{"content":"Second"}]})", {{0, 1}, {100, 1}}},
        {R"(<p>Plain words</p>)", {{0, 0}}},
        {R"(<p>{"topic0":0,"topiclist":[{"content":"Inside"}]})", {{100, 1}}},
        {R"({"list":[{"type":10,"content":"cut)", {}},
        {R"(not json at all)", {{0, 0}}},
    };
    for (const Case& c : cases) {
        reply("GET", kContent, ContentReply(c.content));
        CNoticeDetail* detail = open(NoticeRecord{"n1"}, true);
        const int base = detail->GetContentOrderKey();
        std::vector<std::pair<int, int>> content;
        for (const auto& [order, sub] : keys(detail)) {
            // Other parts of the screen have rows in the same list, so just the 1000 keys from the
            // content's own key onwards are kept.
            if (order >= base && order < base + 1000)
                content.emplace_back(order - base, sub);
        }
        EXPECT_EQ(content, c.offsets) << c.content;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(NoticeDetail, ShareSummariesStopAtEightyColumnsOnWholeCharacters) {
    struct Case {
        std::string text;
        std::string summary;
    };
    // A Chinese character counts as two columns. Fifty of them make 100 columns and are cut to
    // forty, which is 80, whereas plain letters are cut after eighty.
    std::string cjk;
    for (int i = 0; i < 50; ++i)
        cjk += "通";
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "通";
    // Exactly 80 columns stay as they are, and the dots come on top of the 80 when text is cut.
    // Leading blanks and line breaks are dropped without a replacement, so "Hello" and "world"
    // join into one word.
    const Case cases[] = {
        {std::string(100, 'a'), std::string(80, 'a') + "..."},
        {cjk, forty + "..."},
        {"  \r\nHello\nworld", "Helloworld"},
        {std::string(80, 'b'), std::string(80, 'b')},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNoticeDetail::MakeSummary(c.text), c.summary) << c.text;
}

TEST_F(NoticeDetail, ShareHandsTheSheetTheTitleSummaryAndLinkOfTheNotice) {
    // Two text items show that the summary joins them without adding anything: the space before
    // "and" comes from the second item itself.
    reply("GET", kContent,
          ContentReply(R"({"list":[{"type":10,"content":"Bring water","text":"Bring water"},)"
                       R"({"type":10,"content":" and a hat","text":" and a hat"}]})"));
    CNoticeDetail* detail = open(NoticeRecord{"n7"}, true);
    detail->ShareNotice();
    ASSERT_EQ(comments.shares.size(), 1u);
    EXPECT_EQ(comments.shares[0].appId, 1005);
    EXPECT_EQ(comments.shares[0].kind, vqCommentServices::kShareWebPage);
    EXPECT_EQ(comments.shares[0].link, "vqshell://notice?id=n7");
    EXPECT_EQ(comments.shares[0].title, "Sports day");
    EXPECT_EQ(comments.shares[0].summary, "Bring water and a hat");
}

TEST_F(NoticeDetail, ARangeWithAnUnknownNameIsBuiltAgainASecondLater) {
    // The range names a user, 77, and a group, 5. The second half of a key in the name table tells
    // them apart: false for the user and true for the group.
    reply("GET", kScope, R"({"result":0,"data":{"scope":[{"type":128,"id":77},{"type":64,"id":5}]}})");
    names.names[{5, true}] = "Choir";
    CNoticeDetail* detail = open(NoticeRecord{"n1"}, true);
    EXPECT_EQ(detail->GetRangeLabel()->GetDisplayText(), "To: #(U77) Choir ");
    names.names[{77, false}] = "Lin";
    // The extra tenth of a second carries the clock past the retry time, so rounding cannot leave
    // the timer just short of firing.
    harness.advance(CNoticeDetail::kRangeRetrySeconds + 0.1f);
    EXPECT_EQ(detail->GetRangeLabel()->GetDisplayText(), "To: Lin Choir ");
}

TEST_F(NoticeDetail, TheCommentBlockFollowsTheNoticesCommentSwitchAndTheTopPower) {
    struct Case {
        int limittype;
        int powerZone;
        bool allowed;
        bool manages;
    };
    // Bit 2 of limittype allows comments: 2 and 3 have it, 0 does not. Managing them takes the
    // power in zone 0. A block is made in every case, even where commenting is not allowed.
    const Case cases[] = {{2, -1, true, false}, {0, -1, false, false}, {3, 0, true, true}};
    for (const Case& c : cases) {
        setNoticePower(c.powerZone);
        NoticeRecord source{"n1"};
        source.limittype = c.limittype;
        // Emptied before opening, so that the count and the first entry belong to the current
        // case.
        comments.blocks.clear();
        open(source, true);
        ASSERT_EQ(comments.blocks.size(), 1u) << c.limittype;
        EXPECT_EQ(comments.blocks[0].commentAllowed, c.allowed) << c.limittype;
        EXPECT_EQ(comments.blocks[0].managesComments, c.manages) << c.limittype;
        EXPECT_EQ(comments.blocks[0].contentId, "n1");
        EXPECT_EQ(comments.blocks[0].appId, 1005);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(NoticeDetail, TheMessageCentresViewHasNoRangeStatisticsConfirmOrComments) {
    NoticeRecord source{"m1"};
    // In the ordinary view these bits would allow confirming and comments, and a published notice
    // would load statistics. Their absence below is therefore due to the message centre's view and
    // not to the record.
    source.limittype = 3;
    CNoticeDetail* detail = open(source, false, Opened::FromMessageCentre);
    EXPECT_TRUE(detail->IsMessageCentre());
    EXPECT_EQ(requestsTo(kContent).size(), 1u);
    EXPECT_TRUE(requestsTo(kScope).empty());
    EXPECT_TRUE(requestsTo(kStat).empty());
    EXPECT_TRUE(comments.blocks.empty());
    // The bar and the confirm button are not created here, unlike in the ordinary view, where they
    // exist and are hidden.
    EXPECT_EQ(detail->GetBottomBar(), nullptr);
    EXPECT_EQ(detail->GetConfirmButton(), nullptr);
    EXPECT_EQ(detail->titleText->GetDisplayText(), "Message");
    harness.director().popScene();
    harness.steps(2);
}

TEST_F(NoticeDetail, ASharedNoticeThatIsDeletedOrCannotBeLoadedCloses) {
    NoticeRecord deleted{"s1"};
    // Status 2 in the fetched record marks the notice as deleted. The record passed to the screen
    // carries just the id, so the screen can learn this from the server alone.
    deleted.status = 2;
    reply("GET", "/notice/base/getnoticeinfo",
          R"({"result":0,"data":{"noticeinfo":)" + deleted.Json() + "}}");
    CNoticeInfo* shared = CNoticeInfo::create(true);
    shared->noticeid = "s1";
    CNoticeDetail* detail = open(shared, Opened::Shared);
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@notice_already_deleted"});
    // The content is not asked for once the fetched record turns out to be deleted.
    EXPECT_TRUE(requestsTo(kContent).empty());
    // The screen waits for the answer to its box and closes after it.
    dialogs.press(DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), scene);

    reply("GET", "/notice/base/getnoticeinfo", R"({"result":5,"msg":"Gone."})");
    CNoticeInfo* missing = CNoticeInfo::create(true);
    missing->noticeid = "s2";
    // The returned pointer is not used, because the screen closes by itself when the notice cannot
    // be loaded.
    open(missing, Opened::Shared);
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), scene);

    NoticeRecord fine{"s3"};
    reply("GET", "/notice/base/getnoticeinfo", R"({"result":0,"data":{"noticeinfo":)" + fine.Json() + "}}");
    CNoticeInfo* found = CNoticeInfo::create(true);
    found->noticeid = "s3";
    CNoticeDetail* shown = open(found, Opened::Shared);
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), shown);
    EXPECT_EQ(shown->GetTitleLabel()->GetDisplayText(), "Sports day");
    // The log covers the two earlier openings as well, so one request means that neither of them
    // asked for content.
    EXPECT_EQ(requestsTo(kContent).size(), 1u);
}

TEST_F(NoticeDetail, AHugeContentStillShowsEveryItemAndAOneMegabyteText) {
    vqJson content;
    for (int i = 0; i < 10000; ++i) {
        auto* item = new vqJson();
        item->setInt("type", 10);
        item->setStdString("text", "item " + std::to_string(i));
        content.appendObjectToArray("list", item, true);
    }
    auto* big = new vqJson();
    big->setInt("type", 10);
    // 1 << 20 is 1,048,576 characters, put in a single item after the 10,000 short ones.
    big->setStdString("text", std::string(1 << 20, 'x'));
    content.appendObjectToArray("list", big, true);
    std::string text;
    ASSERT_TRUE(content.toString(&text));
    reply("GET", kContent, ContentReply(text));
    CNoticeDetail* detail = open(NoticeRecord{"n1"}, true);
    int items = 0;
    // List items share the content's key and do not get one each as topics do, so comparing with
    // that key counts them: 10,000 + 1 = 10,001.
    for (const auto& [order, sub] : keys(detail))
        items += order == detail->GetContentOrderKey() ? 1 : 0;
    EXPECT_EQ(items, 10001);
}

}  // namespace

namespace {

TEST_F(NoticeDetail, ATitleTooLongForOneLineTakesTwoInASmallerFontAndIsCutToThem) {
    // Zero marks the first pass. The short title has to come first, because its height and font
    // size are the measures for the long one.
    float oneLine = 0, font = 0;
    for (const std::string& title : {std::string("Sports day"), std::string(400, 'W')}) {
        NoticeRecord source{"n1"};
        source.title = title;
        CNoticeDetail* detail = open(source, true);
        ASSERT_NE(detail, nullptr);
        CLCText* label = detail->GetTitleLabel();
        ASSERT_NE(label, nullptr);
        const std::string shown = label->GetLabel()->getString();
        if (oneLine == 0) {
            // The short title as the layout has it.
            oneLine = label->getContentSize().height;
            font = label->fontSize;
            EXPECT_EQ(shown, title);
        } else {
            // The long title gets twice the height of one line and a font two sizes smaller, both
            // relative to what the first pass recorded.
            EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * oneLine);
            EXPECT_FLOAT_EQ(label->fontSize, font - 2);
            // Guards the substr below: size() is unsigned, so subtracting 2 from a shorter text
            // would wrap around to a huge position.
            ASSERT_GT(shown.size(), 2u);
            EXPECT_EQ(shown.substr(shown.size() - 2), "..");
            // The drawn text itself must fit into the two lines, not merely the box around it.
            EXPECT_LE(label->GetLabel()->getContentSize().height, label->getContentSize().height);
        }
        harness.director().popScene();
        harness.step();
    }
}

}  // namespace
