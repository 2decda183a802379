/*
 * Turns the texts and switches of an editor form into values for a lesson record, refusing the
 * form at the first problem. A `Checker` carries the outcome through the run: once it has failed,
 * later price and conflict checks do nothing, so the first message stands. The record's stored
 * prices are read during the checks and overwritten only after the last of them, so the checks
 * must stay ahead of the assignments. Prices are held in hundredths, with -1 for "not set" and 0
 * for free; times are in seconds.
 */
#include "features/live/vqLiveBaseForm.h"

#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLivePriceInput.h"
#include "runtime/vqTextTables.h"

#include <cstdlib>

namespace vqLiveVideoV2 {
namespace {

constexpr int32_t kMaxWholePrice = 10000;
constexpr int32_t kMaxOnePrice = 500;
constexpr int32_t kMinHundredths = 10;
constexpr int64_t kMinDuration = 5 * 60;
constexpr int64_t kMaxDuration = 8 * 3600;
constexpr size_t kMaxDurationDigits = 3;

class Checker {
public:
    bool failed() const { return check.result != vqLiveBaseCheck::kOk; }

    // An empty or absent field is "not set" (-1), never an error.
    int32_t price(bool present, const std::string& text, int32_t maxUnits, int32_t stored) {
        if (failed() || !present)
            return -1;
        // A reading of 1 to 9 hundredths is refused as below 0.1, while 0 passes as free. The
        // value returned after a failure does not matter, since the caller stops before using it.
        const vqLivePriceReading reading = ReadLivePrice(text, maxUnits, stored);
        if (reading.result == vqLivePriceReading::kTooBig)
            fail(FormatMsgString(&scratch, GetMsgString("@msg_livevideo_price_toobig_v2"), maxUnits));
        else if (reading.result == vqLivePriceReading::kNotANumber ||
                 (reading.result == vqLivePriceReading::kOk && reading.hundredths > 0 &&
                  reading.hundredths < kMinHundredths))
            fail(FormatMsgString(&scratch, GetMsgString("@msg_livevideo_price_toosmall_v2"), 0.1));
        return reading.hundredths;
    }

    // A single price of 0 makes no sense while the whole series is not free.
    void conflict(int32_t one, int32_t whole, const char* key) {
        // Anything but 0 for the whole series conflicts, so a price that is not set (-1) does too.
        if (!failed() && one == 0 && whole != 0)
            fail(GetRscString(key));
    }

    // Reads the hours field as well. At most three digits keep the value below 1000, so atoi
    // cannot overflow; an empty text passes and counts as 0.
    int64_t minutesOf(const std::string& text) {
        if (text.size() > kMaxDurationDigits || text.find_first_not_of("0123456789") != std::string::npos) {
            fail(GetMsgString("@msg_livevideo_too_long_time"));
            return 0;
        }
        return std::atoi(text.c_str());
    }

    void fail(const std::string& message) {
        check.result = vqLiveBaseCheck::kMessage;
        check.message = message;
    }

    vqLiveBaseCheck check;
    std::string scratch;
};

}  // namespace

vqLiveBaseCheck ApplyLiveBaseForm(const vqLiveBaseForm& form, vqLiveItemInfo* item) {
    Checker c;
    const int32_t price = c.price(form.hasPrice, form.price, kMaxWholePrice, item->livePrice);
    const int32_t priceOne = c.price(form.hasPriceOne, form.priceOne, kMaxOnePrice, item->livePriceOne);
    if (form.hasPriceOne)
        c.conflict(priceOne, price, "@living_price_one_conflict");
    // Without form.review these stay -1 and replace what the record held.
    int32_t reviewPrice = -1;
    int32_t reviewPriceOne = -1;
    if (form.review) {
        reviewPrice = c.price(form.hasReviewPrice, form.reviewPrice, kMaxWholePrice, item->reviewPrice);
        reviewPriceOne =
            c.price(form.hasReviewPriceOne, form.reviewPriceOne, kMaxOnePrice, item->reviewPriceOne);
        if (form.hasReviewPriceOne)
            c.conflict(reviewPriceOne, reviewPrice, "@living_review_price_one_conflict");
    }
    int64_t end = 0;
    if (form.timed && !c.failed()) {
        // Hours 1 and minutes 30 give 5400 seconds, inside the range of 300 to 28800; hours 8 and
        // minutes 1 give 28860 and are refused.
        const int64_t length = c.minutesOf(form.hours) * 3600 + c.minutesOf(form.minutes) * 60;
        end = form.begin + length;
        // A missing start is looked at before the length, and it returns its own result without a
        // message text.
        if (!c.failed() && form.begin <= 0)
            c.check.result = vqLiveBaseCheck::kFlashStart;
        else if (!c.failed() && (length > kMaxDuration || length < kMinDuration))
            c.fail(GetMsgString("@msg_livevideo_too_long_time"));
    }
    // Nothing has been written up to here and no check follows, which makes the write all or
    // nothing.
    if (c.failed())
        return c.check;
    item->name = TrimmedLiveText(form.name);
    item->livePrice = price;
    item->livePriceOne = priceOne;
    if (form.hasTeacher) {
        item->teacherName = TrimmedLiveText(form.teacherName);
        item->headImg = form.teacherImage;
    }
    if (form.hasCover)
        item->img = form.cover;
    item->scope = form.scope;
    item->grade = form.grades;
    item->subject = form.subject;
    item->recRole = form.roles;
    item->isReview = form.review;
    item->reviewPrice = reviewPrice;
    item->reviewPriceOne = reviewPriceOne;
    if (form.timed) {
        item->beginT = form.begin;
        item->endT = end;
    }
    if (form.hasRecording) {
        // A recording without an address is none.
        item->isRec = form.recorded && !form.recordingUrl.empty();
        item->recUrl = item->isRec ? form.recordingUrl : "";
        item->recLocal = item->isRec ? form.recordingFile : "";
    }
    return c.check;
}

}  // namespace vqLiveVideoV2
