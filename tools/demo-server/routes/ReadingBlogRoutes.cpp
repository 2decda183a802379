// The reading club's reading blogs (blogs about a book): paged lists by book, writer, school, class, area
// and channel, a reading blog's body and its views, publishing and changing by the writer, removal by the
// writer, favourites, red flowers and the managers' tags (recommendation and the tutor's choice by the
// app's managers, deletion also by the class's teachers). Every call needs a session. Public reading blogs
// are for everybody, the others only for their writer; favourites are the session user's own. Every value
// is bound and every page bounded.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int kReadingBlogApp = 1133;
// These are bits of the tag column, so one reading blog can carry several: 9 is public and
// recommended. The SQL texts repeat them as plain numbers (1, 8, 16, 17, 256), so a changed value
// must be changed there too.
constexpr int64_t kPublic = 1;
constexpr int64_t kPrivate = 2;
constexpr int64_t kRecommended = 8;
constexpr int64_t kDeletedByManager = 16;
constexpr int64_t kTutorRecommended = 0x100;
// This is 2147483647, the largest signed 32-bit number, and the upper bound for ids taken from a
// request.
constexpr int64_t kMaxId = (int64_t{1} << 31) - 1;
constexpr size_t kMaxClasses = 50;
// The value is 511, the lowest nine bits. It is the upper bound for a tag that is to be stored,
// while filterOf accepts larger ones.
constexpr int64_t kAllTags = 0x1ff;
constexpr size_t kMaxTitleBytes = 16u << 10;
constexpr size_t kMaxContentBytes = 1u << 20;
constexpr size_t kMaxHeadlineBytes = 400;
constexpr size_t kMaxBookNameBytes = 400;

// Reading blogs the session user may read: not removed, and public and not deleted by a manager unless the
// user wrote them.
const char* const kVisible = " AND r.del = 0 AND (r.user_id = ? OR ((r.tag & 1) != 0 AND (r.tag & 16) = 0))";

// The text and the values grow together: each placeholder added to where needs its value pushed in
// the same order. Starting from "WHERE 1" lets each condition begin with AND, whichever comes
// first.
struct Filter {
    std::string where = " WHERE 1";
    DbValues values;
    // False means a malformed or out-of-range number, not a missing one. An absent parameter and a
    // value of 0 both leave the list unfiltered. The condition is pasted into the SQL, so it must
    // be a fixed text, never request data.
    bool add(const DemoRequest& request, const char* name, const char* condition) {
        if (!request.has(name))
            return true;
        const std::optional<int64_t> value = BoundedNumber(request.param(name), 0, kMaxId);
        if (!value)
            return false;
        if (*value != 0) {
            where += condition;
            values.push_back(*value);
        }
        return true;
    }
    bool addClasses(const DemoRequest& request) {
        if (!request.has("class_id"))
            return true;
        const std::optional<std::vector<int64_t>> classes = BoundedIdArray(request.param("class_id"), kMaxClasses);
        if (!classes)
            return false;
        // An empty array means no class filter, just as 0 does for the single ids.
        if (classes->empty())
            return true;
        where += " AND r.class_id IN (";
        // One placeholder is written per class, so two ids give "IN (?, ?)" and the ids themselves
        // stay out of the SQL text.
        for (size_t i = 0; i < classes->size(); ++i) {
            where += i ? ", ?" : "?";
            values.push_back((*classes)[i]);
        }
        where += ")";
        return true;
    }
};

// Builds the list's conditions from the request and returns nullopt as soon as one parameter is
// malformed, so a bad filter cannot silently widen the list.
std::optional<Filter> filterOf(const DemoRequest& request, DemoContext& context) {
    Filter filter;
    const bool ok = filter.add(request, "type", " AND r.book_id = ?") &&
                    filter.add(request, "talent_id", " AND r.id = ?") &&
                    filter.add(request, "user_id", " AND r.user_id = ?") &&
                    filter.add(request, "school_id", " AND r.school_id = ?") &&
                    filter.add(request, "county", " AND r.area = ?") && filter.addClasses(request);
    if (!ok)
        return std::nullopt;
    const std::optional<int64_t> tag =
        request.has("tag") ? BoundedNumber(request.param("tag"), 0, kMaxId) : std::optional<int64_t>(0);
    if (!tag)
        return std::nullopt;
    // Public and deleted together (17) ask for either bit, while public alone asks for that bit. A
    // tag of 9 thus gives public, recommended and not deleted.
    if (*tag & kPublic)
        filter.where += (*tag & kDeletedByManager) ? " AND (r.tag & 17) != 0" : " AND (r.tag & 1) != 0";
    if (*tag & kRecommended)
        filter.where += " AND (r.tag & 8) != 0";
    if (*tag & kTutorRecommended)
        filter.where += " AND (r.tag & 256) != 0";
    // Deleted reading blogs are left out unless the tag asks for them.
    if (!(*tag & kDeletedByManager))
        filter.where += " AND (r.tag & 16) = 0";
    if (request.intParam("collect") == 1) {
        filter.where += " AND EXISTS (SELECT 1 FROM reading_blog_collects c WHERE c.blog_id = r.id AND c.user_id = ?)";
        filter.values.push_back(context.userId);
    }
    if (request.intParam("award") == 1)
        filter.where += " AND r.is_award != 0";
    // This comes last and applies whatever was asked for: even with tag 17, a reading blog deleted
    // by a manager shows up for its writer alone. Its user id has to be the last value of the
    // filter.
    filter.where += kVisible;
    filter.values.push_back(context.userId);
    return filter;
}

// The result is JSON text that the list stores as a string in "title", so a client has to parse it
// a second time. postOf reads the same shape when a reading blog is sent. The row's columns 1 to 4
// must be title, summary, book name and cover.
std::string titleJson(const DbRow& row, const std::string& baseUrl) {
    vqJson title;
    title.setStdString("title", row[1]);
    title.setStdString("summary", row[2]);
    title.setStdString("book", row[3]);
    const std::string cover = WithBaseUrl(row[4], baseUrl);
    // The image object is left out when there is no cover. Its width and height are fixed numbers,
    // not measured from the picture.
    if (!cover.empty()) {
        vqJson* img = title.getObject("img", true);
        img->setStdString("image", cover);
        img->setInt("w", 640);
        img->setInt("h", 480);
    }
    std::string text;
    title.toString(&text);
    return text;
}

DemoReply listReadingBlogs(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {"page_index", "page_size", 1, DemoPaging::kMaxPageSize});
    if (!paging)
        return DemoPaging::Refusal();
    const std::optional<Filter> filter = filterOf(request, context);
    if (!filter)
        return ErrorReply(kResultNotAllowed, "That list is not yours to see.");
    // The id breaks ties between equal times, which keeps the order the same from page to page.
    const std::string order =
        request.intParam("sort") == 2 ? " ORDER BY r.in_time DESC, r.id DESC" : " ORDER BY r.id DESC";
    const std::string sql =
        "SELECT r.id, r.title, r.summary, r.book_name, r.cover, r.book_id, r.user_id, r.tag, r.in_time, "
        "r.class_id, r.school_id, r.area, r.grade_id, r.cnt_view, r.is_award, "
        "(SELECT COUNT(*) FROM reading_blog_collects c WHERE c.blog_id = r.id), "
        "EXISTS (SELECT 1 FROM reading_blog_collects c WHERE c.blog_id = r.id AND c.user_id = ?) "
        "FROM reading_blog r" +
        filter->where + order + " LIMIT " + std::to_string(paging->size) + " OFFSET " +
        std::to_string(paging->offset());
    // The placeholder in the select list stands before those of the where clause, so the session
    // user's id must be bound first and the filter's values after it.
    DbValues values = {context.userId};
    values.insert(values.end(), filter->values.begin(), filter->values.end());
    vqJson body;
    body.setEmptyArray("data");
    // These names belong to the selected columns from the sixth on: row[5], the book id, is sent
    // as "type", and row[16] as "is_collect". A column added to or moved in the query needs the
    // same change here.
    const char* ints[] = {"type",   "user_id",  "tag",      "in_time",     "class_id",  "school_id",
                          "area",   "grade_id", "cnt_view", "is_award",    "cnt_collect", "is_collect"};
    for (const DbRow& row : context.db.select(sql.c_str(), values)) {
        auto* item = new vqJson();
        item->setInt64("talent_id", DemoDatabase::toInt(row[0]));
        item->setStdString("title", titleJson(row, context.baseUrl));
        for (size_t i = 0; i < sizeof(ints) / sizeof(ints[0]); ++i)
            item->setInt64(ints[i], DemoDatabase::toInt(row[5 + i]));
        body.appendObjectToArray("data", item, true);
    }
    return JsonReply(body);
}

// The reading blog of the "talent_id" when the session user may read it.
std::optional<int64_t> readableBlog(const DemoRequest& request, DemoContext& context) {
    // The id that was asked for is returned only if the visibility test finds the row, so a
    // reading blog that is hidden and one that does not exist look the same to the caller.
    const std::optional<int64_t> id = BoundedNumber(request.param("talent_id"), 1, kMaxId);
    if (!id)
        return std::nullopt;
    const std::string found = context.db.selectOne(
        (std::string("SELECT r.id FROM reading_blog r WHERE r.id = ?") + kVisible).c_str(), {*id, context.userId});
    if (found.empty())
        return std::nullopt;
    return id;
}

DemoReply content(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = readableBlog(request, context);
    if (!id)
        return ErrorReply(kResultNotFound, "There is no such reading blog.");
    // Reading the body does not raise the view count; that takes the separate view call.
    vqJson body;
    body.setStdString("msg", WithBaseUrl(context.db.selectOne("SELECT content FROM reading_blog WHERE id = ?", {*id}),
                                         context.baseUrl));
    return JsonReply(body);
}

DemoReply view(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = readableBlog(request, context);
    if (!id)
        return ErrorReply(kResultNotFound, "There is no such reading blog.");
    // The database does the addition, so no count read earlier can overwrite a newer one. Repeated
    // calls by the same user, the writer included, count each time.
    context.db.run("UPDATE reading_blog SET cnt_view = cnt_view + 1 WHERE id = ?", {*id});
    return OkReply();
}

// A copy of the columns that decide who may do what, taken before a change. It does not follow
// later updates of the row.
struct ReadingBlog {
    int64_t id = 0;
    int64_t writer = 0;
    int64_t tag = 0;
    int64_t classId = 0;
};

// The visibility test applies to managers and teachers as well. They cannot reach another writer's
// private reading blog, nor one a manager has deleted, so upTag cannot bring the latter back for
// them.
std::optional<ReadingBlog> readingBlogOf(DemoContext& context, int64_t id) {
    const DbRows rows = context.db.select(
        (std::string("SELECT r.id, r.user_id, r.tag, r.class_id FROM reading_blog r WHERE r.id = ?") + kVisible)
            .c_str(),
        {id, context.userId});
    if (rows.empty())
        return std::nullopt;
    return ReadingBlog{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]),
                       DemoDatabase::toInt(rows[0][2]), DemoDatabase::toInt(rows[0][3])};
}

std::optional<ReadingBlog> askedBlog(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BoundedNumber(request.param("talent_id"), 1, kMaxId);
    return id ? readingBlogOf(context, *id) : std::nullopt;
}

// Flowers and deletion: the class's teachers for another's reading blog, and the app's managers.
bool managesBlog(DemoContext& context, const ReadingBlog& blog) {
    return HoldsAppPower(context, kReadingBlogApp) ||
           (blog.writer != context.userId && blog.classId > 0 &&
            !context.db
                 .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                            {context.userId, blog.classId})
                 .empty());
}

DemoReply noBlog() {
    return ErrorReply(kResultNotFound, "There is no such reading blog.");
}

DemoReply collect(const DemoRequest& request, DemoContext& context) {
    const int64_t act = request.intParam("act");
    if (act != 1 && act != 2)
        return ErrorReply(kResultBadRequest, "Keep (1) or let go (2) of a reading blog.");
    const std::optional<ReadingBlog> blog = askedBlog(request, context);
    if (!blog)
        return noBlog();
    // Both statements take the blog id and then the user id, so one list of values serves either.
    // Letting go of a reading blog that was not kept deletes nothing and still answers OK.
    context.db.run(act == 1 ? "INSERT OR IGNORE INTO reading_blog_collects (blog_id, user_id) VALUES (?, ?)"
                            : "DELETE FROM reading_blog_collects WHERE blog_id = ? AND user_id = ?",
                   {blog->id, context.userId});
    return OkReply();
}

DemoReply setAward(const DemoRequest& request, DemoContext& context) {
    const std::optional<ReadingBlog> blog = askedBlog(request, context);
    if (!blog)
        return noBlog();
    // The "detail" parameter must repeat the session user's own id, so a flower cannot be given in
    // someone else's name.
    if (request.intParam("detail") != context.userId || !managesBlog(context, *blog))
        return ErrorReply(kResultNotAllowed, "Red flowers come from the class's teachers and the app's managers.");
    context.db.run("UPDATE reading_blog SET is_award = 1 WHERE id = ?", {blog->id});
    return OkReply();
}

// One change at a time: the recommendation or the tutor's choice (the app's managers), or the manager's
// deletion, which leaves the reading blog neither public nor chosen.
DemoReply upTag(const DemoRequest& request, DemoContext& context) {
    const std::optional<ReadingBlog> blog = askedBlog(request, context);
    const std::optional<int64_t> tag = BoundedNumber(request.param("tag"), 0, kAllTags);
    if (!blog)
        return noBlog();
    if (!tag)
        return ErrorReply(kResultBadRequest, "A tag is a number of the reading blog's bits.");
    // The request carries the whole new tag, not a difference, and the exclusive or shows which
    // bits would change. From 1 to 9 gives 8, a recommendation, and from 9 to 1 gives 8 again, its
    // withdrawal.
    const int64_t changed = *tag ^ blog->tag;
    // A deletion must send the deleted bit without the public, recommended and tutor bits: 9 may
    // become 16, but 17 is refused. Sending the stored tag again changes nothing and is refused
    // too.
    const bool deletes =
        (*tag & kDeletedByManager) && !(*tag & (kPublic | kRecommended | kTutorRecommended)) && changed != 0;
    // Exactly one of the two bits may differ. Going from 1 to 265 would set both at once and is
    // refused.
    const bool chooses = changed == kRecommended || changed == kTutorRecommended;
    if ((!deletes && !chooses) || (chooses && !HoldsAppPower(context, kReadingBlogApp)) ||
        (deletes && !managesBlog(context, *blog)))
        return ErrorReply(kResultNotAllowed, "That change is not yours to make.");
    context.db.run("UPDATE reading_blog SET tag = ? WHERE id = ?", {*tag, blog->id});
    return OkReply();
}

DemoReply removeBlog(const DemoRequest& request, DemoContext& context) {
    const std::optional<ReadingBlog> blog = askedBlog(request, context);
    if (!blog)
        return noBlog();
    if (blog->writer != context.userId)
        return ErrorReply(kResultNotAllowed, "Only its writer removes a reading blog.");
    // The row stays in the table, but the visibility test now hides it from everybody, its writer
    // included. A second removal therefore answers that there is no such reading blog.
    context.db.run("UPDATE reading_blog SET del = 1 WHERE id = ?", {blog->id});
    return OkReply();
}

// What a published or changed reading blog carries; nullopt for a post that is not one.
struct Post {
    std::string headline;
    std::string summary;
    std::string cover;
    std::string book;
    std::string content;
    int64_t bookId = 0;
    int64_t tag = 0;
};

// "title" and "content" are both JSON texts. The title text carries the headline, summary, cover
// and book name, and the content must hold a non-empty "list". Sizes are tested before parsing, so
// oversized text is turned away unread.
std::optional<Post> postOf(const DemoRequest& request) {
    const std::string titleText = request.param("title");
    const std::string content = request.param("content");
    const std::optional<int64_t> tag = BoundedNumber(request.param("tag"), 0, kAllTags);
    const std::optional<int64_t> bookId = BoundedNumber(request.param("type"), 1, kMaxId);
    vqJson title;
    vqJson body;
    if (!tag || !bookId || titleText.size() > kMaxTitleBytes || content.size() > kMaxContentBytes ||
        !title.parse(titleText.c_str()) || !body.parse(content.c_str()) || !body.getArray("list") ||
        body.getArray("list")->empty())
        return std::nullopt;
    Post post;
    post.headline = title.getString("title", "");
    post.summary = title.getString("summary", "");
    post.cover = title.getChildString("img", "image", "");
    post.book = title.getString("book", "");
    // The content is kept exactly as sent; its parsed form serves only to check it.
    post.content = content;
    post.bookId = *bookId;
    // Exactly one of the two bits must be set, so 0 and 3 are both refused. The limits on headline
    // and book name count bytes, so text outside ASCII reaches them with fewer characters.
    const int64_t visibility = *tag & (kPublic | kPrivate);
    if (post.headline.empty() || post.headline.size() > kMaxHeadlineBytes || post.book.empty() ||
        post.book.size() > kMaxBookNameBytes || (visibility != kPublic && visibility != kPrivate))
        return std::nullopt;
    // The managers' bits are not the writer's to set.
    post.tag = *tag & ~(kDeletedByManager | kRecommended | kTutorRecommended);
    return post;
}

DemoReply notAPost() {
    return ErrorReply(kResultBadRequest, "A reading blog has a book, a title, content and either public or private.");
}

// Into the asker's own space, with his class and school.
DemoReply publishBlog(const DemoRequest& request, DemoContext& context) {
    const std::optional<Post> post = postOf(request);
    if (!post)
        return notAPost();
    if (request.intParam("user_id") != context.userId)
        return ErrorReply(kResultNotAllowed, "Reading blogs are published by their writer.");
    // Class, school and area come from the database, not from the request, so a writer cannot
    // publish into another class. They are stored with the reading blog, and a missing row gives
    // 0.
    const int64_t classId =
        DemoDatabase::toInt(context.db.selectOne("SELECT class_id FROM users WHERE id = ?", {context.userId}, "0"));
    const int64_t school =
        DemoDatabase::toInt(context.db.selectOne("SELECT school_id FROM users WHERE id = ?", {context.userId}, "0"));
    const int64_t area =
        DemoDatabase::toInt(context.db.selectOne("SELECT county FROM schools WHERE id = ?", {school}, "0"));
    if (!context.db.run("INSERT INTO reading_blog (user_id, book_id, book_name, title, summary, tag, cover, content, "
                        "in_time, class_id, school_id, area) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                        "CAST(strftime('%s', 'now') AS INTEGER), ?, ?, ?)",
                        {context.userId, post->bookId, post->book, post->headline, post->summary, post->tag,
                         post->cover, post->content, classId, school, area}))
        return ErrorReply(kResultBadRequest, "The reading blog could not be stored.");
    vqJson body;
    body.setInt("result", 0);
    // SQLite reports the last row inserted on this connection, so no other insert may come between
    // the one above and this query.
    body.setInt64("talent_id", DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0")));
    return JsonReply(body);
}

// The writer's own reading blog: title, body and visibility replaced; the managers' choices stay while it
// stays public.
DemoReply modifyBlog(const DemoRequest& request, DemoContext& context) {
    const std::optional<ReadingBlog> blog = askedBlog(request, context);
    if (!blog)
        return noBlog();
    if (blog->writer != context.userId || request.intParam("user_id") != context.userId)
        return ErrorReply(kResultNotAllowed, "Only its writer changes a reading blog.");
    std::optional<Post> post = postOf(request);
    if (!post)
        return notAPost();
    // postOf has cleared the managers' bits, so they are taken from the stored tag. A stored 9
    // changed with tag 1 stays 9, while changed with tag 2 it becomes 2 and loses the
    // recommendation.
    if (post->tag & kPublic)
        post->tag |= blog->tag & (kRecommended | kTutorRecommended);
    // Class, school, area and publishing time are not touched, so a changed reading blog stays
    // where it was published.
    context.db.run("UPDATE reading_blog SET title = ?, summary = ?, cover = ?, content = ?, tag = ?, book_id = ?, "
                   "book_name = ? WHERE id = ?",
                   {post->headline, post->summary, post->cover, post->content, post->tag, post->bookId, post->book,
                    blog->id});
    return OkReply();
}

}  // namespace

// Checks a gift request for a single red flower and answers with code 200 or 403 in the reply. It
// stores nothing itself; is_award is set by setAward.
void GiveReadingBlogFlower(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string subKey = args.getString("subkey", "");
    long long id = 0;
    char rest = 0;
    // The trailing %c detects extra text: "id=12" converts one item and passes, while "id=12x"
    // converts two and is refused. The blog is looked up only after the gift and key checks have
    // passed.
    const std::optional<ReadingBlog> blog =
        args.getInt("gift_id", 0) == 1 && args.getInt("gift_num", 0) == 1 && subKey.size() < 64 &&
                std::sscanf(subKey.c_str(), "vqshell://bookblog?id=%lld%c", &id, &rest) == 1
            ? readingBlogOf(context, id)
            : std::nullopt;
    // The named receiver must be the blog's writer, so a flower cannot be credited to one person
    // for another's reading blog.
    if (!blog || blog->writer != args.getInt64("dest_user", 0) || !managesBlog(context, *blog)) {
        reply.setInt("c", 403);
        reply.setString("msg", "A reading blog's red flower goes from its class's teachers to its writer.");
        return;
    }
    reply.setInt("c", 200);
    reply.getObject("v", true)->setInt("v1", 1);
}

// The handlers read context.userId for visibility and ownership, so each route has to ask for a
// session.
void AddReadingBlogRoutes(DemoRouter& router) {
    router.add("POST", "/reader/react/gettalent.ashx", DemoAccess::Session, listReadingBlogs);
    router.add("GET", "/reader/react/cont.ashx", DemoAccess::Session, content);
    router.add("GET", "/reader/react/view.ashx", DemoAccess::Session, view);
    router.add("GET", "/reader/react/collect.ashx", DemoAccess::Session, collect);
    router.add("GET", "/reader/react/setaward.ashx", DemoAccess::Session, setAward);
    router.add("GET", "/reader/react/uptag.ashx", DemoAccess::Session, upTag);
    router.add("GET", "/reader/react/removetalent.ashx", DemoAccess::Session, removeBlog);
    router.add("POST", "/reader/react/addtalent.ashx", DemoAccess::Session, publishBlog);
    router.add("POST", "/reader/react/modifyblog.ashx", DemoAccess::Session, modifyBlog);
}

}  // namespace demo
