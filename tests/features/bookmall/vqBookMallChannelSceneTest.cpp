/*
 * Checks a channel's book list in its two forms: a grid with two books per row, and limited-time
 * rows with a countdown each. Canned pages come from Books, a test opens the scene and asks for
 * further pages by firing the list's own event, and Rows turns the cells into short strings to
 * compare. Paging state is read from the screen: pages loaded, books held and whether more may
 * follow.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "engine/core/CCScene.h"
#include "features/bookmall/channel/vqBookMallChannelScene.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

// Makes a successful page of count books with ids from first upward, named "B" and the id. A
// non-empty extra goes into each book and must begin with a comma.
std::string Books(int first, int count, const std::string& extra = "") {
    std::string books;
    for (int i = first; i < first + count; ++i)
        books += std::string(i > first ? "," : "") + R"({"Id":)" + std::to_string(i) + R"(,"ProductName":"B)" +
                 std::to_string(i) + R"(","RealPrice":100,"OriginalPrice":200)" + extra + "}";
    return R"({"result":0,"data":[)" + books + "]}";
}

class BookMallChannel : public BookMallFixture {
protected:
    // Opens channel 7 and waits until the expected pages are in and the waiting dialog is gone;
    // null stands for any failure on the way.
    vqBookMallChannelScene* open(bool limitedTime, int pages = 1) {
        cocos2d::CCScene* scene = vqBookMallChannelScene::scene("Poems", limitedTime, 7);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* channel = static_cast<vqBookMallChannelScene*>(scene->getUserData());
        return harness.stepUntil([&] { return channel->pagesLoaded() == pages; }) && settle() ? channel : nullptr;
    }
    // Fires the event for the next page directly, so no scrolling is needed.
    void showNext(vqBookMallChannelScene* channel) {
        channel->list()->Fire(CListView::kShowNext, channel->list(), nullptr);
    }
    // The list below its header cell, as "B1+B2" per grid row or "B1" per limited-time row.
    static std::vector<std::string> Rows(vqBookMallChannelScene* channel) {
        std::vector<std::string> rows;
        // Cell 0 is the header, so the rows begin at 1.
        for (int i = 1; i < channel->list()->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(channel->list()->GetNodeAt(i));
            CLCBase* left = row ? row->FindByName("book_1") : nullptr;
            CLCBase* right = row ? row->FindByName("book_2") : nullptr;
            // A grid row is known by its "book_1" child; without one the row is read as a
            // limited-time row.
            rows.push_back(left ? Text(left, "Label_43") + (right ? "+" + Text(right, "Label_43") : "")
                                : Text(row, "Label_34_0"));
        }
        return rows;
    }
};

// Five books make two full rows and a half one. Five is below the page size of 18, so no further
// page is asked for.
TEST_F(BookMallChannel, AGridPageOfFiveBooksGivesThreeRowsAndEndsThePaging) {
    api.on("GET", "/bookmall/GetChannelProduct", vqtest::jsonReply(Books(1, 5)));
    vqBookMallChannelScene* channel = open(false);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(api.requestsTo("/bookmall/GetChannelProduct").front().query, "channelId=7&pageSize=18&pageIndex=1");
    EXPECT_EQ(Text(static_cast<CLCBase*>(channel->rootControl), "Label_6"), "Poems");
    EXPECT_EQ(Rows(channel), (std::vector<std::string>{"B1+B2", "B3+B4", "B5"}));
    EXPECT_FALSE(channel->paging());
    CLCBase* full = CLCBase::AsControl(channel->list()->GetNodeAt(1));
    CLCBase* half = CLCBase::AsControl(channel->list()->GetNodeAt(3));
    ASSERT_TRUE(full && half);
    EXPECT_EQ(full->layoutSubOrder, 2) << "a row with two books is marked full";
    EXPECT_EQ(half->layoutSubOrder, 1);
    EXPECT_EQ(half->layoutOrder, 2);
    CLCBase* right = full->FindByName("book_2");
    ASSERT_NE(right, nullptr);
    EXPECT_FLOAT_EQ(right->getPositionX(), full->getContentSize().width - 20 - 510)
        << "the right book mirrors the left margin";

    // Touches are given in world coordinates, so the centre of the book is converted from its own
    // space.
    const cocos2d::CCPoint middle = right->convertToWorldSpace(
        cocos2d::CCPoint(right->getContentSize().width / 2, right->getContentSize().height / 2));
    harness.touchBegin(middle);
    harness.steps(2);
    EXPECT_EQ(harness.director().getRunningScene()->getUserData(), channel) << "a touch opens nothing until it ends";
    harness.touchEnd(middle);
    harness.steps(2);
    // User data is a void pointer, which dynamic_cast does not accept; the static step to CCObject
    // makes the type test possible.
    auto* detail = dynamic_cast<vqBookMallDetailScene2*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserData()));
    EXPECT_NE(detail, nullptr) << "a tap on a book opens its detail";
}

// Page 2 fails on its first request and works afterwards, page 1 is full and later pages are
// empty, so failure, repeat and end are met in one run.
TEST_F(BookMallChannel, AFullPageKeepsPagingUntilAnEmptyPageAndAPageAskedTwiceCountsOnce) {
    std::atomic<int> secondPages{0};
    api.on("GET", "/bookmall/GetChannelProduct", [&](const vqtest::RecordedRequest& request) {
        const std::string page = request.queryValue("pageIndex");
        if (page == "1")
            return vqtest::jsonReply(Books(1, 18));
        // The counter moves only for page 2, as the left side is tested first; being atomic, it
        // also holds if the server runs the handler on its own thread.
        if (page == "2" && ++secondPages == 1)
            return vqtest::jsonReply(R"({"result":1,"msg":"busy"})");
        if (page == "2")
            return vqtest::jsonReply(Books(19, 18));
        return vqtest::jsonReply(R"({"result":0,"data":[]})");
    });
    vqBookMallChannelScene* channel = open(false);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(Rows(channel).size(), 9u);
    EXPECT_TRUE(channel->paging());

    showNext(channel);
    ASSERT_TRUE(api.waitForRequests(2));
    ASSERT_TRUE(settle());
    harness.steps(3);
    // The page number moves only on success, so the next request asks for page 2 again.
    EXPECT_EQ(channel->pagesLoaded(), 1) << "a failed page changes nothing";
    EXPECT_EQ(channel->books().size(), 18u);

    // Both requests leave before a frame has run, so both ask for page 2. The second reply must be
    // dropped, or books 19 to 36 would appear twice and give 54.
    showNext(channel);
    showNext(channel);
    ASSERT_TRUE(api.waitForRequests(4));
    ASSERT_TRUE(harness.stepUntil([&] { return channel->pagesLoaded() == 2; }));
    ASSERT_TRUE(settle());
    harness.steps(3);
    EXPECT_EQ(channel->books().size(), 36u) << "the second page, asked twice, is taken once";
    EXPECT_EQ(Rows(channel).back(), "B35+B36");
    EXPECT_EQ(api.requestsTo("/bookmall/GetChannelProduct").back().queryValue("pageIndex"), "2");
    EXPECT_TRUE(channel->paging());

    // An empty page still counts as loaded, so pagesLoaded reaches 3 while the 36 books stay in 18
    // rows.
    showNext(channel);
    ASSERT_TRUE(harness.stepUntil([&] { return channel->pagesLoaded() == 3; }));
    EXPECT_FALSE(channel->paging()) << "the empty page ends the paging";
    EXPECT_EQ(Rows(channel).size(), 18u);
}

// Each case opens its own channel with one book and compares the time left at once and a second
// later. The countdown depends on the reply's NowDate, not on the device clock.
TEST_F(BookMallChannel, LimitedTimeRowsCountDownUntilTheirOfferEnds) {
    struct Case {
        const char* book;
        const char* days;
        const char* hours;
        const char* minutes;
        const char* seconds;
        bool countdownShown;
        const char* secondsLater;
    };
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. From 31 December to 1 February are 1 + 31
    // = 32 days, and a second later the seconds wrap from 00 to 59. The ended offer stays at 00,
    // while the book of Type 1 goes from 05 to 04 with its countdown hidden.
    const Case cases[] = {
        // 90061 seconds left.
        {R"("Type":0,"NowDate":"2027-01-01 00:00:00","EndDate":"2027-01-02 01:01:01")", "01", "01", "01", "01", true, "00"},
        // Past the 32-bit seconds of 2038.
        {R"("Type":0,"NowDate":"2037-12-31 00:00:00","EndDate":"2038-02-01 00:00:00")", "32", "00", "00", "00", true,
         "59"},
        // Ended: the layout's texts stay.
        {R"("Type":0,"NowDate":"2027-01-02 00:00:00","EndDate":"2027-01-02 00:00:00")", "00", "00", "00", "00", false, "00"},
        // Not a limited offer.
        {R"("Type":1,"NowDate":"2027-01-01 00:00:00","EndDate":"2027-01-01 00:00:05")", "00", "00", "00", "05", false, "04"},
    };
    for (const Case& c : cases) {
        api.on("GET", "/bookmall/GetChannelProduct", vqtest::jsonReply(Books(1, 1, std::string(",") + c.book)));
        vqBookMallChannelScene* channel = open(true);
        ASSERT_NE(channel, nullptr) << c.book;
        EXPECT_EQ(api.requestsTo("/bookmall/GetChannelProduct").back().queryValue("pageSize"), "6");
        EXPECT_FALSE(channel->paging()) << "a page below six books is the last";
        ASSERT_EQ(Rows(channel), std::vector<std::string>{"B1"});
        CLCBase* row = CLCBase::AsControl(channel->list()->GetNodeAt(1));
        // The labels run days, hours, minutes, seconds; the seconds are in the one without a final
        // number.
        const std::string shown = Text(row, "Label_41_1_2") + ":" + Text(row, "Label_41_1_3") + ":" +
                                  Text(row, "Label_41_1_4") + ":" + Text(row, "Label_41_1");
        EXPECT_EQ(shown, std::string(c.days) + ":" + c.hours + ":" + c.minutes + ":" + c.seconds) << c.book;
        EXPECT_EQ(row->FindByName("Panel_40")->isVisible(), c.countdownShown) << c.book;
        // The countdown panel and this label exclude each other, so exactly one of them is
        // visible.
        EXPECT_EQ(row->FindByName("Label_41_0")->isVisible(), !c.countdownShown) << c.book;
        harness.advance(1.0f);
        EXPECT_EQ(Text(row, "Label_41_1"), c.secondsLater) << "a second later: " << c.book;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(BookMallChannel, TheBuyButtonOfALimitedTimeRowOpensTheBook) {
    api.on("GET", "/bookmall/GetChannelProduct", vqtest::jsonReply(Books(41, 1)));
    vqBookMallChannelScene* channel = open(true);
    ASSERT_NE(channel, nullptr);
    // The detail request is refused on purpose: the test needs only its productId, which must be
    // the id of the row's book.
    api.on("GET", "/bookmall/GetProductInfo", vqtest::jsonReply(R"({"result":1,"msg":"gone"})"));
    CLCBase* row = CLCBase::AsControl(channel->list()->GetNodeAt(1));
    ASSERT_NE(row, nullptr);
    click(row->FindByName("Button_125"));
    ASSERT_TRUE(harness.stepUntil([&] { return !api.requestsTo("/bookmall/GetProductInfo").empty(); }));
    EXPECT_EQ(api.requestsTo("/bookmall/GetProductInfo").front().queryValue("productId"), "41");
}

}  // namespace
