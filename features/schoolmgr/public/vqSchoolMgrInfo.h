#pragma once

#include "engine/core/CCObject.h"
#include "features/schoolmgr/public/vqAuthInfo.h"
#include "features/schoolmgr/public/vqClassInfo.h"
#include "features/schoolmgr/public/vqDepMgrInfo.h"
#include "features/schoolmgr/public/vqManagerMngInfo.h"
#include "features/schoolmgr/public/vqMemberResult.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrList.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/CallbackInfo.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class vqHttpParams;
class vqHttpResponse;
class vqJson;
class vqSchoolTeacherImportResultInfo;
class vqSchoolTeacherMgrInfo;

// The request object through which the management pages talk to the platform's management services. A
// page owns one, calls its operations and is answered (target->*callback)(status, userValue) with 200 when
// the reply was applied and 400 otherwise; the results stay in the object's lists. An operation answers
// false, and nobody is called, when there is no API client or it refused the request. A page that has
// gone (held only by its request) is not called; the lists are still updated. A reply of an earlier
// request of a list that was asked again meanwhile is neither written nor answered. UI thread only.
class vqSchoolMgrInfo : public cocos2d::CCObject {
public:
    static constexpr int kStatusOk = 200;
    static constexpr int kStatusFailed = 400;

    static vqSchoolMgrInfo* create();
    ~vqSchoolMgrInfo() override;

    // Empties the result lists and the school record and resets the loaded flags of schools and groups; the
    // classes and the administrators stay.
    void clear();
    // Drops the requests on their way: their replies answer nobody, and the requesters they hold are let go
    // (a requester that holds this object would otherwise hold itself through a request its client dropped).
    void cancelRequests();
    // The school `zoneId` names, parsed into `schoolInfo` (made on the first good reply, then parsed again);
    // shows no failure of its own.
    bool getSchoolInfo(cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The schools of an area in "school_infos": "area_id", "sch_mode"; `schools` is emptied first.
    bool getSchoolListByArea(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* ignored, int areaId,
                             int schoolMode);
    // The branch schools of a centre school, into `schools` the same way.
    bool getBranchSchoolList(int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The classes of a school in "classes", into `classes` (emptied when the reply arrives); shows no
    // failure of its own.
    bool getClassList(int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback);

    // Custom groups of a school (kind 2) or a bureau (kind 1). Every operation takes the group mode 1; any
    // other mode sends nothing and answers false.
    static constexpr int kBureauKind = 1;
    static constexpr int kSchoolKind = 2;
    static constexpr int kCustomGroupMode = 1;
    // Creates the record's group owned by its first member (the user without members); a platform asking
    // for the SMS device check (414000) gets it and the page no answer: the user repeats the creation.
    bool createDepartment(int kind, vqDepMgrInfo* record, cocos2d::CCObject* target, SEL_CallbackInfo callback,
                          void* ignored, int group);
    bool deleteDepartment(int kind, int id, const std::string& smsCode, cocos2d::CCObject* target,
                          SEL_CallbackInfo callback, void* userValue, int group);
    bool renameDepartment(int kind, int id, const std::string& name, cocos2d::CCObject* target,
                          SEL_CallbackInfo callback, void* userValue, int group);
    // The groups of the organisation (0: the user's own) into `departments`.
    bool getDepartmentList(int kind, int organisationId, int parentId, cocos2d::CCObject* target,
                           SEL_CallbackInfo callback, void* ignored, int group);
    // The members of a group into `members`.
    bool getDepartmentMembers(int kind, cocos2d::CCObject* target, SEL_CallbackInfo callback, void* ignored,
                              int id, int group);
    // Adds members by login name; their results go to `memberResults`.
    bool importGroupMembers(int kind, int groupId, const std::vector<std::string>& loginNames,
                            cocos2d::CCObject* target, SEL_CallbackInfo callback);
    bool deleteGroupMembers(int kind, int groupId, const std::vector<int>& userIds, cocos2d::CCObject* target,
                            SEL_CallbackInfo callback);
    // Tells the members touched last (`memberIds`), then the group, that it changed, and reloads the zone
    // list of the session that sent the notice.
    void notifyGroupChanged(int groupId);
    void notifyGroupChangedFor(int groupId, const std::vector<int>& memberIds);

    // The school's information into the record, which travels back as the user value.
    bool getSchoolInfoInto(int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback, vqSchoolInfo* record);
    // How many schools each area has, into `schoolCounts`.
    bool getSchoolCountByArea(cocos2d::CCObject* target, SEL_CallbackInfo callback, const std::vector<int>& areaIds);
    bool bindCenterSchool(int centreZoneId, int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // Unbinds a school from the user's own school as its centre.
    bool unbindCenterSchool(int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The banner of a school (or of an area for a record of zone 0) into the record's banner fields.
    bool getBannerInfo(int province, int city, int county, int schoolZoneId, cocos2d::CCObject* target,
                       SEL_CallbackInfo callback, vqSchoolInfo* record);
    // The apps the user manages into `apps`.
    bool getAppList(cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The administrators of a school (kind 2) or bureau (kind 1; 0: the user's own) into `managers`.
    bool getAdminList(int kind, int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // Makes the organisation's members administrators of the app.
    bool setManage(int kind, int appId, vqDepMgrInfo* organisation, cocos2d::CCObject* target,
                   SEL_CallbackInfo callback);
    bool cancelManage(int kind, int zoneId, int appId, const std::vector<int>& userIds, cocos2d::CCObject* target,
                      SEL_CallbackInfo callback);
    // The bureaus below a bureau (0: the user's own) into `departments`.
    bool getSubBureaus(int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The user's own name, login name and role into the record (its `requestInfo`).
    bool requestUserInfo(vqUserInfo* user, cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue);
    // The name of the user's school (kind 2) or bureau (kind 1) into the record's `orgName` (its
    // `requestOrgInfo`), under the running scene's waiting box.
    bool requestUserOrgInfo(vqUserInfo* user, int kind, cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The users' details: new records when `members` is empty, else each entry updates the member of its id.
    // False, and nothing sent, for no ids.
    bool getUserInfos(const std::vector<int>& userIds, cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The teachers of a school (kind 2) or the members of a bureau (kind 1) into `teachers`; shows no failure
    // of its own. `teachersLoaded` is cleared when asked (for any kind) and set when the reply arrives.
    bool getTeacherList(int kind, int zoneId, cocos2d::CCObject* target, SEL_CallbackInfo callback);
    // The requests of a teacher's record (type 1 bureau, 2 school), which the reply fills.
    bool getTeacherExtendInfo(int type, int userId, vqSchoolTeacherMgrInfo* record, cocos2d::CCObject* target,
                              SEL_CallbackInfo callback);
    bool setTeacherRole(int type, int userId, int roleMask, vqSchoolTeacherMgrInfo* record,
                        cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue);
    // Imports the teachers of a spreadsheet the platform holds (its file name as given) into the user's
    // school; `importResults` is emptied and then holds one outcome per row. A reply without "data" answers
    // 400.
    bool importTeacherExcel(const std::string& fileName, cocos2d::CCObject* target, SEL_CallbackInfo callback);

    // The organisation this object serves, set by the owning page.
    int zoneId = 0;
    // The group or organisation the last operation that names one was about.
    int lastId = 0;
    // Set and cleared by the pages: a list page asks again on display while it is set.
    bool reloadOnEnter = false;
    // Owned; null until a school-information reply was applied.
    vqSchoolInfo* schoolInfo = nullptr;
    vqSchoolMgrList<vqSchoolInfo> schools;
    vqSchoolMgrList<vqClassInfo> classes;
    bool schoolsLoaded = false;
    vqSchoolMgrList<vqSchoolDepartmentInfo> departments;
    vqSchoolMgrList<vqUserInfo> members;
    vqSchoolMgrList<vqMemberResult> memberResults;
    bool departmentsLoaded = false;
    vqSchoolMgrList<vqAuthInfo> apps;
    vqSchoolMgrList<vqUserInfo> teachers;
    bool teachersLoaded = false;
    vqSchoolMgrList<vqSchoolTeacherImportResultInfo> importResults;
    // Owned; null until an administrator list was read.
    vqManagerMngInfo* managers = nullptr;
    std::map<int, int> schoolCounts;
    // The users the last creation, member deletion or administrator change touched.
    std::vector<int> memberIds;

private:
    // The lists a request fills; a reply counts only while it answers the newest request of its list.
    enum class Fills {
        Nothing, SchoolInfo, Schools, Classes, Departments, Members, Apps, Managers, Counts, Teachers, kCount
    };
    enum class Check { Standard, Quiet };
    enum class Verb { PostForm, Get };
    struct Pending {
        CallbackInfo* caller = nullptr;
        Fills fills = Fills::Nothing;
        uint64_t serial = 0;
        // Retained while the request runs: the record the reply fills.
        cocos2d::CCObject* record = nullptr;
        // The running scene's waiting box instead of the counted indicator.
        bool ownWaitingBox = false;
    };
    struct Request {
        Verb verb = Verb::PostForm;
        const char* path = nullptr;
        vqHttpParams* params = nullptr;
        SEL_HttpResponse handler = nullptr;
        Fills fills = Fills::Nothing;
        // 0: the client's own.
        int timeoutSeconds = 0;
        bool ownWaitingBox = false;
    };
    static constexpr int kTimeoutSeconds = 60;

    vqSchoolMgrInfo() = default;
    bool Send(const Request& request, cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue,
              cocos2d::CCObject* record = nullptr);
    // A plain form post of the path that fills nothing.
    bool PostAction(const char* path, vqHttpParams& params, cocos2d::CCObject* target, SEL_CallbackInfo callback);
    void OnActionReply(int status, vqHttpResponse* response, void* userData);
    void OnSchoolInfoIntoReply(int status, vqHttpResponse* response, void* userData);
    void OnSchoolCountReply(int status, vqHttpResponse* response, void* userData);
    void OnBannerReply(int status, vqHttpResponse* response, void* userData);
    void OnAppListReply(int status, vqHttpResponse* response, void* userData);
    void OnAdminListReply(int status, vqHttpResponse* response, void* userData);
    void OnSubBureausReply(int status, vqHttpResponse* response, void* userData);
    void OnUserInfosReply(int status, vqHttpResponse* response, void* userData);
    void OnUserInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnUserSchoolReply(int status, vqHttpResponse* response, void* userData);
    void OnUserBureauReply(int status, vqHttpResponse* response, void* userData);
    void OnUserOrgInfoReply(int status, vqHttpResponse* response, void* userData, const char* key);
    // Lowers the waiting indicator the request raised.
    static void HideWaitingOf(const Pending& pending);
    // The request the reply is for, taken off the pending ones; false when the reply is not to be applied
    // (unknown, or outdated by a newer request of its list), which has then released its share.
    bool Take(void* userData, Pending* out);
    // The reply when it arrived, is JSON and its result is 0; with the standard check a failure is shown.
    static vqJson* Checked(int status, vqHttpResponse* response, Check check);
    // Lowers the waiting count and answers the page.
    static void Finish(Pending& pending, int status);
    // Takes the reply's request without answering it: the page is not answered for this attempt.
    static void Drop(Pending& pending);

    void OnSchoolInfoReply(int status, vqHttpResponse* response, void* userData);
    // The organisation fields of a custom-group request.
    static void AddOrganisation(vqHttpParams& params, int kind, int organisationId);
    void OnCreateReply(int status, vqHttpResponse* response, void* userData);
    void OnDeviceChecked(int eventId, int userValue);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    void OnRenameReply(int status, vqHttpResponse* response, void* userData);
    void OnGroupListReply(int status, vqHttpResponse* response, void* userData);
    void OnMembersReply(int status, vqHttpResponse* response, void* userData);
    void OnImportReply(int status, vqHttpResponse* response, void* userData);
    void OnMembersDeletedReply(int status, vqHttpResponse* response, void* userData);
    void OnZoneListReloaded(int result, int userData);
    void OnSchoolListReply(int status, vqHttpResponse* response, void* userData);
    void OnClassListReply(int status, vqHttpResponse* response, void* userData);
    void OnTeacherListReply(int status, vqHttpResponse* response, void* userData);
    void OnExtendInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnRoleReply(int status, vqHttpResponse* response, void* userData);
    void OnTeacherImportReply(int status, vqHttpResponse* response, void* userData);

    std::map<intptr_t, Pending> m_pending;
    intptr_t m_nextId = 1;
    std::array<uint64_t, static_cast<size_t>(Fills::kCount)> m_serials{};
};
