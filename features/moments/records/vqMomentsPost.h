#pragma once

#include <memory>
#include <vector>

class vqJson;

// The moments service's entries converted into the client's records. A post item holds "mid", "uid",
// "type", "scope", "comments", "likes", "device_type", "timestamp" (local seconds, 64 bits), "like_uids"
// and one content object in "object" ({"type" 1, "text"}, {"type" 2, "text", "images"} or {"type" 4,
// "name", "title", "key", "text"}); comments loaded go to "comment" with their count in "cnt_comment".
// A comment item holds "cid", "mid", "fuid", "tuid", "is_read", "content" and "time".
namespace vqMomentsPost {

// Content kinds of "sns_type" and of an object's "type".
constexpr int kText = 1;
constexpr int kPictures = 2;
constexpr int kLink = 4;
// Entries read from one reply at the most: a page is 15, a bigger reply is cut.
constexpr size_t kMostEntries = 200;
constexpr size_t kMostLikers = 1000;

// The post item of a server entry; null when the entry gives no post (no user, post or time, content
// that does not parse, or no content its kind can show).
std::unique_ptr<vqJson> FromEntry(vqJson* entry);
// The comment item of a comments-page entry; null when its content does not parse or its text is empty.
std::unique_ptr<vqJson> CommentFromEntry(vqJson* entry);

// The place of the user among the post's likers, or -1.
int LikerIndex(vqJson* item, int userId);
// A like (or, for a liker, an unlike) the server took: the count and the likers follow.
void ApplyLikeTaken(vqJson* item, int userId);
// A comments page the server gave: page 1 replaces the item's comments, later pages append; the item's
// "cnt_comment" becomes the number this reply added. Returns that number.
int ApplyCommentPage(vqJson* item, vqJson* reply, int page);

}  // namespace vqMomentsPost

// The posts a screen shows, in server order. Items are shared: a cell or a detail that shows one holds it
// too, so a post taken out of the cache stays whole for them until they let it go.
class vqMomentsPostCache {
public:
    using Item = std::shared_ptr<vqJson>;

    // Converts the entries of the reply's "data" and appends the posts not yet held; wantedId other than 0
    // takes that post only. Returns how many were appended.
    int AppendReply(vqJson* reply, int wantedId = 0);
    void Append(Item item);
    Item Find(int postId) const;
    // Takes the post out; false when it was not held.
    bool Remove(int postId);
    void Clear() { m_items.clear(); }
    const std::vector<Item>& Items() const { return m_items; }
    size_t Size() const { return m_items.size(); }

private:
    std::vector<Item> m_items;
};
