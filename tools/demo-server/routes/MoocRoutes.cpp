// The online courses: paged course lists by filter, a course's content, the signed-in user's playing
// progress and views, favourites, orders for paid courses (paid through the order centre), a course's paid
// orders for its author and the course app's managers, and the state changes of managers and authors. Every call needs a session. Published courses are for everybody; a
// course waiting for audit, refused or deleted only for its author and the holders of the course app's
// power, who alone change any state bit: an author may only delete a course of their own.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/MoocStatsRoutes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Answers course calls from three sets of tables: courses, what each user did with them, and
// orders whose payment state sits in pay_orders. Handlers for a single course first pass the
// request through a visibility check and then act on its "_id", so hidden and absent courses get
// the same reply. The list handler instead turns the request into SQL conditions with bound
// values, and the same visibility rule is added there as a condition. An order made here counts as
// a purchase only once its pay_orders row reaches the paid state, which both the list and the
// order report read through the same join.
constexpr int kCourseApp = 1155;
// filterOf writes this bit and the deleted bit as plain 1 and 16 in its SQL, so a change here must
// be made there too.
constexpr int64_t kPublic = 1;
constexpr int64_t kDeleted = 16;
// The six lowest bits together: 1 + 2 + 4 + 8 + 16 + 32 = 63, the highest tag updateTag accepts.
constexpr int64_t kAllTags = 63;
// The order state that counts as bought. filterOf and listCourses spell it as a literal 7 in their
// SQL, so the values must stay equal.
constexpr int64_t kPaid = 7;
// The state buy gives a new order; hasBought does not count it.
constexpr int64_t kWaiting = 1;
constexpr size_t kMaxAttachBytes = 16 * 1024;
// 2147483647, the largest 32-bit signed number, so an id checked against it survives the cast to
// int in isManager.
constexpr int64_t kMaxId = (int64_t{1} << 31) - 1;
constexpr int64_t kMaxOrderPage = 50;

// The course app the call names (the default one when it names none); nullopt for a bad number.
std::optional<int64_t> appOf(const DemoRequest& request) {
    if (!request.has("app_id"))
        return kCourseApp;
    return BoundedNumber(request.param("app_id"), 1, kMaxId);
}

// The cast loses nothing as long as appId is the default app or came through appOf, which refuses
// numbers above kMaxId.
bool isManager(DemoContext& context, int64_t appId) {
    return HoldsAppPower(context, static_cast<int>(appId));
}

// A course's author and tag; nullopt when there is none of that id.
struct Course {
    int64_t author = 0;
    int64_t tag = 0;
    // Prices are whole hundredths of a coin: courseOrders divides their sum by 100, so 1250 stands
    // for 12.50.
    int64_t costPrice = 0;
    // Replaces costPrice in buy only when it is above zero and below costPrice.
    int64_t sellPrice = 0;
    // Holds JSON text, not the plain name; buy and addOrder parse it and take its "title" member.
    std::string title;
};

std::optional<Course> courseOf(DemoContext& context, int64_t id) {
    // The column order here, the order of the values in the return below and the field order of
    // Course must agree, as the struct is filled by position.
    const DbRows rows = context.db.select(
        "SELECT user_id, tag, cost_price, sell_price, title FROM mooc_courses WHERE id = ?", {id});
    if (rows.empty())
        return std::nullopt;
    return Course{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]),
                  DemoDatabase::toInt(rows[0][2]), DemoDatabase::toInt(rows[0][3]), rows[0][4]};
}

// Both bits count: tag 1 is published, while tag 17 (1 + 16) is public but deleted and so is not.
bool isPublished(const Course& course) {
    return (course.tag & kPublic) != 0 && (course.tag & kDeleted) == 0;
}

// The course when the session user may see it.
std::optional<Course> visibleCourse(const DemoRequest& request, DemoContext& context) {
    // Callers later read "_id" again with intParam without checking it, relying on this range
    // check having passed.
    const std::optional<int64_t> id = BoundedNumber(request.param("_id"), 1, kMaxId);
    std::optional<Course> course = id ? courseOf(context, *id) : std::nullopt;
    // An absent course leaves here as the empty optional. The manager check comes last, so it runs
    // only for an unpublished course of another author.
    if (!course || isPublished(*course) || course->author == context.userId || isManager(context, kCourseApp))
        return course;
    return std::nullopt;
}

DemoReply noCourse() {
    return ErrorReply(kResultNotFound, "There is no such course.");
}

// The join on the order number is needed because mooc_orders knows the course and buyer but only
// pay_orders knows the state. The count comes back as text, hence the comparison with "0".
bool hasBought(DemoContext& context, int64_t courseId) {
    return context.db.selectOne(
               "SELECT COUNT(*) FROM mooc_orders m JOIN pay_orders p ON p.master_no = m.order_no WHERE "
               "m.course_id = ? AND m.user_id = ? AND p.order_state = ?",
               {courseId, context.userId, kPaid}, "0") != "0";
}

// The filter's conditions, each a fixed text with its value bound; false for a value out of range.
struct Filter {
    std::string where = " WHERE 1";
    DbValues values;
    // Appends the condition and its value together, so the placeholders and the values stay in
    // step; each condition must hold exactly one "?". An absent parameter or a 0 means no
    // restriction: type=2 with city=0 gives " WHERE 1 AND c.type = ?" and the values {2}.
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

std::optional<Filter> filterOf(const DemoRequest& request, DemoContext& context, bool manager) {
    Filter filter;
    // The && chain stops at the first bad value, and the half-built filter is then dropped.
    const bool ok = filter.add(request, "_id", " AND c.id = ?") &&
                    filter.add(request, "type", " AND c.type = ?") &&
                    filter.add(request, "tag", " AND (c.tag & ?) != 0") &&
                    filter.add(request, "grade_code", " AND (c.grade_code & ?) != 0") &&
                    filter.add(request, "province", " AND c.province = ?") &&
                    filter.add(request, "city", " AND c.city = ?") &&
                    filter.add(request, "county", " AND c.county = ?") &&
                    filter.add(request, "school_id", " AND c.school_id = ?");
    if (!ok)
        return std::nullopt;
    // A user_id that is no valid number becomes -1, which the check below refuses, while 0 passes
    // and means no particular owner.
    const int64_t owner = BoundedNumber(request.param("user_id"), 0, kMaxId).value_or(-1);
    const bool own = request.has("user_id") && owner == context.userId;
    if (request.has("user_id") && owner < 0)
        return std::nullopt;
    // With either flag set, user_id says whose favourites or purchases are meant, so no condition
    // on the course's author is added. If both flags are set, collect wins.
    if (request.intParam("collect") || request.intParam("is_buy")) {
        // Favourites and bought courses are the session user's own to list.
        if (!own)
            return std::nullopt;
        filter.where +=
            request.intParam("collect")
                ? " AND EXISTS (SELECT 1 FROM mooc_favorites f WHERE f.course_id = c.id AND f.user_id = ?)"
                : " AND EXISTS (SELECT 1 FROM mooc_orders m JOIN pay_orders p ON p.master_no = "
                  "m.order_no WHERE m.course_id = c.id AND m.user_id = ? AND p.order_state = 7)";
        filter.values.push_back(context.userId);
    } else if (owner > 0) {
        filter.where += " AND c.user_id = ?";
        filter.values.push_back(owner);
    }
    // The outer parentheses in the condition matter: without them its OR would let the user's own
    // courses past all the earlier filters. AND binds tighter than OR, so it reads as public and
    // not deleted, or written by the user.
    if (!own && !manager) {
        // Others see published courses, and the authors their own in any state.
        filter.where += " AND ((c.tag & 1) != 0 AND (c.tag & 16) = 0 OR c.user_id = ?)";
        filter.values.push_back(context.userId);
    }
    return filter;
}

// Reads the row by position, so it must match the select list in listCourses: columns 0 to 10 go
// to the names in ints, 11 to 15 are read one by one. Each row costs one more query for is_buy.
void addCourse(vqJson* list, const DbRow& row, DemoContext& context) {
    auto* item = new vqJson();
    const char* ints[] = {"_id",        "user_id",   "type",     "tag",     "grade_code", "cost_price",
                          "sell_price", "vip_price", "cnt_view", "in_time", "up_time"};
    for (size_t i = 0; i < sizeof(ints) / sizeof(ints[0]); ++i)
        item->setInt64(ints[i], DemoDatabase::toInt(row[i]));
    item->setStdString("title", WithBaseUrl(row[11], context.baseUrl));
    item->setStdString("content", WithBaseUrl(row[12], context.baseUrl));
    item->setInt64("cnt_collect", DemoDatabase::toInt(row[13]));
    item->setInt64("cnt_buy", DemoDatabase::toInt(row[14]));
    item->setInt64("is_collect", DemoDatabase::toInt(row[15]));
    item->setInt("is_buy", hasBought(context, DemoDatabase::toInt(row[0])) ? 1 : 0);
    // The demo grants no course free by area; the server would decide it here.
    item->setInt("is_free", 0);
    list->appendObjectToArray("data", item, true);
}

// Equal up_time values are ordered by id, so courses changed in the same second keep a fixed place
// from page to page.
DemoReply listCourses(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> appId = appOf(request);
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {"page_index", "page_size", 1, DemoPaging::kMaxPageSize});
    if (!appId || !paging)
        return DemoPaging::Refusal();
    std::optional<Filter> filter = filterOf(request, context, isManager(context, *appId));
    if (!filter)
        return ErrorReply(kResultNotAllowed, "That list is not yours to see.");
    // The page bounds are checked numbers, written into the statement as such.
    const std::string sql =
        "SELECT c.id, c.user_id, c.type, c.tag, c.grade_code, c.cost_price, c.sell_price, c.vip_price, "
        "c.cnt_view, "
        "c.in_time, c.up_time, c.title, c.content, (SELECT COUNT(*) FROM mooc_favorites f WHERE f.course_id "
        "= c.id), "
        "(SELECT COUNT(*) FROM mooc_orders m JOIN pay_orders p ON p.master_no = m.order_no WHERE m.course_id "
        "= c.id "
        "AND p.order_state = 7), EXISTS (SELECT 1 FROM mooc_favorites f WHERE f.course_id = c.id AND "
        "f.user_id = ?) "
        "FROM mooc_courses c" +
        filter->where + " ORDER BY c.up_time DESC, c.id DESC LIMIT " + std::to_string(paging->size) +
        " OFFSET " + std::to_string(paging->offset());
    // The user's id goes first because the favourite test in the select list holds the first "?",
    // ahead of those in the WHERE text. For user 7, no manager, asking for type=2, the values are
    // {7, 2, 7}.
    DbValues values = {context.userId};
    values.insert(values.end(), filter->values.begin(), filter->values.end());
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& row : context.db.select(sql.c_str(), values))
        addCourse(&body, row, context);
    return JsonReply(body);
}

DemoReply content(const DemoRequest& request, DemoContext& context) {
    if (!visibleCourse(request, context))
        return noCourse();
    vqJson body;
    body.setStdString("msg", WithBaseUrl(context.db.selectOne("SELECT content FROM mooc_courses WHERE id = ?",
                                                              {request.intParam("_id")}),
                                         context.baseUrl));
    return JsonReply(body);
}

// Gives back the attach text as storeProgress saved it; the percent stored beside it is not part
// of the reply.
DemoReply summary(const DemoRequest& request, DemoContext& context) {
    if (request.intParam("user_id") != context.userId)
        return ErrorReply(kResultNotAllowed, "Only your own progress is shown.");
    if (!visibleCourse(request, context))
        return noCourse();
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setStdString("attach",
                       context.db.selectOne("SELECT attach FROM mooc_progress WHERE course_id = ? AND "
                                            "user_id = ?",
                                            {request.intParam("_id"), context.userId}));
    return JsonReply(body);
}

DemoReply storeProgress(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> progress = BoundedNumber(request.param("progress"), 0, 100);
    const std::string attach = request.param("attach");
    // The parse only checks that attach is JSON with a "list" array; the text itself is stored as
    // it came.
    vqJson parsed;
    if (!progress || attach.size() > kMaxAttachBytes || !parsed.parse(attach.c_str()) ||
        !parsed.getArray("list"))
        return ErrorReply(kResultBadRequest, "Progress is a percent and a list of the lessons' percents.");
    if (!visibleCourse(request, context))
        return noCourse();
    // OR REPLACE writes a whole new row in place of one with the same unique key, so a call must
    // bring the full progress and not just what changed.
    context.db.run(
        "INSERT OR REPLACE INTO mooc_progress (course_id, user_id, progress, attach) VALUES (?, ?, ?, ?)",
        {request.intParam("_id"), context.userId, *progress, attach});
    return OkReply();
}

DemoReply view(const DemoRequest& request, DemoContext& context) {
    if (!visibleCourse(request, context))
        return noCourse();
    const int64_t id = request.intParam("_id");
    context.db.run("INSERT INTO mooc_views (course_id, user_id) VALUES (?, ?)", {id, context.userId});
    // The counter grows on every call, also when the same user opens the course again.
    context.db.run("UPDATE mooc_courses SET cnt_view = cnt_view + 1 WHERE id = ?", {id});
    return OkReply();
}

DemoReply collect(const DemoRequest& request, DemoContext& context) {
    const int64_t act = request.intParam("act");
    if (!appOf(request) || (act != 1 && act != 2))
        return ErrorReply(kResultBadRequest, "Keep (1) or let go (2) of a course.");
    if (!visibleCourse(request, context))
        return noCourse();
    // Both statements take the course first and the user second, so one list of values serves
    // either. Repeating a call does no harm: a duplicate insert is ignored and deleting an absent
    // row changes nothing.
    context.db.run(act == 1 ? "INSERT OR IGNORE INTO mooc_favorites (course_id, user_id) VALUES (?, ?)"
                            : "DELETE FROM mooc_favorites WHERE course_id = ? AND user_id = ?",
                   {request.intParam("_id"), context.userId});
    return OkReply();
}

DemoReply buy(const DemoRequest& request, DemoContext& context) {
    const std::optional<Course> course = visibleCourse(request, context);
    // Authors and managers may see an unpublished course, but nobody can order one, so publication
    // is checked separately.
    if (!course || !isPublished(*course))
        return noCourse();
    const int64_t id = request.intParam("_id");
    // With a cost of 1000, a sell price of 800 gives 800, while a sell price of 0 or 1200 gives
    // 1000.
    const int64_t price = course->sellPrice > 0 && course->sellPrice < course->costPrice ? course->sellPrice
                                                                                         : course->costPrice;
    if (price <= 0)
        return ErrorReply(kResultBadRequest, "This course is free.");
    if (hasBought(context, id))
        return ErrorReply(kResultBadRequest, "You have bought this course already.");
    vqJson header;
    // A title that does not parse gives an empty name, and the order is still made.
    const std::string name = header.parse(course->title.c_str()) ? header.getString("title", "") : "";
    // One open order per buyer and course: asking again continues it.
    const std::string orderNo = "MOOC-" + std::to_string(context.userId) + "-" + std::to_string(id);
    // Both rows belong together, as hasBought and courseOrders join the two tables by order
    // number. The second insert runs only if the first succeeded, and the lambda's result tells
    // the transaction whether both did. User 7 and course 42 always give "MOOC-7-42", so asking
    // again returns the same number.
    const bool made = context.db.transaction([&] {
        return context.db.run(
                   "INSERT OR IGNORE INTO pay_orders (master_no, user_id, app_id, describle, payee, product, "
                   "allow_coin, allow_card, trade_summary, current_summary, order_state, create_time) VALUES "
                   "(?, ?, "
                   "?, ?, ?, ?, 1, 1, ?, ?, ?, datetime('now', 'localtime'))",
                   {orderNo, context.userId, int64_t{kCourseApp}, name, std::string("Online courses"), name,
                    price, price, kWaiting}) &&
               context.db.run(
                   "INSERT OR IGNORE INTO mooc_orders (order_no, course_id, user_id) VALUES (?, ?, ?)",
                   {orderNo, id, context.userId});
    });
    if (!made)
        return ErrorReply(kResultBadRequest, "The order could not be made.");
    vqJson body;
    body.getObject("data", true)->setStdString("order_no", orderNo);
    return JsonReply(body);
}

// Reads by position the columns selected in courseOrders: 0 to 8 follow the names in ints, 9 is
// the course's title JSON and 10 the order number.
void addOrder(vqJson* body, const DbRow& row) {
    auto* item = new vqJson();
    const char* ints[] = {"_id", "in_time", "user_id", "price", "school", "class", "province", "city", "county"};
    for (size_t i = 0; i < sizeof(ints) / sizeof(ints[0]); ++i)
        item->setInt64(ints[i], DemoDatabase::toInt(row[i]));
    vqJson header;
    item->setStdString("title", header.parse(row[9].c_str()) ? header.getString("title", "") : "");
    item->setStdString("order_no", row[10]);
    body->appendObjectToArray("data", item, true);
}

// The paid orders of a course, newest first, with their number and their sum in coins.
DemoReply courseOrders(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BoundedNumber(request.param("_id"), 1, kMaxId);
    const std::optional<int64_t> page = BoundedNumber(request.param("page_index"), 1, kMaxId);
    const std::optional<int64_t> size = BoundedNumber(request.param("page_size"), 1, kMaxOrderPage);
    const std::optional<int64_t> app = appOf(request);
    if (!id || !page || !size || !app)
        return ErrorReply(kResultBadRequest, "A course and a page of its orders.");
    const std::optional<Course> course = courseOf(context, *id);
    if (!course)
        return noCourse();
    if (course->author != context.userId && !isManager(context, *app))
        return ErrorReply(kResultNotAllowed, "Only the course's author and managers see its orders.");
    const char* paid = " FROM mooc_orders m JOIN pay_orders p ON p.master_no = m.order_no WHERE m.course_id = ? "
                       "AND p.order_state = ?";
    // The totals cover all paid orders of the course, not just the asked page. An aggregate
    // without GROUP BY yields one row even when nothing matches, and COALESCE turns the NULL sum
    // of that case into 0.
    const DbRows totals =
        context.db.select((std::string("SELECT COUNT(*), COALESCE(SUM(p.trade_summary), 0)") + paid).c_str(),
                          {*id, kPaid});
    vqJson body;
    body.setInt64("total", DemoDatabase::toInt(totals[0][0]));
    // A stored sum of 2500 is sent as 25.00.
    body.setDouble("sum", static_cast<double>(DemoDatabase::toInt(totals[0][1])) / 100.0, 2);
    body.setEmptyArray("data");
    // The left joins keep an order in the list when its buyer has no user or school row any more.
    const std::string sql =
        std::string("SELECT m.rowid, CAST(strftime('%s', p.create_time) AS INTEGER), m.user_id, p.trade_summary, "
                    "u.school_id, u.class_id, s.province, s.city, s.county, c.title, m.order_no") +
        " FROM mooc_orders m JOIN pay_orders p ON p.master_no = m.order_no JOIN mooc_courses c ON c.id = "
        "m.course_id LEFT JOIN users u ON u.id = m.user_id LEFT JOIN schools s ON s.id = u.school_id WHERE "
        "m.course_id = ? AND p.order_state = ? ORDER BY p.create_time DESC, m.rowid DESC LIMIT ? OFFSET ?";
    // Page 3 of size 20 skips 40 rows. Even the largest page times the largest size fits in 64
    // bits.
    for (const DbRow& row : context.db.select(sql.c_str(), {*id, kPaid, *size, (*page - 1) * *size}))
        addOrder(&body, row);
    return JsonReply(body);
}

// The tag sent is the complete new state, not a single bit to switch. An id out of range leaves
// course empty, so id is dereferenced for the update only after a course was found.
DemoReply updateTag(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BoundedNumber(request.param("_id"), 1, kMaxId);
    const std::optional<int64_t> tag = BoundedNumber(request.param("tag"), 0, kAllTags);
    const std::optional<Course> course = id ? courseOf(context, *id) : std::nullopt;
    if (!tag || request.param("up") != "1")
        return ErrorReply(kResultBadRequest, "A state is a number of the six state bits.");
    if (!course)
        return noCourse();
    const bool manager = isManager(context, kCourseApp);
    // The author must send the current tag with the deleted bit added and nothing else changed:
    // for a course with tag 1 that is 17, and a bare 16 is refused.
    const bool authorDeletes = course->author == context.userId && *tag == (course->tag | kDeleted);
    if (!manager && !authorDeletes)
        return ErrorReply(kResultNotAllowed, "Only the course app's managers change a course's state.");
    // Setting up_time also moves the course to the front of the lists, which are sorted by it.
    context.db.run("UPDATE mooc_courses SET tag = ?, up_time = strftime('%s', 'now') WHERE id = ?",
                   {*tag, *id});
    return OkReply();
}

}  // namespace

// Each handler here relies on context.userId, so its route must keep session access.
void AddMoocRoutes(DemoRouter& router) {
    router.add("POST", "/appframework/get", DemoAccess::Session, listCourses);
    router.add("GET", "/appframework/cont", DemoAccess::Session, content);
    router.add("GET", "/appframework/play/summary", DemoAccess::Session, summary);
    router.add("POST", "/appframework/play/progress", DemoAccess::Session, storeProgress);
    router.add("GET", "/appframework/view", DemoAccess::Session, view);
    router.add("GET", "/appframework/collect", DemoAccess::Session, collect);
    router.add("GET", "/appframework/order/buy", DemoAccess::Session, buy);
    router.add("POST", "/appframework/order", DemoAccess::Session, courseOrders);
    AddMoocStatsRoutes(router);
    router.add("GET", "/appframework/uptag", DemoAccess::Session, updateTag);
}

}  // namespace demo
