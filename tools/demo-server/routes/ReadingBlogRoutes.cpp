// The reading club's reading blogs (blogs about a book): paged lists by book, writer, school, class, area
// and channel, a reading blog's body and its views. Every call needs a session. Public reading blogs are for
// everybody, the others only for their writer; favourites are the session user's own. Every value is bound
// and every page bounded.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int64_t kPublic = 1;
constexpr int64_t kRecommended = 8;
constexpr int64_t kDeletedByManager = 16;
constexpr int64_t kTutorRecommended = 0x100;
constexpr int64_t kMaxId = (int64_t{1} << 31) - 1;
constexpr size_t kMaxClasses = 50;

// Reading blogs the session user may read: not removed, and public and not deleted by a manager unless the
// user wrote them.
const char* const kVisible = " AND r.del = 0 AND (r.user_id = ? OR ((r.tag & 1) != 0 AND (r.tag & 16) = 0))";

struct Filter {
    std::string where = " WHERE 1";
    DbValues values;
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
        if (classes->empty())
            return true;
        where += " AND r.class_id IN (";
        for (size_t i = 0; i < classes->size(); ++i) {
            where += i ? ", ?" : "?";
            values.push_back((*classes)[i]);
        }
        where += ")";
        return true;
    }
};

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
    if (*tag & kPublic)
        filter.where += (*tag & kDeletedByManager) ? " AND (r.tag & 17) != 0" : " AND (r.tag & 1) != 0";
    if (*tag & kRecommended)
        filter.where += " AND (r.tag & 8) != 0";
    if (*tag & kTutorRecommended)
        filter.where += " AND (r.tag & 256) != 0";
    if (!(*tag & kDeletedByManager))
        filter.where += " AND (r.tag & 16) = 0";
    if (request.intParam("collect") == 1) {
        filter.where += " AND EXISTS (SELECT 1 FROM reading_blog_collects c WHERE c.blog_id = r.id AND c.user_id = ?)";
        filter.values.push_back(context.userId);
    }
    if (request.intParam("award") == 1)
        filter.where += " AND r.is_award != 0";
    filter.where += kVisible;
    filter.values.push_back(context.userId);
    return filter;
}

std::string titleJson(const DbRow& row, const std::string& baseUrl) {
    vqJson title;
    title.setStdString("title", row[1]);
    title.setStdString("summary", row[2]);
    title.setStdString("book", row[3]);
    const std::string cover = WithBaseUrl(row[4], baseUrl);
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
    DbValues values = {context.userId};
    values.insert(values.end(), filter->values.begin(), filter->values.end());
    vqJson body;
    body.setEmptyArray("data");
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
    vqJson body;
    body.setStdString("msg", WithBaseUrl(context.db.selectOne("SELECT content FROM reading_blog WHERE id = ?", {*id}),
                                         context.baseUrl));
    return JsonReply(body);
}

DemoReply view(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = readableBlog(request, context);
    if (!id)
        return ErrorReply(kResultNotFound, "There is no such reading blog.");
    context.db.run("UPDATE reading_blog SET cnt_view = cnt_view + 1 WHERE id = ?", {*id});
    return OkReply();
}

}  // namespace

void AddReadingBlogRoutes(DemoRouter& router) {
    router.add("POST", "/reader/react/gettalent.ashx", DemoAccess::Session, listReadingBlogs);
    router.add("GET", "/reader/react/cont.ashx", DemoAccess::Session, content);
    router.add("GET", "/reader/react/view.ashx", DemoAccess::Session, view);
}

}  // namespace demo
