#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One courseware file of a first-design lesson.
struct vqLegacyAttachment {
    std::string unique;
    std::string name;
    // Named by the user's own draft or picked by him: only such a file is uploaded from this computer.
    bool fromDraft = false;
};

// The values of a first-design lesson, with their defaults.
struct vqLegacyLiveFields {
    int32_t liveType = 0;
    std::string id;
    std::string name;
    int32_t owner = 0;
    int64_t beginT = 0;
    int64_t endT = 0;
    int64_t tmViewenter = 0;
    int64_t tmLiverenter = 0;
    int64_t tmRoomclose = 0;
    std::string teacherName;
    std::string headImg;
    std::string img;
    std::string introduce;
    std::string detail;
    std::string teacherDetail;
    // The introductions were written on this computer (by their editor), so the files they name there are
    // the user's own; a draft's always are. Never set by a server's reply.
    bool localContent = false;
    std::vector<vqLegacyAttachment> attach;
    std::string scope;
    std::vector<int32_t> grade;
    std::vector<int32_t> recRole;
    int32_t appId = 1068;
    int32_t subTag = 0;
    int32_t subject = -1;
    int32_t livePrice = -1;
    std::string streamAdd;
    std::string streamKey;
    std::string customerAdd;
    std::string customerKey;
    std::string customerSd;
    std::string customerLd;
    int32_t joinNum = 0;
    int32_t onlineNum = 0;
    bool isBuy = false;
    bool super = false;
    std::string orderNo;
    int32_t orderState = 0;
    int32_t liveState = 1;
    int32_t privilege = 0;
    std::string reviewUrl;
    bool isReview = false;
    int32_t cid = 0;
    std::string chatIp;
    int32_t chatPort = 0;
    int32_t limitNum = 0;
    // The chat room's own limit ("limited_num").
    int32_t limitedNum = 0;
    bool isDraft = false;
    int64_t saveTime = 0;
    std::vector<int32_t> meetingMembers;
    bool membersLoaded = false;
    bool hostFlag = false;
    // Set by the cell for a user who may start the broadcaster: the room opens at the host's time.
    bool mayBroadcast = false;
    // Whose "type" codes the draft this record was read from holds; a new draft is the first design's.
    int32_t draftDesign = 1;
};

// A lesson (type 0) or meeting (any other type) of the first design, as its lesson server and the shared
// draft file describe it. It has no series, sub-lessons, replay prices, recordings, hosts or aides, and
// carries the channel (app id and sub-tag) that an embedding feature lists. UI thread only.
class vqLiveItemInfo : public cocos2d::CCObject, public vqLegacyLiveFields {
public:
    static constexpr int kCourse = 0;
    static constexpr int kMeeting = 1;
    static constexpr int kAppId = 1068;
    // The designs whose "type" codes a draft holds.
    static constexpr int kFirstDesign = 1;
    static constexpr int kSecondDesign = 2;

    vqLiveItemInfo() = default;
    vqLiveItemInfo(const vqLiveItemInfo& other) : cocos2d::CCObject(), vqLegacyLiveFields(other) {}
    // Copies the lesson, never the object's identity.
    vqLiveItemInfo& operator=(const vqLiveItemInfo& other) {
        static_cast<vqLegacyLiveFields&>(*this) = other;
        return *this;
    }
    static vqLiveItemInfo* create();

    void reset() { static_cast<vqLegacyLiveFields&>(*this) = vqLegacyLiveFields(); }
    // A list element or a detail reply; always true.
    bool readFromDetail(vqJson* json);
    // The detail reply's introductions and courseware.
    void readExtras(vqJson* json);
    // The draft form (resets first). False for a draft this design cannot show: a second-design series.
    bool readFromJson(vqJson* json);
    // The draft form, its "type" in the codes of the design the draft came from.
    void writeToJson(vqJson* json) const;
    void writeBasicTag(vqJson* json) const;

    void getPlayUrl(std::string* url, int quality) const;
    bool isHost() const;
    bool canEnterRoom() const;
    bool isMeeting() const { return liveType != kCourse; }
    // A draft or a lesson not started yet; with "-super-editor" any lesson not on air.
    bool canEdit(bool superEditor) const {
        return isDraft || liveState == 1 || (superEditor && liveState != 2);
    }
};

// The "timestamp" of the last first-design lesson read from the server, apart from the second design's.
int64_t LegacyLiveServerTime();
void SetLegacyLiveServerTime(int64_t time);
