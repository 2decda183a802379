// The school, administrator and people requests of the management request object.
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/requests/vqSchoolMgrReplies.h"
#include "engine/core/ccMacros.h"

#include <string>

namespace {

constexpr int kBureauForm = 103;

std::string IdList(const std::vector<int>& ids) {
    std::string out;
    for (size_t i = 0; i < ids.size(); ++i)
        out += (i ? "," : "") + std::to_string(ids[i]);
    return out;
}

int OwnSchool() {
    return GetSessionDataServices().GetSchoolZoneId();
}

int OwnBureau() {
    return GetSessionDataServices().FindZoneOfForm(kBureauForm);
}

// A banner entry is for the school when it names one, else for the area of a record that is no school.
bool BannerMatches(vqJson* entry, const vqSchoolInfo& record) {
    const int school = entry->getInt("schzone_id", 0);
    if (school != 0)
        return school == record.zoneId;
    return record.zoneId == 0 && entry->getInt("province", 0) == record.province &&
           entry->getInt("city", 0) == record.city && entry->getInt("county", 0) == record.county;
}

}  // namespace

bool vqSchoolMgrInfo::PostAction(const char* path, vqHttpParams& params, cocos2d::CCObject* target,
                                 SEL_CallbackInfo callback) {
    return Send({Verb::PostForm, path, &params, httpresponse_selector(vqSchoolMgrInfo::OnActionReply), Fills::Nothing,
                 kTimeoutSeconds},
                target, callback, nullptr);
}

void vqSchoolMgrInfo::OnActionReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (Take(userData, &pending))
        Finish(pending, Checked(status, response, Check::Standard) ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::getSchoolInfoInto(int zone, cocos2d::CCObject* target, SEL_CallbackInfo callback,
                                        vqSchoolInfo* record) {
    vqHttpParams params;
    params.addInt("zone_id", zone);
    return Send({Verb::PostForm, "/platform/school/getschoolinfo", &params,
                 httpresponse_selector(vqSchoolMgrInfo::OnSchoolInfoIntoReply), Fills::Nothing, kTimeoutSeconds},
                target, callback, record, record);
}

void vqSchoolMgrInfo::OnSchoolInfoIntoReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Standard);
    vqJson* info = reply ? reply->getObjectPath("data", "school_info", false) : nullptr;
    auto* record = static_cast<vqSchoolInfo*>(pending.record);
    const bool parsed = info && record && record->parse(info);
    Finish(pending, parsed ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::getSchoolCountByArea(cocos2d::CCObject* target, SEL_CallbackInfo callback,
                                           const std::vector<int>& areaIds) {
    schoolCounts.clear();
    const std::string path = "/platform/school/getschoolcntbyarea?area_ids=[" + IdList(areaIds) + "]";
    return Send({Verb::Get, path.c_str(), nullptr, httpresponse_selector(vqSchoolMgrInfo::OnSchoolCountReply),
                 Fills::Counts, 0},
                target, callback, nullptr);
}

void vqSchoolMgrInfo::OnSchoolCountReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Standard);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "area_schcnt", [this](vqJson* entry) {
        schoolCounts[entry->getInt("area_id", 0)] = entry->getInt("sch_cnt", 0);
    });
    Finish(pending, data ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::bindCenterSchool(int centreZoneId, int zone, cocos2d::CCObject* target,
                                       SEL_CallbackInfo callback) {
    vqHttpParams params;
    params.addInt("center_zone_id", centreZoneId);
    params.addInt("zone_id", zone);
    return PostAction("/platform/school/bindcenterschool", params, target, callback);
}

bool vqSchoolMgrInfo::unbindCenterSchool(int zone, cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    vqHttpParams params;
    params.addInt("center_zone_id", OwnSchool());
    params.addInt("zone_id", zone);
    return PostAction("/platform/school/unbindcenterschool", params, target, callback);
}

bool vqSchoolMgrInfo::getBannerInfo(int province, int city, int county, int schoolZoneId,
                                    cocos2d::CCObject* target, SEL_CallbackInfo callback, vqSchoolInfo* record) {
    const std::string path = "/rest/zonegarden/getBannerInf.ashx?pro=" + std::to_string(static_cast<unsigned>(province)) +
                             "&city=" + std::to_string(static_cast<unsigned>(city)) +
                             "&area=" + std::to_string(static_cast<unsigned>(county)) + "&sch=[" +
                             std::to_string(schoolZoneId) + "]&btype=0";
    return Send({Verb::Get, path.c_str(), nullptr, httpresponse_selector(vqSchoolMgrInfo::OnBannerReply),
                 Fills::Nothing, 0},
                target, callback, record, record);
}

void vqSchoolMgrInfo::OnBannerReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Quiet);
    std::vector<vqJsonNode*>* entries = reply ? reply->getArray("data") : nullptr;
    auto* record = static_cast<vqSchoolInfo*>(pending.record);
    if (!entries || entries->empty() || !record)
        return Finish(pending, kStatusFailed);
    for (vqJsonNode* node : *entries) {
        vqJson* entry = node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
        if (entry && BannerMatches(entry, *record)) {
            record->bannerImageName = entry->getString("img_name", "");
            record->bannerUrl = entry->getString("banner_url", "");
            break;
        }
    }
    Finish(pending, kStatusOk);
}

bool vqSchoolMgrInfo::getAppList(cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    vqHttpParams none;
    apps.clear();
    return Send({Verb::PostForm, "/platform/userpower/getapplist", &none,
                 httpresponse_selector(vqSchoolMgrInfo::OnAppListReply), Fills::Apps, kTimeoutSeconds},
                target, callback, nullptr);
}

void vqSchoolMgrInfo::OnAppListReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Standard);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* entries = data ? data->getArray("apps") : nullptr;
    for (vqJsonNode* node : entries ? *entries : std::vector<vqJsonNode*>{}) {
        vqAuthInfo* app = vqAuthInfo::create();
        app->parse(node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr);
        apps.push_back(app);
    }
    Finish(pending, entries ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::getAdminList(int kind, int zone, cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    const bool school = kind == kSchoolKind;
    vqHttpParams params;
    params.addInt(school ? "school" : "bureau", zone != 0 ? zone : school ? OwnSchool() : OwnBureau());
    return Send({Verb::PostForm,
                 school ? "/platform/userpower/getschooladminlist" : "/platform/userpower/getbureauadminlist",
                 &params, httpresponse_selector(vqSchoolMgrInfo::OnAdminListReply), Fills::Managers, kTimeoutSeconds},
                target, callback, nullptr);
}

void vqSchoolMgrInfo::OnAdminListReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Standard);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (data) {
        CC_SAFE_RELEASE(managers);
        managers = vqManagerMngInfo::create();
        managers->retain();
        managers->parse(data);
    }
    Finish(pending, data ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::setManage(int kind, int appId, vqDepMgrInfo* organisation, cocos2d::CCObject* target,
                                SEL_CallbackInfo callback) {
    if (!organisation)
        return false;
    const bool school = kind == kSchoolKind;
    memberIds.clear();
    for (vqUserInfo* member : organisation->members)
        memberIds.push_back(member->userId);
    lastId = organisation->id;
    vqHttpParams params;
    params.addUInt(school ? "school" : "bureau", static_cast<unsigned>(organisation->id));
    params.addInt("appid", appId);
    params.add("userids", ("[" + IdList(memberIds) + "]").c_str());
    return PostAction(school ? "/platform/userpower/setschoolmanage" : "/platform/userpower/setbureaumanage",
                      params, target, callback);
}

bool vqSchoolMgrInfo::cancelManage(int kind, int zone, int appId, const std::vector<int>& userIds,
                                   cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    const bool school = kind == kSchoolKind;
    vqHttpParams params;
    params.addInt(school ? "school" : "bureau", zone);
    params.addInt("appid", appId);
    params.add("userids", ("[" + IdList(userIds) + "]").c_str());
    return PostAction(school ? "/platform/userpower/cancelschoolmanage" : "/platform/userpower/cancelbureaumanage",
                      params, target, callback);
}

bool vqSchoolMgrInfo::getSubBureaus(int zone, cocos2d::CCObject* target, SEL_CallbackInfo callback) {
    vqHttpParams params;
    params.addInt("zone_id", zone != 0 ? zone : OwnBureau());
    departments.clear();
    return Send({Verb::PostForm, "/platform/bureau/getsubedus", &params,
                 httpresponse_selector(vqSchoolMgrInfo::OnSubBureausReply), Fills::Departments, kTimeoutSeconds},
                target, callback, nullptr);
}

void vqSchoolMgrInfo::OnSubBureausReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Standard);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "edu_infos", [this](vqJson* entry) {
        vqSchoolDepartmentInfo* bureau = vqSchoolDepartmentInfo::create();
        bureau->parseChildBureau(entry);
        departments.push_back(bureau);
    });
    if (data)
        departmentsLoaded = true;
    Finish(pending, data ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::getUserInfos(const std::vector<int>& userIds, cocos2d::CCObject* target,
                                   SEL_CallbackInfo callback) {
    if (userIds.empty())
        return false;
    vqHttpParams params;
    params.add("user_ids", ("[" + IdList(userIds) + "]").c_str());
    return Send({Verb::PostForm, "/platform/userinfo/getuserinfos", &params,
                 httpresponse_selector(vqSchoolMgrInfo::OnUserInfosReply), Fills::Members, kTimeoutSeconds},
                target, callback, nullptr);
}

// Entries update the member of their own id, whatever their order; entries of other ids change nobody.
void vqSchoolMgrInfo::OnUserInfosReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Standard);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    const bool fresh = members.empty();
    ForEachObjectIn(data, "user_infos", [this, fresh](vqJson* entry) {
        if (fresh) {
            vqUserInfo* user = vqUserInfo::create(0);
            user->parseBrief(entry);
            members.push_back(user);
            return;
        }
        const int id = entry->getInt("id", 0);
        for (vqUserInfo* member : members) {
            if (member->userId == id && id != 0)
                member->parseBrief(entry);
        }
    });
    Finish(pending, data ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::requestUserInfo(vqUserInfo* user, cocos2d::CCObject* target, SEL_CallbackInfo callback,
                                      void* userValue) {
    if (!user)
        return false;
    vqHttpParams params;
    params.addUInt("user_id", static_cast<unsigned>(user->userId));
    return Send({Verb::PostForm, "/platform/userinfo/getuserinfo", &params,
                 httpresponse_selector(vqSchoolMgrInfo::OnUserInfoReply), Fills::Nothing, 0},
                target, callback, userValue, user);
}

void vqSchoolMgrInfo::OnUserInfoReply(int status, vqHttpResponse* response, void* userData) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Standard);
    auto* user = static_cast<vqUserInfo*>(pending.record);
    if (vqJson* info = reply && user ? reply->getObjectPath("data", "user_info", false) : nullptr) {
        user->name = info->getString("name", "");
        user->loginName = info->getString("login_name", "");
        user->userRole = info->getInt("user_role", 0);
    }
    Finish(pending, reply ? kStatusOk : kStatusFailed);
}

bool vqSchoolMgrInfo::requestUserOrgInfo(vqUserInfo* user, int kind, cocos2d::CCObject* target,
                                         SEL_CallbackInfo callback) {
    if (!user)
        return false;
    vqHttpParams params;
    params.addUInt("user_id", static_cast<unsigned>(user->userId));
    Request request{Verb::PostForm,
                    kind == kSchoolKind ? "/platform/school/getteacherschoolinfo" : "/platform/bureau/getmembereduinfo",
                    &params,
                    kind == kSchoolKind ? httpresponse_selector(vqSchoolMgrInfo::OnUserSchoolReply)
                                        : httpresponse_selector(vqSchoolMgrInfo::OnUserBureauReply),
                    Fills::Nothing, 0};
    request.ownWaitingBox = true;
    return Send(request, target, callback, reinterpret_cast<void*>(static_cast<intptr_t>(kind)), user);
}

void vqSchoolMgrInfo::OnUserSchoolReply(int status, vqHttpResponse* response, void* userData) {
    OnUserOrgInfoReply(status, response, userData, "school_info");
}

void vqSchoolMgrInfo::OnUserBureauReply(int status, vqHttpResponse* response, void* userData) {
    OnUserOrgInfoReply(status, response, userData, "edu_info");
}

void vqSchoolMgrInfo::OnUserOrgInfoReply(int status, vqHttpResponse* response, void* userData, const char* key) {
    Pending pending;
    if (!Take(userData, &pending))
        return;
    vqJson* reply = Checked(status, response, Check::Standard);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    auto* user = static_cast<vqUserInfo*>(pending.record);
    if (vqJson* org = data && user ? data->getObject(key, false) : nullptr)
        user->orgName = org->getString("name", "");
    Finish(pending, data ? kStatusOk : kStatusFailed);
}
