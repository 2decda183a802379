#pragma once

#include <string>
#include <vector>

class vqJson;

// One picture of a post: its resource name and pixel size.
struct vqClassMomentsPostPicture {
    std::string name;
    int width = 0;
    int height = 0;
};

// What a new post of the class feed carries to "publish_content".
struct vqClassMomentsPost {
    static constexpr int kGrowthCategory = 100;
    static constexpr int kMaxLabel = 20;
    static constexpr const char* kMethod = "publish_content";

    int classId = 0;
    int category = 0;
    // A growth record's label, 1-20; 0 none.
    int label = 0;
    // The member the post is published for; 0 the user.
    int memberId = 0;
    std::string memberName;
    std::string text;
    std::vector<vqClassMomentsPostPicture> pictures;
    // The video as its control saved it; null for a photo post.
    const vqJson* video = nullptr;

    bool IsGrowthRecord() const { return category == kGrowthCategory; }
    // A growth record goes under 100 + its label.
    int SentCategory() const;
    // "name,width,height" of each picture joined by "|".
    std::string PictureList() const;
    // The JSON text of {"content", "img" or "video"}, each left out when empty.
    std::string ContentValue() const;
    // The call's "v" object.
    void WriteCall(vqJson* v) const;
};
