/*
 * Carries the editor's values into a lesson record in two stages. Price, app and sub-tag are first
 * worked out in local variables, and either of two checks can return a message key. Only then are
 * the fields assigned, so a refusal leaves the record as it was.
 */
#include "features/live/legacy/vqLegacyLiveBaseForm.h"

#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/vqLiveFormats.h"
#include "features/live/vqLivePriceInput.h"

namespace {

constexpr int32_t kMaxPrice = 1000;
constexpr int32_t kMinHundredths = 10;
constexpr int32_t kOwnApp = 1068;
constexpr int32_t kReadingClubApp = 1133;

// The price to store, or the message key that refuses it.
const char* ReadPrice(const vqLegacyLiveBaseForm& form, int32_t* price) {
    // Returning null without setting the price means keeping it: the caller has already filled it
    // with the stored one. An empty field below takes the same way.
    if (!form.hasPrice)
        return nullptr;
    const auto reading = vqLiveVideoV2::ReadLivePrice(form.price, kMaxPrice, *price);
    switch (reading.result) {
        case vqLiveVideoV2::vqLivePriceReading::kEmpty:
            return nullptr;
        case vqLiveVideoV2::vqLivePriceReading::kTooBig:
            return "@msg_livevideo_price_toobig";
        // Text that is not a number shares its message with a price that is too small.
        case vqLiveVideoV2::vqLivePriceReading::kNotANumber:
            return "@msg_livevideo_price_toosmall";
        case vqLiveVideoV2::vqLivePriceReading::kOk:
            break;
    }
    // Zero is accepted, 1 to 9 hundredths are refused, and 10 is the lowest price above zero.
    if (reading.hundredths > 0 && reading.hundredths < kMinHundredths)
        return "@msg_livevideo_price_toosmall";
    *price = reading.hundredths;
    return nullptr;
}

int32_t SubTag(const vqLegacyLiveBaseForm& form, int32_t stored) {
    // Only the two lowest bits belong to the form; the higher ones are kept. A stored 13 with just
    // the second tag ticked becomes 12, then 14. Without the channel row both bits are cleared,
    // and 13 becomes 12.
    int32_t tag = stored & ~3;
    if (form.hasChannel && form.tags[0])
        tag |= 1;
    if (form.hasChannel && form.tags[1])
        tag |= 2;
    return tag;
}

}  // namespace

std::string ApplyLegacyLiveBaseForm(const vqLegacyLiveBaseForm& form, vqLiveItemInfo* item) {
    int32_t price = item->livePrice;
    // Has to stay ahead of the first assignment to the record, like the tag check below.
    if (const char* refused = ReadPrice(form, &price))
        return refused;
    const int32_t appId = form.hasChannel && form.channel ? kReadingClubApp : kOwnApp;
    const int32_t subTag = SubTag(form, item->subTag);
    if (appId == kReadingClubApp && subTag == 0)
        return "@msg_livevideo_reader_tag_empty";
    item->name = vqLiveVideoV2::TrimmedLiveText(form.name);
    item->livePrice = price;
    // Teacher and cover are written only when their rows were shown; the name, roles, scope,
    // grades and subject are always overwritten.
    if (form.hasTeacher) {
        item->teacherName = vqLiveVideoV2::TrimmedLiveText(form.teacherName);
        item->headImg = form.teacherImage;
    }
    if (form.hasCover)
        item->img = form.cover;
    item->recRole = form.roles;
    item->appId = appId;
    item->subTag = subTag;
    item->scope = form.scope;
    item->grade = form.grades;
    item->subject = form.subject;
    return std::string();
}
