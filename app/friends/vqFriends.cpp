#include "app/friends/vqFriends.h"

#include "app/public/vqObjectElements.h"
#include "app/common/vqRecordList.h"
#include "app/public/CFriendLabelInfo.h"
#include "app/friends/CFriendQueryBegInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "base/vqDateTime.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>

// One friend-list or friend-request request: its caller and the user it was asked for.
struct vqFriends::Request {
    _vqCallBackParam* param = nullptr;
    int userId = 0;
};

namespace {

constexpr char kFriendFile[] = "friendlist.json";
constexpr char kRequestFile[] = "friendqueryBegInfolist.json";
constexpr char kLabelFile[] = "friendlabellist.json";

// a before b when, at the first position both texts have and differ, a's (signed) byte is smaller. A
// prefix counts as equal, so this is no strict weak order and the standard sorts must not use it.
bool initialsBefore(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i])
            return static_cast<signed char>(a[i]) < static_cast<signed char>(b[i]);
    return false;
}

// Stable insertion sort by initials: equal friends keep their file order.
void sortByInitials(std::vector<CFriendUserInfo*>* friends) {
    for (size_t i = 1; i < friends->size(); ++i) {
        CFriendUserInfo* moving = (*friends)[i];
        size_t j = i;
        for (; j > 0 && initialsBefore(moving->m_strInitials, (*friends)[j - 1]->m_strInitials); --j)
            (*friends)[j] = (*friends)[j - 1];
        (*friends)[j] = moving;
    }
}

std::string dateTimeText(int64_t time) {
    char text[kVqDateTextSize] = {0};
    vq_format_date_time(text, &time, true);
    return text;
}

}  // namespace

vqFriends::vqFriends(std::shared_ptr<const vqSessionStoreHost> host, vqFriendsHooks hooks)
    : m_pHost(std::move(host)), m_hooks(std::move(hooks)) {}

vqFriends::~vqFriends() {
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
    for (Request* request : m_pending) {
        delete request->param;
        delete request;
    }
    Clear();
}

void vqFriends::Clear() {
    ReleaseRecordList(&m_friends);
    ReleaseRecordList(&m_requests);
    ReleaseRecordList(&m_labels);
    m_nClassFriendCount = 0;
    m_nOwnerUserId = 0;
}

void vqFriends::EndSession() {
    Clear();
}

void vqFriends::TakeOwnership() {
    const int userId = m_pHost->userId();
    if (userId != m_nOwnerUserId) {
        Clear();
        m_nOwnerUserId = userId;
    }
}

std::string vqFriends::FileOf(const char* name) const {
    const std::string folder = m_pHost->userFolder();
    return folder.empty() ? std::string() : folder + name;
}

bool vqFriends::SameUser(const Request* request) const {
    return request->userId != 0 && request->userId == m_pHost->userId();
}

bool vqFriends::ReadFriendList(cocos2d::CCObject* target, SEL_vqCallBack callback, bool showWaiting) {
    CVQHttpClient* client = m_pHost->apiClient();
    if (!client)
        return false;
    auto* request = new Request{new _vqCallBackParam(), m_pHost->userId()};
    request->param->Set(target, callback, 0, showWaiting);
    m_pending.push_back(request);
    if (client->Request("/rest/userinfo/closefriend2.ashx", this,
                        httpresponse_selector(vqFriends::OnFriendListReply), request, nullptr, true, 0, -1))
        return true;
    m_pending.pop_back();
    request->param->Fire(-1);
    delete request;
    return false;
}

void vqFriends::OnFriendListReply(int status, vqHttpResponse* response, void* userData) {
    auto* request = static_cast<Request*>(userData);
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), request), m_pending.end());
    _vqCallBackParam* param = request->param;
    const bool sameUser = SameUser(request);
    delete request;
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    const std::string file = FileOf(kFriendFile);
    if (!reply || NormalizeReplyResult(reply) != 0 || !sameUser || file.empty()) {
        param->Fire(-1);
        return;
    }
    // A reply without its list never replaces the friends kept on disk.
    if (!reply->getArray("uis") || !WriteJsonFile(reply, file)) {
        param->Fire(-1);
        return;
    }
    LoadFriendListFromCache(true, true, true);
    CGlobalEvent::Fire(vqEvents::kFriendListChanged, nullptr, nullptr);
    param->Fire(0);
}

bool vqFriends::LoadFriendListFromCache(bool storeInUserDb, bool force, bool refreshCounters) {
    const int ownerBefore = m_nOwnerUserId;
    TakeOwnership();
    if (!force && !m_friends.empty() && ownerBefore == m_nOwnerUserId)
        return true;
    ReleaseRecordList(&m_friends);
    m_nClassFriendCount = 0;
    auto cache = std::make_unique<vqJson>();
    const std::string file = FileOf(kFriendFile);
    if (file.empty() || !cache->loadFromFile(file.c_str()) || !cache->getArray("uis"))
        return true;
    const int ownId = m_pHost->userId();
    for (vqJson* object : ObjectElementsOf(cache.get(), "uis")) {
        if (storeInUserDb && m_hooks.storeUser && m_hooks.storeUser(object) &&
            object->getInt("uid", 0) == ownId && m_hooks.refreshOwnLogos)
            m_hooks.refreshOwnLogos();
        auto* info = new CFriendUserInfo();
        if (!info->ParseJson(object)) {
            info->release();
            continue;
        }
        if (info->m_nRelMode == CFriendUserInfo::kRelModeClass)
            ++m_nClassFriendCount;
        m_friends.push_back(info);
    }
    sortByInitials(&m_friends);
    if (refreshCounters && m_hooks.refreshCounters)
        m_hooks.refreshCounters();
    return true;
}

CFriendUserInfo* vqFriends::FindFriend(int userId) const {
    for (CFriendUserInfo* info : m_friends)
        if (info->m_nUserId == userId)
            return info;
    return nullptr;
}

int vqFriends::GetFriendClassId(int userId) const {
    CFriendUserInfo* info = FindFriend(userId);
    return info ? info->m_nClassId : 0;
}

CFriendUserInfo* vqFriends::FindFriendRelMode1001() const {
    for (CFriendUserInfo* info : m_friends)
        if (info->m_nRelMode == CFriendUserInfo::kRelMode1001)
            return info;
    return nullptr;
}

bool vqFriends::IsFriendRelMode201(int userId) const {
    CFriendUserInfo* info = FindFriend(userId);
    return info && info->m_nRelMode == CFriendUserInfo::kRelModeClass;
}

void vqFriends::CollectFriendsRelMode201(std::vector<CFriendUserInfo*>* out) const {
    for (CFriendUserInfo* info : m_friends)
        if (info->m_nRelMode == CFriendUserInfo::kRelModeClass)
            out->push_back(info);
}

int vqFriends::GetFirstRelMode201FriendId() const {
    std::vector<CFriendUserInfo*> children;
    CollectFriendsRelMode201(&children);
    return children.empty() ? 0 : children.front()->m_nUserId;
}

bool vqFriends::ReadFriendRequests(cocos2d::CCObject* target, SEL_vqCallBack callback) {
    CVQHttpClient* client = m_pHost->apiClient();
    if (!client)
        return false;
    const int from = GetFriendRequestsUpdateTime();
    vqHttpParams form;
    form.add("type", "-1");
    form.add("state", "-1");
    form.add("page", "1");
    form.add("page_size", "1000");
    form.add("from_time", dateTimeText(from > 0 ? from : 0).c_str());
    form.add("end_time", dateTimeText(m_pHost->now()).c_str());
    auto* request = new Request{new _vqCallBackParam(), m_pHost->userId()};
    request->param->Set(target, callback, 0, false);
    m_pending.push_back(request);
    if (client->PostForm("/rest/relation/beglist.ashx", this,
                         httpresponse_selector(vqFriends::OnFriendRequestsReply), request, true, &form))
        return true;
    m_pending.pop_back();
    delete request->param;
    delete request;
    return false;
}

void vqFriends::OnFriendRequestsReply(int status, vqHttpResponse* response, void* userData) {
    auto* request = static_cast<Request*>(userData);
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), request), m_pending.end());
    _vqCallBackParam* param = request->param;
    const bool sameUser = SameUser(request);
    delete request;
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    const bool good = reply && NormalizeReplyResult(reply) == 0 && sameUser;
    LoadFriendRequestsFromCache();
    if (!good) {
        param->Fire(-1);
        return;
    }
    const std::vector<vqJson*> received = ObjectElementsOf(reply, "data");
    for (vqJson* object : received) {
        auto* info = new CFriendQueryBegInfo();
        info->ParseJson(object);
        auto same = std::find_if(m_requests.begin(), m_requests.end(), [info](CFriendQueryBegInfo* old) {
            return old->m_nAskId == info->m_nAskId;
        });
        if (same != m_requests.end()) {
            (*same)->release();
            m_requests.erase(same);
        }
        m_requests.push_back(info);
    }
    SaveFriendRequests();
    param->Fire(0);
    if (!received.empty())
        ReadFriendList(nullptr, nullptr, false);
}

bool vqFriends::LoadFriendRequestsFromCache() {
    TakeOwnership();
    LoadRecordList(FileOf(kRequestFile), "data", &m_requests);
    return true;
}

bool vqFriends::SaveFriendRequests() {
    TakeOwnership();
    auto document = std::make_unique<vqJson>();
    int64_t newest = 0;
    for (CFriendQueryBegInfo* info : m_requests)
        newest = std::max(newest, vq_sub_local_offset(info->m_nInTime));
    AppendRecordList(document.get(), "data", m_requests);
    document->setInt("updatetime", static_cast<int>(newest));
    return WriteJsonFile(document.get(), FileOf(kRequestFile));
}

int vqFriends::GetFriendRequestsUpdateTime() const {
    auto cache = std::make_unique<vqJson>();
    const std::string file = FileOf(kRequestFile);
    return !file.empty() && cache->loadFromFile(file.c_str()) ? cache->getInt("updatetime", 0) : 0;
}

CFriendQueryBegInfo* vqFriends::FindFriendRequest(int requestId) const {
    for (CFriendQueryBegInfo* info : m_requests)
        if (info->m_nAskId == requestId)
            return info;
    return nullptr;
}

bool vqFriends::RemoveFriendRequest(int requestId) {
    const auto found = std::find_if(m_requests.begin(), m_requests.end(),
                                    [&](CFriendQueryBegInfo* info) { return info->m_nAskId == requestId; });
    if (found == m_requests.end())
        return false;
    (*found)->release();
    m_requests.erase(found);
    return true;
}

// A file that is there but does not parse is kept beside, so the next save does not lose it unseen.
bool vqFriends::LoadFriendLabels() {
    TakeOwnership();
    const std::string file = FileOf(kLabelFile);
    LoadRecordList(file, "uis", &m_labels);
    auto check = std::make_unique<vqJson>();
    if (!file.empty() && vq_file_exists(file.c_str()) && !check->loadFromFile(file.c_str()))
        vq_rename(file.c_str(), (file + ".bad").c_str());
    return true;
}

bool vqFriends::SaveFriendLabels() {
    TakeOwnership();
    auto document = std::make_unique<vqJson>();
    AppendRecordList(document.get(), "uis", m_labels);
    return WriteJsonFile(document.get(), FileOf(kLabelFile));
}

CFriendLabelInfo* vqFriends::FindFriendLabel(int labelId) const {
    for (CFriendLabelInfo* info : m_labels)
        if (info->m_nLabelId == labelId)
            return info;
    return nullptr;
}

void vqFriends::PutFriendLabel(CFriendLabelInfo* label) {
    if (!label)
        return;
    label->retain();
    RemoveFriendLabel(label->m_nLabelId);
    m_labels.push_back(label);
}

bool vqFriends::RemoveFriendLabel(int labelId) {
    const auto found = std::find_if(m_labels.begin(), m_labels.end(),
                                    [&](CFriendLabelInfo* info) { return info->m_nLabelId == labelId; });
    if (found == m_labels.end())
        return false;
    (*found)->release();
    m_labels.erase(found);
    return true;
}
