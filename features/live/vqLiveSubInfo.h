#pragma once

#include <cstdint>
#include <string>

class vqJson;

namespace vqLiveVideoV2 {

class vqLiveItemInfo;

// The stream, play, chat and recording addresses of a lesson or a sub-lesson.
struct MediaInfo {
    std::string streamAdd;
    std::string streamKey;
    std::string customerAdd;
    std::string customerKey;
    std::string customerLd;
    std::string customerSd;
    int32_t cid = 0;
    std::string chatIp;
    int32_t chatPort = 0;
    int32_t limitedNum = 0;
    bool isRec = false;
    std::string recUrl;

    // The stream, play and chat members of a lesson or sub-lesson reply.
    void readMedia(vqJson* json);
    // The play address for quality 2 (high), 1 (standard) or any other (low); live is false for a recording.
    void getPlayUrl(std::string* url, int quality, bool* live) const;
};

// One sub-lesson of a series.
struct SubLiveInfo : MediaInfo {
    int32_t subId = 0;
    std::string name;
    int64_t beginT = 0;
    int64_t endT = 0;
    // Non-zero: charged. From the server the amount, in a draft a flag.
    int32_t livePrice = 1;
    int32_t reviewPrice = 1;
    bool isBuy = false;
    bool isBuyReview = false;
    int32_t liveState = 1;
    std::string reviewUrl;
    std::string liveId;
    int64_t tmViewenter = 0;
    int64_t tmLiverenter = 0;
    int64_t tmRoomclose = 0;

    void readFromDetail(vqJson* json);
    void readFromJson(vqJson* json, int32_t livePriceOne, int32_t reviewPriceOne);
    void writeToJson(vqJson* json, int32_t livePriceOne, int32_t reviewPriceOne) const;
    bool isEnded() const { return liveState == 3 || liveState == 5; }
    bool needsPurchase(const vqLiveItemInfo& parent) const;
    bool isPaidFor() const;
};

}  // namespace vqLiveVideoV2
