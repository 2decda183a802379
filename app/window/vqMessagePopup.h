#pragma once

#include <cstdint>
#include <functional>
#include <string>

class vqJson;

// A tray balloon: its title, its text and the tray icon's tip.
struct vqTrayNotice {
    std::string title;
    std::string text;
    std::string tip;
};

// The balloon that announces a message or notice while the window is hidden: at most one every two
// seconds, and none for a notice the logged-in user sent.
class vqMessagePopup {
public:
    static constexpr int64_t kMinSecondsApart = 2;

    struct Names {
        // An app's name; null when the shell knows none.
        std::function<const char*(int appId)> app;
        std::function<std::string(int userId)> user;
        std::function<std::string(int zoneId)> group;
    };

    // True when a balloon may follow at now (seconds); the time is then taken as the last balloon's.
    bool Admit(int64_t now);
    // The balloon of the message; false when it announces nothing. loggedInUser is 0 without a login.
    static bool Compose(vqJson* message, int loggedInUser, const Names& names, vqTrayNotice* out);

private:
    bool m_bShown = false;
    int64_t m_nLastShown = 0;
};
