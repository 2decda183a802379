// The request chain of the person page: the user's record, a parent's children, the school and classes,
// the teacher profile and the privacy value, then a pupil's two counters.

#include "features/contacts/person/vqFriendNewPersonInfoScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqUserDatabaseServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/contacts/vqHiddenRequest.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};

// Requests that show this box rely on their reply handler to hide it, and a request that could not
// start has to hide it on the spot, since no reply will come.
void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

// The result holds pointers into the nodes of json, not copies, so it may be used only while json
// lives. A null json, a missing array and elements that are not objects give no entry rather than
// an error.
std::vector<vqJson*> ObjectsOf(vqJson* json, const char* key) {
    std::vector<vqJson*> objects;
    if (std::vector<vqJsonNode*>* nodes = json ? json->getArray(key) : nullptr)
        for (vqJsonNode* node : *nodes)
            if (node->kind == vqJsonNode::kObject && node->value.object)
                objects.push_back(node->value.object);
    return objects;
}

}  // namespace

// A GET of the chain; with hideData the reply (another user's account and profile values) stays out of
// every trace.
static bool SendGet(CCObject* target, const std::string& url, SEL_HttpResponse callback, bool hideData) {
    // False tells the caller that nothing was sent and that no callback will follow.
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return false;
    if (!hideData)
        return client->Request(url.c_str(), target, callback, nullptr);
    // The hidden request is not handed the client, so for it the test above only proves that there
    // is one.
    return vqSendHiddenRequest(target, url, callback);
}

// First step of the chain. The role it brings decides the next step, and the teacher request later
// puts that role in its address, so the other steps cannot run before it.
void vqFriendNewPersonInfoScene::RequestExtInfo() {
    ShowWaiting();
    if (!SendGet(this, "/platform/userinfo/getuserextinfo?user_id=" + std::to_string(m_nUserId),
                 httpresponse_selector(vqFriendNewPersonInfoScene::OnExtInfoRead), true))
        GetDialogServices().HideWaitingBox();
}

void vqFriendNewPersonInfoScene::OnExtInfoRead(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // A null reply ends the chain here. The handlers for children, zones and teacher do the same,
    // and BuildPage is then not reached.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    vqJson* data = reply->getObject("data", false);
    vqJson* ext = data ? data->getObject("user_info_ext", false) : nullptr;
    // Without a usable record there is no role to go on with, so only the header is shown and
    // nothing more is asked.
    if (!ext || !m_userInfo.ParseJson(ext)) {
        ShowHeader();
        return;
    }
    vqJson user;
    user.setInt("uid", m_userInfo.m_nId);
    user.setString("uname", m_userInfo.m_strName.c_str());
    GetUserDatabaseServices().AddUser(&user);
    // Role 2 is a parent, the one role that has the extra step for children. The others go
    // straight to the zones.
    if (m_userInfo.m_nUserRole != 2) {
        m_data.hasChildren = false;
        RequestZones();
        return;
    }
    // Here the box goes up only after the request has started, so a refused request needs no hide.
    // The chain then ends at this point.
    if (SendGet(this, "/rest/user/" + std::to_string(m_nUserId) + "/closefriend/child",
                httpresponse_selector(vqFriendNewPersonInfoScene::OnChildrenRead), false))
        ShowWaiting();
}

void vqFriendNewPersonInfoScene::OnChildrenRead(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    std::vector<vqJsonNode*>* children = reply->getArray("uis");
    m_data.hasChildren = children && !children->empty();
    // A missing and an empty array count alike as no children, and no gift count is asked.
    if (!m_data.hasChildren) {
        RequestZones();
        return;
    }
    // When the first element is no object there is no child id to use. The 0 makes
    // RequestGiftCount fall back to the user of the page.
    if (children->front()->kind != vqJsonNode::kObject) {
        RequestZones();
        RequestGiftCount(0);
        return;
    }
    // The scene keeps a copy of its own, while the pointers gathered below still lead into the
    // reply and are not kept past this method.
    m_pChildren.reset(reply->clone());
    const std::vector<vqJson*> objects = ObjectsOf(reply, "uis");
    // A parent's page counts the gifts of the first child. A child without "uid" gives 0, which
    // again means the user of the page.
    RequestGiftCount(objects.front()->getInt("uid", 0));
    // Both are emptied first, so a second read replaces the children instead of adding to them.
    // Two children give "A,B", with their ids in the same order.
    m_data.childrenNames.clear();
    m_data.childrenIds.clear();
    for (vqJson* child : objects) {
        if (!m_data.childrenNames.empty())
            m_data.childrenNames += ",";
        m_data.childrenNames += child->getString("uname", "");
        m_data.childrenIds.push_back(child->getInt("uid", 0));
    }
    RequestZones();
}

// The parent branch and the branch for other roles meet here, and from here on the chain is the
// same for both.
void vqFriendNewPersonInfoScene::RequestZones() {
    ShowWaiting();
    if (!SendGet(this, "/rest/user/" + std::to_string(m_nUserId) + "/zone/school_class",
                 httpresponse_selector(vqFriendNewPersonInfoScene::OnZonesRead), false))
        GetDialogServices().HideWaitingBox();
}

void vqFriendNewPersonInfoScene::OnZonesRead(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    bool first = true;
    std::vector<vqJsonNode*>* zones = reply->getArray("zone");
    // A missing array makes no turn at all, and the chain still goes on to the teacher request.
    for (size_t i = 0; zones && i < zones->size(); ++i) {
        vqJsonNode* node = (*zones)[i];
        vqJson* zone = node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
        // An element that is no object gets form 0, which is in neither range. The continue below
        // therefore also keeps a null zone from being used.
        const int form = zone ? zone->getInt("mode_form", 0) : 0;
        const bool isClass = form >= 200 && form <= 203;
        const bool isSchool = form >= 100 && form <= 103;
        // Only the very first element decides the area, and only when it is a class or a school.
        const bool decidesArea = i == 0;
        if (!isClass && !isSchool)
            continue;
        if (isClass) {
            if (!m_data.classNames.empty())
                m_data.classNames += ",";
            m_data.classNames += zone->getString("zone_name", "");
            // Later entries overwrite earlier ones, so the last class stays. A class whose parent
            // is 0 leaves the school found before it as it was.
            m_data.lastClassId = zone->getInt("zone_id", 0);
            if (zone->getInt("parent_zone_id", 0) > 0)
                m_data.schoolId = zone->getInt("parent_zone_id", 0);
        } else {
            m_data.schoolId = zone->getInt("school_id", 0);
        }
        if (decidesArea && first) {
            first = false;
            m_data.city = zone->getInt("city", 0);
            m_data.county = zone->getInt("county", 0);
            m_data.province = zone->getInt("province", 0);
            // The levels go in as province, city, county, not in the order they were read. An
            // unknown area leaves areaName unchanged.
            if (CAreaInfo* area =
                    GetSessionDataServices().GetAreaByLevels(m_data.province, m_data.city, m_data.county))
                m_data.areaName = area->GetFullName();
            UpdateZoneLabel();
        }
    }
    RequestTeacherInfo();
}

void vqFriendNewPersonInfoScene::RequestTeacherInfo() {
    ShowWaiting();
    if (!SendGet(this,
                 "/platform/ExtendInfoManager/GetUserInfo?userid=" + std::to_string(m_nUserId) +
                     "&userrole=" + std::to_string(m_userInfo.m_nUserRole),
                 httpresponse_selector(vqFriendNewPersonInfoScene::OnTeacherInfoRead), true))
        GetDialogServices().HideWaitingBox();
}

void vqFriendNewPersonInfoScene::OnTeacherInfoRead(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    m_userInfo.ParseExtendInfo(reply->getObject("data", false));
    RequestShieldValue();
}

// Last value before the page is built. Unlike the steps before it, a failure here does not stop
// the chain: the handler is called directly with -1 and the page is built with privacy 0.
void vqFriendNewPersonInfoScene::RequestShieldValue() {
    ShowWaiting();
    if (!vqApp::GetServerValue("my-shield-value", this,
                               kvcallback_selector(vqFriendNewPersonInfoScene::OnShieldValueRead), nullptr,
                               kPrivacyApp))
        OnShieldValueRead(-1, nullptr, "");
}

void vqFriendNewPersonInfoScene::OnShieldValueRead(int result, void*, const char* text) {
    GetDialogServices().HideWaitingBox();
    // Text that does not start with a number gives 0, and "3" gives 3. A failed read also gives 0.
    m_data.privacy = result == 0 && text ? static_cast<int>(std::strtol(text, nullptr, 10)) : 0;
    BuildPage();
    // The counters of a pupil are asked after BuildPage, because OnSignRewardRead writes to the
    // page without testing m_bBuilt.
    if (m_userInfo.m_nUserRole == 1) {
        RequestSignReward();
        RequestGiftCount(0);
    }
}

// No waiting box is shown and a refused request is ignored, as the page is already usable without
// this counter.
void vqFriendNewPersonInfoScene::RequestSignReward() {
    SendGet(this,
            "/rest/zonesign/getStuSignTaskRewardInfo.ashx?stuid=" + std::to_string(m_nUserId) +
                "&rewtype=1&pidx=1&psize=1",
            httpresponse_selector(vqFriendNewPersonInfoScene::OnSignRewardRead), false);
}

void vqFriendNewPersonInfoScene::OnSignRewardRead(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    m_data.rewardTotal = data->getInt("total_reward", 0);
    ShowCounter("Panel_65_1", m_data.rewardTotal);
    m_pList->Relayout(0);
}

void vqFriendNewPersonInfoScene::RequestGiftCount(int userId) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return;
    vqJson params;
    params.setInt("gift_type", 1);
    // An id of 0 or less means the user of the page: 0 on page 77 asks for user 77, while 5 asks
    // for user 5.
    params.setInt("user_id", userId > 0 ? userId : m_nUserId);
    client->CallRpc("/gift/gift.ashx", "get_user_gift_count", &params, this,
                    httpresponse_selector(vqFriendNewPersonInfoScene::OnGiftCountRead), nullptr);
}

void vqFriendNewPersonInfoScene::OnGiftCountRead(int status, vqHttpResponse* response, void*) {
    // This reply is tested by hand: HTTP status 200 and then 200 in "c". Anything else leaves the
    // stored count as it was.
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply || reply->getInt("c", 0) != 200)
        return;
    vqJson* value = reply->getObject("v", false);
    m_data.giftCount = value ? value->getInt("v1", 0) : 0;
    // For a parent the count is asked in OnChildrenRead, long before BuildPage, so the reply may
    // come first. It is then just stored in m_data.
    if (m_bBuilt) {
        ShowCounter("Panel_65", m_data.giftCount);
        m_pList->Relayout(0);
    }
}

// Role 1 shows the school, two spaces and the classes, such as "School  1A,1B". Roles 2 and 4 show
// the area name, and the rest show the school alone.
void vqFriendNewPersonInfoScene::UpdateZoneLabel() {
    CLCText* label = FindChildAs<CLCText>(m_pHeader, "Label_16");
    if (!label)
        return;
    const int role = m_userInfo.m_nUserRole;
    std::string school;
    if (role != 2 && role != 4 && m_data.schoolId > 0) {
        bool stale = false;
        school = GetNameServices().GetDisplayName(m_data.schoolId, true, true, &stale);
        // One fetch per scene. OnSchoolNameFetched calls this method again, so without the flag a
        // name that stays stale or empty would be asked for in an endless loop.
        if ((stale || school.empty()) && !m_bSchoolNameAsked) {
            // Set before the call, so a callback made from inside it cannot ask again.
            m_bSchoolNameAsked = true;
            GetNameServices().FetchIdInfo(
                m_data.schoolId, true, this,
                namefetched_selector(vqFriendNewPersonInfoScene::OnSchoolNameFetched), nullptr);
        }
    }
    if (role == 1)
        m_data.zoneLabel = school + "  " + m_data.classNames;
    else if (role == 2 || role == 4)
        m_data.zoneLabel = m_data.areaName;
    else
        m_data.zoneLabel = school;
    label->SetOverflowEllipsis(true, "..");
    label->SetText(m_data.zoneLabel.c_str());
    label->setVisible(true);
    if (role == 1 || role == 2 || role == 4)
        m_pList->Relayout(0);
}

void vqFriendNewPersonInfoScene::OnSchoolNameFetched(int status, CCObject*) {
    if (status == 0)
        UpdateZoneLabel();
}

// A failed read, an empty text or a page without the picture widget leaves the background as it
// is.
void vqFriendNewPersonInfoScene::OnBackgroundRead(int result, void*, const char* text) {
    if (result == 0 && text && *text && m_pBackground)
        m_pBackground->SetImageURL(text);
}
