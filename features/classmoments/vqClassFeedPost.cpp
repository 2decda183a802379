/*
 * Boils one post of a reply down to plain numbers and a single block of text, and builds a feed
 * item from them on demand. Read looks up its members in one call, refuses a post the feed does
 * not show, and hands four texts to SetTexts, which joins them and notes where each one ends.
 * Write goes the other way: TextOf cuts the texts out again, and they go into an item under the
 * key names the cells read.
 */
#include "features/classmoments/vqClassFeedPost.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmoments/vqClassFeedItems.h"
#include "features/classmoments/vqFeedItemWriter.h"
#include "features/classmoments/vqPostContent.h"

#include <string_view>

vqClassFeedPost::vqClassFeedPost(int64_t rowId) : vqClassFeedEntry(rowId) {}
vqClassFeedPost::~vqClassFeedPost() = default;

std::unique_ptr<vqClassFeedPost> vqClassFeedPost::Read(vqJson* post) {
    // The nodes are picked by position, so this order must match kKeys; a new member needs its
    // place in both.
    enum Field { kRow, kAuthor, kClass, kInTime, kLikes, kLikers, kComments, kCategory, kContent, kFields };
    static constexpr std::string_view kKeys[kFields] = {"row_id",       "user_id",      "class_id",
                                                        "in_time",      "thumb_up_num", "thumb_up_list",
                                                        "comments_num", "category",     "content_value"};
    // A page's element that is no object reads as no post.
    if (!post)
        return nullptr;
    vqJsonNode* fields[kFields];
    post->findNodes(kKeys, kFields, fields);
    const int64_t author = vqClassFeed::IdOf(fields[kAuthor]);
    if (author == 0)
        return nullptr;
    vqPostContent content;
    content.Read(vqJson::StringOf(fields[kContent], ""));
    if (content.pictures.empty() && !content.hasVideo)
        return nullptr;
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<vqClassFeedPost> read(new vqClassFeedPost(vqClassFeed::IdOf(fields[kRow])));
    read->m_author = author;
    read->m_classId = vqClassFeed::IdOf(fields[kClass]);
    read->m_likes = vqJson::IntOf(fields[kLikes], 0);
    // As the cells read them: the integers only, cut to 32 bits.
    vqJsonNode* likerList = fields[kLikers];
    if (likerList && likerList->kind == vqJsonNode::kArray) {
        const std::vector<vqJsonNode*>* likers = likerList->getArray();
        read->m_likers.reserve(likers->size());
        for (const vqJsonNode* node : *likers) {
            if (node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64))
                read->m_likers.push_back(static_cast<int>(node->value.i64));
        }
    }
    read->m_comments = vqJson::IntOf(fields[kComments], 0);
    read->m_category = vqJson::IntOf(fields[kCategory], 0);
    read->m_hasVideo = content.hasVideo;
    const std::string_view inTime = vqJson::StringOf(fields[kInTime], "");
    // The time loses its fraction: "10:11:12.345" becomes "10:11:12", and a time without a dot
    // stays whole. The four texts must stand in the order of enum Text.
    read->SetTexts({inTime.substr(0, inTime.find('.')), content.text, content.pictures, content.videoText});
    return read;
}

// Texts of 19, 5, 0 and 12 bytes give the ends 19, 24, 24 and 36; an empty text repeats the end
// before it.
void vqClassFeedPost::SetTexts(const std::string_view (&texts)[kTexts]) {
    size_t size = 0;
    for (const std::string_view text : texts)
        size += text.size();
    m_texts.reserve(size);
    for (int i = 0; i < kTexts; ++i) {
        m_texts.append(texts[i]);
        m_ends[i] = m_texts.size();
    }
}

// The view points into m_texts, so it must not outlive the post.
std::string_view vqClassFeedPost::TextOf(Text text) const {
    const size_t start = text == 0 ? 0 : m_ends[text - 1];
    return std::string_view(m_texts).substr(start, m_ends[text] - start);
}

std::unique_ptr<vqJson> vqClassFeedPost::Write() const {
    vqFeedItemWriter item;
    item.Int("row_id", RowId()).Int("user_id", m_author).Int("class_id", m_classId);
    const std::string_view words = TextOf(kWords);
    const std::string_view pictures = TextOf(kPictures);
    item.Text("publish_time", TextOf(kTime))
        .Int("thumb_up_num", m_likes)
        .IntList("thumb_up_list", m_likers)
        .Int("cnt_comment", m_comments)
        .Int("category", m_category)
        .BeginList("object");
    // The order of these objects matters: the cells read the last one only, so pictures win over a
    // video and a video over bare words. That is why the words are repeated in each object.
    if (!words.empty())
        item.BeginObject().Int("type", 1).Text("text", words).End();
    if (m_hasVideo)
        item.BeginObject().Int("type", 6).Text("text", words).Text("video", TextOf(kVideo)).End();
    if (!pictures.empty())
        item.BeginObject().Int("type", 2).Text("text", words).Text("images", pictures).End();
    return item.Finish();
}
