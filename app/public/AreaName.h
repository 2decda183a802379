#pragma once

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"

#include <string>

// The name of an area of the national area tree, empty when the area is unknown.
inline std::string GetAreaName(int areaId) {
    CAreaInfo* area = GetSessionDataServices().GetArea(areaId);
    return area ? area->m_strName : std::string();
}
