#include "app/assets/vqAssets.h"

#include "app/assets/CCurrencyInfo.h"
#include "app/public/vqObjectElements.h"
#include "app/common/vqRecordList.h"
#include "app/counters/CSubNotice.h"
#include "base/vqDateTime.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

// One asset request: its caller (none for a plain refresh) and the user it was asked for.
struct vqAssets::Request {
    _vqCallBackParam* param = nullptr;
    int userId = 0;
};

namespace {

constexpr char kBalancesFile[] = "asset.json";
constexpr char kDefinesFile[] = "assetlist.json";

void* tag(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

void fire(int id, int first, int second) {
    CGlobalEvent::Fire(id, tag(first), tag(second));
}

vqJson* resultZero(int status, vqHttpResponse* response) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    return reply && NormalizeReplyResult(reply) == 0 ? reply : nullptr;
}

// The role entry of a currency's definition that fits the user: his own role for a pupil or a parent,
// the first entry for neither of them for staff.
vqJson* fittingRole(vqJson* defines, int userRole) {
    const bool staff = userRole != vqAssets::kRolePupil && userRole != vqAssets::kRoleParent;
    for (vqJson* entry : ObjectElementsOf(defines, "role")) {
        const int role = entry->getInt("role", 0);
        if (staff ? role != vqAssets::kRolePupil && role != vqAssets::kRoleParent : role == userRole)
            return entry;
    }
    return nullptr;
}

}  // namespace

vqAssets::vqAssets(std::shared_ptr<const vqSessionStoreHost> host, vqAssetsHooks hooks)
    : m_pHost(std::move(host)), m_hooks(std::move(hooks)) {}

vqAssets::~vqAssets() {
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
    for (Request* request : m_pending) {
        delete request->param;
        delete request;
    }
    ReleaseRecordList(&m_currencies);
    ReleaseRecordList(&m_subNotices);
}

void vqAssets::Clear() {
    ReleaseRecordList(&m_currencies);
    ReleaseRecordList(&m_subNotices);
    m_nGiftCount = 0;
    m_nGiftUserId = 0;
    m_nSignTaskReward = 0;
    m_nRewardStudentId = 0;
    m_nSignInCount = 0;
    m_nOwnerUserId = 0;
}

void vqAssets::ClearAssets() {
    ReleaseRecordList(&m_currencies);
}

void vqAssets::EndSession() {
    Clear();
}

void vqAssets::TakeOwnership() {
    const int userId = m_pHost->userId();
    if (userId != m_nOwnerUserId) {
        Clear();
        m_nOwnerUserId = userId;
    }
}

void* vqAssets::UserTag() const {
    return tag(m_pHost->userId());
}

vqJson* vqAssets::ReplyOfUser(int status, vqHttpResponse* response, void* userData) const {
    const int userId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    return userId != 0 && userId == m_pHost->userId() ? resultZero(status, response) : nullptr;
}

std::string vqAssets::UserFile(const char* name) const {
    const std::string folder = m_pHost->userFolder();
    return folder.empty() ? std::string() : folder + name;
}

std::string vqAssets::ShareFile(const char* name) const {
    const std::string folder = m_pHost->shareFolder();
    return folder.empty() ? std::string() : folder + name;
}

CCurrencyInfo* vqAssets::GetCurrency(int currencyId, bool create) {
    TakeOwnership();
    for (CCurrencyInfo* currency : m_currencies)
        if (currency->m_nCurrencyId == currencyId)
            return currency;
    if (!create)
        return nullptr;
    m_currencies.push_back(new CCurrencyInfo(currencyId));
    return m_currencies.back();
}

bool vqAssets::SendAssetRequest(const char* url, SEL_HttpResponse callback, _vqCallBackParam* param) {
    CVQHttpClient* client = m_pHost->apiClient();
    auto* request = new Request{param, m_pHost->userId()};
    m_pending.push_back(request);
    if (client && client->Request(url, this, callback, request))
        return true;
    m_pending.pop_back();
    delete request->param;
    delete request;
    return false;
}

void vqAssets::Finish(Request* request, int result) {
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), request), m_pending.end());
    if (request->param)
        request->param->Fire(result);
    delete request;
}

bool vqAssets::LoadUserAssets(bool requestIfMissing) {
    TakeOwnership();
    auto balances = std::make_unique<vqJson>();
    const std::string file = UserFile(kBalancesFile);
    if (file.empty() || !balances->loadFromFile(file.c_str())) {
        if (requestIfMissing)
            SendAssetRequest("/rest/asset/userasset.ashx", httpresponse_selector(vqAssets::OnAssetReply), nullptr);
        return false;
    }
    const std::vector<vqJson*> entries = ObjectElementsOf(balances.get(), "data");
    if (!entries.empty()) {
        ReleaseRecordList(&m_currencies);
        for (vqJson* entry : entries) {
            const int id = entry->getInt("currecy_id", 0);
            if (id == 0)
                continue;
            CCurrencyInfo* currency = GetCurrency(id, true);
            currency->m_nAmount = entry->getInt("amount", 0);
            currency->m_nInAmount = entry->getInt("in_amount", 0);
            currency->m_nOutAmount = entry->getInt("out_amount", 0);
        }
        LoadAssetDefines(true);
    }
    if (m_pHost->userId() != 0 && m_hooks.setBalances) {
        CCurrencyInfo* gold = GetCurrency(CCurrencyInfo::kGoldCoins, false);
        CCurrencyInfo* coins = GetCurrency(CCurrencyInfo::kCoins, false);
        m_hooks.setBalances(gold ? gold->m_nAmount : 0, coins ? coins->m_nAmount : 0);
    }
    CGlobalEvent::Fire(vqEvents::kAssetsLoaded, nullptr, nullptr);
    return true;
}

bool vqAssets::LoadAssetDefines(bool requestIfMissing) {
    auto defines = std::make_unique<vqJson>();
    const std::string file = ShareFile(kDefinesFile);
    if (file.empty() || !defines->loadFromFile(file.c_str())) {
        if (requestIfMissing)
            SendAssetRequest("/rest/asset/currecydefines.ashx", httpresponse_selector(vqAssets::OnAssetListReply),
                             nullptr);
        return false;
    }
    const int role = m_pHost->userRole ? m_pHost->userRole() : 0;
    for (vqJson* entry : ObjectElementsOf(defines.get(), "data")) {
        CCurrencyInfo* currency = GetCurrency(entry->getInt("currecy_id", 0), true);
        currency->m_nUnitType = entry->getInt("unit_type", 0);
        currency->m_strName = entry->getString("currecy_name", "");
        auto text = std::make_unique<vqJson>();
        if (!text->parse(entry->getString("currecy_defines", "")))
            continue;
        currency->m_strDefines = text->getString("defines", "");
        if (vqJson* fitting = fittingRole(text.get(), role)) {
            currency->m_strHowToGet = fitting->getString("how_to_get", "");
            currency->m_strHowToUse = fitting->getString("how_to_use", "");
        }
    }
    return true;
}

bool vqAssets::RequestUserAssets(cocos2d::CCObject* target, SEL_vqCallBack callback, bool showWaiting) {
    if (!m_pHost->apiClient())
        return false;
    _vqCallBackParam* param = nullptr;
    if (target && callback) {
        param = new _vqCallBackParam();
        param->Set(target, callback, 0, showWaiting);
    }
    return SendAssetRequest("/rest/asset/userasset.ashx", httpresponse_selector(vqAssets::OnAssetReply), param);
}

void vqAssets::OnAssetListReply(int status, vqHttpResponse* response, void* userData) {
    auto* request = static_cast<Request*>(userData);
    vqJson* reply = resultZero(status, response);
    if (!reply || !WriteJsonFile(reply, ShareFile(kDefinesFile))) {
        Finish(request, -1);
        return;
    }
    if (request->userId == m_pHost->userId())
        LoadAssetDefines(false);
    Finish(request, 0);
}

void vqAssets::OnAssetReply(int status, vqHttpResponse* response, void* userData) {
    auto* request = static_cast<Request*>(userData);
    const bool sameUser = request->userId != 0 && request->userId == m_pHost->userId();
    Finish(request, TakeAssetReply(status, sameUser ? response : nullptr));
}

int vqAssets::TakeAssetReply(int status, vqHttpResponse* response) {
    vqJson* reply = resultZero(status, response);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // Balances that did not come keep the previous ones and their file.
    if (!data || data->empty() || !WriteJsonFile(reply, UserFile(kBalancesFile))) {
        CGlobalEvent::Fire(vqEvents::kAssetsFailed, nullptr, nullptr);
        return -1;
    }
    LoadUserAssets(false);
    return 0;
}

bool vqAssets::RequestGiftCount() {
    TakeOwnership();
    CVQHttpClient* client = m_pHost->apiClient();
    const int child = m_hooks.firstChildId ? m_hooks.firstChildId() : 0;
    m_nGiftUserId = child ? child : m_pHost->userId();
    auto params = std::make_unique<vqJson>();
    params->setInt("gift_type", 1);
    params->setInt("user_id", m_nGiftUserId);
    return client && client->CallRpc("/gift/gift.ashx", "get_user_gift_count", params.get(), this,
                                     httpresponse_selector(vqAssets::OnGiftCountReply), UserTag());
}

void vqAssets::OnGiftCountReply(int status, vqHttpResponse* response, void* userData) {
    const int userId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (userId == 0 || userId != m_pHost->userId())
        return;
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (reply && reply->getInt("c", 0) == 200) {
        m_nGiftCount = reply->getChildInt("v", "v1", 0);
        fire(vqEvents::kGiftCount, m_nGiftCount, 0);
        return;
    }
    m_nGiftCount = 0;
    fire(vqEvents::kGiftCount, 0, -1);
}

bool vqAssets::RequestSignTaskReward() {
    TakeOwnership();
    CVQHttpClient* client = m_pHost->apiClient();
    const int child = m_hooks.firstChildId ? m_hooks.firstChildId() : 0;
    m_nRewardStudentId = child ? child : m_pHost->userId();
    const std::string url = "/rest/zonesign/getStuSignTaskRewardInfo.ashx?stuid=" +
                            std::to_string(static_cast<unsigned>(m_nRewardStudentId)) + "&rewtype=1&pidx=1&psize=1";
    return client && client->Request(url.c_str(), this, httpresponse_selector(vqAssets::OnSignTaskRewardReply),
                                     UserTag());
}

void vqAssets::OnSignTaskRewardReply(int status, vqHttpResponse* response, void* userData) {
    const int userId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (userId == 0 || userId != m_pHost->userId())
        return;
    vqJson* reply = resultZero(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data) {
        fire(vqEvents::kSignTaskReward, m_nRewardStudentId, -1);
        return;
    }
    m_nSignTaskReward = data->getInt("total_reward", 0);
    fire(vqEvents::kSignTaskReward, m_nRewardStudentId, m_nSignTaskReward);
}

bool vqAssets::RequestSignInInfo() {
    TakeOwnership();
    const int child = m_hooks.firstChildId ? m_hooks.firstChildId() : 0;
    const int role = m_pHost->userRole ? m_pHost->userRole() : 0;
    if (child == 0 && role != kRolePupil) {
        m_nSignInCount = 0;
        fire(vqEvents::kSignInInfo, 0, static_cast<int>(0x80000000u));
        return true;
    }
    CVQHttpClient* client = m_pHost->apiClient();
    char today[kVqDateTextSize] = {0};
    const int64_t now = m_pHost->now();
    vq_format_date_time(today, &now, false);
    const std::string url = "/rest/zonesign/getUserSignInfo.ashx?uid=" +
                            std::to_string(static_cast<unsigned>(m_pHost->userId())) + "&signdt=" + today;
    return client && client->Request(url.c_str(), this, httpresponse_selector(vqAssets::OnSignInInfoReply), UserTag());
}

void vqAssets::OnSignInInfoReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = ReplyOfUser(status, response, userData);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data) {
        fire(vqEvents::kSignInInfo, 0, 0);
        return;
    }
    const int days = data->getInt("sign_cnt", 0);
    m_nSignInCount = data->getInt("sign", 0) == 1 ? -days : days;
    fire(vqEvents::kSignInInfo, data->getInt("user_id", 0), m_nSignInCount);
}

bool vqAssets::RequestTaskMessages() {
    CVQHttpClient* client = m_pHost->apiClient();
    return client && client->Request("/task/getusertaskmessage", this,
                                     httpresponse_selector(vqAssets::OnTaskMessagesReply), UserTag());
}

void vqAssets::OnTaskMessagesReply(int status, vqHttpResponse* response, void* userData) {
    if (vqJson* reply = ReplyOfUser(status, response, userData))
        fire(vqEvents::kTaskMessages, 0, reply->getInt("data", 0));
}

bool vqAssets::RequestMessageCount() {
    CVQHttpClient* client = m_pHost->apiClient();
    return client && client->Request("/msgcenter/newmsgcount", this,
                                     httpresponse_selector(vqAssets::OnNewMessageCountReply), UserTag());
}

void vqAssets::OnNewMessageCountReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = userData ? ReplyOfUser(status, response, userData) : resultZero(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    int total = data->getInt("notice_total", 0);
    for (vqJson* entry : ObjectElementsOf(data, "unread_msg"))
        total += entry->getInt("unread_count", 0);
    fire(vqEvents::kUnreadMessages, 0, total);
}

CSubNotice* vqAssets::GetSubNotice(int id, const std::string& name, bool create) {
    TakeOwnership();
    for (CSubNotice* notice : m_subNotices)
        if (notice->GetId() == id && notice->GetName() == name)
            return notice;
    if (!create)
        return nullptr;
    m_subNotices.push_back(new CSubNotice(id, name, 0, m_pHost->userFolder));
    return m_subNotices.back();
}

bool vqAssets::IncreaseSubNotice(int id, const std::string& name) {
    GetSubNotice(id, name, true)->Increase();
    return true;
}

void vqAssets::LoadSubNotices() {
    TakeOwnership();
    ReleaseRecordList(&m_subNotices);
    auto file = std::make_unique<vqJson>();
    const std::string path = UserFile("subnotice.json");
    if (path.empty() || !file->loadFromFile(path.c_str()))
        return;
    for (int i = 0; vqJsonNode* owner = file->getNodeAt(i); ++i) {
        vqJson* counters = owner->kind == vqJsonNode::kObject ? owner->getObject() : nullptr;
        if (!counters || !owner->key)
            continue;
        const int id = std::atoi(owner->key);
        for (int j = 0; vqJsonNode* counter = counters->getNodeAt(j); ++j) {
            const bool whole = counter->kind == vqJsonNode::kInt || counter->kind == vqJsonNode::kInt64;
            if (!counter->key || !whole || counter->value.i64 == 0)
                continue;
            if (!GetSubNotice(id, counter->key, false))
                m_subNotices.push_back(new CSubNotice(id, counter->key, static_cast<int>(counter->value.i64),
                                                      m_pHost->userFolder));
        }
    }
}
