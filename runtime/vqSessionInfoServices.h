#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CReminderObject;

// The signed-in user's own record.
struct vqSessionLoginUser {
    int userId = 0;
    std::string userName;
    std::string nickname;
    int userType = 0;
    int gender = 0;
    int exper = 0;
    int rank = 0;
    int64_t birthday = 0;
    int gold = 0;
    int coins = 0;
    std::string sign;
    std::string token;
    bool bindWx = false;
    std::string wxAccount;
};

// One zone of the user (a class, school, group or organisation unit).
struct vqSessionZone {
    int id = 0;
    int parentId = 0;
    int schoolId = 0;
    int type = 0;
    int status = 0;
    int eduRole = 0;
    int role = 0;
    int province = 0;
    int city = 0;
    int county = 0;
    int gradeNo = 0;
    bool sixYear = false;
    // The school-stage bit of the grade (1, 2, 4, 16 or 32), 0 for none.
    int stageBit = 0;
    std::string name;
};

// One entry of the user's friend list.
struct vqSessionFriend {
    int classId = 0;
    int userId = 0;
    int relationMode = 0;
    std::string userName;
    std::string remark;
};

// One member of a zone.
struct vqSessionZoneMember {
    int id = 0;
    std::string name;
    int eduRole = 0;
    int role = 0;
};

// One department of the organisation, with its children one level down.
struct vqSessionDepartment {
    int id = 0;
    std::string name;
    int level = 0;
    int userCount = 0;
    int adminUserId = 0;
    int group = 0;
    int branch = 0;
    std::vector<vqSessionDepartment> children;
};

// One job title of the organisation.
struct vqSessionDepartmentRole {
    int id = 0;
    int status = 0;
    std::string name;
};

// The powers the user holds for an app, by kind of area.
struct vqSessionPowerZones {
    std::vector<int> areas;
    std::vector<int> bureaus;
    std::vector<int> schools;
};

// The user's school with its classes.
struct vqSessionSchoolInfo {
    struct Class {
        int id = 0;
        std::string name;
        int master = 0;  // the head teacher's user id
        int grade = 0;
        int memberCount = 0;
    };
    int zoneId = 0;
    std::string name;
    int province = 0;
    int city = 0;
    int county = 0;
    int gradeNo = 0;
    bool sixYear = false;
    std::vector<int> myGrades;  // the grades of the user's own classes
    std::vector<Class> classes;
};

// Where the school record stands when a page asks for it.
enum class vqSchoolInfoState { None, Ready, Missing };

// The signed-in session's records as web pages and the shared screens read them: the user, the zones and
// their members, the friends, the powers and the organisation's departments. The application core registers
// the provider at start-up; until then nobody is signed in and nothing loads. UI thread only; the answers of
// loads come on the UI thread, at once or later, exactly once.
class vqSessionInfoServices {
public:
    static constexpr const char* kServiceName = "vqSessionInfoServices";
    virtual ~vqSessionInfoServices() = default;

    // False when nobody is signed in.
    virtual bool GetLoginUser(vqSessionLoginUser* /*out*/) { return false; }
    // The zone list in its order.
    virtual std::vector<vqSessionZone> GetZones() { return {}; }
    // The current school zone; false without one.
    virtual bool GetCurrentSchool(vqSessionZone* /*out*/) { return false; }
    virtual std::vector<vqSessionFriend> GetFriends() { return {}; }
    // The children bound to the user.
    virtual int GetBoundChildCount() { return 0; }
    // The stage bits the user's stages default to.
    virtual int GetDefaultStageMask() { return 0; }
    // The application's version number.
    virtual int GetVersionNumber() { return 0; }
    // The zones of the app's powers; with organisation, the organisation's powers too. False when no power
    // names the app.
    virtual bool GetPowerZones(int /*appId*/, bool /*organisation*/, vqSessionPowerZones* /*out*/) { return false; }

    // Whether the zone is one of the user's.
    virtual bool HasZone(int /*zoneId*/) { return false; }
    // The members of one of the user's zones when they are loaded, or now from its cache.
    virtual bool GetCachedZoneMembers(int /*zoneId*/, std::vector<vqSessionZoneMember>* /*out*/) { return false; }
    // Reads the members of one of the user's zones; done(ok) once. False (never called) when they cannot
    // be read.
    virtual bool ReadZoneMembers(int /*zoneId*/, std::function<void(bool ok)> /*done*/) { return false; }

    // Builds the department tree when needed; loaded() comes once, built or not.
    virtual void LoadDepartmentTree(std::function<void()> loaded) { loaded(); }
    virtual bool FindDepartment(int /*id*/, vqSessionDepartment* /*out*/) { return false; }
    virtual std::vector<vqSessionDepartmentRole> GetDepartmentRoles() { return {}; }
    // The department whose direct sub-departments hold the id; false for the root and unknown ids.
    virtual bool FindParentDepartment(int /*id*/, vqSessionDepartment* /*out*/) { return false; }
    // Rebuilds the department tree and job titles from a definition the platform handed back after a
    // change (replace: the root's sub-departments are dropped first). False, the tree kept as it was, for
    // a text that is no JSON object.
    virtual bool LoadOrganDefine(const std::string& /*definition*/, bool /*replace*/) { return false; }

    // The school record: none, its lists there, or missing. The first question reads its cache and asks
    // for a refresh.
    virtual vqSchoolInfoState PrepareSchoolInfo() { return vqSchoolInfoState::None; }
    // Loads the missing lists; done(ok) once. False (never called) when no load can start.
    virtual bool LoadSchoolInfo(std::function<void(bool ok)> /*done*/) { return false; }
    virtual bool GetSchoolInfo(vqSessionSchoolInfo* /*out*/) { return false; }

    // The user's unread counter of an app's item, named by the app id and its key; made (at 0) when create
    // is set. Null without one.
    virtual CReminderObject* GetSubNotice(int /*appId*/, const std::string& /*key*/, bool /*create*/) {
        return nullptr;
    }
};

inline vqSessionInfoServices& GetSessionInfoServices() {
    return vqServiceSlot<vqSessionInfoServices>::get();
}
