/*
 * Feeds filled-in forms to ApplyLiveBaseForm together with a stored record, then checks both the
 * verdict and what became of the record. The form carries prices and durations as typed text,
 * while the record keeps prices as whole hundredths and times as seconds. The rule behind the
 * tests is all or nothing: a refused form leaves the record as it was, and an accepted one is
 * written in full. Courses are checked for price, duration and start, series for the balance
 * between single and whole price.
 */
#include "features/live/vqLiveBaseForm.h"

#include "features/live/vqLiveItemInfo.h"
#include "tests/features/live/LiveFixture.h"

#include <gtest/gtest.h>

#include <string>

using vqLiveVideoV2::ApplyLiveBaseForm;
using vqLiveVideoV2::vqLiveBaseCheck;
using vqLiveVideoV2::vqLiveBaseForm;
using vqLiveVideoV2::vqLiveItemInfo;

namespace {

constexpr int64_t kStart = 1800000000;

class LiveBaseForm : public live_test::LiveFixture {
protected:
    // Each value differs from what the forms write, so a write that should not have happened shows
    // up. The price 1255 has more digits than the one decimal the form shows, and -1 stands for no
    // price.
    static vqLiveItemInfo Stored() {
        vqLiveItemInfo item;
        item.liveType = 1;
        item.name = "old name";
        item.livePrice = 1255;
        item.livePriceOne = -1;
        item.beginT = 100;
        item.endT = 200;
        item.isReview = true;
        item.reviewPrice = 300;
        item.reviewPriceOne = -1;
        item.recRole = {1};
        return item;
    }
    // Name and teacher carry blanks and a line break to show that they are trimmed. The replay
    // switch is left alone, so an accepted course loses the stored replay offer.
    static vqLiveBaseForm Course(const char* price, const char* hours, const char* minutes) {
        vqLiveBaseForm form;
        form.name = "  Fractions \n";
        form.hasPrice = true;
        form.price = price;
        form.hasTeacher = true;
        form.teacherName = " Li ";
        form.roles = {3, 1};
        form.hasReviewPrice = true;
        form.timed = true;
        form.begin = kStart;
        form.hours = hours;
        form.minutes = minutes;
        return form;
    }
};

TEST_F(LiveBaseForm, CoursePricesAndDurationsAreCheckedBeforeAnythingIsWritten) {
    // Prices are written times 100: 0.1 gives 10, and empty text gives -1, not 0. The text 12.6 is
    // how the stored 1255 is shown, so it keeps 1255 and does not become 1260, while 12.5 is a
    // real change to 1250. Both limits are allowed themselves, as are exactly 8 hours and exactly
    // 5 minutes. Empty hours count as zero, but a letter is refused.
    const struct {
        const char* price;
        const char* hours;
        const char* minutes;
        vqLiveBaseCheck::Result result;
        std::string message;
        int32_t written;  // the price written when the check passes
    } cases[] = {
        {"0.1", "1", "0", vqLiveBaseCheck::kOk, "", 10},
        {"10000", "1", "0", vqLiveBaseCheck::kOk, "", 1000000},
        {"0", "1", "0", vqLiveBaseCheck::kOk, "", 0},
        {"", "1", "0", vqLiveBaseCheck::kOk, "", -1},
        {"12.6", "1", "0", vqLiveBaseCheck::kOk, "", 1255},  // the stored price as it was shown
        {"12.5", "1", "0", vqLiveBaseCheck::kOk, "", 1250},
        {"10000.1", "1", "0", vqLiveBaseCheck::kMessage, "at most 10000", 0},
        {"99999999999", "1", "0", vqLiveBaseCheck::kMessage, "at most 10000", 0},
        {"0.05", "1", "0", vqLiveBaseCheck::kMessage, "at least 0.1", 0},
        {"1e30", "1", "0", vqLiveBaseCheck::kMessage, "at least 0.1", 0},
        {"1", "8", "0", vqLiveBaseCheck::kOk, "", 100},
        {"1", "8", "1", vqLiveBaseCheck::kMessage, "5 min to 8 h", 0},
        {"1", "0", "5", vqLiveBaseCheck::kOk, "", 100},
        {"1", "0", "4", vqLiveBaseCheck::kMessage, "5 min to 8 h", 0},
        {"1", "x", "30", vqLiveBaseCheck::kMessage, "5 min to 8 h", 0},
        {"1", "", "30", vqLiveBaseCheck::kOk, "", 100},
    };
    for (const auto& c : cases) {
        // A fresh record for each case, so no write from an earlier one can hide a fault.
        vqLiveItemInfo item = Stored();
        const vqLiveBaseCheck check = ApplyLiveBaseForm(Course(c.price, c.hours, c.minutes), &item);
        const std::string what = std::string(c.price) + " " + c.hours + ":" + c.minutes;
        EXPECT_EQ(c.result, check.result) << what;
        EXPECT_EQ(c.message, check.message) << what;
        if (c.result != vqLiveBaseCheck::kOk) {
            // The name in the form is valid, yet it must not be written when the price or the
            // duration is refused.
            EXPECT_EQ("old name", item.name) << what;
            EXPECT_EQ(1255, item.livePrice) << what;
            EXPECT_EQ(100, item.beginT) << what;
            EXPECT_EQ(300, item.reviewPrice) << what;
            continue;
        }
        EXPECT_EQ("Fractions", item.name) << what;
        EXPECT_EQ("Li", item.teacherName) << what;
        EXPECT_EQ(c.written, item.livePrice) << what;
        EXPECT_EQ(kStart, item.beginT) << what;
        // atoi turns empty hours into 0, so an empty field with 30 minutes ends 1800 seconds after
        // the start.
        EXPECT_EQ(kStart + std::atoi(c.hours) * 3600 + std::atoi(c.minutes) * 60, item.endT) << what;
        EXPECT_EQ((std::vector<int32_t>{3, 1}), item.recRole) << what;
        // The replay switch was not ticked: the offer and its prices go.
        EXPECT_FALSE(item.isReview) << what;
        EXPECT_EQ(-1, item.reviewPrice) << what;
    }
}

TEST_F(LiveBaseForm, AMissingStartAsksForTheStartAndWritesNothing) {
    vqLiveItemInfo item = Stored();
    vqLiveBaseForm form = Course("1", "1", "0");
    // Zero means that no start was chosen. It has a result of its own, apart from the messages.
    form.begin = 0;
    EXPECT_EQ(vqLiveBaseCheck::kFlashStart, ApplyLiveBaseForm(form, &item).result);
    EXPECT_EQ("old name", item.name);
    EXPECT_EQ(100, item.beginT);
}

TEST_F(LiveBaseForm, SeriesPricesKeepTheSingleLessonBelowItsLimitAndNotFreeAlone) {
    // A single lesson may cost 500 at most. It may be free only if the whole series is free too: 0
    // with 0 passes, 0 with 12 or with an empty price does not.
    const struct {
        const char* one;
        const char* whole;
        bool review;
        std::string message;
    } cases[] = {
        {"500", "100", false, ""},       {"500.1", "100", false, "at most 500"},
        {"0", "", false, "single free"}, {"0", "12", false, "single free"},
        {"0", "0", false, ""},           {"0", "12", true, "single replay free"},
        {"1", "12", true, ""},
    };
    for (const auto& c : cases) {
        vqLiveItemInfo item = Stored();
        item.liveType = 4;
        vqLiveBaseForm form;
        form.name = "Series";
        form.hasPrice = form.hasPriceOne = true;
        form.review = c.review;
        // With replay on, the lesson prices are fixed at the valid pair 5 and 1, so a message can
        // come only from the replay prices. With replay off, the tested pair goes into both places
        // and only the lesson prices may raise one.
        form.price = c.review ? "5" : c.whole;
        form.priceOne = c.review ? "1" : c.one;
        form.hasReviewPrice = form.hasReviewPriceOne = true;
        form.reviewPrice = c.whole;
        form.reviewPriceOne = c.one;
        const vqLiveBaseCheck check = ApplyLiveBaseForm(form, &item);
        EXPECT_EQ(c.message, check.message) << c.one << " " << c.whole << " " << c.review;
        if (!c.message.empty())
            continue;
        // A series has no start or duration of its own here.
        EXPECT_EQ(100, item.beginT);
        EXPECT_EQ(c.review, item.isReview);
        // The accepted replay case has a single price of 1, stored as 100. Without replay the
        // price is cleared to -1.
        EXPECT_EQ(c.review ? 100 : -1, item.reviewPriceOne);
    }
}

}  // namespace
