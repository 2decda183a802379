/*
 * Loads the mall's home page from canned channel replies and checks the rows it builds, its
 * paging, its ad banner and the way from a channel header to the channel's screen. Channel and
 * Books write the JSON, SetUp serves it by page index, and open waits until the first page has
 * been taken in. The function shown flattens the list into strings, so one comparison covers
 * order, grouping and the books in a row. Ads come from a recorder that is registered as the ad
 * service for the life of the fixture.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "engine/core/CCScene.h"
#include "features/bookmall/channel/vqBookMallChannelScene.h"
#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "testing/RecordingAds.h"
#include "testing/ScopedService.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

// Ids run from 1 in each call, so books of different channels share ids and names; B1 turns up
// under both C1 and C4.
std::string Books(int count) {
    std::string books;
    for (int i = 1; i <= count; ++i)
        books += std::string(i > 1 ? "," : "") + R"({"Id":)" + std::to_string(i) + R"(,"ProductName":"B)" +
                 std::to_string(i) + R"(","RealPrice":100})";
    return "[" + books + "]";
}

std::string Channel(int id, int type, int books) {
    return R"({"ChannelInfo":{"Id":)" + std::to_string(id) + R"(,"ChannelName":"C)" + std::to_string(id) +
           R"(","ChannelType":)" + std::to_string(type) + R"(},"Products":)" + Books(books) + "}";
}

class BookMallHome : public BookMallFixture {
protected:
    void SetUp() override {
        BookMallFixture::SetUp();
        // The first page mixes the cases: a channel with an odd number of books, one of type 2, an
        // element without ChannelInfo, a channel without books and one of type 0. The second page
        // adds one channel, and later pages are empty.
        api.on("GET", "/bookmall/GetAllChannelProduct", [](const vqtest::RecordedRequest& request) {
            if (request.queryValue("pageIndex") == "1")
                return vqtest::jsonReply(R"({"result":0,"data":[)" + Channel(1, 1, 5) + "," + Channel(2, 2, 2) +
                                         R"(,{"Products":[]},)" + Channel(3, 1, 0) + "," + Channel(4, 0, 1) + "]}");
            if (request.queryValue("pageIndex") == "2")
                return vqtest::jsonReply(R"({"result":0,"data":[)" + Channel(5, 1, 2) + "]}");
            return vqtest::jsonReply(R"({"result":0,"data":[]})");
        });
    }
    // Returns null if the scene can't be made or page 1 doesn't arrive and settle, so callers must
    // check before using the list.
    vqBookMallHomeScene* open() {
        cocos2d::CCScene* scene = vqBookMallHomeScene::scene(nullptr);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* home = static_cast<vqBookMallHomeScene*>(scene->getUserData());
        return harness.stepUntil([&] { return home->lastPage() == 1; }) && settle() ? home : nullptr;
    }
    // The list as "#name@order" for headers, "row@order.n:books" for rows and "ad" for the banner.
    std::vector<std::string> shown(vqBookMallHomeScene* home) {
        // The order of the tests decides the kind: Label_41 marks a header, book_1 a row of books,
        // and whatever else is a control counts as the ad. Cells that are no controls are skipped.
        // A row with a single book has no book_2 and prints without the plus sign.
        std::vector<std::string> rows;
        for (int i = 0; i < home->list()->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(home->list()->GetNodeAt(i));
            if (row == nullptr)
                continue;
            const std::string at = "@" + std::to_string(row->layoutOrder);
            if (row->FindByName("Label_41"))
                rows.push_back("#" + Text(row, "Label_41") + at);
            else if (row->FindByName("book_1"))
                rows.push_back("row" + at + "." + std::to_string(row->layoutSubOrder) + ":" +
                               Text(row->FindByName("book_1"), "Label_43") +
                               (row->FindByName("book_2") ? "+" + Text(row->FindByName("book_2"), "Label_43") : ""));
            else
                rows.push_back("ad");
        }
        return rows;
    }

    // The recorder must be declared before its registration, which refers to it. Members are
    // destroyed in reverse, so the registration ends while the recorder still exists.
    vqtest::RecordingAds ads;
    vqtest::ScopedService<vqAdServices> adsRegistered{ads};
};

TEST_F(BookMallHome, ChannelsShowTheirBooksTwoARowAndPageOnce) {
    // Gives the recorder a place for the banner; without one the list starts with a channel
    // header, as the next test shows.
    ads.slotPlaces = {{0, 0}};
    vqBookMallHomeScene* home = open();
    ASSERT_NE(home, nullptr);
    // Five books make three rows, the last with one. C4 stands at 14 and not 12 because channels 2
    // and 3 keep their places in the order although they add no rows.
    const std::vector<std::string> expected = {"ad",          "#C1@11",   "row@11.1:B1+B2", "row@11.2:B3+B4",
                                               "row@11.3:B5", "#C4@14",   "row@14.1:B1"};
    EXPECT_EQ(shown(home), expected) << "a bargain channel and one without books show nothing but still count";
    EXPECT_EQ(home->channels().size(), 4u) << "an element without its channel is skipped";
    ASSERT_FALSE(ads.slotsAsked.empty());
    EXPECT_EQ(ads.slotsAsked[0], (std::vector<int>{1165, 0, 0}));
    const vqtest::RecordedRequest first = api.requestsTo("/bookmall/GetAllChannelProduct").front();
    EXPECT_EQ(first.query, "productNumber=4&pageSize=3&pageIndex=1&version=2");

    // Both events fire before a step lets an answer in, so two requests follow the first one,
    // three in all. Four channels plus the one of page 2 must give five, not six.
    home->list()->Fire(CListView::kShowNext, home->list(), nullptr);
    home->list()->Fire(CListView::kShowNext, home->list(), nullptr);
    ASSERT_TRUE(api.waitForRequests(3));
    ASSERT_TRUE(settle());
    harness.steps(5);
    EXPECT_EQ(home->channels().size(), 5u) << "the same page arriving twice is taken once";
    EXPECT_EQ(home->lastPage(), 2);
}

TEST_F(BookMallHome, NoAdViewGivesNoBanner) {
    vqBookMallHomeScene* home = open();
    ASSERT_NE(home, nullptr);
    // Guards front() below, which must not be called on an empty vector.
    ASSERT_FALSE(shown(home).empty());
    EXPECT_NE(shown(home).front(), "ad");
}

TEST_F(BookMallHome, AChannelHeaderOpensItsChannelLimitedTimeWhenItsTypeIsZero) {
    api.on("GET", "/bookmall/GetChannelProduct", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    vqBookMallHomeScene* home = open();
    ASSERT_NE(home, nullptr);
    for (const auto& [name, id, limitedTime] : {std::tuple{"C1", 1, false}, std::tuple{"C4", 4, true}}) {
        CLCBase* header = nullptr;
        for (int i = 0; i < home->list()->GetCellCount() && header == nullptr; ++i)
            if (CLCBase* row = CLCBase::AsControl(home->list()->GetNodeAt(i)); row && Text(row, "Label_41") == name)
                header = row;
        ASSERT_NE(header, nullptr) << name;
        // The tap needs the header on screen, and C4 stands below the rows of C1, so the list is
        // scrolled first.
        home->list()->ScrollNodeToTop(header);
        harness.step();
        tap(header->FindByName("Panel_43"));
        harness.steps(2);
        auto* channel = dynamic_cast<vqBookMallChannelScene*>(
            static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserData()));
        ASSERT_NE(channel, nullptr) << name;
        EXPECT_EQ(channel->name(), name);
        EXPECT_EQ(channel->channelId(), id);
        EXPECT_EQ(channel->limitedTime(), limitedTime) << name;
        // The channel's own first page must be in before it is popped, so that no request is left
        // open when the next header is tried.
        ASSERT_TRUE(harness.stepUntil([&] { return channel->pagesLoaded() == 1; }));
        harness.director().popScene();
        harness.step();
    }
}

}  // namespace
