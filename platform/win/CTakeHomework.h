#pragma once

#include <functional>
#include <string>
#include <vector>

// The photo-taking window of the photo-checking feature: it saves the photos into its output folder and
// hands back their paths, or its own JSON text, once the user is done.
class CTakeHomework {
public:
    using ResultCallback =
        std::function<void(int requestId, const std::vector<std::string>& paths, const std::string& json)>;
    virtual ~CTakeHomework() = default;

    virtual void SetOutputFolder(const std::string& folder) = 0;
    // parent: the window it is shown on.
    virtual bool Show(void* parent, int requestId, ResultCallback onResult) = 0;
};
