/*
 * Puts the title that CHWItemInfo finds into the caller's string and returns that same string.
 */
#include "features/teaching_resources/show/HWItemTitle.h"

#include "features/homework_v1/public/CHWItemInfo.h"

std::string& HWItemTitle(std::string& out, int itemType, int subType, bool cutAtParenthesis) {
    out = CHWItemInfo::GetKindTitle(itemType, subType, cutAtParenthesis);
    return out;
}
