#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class vqJson;

// One administrative area: the nation (level 0, id 0), a province, a city or a county, with its
// sub-areas.
class CAreaInfo : public cocos2d::CCObject {
public:
    ~CAreaInfo() override;

    // False for the nation, a nameless area, or while the text tables lack the "directly administered"
    // marker.
    bool ParseJson(vqJson* json);
    int GetProvinceId() const { return m_nLevel != 0 ? m_nProvinceId : 0; }
    int GetCityId() const { return m_nLevel >= 2 ? m_nCityId : 0; }
    int GetCountyId() const { return m_nLevel >= 3 ? m_nId : 0; }
    bool IsSpecialProvince() const;
    // The names from the province down to this area, joined without separator; the nation's own name.
    std::string GetFullName() const;
    int GetLevelWeight() const;
    // 0 the same area, 1 this contains other, 2 other contains this, 3 unrelated.
    int GetRelation(const CAreaInfo& other) const;
    // Directly administered areas after the others, the rest by their local names; numbers them from 1.
    void SortChildren();
    CAreaInfo* FindById(int id);
    CAreaInfo* FindChildByProvince(int provinceId) const;
    CAreaInfo* FindChildByCity(int cityId) const;
    // Takes a reference to child and becomes its parent.
    void AddChild(CAreaInfo* child);
    void ClearChildren();
    const std::vector<CAreaInfo*>& Children() const { return m_children; }
    CAreaInfo* Parent() const { return m_pParent; }

    int m_nOrder = 0;
    int m_nId = -1;
    std::string m_strName;
    std::string m_strLocalName;
    int m_nLevel = 3;
    int m_nProvinceId = -1;
    int m_nCityId = -1;
    bool m_bDirectlyAdministered = false;

private:
    CAreaInfo* m_pParent = nullptr;
    std::vector<CAreaInfo*> m_children;  // retained
};
