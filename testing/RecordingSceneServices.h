#pragma once

#include "runtime/vqSceneServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the scene framework: records the public pages it is asked to open.
class RecordingSceneServices : public vqSceneServices {
public:
    struct Page {
        std::string path;
        std::string title;
    };
    bool OpenPublicPage(const char* path, const char* title) override {
        pages.push_back({path ? path : "", title ? title : ""});
        return true;
    }
    std::vector<Page> pages;
};

}  // namespace vqtest
