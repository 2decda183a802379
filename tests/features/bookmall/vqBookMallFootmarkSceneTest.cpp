/*
 * Serves two pages of footprints to the footmark screen and compares its list with the expected
 * day headers and books. Seen builds the replies, open brings the screen up after its first
 * request, loadAll pages to the end and Rows turns the list into plain strings. Headers are
 * identified by their day key, which a test of its own checks against fixed times. The last test
 * covers a reply without footprints.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "engine/core/CCScene.h"
#include "features/bookmall/footprints/vqBookMallFootmarkScene.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

constexpr const char* kFootprints = "/bookmall/GetFootPrint";

// Footprint elements: each book id with the time it was seen.
std::string Seen(const std::vector<std::pair<int, const char*>>& books) {
    std::string elements;
    // The comma depends on whether text is there already, so the first element gets none and an
    // empty list gives "data":[].
    for (const auto& [id, when] : books)
        elements += std::string(elements.empty() ? "" : ",") + R"({"ProductBaseInfo":{"Id":)" + std::to_string(id) +
                    R"(,"ProductName":"B)" + std::to_string(id) + R"(","RealPrice":100,"OriginalPrice":200,"Type":1},)" +
                    R"("CountInCart":0,"UpdateDate":")" + when + "\"}";
    return R"({"result":0,"data":[)" + elements + "]}";
}

class BookMallFootprints : public BookMallFixture {
protected:
    // A blank scene goes in first so that the screen has something beneath it. The result is null
    // when the screen can't be made or its first page doesn't arrive and settle, so callers must
    // check it.
    vqBookMallFootmarkScene* open() {
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        vqBookMallFootmarkScene* footprints = vqBookMallFootmarkScene::create();
        if (footprints == nullptr)
            return nullptr;
        harness.director().pushScene(CEasyScene::SceneHolding(footprints));
        harness.step();
        return harness.stepUntil([&] { return !api.requestsTo(kFootprints).empty(); }) && settle() ? footprints
                                                                                                    : nullptr;
    }
    // The condition also does the work: on a step where more pages remain and no waiting dialog is
    // up, it fires the list's show-next event. Holding back while the dialog is shown keeps it
    // from asking again before the last answer is in.
    bool loadAll(vqBookMallFootmarkScene* footprints) {
        return harness.stepUntil([&] {
            if (footprints->paging() && !dialogs.waitingShown)
                footprints->list()->Fire(CListView::kShowNext, footprints->list(), nullptr);
            return !footprints->paging() && !dialogs.waitingShown;
        });
    }
    // "#" and the day's key for a header, the book's name for a book.
    static std::vector<std::string> Rows(vqBookMallFootmarkScene* footprints) {
        // A header is known by its Label_154 and is printed with its layoutOrder, which holds the
        // day key. Cells that are no controls are left out.
        std::vector<std::string> rows;
        for (int i = 0; i < footprints->list()->GetCellCount(); ++i)
            if (CLCBase* row = CLCBase::AsControl(footprints->list()->GetNodeAt(i)))
                rows.push_back(row->FindByName("Label_154") ? "# " + std::to_string(row->layoutOrder)
                                                            : Text(row, "Label_34_0"));
        return rows;
    }
};

// 2027-01-02 00:00:00 UTC is 1798848000.
TEST_F(BookMallFootprints, DaysGetAHeaderEachAndABookSeenTwiceIsListedAtItsFirstTime) {
    api.on("GET", kFootprints, [](const vqtest::RecordedRequest& request) {
        if (request.queryValue("pageIndex") == "1")
            return vqtest::jsonReply(Seen({{1, "2027-01-03 10:00:00"}, {2, "2027-01-03 08:00:00"},
                                           {3, "2027-01-02 12:00:00"}, {4, "2027-01-02 00:00:00"},
                                           {5, "2027-01-01 09:00:00"}, {6, "2027-01-01 08:00:00"}}));
        // Answers any page index but 1. Book 3 comes again with an older date; if it were kept, a
        // further header, 1798675200, would appear for 30 December.
        return vqtest::jsonReply(Seen({{3, "2026-12-30 10:00:00"}, {7, "2026-12-31 23:00:00"}}));
    });
    vqBookMallFootmarkScene* footprints = open();
    ASSERT_NE(footprints, nullptr);
    ASSERT_TRUE(loadAll(footprints));
    // A key is the midnight that ends the day: book 1, seen on 3 January, falls under 4 January
    // 00:00, which is 1799020800. Book 4 was seen at exactly 1798848000, the same number as the
    // key of 1 January, and so it lands under that header.
    const std::vector<std::string> expected = {
        "# 1799020800", "B1", "B2", "# 1798934400", "B3",
        "# 1798848000", "B4", "B5", "B6",  // a footprint at midnight sorts below the day before's header
        "# 1798761600", "B7"};
    EXPECT_EQ(Rows(footprints), expected) << "book 3 of the second page is listed once, at its first time";
    EXPECT_EQ(Text(static_cast<CLCBase*>(footprints->rootControl), "Label_6"), GetRscString("@bookmall_my_footmark"));
    EXPECT_EQ(api.requestsTo(kFootprints).front().query, "pageSize=6&pageIndex=1");
}

TEST_F(BookMallFootprints, DayKeysAreTheEndOfTheDayInUtc) {
    // A time on a midnight belongs to the day it begins, so 86400 gives 172800. The case -1 needs
    // division that rounds down: rounding toward zero would give 86400 instead of 0.
    const std::pair<int64_t, int> cases[] = {
        {0, 86400}, {86399, 86400}, {86400, 172800}, {-1, 0}, {1798848000, 1798934400}};
    for (const auto& [time, key] : cases)
        EXPECT_EQ(vqBookMallFootmarkScene::DayKey(time), key) << time;
}

TEST_F(BookMallFootprints, NoFootprintsShowTheTallEmptyRowWithoutTheCartButton) {
    api.on("GET", kFootprints, vqtest::jsonReply(R"({"result":0,"data":[]})"));
    vqBookMallFootmarkScene* footprints = open();
    ASSERT_NE(footprints, nullptr);
    harness.steps(2);
    ASSERT_EQ(footprints->list()->GetCellCount(), 1);
    CLCBase* empty = CLCBase::AsControl(footprints->list()->GetNodeAt(0));
    EXPECT_EQ(Text(empty, "Label_154"), GetRscString("@bookmall_footmark_empty"));
    EXPECT_FLOAT_EQ(empty->getContentSize().height, 100 * vqBookMallFootmarkScene::kEmptyRowScale);
    EXPECT_FALSE(footprints->cartButton()->isVisible());
}

}  // namespace
