/*
 * Moves sub-lessons and their media addresses between JSON and memory and answers whether one has
 * to be bought. Server details and drafts have separate readers because prices are amounts in the
 * first and mere charged flags in the second. Writing a draft turns the flags back into the
 * series' per-lesson prices.
 */
#include "features/live/vqLiveSubInfo.h"

#include "base/vqJson.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveJsonReads.h"
#include "features/live/vqLiveVisitFlags.h"

namespace vqLiveVideoV2 {

void MediaInfo::readMedia(vqJson* json) {
    limitedNum = json->getInt("limited_num", 0);
    cid = json->getInt("CID", 0);
    streamAdd = LiveString(json, "stream_add");
    streamKey = LiveString(json, "stream_key");
    customerAdd = LiveString(json, "customer_add");
    customerKey = LiveString(json, "customer_key");
    customerSd = LiveString(json, "customer_sd");
    customerLd = LiveString(json, "customer_ld");
    chatIp = LiveString(json, "chat_ip");
    chatPort = LivePort(json, "chat_port");
    isRec = json->getInt("is_rec", 0) > 0;
    // Cleared when there is no recording, so an address from an earlier read does not linger.
    recUrl = isRec ? LiveString(json, "rec_url") : std::string();
}

void MediaInfo::getPlayUrl(std::string* url, int quality, bool* live) const {
    *live = !isRec;
    if (isRec) {
        *url = recUrl;
        return;
    }
    // The three qualities share the base address and differ only in the suffix appended to it.
    const std::string& suffix = quality == 2 ? customerKey : quality == 1 ? customerSd : customerLd;
    *url = customerAdd + suffix;
}

void SubLiveInfo::readFromDetail(vqJson* json) {
    if (!json)
        return;
    subId = json->getInt("sub_id", 0);
    // Without this object the name, times, purchase flags and state keep their earlier values,
    // while the prices and media below are still read.
    if (vqJson* tag = json->getObject("basic_tag", false)) {
        liveId = LiveString(tag, "id");
        name = LiveString(tag, "name");
        beginT = LiveTime32(tag, "begin_t");
        endT = LiveTime32(tag, "end_t");
        tmLiverenter = tag->getInt64("tm_liverenter", 0);
        tmViewenter = tag->getInt64("tm_viewenter", 0);
        tmRoomclose = tag->getInt64("tm_roomclose", 0);
        isBuy = tag->getInt("is_buy", 0) != 0;
        isBuyReview = tag->getInt("is_buy_review", 0) != 0;
        liveState = tag->getInt("live_state", 1);
    }
    livePrice = json->getInt("live_price", 0);
    reviewPrice = json->getInt("review_price", 0);
    reviewUrl = LiveString(json, "review_url");
    readMedia(json);
}

// With livePriceOne 500, a stored live_price of 500 gives 1 and 0 gives 0; with livePriceOne 0
// both give 1.
void SubLiveInfo::readFromJson(vqJson* json, int32_t livePriceOne, int32_t reviewPriceOne) {
    name = LiveString(json, "name");
    beginT = LiveTime32(json, "begin_t");
    endT = LiveTime32(json, "end_t");
    // A draft keeps only whether the sub-lesson is charged; a series without a per-lesson price charges all.
    livePrice = json->getInt("live_price", 0) != 0 || livePriceOne <= 0 ? 1 : 0;
    reviewPrice = json->getInt("review_price", 0) != 0 || reviewPriceOne <= 0 ? 1 : 0;
    isRec = json->getInt("is_rec", 0) > 0;
    recUrl = LiveString(json, "rec_url");
}

// The inverse of readFromJson() for prices: flag 1 with a per-lesson price of 500 writes 500. With
// a price of 0 it writes 0, which the reader turns back into 1.
void SubLiveInfo::writeToJson(vqJson* json, int32_t livePriceOne, int32_t reviewPriceOne) const {
    json->setStdString("live_id", liveId);
    json->setStdString("name", name);
    json->setInt64("begin_t", beginT);
    json->setInt64("end_t", endT);
    json->setInt("live_price", livePrice != 0 ? livePriceOne : 0);
    json->setInt("review_price", reviewPrice != 0 ? reviewPriceOne : 0);
    // Left out for a lesson without a recording; the reader takes a missing is_rec as false.
    if (isRec) {
        json->setInt("is_rec", 1);
        json->setStdString("rec_url", recUrl);
    }
}

// Either kind of purchase, or state 5, rules out buying. Until the parent has ended the live price
// decides; afterwards the review price does, and only if the parent offers review and this
// sub-lesson is in state 3.
bool SubLiveInfo::needsPurchase(const vqLiveItemInfo& parent) const {
    if (isBuy || isBuyReview || liveState == 5)
        return false;
    if (!parent.isEnded())
        return livePrice != 0;
    return parent.isReview && liveState == 3 && reviewPrice != 0;
}

// Looks at the live side only: a bought review does not count here, while a supervising visitor
// passes without paying.
bool SubLiveInfo::isPaidFor() const {
    return isBuy || livePrice == 0 || vqLiveVisitFlags::IsSupervising();
}

}  // namespace vqLiveVideoV2
