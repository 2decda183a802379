#pragma once

#include "engine/core/CCObject.h"
#include "features/live/vqLiveBarrage.h"
#include "features/live/vqLiveCommentConfig.h"
#include "features/live/vqLiveDraftFile.h"
#include "features/live/vqLiveItemInfo.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class vqJson;
class vqJsonNode;
class vqHttpResponse;

namespace vqLiveVideoV2 {

// The ticked filter options of a list request: the first and second option lists and the states; a list
// that is empty or starts with -1 sets no limit.
struct vqLiveFilters {
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    std::vector<int32_t> states;
};

// The request hub of one visit of the live lessons, shared by every screen of it (each retains it): the
// remote calls of the lesson server, the filter texts and rights it announces, the working record of the
// create flow and the local drafts. UI thread only.
class vqLiveData : public cocos2d::CCObject {
public:
    static constexpr const char* kPath = "/live2/newlive/newlive.ashx";
    static constexpr int kAppId = 1068;
    static constexpr int kPageSize = 4;
    static constexpr int kTimeoutSeconds = 100;
    // The extra state option of lesson lists: ended lessons with a replay.
    static constexpr int kPlaybackState = 3 | 256;

    vqLiveData();
    ~vqLiveData() override;
    vqLiveData(const vqLiveData&) = delete;
    vqLiveData& operator=(const vqLiveData&) = delete;

    // Drafts. loadDrafts is false when the file's version is not ours; saveDrafts false when the file
    // could not be written (the list in memory keeps the change).
    bool loadDrafts();
    bool saveDrafts();
    bool saveDraft(vqLiveItemInfo* record);
    // Removes the draft of that id and saves; false when it could not be saved.
    bool removeDraft(const std::string& id);
    void clearDrafts();
    const std::vector<vqLiveItemInfo*>& drafts() const { return m_drafts; }

    // One remote call on the lesson path, with the waiting box unless told otherwise; false (nothing shown,
    // no answer) when it was not queued.
    bool postRequest(const char* method, vqJson* params, cocos2d::CCObject* target, SEL_HttpResponse callback,
                     void* userData, bool withWaitingBox = true);
    bool requestFilterKeys(cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData);
    bool parseFilterKeys(int status, vqHttpResponse* response);
    void clearFilterTexts();
    // The zone where the user holds the power of the live lessons, the negated id of an organisation
    // granting it, or 0.
    static int32_t findPatrolZone();
    bool requestLiveInfo(vqLiveItemInfo* item, cocos2d::CCObject* target, SEL_HttpResponse callback,
                         void* userData, bool withWaitingBox = true);
    bool parseLiveInfo(vqLiveItemInfo* item, int status, vqHttpResponse* response);
    bool requestDeleteLive(vqLiveItemInfo* item, cocos2d::CCObject* target, SEL_HttpResponse callback);
    static bool parseResultFlag(int status, vqHttpResponse* response);
    // The reply that passed the "c" check (the waiting box hidden first); null otherwise.
    static vqJson* checkedReply(int status, vqHttpResponse* response);
    // The payload "v" of a reply that passed the "c" check (the waiting box hidden first); null otherwise.
    static vqJson* checkedPayload(int status, vqHttpResponse* response);
    bool requestLiveList(int cursor, bool lessons, bool mine, bool extraFlag, const vqLiveFilters& filters,
                         cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData = nullptr);
    bool requestForbidStream(const std::string& liveId, cocos2d::CCObject* room, SEL_HttpResponse callback);
    bool requestBuy(vqLiveItemInfo* item, const std::vector<int32_t>& liveSubs,
                    const std::vector<int32_t>& replaySubs, cocos2d::CCObject* target,
                    SEL_HttpResponse callback);
    static bool parseBuyReply(std::string* text, int32_t* code, int status, vqHttpResponse* response);
    bool requestMeetingMembers(vqLiveItemInfo* item, cocos2d::CCObject* room, SEL_HttpResponse callback);
    static bool parseIdList(std::vector<int32_t>* ids, int status, vqHttpResponse* response);
    bool requestAddMeetingUser(vqLiveItemInfo* item, cocos2d::CCObject* room, SEL_HttpResponse callback,
                               bool withWaitingBox = true);

    // Supervise mode and the patrol permission of the visit.
    bool isSupervising() const;
    void setSupervising(bool on);
    bool hasPatrolPermission() const;
    void setPatrolPermission(bool on);

    const int32_t draftVersion = vqLiveDraftFile::kVersion;
    vqLiveItemInfo workingRecord;
    std::map<int32_t, std::map<int32_t, std::string>> filterTexts;
    bool listDirty = false;
    bool super = false;
    bool canCreateLive = false;
    bool canCreateMeeting = false;
    bool isBlack = false;
    // A bullet comment over the video of the room or its full-screen player, at most "max_barrage_count"
    // of the app configuration (1 ... 1,000, else 100) at once.
    void addBarrage(const std::string& line);
    vqLiveBarrage& barrage() { return m_barrage; }
    // Parts of the visit's copy of the live lessons' comment configuration; null without one. A copy, as
    // the session reads the configuration again whenever it likes.
    vqJson* appConf = nullptr;
    vqJson* config = nullptr;
    vqJsonNode* methods = nullptr;  // the "method" array
    int32_t patrolKind = 0;
    int32_t patrolZoneId = 0;
    int32_t presetState = -1;
    int32_t nextDraftId = 0;

private:
    vqLiveCommentConfig m_comments;
    // A call of a meeting's members: "v1" its id, "v2" 1 in supervise mode.
    bool postMeetingCall(const char* method, vqLiveItemInfo* item, cocos2d::CCObject* room,
                         SEL_HttpResponse callback, bool withWaitingBox = true);
    void sortDrafts();
    vqLiveItemInfo* findDraft(const std::string& id) const;

    vqLiveDraftFile m_draftFile;
    std::vector<vqLiveItemInfo*> m_drafts;
    vqLiveBarrage m_barrage;
};

}  // namespace vqLiveVideoV2
