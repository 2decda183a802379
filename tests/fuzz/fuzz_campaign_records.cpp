// Any JSON read as a campaign and as one of its works: the records read what they can, the limit zones hold
// no id twice, the award levels keep only their bits, and the scope, eligibility and rights questions answer
// for a fixed user without crashing or running unbounded.
#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/records/vqWorkData.h"
#include "runtime/vqServiceSlot.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// A teacher of class 601 of school 501 in county 440106, with a parents group of the class.
class FixtureSession : public vqSessionDataServices {
public:
    FixtureSession() {
        for (const auto& [id, form, parent] : {std::tuple{601, 201, 0}, std::tuple{901, 302, 601}}) {
            auto* zone = new CGroupInfo();
            zone->m_nZoneId = id;
            zone->m_nModeForm = form;
            zone->m_nParentZoneId = parent;
            zone->m_nSchoolId = 501;
            zone->m_nCounty = 440106;
            zone->m_nYearNum = 3;
            zone->m_strGradeName = "Grade 3";
            zone->m_nEduRole = 0x10;
            zones_.push_back(zone);
        }
    }
    ~FixtureSession() override {
        for (CGroupInfo* zone : zones_)
            zone->release();
    }
    std::vector<CGroupInfo*> GetZoneList() override { return zones_; }
    CGroupInfo* FindZone(int id) override {
        for (CGroupInfo* zone : zones_)
            if (zone->m_nZoneId == id)
                return zone;
        return nullptr;
    }
    std::vector<CGroupInfo*> FindZonesOfForm(int form) override {
        std::vector<CGroupInfo*> found;
        for (CGroupInfo* zone : zones_)
            if (zone->m_nModeForm == form)
                found.push_back(zone);
        return found;
    }
    int GetClassZoneCount() override { return 1; }
    bool HasAppPower(int, int areaId, int schoolId) override { return areaId == 440106 || schoolId == 501; }
    int GetMyCountyId() override { return 440106; }

private:
    std::vector<CGroupInfo*> zones_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static vqRegisteredProvider<FixtureSession, vqSessionDataServices> registered;
    FixtureSession& session = registered.get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson object;
    if (!object.parse(text.c_str()))
        return 0;
    auto* campaign = new CampaignData();
    check(campaign->InitWithJson(object));
    check(std::set<int>(campaign->limit_zone.begin(), campaign->limit_zone.end()).size() ==
          campaign->limit_zone.size());
    check((campaign->award_role & ~CampaignData::kAwardRoleMask) == 0);
    for (CGroupInfo* zone : session.GetZoneList()) {
        campaign->IsZoneInScope(*zone);
        campaign->IsGradeAllowed(*zone);
    }
    std::set<int> users;
    check(campaign->CollectJoinUsers(&users) == static_cast<int>(users.size()));
    campaign->CanJoinNow();
    campaign->CanViewStat();
    campaign->GetLimitPowerLevel();
    campaign->publishScope.GetPowerLevel();
    vqWorkData* work = campaign->GetWork(object);
    check(work != nullptr && work == campaign->GetWork(object));
    const int level = work->awardLevel;
    check(level == 0 || (level >= 256 && level <= 16384 && (level & (level - 1)) == 0));
    check((work->rights & ~7) == 0);
    campaign->release();
    return 0;
}
