#include "features/live/vqLiveData.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/live/vqLiveJsonReads.h"
#include "features/live/vqLiveRoomRules.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <memory>

namespace vqLiveVideoV2 {
namespace {

constexpr cocos2d::ccColor3B kWaitText{255, 255, 255};
constexpr cocos2d::ccColor3B kWaitGround{0, 0, 0};

bool SetsLimit(const std::vector<int32_t>& list) {
    return !list.empty() && list.front() != -1;
}

void AddInts(vqJson* json, const char* key, const std::vector<int32_t>& values) {
    std::vector<int> copy(values.begin(), values.end());
    json->addIntVector(key, &copy);
}

// The state codes sent for the ticked states: live (2) and ended (3) are sent with their second form (4 and
// 5) before them; bit 8 marks a replay-only request.
std::vector<int32_t> StateCodes(const std::vector<int32_t>& states, bool* replayOnly) {
    std::vector<int32_t> codes;
    *replayOnly = false;
    if (!SetsLimit(states))
        return codes;
    for (int32_t state : states) {
        const int32_t code = state & 0xFF;
        if (code == 2)
            codes.push_back(4);
        else if (code == 3)
            codes.push_back(5);
        codes.push_back(code);
        if (state & 256)
            *replayOnly = true;
    }
    return codes;
}

bool ByNewerSave(const vqLiveItemInfo* a, const vqLiveItemInfo* b) {
    return a->saveTime > b->saveTime;
}

}  // namespace

vqLiveData::vqLiveData() : m_draftFile(vqLiveDraftFile::DefaultPath()) {
    vqLiveVisitFlags::HubCreated();
    loadDrafts();
    m_comments = vqLiveCommentConfig::Read(kAppId);
    appConf = m_comments.appConf;
    config = m_comments.config;
    methods = m_comments.methods;
}

vqLiveData::~vqLiveData() {
    clearDrafts();
    vqLiveVisitFlags::HubDestroyed();
}

void vqLiveData::addBarrage(const std::string& line) {
    m_barrage.addConfigured(line, appConf);
}

bool vqLiveData::isSupervising() const {
    return vqLiveVisitFlags::IsSupervising();
}

void vqLiveData::setSupervising(bool on) {
    vqLiveVisitFlags::SetSupervising(on);
}

bool vqLiveData::hasPatrolPermission() const {
    return vqLiveVisitFlags::HasPatrolPermission();
}

void vqLiveData::setPatrolPermission(bool on) {
    vqLiveVisitFlags::SetPatrolPermission(on);
}

// Drafts

bool vqLiveData::loadDrafts() {
    clearDrafts();
    bool otherVersion = false;
    std::vector<std::unique_ptr<vqJson>> entries = m_draftFile.load(&otherVersion);
    for (const std::unique_ptr<vqJson>& entry : entries) {
        vqLiveItemInfo* draft = new vqLiveItemInfo();
        draft->readFromJson(entry.get());
        // The other design's drafts do not all carry the flag.
        draft->isDraft = true;
        nextDraftId = std::max(nextDraftId, std::atoi(draft->id.c_str()));
        m_drafts.push_back(draft);
    }
    sortDrafts();
    return !otherVersion;
}

void vqLiveData::sortDrafts() {
    std::stable_sort(m_drafts.begin(), m_drafts.end(), ByNewerSave);
}

vqLiveItemInfo* vqLiveData::findDraft(const std::string& id) const {
    for (vqLiveItemInfo* draft : m_drafts) {
        if (draft->id == id)
            return draft;
    }
    return nullptr;
}

bool vqLiveData::saveDrafts() {
    sortDrafts();
    std::vector<std::unique_ptr<vqJson>> forms;
    std::vector<const vqJson*> order;
    for (vqLiveItemInfo* draft : m_drafts) {
        forms.push_back(std::make_unique<vqJson>());
        draft->writeToJson(forms.back().get());
        order.push_back(forms.back().get());
    }
    return m_draftFile.save(order);
}

bool vqLiveData::saveDraft(vqLiveItemInfo* record) {
    if (!record)
        return false;
    vqLiveItemInfo* draft = findDraft(record->id);
    if (!draft) {
        record->id = std::to_string(++nextDraftId);
        record->isDraft = true;
        draft = new vqLiveItemInfo();
    } else {
        m_drafts.erase(std::find(m_drafts.begin(), m_drafts.end(), draft));
    }
    // First in the list, so that it leads among drafts saved in the same second.
    m_drafts.insert(m_drafts.begin(), draft);
    *draft = *record;
    draft->saveTime = vq_now();
    return saveDrafts();
}

bool vqLiveData::removeDraft(const std::string& id) {
    auto found = std::find_if(m_drafts.begin(), m_drafts.end(),
                              [&id](const vqLiveItemInfo* draft) { return draft->id == id; });
    if (found != m_drafts.end()) {
        (*found)->release();
        m_drafts.erase(found);
    }
    listDirty = true;
    return saveDrafts();
}

void vqLiveData::clearDrafts() {
    for (vqLiveItemInfo* draft : m_drafts)
        draft->release();
    m_drafts.clear();
}

// Requests

bool vqLiveData::postRequest(const char* method, vqJson* params, cocos2d::CCObject* target,
                             SEL_HttpResponse callback, void* userData, bool withWaitingBox) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return false;
    if (!client->CallRpc(kPath, method, params, target, callback, userData, 0, kTimeoutSeconds))
        return false;
    if (withWaitingBox)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    return true;
}

vqJson* vqLiveData::checkedReply(int status, vqHttpResponse* response) {
    GetDialogServices().HideWaitingBox();
    return CheckHttpResultC200(status, response, 0, 0, 0, true);
}

vqJson* vqLiveData::checkedPayload(int status, vqHttpResponse* response) {
    vqJson* reply = checkedReply(status, response);
    return reply ? reply->getObject("v", false) : nullptr;
}

bool vqLiveData::requestFilterKeys(cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    vqJson params;
    params.setInt("t", 1);
    return postRequest("getfilterkey", &params, target, callback, userData);
}

void vqLiveData::clearFilterTexts() {
    for (auto& group : filterTexts)
        group.second.clear();
}

bool vqLiveData::parseFilterKeys(int status, vqHttpResponse* response) {
    clearFilterTexts();
    vqJson* payload = checkedPayload(status, response);
    if (!payload)
        return false;
    ReadLiveFilterTexts(payload, &filterTexts);
    auto states = filterTexts.find(3);
    if (states != filterTexts.end() && !states->second.empty())
        states->second[kPlaybackState] = GetRscString("@livevideo_state_playback");
    if (ReadLiveRights(payload, &super, &canCreateLive, &canCreateMeeting, &isBlack))
        setPatrolPermission(findPatrolZone() != 0);
    return true;
}

int32_t vqLiveData::findPatrolZone() {
    std::vector<int> zones;
    std::vector<int> organisations;
    if (!GetSessionDataServices().CollectPowerZones(kAppId, &zones, &organisations))
        return 0;
    if (!zones.empty())
        return zones.front();
    return organisations.empty() ? 0 : -organisations.front();
}

bool vqLiveData::requestLiveInfo(vqLiveItemInfo* item, cocos2d::CCObject* target, SEL_HttpResponse callback,
                                 void* userData, bool withWaitingBox) {
    if (!item)
        return false;
    vqJson params;
    params.setStdString("v1", item->id);
    if (item->liveType == vqLiveItemInfo::kMeeting) {
        params.setInt("v2", 0);
        return postRequest("getmeeting", &params, target, callback, userData, withWaitingBox);
    }
    return postRequest("getLiveinfo", &params, target, callback, userData, withWaitingBox);
}

bool vqLiveData::parseLiveInfo(vqLiveItemInfo* item, int status, vqHttpResponse* response) {
    vqJson* payload = checkedPayload(status, response);
    vqJson* lesson = payload ? payload->getObject("v1", false) : nullptr;
    if (!lesson || !item)
        return false;
    item->readFromDetail(lesson);
    item->readExtras(lesson);
    return true;
}

bool vqLiveData::requestDeleteLive(vqLiveItemInfo* item, cocos2d::CCObject* target,
                                   SEL_HttpResponse callback) {
    if (!item)
        return false;
    vqJson params;
    params.setInt("v1", item->liveType == vqLiveItemInfo::kMeeting ? 2 : 1);
    params.setStdString("v2", item->id);
    if (isSupervising())
        params.setInt("v3", 1);
    return postRequest("del_live", &params, target, callback, nullptr);
}

bool vqLiveData::parseResultFlag(int status, vqHttpResponse* response) {
    vqJson* payload = checkedPayload(status, response);
    return payload && payload->getInt("v1", 0) == 1;
}

bool vqLiveData::requestLiveList(int cursor, bool lessons, bool mine, bool extraFlag,
                                 const vqLiveFilters& filters, cocos2d::CCObject* target,
                                 SEL_HttpResponse callback, void* userData) {
    const bool patrolling = isSupervising() && hasPatrolPermission();
    const bool patrolList = !lessons && !mine && patrolling;
    vqJson params;
    params.setInt("v1", cursor);
    params.setInt("v2", kPageSize);
    if (!patrolList)
        params.setInt("v3", extraFlag ? 1 : 0);
    const char* method = mine ? (lessons ? "mylivelist" : "usermeetinglist")
                              : (lessons ? "livelist" : (patrolList ? "meetinglist_patrol" : "meetinglist"));
    bool replayOnly = false;
    const std::vector<int32_t> codes = StateCodes(filters.states, &replayOnly);
    const bool superview = isSupervising() && super;
    if (lessons) {
        if (SetsLimit(filters.first))
            AddInts(&params, "v4", filters.first);
        if (SetsLimit(filters.second))
            AddInts(&params, "v5", filters.second);
        if (!codes.empty())
            AddInts(&params, "v6", codes);
        if (superview)
            params.setInt("v7", 1);
        if (replayOnly)
            params.setInt("v8", 1);
    } else if (patrolList) {
        if (!codes.empty())
            AddInts(&params, "v3", codes);
        if (replayOnly)
            params.setInt("v4", 1);
        int32_t kind = 0;
        int32_t zone = 0;
        if (patrolKind != 0 || patrolZoneId != 0) {
            kind = patrolKind == 4 ? 4 : 0;
            zone = patrolZoneId;
        } else {
            const int32_t found = findPatrolZone();
            kind = found < 0 ? 4 : 0;
            zone = found < 0 ? -found : found;
        }
        params.setInt("v5", kind);
        params.setInt("v6", zone);
    } else {
        if (!codes.empty())
            AddInts(&params, "v4", codes);
        if (superview)
            params.setInt("v5", 1);
        if (replayOnly)
            params.setInt("v6", 1);
    }
    return postRequest(method, &params, target, callback, userData);
}

bool vqLiveData::requestForbidStream(const std::string& liveId, cocos2d::CCObject* room,
                                     SEL_HttpResponse callback) {
    vqJson params;
    params.setStdString("v1", liveId);
    return postRequest("forbidStream", &params, room, callback, nullptr);
}

bool vqLiveData::requestBuy(vqLiveItemInfo* item, const std::vector<int32_t>& liveSubs,
                            const std::vector<int32_t>& replaySubs, cocos2d::CCObject* target,
                            SEL_HttpResponse callback) {
    if (!item)
        return false;
    const bool subs = !liveSubs.empty() || !replaySubs.empty();
    const int kind = subs ? 3 : (item->isEnded() ? 2 : 1);
    vqJson params;
    params.setStdString("v1", item->id);
    if (!replaySubs.empty())
        AddInts(&params, "v4", replaySubs);
    if (!liveSubs.empty())
        AddInts(&params, "v3", liveSubs);
    params.setInt("v2", kind);
    return postRequest("to_buy", &params, target, callback, nullptr);
}

bool vqLiveData::parseBuyReply(std::string* text, int32_t* code, int status, vqHttpResponse* response) {
    vqJson* payload = checkedPayload(status, response);
    if (!payload)
        return false;
    *text = LiveString(payload, "v1");
    *code = payload->getInt("v2", 0);
    return true;
}

bool vqLiveData::requestMeetingMembers(vqLiveItemInfo* item, cocos2d::CCObject* room,
                                       SEL_HttpResponse callback) {
    return postMeetingCall("get_meetingmember", item, room, callback);
}

bool vqLiveData::postMeetingCall(const char* method, vqLiveItemInfo* item, cocos2d::CCObject* room,
                                 SEL_HttpResponse callback, bool withWaitingBox) {
    if (!item)
        return false;
    vqJson params;
    params.setStdString("v1", item->id);
    if (isSupervising())
        params.setInt("v2", 1);
    return postRequest(method, &params, room, callback, nullptr, withWaitingBox);
}

bool vqLiveData::parseIdList(std::vector<int32_t>* ids, int status, vqHttpResponse* response) {
    ids->clear();
    vqJson* payload = checkedPayload(status, response);
    if (!payload)
        return false;
    *ids = LiveIntList(payload, "v1");
    return true;
}

bool vqLiveData::requestAddMeetingUser(vqLiveItemInfo* item, cocos2d::CCObject* room,
                                       SEL_HttpResponse callback, bool withWaitingBox) {
    return postMeetingCall("addmeetinguser", item, room, callback, withWaitingBox);
}

}  // namespace vqLiveVideoV2
