#pragma once

#include "app/powers/vqPowerRecord.h"

#include <vector>

// The user's organisation powers: areas, education bureaus and schools administered for every app, and
// per app the areas, bureaus and schools where the user manages it.
class vqOrganizePrivilegeInfo : public vqPowerRecord {
public:
    struct vqOrganizeAppPower {
        int appId = 0;
        std::vector<int> areas;
        std::vector<int> bureaus;
        std::vector<int> schools;
    };

    explicit vqOrganizePrivilegeInfo(std::shared_ptr<const vqSessionStoreHost> host);

    bool ParseJson(vqJson* json) override;
    void Clear() override;
    // Puts the administered ids and those of the app (the first entry for appId -1) into the outputs given,
    // each kept ascending without duplicates. True when the app has an entry or anything is administered.
    bool GetZonesOfApp(int appId, std::vector<int>* outAreas, std::vector<int>* outBureaus,
                       std::vector<int>* outSchools) const;
    // Adds id to ids at its place in ascending order unless ids holds it. Ends and adds no duplicate even
    // when ids came unsorted.
    static void InsertOrdered(std::vector<int>* ids, int id);
    // The areas, bureaus and schools administered for every app, by themselves; true when any is.
    bool GetAdminLists(std::vector<int>* outAreas, std::vector<int>* outBureaus,
                       std::vector<int>* outSchools) const;
    // An entry of exactly that app.
    bool HasAppEntry(int appId) const;

private:
    enum class Kind { Area, Bureau, School };
    void ParseAppMap(Kind kind, vqJson* map);
    vqOrganizeAppPower& FindOrAddAppEntry(int appId);

    std::vector<int> m_adminAreas;
    std::vector<int> m_adminBureaus;
    std::vector<int> m_adminSchools;
    std::vector<vqOrganizeAppPower> m_apps;
};
