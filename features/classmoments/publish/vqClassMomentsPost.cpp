/*
 * Writes a post into the JSON object of a call, with WriteCall taking the category and the content
 * from the other methods. The content is JSON itself but goes in as a string, so its reader has to
 * parse it separately.
 */
#include "features/classmoments/publish/vqClassMomentsPost.h"

#include "base/vqJson.h"

// Category 100 with label 7 gives 107; other categories go out unchanged and their label is
// ignored.
int vqClassMomentsPost::SentCategory() const {
    return IsGrowthRecord() ? kGrowthCategory + label : category;
}

std::string vqClassMomentsPost::PictureList() const {
    std::string list;
    for (const vqClassMomentsPostPicture& picture : pictures) {
        if (!list.empty())
            list += '|';
        list += picture.name + ',' + std::to_string(picture.width) + ',' + std::to_string(picture.height);
    }
    return list;
}

std::string vqClassMomentsPost::ContentValue() const {
    vqJson content;
    if (!text.empty())
        content.setStdString("content", text);
    // A video wins, and pictures are then left out. The clone keeps the post's own object out of
    // content, which ends with this call.
    if (video)
        content.setObject("video", video->clone(), true);
    else if (!pictures.empty())
        content.setStdString("img", PictureList());
    std::string out;
    content.toString(&out);
    return out;
}

void vqClassMomentsPost::WriteCall(vqJson* v) const {
    v->setInt("class_id", classId);
    v->setInt("category", SentCategory());
    const bool member = memberId > 0;
    // The video post names its member before the content, the photo post after it.
    if (video && member) {
        v->setInt("user_id", memberId);
        v->setStdString("user_name", memberName);
    }
    v->setStdString("content_value", ContentValue());
    if (!video && member) {
        v->setInt("user_id", memberId);
        v->setStdString("user_name", memberName);
    }
}
