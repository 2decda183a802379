#pragma once

#include "app/common/vqSessionStoreHost.h"

#include <functional>
#include <memory>
#include <vector>

class CAreaInfo;
class vqAreaList;
class vqPowers;
class vqZoneList;

// Questions about the logged-in user that take several of the session's stores to answer: who the user
// is related to, whether the user manages anything, and where the user is. Main thread only.
class vqSessionQueries {
public:
    // isFriend: whether a user id is on the user's friend list.
    vqSessionQueries(std::shared_ptr<const vqSessionStoreHost> host, vqZoneList& zones, vqPowers& powers,
                     vqAreaList& areas, std::function<bool(int)> isFriend);

    // The user may reach userId: the lobby power everywhere, a service account, a friend, or a member of
    // one of the user's zones (as their members are loaded; never a zone of form 301 or 330).
    bool IsRelatedUser(int userId) const;
    // A teacher or staff member with a class, an app power over app 1044 or the lobby, or organisation
    // powers; never a pupil or a parent.
    bool HasManagePower() const;

    // provinceId -1: the nation; else the area of the most specific non-zero id.
    CAreaInfo* GetAreaOf(int provinceId, int cityId, int countyId);
    // The area of a non-zero county id, else of a non-zero city id, else of a positive province id; a
    // negative province id gives the nation.
    CAreaInfo* GetAreaByLevels(int provinceId, int cityId, int countyId);
    // The areas of the user's school, else of the first area where the user holds the lobby power; 0 when
    // neither is known.
    int GetMyProvinceId();
    int GetMyCityId();
    int GetMyCountyId();
    // The ids of the user's classes (forms 201, and the classes above zones of form 320), each once.
    void CollectMyClassIds(std::vector<int>* out) const;

private:
    enum class Level { Province, City, County };
    int MyAreaId(Level level);

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    vqZoneList& m_zones;
    vqPowers& m_powers;
    vqAreaList& m_areas;
    std::function<bool(int)> m_isFriend;
};
