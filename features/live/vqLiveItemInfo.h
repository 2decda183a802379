#pragma once

#include "engine/core/CCObject.h"
#include "features/live/vqLiveSubInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class vqJson;
class CLCBase;

namespace vqLiveVideoV2 {

// One courseware file of a lesson.
struct LiveAttachment {
    std::string unique;
    std::string name;
    bool fromDraft = false;
};

// A lesson, meeting or series as the lesson server and the local drafts describe it. Shared by retain and
// release; assignment copies the lesson, never the object's identity. UI thread only.
class vqLiveItemInfo : public cocos2d::CCObject, public MediaInfo {
public:
    static constexpr int kCourse = 1;
    static constexpr int kMeeting = 2;
    static constexpr int kSeries = 4;

    vqLiveItemInfo() { reset(); }
    vqLiveItemInfo(const vqLiveItemInfo& other) : cocos2d::CCObject(), MediaInfo(other) { *this = other; }
    vqLiveItemInfo& operator=(const vqLiveItemInfo& other);
    static vqLiveItemInfo* create();

    void reset();
    // A list element or a detail reply; always true.
    bool readFromDetail(vqJson* json);
    // The detail reply's courseware, introductions, hosts, aides and sub-lessons.
    void readExtras(vqJson* json);
    // The draft form (resets first).
    void readFromJson(vqJson* json);
    void writeToJson(vqJson* json) const;
    // The publish request's "basic_tag"; false (nothing written) when a time does not fit the server's
    // 32-bit form.
    bool writeBasicTag(vqJson* json) const;
    void writeSubLives(vqJson* json) const;

    void getPlayUrl(std::string* url, int quality, bool* live) const;
    bool isHost() const;
    // The host side: the host, or bit 0 or 1 of the privilege.
    bool isHostSide() const;
    bool canEnterRoom() const;
    bool canEnterSubRoom(const SubLiveInfo& sub) const;
    bool areAllSubsBought() const;
    bool areSubsFree() const;
    SubLiveInfo* findCurrentSub();
    const SubLiveInfo* findCurrentSub() const;
    bool isEnded() const { return liveState == 3 || liveState == 5; }
    // The watching, watched, wanting or bought count in the layout's text of that name, right-aligned in
    // the layout; a meeting not on air hides it.
    void showCountText(CLCBase* layout, const char* widgetName) const;

    int32_t liveType;
    std::string id;
    std::string name;
    int32_t owner;
    int64_t beginT;
    int64_t endT;
    int64_t tmViewenter;
    int64_t tmLiverenter;
    int64_t tmRoomclose;
    std::string teacherName;
    std::string headImg;
    std::string img;
    std::string introduce;
    std::string detail;
    std::string teacherDetail;
    std::vector<LiveAttachment> attach;
    std::string scope;
    std::vector<int32_t> grade;
    std::vector<int32_t> recRole;
    int32_t subject;
    int32_t livePrice;
    int32_t joinNum;
    int32_t onlineNum;
    bool isBuy;
    bool super;
    int32_t liveState;
    std::string reviewUrl;
    bool isReview;
    int32_t privilege;
    int32_t reviewPrice;
    int32_t livePriceOne;
    int32_t reviewPriceOne;
    std::vector<std::string> liverBak;
    std::vector<std::string> aides;
    bool isBuyReview;
    int32_t subCount;
    SubLiveInfo subCurrent;
    bool isDraft;
    int64_t saveTime;
    std::vector<int32_t> meetingMembers;
    bool membersLoaded;
    int32_t replayPos;
    std::vector<SubLiveInfo> subLive;
    // A recording picked on this computer (its resource name is `recUrl`), uploaded when the lesson is
    // published. Only the user's own drafts keep it; the server never names one.
    std::string recLocal;

private:
    void readBasicTag(vqJson* tag);
    void takeCurrentSubWhenUnset();
};

// The "timestamp" of the last lesson read from the server; the entry tests compare against it.
int64_t LiveLastServerTime();
void SetLiveLastServerTime(int64_t time);

}  // namespace vqLiveVideoV2
