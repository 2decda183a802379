/*
 * Builds post and comment items out of server entries and keeps the list of posts in
 * vqMomentsPostCache. An entry carries its content as a JSON text inside the JSON, so conversion
 * parses that text and copies out what can be shown; an entry that fails yields null and is
 * skipped by the loops that read replies. ApplyLikeTaken and ApplyCommentPage change an item in
 * place, and as the cache hands out shared pointers, other holders of that item see the change
 * too.
 */
#include "features/moments/records/vqMomentsPost.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqStringFunctions.h"

#include <algorithm>
#include <string>

namespace vqMomentsPost {
namespace {

// The content an entry's text member holds as JSON; null when it is no object.
std::unique_ptr<vqJson> ContentOf(vqJson* entry, const char* key) {
    const char* text = entry->getString(key, nullptr);
    auto content = std::make_unique<vqJson>();
    if (!text || !content->parse(text))
        return nullptr;
    return content;
}

// The content object its kind can show, first match wins; null when none.
std::unique_ptr<vqJson> ContentObject(int kind, vqJson* content) {
    // Tags are stripped before the emptiness test, so a text of nothing but tags counts as empty.
    const std::string text = StripTags(content->getString("cont", ""));
    const char* pictures = content->getString("mume", "");
    vqJson* extra = content->getObject("extra", false);
    auto object = std::make_unique<vqJson>();
    // A text post needs the exact kind, the others just their bit: kind 6 gives pictures when
    // there are some, else the link. Kind 3 without pictures gives null even with a text.
    if (!text.empty() && kind == kText) {
        object->setInt("type", kText);
    } else if (*pictures && (kind & kPictures)) {
        object->setInt("type", kPictures);
        object->setString("images", pictures);
    } else if (extra && (kind & kLink)) {
        object->setInt("type", kLink);
        object->setString("name", extra->getString("name", ""));
        object->setString("title", extra->getString("title", ""));
        object->setString("key", extra->getString("key", ""));
    } else {
        return nullptr;
    }
    object->setStdString("text", text);
    return object;
}

std::vector<int> LikersOf(vqJson* entry) {
    std::vector<int> likers;
    entry->getIntVector("good_uids", &likers);
    // A longer list keeps its first 1000 ids; the "likes" count is read separately and is not cut.
    if (likers.size() > kMostLikers)
        likers.resize(kMostLikers);
    return likers;
}

}  // namespace

std::unique_ptr<vqJson> FromEntry(vqJson* entry) {
    if (!entry)
        return nullptr;
    const int postId = entry->getInt("sns_id", 0);
    const int userId = entry->getInt("user_id", 0);
    const int64_t time = GetInTime(entry);
    if (postId == 0 || userId == 0 || time == 0)
        return nullptr;
    std::unique_ptr<vqJson> content = ContentOf(entry, "sns_cont");
    if (!content)
        return nullptr;
    const int kind = entry->getInt("sns_type", 0);
    std::unique_ptr<vqJson> object = ContentObject(kind, content.get());
    if (!object)
        return nullptr;
    auto item = std::make_unique<vqJson>();
    item->setInt("mid", postId);
    item->setInt("uid", userId);
    // This is the kind as the server sent it, which may combine bits; the object's own "type" is
    // the single kind chosen.
    item->setInt("type", kind);
    item->setInt("scope", entry->getInt("scope", 0));
    item->setInt("comments", entry->getInt("cnt_comment", 0));
    item->setInt("likes", entry->getInt("cnt_good", 0));
    item->setInt("device_type", entry->getInt("device_type", 0));
    // Shifted to local seconds here, while a comment's "time" is stored as GetInTime gives it.
    item->setInt64("timestamp", vq_sub_local_offset(time));
    const std::vector<int> likers = LikersOf(entry);
    item->setEmptyArray("like_uids");
    item->addIntVector("like_uids", &likers);
    // release() gives the pointer up, so from here on the item's array has to own the object.
    item->appendObjectToArray("object", object.release(), true);
    return item;
}

std::unique_ptr<vqJson> CommentFromEntry(vqJson* entry) {
    if (!entry)
        return nullptr;
    std::unique_ptr<vqJson> content = ContentOf(entry, "sns_cmt");
    if (!content)
        return nullptr;
    const std::string text = StripTags(content->getString("cont", ""));
    if (text.empty())
        return nullptr;
    auto comment = std::make_unique<vqJson>();
    comment->setInt("cid", entry->getInt("cmt_id", 0));
    comment->setInt("mid", entry->getInt("sns_id", 0));
    comment->setInt("fuid", entry->getInt("from_user_id", 0));
    comment->setInt("tuid", entry->getInt("to_user_id", 0));
    comment->setInt("is_read", entry->getInt("is_read", 0));
    comment->setStdString("content", text);
    comment->setInt64("time", GetInTime(entry));
    return comment;
}

int LikerIndex(vqJson* item, int userId) {
    std::vector<int> likers;
    if (!item)
        return -1;
    item->getIntVector("like_uids", &likers);
    const auto found = std::find(likers.begin(), likers.end(), userId);
    return found == likers.end() ? -1 : static_cast<int>(found - likers.begin());
}

// Works as a toggle: with 5 likes, a user not in the list makes it 6 and joins the list, and a
// second call brings both back. So it has to run once for each like or unlike the server took.
void ApplyLikeTaken(vqJson* item, int userId) {
    if (!item)
        return;
    std::vector<int> likers;
    item->getIntVector("like_uids", &likers);
    // LikerIndex reads the same array as the copy above, so its index is good for the erase below.
    const int at = LikerIndex(item, userId);
    if (at < 0) {
        item->setInt("likes", item->getInt("likes", 0) + 1);
        likers.push_back(userId);
    } else {
        // The count is not derived from the list and could already be 0, so it is held from going
        // negative.
        item->setInt("likes", std::max(0, item->getInt("likes", 0) - 1));
        likers.erase(likers.begin() + at);
    }
    // likers is a copy, so the changed list has to be written back in place of the old one.
    item->remove("like_uids", true);
    item->setEmptyArray("like_uids");
    item->addIntVector("like_uids", &likers);
}

int ApplyCommentPage(vqJson* item, vqJson* reply, int page) {
    if (!item)
        return 0;
    // The old comments go before the reply is read, so page 1 with a null reply leaves none and a
    // count of 0.
    if (page == 1)
        item->remove("comment", true);
    int added = 0;
    std::vector<vqJsonNode*>* entries = reply ? reply->getArray("data") : nullptr;
    // The limit counts the entries looked at, skipped ones included.
    for (size_t i = 0; entries && i < entries->size() && i < kMostEntries; ++i) {
        vqJsonNode* node = (*entries)[i];
        if (node->kind != vqJsonNode::kObject)
            continue;
        if (std::unique_ptr<vqJson> comment = CommentFromEntry(node->value.object)) {
            item->appendObjectToArray("comment", comment.release(), true);
            ++added;
        }
    }
    // If page 1 adds 15 and page 2 adds 4, "comment" holds 19 while this count is 4.
    item->setInt("cnt_comment", added);
    return added;
}

}  // namespace vqMomentsPost

int vqMomentsPostCache::AppendReply(vqJson* reply, int wantedId) {
    std::vector<vqJsonNode*>* entries = reply ? reply->getArray("data") : nullptr;
    int added = 0;
    for (size_t i = 0; entries && i < entries->size() && i < vqMomentsPost::kMostEntries; ++i) {
        vqJsonNode* node = (*entries)[i];
        if (node->kind != vqJsonNode::kObject)
            continue;
        vqJson* entry = node->value.object;
        // Compared on the raw entry, which spares converting posts that are not wanted.
        if (wantedId != 0 && entry->getInt("sns_id", 0) != wantedId)
            continue;
        std::unique_ptr<vqJson> item = vqMomentsPost::FromEntry(entry);
        // A post already held (pages that moved as new posts came) stays where it was.
        if (!item || Find(item->getInt("mid", 0)))
            continue;
        // Appending at once lets Find also catch a post that comes twice in the same reply.
        m_items.push_back(Item(item.release()));
        ++added;
    }
    return added;
}

// A null must stay out, because Find and Remove read through the held items without a test. Unlike
// AppendReply, this does not look for an id already held.
void vqMomentsPostCache::Append(Item item) {
    if (item)
        m_items.push_back(std::move(item));
}

// A linear search where the first match wins. The result shares ownership, so it stays valid after
// Remove or Clear.
vqMomentsPostCache::Item vqMomentsPostCache::Find(int postId) const {
    for (const Item& item : m_items)
        if (item->getInt("mid", 0) == postId)
            return item;
    return nullptr;
}

bool vqMomentsPostCache::Remove(int postId) {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [postId](const Item& item) { return item->getInt("mid", 0) == postId; });
    if (found == m_items.end())
        return false;
    m_items.erase(found);
    return true;
}
