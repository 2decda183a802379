/*
 * Answers a page's questions about the signed-in user by building vqJson objects from the session,
 * platform and identity services. The method map leads a page's method name to a handler;
 * getUserInfo puts its answer together from the small builders in the unnamed namespace, each of
 * which hands a new object to its caller. One vector of stage numbers travels through the zone
 * builders, so that the stages of the user's zones end up in one list without duplicates. Where a
 * handler passes the page's callback on, it returns null instead of a result.
 */
#include "browser/modules/vqExportJSUserInfo.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/bridge/vqAppJsCallUserNickItemInfo.h"
#include "browser/modules/vqExportJSModules.h"
#include "browser/vqWebViewContext.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqAppLaunchServices.h"
#include "runtime/vqClientIdentityServices.h"
#include "runtime/vqSessionInfoServices.h"
#include "ui/common/vqSettingsDocumentServices.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kClassZone = 201;
// Equal to kClassZone by value only: this one is compared with a friend's relationMode, the other
// with a zone's type.
constexpr int kRelationChild = 201;
// A bit within eduRole, so it is tested with a mask: eduRole 0x21 counts as head teacher, 0x01
// does not.
constexpr int kHeadTeacherEduRole = 0x20;

// The caller owns the object. The handlers pass "result" as the key, with 0 for success and 1 for
// a refusal.
vqJson* answer(const char* key, int code, const char* message) {
    auto* result = new vqJson();
    result->setInt(key, code);
    result->setString("msg", message);
    return result;
}

// Gives bits, not a number to compare: getUserInfo ORs them with those of addZones. User type 4
// with a class gives 4 | 1 = 5, and with bound children 5 | 2 = 7. Zero and negative types give no
// bit.
int roleOfUserType(int userType) {
    switch (userType) {
        case 1:
            return 8;
        case 2:
            return 2;
        case 3:
            return 1;
        default:
            return userType >= 4 ? 4 : 0;
    }
}

// Kinds count from 1, the array from 0: kind 4 reads kNames[3], "android_phone", while 0 and 8
// give "unknown".
const char* deviceTypeName(int kind) {
    static const char* const kNames[] = {"browser", "win", "wp", "android_phone", "android_pad", "iphone", "ipad"};
    return kind >= 1 && kind <= 7 ? kNames[kind - 1] : "unknown";
}

vqJson* userObject(const vqSessionLoginUser& user) {
    auto* info = new vqJson();
    info->setInt("userid", user.userId);
    info->setStdString("username", user.userName);
    info->setStdString("nickname", user.nickname);
    info->setInt("gender", user.gender);
    info->setInt("exper", user.exper);
    info->setInt("rank", user.rank);
    info->setInt64("birthday", user.birthday);
    info->setInt("gold", user.gold);
    info->setInt("vexcoin", user.coins);
    info->setStdString("sign", user.sign);
    info->setStdString("token", user.token);
    info->setBool("bindwx", user.bindWx);
    info->setStdString("wxaccount", user.wxAccount);
    return info;
}

void setGrade(vqJson* object, const vqSessionZone& zone, std::vector<int>* stages) {
    object->setInt("gradeno", zone.gradeNo);
    object->setBool("bsixyear", zone.sixYear);
    // "stage" is a single number, the last one GetStagesOfMask finds, while the vector receives
    // each stage of the mask.
    object->setInt("stage", vqExportJSUserInfo::GetStagesOfMask(zone.stageBit, stages));
}

vqJson* classObject(const vqSessionZone& zone, std::vector<int>* stages) {
    auto* item = new vqJson();
    item->setInt("id", zone.id);
    item->setInt("schoolid", zone.schoolId);
    item->setStdString("name", zone.name);
    item->setInt("stage", vqExportJSUserInfo::GetStagesOfMask(zone.stageBit, stages));
    item->setInt("gradeno", zone.gradeNo);
    item->setBool("bsixyear", zone.sixYear);
    item->setBool("master", (zone.eduRole & kHeadTeacherEduRole) != 0);
    return item;
}

vqJson* groupObject(const vqSessionZone& zone, std::vector<int>* stages) {
    auto* item = new vqJson();
    item->setInt("id", zone.id);
    item->setInt("schoolid", zone.schoolId);
    item->setStdString("name", zone.name);
    item->setInt("grouptype", zone.type);
    item->setInt("status", zone.status);
    item->setInt("edurole", zone.eduRole);
    item->setInt("role", zone.role);
    item->setInt("province", zone.province);
    item->setInt("city", zone.city);
    item->setInt("county", zone.county);
    // Both bounds belong to the range. Other groups get no grade fields here and add nothing to
    // stages; a zone of type 201 is listed as a group without them, but has them in its "classes"
    // entry.
    if (zone.type >= 601 && zone.type <= 799) {
        setGrade(item, zone, stages);
    }
    return item;
}

vqJson* childObject(const vqSessionFriend& child, const std::vector<vqSessionZone>& zones) {
    auto* item = new vqJson();
    item->setInt("userid", child.userId);
    item->setInt("classid", child.classId);
    // The remark, when there is one, takes the place of the account name.
    item->setStdString("name", child.remark.empty() ? child.userName : child.remark);
    for (const vqSessionZone& zone : zones) {
        const bool classLike = zone.type == 201 || zone.type == 202 || zone.type == 302;
        // A zone matches by its own id or by its parent's: for classId 50, zone 70 with parentId
        // 50 matches too. The loop goes on after a match, so a later one sets the four fields
        // again; a child without a match goes out without them.
        if (classLike && (zone.id == child.classId || zone.parentId == child.classId)) {
            // Null keeps the child's stages out of the user's own list.
            item->setInt("stage", vqExportJSUserInfo::GetStagesOfMask(zone.stageBit, nullptr));
            item->setInt("gradeno", zone.gradeNo);
            item->setBool("bsixyear", zone.sixYear);
            item->setInt("schoolid", zone.schoolId);
        }
    }
    return item;
}

vqJson* schoolObject(const vqSessionZone& school) {
    auto* item = new vqJson();
    item->setInt("id", school.id);
    item->setStdString("name", school.name);
    // A vector of its own, so that the school's stages do not mix with those collected from the
    // user's zones.
    std::vector<int> stages;
    item->setInt("stage", vqExportJSUserInfo::GetStagesOfMask(school.stageBit, &stages));
    // Set before the numbers are added, so that the key is there even when the mask holds no known
    // stage.
    item->setEmptyArray("stages");
    item->addIntVector("stages", &stages);
    item->setBool("bsixyear", school.sixYear);
    return item;
}

vqJson* systemObject() {
    CPlatformInterface& platform = GetPlatformInterface();
    auto* sys = new vqJson();
    const int kind = GetClientIdentityServices().GetDeviceKind();
    sys->setInt("device_type", kind);
    sys->setInt("appversion", GetSessionInfoServices().GetVersionNumber());
    sys->setString("device_typename", deviceTypeName(kind));
    sys->setStdString("device_name", GetClientIdentityServices().GetDeviceName());
    sys->setStdString("device_model", platform.GetDeviceModel());
    sys->setStdString("device_brand", platform.GetDeviceBrand());
    sys->setStdString("device_version", platform.GetOSVersion());
    sys->setInt("device_SimOperator", platform.GetCarrierCode());
    sys->setInt("device_Density", platform.GetScreenDensity());
    // Preset, so that a size the platform leaves unset goes out as 0 and not as a random value.
    int width = 0, height = 0;
    platform.GetScreenSize(&width, &height);
    sys->setInt("device_ScreenWidth", width);
    sys->setInt("device_ScreenHeight", height);
    sys->setInt("net_status", platform.GetNetworkType());
    sys->setInt("client_type", GetClientIdentityServices().GetClientType());
    // The scheme is fetched first because it is also the key under which the package id is looked
    // up.
    const std::string scheme = GetAppLaunchServices().GetOwnAppScheme();
    sys->setStdString("bundle", GetAppLaunchServices().GetPackageIdOfApp(scheme));
    sys->setStdString("scheme", scheme);
    return sys;
}

bool clipImageSetting() {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    return settings && settings->getInt("ClipImage", 0) != 0;
}

// The user's classes and groups; their stages are collected into stages.
int addZones(vqJson* result, const std::vector<vqSessionZone>& zones, int userType, std::vector<int>* stages) {
    int role = 0;
    for (const vqSessionZone& zone : zones) {
        if (zone.type == kClassZone) {
            // User type 1 never gets bit 1, whatever its classes are; roleOfUserType gives it 8
            // instead.
            if (userType != 1) {
                role |= 1;
            }
            result->appendObjectToArray("classes", classObject(zone, stages), true);
        }
        // Outside the test above on purpose of the format: a class zone appears in "classes" and
        // again in "groups".
        result->appendObjectToArray("groups", groupObject(zone, stages), true);
    }
    return role;
}

}  // namespace

const vqJSMethodMap& vqExportJSUserInfo::GetJSMap() const {
    // Built on the first call and shared by all instances, so it may hold nothing that belongs to
    // one page.
    static const vqJSMethodMap map{
        kUserInfoModule,
        {
            {"getUserInfo", vqJSMethod<vqExportJSUserInfo, &vqExportJSUserInfo::getUserInfo>},
            {"getPrivilegeInfo", vqJSMethod<vqExportJSUserInfo, &vqExportJSUserInfo::getPrivilegeInfo>},
            {"getUserNickname", vqJSMethod<vqExportJSUserInfo, &vqExportJSUserInfo::getUserNickname>},
            {"getUserLogo", vqJSMethod<vqExportJSUserInfo, &vqExportJSUserInfo::getUserLogo>},
        }};
    return map;
}

// The result follows the order of the table, not the size of the numbers: mask 5 appends 1 and 3
// and gives 3, but mask 24 appends 6 and then 4 and gives 4. Bits outside the table are ignored.
int vqExportJSUserInfo::GetStagesOfMask(int mask, std::vector<int>* stages) {
    static const struct {
        int bit;
        int stage;
    } kStages[] = {{1, 1}, {2, 2}, {4, 3}, {8, 6}, {16, 4}, {32, 8}};
    int last = 0;
    for (const auto& entry : kStages) {
        if ((mask & entry.bit) == 0) {
            continue;
        }
        last = entry.stage;
        // The search covers what earlier calls appended too, which keeps a list shared by several
        // zones free of duplicates.
        if (stages && std::find(stages->begin(), stages->end(), entry.stage) == stages->end()) {
            stages->push_back(entry.stage);
        }
    }
    return last;
}

vqJson* vqExportJSUserInfo::getUserInfo(vqJson* params, const char*) {
    vqSessionInfoServices& session = GetSessionInfoServices();
    vqSessionLoginUser user;
    if (!session.GetLoginUser(&user)) {
        return nullptr;
    }
    const int asked = params ? params->getInt("userid", 0) : 0;
    // A page may leave the id out or send 0 to mean the signed-in user; any other user's id is
    // refused.
    if (asked != 0 && asked != user.userId) {
        return answer("result", 1, "denied");
    }
    std::unique_ptr<vqJson> result(answer("result", 0, "success"));
    vqJson* info = userObject(user);
    // info is attached before it is complete and is still written through this pointer below, so
    // it must not be replaced in result before the stages are set.
    result->setObject("info", info, true);
    const std::vector<vqSessionZone> zones = session.GetZones();
    std::vector<int> stages;
    // addZones also fills stages, so this has to run before the test for an empty list. The
    // default mask counts only when no zone gave a stage.
    int role = roleOfUserType(user.userType) | addZones(result.get(), zones, user.userType, &stages);
    if (stages.empty()) {
        GetStagesOfMask(session.GetDefaultStageMask(), &stages);
    }
    // The first stage collected, unlike the "stage" of a class, which is the last of its mask.
    // With a single class of mask 5 the list is 1, 3: the user's stage is 1, the class's is 3.
    info->setInt("stage", stages.empty() ? 0 : stages.front());
    info->setEmptyArray("stages");
    info->addIntVector("stages", &stages);
    // User type 2 has this bit already from roleOfUserType; for other types a bound child adds it.
    // The friend list is searched only in these two cases.
    if (session.GetBoundChildCount() > 0 || user.userType == 2) {
        role |= 2;
        for (const vqSessionFriend& child : session.GetFriends()) {
            if (child.relationMode == kRelationChild) {
                result->appendObjectToArray("children", childObject(child, zones), true);
            }
        }
    }
    result->setInt("userrole", role);
    vqSessionZone school;
    // Without a current school the key "school" is absent, not empty.
    if (session.GetCurrentSchool(&school)) {
        result->setObject("school", schoolObject(school), true);
    }
    result->setObject("sys", systemObject(), true);
    result->setChildBool("setting", "clipImage", clipImageSetting());
    return result.release();
}

vqJson* vqExportJSUserInfo::getPrivilegeInfo(vqJson* params, const char*) {
    const int appId = params ? params->getInt("appid", 0) : 0;
    const bool onlyInner = params && params->getBool("onlyinner", false);
    vqSessionPowerZones zones;
    // The flag is turned round here: "onlyinner" true becomes false in the call. Missing params
    // ask for app 0 with onlyinner false.
    if (!GetSessionInfoServices().GetPowerZones(appId, !onlyInner, &zones)) {
        return answer("result", 1, "denied");
    }
    vqJson* result = answer("result", 0, "success");
    result->setBool("onlyinner", onlyInner);
    // The table points into zones and must not outlive it.
    const struct {
        const char* key;
        const std::vector<int>* ids;
    } lists[] = {{"arealist", &zones.areas}, {"bureauslist", &zones.bureaus}, {"schoollist", &zones.schools}};
    for (const auto& list : lists) {
        // An empty list is left out, so a page has to read a missing key as no entries.
        if (!list.ids->empty()) {
            result->addIntVector(list.key, list.ids);
        }
    }
    return result;
}

vqJson* vqExportJSUserInfo::getUserNickname(vqJson* params, const char* callback) {
    if (!params) {
        return answer("result", 1, "invalid params!");
    }
    std::vector<int> groups, users;
    params->getIntVector("groups", &groups);
    params->getIntVector("users", &users);
    // With a nonzero "wait" the lists and the callback go to the call object and nothing is
    // returned here; otherwise the names are appended to the result that is returned at once.
    if (params->getInt("wait", 0) != 0) {
        vqWebViewContext* context = GetContext();
        if (context) {
            context->GetAppJsCallObject()->GetUserNicknames(groups, users, callback ? callback : "");
        }
        return nullptr;
    }
    vqJson* result = answer("result", 0, "success!");
    vqAppJsCallUserNickItemInfo::AppendNames(result, groups, users);
    return result;
}

vqJson* vqExportJSUserInfo::getUserLogo(vqJson* params, const char* callback) {
    vqJsonNode* type = params ? params->findNode("type", false) : nullptr;
    vqJsonNode* user = params ? params->findNode("userid", false) : nullptr;
    // Kinds are checked on the nodes because getInt with a default would hide a missing value. A
    // userid sent as a string is refused.
    const bool given = type && user && type->kind == vqJsonNode::kInt && user->kind == vqJsonNode::kInt;
    // The order matters: given is true only when params is not null, so params may be used in the
    // last operand.
    if (!given || !GetContext() ||
        !GetContext()->GetAppJsCallObject()->GetUserLogo(params->getInt("type", -1), params->getInt("userid", 0),
                                                         callback ? callback : "")) {
        return answer("result", 1, "invalid params!");
    }
    return nullptr;
}
