/*
 * Maps an address's area id to a node of the area tree, and to its full name: a positive id is
 * looked up directly, a negative one means the root, and zero gives null.
 */
#include "features/bookmall/common/vqBookMallArea.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "features/bookmall/records/vqBookMallAddressInfo.h"

CAreaInfo* vqBookMallAreaOf(const vqBookMallAddressInfo& address) {
    const int areaId = address.AreaId();
    vqSessionDataServices& areas = GetSessionDataServices();
    if (areaId > 0)
        return areas.GetArea(areaId);
    // The root, id 0, is asked for once LoadAreaList succeeds; if it fails, the result is null.
    if (areaId < 0 && areas.LoadAreaList(true))
        return areas.GetArea(0);
    return nullptr;
}

std::string vqBookMallAreaName(const vqBookMallAddressInfo& address) {
    CAreaInfo* area = vqBookMallAreaOf(address);
    return area ? area->GetFullName() : std::string();
}
