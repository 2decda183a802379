#pragma once

#include "app/public/CAreaInfo.h"

#include <string>

// The area part of a list request: the area's province, and its city and county by its level.
struct vqAreaFilter {
    static constexpr int kCityLevel = 2;
    static constexpr int kCountyLevel = 3;

    // No area: no filter.
    static vqAreaFilter Of(const CAreaInfo* area) {
        vqAreaFilter filter;
        if (!area)
            return filter;
        filter.province = area->m_nProvinceId;
        if (area->m_nLevel == kCityLevel || area->m_nLevel == kCountyLevel)
            filter.city = area->m_nCityId;
        if (area->m_nLevel == kCountyLevel)
            filter.county = area->m_nId;
        return filter;
    }
    // "&province=..&city=..&county=..", a province of 0 sent as -1; empty without an area.
    std::string Query() const {
        if (province < 0)
            return std::string();
        return "&province=" + std::to_string(province == 0 ? -1 : province) +
               "&city=" + std::to_string(city) + "&county=" + std::to_string(county);
    }

    int province = -1;
    int city = 0;
    int county = 0;
};
