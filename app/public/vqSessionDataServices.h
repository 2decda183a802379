#pragma once

#include "app/public/vqBannerInfo.h"
#include "app/public/vqCallBackParam.h"
#include "app/public/vqUserRuleInfo.h"
#include "runtime/vqServiceSlot.h"

#include <string>
#include <vector>

class CAreaInfo;
class CFriendLabelInfo;
class CFriendUserInfo;
class CReminderObject;
class CGroupInfo;
class CSchoolInfo;
class vqHttpResponse;
class vqAppGroupInfo;
class vqJson;

// One friend request as the contact screens read it: "ask_type" 1 sent by the user, 2 sent to him;
// "ask_state" 0 open, 1 accepted, 2 refused; "tag" a flag word (4 a deleted request).
struct vqFriendRequest {
    int askId = 0;
    int userId = 0;
    int oppUserId = 0;
    int askType = 0;
    int askState = 0;
    int tag = 0;
    int inTime = 0;
    std::string remark;
};

// The signed-in user's education-bureau record as the live lessons read it: the bureau's area and its two
// manager flags (each 1 when set).
struct vqBureauRecord {
    int areaId = 0;
    int managerFlags[2] = {0, 0};
};

// The areas, bureaus and schools the user administers for every app (the organisation powers' admin lists).
struct vqAdminOrganisations {
    std::vector<int> areas;
    std::vector<int> bureaus;
    std::vector<int> schools;
};

// The services of the session's data stores built on top of the application object: own avatars,
// comment settings, app and organisation powers, policies, assets, zones and friends, the course
// catalogue, the department tree, upload notices and the log upload. They register at start-up; until
// then a login loads and requests nothing and a logout has nothing to clear.
class vqSessionDataServices {
public:
    static constexpr const char* kServiceName = "vqSessionDataServices";
    virtual ~vqSessionDataServices() = default;

    // After a login, in the order the application object calls them.
    virtual void RefreshOwnLogoImages() {}
    virtual void LoadCommentConfig(bool /*request*/) {}
    // Each loads its cache, then asks the server.
    virtual void LoadAppPrivileges() {}
    virtual void LoadOrganizePrivileges() {}
    // Makes sure the log-upload manager exists and runs.
    virtual void StartLogUpload() {}
    // After each refresh of the server table that follows a login: the app options and the adverts.
    virtual void RefreshAppOptionsAndAds() {}
    // Loads the user's assets, requesting them when none are stored.
    virtual void LoadUserAssets() {}
    virtual void OnAssetReply(int /*status*/, vqHttpResponse* /*response*/) {}
    // The home page's counters: gifts, the sign-in task reward, the sign-in state and unread messages.
    virtual void RequestGiftCount() {}
    virtual void RequestSignInReward() {}
    virtual void RequestSignInInfo() {}
    // The last gift count and sign-in task reward the platform gave (0 before it answered).
    virtual int GetGiftCount() { return 0; }
    virtual int GetSignInReward() { return 0; }
    virtual void OnNewMsgCountReply(int /*status*/, vqHttpResponse* /*response*/) {}
    virtual void LoadCourseInfo() {}
    // Zone list and friend list, read without a target.
    virtual void ReadZoneList() {}
    // The user belongs to at least one class.
    virtual bool HasClassZones() { return false; }
    // The user holds the lobby power of the whole platform (a manager of every app's content).
    virtual bool HasGlobalLobbyPower() { return false; }
    // The user has children on the platform (a parent's account).
    virtual bool HasChildren() { return false; }
    // The user's app or organisation powers name the app.
    virtual bool HoldsAppPower(int /*appId*/) { return false; }
    // Either power table has an entry of exactly that app (the lobby entry that stands for every app only
    // when the lobby is asked).
    virtual bool HasAppEntry(int /*appId*/) { return false; }
    // The admin lists by themselves; false when they name nothing.
    virtual bool GetAdminOrganisations(vqAdminOrganisations* /*out*/) { return false; }
    // The first area where the app may be managed (0 the whole country), -1 when none.
    virtual int GetFirstPowerZone(int /*appId*/, bool /*appPowersOnly*/) { return -1; }
    // The first school the organisation powers name for the app, -1 when none.
    virtual int GetFirstOrganizeZone(int /*appId*/) { return -1; }
    // The administrative area of the id from the national area tree; null when unknown.
    virtual CAreaInfo* GetArea(int /*areaId*/) { return nullptr; }
    // The province, city and county of the user's school, else of the first area of the lobby power; 0
    // when unknown.
    virtual int GetMyProvinceId() { return 0; }
    virtual int GetMyCityId() { return 0; }
    virtual int GetMyCountyId() { return 0; }
    // Builds the area tree from its file or asks the server for it; true when it is built.
    virtual bool LoadAreaList(bool /*checkVersion*/) { return false; }
    // One of the user's zones has that form and lies in that province.
    virtual bool HasZoneIn(int /*modeForm*/, int /*province*/) { return false; }
    // The id of the user's first zone of that form; 0 without one.
    virtual int FindZoneOfForm(int /*modeForm*/) { return 0; }
    // The user's zones of that form in the order of the zone list.
    virtual std::vector<CGroupInfo*> FindZonesOfForm(int /*modeForm*/) { return {}; }
    // The zone id of the user's school record; 0 without one.
    virtual int GetSchoolZoneId() { return 0; }
    // The reminder counter of an app's item (a red dot), made when create is set; null without one.
    virtual CReminderObject* GetSubNotice(int /*appId*/, const std::string& /*name*/, bool /*create*/) {
        return nullptr;
    }
    // The user's school record; null without one.
    virtual CSchoolInfo* GetSchoolRecord() { return nullptr; }
    // One of the user's zones, the zone it belongs to, and the parents group (form 302) of a class; null
    // when the user has no such zone.
    virtual CGroupInfo* FindZone(int /*zoneId*/) { return nullptr; }
    virtual CGroupInfo* FindParentZone(int /*zoneId*/) { return nullptr; }
    virtual CGroupInfo* FindSubZoneByParent(int /*parentZoneId*/) { return nullptr; }
    // The user's zones and friends in the order of their lists.
    virtual std::vector<CGroupInfo*> GetZoneList() { return {}; }
    virtual std::vector<CFriendUserInfo*> GetFriendList() { return {}; }
    // The user's zone of form 320 has this parent zone.
    virtual bool IsParentOfMyKind320Zone(int /*zoneId*/) { return false; }
    // How many of the user's zones are classes (form 201).
    virtual int GetClassZoneCount() { return 0; }
    // The areas and zones where the user holds the app's power (app and organisation powers together) and
    // the schools the organisation powers name; true when either kind of power has an entry for the app.
    virtual bool CollectPowerZones(int /*appId*/, std::vector<int>* /*zones*/, std::vector<int>* /*schools*/) {
        return false;
    }
    // The user has a class (form 201) of that school.
    virtual bool HasClassInSchool(int /*schoolZoneId*/) { return false; }
    // The user's policy limits the courses, and whether it grants that one.
    virtual bool HasPolicyCourses() { return false; }
    virtual bool IsPolicyCourse(int /*courseId*/) { return false; }
    // The user's policy value of a module's permission, both named by their English names; 0 without one.
    virtual int GetPermissionValue(const char* /*module*/, const char* /*permission*/) { return 0; }
    // The user's balance of a currency (3: the Vorin points); 0 without one.
    virtual int GetCurrencyAmount(int /*currencyId*/) { return 0; }
    // The comment configuration of an app ({"config": {...}, "method": [...]}); null without one.
    virtual vqJson* GetCommentConfig(int /*appId*/) { return nullptr; }
    // Asks the server for the user's balances again; false when nothing was asked.
    virtual bool RefreshUserAssets() { return false; }
    virtual void ReadFriendList() {}
    // The same with an answer (0 or -1) to the target; false when nothing was sent and no answer comes.
    virtual bool ReadZoneListFor(cocos2d::CCObject* /*target*/, SEL_vqCallBack /*callback*/) { return false; }
    virtual bool ReadFriendListFor(cocos2d::CCObject* /*target*/, SEL_vqCallBack /*callback*/) { return false; }
    // The friend requests held, in the order of their list, and the read of the newer ones (answered 0 or
    // -1); false when nothing was sent.
    virtual std::vector<vqFriendRequest> GetFriendRequests() { return {}; }
    virtual bool ReadFriendRequestsFor(cocos2d::CCObject* /*target*/, SEL_vqCallBack /*callback*/) {
        return false;
    }
    // The request of that id was accepted: state 1, bit 1 of its tag cleared and bit 0 set, and the list
    // written; false when no request has that id.
    virtual bool MarkFriendRequestAccepted(int /*askId*/) { return false; }
    // The request of that id leaves the list, which is written; false when no request has that id.
    virtual bool RemoveFriendRequest(int /*askId*/) { return false; }
    // Takes the user out of every friend label and writes the labels; false when they cannot be written.
    virtual bool RemoveFromFriendLabels(int /*userId*/) { return false; }
    // The friend labels come back from their cache file.
    virtual void LoadFriendLabelsFromCache() {}
    // The friend labels held, in their order (not retained by the caller), and one of them by id.
    virtual std::vector<CFriendLabelInfo*> GetFriendLabels() { return {}; }
    virtual CFriendLabelInfo* FindFriendLabel(int /*labelId*/) { return nullptr; }
    // The label takes the place of the label of its id at the end of the list, or leaves it, and all
    // labels are written; false when they could not be written (the list keeps the change).
    virtual bool SaveFriendLabel(CFriendLabelInfo* /*label*/) { return false; }
    virtual bool DeleteFriendLabel(int /*labelId*/) { return false; }
    // The user may reach that user (a friend, a member of one of the user's zones, a service account).
    virtual bool CanContactUser(int /*userId*/) { return false; }
    // The area of those codes from the national area tree; null when unknown.
    virtual CAreaInfo* GetAreaByLevels(int /*province*/, int /*city*/, int /*county*/) { return nullptr; }
    // False when the user belongs to no education bureau.
    virtual bool GetBureauRecord(vqBureauRecord* /*out*/) { return false; }
    // The user holds the power of the app (-1: any app) over that area and school.
    virtual bool HasAppPower(int /*appId*/, int /*areaId*/, int /*schoolId*/) { return false; }
    // The user's role holds the business module of the wrong-question book; the first ask starts the
    // once-per-session read of the modules and answers false until it arrived.
    virtual bool HasAppModulePower() { return false; }
    // The meta policy and the user's policy, stored and loaded, with the same kind of answer; users without
    // policies are answered 0 at once.
    virtual bool ReadPoliciesFor(cocos2d::CCObject* /*target*/, SEL_vqCallBack /*callback*/) { return false; }
    // The groups that arrange the app tiles: the cached ones at once, newer ones when they arrive.
    virtual void RequestAppGroups() {}
    // The user's app list: the recommended group, the typed groups and the user's own group.
    virtual std::vector<vqAppGroupInfo*> GetMyAppList() { return {}; }
    // Takes the removed apps out of the user's own group (made when missing), adds the others at its end
    // and writes it; false when there is no such list.
    virtual bool ReplaceMyApps(const std::vector<int>& /*removed*/, const std::vector<int>& /*added*/) {
        return false;
    }
    // The cached rule text of a kind (autoreleased; an empty record when none is cached); when a newer one
    // arrives the target is called back, unless the record is all that still holds it. Null without stores.
    virtual vqUserRuleInfo* GetUserRuleInfo(int /*type*/, cocos2d::CCObject* /*target*/,
                                            SEL_vqRuleCallBack /*callback*/) {
        return nullptr;
    }
    // The main group of the user's banners; null without one.
    virtual const vqBannerInfo::vqBannerGroupInfo* GetMainBannerGroup() { return nullptr; }
    // Asks the banners of the user's schools and area again, after one of them was changed.
    virtual void RequestBannerList() {}
    // The server's commerce switch of the session's client switches.
    virtual bool IsCommerceEnabled() { return false; }
    // The server's "oldhomework" switch: the earlier homework design and publishing stay on.
    virtual bool IsOldHomework() { return false; }
    // The school of the user's zone list; 0 without one.
    virtual int GetZoneListSchoolId() { return 0; }
    virtual void RequestMetaPolicy() {}
    virtual void RequestUserPolicy() {}

    // A restored user's policies; false when they cannot be read.
    virtual bool LoadMetaPolicy() { return true; }
    virtual bool LoadPolicy() { return true; }

    // When the login scene shows: the school record, which a download may still be filling.
    virtual void ReleaseSchoolRecord() {}

    // The application's tick while a user is logged in: the task messages when they are due, the queued
    // upload notices, and the object-storage credentials when they are needed (the status is read under the
    // application lock, since upload workers change it).
    virtual void RequestTaskMessages() {}
    virtual void SendQueuedUploadNotices() {}
    virtual bool NeedsStorageCredentials() { return false; }
    virtual void FetchStorageCredentials() {}
    // Going to the background: the national area tree drops its provinces until the next area look-up.
    virtual void ReleaseAreaTree() {}

    // Appends the credentials' status report (the secret and the token masked).
    virtual void DumpOssKeyStatus(std::string* /*out*/) {}

    // Parts of a video a user watched (userId 0: the signed-in user), kept until the server took them;
    // false for an empty video id.
    virtual bool ReportWatchVideo(const std::string& /*videoId*/, const std::string& /*progress*/,
                                  int /*viewIncrement*/, bool /*sendNow*/, int /*lastProgress*/,
                                  int /*userId*/) {
        return false;
    }
    // A usage record of the kind (1 a watched video, 2 time at a live lesson) made from fields and queued
    // like the watched parts; false for another kind or fields that make no record.
    virtual bool QueueUploadLog(int /*kind*/, vqJson* /*fields*/, bool /*sendNow*/) { return false; }
    // The teaching-resource masters of the user: whether their list was loaded (the default entry of a
    // lobby-power holder added), the list read from a "data" reply (false when it does not read), and
    // whether the user is master of that textbook node (-1: no level).
    virtual bool EnsureResourceMasters() { return false; }
    virtual bool ParseResourceMasters(vqJson* /*reply*/) { return false; }
    virtual bool IsResourceMaster(int /*course*/, int /*version*/, int /*volume*/, int /*unit*/) {
        return false;
    }
    // The user's role in the business module; 0 without one.
    virtual int GetBizModRole(int /*moduleId*/) { return 0; }
    // The user holds the app's power for that area and school.
    virtual bool HasAppPowerFor(int /*appId*/, int /*areaId*/, int /*schoolId*/) { return false; }
    // The client switch that turns class rankings on.
    virtual bool IsRankListEnabled() { return false; }
    // The preset remark words of red flowers, most recent first: the user's stored words, else five defaults.
    virtual bool LoadPresentWords() { return false; }
    virtual std::vector<std::string> PresentWords() { return {}; }
    // The words become these (most recent first) and are stored; false when they could not be written.
    virtual bool SavePresentWords(const std::vector<std::string>& /*words*/) { return false; }
};

inline vqSessionDataServices& GetSessionDataServices() {
    return vqServiceSlot<vqSessionDataServices>::get();
}
