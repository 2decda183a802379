/*
 * Holds one class's saved and chosen pupil ids and compares them, in share and in content.
 */
#include "features/homework_v1/textsms/CTextSmsZone.h"

#include <algorithm>

CTextSmsZone* CTextSmsZone::create(int zoneId) {
    auto* zone = new CTextSmsZone();
    zone->zoneId = zoneId;
    zone->autorelease();
    return zone;
}

int CTextSmsZone::LimitPercent(int setting) {
    return std::clamp(setting, 0, 100);
}

bool CTextSmsZone::ExceedsLimit(int chosen, int listed, int limitPercent) {
    if (listed <= 0)
        return false;
    // The fraction is dropped: 10 of 33 counts as 30 and passes a limit of 30, 11 of 33 counts as
    // 33 and does not.
    return static_cast<long long>(chosen) * 100 / listed > limitPercent;
}

bool CTextSmsZone::IsChanged() const {
    if (chosenUsers.size() != savedUsers.size())
        return true;
    // Sorting works on copies, so both lists keep their order.
    std::vector<int> chosen = chosenUsers;
    std::vector<int> saved = savedUsers;
    std::sort(chosen.begin(), chosen.end());
    std::sort(saved.begin(), saved.end());
    return chosen != saved;
}
