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
    // parent: the X11 id of the window it is shown on (the page's host window), as a pointer-sized value.
    virtual bool Open(void* parent, int requestId, ResultCallback onResult) = 0;
};
