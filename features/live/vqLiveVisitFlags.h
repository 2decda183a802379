#pragma once

namespace vqLiveVideoV2 {

// The two flags every screen of a visit shares: supervise mode and the patrol permission. They outlive any
// one hub but not the visit: both read as off once the last hub is gone or another user is logged in, so a
// visit never hands a supervisor's client gates to the next one. UI thread only.
class vqLiveVisitFlags {
public:
    // The named parameter that lifts the phone check of meetings; set by the home from a launch link of
    // the launching program, gone with the visit.
    static constexpr const char* kIgnoreSmsCheck = "IgnoreSMSCheck";

    static bool IsSupervising();
    static void SetSupervising(bool on);
    static bool HasPatrolPermission();
    static void SetPatrolPermission(bool on);
    // Counted by every hub; the last one going clears both flags and the lifted phone check.
    static void HubCreated();
    static void HubDestroyed();
};

// The logged-in user's id, 0 when nobody is.
int LiveLoginUserId();

}  // namespace vqLiveVideoV2
