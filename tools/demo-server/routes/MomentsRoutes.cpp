// Moments: the posts of a user's circle (the user and the user's friends) a page at a time, one post, the
// posts of one member of the circle, likes, comments and their pages, deleting, new posts, and the notices
// of the user's own (likes and comments of others on his posts, answers to him) until he clears them. Only
// members of the author's circle read a post, like it or comment on it; a post goes only by its author, a
// comment by its writer or the post's author; a user reads and clears only his own notices.

#include "base/vqJson.h"
#include "base/vqText.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoFriends.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Ids stay within 32 bits; postEntry relies on user ids of that size when it narrows the likers to
// int.
constexpr int64_t kMaxId = std::numeric_limits<int32_t>::max();
constexpr int64_t kMaxPageSize = 50;
constexpr size_t kMaxCommentBytes = 1024;
constexpr int64_t kMaxNoticePage = 150;
constexpr int kMaxPostCharacters = 2000;
// UTF-8 takes at most 4 bytes for a character, so 2000 characters never need more than 8000 bytes,
// and a longer text can be refused before its characters are counted.
constexpr size_t kMaxPostBytes = 4 * kMaxPostCharacters;
constexpr size_t kMostPictures = 9;
constexpr int64_t kMostPictureSide = 20000;
constexpr size_t kMaxLinkBytes = 2048;
// "sns_id", "user_id", "sns_type", "sns_cont", "in_time" of a post row, then its counts.
constexpr const char* kPostColumns =
    "p.id, p.user_id, p.sns_type, p.content, p.in_time, "
    "(SELECT COUNT(*) FROM moments_comments c WHERE c.post_id = p.id AND c.del = 0), "
    "(SELECT COUNT(*) FROM moments_likes l WHERE l.post_id = p.id)";

std::optional<int64_t> idParam(const DemoRequest& request, const char* name) {
    return BoundedNumber(request.param(name), 1, kMaxId);
}

// The user's own id is tested first, so nobody has to be listed as their own friend to read their
// own posts.
bool inCircle(DemoContext& context, int64_t authorId) {
    return authorId == context.userId || AreFriends(context, context.userId, authorId);
}

// The author of a post the asker may read; 0 when there is none.
int64_t readableAuthor(DemoContext& context, int64_t postId) {
    // A missing post, a deleted one and one by somebody outside the circle all give 0, so callers
    // answer the three alike. They must test for 0 before they go on with the post.
    const int64_t author = DemoDatabase::toInt(
        context.db.selectOne("SELECT user_id FROM moments_posts WHERE id = ? AND del = 0", {postId}, "0"));
    return author != 0 && inCircle(context, author) ? author : 0;
}

// Reads the row by position in the order of kPostColumns, indexes 0 to 6, so a change to that list
// must be followed here. The entry is allocated with new, and postsReply hands it straight to the
// reply's array.
vqJson* postEntry(DemoContext& context, const DbRow& row) {
    auto* entry = new vqJson();
    const int64_t postId = DemoDatabase::toInt(row[0]);
    entry->setInt64("sns_id", postId);
    entry->setInt64("user_id", DemoDatabase::toInt(row[1]));
    entry->setInt64("sns_type", DemoDatabase::toInt(row[2]));
    entry->setStdString("sns_cont", WithBaseUrl(row[3], context.baseUrl));
    entry->setInt64("in_time", DemoDatabase::toInt(row[4]));
    entry->setInt64("cnt_comment", DemoDatabase::toInt(row[5]));
    entry->setInt64("cnt_good", DemoDatabase::toInt(row[6]));
    entry->setInt("scope", 0);
    entry->setInt("device_type", 0);
    // The likers come in rowid order, found by a further query for each post on the page.
    std::vector<int> likers;
    for (const DbRow& liker :
         context.db.select("SELECT user_id FROM moments_likes WHERE post_id = ? ORDER BY rowid", {postId}))
        likers.push_back(static_cast<int>(DemoDatabase::toInt(liker[0])));
    entry->setEmptyArray("good_uids");
    entry->addIntVector("good_uids", &likers);
    return entry;
}

DemoReply postsReply(DemoContext& context, const DbRows& rows) {
    vqJson reply;
    reply.setEmptyArray("data");
    for (const DbRow& row : rows)
        reply.appendObjectToArray("data", postEntry(context, row), true);
    return JsonReply(reply);
}

DemoReply onePost(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> postId = idParam(request, "sns_id");
    if (!postId)
        return ErrorReply(kResultBadRequest, "sns_id is not a post id.");
    if (readableAuthor(context, *postId) == 0) {
        vqJson gone;
        return JsonReply(gone);  // no "data": the post is gone, or was never the asker's to read
    }
    // The query does not test del, because readableAuthor has already turned away deleted posts.
    return postsReply(context, context.db.select((std::string("SELECT ") + kPostColumns +
                                                  " FROM moments_posts p WHERE p.id = ?")
                                                     .c_str(),
                                                 {*postId}));
}

// A page of the circle's posts (owner 0) or of one member's (owner 1), at or below the tag when it names one.
DemoReply postPage(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> userId = idParam(request, "user_id");
    const std::string tagText = request.param("tag");
    // An empty or missing tag becomes 0, which the SQL below takes as no upper bound. A tag that
    // is present but malformed is refused instead.
    const std::optional<int64_t> tag = BoundedNumber(tagText.empty() ? "0" : tagText, 0, kMaxId);
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {.page = "page", .size = "page_size", .first = 1, .maxSize = kMaxPageSize});
    if (!userId || !tag || !paging)
        return ErrorReply(kResultBadRequest, "user_id, tag, page or page_size is out of range.");
    const bool owner = request.param("owner") == "1";
    // With owner=1 the id may be anyone's in the asker's circle. Otherwise it must be the asker's
    // own, because that page also holds the posts of the given user's friends.
    if (owner ? !inCircle(context, *userId) : *userId != context.userId)
        return ErrorReply(kResultNotAllowed, "Those posts are not yours to read.");
    // The placeholders are numbered so that the user id and the tag can appear several times while
    // each is bound once. The values passed below must keep the order ?1 to ?4.
    const std::string who = owner ? "p.user_id = ?1" : "(p.user_id = ?1 OR " + FriendSql("?1", "p.user_id") + ")";
    // The tag holds the pages still while new posts arrive: with tag 120, post 121 is left out, so
    // it does not push entries from one page onto the next.
    const std::string sql = std::string("SELECT ") + kPostColumns + " FROM moments_posts p WHERE p.del = 0 AND " +
                            who + " AND (?2 = 0 OR p.id <= ?2) ORDER BY p.id DESC LIMIT ?3 OFFSET ?4";
    return postsReply(context, context.db.select(sql.c_str(), {*userId, *tag, paging->size, paging->offset()}));
}

DemoReply posts(const DemoRequest& request, DemoContext& context) {
    // The mere presence of sns_id decides, so an empty one goes to onePost and is refused there
    // rather than falling back to a page.
    return request.has("sns_id") ? onePost(request, context) : postPage(request, context);
}

DemoReply like(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> postId = idParam(request, "sns_id");
    const std::string act = request.param("act");
    // act "1" sets the like and "2" takes it back; any other value, or none, is refused.
    if (!postId || (act != "1" && act != "2"))
        return ErrorReply(kResultBadRequest, "sns_id or act is not one the service takes.");
    if (readableAuthor(context, *postId) == 0)
        return ErrorReply(kResultNotFound, "There is no such post.");
    // Both directions can be repeated: OR IGNORE passes over a row that breaks a uniqueness rule,
    // and deleting a like that is not there changes nothing.
    if (act == "1")
        context.db.run("INSERT OR IGNORE INTO moments_likes (post_id, user_id, in_time) VALUES (?, ?, ?)",
                       {*postId, context.userId, static_cast<int64_t>(std::time(nullptr))});
    else
        context.db.run("DELETE FROM moments_likes WHERE post_id = ? AND user_id = ?", {*postId, context.userId});
    return OkReply();
}

DemoReply addComment(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> postId = idParam(request, "sns_id");
    // 0 is accepted, for a comment that is addressed to nobody. A user's id here is what makes the
    // comment show up among that user's notices.
    const std::optional<int64_t> toUser = BoundedNumber(request.param("to_user_id"), 0, kMaxId);
    const std::string text = request.param("cont");
    if (!postId || !toUser || text.empty() || text.size() > kMaxCommentBytes)
        return ErrorReply(kResultBadRequest, "The comment is empty or too long.");
    if (readableAuthor(context, *postId) == 0)
        return ErrorReply(kResultNotFound, "There is no such post.");
    // The text is stored wrapped as JSON, {"cont": "..."}, and not as plain text. commentPage and
    // noticeList pass the stored string on unparsed, so the client unwraps it.
    vqJson content;
    content.setStdString("cont", text);
    std::string stored;
    content.toString(&stored);
    context.db.run("INSERT INTO moments_comments (post_id, from_user_id, to_user_id, content, in_time) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {*postId, context.userId, *toUser, stored, static_cast<int64_t>(std::time(nullptr))});
    vqJson reply;
    // Gives the id of the latest insert on the connection, so no other insert may come between the
    // one above and this query.
    reply.setInt64("cmt_id", DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0")));
    return JsonReply(reply);
}

DemoReply removeComment(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> postId = idParam(request, "sns_id");
    const std::optional<int64_t> commentId = idParam(request, "cmt_id");
    if (!postId || !commentId)
        return ErrorReply(kResultBadRequest, "sns_id or cmt_id is not an id.");
    const int64_t author = readableAuthor(context, *postId);
    // The lookup names the post as well as the comment. Otherwise an author could pair their own
    // post's id with a comment under somebody else's post and pass the author check below.
    const int64_t writer = DemoDatabase::toInt(context.db.selectOne(
        "SELECT from_user_id FROM moments_comments WHERE id = ? AND post_id = ? AND del = 0", {*commentId, *postId},
        "0"));
    // Runs before the permission check, so a post outside the asker's circle is reported as not
    // found. This also holds for the comment's own writer once the post is no longer readable to
    // them.
    if (author == 0 || writer == 0)
        return ErrorReply(kResultNotFound, "There is no such comment.");
    if (context.userId != writer && context.userId != author)
        return ErrorReply(kResultNotAllowed, "Only its writer or the post's author removes a comment.");
    // The row stays and is only flagged; the counts, the comment pages and the notices all filter
    // on del = 0.
    context.db.run("UPDATE moments_comments SET del = 1 WHERE id = ?", {*commentId});
    return OkReply();
}

DemoReply commentPage(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> postId = idParam(request, "sns_id");
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {.page = "page", .size = "page_size", .first = 1, .maxSize = kMaxPageSize});
    if (!postId || !paging)
        return ErrorReply(kResultBadRequest, "sns_id, page or page_size is out of range.");
    if (readableAuthor(context, *postId) == 0)
        return ErrorReply(kResultNotFound, "There is no such post.");
    vqJson reply;
    reply.setEmptyArray("data");
    // Comments run oldest first, the reverse of the posts, so a new comment lands at the end and
    // does not shift the earlier pages.
    for (const DbRow& row : context.db.select(
             "SELECT id, post_id, from_user_id, to_user_id, content, in_time FROM moments_comments "
             "WHERE post_id = ? AND del = 0 ORDER BY id LIMIT ? OFFSET ?",
             {*postId, paging->size, paging->offset()})) {
        auto* entry = new vqJson();
        entry->setInt64("cmt_id", DemoDatabase::toInt(row[0]));
        entry->setInt64("sns_id", DemoDatabase::toInt(row[1]));
        entry->setInt64("from_user_id", DemoDatabase::toInt(row[2]));
        entry->setInt64("to_user_id", DemoDatabase::toInt(row[3]));
        entry->setStdString("sns_cmt", row[4]);
        entry->setInt("is_read", 1);
        entry->setInt("follow_user_id", 0);
        entry->setInt64("in_time", DemoDatabase::toInt(row[5]));
        reply.appendObjectToArray("data", entry, true);
    }
    return JsonReply(reply);
}

DemoReply removePost(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> postId = idParam(request, "sns_id");
    if (!postId)
        return ErrorReply(kResultBadRequest, "sns_id is not a post id.");
    // Reads the author directly instead of through readableAuthor: only the author gets past the
    // next check, so the circle does not matter here.
    const int64_t author = DemoDatabase::toInt(
        context.db.selectOne("SELECT user_id FROM moments_posts WHERE id = ? AND del = 0", {*postId}, "0"));
    if (author == 0)
        return ErrorReply(kResultNotFound, "There is no such post.");
    if (author != context.userId)
        return ErrorReply(kResultNotAllowed, "Only its author removes a post.");
    // Likes and comments are left in their tables. They disappear from view because readableAuthor
    // and noticeRows skip a post whose del is set.
    context.db.run("UPDATE moments_posts SET del = 1 WHERE id = ?", {*postId});
    return OkReply();
}

// The asker's notices not cleared yet, newest first: comments (2) and answers (3) of others on his posts or
// to him, then likes (1) of others on his posts. Columns: who made it, the post, the kind, the time, the
// comment's content, the post's content.
DbRows noticeRows(DemoContext& context, const DemoPaging& paging) {
    // An answer is a comment addressed to the user on somebody else's post; on the user's own post
    // it stays a comment. For user 5, a comment to 5 under a post of 8 is kind 3, under a post of
    // 5 it is kind 2. The rank places every comment before every like whatever their times, and
    // seq orders each group. COALESCE makes a user who has never cleared start from 0. Both halves
    // of the UNION must keep the same column order.
    return context.db.select(
        "SELECT who, post, kind, at, said, content FROM ("
        " SELECT c.from_user_id AS who, c.post_id AS post, CASE WHEN c.to_user_id = ?1 AND p.user_id <> ?1"
        " THEN 3 ELSE 2 END AS kind, c.in_time AS at, c.content AS said, p.content AS content, 1 AS rank,"
        " c.id AS seq FROM moments_comments c JOIN moments_posts p ON p.id = c.post_id"
        " WHERE c.del = 0 AND p.del = 0 AND c.from_user_id <> ?1 AND (p.user_id = ?1 OR c.to_user_id = ?1)"
        " AND c.id > COALESCE((SELECT comment_id FROM moments_notices_cleared WHERE user_id = ?1), 0)"
        " UNION ALL"
        " SELECT l.user_id, l.post_id, 1, l.in_time, '', p.content, 0, l.rowid FROM moments_likes l"
        " JOIN moments_posts p ON p.id = l.post_id WHERE p.del = 0 AND p.user_id = ?1 AND l.user_id <> ?1"
        " AND l.rowid > COALESCE((SELECT like_row FROM moments_notices_cleared WHERE user_id = ?1), 0))"
        " ORDER BY rank DESC, seq DESC LIMIT ?2 OFFSET ?3",
        {context.userId, paging.size, paging.offset()});
}

// Empty both for a user_id other than the asker's and for paging out of range, so the two callers
// give one refusal for either.
std::optional<DemoPaging> noticePaging(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> userId = idParam(request, "user_id");
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {.page = "page", .size = "page_size", .first = 1, .maxSize = kMaxNoticePage});
    if (!userId || !paging || *userId != context.userId)
        return std::nullopt;
    return paging;
}

// The feed's unread check: the newest notices with their kind.
DemoReply notices(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging = noticePaging(request, context);
    if (!paging)
        return ErrorReply(kResultNotAllowed, "Only the user's own notices, a page in range.");
    vqJson reply;
    reply.setEmptyArray("data");
    // Reading leaves the notices in place; they go only through clearNotices, so the same ones
    // come back at the next check. The kind is passed on unchanged as 1, 2 or 3.
    for (const DbRow& row : noticeRows(context, *paging)) {
        auto* entry = new vqJson();
        entry->setInt64("from_user_id", DemoDatabase::toInt(row[0]));
        entry->setInt64("sns_id", DemoDatabase::toInt(row[1]));
        entry->setInt64("type", DemoDatabase::toInt(row[2]));
        entry->setInt64("in_time", DemoDatabase::toInt(row[3]));
        reply.appendObjectToArray("data", entry, true);
    }
    return JsonReply(reply);
}

// The notification list's pages: a like (1) or a comment (2) with the comment's and the post's content.
DemoReply noticeList(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging = noticePaging(request, context);
    if (!paging)
        return ErrorReply(kResultNotAllowed, "Only the user's own notices, a page in range.");
    vqJson reply;
    reply.setEmptyArray("data");
    for (const DbRow& row : noticeRows(context, *paging)) {
        auto* entry = new vqJson();
        // This list knows two kinds only, so an answer (3) is folded into the comments (2).
        entry->setInt64("msg_type", DemoDatabase::toInt(row[2]) == 1 ? 1 : 2);
        entry->setInt64("sns_id", DemoDatabase::toInt(row[1]));
        entry->setInt64("from_user_id", DemoDatabase::toInt(row[0]));
        entry->setInt64("in_time", DemoDatabase::toInt(row[3]));
        // Empty for a like, since noticeRows selects '' there; for a comment it is the stored
        // JSON.
        entry->setStdString("sns_cont", row[4]);
        entry->setStdString("pyq_cont", WithBaseUrl(row[5], context.baseUrl));
        reply.appendObjectToArray("data", entry, true);
    }
    return JsonReply(reply);
}

DemoReply clearNotices(const DemoRequest&, DemoContext& context) {
    // Stores the highest comment id and like rowid of the whole tables, not just of the user's
    // notices, as marks that noticeRows must exceed. With the newest comment at 340 and the newest
    // like at 95, notices begin again at 341 and 96. COALESCE turns the NULL that MAX gives for an
    // empty table into 0.
    context.db.run("INSERT OR REPLACE INTO moments_notices_cleared (user_id, comment_id, like_row) VALUES (?, "
                   "(SELECT COALESCE(MAX(id), 0) FROM moments_comments), "
                   "(SELECT COALESCE(MAX(rowid), 0) FROM moments_likes))",
                   {context.userId});
    return OkReply();
}

// "name,width,height" entries joined by "|": at most 9, each a plain resource name of a positive size.
bool isPictureList(const std::string& list) {
    size_t count = 0;
    size_t start = 0;
    // The <= lets the loop look at an empty last entry, so "a.jpg,640,480|" is refused for its
    // trailing bar, and an empty list fails in its first pass.
    while (start <= list.size()) {
        // find gives npos for the last entry, and min turns that into the end of the list.
        const size_t end = std::min(list.find('|', start), list.size());
        const std::string entry = list.substr(start, end - start);
        const size_t first = entry.find(',');
        // Without a first comma, second takes npos too; searching from first + 1 would wrap around
        // to 0.
        const size_t second = first == std::string::npos ? first : entry.find(',', first + 1);
        // The order matters: the test for a second comma must come before the substr calls that
        // use it. In "a.jpg,640,480" the commas are at 5 and 9, so the width is the 3 characters
        // from 6. first == 0 is an empty name, and a slash or backslash before the first comma is
        // a path rather than a plain name.
        if (++count > kMostPictures || first == 0 || second == std::string::npos ||
            entry.find_first_of("/\\", 0) < first ||
            !BoundedNumber(entry.substr(first + 1, second - first - 1), 1, kMostPictureSide) ||
            !BoundedNumber(entry.substr(second + 1), 1, kMostPictureSide))
            return false;
        start = end + 1;
    }
    return count > 0;
}

// A new post of the asker: a text of up to 2000 characters with up to 9 pictures, or a link.
DemoReply addPost(const DemoRequest& request, DemoContext& context) {
    const std::string text = request.param("cont");
    const std::string pictures = request.param("mume");
    const std::string key = request.param("key");
    // The presence of "key" makes the post a link, even when its value is empty; the check below
    // then refuses the empty one instead of storing a post without its link.
    const bool link = request.has("key");
    // The byte test comes first and spares counting the characters of an oversized text. Both are
    // needed: 3000 ASCII letters pass the 8000 bytes but not the 2000 characters.
    if (text.size() > kMaxPostBytes || vq_utf8_char_count(text.c_str()) > kMaxPostCharacters)
        return ErrorReply(kResultBadRequest, "A post has at most 2000 characters.");
    if (!pictures.empty() && !isPictureList(pictures))
        return ErrorReply(kResultBadRequest, "A post has 1 to 9 pictures, each with its name and size.");
    // Only the key is required; title and name may be empty but are held to the same 2048 bytes.
    if (link && (key.empty() || key.size() > kMaxLinkBytes || request.param("title").size() > kMaxLinkBytes ||
                 request.param("name").size() > kMaxLinkBytes))
        return ErrorReply(kResultBadRequest, "A link needs its address, within bounds.");
    if (text.empty() && pictures.empty() && !link)
        return ErrorReply(kResultBadRequest, "An empty post is no post.");
    // Everything the post shows goes into one JSON string, which postEntry later returns as
    // "sns_cont". "mume" and "extra" are written only when the post has pictures or a link.
    vqJson content;
    content.setStdString("cont", text);
    if (!pictures.empty())
        content.setStdString("mume", pictures);
    if (link) {
        // extra is a child inside content, so it has to be filled before toString turns content
        // into the stored string.
        vqJson* extra = content.getObject("extra", true);
        extra->setStdString("name", request.param("name"));
        extra->setStdString("title", request.param("title"));
        extra->setStdString("key", key);
    }
    std::string stored;
    content.toString(&stored);
    // One bit for each part: text 1, pictures 2, link 4. Text with pictures gives 3, a link with
    // text gives 5. It is never 0, because a post with none of the three has been refused above.
    const int64_t kind = (text.empty() ? 0 : 1) | (pictures.empty() ? 0 : 2) | (link ? 4 : 0);
    context.db.run("INSERT INTO moments_posts (user_id, sns_type, content, in_time) VALUES (?, ?, ?, ?)",
                   {context.userId, kind, stored, static_cast<int64_t>(std::time(nullptr))});
    vqJson reply;
    reply.setInt("result", 0);
    // Must directly follow the insert of the post, since it returns the id of the connection's
    // latest insert.
    reply.setInt64("sns_id", DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0")));
    return JsonReply(reply);
}

}  // namespace

// The method matters for msg.ashx: GET gives the short unread check and POST the full list, both
// over the same noticeRows.
void AddMomentsRoutes(DemoRouter& router) {
    router.add("GET", "/rest/sns/gsns.ashx", DemoAccess::Session, posts);
    router.add("POST", "/rest/sns/good.ashx", DemoAccess::Session, like);
    router.add("POST", "/rest/sns/addcomment.ashx", DemoAccess::Session, addComment);
    router.add("POST", "/rest/sns/rcomment.ashx", DemoAccess::Session, removeComment);
    router.add("POST", "/rest/sns/gcomment.ashx", DemoAccess::Session, commentPage);
    router.add("POST", "/rest/sns/remove.ashx", DemoAccess::Session, removePost);
    router.add("GET", "/rest/sns/msg.ashx", DemoAccess::Session, notices);
    router.add("POST", "/rest/sns/msg.ashx", DemoAccess::Session, noticeList);
    router.add("GET", "/rest/sns/clean.ashx", DemoAccess::Session, clearNotices);
    router.add("POST", "/rest/sns/add.ashx", DemoAccess::Session, addPost);
}

}  // namespace demo
