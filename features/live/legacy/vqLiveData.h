#pragma once

#include "engine/core/CCObject.h"
#include "features/live/vqLiveBarrage.h"
#include "features/live/vqLiveCommentConfig.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class vqJson;
class vqJsonNode;
class vqHttpResponse;

// The request hub of one first-design visit, shared by every screen of it (each retains it): the remote
// calls on the first design's lesson path, the filter texts and rights, the working record of the create
// flow, the local drafts of the file both designs share, and the channel an embedding feature lists. Its
// supervise flag is its own, gone with the hub. UI thread only.
class vqLiveData : public cocos2d::CCObject {
public:
    static constexpr const char* kPath = "/newlive/newlive.ashx";
    static constexpr int kAppId = vqLiveItemInfo::kAppId;
    static constexpr int kPageSize = 4;
    // "v9" of the user's own lists, whatever the channel.
    static constexpr int kOwnListTag = 255;

    vqLiveData();
    ~vqLiveData() override;
    vqLiveData(const vqLiveData&) = delete;
    vqLiveData& operator=(const vqLiveData&) = delete;

    // Drafts. Every change reads the file again and applies only itself, so that another hub on the same
    // file (of either design) loses nothing; the list follows what the file then holds. False when the
    // file could not be written.
    void loadDrafts();
    bool saveDraft(vqLiveItemInfo* record);
    bool removeDraft(const std::string& id);
    void clearDrafts();
    const std::vector<vqLiveItemInfo*>& drafts() const { return m_drafts; }

    // One remote call on the lesson path with the client's default time-out and the waiting box; false
    // (nothing shown, no answer) when it was not queued.
    bool postRequest(const char* method, vqJson* params, cocos2d::CCObject* target, SEL_HttpResponse callback,
                     void* userData);
    bool requestFilterKeys(cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData);
    bool parseFilterKeys(int status, vqHttpResponse* response);
    void clearFilterTexts();
    bool requestLiveInfo(vqLiveItemInfo* item, cocos2d::CCObject* target, SEL_HttpResponse callback,
                         void* userData);
    bool parseLiveInfo(vqLiveItemInfo* item, int status, vqHttpResponse* response);
    bool requestDeleteLive(vqLiveItemInfo* item, cocos2d::CCObject* target, SEL_HttpResponse callback);
    // A page of the lessons or meetings: page is "v1", the page size "v2".
    bool requestLiveList(int page, int pageSize, bool lessons, bool mine, bool extraFlag,
                         const std::vector<int32_t>& first, const std::vector<int32_t>& second,
                         const std::vector<int32_t>& states, cocos2d::CCObject* target,
                         SEL_HttpResponse callback, void* userData = nullptr);
    bool requestBuy(vqLiveItemInfo* item, cocos2d::CCObject* target, SEL_HttpResponse callback);
    bool requestMeetingMembers(vqLiveItemInfo* item, cocos2d::CCObject* room, SEL_HttpResponse callback);
    bool requestAddMeetingUser(vqLiveItemInfo* item, cocos2d::CCObject* room, SEL_HttpResponse callback);

    // The room's bullet comments over its video, as many at once as the second design's.
    void addBarrage(const std::string& line) { m_barrage.addConfigured(line, appConf); }
    vqLiveVideoV2::vqLiveBarrage& barrage() { return m_barrage; }

    const int32_t draftVersion = 1;
    vqLiveItemInfo workingRecord;
    std::map<int32_t, std::map<int32_t, std::string>> filterTexts;
    bool listDirty = false;
    bool super = false;
    // Supervise mode of this visit: a client-side gate only, the lesson server decides what it allows.
    bool supervising = false;
    bool canCreateLive = false;
    bool canCreateMeeting = false;
    bool isBlack = false;
    // Parts of the visit's copy of the live lessons' comment configuration; null without one.
    vqJson* appConf = nullptr;
    vqJson* config = nullptr;
    vqJsonNode* methods = nullptr;
    int32_t appId = kAppId;
    int32_t subTag = 0;
    int32_t nextDraftId = 0;

private:
    vqLiveCommentConfig m_comments;
    // "v1" the lesson's id, "v2" 1 in supervise mode.
    bool postLessonCall(const char* method, vqLiveItemInfo* item, cocos2d::CCObject* target,
                        SEL_HttpResponse callback, void* userData = nullptr);
    // Reads the file, lets change edit its entries and writes them back.
    template <class Change>
    bool changeDrafts(Change change);
    void takeDrafts(const std::vector<std::unique_ptr<vqJson>>& entries);

    std::string m_draftPath;
    std::vector<vqLiveItemInfo*> m_drafts;
    vqLiveVideoV2::vqLiveBarrage m_barrage;
};
