#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CGroupInfo;
class vqJson;
class vqWorkData;

// One campaign of the campaign app (1036): the fields of one campaign object of the campaign service, the
// cache of its work records, its share, its two descriptive texts and the questions the campaign screens
// ask of the signed-in user about it. UI thread only.
class CampaignData : public cocos2d::CCObject {
public:
    static constexpr int kAppId = 1036;
    // The kept bits of "award_role".
    static constexpr int kAwardRoleMask = 0x207F00;
    // Power levels over a scope, the bits of "award_role".
    enum PowerLevel {
        kPowerNone = 0,
        kPowerClass = 256,
        kPowerSchool = 512,
        kPowerCounty = 1024,
        kPowerCity = 2048,
        kPowerProvince = 4096,
        kPowerNation = 8192,
    };
    enum JoinRole { kJoinStudents = 1, kJoinTeachers = 2, kJoinParents = 4 };

    // The publisher's own unit, each 0 when not given.
    struct PublishScope {
        int area_id = 0;
        int school_id = 0;
        int class_id = 0;
        // The signed-in user's unit: the campaign power area, else the school, else the class above the
        // first zone of form 320 whose parent is the user's; unchanged without any.
        void SetDefault();
        int GetPowerLevel() const;
    };

    CampaignData() = default;
    ~CampaignData() override;
    CampaignData(const CampaignData&) = delete;
    CampaignData& operator=(const CampaignData&) = delete;

    // Autoreleased.
    static CampaignData* create(const vqJson& object);
    // Every given field is overwritten and both limit lists filled anew; true also when "active_content"
    // is not JSON (its fields then keep their values).
    bool InitWithJson(const vqJson& object);
    // A new campaign of the signed-in user.
    void SetDefaults();
    // The fields an editor changes; the counters, the join flag, the result, the poster size and the
    // works cache stay.
    void CopyFrom(const CampaignData& other);
    // The cached record of the work (refreshed from this element when it was cached before); null when no
    // record can be made. Owned by the cache.
    vqWorkData* GetWork(const vqJson& workObject);
    const std::map<int, vqWorkData*>& works() const { return m_works; }
    // Opens the share sheet; false when none opened.
    bool Share() const;
    std::string GetJoinRoleText() const;
    std::string GetScopeText() const;

    // Permissions and eligibility of the signed-in user; they decide only what the screens offer.
    int GetLimitPowerLevel() const;
    bool IsUserInLimitArea(int powerArea) const;
    bool HasPowerInLimits() const;
    bool IsZoneInScope(const CGroupInfo& zone) const;
    bool IsGradeAllowed(const CGroupInfo& zone) const;
    // The accounts of the user that may join (the user, the user's children); the size of out.
    int CollectJoinUsers(std::set<int>* out) const;
    bool IsOwnerOrNationalManager() const;
    // Every work is open to the viewer: the creator and national managers always, anybody else unless
    // "is_open" is 1, or 2 before the end.
    bool AreWorksOpen() const;
    bool CanJoinNow() const;
    bool CanViewStat() const;

    int client_ver = 0;
    PublishScope publishScope;
    int school_zone = 0;
    std::string active_name;
    std::string active_content;
    std::string posterImage;
    std::string summary;
    float posterWidth = 0;
    float posterHeight = 0;
    std::vector<int> limit_area;
    std::vector<int> limit_zone;
    int grade_code = 0;
    int join_role = 0;
    int active_works_type = 0;
    int is_open = 0;
    int teacherjoin_role = 0;
    std::string publish_user;
    bool worksUnlimited = false;
    bool dayLimit = false;
    bool groupMode = false;
    bool needKnowledgePoints = false;
    bool Isinstructor = false;
    int64_t begin_time = 0;
    int64_t end_time = 0;
    int award_role = 0;
    std::string attachment;
    int active_id = 0;
    int create_user = 0;
    int cnt_join = 0;
    int cnt_works = 0;
    bool is_join = false;
    std::string result;

private:
    void ReadLimits(vqJson& object);
    void ReadContent();
    // Adds self to out; the collection ends there.
    bool AddsSelf(std::set<int>* out) const;
    bool CollectStudents(std::set<int>* out) const;
    bool CollectTeachers(std::set<int>* out) const;
    bool PassesBoth(const CGroupInfo& zone) const;

    std::map<int, vqWorkData*> m_works;  // retained
};

// The user may manage campaigns somewhere: the lobby's or the campaign app's power, or organisation powers.
bool HasCampaignPower();
// The user may publish: campaign power, a staff account in a class, or a zone of form 320.
bool CanPublishCampaign();
// The signed-in user's id; 0 when nobody is signed in.
int CampaignViewerId();
// The grade bit of a zone's year (1 to 12, then 101 to 104); 0 for any other year.
int CampaignGradeBit(const CGroupInfo& zone);
