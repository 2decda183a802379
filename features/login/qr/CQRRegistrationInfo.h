#pragma once

#include "features/login/teacher/CTeacherInviteInfo.h"

#include <cstdint>
#include <string>

// The place, code and validity of the registration QR code, one record for the whole run.
struct CQRRegistrationInfo {
    static constexpr int32_t kDefaultValidityHours = 24;
    int32_t national = 0;
    int32_t province = 0;
    int32_t city = 0;
    int32_t county = 0;
    int32_t school = 0;
    int32_t authorizCode = 0;
    int32_t validityHours = kDefaultValidityHours;
    std::string nationalName;
    std::string provinceName;
    std::string cityName;
    std::string countyName;
    std::string schoolName;

    static CQRRegistrationInfo& Instance();
    // The place, without the school, as the selection screens hold it.
    CTeacherInviteInfo Place() const;
    // The link the code carries: always "national=0"; empty without an authorisation code.
    std::string RegistrationLink() const;
    // The names shown for the place, each followed by a space; empty without any.
    std::string PlaceText() const;
    // Whole hours from now to the expiry, rounded up.
    static int32_t HoursUntil(int64_t expiry, int64_t now);
};
