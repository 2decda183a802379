#pragma once

#include <string>
#include <vector>

// One typed content element of an exported work: its text, picture, voice, video and document references.
struct CCampaignContentItem {
    struct Document {
        std::string reference;
        std::string name;
    };

    int type = 0;
    int width = 0;
    int height = 0;
    std::string text;
    std::string image;
    std::string voice;
    std::string video;
    std::string url;
    std::string preview;
    std::vector<std::string> pictures;
    std::vector<Document> documents;
};
