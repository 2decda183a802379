/*
 * Works out the tag numbers and the title JSON for a blog post from values handed in, keeping
 * nothing between calls. The tag functions are pure bit arithmetic over the masks below. TitleJson
 * gathers the headline, the summary and the cover, and Cover in turn searches the content's "list"
 * array through ItemsOf and FirstOfType.
 */
#include "features/blogs/edit/vqBlogPostForm.h"

#include "base/vqContentSummary.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <vector>

namespace {

constexpr int kPublic = 0x1;
constexpr int kPrivate = 0x2;
constexpr int kCommentsClosed = 0x4;
constexpr int kRecommended = 0x8;
constexpr int kSharingClosed = 0x20;
constexpr int kPlayFirstVoice = 0x80;
constexpr int kTableOfContents = 0x100;
constexpr int kOptionBits = kCommentsClosed | kSharingClosed | kPlayFirstVoice | kTableOfContents;

constexpr int kVoiceItem = 22;
constexpr int kPictureWithVoiceItem = 23;
constexpr int kVideoItem = 30;

// The pointers still belong to content and are valid only while it lives. Null content, a missing
// list and entries that are not objects simply give fewer items.
std::vector<vqJson*> ItemsOf(vqJson* content) {
    std::vector<vqJson*> items;
    const std::vector<vqJsonNode*>* list = content ? content->getArray("list") : nullptr;
    if (!list)
        return items;
    for (vqJsonNode* node : *list)
        if (vqJson* item = node ? node->getObject() : nullptr)
            items.push_back(item);
    return items;
}

// With a pictureKey an item counts only if that field holds text; the list's own order decides
// between several matches.
vqJson* FirstOfType(const std::vector<vqJson*>& items, int type, const char* pictureKey) {
    for (vqJson* item : items)
        if (item->getInt("type", 0) == type && (!pictureKey || *item->getString(pictureKey, "")))
            return item;
    return nullptr;
}

void SetPicture(vqJson* out, const char* picture, int width, int height) {
    out->setString("image", picture);
    out->setInt("w", width);
    out->setInt("h", height);
}

}  // namespace

int vqBlogPostForm::RebuildTag(int editedTag, int editorTag) {
    // Edited 0x19 with editor 0x6 gives 0x18 here; the private bit then drops 0x8 and adds 0x2,
    // making 0x12, and the option bit 0x4 makes 0x16.
    int tag = editedTag & ~(kPublic | kPrivate | kOptionBits);
    if (editorTag & kPrivate)
        tag = (tag & ~kRecommended) | kPrivate;
    else
        tag |= kPublic;
    return tag | (editorTag & kOptionBits);
}

int vqBlogPostForm::DraftTag(int editorTag, bool edited, int editedTag) {
    // Private and comments closed are masked out of the edited tag because OR could never clear
    // them again: for these two the editor alone decides.
    return edited ? editorTag | (editedTag & ~(kPrivate | kCommentsClosed)) : editorTag;
}

std::string vqBlogPostForm::Summary(const std::string& texts) {
    return vq_content_summary(texts);
}

vqJson* vqBlogPostForm::Cover(vqJson* content) {
    const std::vector<vqJson*> items = ItemsOf(content);
    // A picture item is cloned whole, while a voice or a video yields a new object with just
    // "image", "w" and "h".
    if (vqJson* picture = FirstOfType(items, kPictureWithVoiceItem, "image"))
        return picture->clone();
    vqJson* voice = FirstOfType(items, kVoiceItem, "image");
    vqJson* video = voice ? nullptr : FirstOfType(items, kVideoItem, "preview");
    if (!voice && !video)
        return nullptr;
    auto* cover = new vqJson();
    if (voice)
        SetPicture(cover, voice->getString("image", ""), voice->getInt("w", 0), voice->getInt("h", 0));
    else
        SetPicture(cover, video->getString("preview", ""), video->getInt("pw", 0), video->getInt("ph", 0));
    return cover;
}

std::string vqBlogPostForm::TitleJson(const std::string& title, const std::string& texts, vqJson* content) {
    vqJson json;
    json.setStdString("title", title);
    const std::string summary = Summary(texts);
    if (!summary.empty())
        json.setStdString("summary", summary);
    if (vqJson* cover = Cover(content))
        json.setObject("img", cover, true);
    std::string text;
    json.toString(&text);
    return text;
}
