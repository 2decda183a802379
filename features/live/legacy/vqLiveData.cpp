/*
 * Holds the lesson state the first design's screens share: the drafts on this computer, the user's
 * rights and filter texts, and the calls to the lesson server. Drafts are read at construction,
 * and each later change goes through the file and then rebuilds the list in memory. A request
 * helper packs numbered parameters and posts them; the matching parse method is called from the
 * screen's callback and checks the reply before it writes to the hub or the record.
 */
#include "features/live/legacy/vqLiveData.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveDraftFile.h"
#include "features/live/vqLiveJsonReads.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"

#include <algorithm>
#include <cstdlib>

using vqLiveVideoV2::LiveString;
using vqLiveVideoV2::vqLiveDraftFile;
using SecondDesignHub = vqLiveVideoV2::vqLiveData;

namespace {

constexpr cocos2d::ccColor3B kWaitText{255, 255, 255};
constexpr cocos2d::ccColor3B kWaitGround{0, 0, 0};
// Holders of this app's power may create meetings whatever the lesson server announced.
constexpr int kMeetingPowerApp = 11;

// A list whose first entry is -1 means no limit, as does an empty one, so {-1, 3} is not sent
// while {3} is.
bool SetsLimit(const std::vector<int32_t>& list) {
    return !list.empty() && list.front() != -1;
}

void AddInts(vqJson* json, const char* key, const std::vector<int32_t>& values) {
    std::vector<int> copy(values.begin(), values.end());
    json->addIntVector(key, &copy);
}

// An id that does not begin with a number gives 0, which cannot raise the draft counter above a
// higher value.
int DraftNumber(vqJson* entry) {
    return std::atoi(LiveString(entry, "id").c_str());
}

}  // namespace

vqLiveData::vqLiveData() : m_draftPath(vqLiveDraftFile::DefaultPath()) {
    loadDrafts();
    m_comments = vqLiveCommentConfig::Read(kAppId);
    appConf = m_comments.appConf;
    config = m_comments.config;
    methods = m_comments.methods;
}

vqLiveData::~vqLiveData() {
    clearDrafts();
}

// Drafts

void vqLiveData::clearDrafts() {
    // The list owns one reference to each draft, so each is released before the pointers are
    // dropped.
    for (vqLiveItemInfo* draft : m_drafts)
        draft->release();
    m_drafts.clear();
}

void vqLiveData::takeDrafts(const std::vector<std::unique_ptr<vqJson>>& entries) {
    clearDrafts();
    for (const std::unique_ptr<vqJson>& entry : entries) {
        // The counter is raised before the entry is read, so the number of an unreadable draft is
        // not handed out again.
        nextDraftId = std::max(nextDraftId, DraftNumber(entry.get()));
        auto* draft = new vqLiveItemInfo();
        if (!draft->readFromJson(entry.get())) {
            draft->release();
            continue;
        }
        // The other design's drafts do not all carry the flag.
        draft->isDraft = true;
        // The reference from `new` passes to the list here; clearDrafts gives it back.
        m_drafts.push_back(draft);
    }
}

void vqLiveData::loadDrafts() {
    vqLiveDraftFile file(m_draftPath);
    // The constructor relies on m_draftPath being set in its initialiser list before this reads
    // the file.
    takeDrafts(file.load());
}

// Each change starts from the file rather than from m_drafts, so drafts written there by the other
// design since the last load are kept. Afterwards the draft objects are built anew: a pointer to
// an old one stays valid only if its holder retained it.
template <class Change>
bool vqLiveData::changeDrafts(Change change) {
    if (m_draftPath.empty())
        return false;
    vqLiveDraftFile file(m_draftPath);
    bool otherVersion = false;
    std::vector<std::unique_ptr<vqJson>> entries = file.load(&otherVersion);
    // A file of another version is not ours to overwrite.
    if (otherVersion)
        return false;
    change(entries);
    // The save takes plain pointers in file order; `entries` keeps owning the objects and must
    // outlive the call.
    std::vector<const vqJson*> order;
    for (const std::unique_ptr<vqJson>& entry : entries)
        order.push_back(entry.get());
    const bool saved = file.save(order);
    // The list in memory follows the changed entries whatever the save returned; the result tells
    // about the file alone.
    takeDrafts(entries);
    return saved;
}

bool vqLiveData::saveDraft(vqLiveItemInfo* record) {
    if (!record)
        return false;
    return changeDrafts([this, record](std::vector<std::unique_ptr<vqJson>>& entries) {
        auto old =
            std::find_if(entries.begin(), entries.end(), [record](const std::unique_ptr<vqJson>& entry) {
                // A record without an id matches nothing, so it cannot replace a stored draft that
                // also lacks one.
                return !record->id.empty() && LiveString(entry.get(), "id") == record->id;
            });
        // An id not found in the file counts as new and is replaced. With the counter at 4 and a
        // stored draft numbered 7, the record becomes "8".
        if (old == entries.end()) {
            for (const std::unique_ptr<vqJson>& entry : entries)
                nextDraftId = std::max(nextDraftId, DraftNumber(entry.get()));
            record->id = std::to_string(++nextDraftId);
        }
        // The id and the draft flag must be set before the record is written out, or the stored
        // entry would lack them.
        record->isDraft = true;
        auto form = std::make_unique<vqJson>();
        record->writeToJson(form.get());
        if (old != entries.end()) {
            // A second-design end stays as far from the start as it was.
            vqJson* kept = old->get();
            // The old length is kept: a draft from 1000 to 4600 moved to begin at 2000 ends at
            // 4600 + 2000 - 1000 = 5600. An entry with no "end_t" gets none added here.
            if (kept->findNode("end_t", false))
                form->setInt64("end_t",
                               kept->getInt64("end_t", 0) + record->beginT - kept->getInt64("begin_t", 0));
            // The old entry is erased before the insertion below, which would make the iterator
            // invalid.
            entries.erase(old);
        }
        // The draft just saved goes to the front, so the most recently saved comes first.
        entries.insert(entries.begin(), std::move(form));
    });
}

bool vqLiveData::removeDraft(const std::string& id) {
    return changeDrafts([&id](std::vector<std::unique_ptr<vqJson>>& entries) {
        // An id that is not in the file removes nothing, yet the file is still saved and the
        // result is that of the save.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&id](const std::unique_ptr<vqJson>& entry) {
                                         return LiveString(entry.get(), "id") == id;
                                     }),
                      entries.end());
    });
}

// Requests

bool vqLiveData::postRequest(const char* method, vqJson* params, cocos2d::CCObject* target,
                             SEL_HttpResponse callback, void* userData) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    // The waiting box is shown only once the call has gone out, so a refused call does not leave a
    // box that no reply would close.
    if (!client || !client->CallRpc(kPath, method, params, target, callback, userData))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    return true;
}

bool vqLiveData::requestFilterKeys(cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    vqJson params;
    params.setInt("t", 1);
    return postRequest("getfilterkey", &params, target, callback, userData);
}

void vqLiveData::clearFilterTexts() {
    // The groups themselves stay in the map; only their texts are emptied.
    for (auto& group : filterTexts)
        group.second.clear();
}

bool vqLiveData::parseFilterKeys(int status, vqHttpResponse* response) {
    // The old texts go before the reply is checked, so a failed reply leaves the filters empty
    // instead of stale.
    clearFilterTexts();
    vqJson* payload = SecondDesignHub::checkedPayload(status, response);
    if (!payload)
        return false;
    vqLiveVideoV2::ReadLiveFilterTexts(payload, &filterTexts);
    vqLiveVideoV2::ReadLiveRights(payload, &super, &canCreateLive, &canCreateMeeting, &isBlack);
    vqSessionDataServices& session = GetSessionDataServices();
    // This must follow the reading of the server's rights, which it overrides. It can only grant
    // meetings, not take them away.
    if (session.HoldsAppPower(kMeetingPowerApp) || session.HoldsAppPower(kAppId))
        canCreateMeeting = true;
    return true;
}

// Shared by the calls that need just a lesson's id. "v2" is sent only while supervising and is
// otherwise left out, not sent as 0.
bool vqLiveData::postLessonCall(const char* method, vqLiveItemInfo* item, cocos2d::CCObject* target,
                                SEL_HttpResponse callback, void* userData) {
    if (!item)
        return false;
    vqJson params;
    params.setStdString("v1", item->id);
    if (supervising)
        params.setInt("v2", 1);
    return postRequest(method, &params, target, callback, userData);
}

bool vqLiveData::requestLiveInfo(vqLiveItemInfo* item, cocos2d::CCObject* target, SEL_HttpResponse callback,
                                 void* userData) {
    // A null item picks the lesson method here, but postLessonCall then refuses it, so nothing is
    // sent.
    const char* method = item && item->isMeeting() ? "getmeeting" : "getLiveinfo";
    return postLessonCall(method, item, target, callback, userData);
}

bool vqLiveData::parseLiveInfo(vqLiveItemInfo* item, int status, vqHttpResponse* response) {
    vqJson* payload = SecondDesignHub::checkedPayload(status, response);
    vqJson* lesson = payload ? payload->getObject("v1", false) : nullptr;
    // The record is untouched unless the reply holds a lesson, so a failed refresh keeps the
    // earlier values.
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
    // Unlike the other lesson calls, the kind comes first here, 2 for a meeting and 1 for a
    // lesson, which moves the id to "v2" and supervising to "v3".
    params.setInt("v1", item->isMeeting() ? 2 : 1);
    params.setStdString("v2", item->id);
    if (supervising)
        params.setInt("v3", 1);
    return postRequest("del_live", &params, target, callback, nullptr);
}

// The numbered keys depend on the list asked for: the states go as "v6" for lessons but as "v4"
// for meetings, and supervising as "v7" or "v5". `first` and `second` are not used for meetings.
bool vqLiveData::requestLiveList(int page, int pageSize, bool lessons, bool mine, bool extraFlag,
                                 const std::vector<int32_t>& first, const std::vector<int32_t>& second,
                                 const std::vector<int32_t>& states, cocos2d::CCObject* target,
                                 SEL_HttpResponse callback, void* userData) {
    vqJson params;
    params.setInt("v1", page);
    params.setInt("v2", pageSize);
    params.setInt("v3", extraFlag ? 1 : 0);
    // `mine` and `lessons` together choose one of four methods; the user's own meetings, for
    // example, come from "usermeetinglist".
    const char* method =
        mine ? (lessons ? "mylivelist" : "usermeetinglist") : (lessons ? "livelist" : "meetinglist");
    if (lessons) {
        // A list that sets no limit leaves its key out, and the later keys keep their numbers.
        if (SetsLimit(first))
            AddInts(&params, "v4", first);
        if (SetsLimit(second))
            AddInts(&params, "v5", second);
        if (SetsLimit(states))
            AddInts(&params, "v6", states);
        if (supervising)
            params.setInt("v7", 1);
        params.setInt("v8", appId);
        // The user's own lessons are asked for with a fixed tag in place of the channel's sub tag;
        // the app id is sent in both cases.
        params.setInt("v9", mine ? kOwnListTag : subTag);
    } else {
        if (SetsLimit(states))
            AddInts(&params, "v4", states);
        if (supervising)
            params.setInt("v5", 1);
    }
    return postRequest(method, &params, target, callback, userData);
}

bool vqLiveData::requestBuy(vqLiveItemInfo* item, cocos2d::CCObject* target, SEL_HttpResponse callback) {
    // The buying and member calls go through postLessonCall too, so a null item gives false and
    // supervising is sent along in the same way.
    return postLessonCall("to_buy", item, target, callback);
}

bool vqLiveData::requestMeetingMembers(vqLiveItemInfo* item, cocos2d::CCObject* room,
                                       SEL_HttpResponse callback) {
    return postLessonCall("get_meetingmember", item, room, callback);
}

bool vqLiveData::requestAddMeetingUser(vqLiveItemInfo* item, cocos2d::CCObject* room,
                                       SEL_HttpResponse callback) {
    return postLessonCall("addmeetinguser", item, room, callback);
}
