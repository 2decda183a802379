#pragma once

#include <string>

class vqJson;

// One level of a class: its number, threshold, name and pictures.
struct vqClassLevelInfo {
    int level = 0;
    int threshold = 0;
    std::string name;
    std::string badgePicture;
    std::string backgroundPicture;

    void Fill(vqJson* level);
};

// The class record of the class request's "v" object; missing keys give 0 or "".
struct vqClassRoomInfo {
    int province = 0;
    int city = 0;
    int area = 0;
    int schoolId = 0;
    int classId = 0;
    int totalValue = 0;
    int rank = 0;
    vqClassLevelInfo currentLevel;
    vqClassLevelInfo nextLevel;
    vqClassLevelInfo previousLevel;
    int totalAdded = 0;
    int addedYesterday = 0;

    void Fill(vqJson* v);
};

// Which contents of the class users who are not members see.
struct vqClassMomentsVisibility {
    bool IsShowSign = false;
    bool IsShowPhoto = false;
    bool IsShowVideo = false;
    bool IsShowHonor = false;
    bool IsShowArt = true;
    bool IsShowCampaign = false;
    bool IsShowGrowUp = false;
    bool IsShowBlog = true;
    bool IsShowDaka = true;

    // An empty text keeps the flags; any other text sets every flag from it (false when missing, not JSON
    // or not a bool), except IsShowDaka, which defaults to true.
    void Parse(const std::string& privateFlag);
    // The flag governing a kind of content; false for a kind without one.
    bool ShowsKind(int kind) const;
};
