#pragma once

#include "runtime/vqVideoToolServices.h"

#include <string>

class vqJson;

// The values of a login reply's "setting" array that belong to the application object itself.
struct vqLoginAppValues {
    std::string jsFrameworkUrl;
    std::string customerServiceUrl;
    std::string homeworkShareUrl;
    std::string blogShareUrl;
    std::string readerShareUrl;
    int videoTranscodeRate = vqVideoToolServices::kDefaultVideoTranscodeRate;
    std::string videoTranscodeConfig;
    std::string signTitle;
    int speechCompany = 0;
};

// Copies the server and variable configuration of a login reply into the settings document (its
// "setting" object, a few members at top level) and into the application's values.
class vqLoginSettings {
public:
    enum Outcome {
        kApplied,
        // The server refuses the session with a text of its own (exitNotice); nothing after it applied.
        kExitNotice,
        // The array is not one a server sends (too long); nothing was changed.
        kRefused,
    };
    static constexpr size_t kMaxEntries = 1024;

    // reply is the login reply; settings the shared settings document.
    static Outcome Apply(vqJson* reply, vqJson* settings, vqLoginAppValues* app, std::string* exitNotice,
                         bool* classDataChanged);
};
