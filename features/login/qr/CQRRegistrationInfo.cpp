#include "features/login/qr/CQRRegistrationInfo.h"

#include <cstdio>

CTeacherInviteInfo CQRRegistrationInfo::Place() const {
    CTeacherInviteInfo place;
    place.province = province;
    place.city = city;
    place.county = county;
    return place;
}

CQRRegistrationInfo& CQRRegistrationInfo::Instance() {
    static CQRRegistrationInfo record;
    return record;
}

std::string CQRRegistrationInfo::RegistrationLink() const {
    if (authorizCode == 0)
        return "";
    char link[192];
    std::snprintf(
        link, sizeof(link),
        "vqshell://TeacherRegister?invitecode=%d&national=0&province=%d&city=%d&county=%d&school=%d",
        authorizCode, province, city, county, school);
    return link;
}

std::string CQRRegistrationInfo::PlaceText() const {
    std::string text;
    for (const std::string* name : {&nationalName, &provinceName, &cityName, &countyName, &schoolName}) {
        if (!name->empty())
            text += *name + " ";
    }
    return text;
}

int32_t CQRRegistrationInfo::HoursUntil(int64_t expiry, int64_t now) {
    const int64_t seconds = expiry - now;
    return seconds <= 0 ? 0 : static_cast<int32_t>((seconds + 3599) / 3600);
}
