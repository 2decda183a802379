#pragma once

#include "engine/core/CCObject.h"
#include "features/organization/records/vqOrgPendingCalls.h"

#include <string>
#include <vector>

class vqOrgUserInfo;

// The request layer of the organisation screens, one instance per screen (or shared with a screen it
// opens): the school's member search and member list, department members, administrators, roles and
// groups, and the announcements of changed groups. Requesters hear callback(200 or 400, userValue)
// unless they were closed meanwhile. The department tree and titles stay with the session. UI thread.
class vqNewOrganizationMngData : public cocos2d::CCObject {
public:
    static constexpr int kPageSize = 20;
    static constexpr int kRoleTimeoutSeconds = 60;

    static vqNewOrganizationMngData* create();
    ~vqNewOrganizationMngData() override;

    // A new search of the text ("organfinduser") or the next page of the current one
    // ("organfinduseragain", key and start); the user value is the append flag.
    void findUsers(int schoolId, const std::string& text, const std::string& key, bool nextPage, int count,
                   cocos2d::CCObject* requester, SEL_CallbackInfo callback, bool append);
    // Every member of the school: role holders (mask 0x7C0) into foundUsers, the others into otherMembers.
    void loadOrganMemberList(int schoolId, cocos2d::CCObject* requester, SEL_CallbackInfo callback);
    // Replaces the department's members; the tree the platform answers with is taken in.
    void setDepartmentMembers(int departId, const std::vector<int>& userIds, cocos2d::CCObject* requester,
                              SEL_CallbackInfo callback);
    void setDepartmentAdmin(int departId, int adminId, cocos2d::CCObject* requester,
                            SEL_CallbackInfo callback);
    // 200 only for result 0; 414000 asks for the SMS check, after which the user repeats the change. False
    // when there is no API client.
    bool changeTeacherRole(int userId, int schoolRole, cocos2d::CCObject* requester,
                           SEL_CallbackInfo callback, void* userValue);
    void createDepartmentGroup(int departId, const std::vector<int>& memberIds, cocos2d::CCObject* requester,
                               SEL_CallbackInfo callback);
    // Drops the requests on their way and the requesters waiting for them (a closing screen).
    void cancelRequests() { m_calls.CancelAll(this); }
    // Events 1009 and a zone notice for each id, then the zone list read again.
    void notifyGroupsChanged(const std::vector<int>& ids);
    // A notice to each pending member and one into the group, then the zone list read again.
    void announceNewGroup(int groupId);

    int pageSize = kPageSize;
    int currentPage = 1;
    int start = 0;
    int pageCount = 0;
    std::vector<vqOrgUserInfo*> foundUsers;    // retained
    std::vector<vqOrgUserInfo*> otherMembers;  // retained
    int memberTotal = 0;
    std::string findKey;
    bool rolesChanged = false;
    std::vector<int> pendingMembers;
    int newGroupId = 0;

    void OnFindUsersReply(int status, vqHttpResponse* response, void* userData);
    void OnOrganMemberListReply(int status, vqHttpResponse* response, void* userData);
    void OnSetDepartmentMembersReply(int status, vqHttpResponse* response, void* userData);
    void OnSetDepartmentAdminReply(int status, vqHttpResponse* response, void* userData);
    void OnChangeTeacherRoleReply(int status, vqHttpResponse* response, void* userData);
    void OnCreateDepartmentGroupReply(int status, vqHttpResponse* response, void* userData);
    void onRoleSmsVerified(int code, int userValue);
    void onZoneListReloaded(int result, int userValue);

private:
    vqNewOrganizationMngData() = default;
    static void clear(std::vector<vqOrgUserInfo*>* users);
    bool post(const char* path, vqHttpParams& params, SEL_HttpResponse handler,
              const vqOrgPendingCalls::Call& call, int timeoutSeconds = 0);
    void reloadZoneList();

    vqOrgPendingCalls m_calls;
    // Counts the searches: a reply of an earlier one changes nothing.
    int m_nSearches = 0;
};
