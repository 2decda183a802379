#pragma once

#include "base/vqJson.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqSceneServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the scene framework: records the public pages it is asked to open and the videos the video
// play screen was asked to play (their "VideoJson" text).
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
    bool OpenPublicDocument(const char* path) override {
        documents.emplace_back(path ? path : "");
        return true;
    }
    bool OpenVideoPlayScreen() override {
        std::string text;
        if (auto* video = static_cast<vqJson*>(GetGlobalParam("VideoJson")))
            video->toString(&text);
        playedVideos.push_back(text);
        return true;
    }
    std::vector<Page> pages;
    std::vector<std::string> documents;  // the public documents opened by their paths
    std::vector<std::string> playedVideos;
};

}  // namespace vqtest
