#pragma once

// Who looks at the older wrong-question book, as far as its rights depend on it.
struct vqWrongViewer {
    static constexpr int kAppId = 1032;
    static constexpr int kPupil = 1;
    static constexpr int kParent = 2;
    static constexpr int kSchoolsApp = 11;

    int userId = 0;
    int userType = 0;
    // The first area where the user holds the book's power (0 the whole country), -1 without one.
    int firstPowerZone = -1;
    bool globalLobbyPower = false;
    // The school the application works in, and whether the user's role holds the book's business module.
    int schoolZoneId = 0;
    bool bookModulePower = false;
    // Powers of the book or of app 11, or any organisation power: publisher bars name the school too.
    bool seesSchools = false;

    // The signed-in user as the session knows them.
    static vqWrongViewer Current();
    bool IsPupilOrParent() const { return userType == kPupil || userType == kParent; }
};
