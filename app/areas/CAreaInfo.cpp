#include "app/public/CAreaInfo.h"

#include "base/vqEncoding.h"
#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kNation = 0;
constexpr int kProvince = 1;
constexpr int kCity = 2;

bool sortsBefore(const CAreaInfo* a, const CAreaInfo* b) {
    if (a->m_bDirectlyAdministered != b->m_bDirectlyAdministered)
        return !a->m_bDirectlyAdministered;
    return std::strcmp(a->m_strLocalName.c_str(), b->m_strLocalName.c_str()) < 0;
}

}  // namespace

CAreaInfo::~CAreaInfo() {
    ClearChildren();
}

void CAreaInfo::ClearChildren() {
    for (CAreaInfo* child : m_children) {
        child->m_pParent = nullptr;
        child->release();
    }
    m_children.clear();
}

bool CAreaInfo::ParseJson(vqJson* json) {
    m_nId = json->getInt("area_id", 0);
    m_strName = json->getString("area_name", "");
    m_strLocalName = vq_utf8_to_ansi(m_strName.c_str());
    m_nLevel = json->getInt("area_type", 0);
    m_nProvinceId = json->getInt("province_id", 0);
    m_nCityId = json->getInt("city_id", 0);
    if (m_nId == -1 || m_strName.empty() || m_nLevel == kNation)
        return false;
    const std::string marker = GetRscString("@common_zhishu", "");
    if (marker.empty())
        return false;
    m_bDirectlyAdministered = m_strName.find(marker) != std::string::npos;
    return true;
}

bool CAreaInfo::IsSpecialProvince() const {
    static constexpr int kSpecial[] = {32, 33, 110000, 120000, 310000, 500000};
    return std::find(std::begin(kSpecial), std::end(kSpecial), m_nProvinceId) != std::end(kSpecial);
}

std::string CAreaInfo::GetFullName() const {
    if (m_nId == 0)
        return m_strName;
    std::string name;
    for (const CAreaInfo* area = this; area && area->m_nId != 0; area = area->m_pParent)
        name = area->m_strName + name;
    return name;
}

int CAreaInfo::GetLevelWeight() const {
    switch (m_nLevel) {
        case 0:
            return 1000;
        case 1:
            return 100;
        case 2:
            return 10;
        case 3:
            return 1;
        default:
            return 0;
    }
}

int CAreaInfo::GetRelation(const CAreaInfo& other) const {
    const int mine = GetLevelWeight();
    const int theirs = other.GetLevelWeight();
    if (mine < theirs) {
        const int reverse = other.GetRelation(*this);
        return reverse == 1 ? 2 : reverse == 2 ? 1 : reverse;
    }
    if (mine == theirs)
        return m_nId == other.m_nId ? 0 : 3;
    switch (m_nLevel) {
        case kNation:
            return 1;
        case kProvince:
            return other.m_nProvinceId == m_nProvinceId ? 1 : 3;
        case kCity:
            return other.m_nCityId == m_nCityId ? 1 : 3;
        default:
            return 3;
    }
}

void CAreaInfo::SortChildren() {
    std::stable_sort(m_children.begin(), m_children.end(), sortsBefore);
    for (size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->m_nOrder = static_cast<int>(i) + 1;
        m_children[i]->SortChildren();
    }
}

CAreaInfo* CAreaInfo::FindById(int id) {
    if (m_nId == id)
        return this;
    for (CAreaInfo* child : m_children)
        if (CAreaInfo* found = child->FindById(id))
            return found;
    return nullptr;
}

CAreaInfo* CAreaInfo::FindChildByProvince(int provinceId) const {
    for (CAreaInfo* child : m_children)
        if (child->m_nProvinceId == provinceId)
            return child;
    return nullptr;
}

CAreaInfo* CAreaInfo::FindChildByCity(int cityId) const {
    for (CAreaInfo* child : m_children)
        if (child->m_nCityId == cityId)
            return child;
    return nullptr;
}

void CAreaInfo::AddChild(CAreaInfo* child) {
    child->retain();
    child->m_pParent = this;
    m_children.push_back(child);
}
