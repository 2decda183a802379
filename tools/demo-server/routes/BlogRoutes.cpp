// The blog app: paged blog lists by filter, a blog's body, views, follows, favourites, red flowers, tag
// changes and deletion, publishing and changing blogs, and the writers' label pictures. Every call needs
// a session. Public blogs are for
// everybody, private ones and those a manager deleted only for their writer; favourites and followed
// writers are the session user's own. Only the writer removes a blog; flowers and manager deletion come
// from the class's teachers and the app's managers, recommendation from the app's managers alone. Every
// value is bound and every page bounded.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoClassSpaceCalls.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Answers the blog app's calls from the tables blog, blog_collects, blog_follows and blog_views.
// Lists pass through filterOf, which gathers SQL conditions and their bound values side by side;
// calls on a single blog pass through readableBlog or askedBlog. These paths share the kVisible
// condition, so a blog the user may not read is answered like one that does not exist. Rights are
// checked after that on the loaded Blog, and then one statement changes the row. Publishing and
// changing both take their input from postOf.
constexpr int64_t kPublic = 1;
constexpr int64_t kPrivate = 2;
constexpr int64_t kRecommended = 8;
// The SQL texts below repeat 1, 8 and 16 as plain numbers, so a changed bit has to be changed
// there as well.
constexpr int64_t kDeletedByManager = 16;
// 2147483647, the largest signed 32-bit number.
constexpr int64_t kMaxId = (int64_t{1} << 31) - 1;
constexpr int kBlogApp = 1093;
// The bits a manager may set or clear; the deleted bit only with the visibility cleared.
constexpr int64_t kAllTags = 0x1ff;
constexpr size_t kMaxClasses = 50;
constexpr size_t kMaxWriters = 200;
constexpr size_t kMaxTitleBytes = 16u << 10;
constexpr size_t kMaxContentBytes = 1u << 20;
constexpr size_t kMaxHeadlineBytes = 400;

// Blogs the session user may read: not removed by their writer, and public and not deleted by a manager
// unless the user wrote them.
const char* const kVisible = " AND b.del = 0 AND (b.user_id = ? OR ((b.tag & 1) != 0 AND (b.tag & 16) = 0))";

// The condition text and its values must grow together, one value for each "?" and in the order of
// the text. Starting with "WHERE 1" lets each condition begin with " AND".
struct Filter {
    std::string where = " WHERE 1";
    DbValues values;
    // An absent parameter and a 0 both mean no restriction and succeed; false is kept for a value
    // that is no number in range, so the caller can refuse the list.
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
};

std::optional<Filter> filterOf(const DemoRequest& request, DemoContext& context) {
    Filter filter;
    // Blogs of grade 0 belong to every grade: a range from 3 to 5 finds grades 0, 3, 4 and 5.
    const bool ok = filter.add(request, "talent_id", " AND b.id = ?") &&
                    filter.add(request, "start_grade_id", " AND (b.grade_id = 0 OR b.grade_id >= ?)") &&
                    filter.add(request, "end_grade_id", " AND (b.grade_id = 0 OR b.grade_id <= ?)") &&
                    filter.add(request, "school_id", " AND b.school_id = ?") &&
                    filter.add(request, "county", " AND b.area = ?");
    if (!ok)
        return std::nullopt;
    // An absent user counts as 0, any writer, while a bad number ends the whole filter.
    const std::optional<int64_t> user = request.has("user_id")
                                            ? BoundedNumber(request.param("user_id"), 0, kMaxId)
                                            : std::optional<int64_t>(0);
    if (!user)
        return std::nullopt;
    if (request.intParam("follow") == 1) {
        // Followed writers are the session user's own list.
        if (*user != 0 && *user != context.userId)
            return std::nullopt;
        // With follow set, user_id has only been checked against the session user and does not
        // narrow the list to that user's own blogs.
        filter.where += " AND b.user_id IN (SELECT writer_id FROM blog_follows WHERE user_id = ?)";
        filter.values.push_back(context.userId);
    } else if (*user != 0) {
        filter.where += " AND b.user_id = ?";
        filter.values.push_back(*user);
    }
    if (request.has("class_id")) {
        const std::optional<std::vector<int64_t>> classes =
            BoundedIdArray(request.param("class_id"), kMaxClasses);
        if (!classes)
            return std::nullopt;
        // An empty array adds nothing, because "IN ()" would restrict the list to no class at all.
        // For [5, 9] the text becomes "IN (?, ?)" with both ids bound.
        if (!classes->empty()) {
            filter.where += " AND b.class_id IN (";
            for (size_t i = 0; i < classes->size(); ++i) {
                filter.where += i ? ", ?" : "?";
                filter.values.push_back((*classes)[i]);
            }
            filter.where += ")";
        }
    }
    const std::optional<int64_t> tag =
        request.has("tag") ? BoundedNumber(request.param("tag"), 0, kMaxId) : std::optional<int64_t>(0);
    if (!tag)
        return std::nullopt;
    // Only the writer's own list with the deleted bit shows the blogs managers deleted, which lost their
    // visibility bits.
    const bool withDeleted = (*tag & kDeletedByManager) && *user == context.userId;
    // Asking for 1 finds public blogs, and asking for 3 finds public or private ones, since one
    // shared bit is enough.
    const int64_t visibility = *tag & (kPublic | kPrivate);
    if (visibility != 0) {
        filter.where += " AND (b.tag & ?) != 0";
        // The deleted bit joins the mask, because a blog deleted by a manager has neither
        // visibility bit left and would otherwise not match. A writer's own list with tag 17 thus
        // finds blogs that are public or deleted.
        filter.values.push_back(visibility | (withDeleted ? kDeletedByManager : 0));
    }
    if (*tag & kRecommended)
        filter.where += " AND (b.tag & 8) != 0";
    // kVisible lets writers see their own deleted blogs, so it is this condition that keeps those
    // out of an ordinary list.
    if (!withDeleted)
        filter.where += " AND (b.tag & 16) = 0";
    if (request.intParam("collect") == 1) {
        filter.where +=
            " AND EXISTS (SELECT 1 FROM blog_collects c WHERE c.blog_id = b.id AND c.user_id = ?)";
        // The favourites are the session user's own, even when the list is narrowed to another
        // writer.
        filter.values.push_back(context.userId);
    }
    if (request.intParam("award") == 1)
        filter.where += " AND b.is_award != 0";
    // Added to every list whatever was asked, so the filters above can only narrow what the user
    // may read. Its single placeholder takes the user id, pushed last to match.
    filter.where += kVisible;
    filter.values.push_back(context.userId);
    return filter;
}

// Builds the title as a JSON text within the JSON reply, the same shape postOf parses when a blog
// is published. It relies on columns 1 to 3 of the list's SELECT being title, summary and cover.
std::string titleJson(const DbRow& row, const std::string& baseUrl) {
    vqJson title;
    title.setStdString("title", row[1]);
    title.setStdString("summary", row[2]);
    const std::string cover = WithBaseUrl(row[3], baseUrl);
    // Without a cover the "img" object is left out altogether. The width and height are fixed
    // numbers, not measured from the picture.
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

void addBlog(vqJson* list, const DbRow& row, DemoContext& context) {
    auto* item = new vqJson();
    item->setInt64("talent_id", DemoDatabase::toInt(row[0]));
    item->setStdString("title", titleJson(row, context.baseUrl));
    // These twelve names stand for columns 4 to 15 of the SELECT in listBlogs, in that order. A
    // column added or moved there must be added or moved here too.
    const char* ints[] = {"user_id",  "tag",      "in_time",  "class_id",    "school_id",  "area",
                          "grade_id", "cnt_view", "is_award", "cnt_collect", "is_collect", "followed"};
    for (size_t i = 0; i < sizeof(ints) / sizeof(ints[0]); ++i)
        item->setInt64(ints[i], DemoDatabase::toInt(row[4 + i]));
    list->appendObjectToArray("data", item, true);
}

DemoReply listBlogs(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {"page_index", "page_size", 1, DemoPaging::kMaxPageSize});
    if (!paging)
        return DemoPaging::Refusal();
    const std::optional<Filter> filter = filterOf(request, context);
    if (!filter)
        return ErrorReply(kResultNotAllowed, "That list is not yours to see.");
    // The id settles blogs of the same second, so a blog does not wander between pages.
    const std::string order =
        request.intParam("sort") == 2 ? " ORDER BY b.in_time DESC, b.id DESC" : " ORDER BY b.id DESC";
    // LIMIT and OFFSET are written in as text, but they come from the checked paging, not from the
    // raw request.
    const std::string sql =
        "SELECT b.id, b.title, b.summary, b.cover, b.user_id, b.tag, b.in_time, b.class_id, b.school_id, "
        "b.area, "
        "b.grade_id, b.cnt_view, b.is_award, (SELECT COUNT(*) FROM blog_collects c WHERE c.blog_id = b.id), "
        "EXISTS (SELECT 1 FROM blog_collects c WHERE c.blog_id = b.id AND c.user_id = ?), "
        "EXISTS (SELECT 1 FROM blog_follows f WHERE f.writer_id = b.user_id AND f.user_id = ?) FROM blog b" +
        filter->where + order + " LIMIT " + std::to_string(paging->size) + " OFFSET " +
        std::to_string(paging->offset());
    // The two placeholders in the column list, for is_collect and followed, stand before the
    // WHERE, so their values go ahead of the filter's.
    DbValues values = {context.userId, context.userId};
    values.insert(values.end(), filter->values.begin(), filter->values.end());
    vqJson body;
    // An empty page still answers with an empty "data" array.
    body.setEmptyArray("data");
    for (const DbRow& row : context.db.select(sql.c_str(), values))
        addBlog(&body, row, context);
    return JsonReply(body);
}

// The blog of the "talent_id" when the session user may read it.
std::optional<int64_t> readableBlog(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BoundedNumber(request.param("talent_id"), 1, kMaxId);
    if (!id)
        return std::nullopt;
    // The id fills the first placeholder and the user the one inside kVisible; swapping them would
    // look up the wrong blog.
    const std::string found = context.db.selectOne(
        (std::string("SELECT b.id FROM blog b WHERE b.id = ?") + kVisible).c_str(), {*id, context.userId});
    if (found.empty())
        return std::nullopt;
    return id;
}

// Reads the body only after readableBlog has agreed, because the second query carries no
// visibility condition of its own.
DemoReply content(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = readableBlog(request, context);
    if (!id)
        return ErrorReply(kResultNotFound, "There is no such blog.");
    vqJson body;
    body.setStdString("msg", WithBaseUrl(context.db.selectOne("SELECT content FROM blog WHERE id = ?", {*id}),
                                         context.baseUrl));
    return JsonReply(body);
}

DemoReply view(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = readableBlog(request, context);
    if (!id)
        return ErrorReply(kResultNotFound, "There is no such blog.");
    context.db.run("INSERT INTO blog_views (blog_id, user_id) VALUES (?, ?)", {*id, context.userId});
    // Counts calls, not distinct readers: the same user opening a blog three times adds 3.
    context.db.run("UPDATE blog SET cnt_view = cnt_view + 1 WHERE id = ?", {*id});
    return OkReply();
}

// The few columns the rights checks need, as they stood when the blog was read. Later decisions
// use this copy and do not read the row again.
struct Blog {
    int64_t id = 0;
    int64_t writer = 0;
    int64_t tag = 0;
    int64_t classId = 0;
};

// Applies to managers as well: another's private blog does not exist for them, and once a manager
// has deleted another's blog these calls find it no more.
std::optional<Blog> blogOf(DemoContext& context, int64_t id) {
    const DbRows rows = context.db.select(
        (std::string("SELECT b.id, b.user_id, b.tag, b.class_id FROM blog b WHERE b.id = ?") + kVisible)
            .c_str(),
        {id, context.userId});
    if (rows.empty())
        return std::nullopt;
    return Blog{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]),
                DemoDatabase::toInt(rows[0][2]), DemoDatabase::toInt(rows[0][3])};
}

// A bad id and an unreadable blog both come back as no value, so callers need a single test.
std::optional<Blog> askedBlog(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BoundedNumber(request.param("talent_id"), 1, kMaxId);
    return id ? blogOf(context, *id) : std::nullopt;
}

bool teachesClass(DemoContext& context, int64_t classId) {
    // A class id of 0 means no class and is answered without a query. An empty result means there
    // is no such teaching row.
    return classId > 0 && !context.db
                               .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                                          {context.userId, classId})
                               .empty();
}

// Flowers and manager deletion: the class's teachers for another's blog, and the app's managers.
bool managesBlog(DemoContext& context, const Blog& blog) {
    // A manager of the app may act on any blog found, even an own one; a teacher is kept from
    // rewarding or deleting an own blog.
    return HoldsAppPower(context, kBlogApp) ||
           (blog.writer != context.userId && teachesClass(context, blog.classId));
}

DemoReply noBlog() {
    return ErrorReply(kResultNotFound, "There is no such blog.");
}

// Adding and removing share these checks. Both statements name the user first and the writer
// second, so one list of values serves either.
DemoReply follow(const DemoRequest& request, DemoContext& context, bool add) {
    const std::optional<int64_t> writer = BoundedNumber(request.param("opp_user_id"), 1, kMaxId);
    if (!writer || *writer == context.userId ||
        context.db.selectOne("SELECT id FROM users WHERE id = ?", {*writer}).empty())
        return ErrorReply(kResultBadRequest, "Follow another user.");
    // A pair that conflicts with an existing unique row is skipped without an error, and removing
    // a missing pair changes nothing, so repeating a call does no harm.
    context.db.run(add ? "INSERT OR IGNORE INTO blog_follows (user_id, writer_id) VALUES (?, ?)"
                       : "DELETE FROM blog_follows WHERE user_id = ? AND writer_id = ?",
                   {context.userId, *writer});
    return OkReply();
}

DemoReply addFollow(const DemoRequest& request, DemoContext& context) {
    return follow(request, context, true);
}

DemoReply removeFollow(const DemoRequest& request, DemoContext& context) {
    return follow(request, context, false);
}

DemoReply collect(const DemoRequest& request, DemoContext& context) {
    const int64_t act = request.intParam("act");
    if (act != 1 && act != 2)
        return ErrorReply(kResultBadRequest, "Keep (1) or let go (2) of a blog.");
    const std::optional<Blog> blog = askedBlog(request, context);
    if (!blog)
        return noBlog();
    // Both statements take the blog first and the user second, the reverse of follow.
    context.db.run(act == 1 ? "INSERT OR IGNORE INTO blog_collects (blog_id, user_id) VALUES (?, ?)"
                            : "DELETE FROM blog_collects WHERE blog_id = ? AND user_id = ?",
                   {blog->id, context.userId});
    return OkReply();
}

DemoReply setAward(const DemoRequest& request, DemoContext& context) {
    const std::optional<Blog> blog = askedBlog(request, context);
    if (!blog)
        return noBlog();
    // The request must name the session user as the giver in "detail"; another id is refused even
    // when the right is there.
    if (request.intParam("detail") != context.userId || !managesBlog(context, *blog))
        return ErrorReply(kResultNotAllowed,
                          "Red flowers come from the class's teachers and the app's managers.");
    context.db.run("UPDATE blog SET is_award = 1 WHERE id = ?", {blog->id});
    return OkReply();
}

DemoReply upTag(const DemoRequest& request, DemoContext& context) {
    const std::optional<Blog> blog = askedBlog(request, context);
    const std::optional<int64_t> tag = BoundedNumber(request.param("tag"), 0, kAllTags);
    if (!blog)
        return noBlog();
    if (!tag)
        return ErrorReply(kResultBadRequest, "A tag is a number of the blog's bits.");
    // The bits that differ between the wish and the blog. Going from 1 to 9, or back from 9 to 1,
    // gives exactly 8, so setting and withdrawing a recommendation are the same case.
    const int64_t changed = *tag ^ blog->tag;
    // A deletion must clear the visibility and recommendation bits: 16 passes, while 17 on a
    // public blog is neither a deletion nor a recommendation and is refused.
    const bool deletes = (*tag & kDeletedByManager) && !(*tag & (kPublic | kPrivate | kRecommended));
    const bool recommends = changed == kRecommended;
    // A change can count as both, as from 24 to 16, and then both rights are needed.
    if ((!deletes && !recommends) || (recommends && !HoldsAppPower(context, kBlogApp)) ||
        (deletes && !managesBlog(context, *blog)))
        return ErrorReply(kResultNotAllowed, "That change is not yours to make.");
    context.db.run("UPDATE blog SET tag = ? WHERE id = ?", {*tag, blog->id});
    return OkReply();
}

DemoReply removeBlog(const DemoRequest& request, DemoContext& context) {
    const std::optional<Blog> blog = askedBlog(request, context);
    if (!blog)
        return noBlog();
    if (blog->writer != context.userId)
        return ErrorReply(kResultNotAllowed, "Only its writer removes a blog.");
    // The row stays and is only marked. kVisible excludes it from then on for the writer too, so a
    // second call finds no blog.
    context.db.run("UPDATE blog SET del = 1 WHERE id = ?", {blog->id});
    return OkReply();
}

// What a published or changed blog carries: its headline, summary and cover from the title JSON, its body
// and its tag; nullopt for a post that is not one.
struct Post {
    std::string headline;
    std::string summary;
    std::string cover;
    // Kept as the JSON text that was sent; it is parsed only to check that it holds a list.
    std::string content;
    // Holds exactly one of the two visibility bits once postOf has returned it.
    int64_t tag = 0;
};

std::optional<Post> postOf(const DemoRequest& request) {
    const std::string titleText = request.param("title");
    const std::string content = request.param("content");
    const std::optional<int64_t> tag = BoundedNumber(request.param("tag"), 0, kAllTags);
    vqJson title;
    vqJson body;
    // The sizes are tested before the parsing, so an oversized text is never parsed. The content
    // needs a "list" with at least one element.
    if (!tag || titleText.size() > kMaxTitleBytes || content.size() > kMaxContentBytes ||
        !title.parse(titleText.c_str()) || !body.parse(content.c_str()) || !body.getArray("list") ||
        body.getArray("list")->empty())
        return std::nullopt;
    Post post;
    post.headline = title.getString("title", "");
    post.summary = title.getString("summary", "");
    post.cover = title.getChildString("img", "image", "");
    post.content = content;
    // Exactly one visibility; the manager's deletion and recommendation are not the writer's to set.
    const int64_t visibility = *tag & (kPublic | kPrivate);
    // The headline's 400 bytes hold about 133 Chinese characters in UTF-8. A tag of 0 or 3 has no
    // single visibility and is refused.
    if (post.headline.empty() || post.headline.size() > kMaxHeadlineBytes ||
        (visibility != kPublic && visibility != kPrivate))
        return std::nullopt;
    // The two bits are dropped silently instead of refusing the post: a tag of 25, which is 1 + 8
    // + 16, is kept as 1.
    post.tag = *tag & ~(kDeletedByManager | kRecommended);
    return post;
}

DemoReply notAPost() {
    return ErrorReply(kResultBadRequest, "A blog has a title, content and either public or private.");
}

// "user_id" the asker, or a class of the asker with "proxy_user_id" the asker: the blog goes into the
// asker's own space or, public, into that class.
DemoReply publishBlog(const DemoRequest& request, DemoContext& context) {
    const std::optional<Post> post = postOf(request);
    if (!post)
        return notAPost();
    // One parameter with two meanings: the asker's own id means the own space, and any other
    // number is taken as a class id.
    const int64_t target = request.intParam("user_id");
    int64_t classId = 0;
    if (target != context.userId) {
        // A class needs both the asker's id as proxy and membership in that class.
        if (request.intParam("proxy_user_id") != context.userId || !DemoClassSpaceCalls::IsMember(context, target))
            return ErrorReply(kResultNotAllowed, "Blogs are published to one's own space or classes.");
        if (post->tag & kPrivate)
            return ErrorReply(kResultNotAllowed, "A class's blog is public.");
        classId = target;
    } else {
        // A blog in the own space still records the writer's class, so that class's teachers can
        // give it a flower or delete it. Without a class it is 0.
        classId = DemoDatabase::toInt(context.db.selectOne("SELECT class_id FROM users WHERE id = ?", {context.userId}, "0"));
    }
    // The class's school comes first; the writer's own is used when the class is unknown or has
    // none.
    const int64_t school = DemoDatabase::toInt(context.db.selectOne(
        "SELECT COALESCE((SELECT school_id FROM classes WHERE id = ?), (SELECT school_id FROM users WHERE id = ?))",
        {classId, context.userId}, "0"));
    // The area is the county of that school, which is what the "county" filter of the list
    // compares with. Without a school it is 0.
    const int64_t area =
        DemoDatabase::toInt(context.db.selectOne("SELECT county FROM schools WHERE id = ?", {school}, "0"));
    // is_private repeats the private bit of the tag. The two are written together here and in
    // modifyBlog and have to agree.
    if (!context.db.run("INSERT INTO blog (user_id, title, summary, create_time, is_private, tag, cover, content, "
                        "in_time, class_id, school_id, area) VALUES (?, ?, ?, datetime('now', 'localtime'), ?, ?, "
                        "?, ?, CAST(strftime('%s', 'now') AS INTEGER), ?, ?, ?)",
                        {context.userId, post->headline, post->summary, int64_t{(post->tag & kPrivate) ? 1 : 0},
                         post->tag, post->cover, post->content, classId, school, area}))
        return ErrorReply(kResultBadRequest, "The blog could not be stored.");
    vqJson body;
    body.setInt("result", 0);
    // The id comes from the last INSERT on this connection, so no other INSERT may come between
    // the two calls.
    body.setInt64("talent_id", DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0")));
    return JsonReply(body);
}

// "talent_id" a blog of the asker: its title, body and tag are replaced; a recommendation stays while the
// blog stays public.
DemoReply modifyBlog(const DemoRequest& request, DemoContext& context) {
    // Class, school, area and publishing time are not touched by a change, so the blog keeps its
    // place in the lists.
    const std::optional<Blog> blog = askedBlog(request, context);
    if (!blog)
        return noBlog();
    if (blog->writer != context.userId)
        return ErrorReply(kResultNotAllowed, "Only its writer changes a blog.");
    std::optional<Post> post = postOf(request);
    if (!post)
        return notAPost();
    // postOf has removed the recommendation, so it is put back from the stored tag: a blog with
    // tag 9 changed with 1 stays 9, while changed with 2 it becomes 2.
    if ((blog->tag & kRecommended) && (post->tag & kPublic))
        post->tag |= kRecommended;
    context.db.run("UPDATE blog SET title = ?, summary = ?, cover = ?, content = ?, tag = ?, is_private = ? "
                   "WHERE id = ?",
                   {post->headline, post->summary, post->cover, post->content, post->tag,
                    int64_t{(post->tag & kPrivate) ? 1 : 0}, blog->id});
    return OkReply();
}

// The demo's writers carry no label pictures: every writer asked is answered with an empty list.
DemoReply labels(const DemoRequest& request, DemoContext&) {
    // The ids are read from the whole request body, not from a named parameter.
    const std::optional<std::vector<int64_t>> writers = BoundedIdArray(request.body, kMaxWriters);
    if (!writers)
        return ErrorReply(kResultBadRequest, "The writers are asked by a list of ids.");
    vqJson body;
    body.setEmptyArray("data");
    for (int64_t writer : *writers) {
        auto* entry = new vqJson();
        entry->setInt64("userId", writer);
        entry->setEmptyArray("label");
        body.appendObjectToArray("data", entry, true);
    }
    return JsonReply(body);
}

}  // namespace

// Only checks and fills the reply; it writes nothing to the database. The outcome goes into "c",
// 200 or 403, and a refusal does not say which condition failed.
void GiveBlogFlower(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string subKey = args.getString("subkey", "");
    long long id = 0;
    char rest = 0;
    const std::optional<Blog> blog =
        args.getInt("gift_id", 0) == 1 && args.getInt("gift_num", 0) == 1 && subKey.size() < 64 &&
                std::sscanf(subKey.c_str(), "vqshell://blog?id=%lld%c", &id, &rest) == 1
            ? blogOf(context, id)
            : std::nullopt;
    // The receiver named in the request must be the blog's writer, so a flower cannot be sent to
    // someone else by way of the blog.
    if (!blog || blog->writer != args.getInt64("dest_user", 0) || !managesBlog(context, *blog)) {
        reply.setInt("c", 403);
        reply.setString("msg", "A blog's red flower goes from its class's teachers to its writer.");
        return;
    }
    reply.setInt("c", 200);
    reply.getObject("v", true)->setInt("v1", 1);
}

// GiveBlogFlower has no address here; it takes arguments already parsed and a reply to fill. Both
// addtalent and modifyblog must be posted, as they carry the whole blog.
void AddBlogRoutes(DemoRouter& router) {
    router.add("POST", "/rest/blog/gettalent.ashx", DemoAccess::Session, listBlogs);
    router.add("GET", "/rest/blog/cont.ashx", DemoAccess::Session, content);
    router.add("GET", "/rest/blog/view.ashx", DemoAccess::Session, view);
    router.add("POST", "/Users/Labels", DemoAccess::Session, labels);
    router.add("GET", "/rest/blog/addfollow", DemoAccess::Session, addFollow);
    router.add("GET", "/rest/blog/removefollow", DemoAccess::Session, removeFollow);
    router.add("GET", "/rest/blog/collect.ashx", DemoAccess::Session, collect);
    router.add("GET", "/rest/blog/setaward.ashx", DemoAccess::Session, setAward);
    router.add("GET", "/rest/blog/uptag.ashx", DemoAccess::Session, upTag);
    router.add("GET", "/rest/blog/removetalent.ashx", DemoAccess::Session, removeBlog);
    router.add("POST", "/rest/blog/addtalent.ashx", DemoAccess::Session, publishBlog);
    router.add("POST", "/rest/blog/modifyblog.ashx", DemoAccess::Session, modifyBlog);
    AddBlogSummaryRoutes(router);
}

}  // namespace demo
