#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CVQHttpClient;

// What the session's data stores need from the running session; each answers for the user logged in now.
struct vqSessionStoreHost {
    std::function<CVQHttpClient*()> apiClient;
    std::function<int()> userId;
    // The per-user cache folder, ending in '/'; empty without a user.
    std::function<std::string()> userFolder;
    std::function<int()> userRole;
    std::function<int()> clientVersion;
    // The shared group folder, ending in '/', where zones keep their member lists.
    std::function<std::string()> groupFolder;
    // Seconds.
    std::function<int64_t()> now;
    // The shared folder of all users, ending in '/'.
    std::function<std::string()> shareFolder;
    // The shared agreement folder, ending in '/'.
    std::function<std::string()> agreementFolder;
    // When the user logged in, in seconds; 0 without a user.
    std::function<int64_t()> loginTime;
};
