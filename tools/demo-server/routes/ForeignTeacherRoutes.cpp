// Foreign-teacher lessons ("/ftoto/"): the user's student id with the service, the catalogue and the user's
// bought courses with their lessons, teachers, ordering (a free course is bought at once, a priced one
// waits for its payment), the user's classes, booking, cancelling and entering a class, and the service's
// error texts. Every route answers only about the signed-in user's own student, orders and classes. The
// service answers "code" 1000 when it accepts a request.

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/routes/DemoImportAccounts.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace demo {
namespace {

// The values a reply carries in "code". accepted() sends the first and refused() the others, so a
// caller tells the two apart by that number, while the HTTP reply is built the same way by
// JsonReply in both cases. kNotYours covers both an id that does not exist and one that belongs to
// somebody else.
constexpr int kAccepted = 1000;
constexpr int kRefused = 1100;
constexpr int kNotYours = 1101;
constexpr int kTimeTaken = 1201;
constexpr int kAllBooked = 1202;
// The kinds of teacher an order names.
constexpr int64_t kWesternTeacher = 2;
// Half of the int64 range, so adding two accepted ids cannot overflow. classes() also uses it as a
// moment later than any class, when no upper bound in time was given.
constexpr int64_t kMaxId = std::numeric_limits<int64_t>::max() / 2;
// login() adds the user id to this, so user 42 becomes student 8800000042. Distinct users thus get
// distinct student ids without a counter.
constexpr int64_t kStudentIdBase = 8800000000;
constexpr int64_t kMaxPageSize = 60;
// The most ids one cancelling request may list. The check runs before each id is added, so 20 ids
// pass and a 21st refuses the whole request.
constexpr size_t kMaxIdsInList = 20;
// book() compares the body's size with this before it parses, so an oversized body costs no
// parsing.
constexpr int kMaxBookingBytes = 1024;
constexpr size_t kMaxSearchBytes = 100;

// Adds the accepting code to a body the handler has already filled and turns it into the reply.
// The body is taken by reference and changed, so handlers with nothing to say still need a named,
// empty vqJson to pass.
DemoReply accepted(vqJson& body) {
    body.setInt("code", kAccepted);
    return JsonReply(body);
}

// The code goes out twice, as "code" and as "result". The slot routes set "result" to 0 when they
// succeed, so a reader of either field sees the refusal.
DemoReply refused(int code, const std::string& message) {
    vqJson body;
    body.setInt("code", code);
    body.setInt("result", code);
    body.setStdString("msg", message);
    return JsonReply(body);
}

// Reads an id from the request, with nullopt for anything outside 1 to kMaxId. Because 0 is
// refused here, the 0 that studentOf(), ownOrderCourse() and ownClass() return for "none" can
// never equal an id that came through this function.
std::optional<int64_t> idParam(const DemoRequest& request, const char* name) {
    return BoundedNumber(request.param(name), 1, kMaxId);
}

// Writes epoch seconds as date and time. availableSlots() cuts this text by position, taking ten
// characters for the date and five from offset 11 for the clock, so a change of format must be
// made there too.
std::string timeText(int64_t time) {
    char text[kVqDateTextSize];
    vq_format_date_time(text, &time, true);
    return text;
}

// The user's student id with the service; 0 before the first sign-in.
int64_t studentOf(DemoContext& context) {
    // The "0" is what selectOne gives back when the user has no row, which lets callers test for 0
    // instead of handling an empty text.
    return DemoDatabase::toInt(
        context.db.selectOne("SELECT fb_user_id FROM ft_students WHERE user_id = ?", {context.userId}, "0"));
}

// The order when it is the user's; its course id, else 0.
int64_t ownOrderCourse(DemoContext& context, int64_t orderId) {
    // The user id is part of the query, so another user's order looks the same as an order that
    // does not exist. Paid and unpaid orders both count here; paidOrderOf() is the stricter check.
    return DemoDatabase::toInt(context.db.selectOne(
        "SELECT course_id FROM ft_orders WHERE id = ? AND user_id = ?", {orderId, context.userId}, "0"));
}

// The order of these columns is a contract with courseEntry(), which reads them by position, 0 to
// 11. myCourses() appends the order id after them and reads it at 12, so a column added here
// shifts that index too. The names need the alias c for ft_courses.
constexpr const char* kCourseColumns =
    "c.id, c.zo_id, c.name, c.en_name, c.cover_url, c.west_price_pre, c.phi_price_pre, c.west_price, "
    "c.phi_price, c.total_lesson, c.duration, c.suit_short";

// Builds the course object from a row selected with kCourseColumns. It is made with new and given
// to the caller, who attaches it to a reply; nothing in these helpers deletes it, so a caller must
// not build one and then return early without attaching it.
vqJson* courseEntry(DemoContext& context, const DbRow& row) {
    auto* course = new vqJson();
    course->setInt64("id", DemoDatabase::toInt(row.at(0)));
    course->setInt64("zo_id", DemoDatabase::toInt(row.at(1)));
    course->setStdString("zo_name", row.at(2));
    course->setStdString("en_name", row.at(3));
    course->setStdString("zo_cover_url", WithBaseUrl(row.at(4), context.baseUrl));
    course->setStdString("zo_cover_list_url", WithBaseUrl(row.at(4), context.baseUrl));
    // These keys stand in the order of columns 5 to 8: the two "pre" prices first, western before
    // Philippine, then the two current prices in the same order. Swapping either list alone would
    // send prices under the wrong names.
    const char* prices[] = {"zo_west_price_all_pre", "zo_phi_price_all_pre", "zo_west_price_all", "zo_phi_price_all"};
    for (size_t i = 0; i < 4; ++i)
        course->setInt64(prices[i], DemoDatabase::toInt(row.at(5 + i)));
    course->setInt64("total_lesson", DemoDatabase::toInt(row.at(9)));
    course->setInt64("duration", DemoDatabase::toInt(row.at(10)));
    course->setStdString("zo_suit_short", row.at(11));
    return course;
}

// A bought course: the course with its order and the lessons used and booked.
vqJson* orderEntry(DemoContext& context, const DbRow& row, int64_t orderId) {
    // Starts from the plain course and adds fields to the same object, so a bought course has
    // everything a catalogue course has.
    vqJson* course = courseEntry(context, row);
    course->setInt64("fb_order_id", orderId);
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // Lessons with attendance 2 or 3 are the ones used up, whatever their time.
    course->setInt64("used_lesson", DemoDatabase::toInt(context.db.selectOne(
                                         "SELECT COUNT(*) FROM ft_classes WHERE order_id = ? AND attendance IN (2, 3)",
                                         {orderId}, "0")));
    // Used lessons plus those with attendance 1 or 6 that have not ended yet. With one class at 2,
    // one at 3, one at 1 for tomorrow and one at 1 that ended yesterday, used_lesson is 2 and
    // reserved_lesson is 3. book() counts without looking at the time and would find 4 for the
    // same order.
    course->setInt64("reserved_lesson", DemoDatabase::toInt(context.db.selectOne(
                                             "SELECT COUNT(*) FROM ft_classes WHERE order_id = ? AND "
                                             "(attendance IN (2, 3) OR (attendance IN (1, 6) AND end_t >= ?))",
                                             {orderId, now}, "0")));
    return course;
}

// Reads a teacher row by position: id, nickname, nationality, photo, self_intro_en, birthday.
// teacherById(), orderTeachers() and teachers() each write that column list out themselves, so a
// change here has to be made in all three queries.
vqJson* teacherEntry(DemoContext& context, const DbRow& row) {
    auto* teacher = new vqJson();
    teacher->setInt64("id", DemoDatabase::toInt(row.at(0)));
    teacher->setStdString("nickname", row.at(1));
    teacher->setStdString("nationality", row.at(2));
    teacher->setStdString("photo", WithBaseUrl(row.at(3), context.baseUrl));
    teacher->setStdString("self_intro_en", row.at(4));
    teacher->setStdString("birthday", row.at(5));
    return teacher;
}

// Gives nullptr when there is no such teacher. Callers that embed a teacher in a class, note or
// assessment then leave the field out, while teacherDetail() turns it into a refusal.
vqJson* teacherById(DemoContext& context, int64_t teacherId) {
    const DbRows rows = context.db.select(
        "SELECT id, nickname, nationality, photo, self_intro_en, birthday FROM ft_teachers WHERE id = ?", {teacherId});
    return rows.empty() ? nullptr : teacherEntry(context, rows[0]);
}

// A page of entries: {"data": {"pageCount", "entries"}}.
struct Page {
    // Pages count from 1, so the offset of a query is (page - 1) * size: page 3 of size 20 skips
    // 40 rows.
    int64_t page = 1;
    int64_t size = 20;
};

// Reads "page" and "page_size" with the upper limit kMaxPageSize, and gives nullopt when
// DemoPaging rejects them. Callers answer that with DemoPaging::Refusal() rather than with
// refused().
std::optional<Page> pageOf(const DemoRequest& request) {
    std::optional<DemoPaging> paging = DemoPaging::Of(request, {"page", "page_size", 1, kMaxPageSize});
    if (!paging)
        return std::nullopt;
    // A request without page_size gets 20 entries, whatever size DemoPaging filled in; its size is
    // used only when the request named one.
    return Page{paging->page, request.has("page_size") ? paging->size : 20};
}

// Wraps finished entries and attaches each of them to the reply. The total is the number of
// matches over all pages, not the number of entries passed, so callers that use LIMIT count with a
// second query under the same conditions.
DemoReply pageReply(std::vector<vqJson*> entries, int64_t total, const Page& page) {
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // Division rounded up. With a size of 20, 41 matches give 60 / 20 = 3 pages, 40 give 59 / 20 =
    // 2, and 0 give 19 / 20 = 0. The size must not be 0, which is why classesOfOrder() passes at
    // least 1.
    data->setInt64("pageCount", (total + page.size - 1) / page.size);
    // Set before the loop so that a page without matches still has "entries" as an empty array
    // instead of lacking the key.
    data->setEmptyArray("entries");
    for (vqJson* entry : entries)
        data->appendObjectToArray("entries", entry, true);
    return accepted(body);
}

// "1,2,3,6": attendance codes from 1 to 6 only.
std::optional<std::vector<int64_t>> attendanceList(const std::string& text) {
    // An empty text stands for all six codes, so a request without a filter lists classes of any
    // attendance. One bad item rejects the whole list: "1,7" gives nullopt, not the list with 1
    // alone.
    std::vector<int64_t> codes;
    std::stringstream items(text.empty() ? "1,2,3,4,5,6" : text);
    for (std::string item; std::getline(items, item, ',');) {
        const std::optional<int64_t> code = BoundedNumber(item, 1, 6);
        if (!code)
            return std::nullopt;
        codes.push_back(*code);
    }
    return codes;
}

// A linear search is enough for the short lists of attendance codes it is given. A repeated code
// in the list changes nothing.
bool hasCode(const std::vector<int64_t>& codes, int64_t code) {
    for (int64_t c : codes)
        if (c == code)
            return true;
    return false;
}

// Makes the user's student row on the first call and answers from the stored row on later ones.
// Other routes compare a student_id with this row, so they refuse until login has run once for the
// user.
DemoReply login(const DemoRequest&, DemoContext& context) {
    // OR IGNORE lets a second login that arrives at the same moment pass without an error. The row
    // is read again below, so both calls answer with what is actually stored.
    if (studentOf(context) == 0)
        context.db.run("INSERT OR IGNORE INTO ft_students (user_id, fb_user_id) VALUES (?, ?)",
                       {context.userId, kStudentIdBase + context.userId});
    const DbRows rows = context.db.select(
        "SELECT fb_user_id, trial, home_page, test_page FROM ft_students WHERE user_id = ?", {context.userId});
    if (rows.empty())
        return refused(kRefused, "No student could be made for this user.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setInt64("fb_user_id", DemoDatabase::toInt(rows[0].at(0)));
    // The number is the stored id as text with a prefix, so student 8800000042 is shown as
    // "FT8800000042".
    data->setStdString("fb_user_number", "FT" + rows[0].at(0));
    data->setInt64("trial", DemoDatabase::toInt(rows[0].at(1)));
    data->setStdString("home_page", WithBaseUrl(rows[0].at(2), context.baseUrl));
    data->setStdString("test_page", WithBaseUrl(rows[0].at(3), context.baseUrl));
    data->setInt("trial_price", 0);
    return accepted(body);
}

DemoReply errorTexts(const DemoRequest&, DemoContext& context) {
    vqJson body;
    // An empty table thus gives an empty array, not a reply without "data".
    body.setEmptyArray("data");
    for (const DbRow& row : context.db.select("SELECT code, msg FROM ft_errors ORDER BY code")) {
        auto* entry = new vqJson();
        entry->setInt64("code", DemoDatabase::toInt(row.at(0)));
        entry->setStdString("msg", row.at(1));
        body.appendObjectToArray("data", entry, true);
    }
    return accepted(body);
}

// The catalogue of courses, a page at a time in order of id. The fixed order matters: with LIMIT
// and OFFSET, pages could otherwise overlap or skip courses between requests.
DemoReply catalogue(const DemoRequest& request, DemoContext& context) {
    const std::optional<Page> page = pageOf(request);
    if (!page)
        return DemoPaging::Refusal();
    std::vector<vqJson*> entries;
    for (const DbRow& row : context.db.select(
             (std::string("SELECT ") + kCourseColumns + " FROM ft_courses c ORDER BY c.id LIMIT ? OFFSET ?").c_str(),
             {page->size, (page->page - 1) * page->size}))
        entries.push_back(courseEntry(context, row));
    return pageReply(entries, DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM ft_courses", {}, "0")),
                     *page);
}

// Pages over paid orders, not over courses, so a course bought twice appears twice, each time with
// its own order id and lesson counts. A priced order is missing here while its "paid" is 0.
DemoReply myCourses(const DemoRequest& request, DemoContext& context) {
    const std::optional<Page> page = pageOf(request);
    if (!page)
        return DemoPaging::Refusal();
    std::vector<vqJson*> entries;
    for (const DbRow& row : context.db.select(
             (std::string("SELECT ") + kCourseColumns +
              ", o.id FROM ft_orders o JOIN ft_courses c ON c.id = o.course_id WHERE o.user_id = ? AND o.paid = 1 "
              "ORDER BY o.id LIMIT ? OFFSET ?")
                 .c_str(),
             {context.userId, page->size, (page->page - 1) * page->size}))
        entries.push_back(orderEntry(context, row, DemoDatabase::toInt(row.at(12))));
    return pageReply(entries,
                     DemoDatabase::toInt(context.db.selectOne(
                         "SELECT COUNT(*) FROM ft_orders WHERE user_id = ? AND paid = 1", {context.userId}, "0")),
                     *page);
}

// Looks a course up by its zo_id, whereas lessons() takes the "id" of the same course entry. A
// request with a bad number skips the query and ends at the same refusal as an unknown course.
DemoReply courseDetail(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> zoId = idParam(request, "zo_course_id");
    const DbRows rows = zoId ? context.db.select(
                                   (std::string("SELECT ") + kCourseColumns + " FROM ft_courses c WHERE c.zo_id = ?").c_str(),
                                   {*zoId})
                             : DbRows();
    if (rows.empty())
        return refused(kRefused, "zo_course_id names a course of the catalogue.");
    vqJson body;
    body.setObject("data", courseEntry(context, rows[0]), true);
    return accepted(body);
}

// A well-formed course id that has no lessons, or no course, is accepted with an empty list; only
// an id out of range is refused.
DemoReply lessons(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> courseId = idParam(request, "course_id");
    if (!courseId)
        return refused(kRefused, "course_id names a course.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("entries");
    for (const DbRow& row : context.db.select(
             "SELECT id, name, ord, preview_url FROM ft_lessons WHERE course_id = ? ORDER BY ord", {*courseId})) {
        auto* lesson = new vqJson();
        lesson->setInt64("id", DemoDatabase::toInt(row.at(0)));
        lesson->setStdString("name", row.at(1));
        // A lesson without a preview is sent without the "material" key. One with a preview gets
        // an array holding a single material of order 1.
        if (!row.at(3).empty()) {
            auto* material = new vqJson();
            material->setInt64("order", 1);
            std::vector<const char*> urls;
            // Kept in a named string because urls holds a bare pointer into it. A temporary would
            // already be gone when addStringVector reads the pointer.
            const std::string url = WithBaseUrl(row.at(3), context.baseUrl);
            urls.push_back(url.c_str());
            material->addStringVector("preview_url", &urls);
            lesson->appendObjectToArray("material", material, true);
        }
        data->appendObjectToArray("entries", lesson, true);
    }
    return accepted(body);
}

// Builds a class from a row of kClassColumns. Each call runs further queries, one for the teacher,
// one for the course and two for the lesson counts in orderEntry(), so callers filter and page
// their rows before calling it.
vqJson* classEntry(DemoContext& context, const DbRow& row) {
    // id, order_id, teacher_id, start_t, end_t, attendance, course id
    auto* entry = new vqJson();
    const int64_t orderId = DemoDatabase::toInt(row.at(1));
    entry->setInt64("id", DemoDatabase::toInt(row.at(0)));
    entry->setInt64("order_id", orderId);
    entry->setStdString("start_time", timeText(DemoDatabase::toInt(row.at(3))));
    entry->setStdString("end_time", timeText(DemoDatabase::toInt(row.at(4))));
    entry->setInt64("attendance", DemoDatabase::toInt(row.at(5)));
    entry->setInt("price", 0);
    // A teacher or course that is not found leaves its key out, and the class itself is still
    // sent.
    if (vqJson* teacher = teacherById(context, DemoDatabase::toInt(row.at(2))))
        entry->setObject("teacher", teacher, true);
    const DbRows course = context.db.select(
        (std::string("SELECT ") + kCourseColumns + " FROM ft_courses c WHERE c.id = ?").c_str(),
        {DemoDatabase::toInt(row.at(6))});
    if (!course.empty())
        entry->setObject("course", orderEntry(context, course[0], orderId), true);
    return entry;
}

// Unlike kCourseColumns, this text already contains FROM and the join, so a caller adds only its
// WHERE and ORDER BY. The join is what gives access to the order's user and course. Attendance is
// column 5, which the filters read directly, and the course id is column 6.
constexpr const char* kClassColumns =
    "k.id, k.order_id, k.teacher_id, k.start_t, k.end_t, k.attendance, o.course_id FROM ft_classes k "
    "JOIN ft_orders o ON o.id = k.order_id";

// Lists the classes of one order in order of start, without paging. The order is checked first, so
// the class query itself needs no user condition.
DemoReply classesOfOrder(const DemoRequest& request, DemoContext& context, const std::vector<int64_t>& codes) {
    const std::optional<int64_t> orderId = idParam(request, "order_id");
    if (!orderId || ownOrderCourse(context, *orderId) == 0)
        return refused(kNotYours, "order_id names an order of yours.");
    std::vector<vqJson*> entries;
    for (const DbRow& row : context.db.select(
             (std::string("SELECT ") + kClassColumns + " WHERE k.order_id = ? ORDER BY k.start_t").c_str(), {*orderId}))
        if (hasCode(codes, DemoDatabase::toInt(row.at(5))))
            entries.push_back(classEntry(context, row));
    // Everything goes out as a single page whose size is the number of entries: five classes give
    // (5 + 4) / 5 = 1 page. With no classes the size is raised to 1 to avoid a division by zero,
    // and the page count is 0.
    return pageReply(entries, static_cast<int64_t>(entries.size()), Page{1, std::max<int64_t>(1, entries.size())});
}

// Serves two kinds of request. Without student_id it lists one order's classes through
// classesOfOrder(); with it, the classes of all the user's orders, paged and bounded by a time.
// The attendance filter is read first because both use it.
DemoReply classes(const DemoRequest& request, DemoContext& context) {
    const std::optional<std::vector<int64_t>> codes = attendanceList(request.param("attendance"));
    if (!codes)
        return refused(kRefused, "attendance lists codes from 1 to 6.");
    if (!request.has("student_id"))
        return classesOfOrder(request, context, *codes);
    const std::optional<int64_t> studentId = idParam(request, "student_id");
    // Before the first login studentOf() gives 0, and an accepted id is at least 1, so such a user
    // is refused here.
    if (!studentId || *studentId != studentOf(context))
        return refused(kNotYours, "student_id is your own student id.");
    const std::optional<Page> page = pageOf(request);
    if (!page)
        return DemoPaging::Refusal();
    // Chooses the direction. A start_time, or no time at all, lists classes from that moment on,
    // earliest first; an end_time alone lists those before it, latest first. When both are sent,
    // start_time decides and end_time is not read.
    const bool later = request.has("start_time") || !request.has("end_time");
    const std::string bound = request.param(later ? "start_time" : "end_time");
    // An absent bound becomes 0. Looking forward, 0 lies before every class and so sets no limit;
    // looking back, the query below replaces 0 with kMaxId, which likewise lets every class
    // through.
    const int64_t moment = bound.empty() ? 0 : vq_parse_date_time(bound.c_str());
    // Both variants take two parameters in the same order, the user and the moment, so one
    // parameter list fits either. The text is joined from fixed parts, and the request's values
    // reach it as parameters.
    const std::string sql = std::string("SELECT ") + kClassColumns + " WHERE o.user_id = ? AND " +
                            (later ? "k.start_t >= ? ORDER BY k.start_t" : "k.start_t < ? ORDER BY k.start_t DESC");
    // The attendance filter is applied here and not in the SQL, so the query cannot use LIMIT:
    // rows dropped afterwards would leave pages short and the total wrong.
    std::vector<DbRow> matching;
    for (const DbRow& row : context.db.select(sql.c_str(), {context.userId, later ? moment : (moment ? moment : kMaxId)}))
        if (hasCode(*codes, DemoDatabase::toInt(row.at(5))))
            matching.push_back(row);
    std::vector<vqJson*> entries;
    // Cuts the page out of the filtered rows before the costly classEntry() calls. With 45 matches
    // and a size of 20, page 3 takes rows 40 to 44, and page 4 starts at 60 and stays empty.
    for (size_t i = static_cast<size_t>((page->page - 1) * page->size);
         i < matching.size() && entries.size() < static_cast<size_t>(page->size); ++i)
        entries.push_back(classEntry(context, matching[i]));
    return pageReply(entries, static_cast<int64_t>(matching.size()), *page);
}

// "2024-3-5 08:30" in local time; nullopt for anything else.
std::optional<int64_t> slotTime(const std::string& text) {
    std::tm tm{};
    char rest = 0;
    // The final %c catches trailing text. A clean match fills exactly five fields; "2024-3-5
    // 08:30:00" fills a sixth and is refused, as is a text that stops early.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                    &rest) != 5 ||
        tm.tm_year < 2000 || tm.tm_year > 2100 || tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 ||
        tm.tm_mday > 31 || tm.tm_hour < 0 || tm.tm_hour > 23 || tm.tm_min < 0 || tm.tm_min > 59)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2. The
    // ranges above are checked on the numbers as written, before this change.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // A negative value makes mktime work out whether daylight saving applies on that date. Left at
    // 0, times in summer could come out an hour off.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

// The half-hour slots of a day a class may start at: 07:00 to 22:30.
constexpr int kFirstSlotMinute = 7 * 60;
// This is the last start, not the end of the last lesson, and it is included. From 420 to 1350
// minutes in steps of 30 there are 32 slots a day.
constexpr int kLastSlotMinute = 22 * 60 + 30;
constexpr int kSlotMinutes = 30;
// The longest span of slots one request reads.
constexpr int64_t kMaxSlotSpan = 7 * 86400;

// Tests a moment in local time, the same clock slotTime() and slotStarts() work in. 08:30 is
// minute 510 and passes; 08:15 is minute 495, leaves 15 when divided by 30 and fails.
bool onSlotGrid(int64_t time) {
    std::tm local{};
    const time_t seconds = static_cast<time_t>(time);
    localtime_r(&seconds, &local);
    const int minute = local.tm_hour * 60 + local.tm_min;
    return local.tm_sec == 0 && minute >= kFirstSlotMinute && minute <= kLastSlotMinute &&
           minute % kSlotMinutes == 0;
}

// The paid order of the user's: its teacher kind and lesson length in minutes.
struct PaidOrder {
    // Matches ft_teachers.teacher_type, so an order can be taught only by teachers of the kind it
    // was bought with.
    int64_t teacherType = 0;
    // In minutes, while class times are in seconds, hence the factor 60 wherever an end is worked
    // out.
    int64_t duration = 0;
    // The number of lessons the order may have booked; book() refuses once it is reached.
    int64_t totalLessons = 0;
};

// The gate for everything that touches slots and booking. An unknown order, another user's order
// and an unpaid one all give nullopt, so the reply does not tell them apart.
std::optional<PaidOrder> paidOrderOf(DemoContext& context, int64_t orderId) {
    const DbRows order = context.db.select(
        "SELECT o.teacher_type, c.duration, c.total_lesson FROM ft_orders o JOIN ft_courses c ON c.id = o.course_id "
        "WHERE o.id = ? AND o.user_id = ? AND o.paid = 1",
        {orderId, context.userId});
    if (order.empty())
        return std::nullopt;
    return PaidOrder{DemoDatabase::toInt(order[0].at(0)), DemoDatabase::toInt(order[0].at(1)),
                     DemoDatabase::toInt(order[0].at(2))};
}

// The same check for routes that name the order in the request's parameters; book() reads its ids
// from a JSON body and calls paidOrderOf() directly.
std::optional<PaidOrder> paidOrderParam(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> orderId = idParam(request, "order_id");
    return orderId ? paidOrderOf(context, *orderId) : std::nullopt;
}

// selectOne is called without a default here, so an empty text means that no row matched: the
// teacher is unknown or of the other kind.
bool teachesOrder(DemoContext& context, int64_t teacherId, const PaidOrder& order) {
    return !context.db.selectOne("SELECT 1 FROM ft_teachers WHERE id = ? AND teacher_type = ?",
                                 {teacherId, order.teacherType})
                .empty();
}

// The teacher has no class at the slot, and the slot is on the grid and to come.
bool slotFree(DemoContext& context, int64_t teacherId, int64_t start, const PaidOrder& order) {
    // The cheap tests on the clock and the grid come first, so a slot that is past or off the grid
    // is turned down without a query.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // Two spans overlap when each starts before the other ends. With lessons of 60 minutes, a
    // class from 08:00 to 09:00 blocks 08:30, as 08:00 < 09:30 and 09:00 > 08:30; it does not
    // block 09:00, since its end is not later than that start. Attendance 1 and 6 hold the
    // teacher's time, so a class cancelled to 5 frees it again.
    return start > now && onSlotGrid(start) &&
           context.db
               .selectOne("SELECT 1 FROM ft_classes WHERE teacher_id = ? AND attendance IN (1, 6) AND start_t < ? AND "
                          "end_t > ?",
                          {teacherId, start + order.duration * 60, start})
               .empty();
}

// Ordered by id so that teachersAtSlot() lists teachers in the same order from one request to the
// next.
std::vector<int64_t> orderTeacherIds(DemoContext& context, const PaidOrder& order) {
    std::vector<int64_t> ids;
    for (const DbRow& row :
         context.db.select("SELECT id FROM ft_teachers WHERE teacher_type = ? ORDER BY id", {order.teacherType}))
        ids.push_back(DemoDatabase::toInt(row.at(0)));
    return ids;
}

// The grid's slot starts from the start (inclusive) to the end (exclusive), both "YYYY-MM-DD hh:mm:ss".
std::optional<std::vector<int64_t>> slotStarts(const DemoRequest& request, const char* from, const char* to) {
    // An unreadable date that parses to 0 fails the test below along with an empty, reversed or
    // overlong span. The limit on the span matters because the callers run queries for each slot.
    const int64_t start = vq_parse_date_time(request.param(from).c_str());
    const int64_t end = vq_parse_date_time(request.param(to).c_str());
    if (start <= 0 || end <= start || end - start > kMaxSlotSpan)
        return std::nullopt;
    std::vector<int64_t> starts;
    int64_t dayStart = 0;
    int64_t dayEnd = 0;
    vq_day_range(start, &dayStart, &dayEnd);
    // Starts at the midnight of the first day, which may lie before the requested start, so that
    // the slots are counted from 07:00 whatever the hour of the request.
    for (int64_t day = dayStart; day < end; day += 86400) {
        int64_t midnight = 0;
        // Midnight is worked out afresh from a moment near noon. Steps of 86400 seconds drift from
        // local midnight when a day has 23 or 25 hours, but twelve hours further on the moment
        // still falls within the intended day.
        vq_day_range(day + 43200, &midnight, &dayEnd);
        for (int minute = kFirstSlotMinute; minute <= kLastSlotMinute; minute += kSlotMinutes) {
            const int64_t slot = midnight + minute * 60;
            // Trims the first and last day. From 12:00 on one day to 09:00 on the next, the first
            // day gives 12:00 to 22:30 and the second 07:00 to 08:30; 09:00 itself is left out.
            if (slot >= start && slot < end)
                starts.push_back(slot);
        }
    }
    return starts;
}

// The order's teachers of its kind, named by a part of their nickname when the search is not empty.
DemoReply orderTeachers(const DemoRequest& request, DemoContext& context) {
    const std::optional<PaidOrder> order = paidOrderParam(request, context);
    if (!order)
        return refused(kNotYours, "order_id names a paid order of yours.");
    const std::optional<Page> page = pageOf(request);
    if (!page)
        return DemoPaging::Refusal();
    // instr takes the search as plain text, so % and _ have no special meaning here, unlike in
    // teachers(). An empty search is found at the start of any nickname and therefore keeps every
    // teacher of the kind.
    const std::string search = request.param("search");
    if (search.size() > kMaxSearchBytes)
        return refused(kRefused, "search is a short part of a nickname.");
    std::vector<vqJson*> entries;
    for (const DbRow& row : context.db.select(
             "SELECT id, nickname, nationality, photo, self_intro_en, birthday FROM ft_teachers WHERE teacher_type = ? AND "
             "instr(lower(nickname), lower(?)) > 0 ORDER BY id LIMIT ? OFFSET ?",
             {order->teacherType, search, page->size, (page->page - 1) * page->size}))
        entries.push_back(teacherEntry(context, row));
    return pageReply(entries,
                     DemoDatabase::toInt(context.db.selectOne(
                         "SELECT COUNT(*) FROM ft_teachers WHERE teacher_type = ? AND instr(lower(nickname), lower(?)) > 0",
                         {order->teacherType, search}, "0")),
                     *page);
}

// The slots of the span at which any teacher of the order is free, as a map of dates to times.
DemoReply availableSlots(const DemoRequest& request, DemoContext& context) {
    // The order decides two things about a free slot: which teachers are asked, and how long the
    // lesson would last.
    const std::optional<PaidOrder> order = paidOrderParam(request, context);
    if (!order)
        return refused(kNotYours, "order_id names a paid order of yours.");
    const std::optional<std::vector<int64_t>> starts = slotStarts(request, "start_date", "end_date");
    if (!starts)
        return refused(kRefused, "start_date and end_date span at most a week.");
    const std::vector<int64_t> teachers = orderTeacherIds(context, *order);
    vqJson body;
    body.setInt("result", 0);
    vqJson* days = body.getObject("data", true);
    for (int64_t start : *starts) {
        bool free = false;
        // The || stops asking once one teacher is free, so later teachers cost no query for this
        // slot.
        for (int64_t teacher : teachers)
            free = free || slotFree(context, teacher, start, *order);
        if (!free)
            continue;
        char date[kVqDateTextSize];
        char clock[kVqDateTextSize];
        // Cuts "2024-03-05 08:30:00" into "2024-03-05" and, from offset 11, "08:30". These become
        // the two levels of keys in the reply.
        std::snprintf(date, sizeof date, "%.10s", timeText(start).c_str());
        std::snprintf(clock, sizeof clock, "%.5s", timeText(start).c_str() + 11);
        // getObject finds the date's object or makes it, so the slots of one day gather under one
        // key, as in {"2024-03-05": {"08:30": 1, "09:00": 1}}. A slot with nobody free is absent,
        // and so is a day without any.
        days->getObject(date, true)->setInt(clock, 1);
    }
    return accepted(body);
}

// One teacher's slots of the span: "schedule" 0 where the teacher is free, 1 where not.
DemoReply teacherSlots(const DemoRequest& request, DemoContext& context) {
    const std::optional<PaidOrder> order = paidOrderParam(request, context);
    const std::optional<int64_t> teacherId = idParam(request, "teacher_id");
    if (!order || !teacherId || !teachesOrder(context, *teacherId, *order))
        return refused(kNotYours, "order_id names a paid order of yours and teacher_id one of its teachers.");
    const std::optional<std::vector<int64_t>> starts = slotStarts(request, "start_time", "end_time");
    if (!starts)
        return refused(kRefused, "start_time and end_time span at most a week.");
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    for (int64_t start : *starts) {
        auto* slot = new vqJson();
        slot->setInt64("teacher_id", *teacherId);
        slot->setStdString("date_time_slot", timeText(start));
        slot->setInt("schedule", slotFree(context, *teacherId, start, *order) ? 0 : 1);
        body.appendObjectToArray("data", slot, true);
    }
    return accepted(body);
}

// The order's teachers free at one slot ("start_date" Y-M-D and "time" hh:mm).
DemoReply teachersAtSlot(const DemoRequest& request, DemoContext& context) {
    const std::optional<PaidOrder> order = paidOrderParam(request, context);
    if (!order)
        return refused(kNotYours, "order_id names a paid order of yours.");
    // The two parameters are joined into the form slotTime() reads, so "2024-3-5" and "08:30" work
    // without padding.
    const std::optional<int64_t> start = slotTime(request.param("start_date") + " " + request.param("time"));
    if (!start || !BoundedNumber(request.param("weeks"), 0, 6))
        return refused(kRefused, "start_date, time and weeks name a slot.");
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    // The slot's place on the grid and in the future is tested inside slotFree(). A well-formed
    // time such as 08:15 is therefore accepted and gives an empty list, not a refusal.
    for (int64_t teacher : orderTeacherIds(context, *order)) {
        if (!slotFree(context, teacher, *start, *order))
            continue;
        auto* entry = new vqJson();
        entry->setObject("teacher", teacherById(context, teacher), true);
        body.appendObjectToArray("data", entry, true);
    }
    return accepted(body);
}

// A lesson of a paid order of the user's, with a teacher of the order's kind, at a slot to come the teacher
// has free, while the order has lessons left.
DemoReply book(const DemoRequest& request, DemoContext& context) {
    // The checks run from the order to the teacher, the time, the lessons left and the free slot,
    // and the first that fails picks the code. The later ones rely on the earlier: the lesson
    // length that sets the class's end comes from the order already found.
    vqJson body;
    if (request.body.size() > static_cast<size_t>(kMaxBookingBytes) || !body.parse(request.body.c_str()))
        return refused(kRefused, "The booking is a JSON object of order_id, teacher_id and date_time_slot.");
    // A missing number reads as 0 and is then looked up like any other id, so it ends in the
    // refusal for an unknown order or teacher.
    const int64_t orderId = body.getInt64("order_id", 0);
    const int64_t teacherId = body.getInt64("teacher_id", 0);
    const std::optional<PaidOrder> order = paidOrderOf(context, orderId);
    if (!order)
        return refused(kNotYours, "order_id names a paid order of yours.");
    if (!teachesOrder(context, teacherId, *order))
        return refused(kRefused, "teacher_id names a teacher of the order's kind.");
    const std::optional<int64_t> start = slotTime(body.getString("date_time_slot", ""));
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // A time that cannot be read and one already past share the code of a taken slot.
    if (!start || *start <= now)
        return refused(kTimeTaken, "date_time_slot is a time to come.");
    // A lesson of 25 minutes at 08:30 ends 1500 seconds later, at 08:55. slotFree() works out the
    // same end from the same duration, so what was checked is what is stored.
    const int64_t end = *start + order->duration * 60;
    // Counts coming and used lessons alike. A cancelled class has attendance 5 and is not counted,
    // so cancelling gives the lesson back to the order.
    const int64_t booked = DemoDatabase::toInt(context.db.selectOne(
        "SELECT COUNT(*) FROM ft_classes WHERE order_id = ? AND attendance IN (1, 2, 3, 6)", {orderId}, "0"));
    if (booked >= order->totalLessons)
        return refused(kAllBooked, "All lessons of this course are booked.");
    if (!slotFree(context, teacherId, *start, *order))
        return refused(kTimeTaken, "That time is no longer free.");
    // A new class starts with attendance 1. The address is stored with the {base} mark, and
    // enterClassroom() passes it through WithBaseUrl on reading, so stored rows do not depend on
    // where the server runs.
    if (!context.db.run("INSERT INTO ft_classes (order_id, teacher_id, start_t, end_t, attendance, vc_url) VALUES "
                        "(?, ?, ?, ?, 1, '{base}/rest/dl/ft-classroom.html')",
                        {orderId, teacherId, *start, end}))
        return refused(kRefused, "The class could not be booked.");
    // A fresh object, since body still holds the parsed booking and would send its fields back.
    vqJson reply;
    return accepted(reply);
}

// teacher_type 2 (western) or 1 (Philippine) of a course offered at that price: a free course is bought
// at once, a priced one waits for its payment under an order number.
DemoReply addOrder(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> type = BoundedNumber(request.param("teacher_type"), 1, 2);
    const std::optional<int64_t> zoId = idParam(request, "zo_course_id");
    // Here the course is named by its zo_id, as in courseDetail(), while the order stores the
    // course's own id taken from column 0.
    const DbRows course = zoId ? context.db.select("SELECT id, west_price, phi_price FROM ft_courses WHERE zo_id = ?",
                                                   {*zoId})
                               : DbRows();
    if (!type || course.empty())
        return refused(kRefused, "teacher_type is 1 or 2 and zo_course_id names a course.");
    // Column 1 is the western price and column 2 the Philippine one, following the query above. A
    // negative price marks a kind of teacher the course is not offered with; 0 means free.
    const int64_t price = DemoDatabase::toInt(course[0].at(*type == kWesternTeacher ? 1 : 2));
    if (price < 0)
        return refused(kRefused, "This course is not offered with that kind of teacher.");
    const int64_t courseId = DemoDatabase::toInt(course[0].at(0));
    const bool free = price == 0;
    // "paid" is 1 at once for a free course, which makes the order usable by paidOrderOf() and
    // visible in myCourses(). A priced one is stored with 0 and passes neither.
    if (!context.db.run("INSERT INTO ft_orders (user_id, course_id, teacher_type, paid) VALUES (?, ?, ?, ?)",
                        {context.userId, courseId, *type, free ? 1 : 0}))
        return refused(kRefused, "The order could not be placed.");
    const int64_t orderId =
        DemoDatabase::toInt(context.db.selectOne("SELECT MAX(id) FROM ft_orders WHERE user_id = ?", {context.userId}, "0"));
    vqJson body;
    vqJson* data = body.getObject("data", true);
    if (free) {
        data->setInt64("id", orderId);
    } else {
        // The order number contains the row's own id, so it can be written only after the insert:
        // order 57 becomes "FT57".
        const std::string number = "FT" + std::to_string(orderId);
        context.db.run("UPDATE ft_orders SET zo_order_no = ? WHERE id = ?", {number, orderId});
        // The id tells the two outcomes apart. A free order sends its real id; a priced one sends
        // 0 together with the order number to pay under.
        data->setInt64("id", 0);
        data->setStdString("zo_order_no", number);
    }
    return accepted(body);
}

// The user's class of the id, else 0.
int64_t ownClass(DemoContext& context, int64_t classId) {
    // A class has no user of its own, so ownership is found through its order. Another user's
    // class gives 0, just as an unknown one does.
    return DemoDatabase::toInt(context.db.selectOne(
        "SELECT k.id FROM ft_classes k JOIN ft_orders o ON o.id = k.order_id WHERE k.id = ? AND o.user_id = ?",
        {classId, context.userId}, "0"));
}

// Coming classes of the user's only; all or nothing.
DemoReply cancelClasses(const DemoRequest& request, DemoContext& context) {
    // Reads and checks the whole list before anything is changed. One id that is malformed or not
    // the user's refuses the request with no class touched.
    std::vector<int64_t> ids;
    std::stringstream items(request.param("class_ids"));
    for (std::string item; std::getline(items, item, ',');) {
        const std::optional<int64_t> id = BoundedNumber(item, 1, kMaxId);
        if (!id || ids.size() >= kMaxIdsInList || ownClass(context, *id) == 0)
            return refused(kNotYours, "class_ids lists classes of yours.");
        ids.push_back(*id);
    }
    // An empty parameter gives no items, so the loop above does not refuse it; without this check
    // an empty request would be accepted as a successful cancelling.
    if (ids.empty())
        return refused(kRefused, "class_ids lists classes of yours.");
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // Each class is tested and changed within one transaction, and returning false gives up the
    // whole list. With "7,8", where 8 has already begun, 7 stays booked too. An id listed twice
    // also fails: its first turn sets attendance 5, and the second no longer finds it at 1 or 6.
    const bool cancelled = context.db.transaction([&] {
        for (int64_t id : ids)
            if (context.db.selectOne("SELECT 1 FROM ft_classes WHERE id = ? AND attendance IN (1, 6) AND start_t > ?",
                                     {id, now})
                    .empty() ||
                !context.db.run("UPDATE ft_classes SET attendance = 5 WHERE id = ?", {id}))
                return false;
        return true;
    });
    if (!cancelled)
        return refused(kRefused, "Only classes still to come are cancelled.");
    vqJson body;
    return accepted(body);
}

// Returns the class's stored address with the server's base address filled in, as a plain text in
// "data" rather than an object.
DemoReply enterClassroom(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> classId = idParam(request, "class_id");
    if (!classId || ownClass(context, *classId) == 0)
        return refused(kNotYours, "class_id names a class of yours.");
    vqJson body;
    body.setStdString("data", WithBaseUrl(context.db.selectOne("SELECT vc_url FROM ft_classes WHERE id = ?", {*classId}),
                                          context.baseUrl));
    return accepted(body);
}

DemoReply startClass(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> classId = idParam(request, "class_id");
    if (!classId || ownClass(context, *classId) == 0)
        return refused(kNotYours, "class_id names a class of yours.");
    // Sets a flag of its own and leaves the attendance as it is, so the lesson counts and the
    // teacher's free slots do not change when a class is started.
    context.db.run("UPDATE ft_classes SET started = 1 WHERE id = ?", {*classId});
    vqJson body;
    return accepted(body);
}

// Searches teachers of both kinds and needs no order, unlike orderTeachers(). The page and the
// count use the same pattern, so pageCount fits the entries.
DemoReply teachers(const DemoRequest& request, DemoContext& context) {
    const std::optional<Page> page = pageOf(request);
    if (!page)
        return DemoPaging::Refusal();
    // An empty name gives "%%", which matches any nickname and so lists everybody.
    const std::string like = "%" + request.param("name") + "%";
    std::vector<vqJson*> entries;
    for (const DbRow& row : context.db.select(
             "SELECT id, nickname, nationality, photo, self_intro_en, birthday FROM ft_teachers WHERE nickname LIKE ? "
             "ORDER BY id LIMIT ? OFFSET ?",
             {like, page->size, (page->page - 1) * page->size}))
        entries.push_back(teacherEntry(context, row));
    return pageReply(entries,
                     DemoDatabase::toInt(context.db.selectOne(
                         "SELECT COUNT(*) FROM ft_teachers WHERE nickname LIKE ?", {like}, "0")),
                     *page);
}

DemoReply teacherDetail(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> teacherId = idParam(request, "teacher_id");
    // A bad id and an unknown teacher both end as nullptr and share one refusal. Once found, the
    // object goes straight into the body.
    vqJson* teacher = teacherId ? teacherById(context, *teacherId) : nullptr;
    if (teacher == nullptr)
        return refused(kRefused, "teacher_id names a teacher.");
    vqJson body;
    body.setObject("data", teacher, true);
    return accepted(body);
}

// The objects of a stored JSON array, with the demo's address in their texts, as the array named key.
void copyStoredArray(vqJson* into, const char* key, const std::string& stored, const std::string& baseUrl) {
    // Set first, so the key holds an empty array even when the stored text is empty or cannot be
    // parsed.
    into->setEmptyArray(key);
    vqJson parsed;
    // The stored text is a bare array, and wrapping it as {"items": ...} makes it an object whose
    // array can be fetched by name. The base address is filled in before parsing, which covers
    // texts at any depth in one step.
    if (!parsed.parse(("{\"items\":" + WithBaseUrl(stored, baseUrl) + "}").c_str()))
        return;
    if (std::vector<vqJsonNode*>* items = parsed.getArray("items")) {
        // Items that are not objects are passed over: from [{"a": 1}, 5] only the first is copied.
        // The clone is needed because the items belong to parsed, which is destroyed on return,
        // while the copy lives on in the reply.
        for (vqJsonNode* item : *items)
            if (vqJson* object = item->kind == vqJsonNode::kObject ? item->getObject() : nullptr)
                into->appendObjectToArray(key, object->clone(), true);
    }
}

// The teachers' notes on a class of the user's own.
DemoReply classNotes(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> classId = idParam(request, "class_id");
    if (!classId || ownClass(context, *classId) == 0)
        return refused(kNotYours, "class_id names a class of yours.");
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& row : context.db.select("SELECT id, teacher_id, overall_feedback, pronunciation, grammar "
                                              "FROM ft_notes WHERE class_id = ? ORDER BY id",
                                              {*classId})) {
        auto* note = new vqJson();
        note->setInt64("id", DemoDatabase::toInt(row.at(0)));
        if (vqJson* writer = teacherById(context, DemoDatabase::toInt(row.at(1))))
            note->setObject("writer", writer, true);
        note->setStdString("overall_feedback", row.at(2));
        copyStoredArray(note, "pronunciation", row.at(3), context.baseUrl);
        copyStoredArray(note, "grammar", row.at(4), context.baseUrl);
        body.appendObjectToArray("data", note, true);
    }
    return accepted(body);
}

// The classes a teacher has given (held or finished) on the whole platform.
DemoReply teacherEvaluation(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> teacherId = idParam(request, "teacher_id");
    // The teacher's existence is checked separately, because the count of classes would be 0 both
    // for a new teacher and for one that does not exist.
    if (!teacherId || DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM ft_teachers WHERE id = ?",
                                                                {*teacherId}, "0")) == 0)
        return refused(kRefused, "teacher_id names a teacher.");
    auto* data = new vqJson();
    data->setInt64("all_classes",
                   DemoDatabase::toInt(context.db.selectOne(
                       "SELECT COUNT(*) FROM ft_classes WHERE teacher_id = ? AND attendance IN (2, 3)", {*teacherId}, "0")));
    vqJson body;
    body.setObject("data", data, true);
    return accepted(body);
}

// Each name is both a key of the reply and the position of a column in assessment(): scores at 0
// to 4, their "_desc" texts at 5 to 9. Reordering this list or that query alone would mix up the
// areas.
constexpr const char* kAssessmentAreas[] = {"comprehension", "pronunciation", "vocabulary", "grammar", "fluency"};

// The signed-in user's own assessments, newest first.
DemoReply assessments(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> studentId = idParam(request, "student_id");
    if (!studentId || *studentId != studentOf(context))
        return refused(kNotYours, "student_id is your own student id.");
    const std::optional<Page> page = pageOf(request);
    if (!page)
        return DemoPaging::Refusal();
    std::vector<vqJson*> entries;
    // The id settles ties between equal times, so an assessment keeps its place while the user
    // turns pages. The student id was checked above, but the query goes by the signed-in user.
    for (const DbRow& row : context.db.select("SELECT id, teacher_id, create_time, level, total FROM ft_assessments "
                                              "WHERE user_id = ? ORDER BY create_time DESC, id LIMIT ? OFFSET ?",
                                              {context.userId, page->size, (page->page - 1) * page->size})) {
        auto* entry = new vqJson();
        entry->setInt64("id", DemoDatabase::toInt(row.at(0)));
        if (vqJson* teacher = teacherById(context, DemoDatabase::toInt(row.at(1))))
            entry->setObject("teacher", teacher, true);
        entry->setStdString("create_time", row.at(2));
        entry->setInt64("level", DemoDatabase::toInt(row.at(3)));
        entry->setInt64("total", DemoDatabase::toInt(row.at(4)));
        entries.push_back(entry);
    }
    return pageReply(entries,
                     DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM ft_assessments WHERE user_id = ?",
                                                              {context.userId}, "0")),
                     *page);
}

// One assessment of the user's: the five areas with the teacher's words and the remarks.
DemoReply assessment(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = idParam(request, "assessment_id");
    // The user is part of the condition, so an assessment of somebody else gives no row and the
    // same refusal as an unknown id.
    const DbRows rows =
        id ? context.db.select("SELECT comprehension, pronunciation, vocabulary, grammar, fluency, comprehension_desc, "
                               "pronunciation_desc, vocabulary_desc, grammar_desc, fluency_desc, good_points, "
                               "need_to_improve, progress_plan FROM ft_assessments WHERE id = ? AND user_id = ?",
                               {*id, context.userId})
           : DbRows();
    if (rows.empty())
        return refused(kNotYours, "assessment_id names an assessment of yours.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    for (size_t i = 0; i < std::size(kAssessmentAreas); ++i) {
        data->setInt64(kAssessmentAreas[i], DemoDatabase::toInt(rows[0].at(i)));
        // For "grammar", at i = 3, the score comes from column 3 and the text from column 8, sent
        // as "grammar_desc": {"desc": ...}. The remarks follow at columns 10 to 12.
        data->getObject((std::string(kAssessmentAreas[i]) + "_desc").c_str(), true)->setStdString("desc", rows[0].at(5 + i));
    }
    data->setStdString("good_points", rows[0].at(10));
    data->setStdString("need_to_improve", rows[0].at(11));
    data->setStdString("progress_plan", rows[0].at(12));
    return accepted(body);
}

// What the SMS code of a trial lesson is sent for.
constexpr const char* kTrialPurpose = "fttrial";

// The trial lesson's SMS code to a mobile number, under the platform's rules for codes.
DemoReply trialCode(const DemoRequest& request, DemoContext& context) {
    // The number is brought to one form of digits before use. trial() does the same, so a code
    // asked for and a code handed in meet under the same number even if it was typed differently.
    const std::string phone = DemoImports::MobileDigits(request.param("phone"));
    if (phone.empty())
        return refused(kRefused, "phone is a mobile number.");
    // The purpose is stored with the code, and trial() passes the same constant when it takes the
    // code; the two must stay equal for a code to be found.
    if (!DemoSmsCodes::Record(context, phone, kTrialPurpose))
        return refused(kRefused, "Too many wrong codes: please wait before asking again.");
    vqJson body;
    return accepted(body);
}

// The user's one trial lesson, with the code sent to the number; the demo's trial is free.
DemoReply trial(const DemoRequest& request, DemoContext& context) {
    const std::string phone = DemoImports::MobileDigits(request.param("phone"));
    // A student row must exist first, since it holds the trial flag and gives the id sent back.
    const int64_t student = studentOf(context);
    if (phone.empty() || student == 0)
        return refused(kRefused, "phone is a mobile number and you are signed in to the lessons.");
    // The default of "1" treats a missing row as a trial already had. This test stands before
    // Take, so a user who has had the trial is refused without the code being looked at.
    if (DemoDatabase::toInt(context.db.selectOne("SELECT trial FROM ft_students WHERE user_id = ?",
                                                 {context.userId}, "1")) != 0)
        return refused(kRefused, "You have had your trial lesson.");
    if (!DemoSmsCodes::Take(context, phone, kTrialPurpose, request.param("authcode")))
        return refused(kRefused, "The code is wrong or has expired.");
    // Set only after the code was accepted, so a wrong code does not use up the trial. login()
    // reports the same flag as "trial".
    context.db.run("UPDATE ft_students SET trial = 1 WHERE user_id = ?", {context.userId});
    vqJson body;
    body.getObject("data", true)->setInt64("id", student);
    return accepted(body);
}

}  // namespace

// Connects each path to its handler, all with session access, because the handlers take the user
// from context.userId. The path /ftoto/classes has two handlers, GET to list and POST to book. Two
// paths are easily confused: teacher_schedule_order gives one teacher's slots, while
// teacher_schedule gives the teachers free at one slot.
void AddForeignTeacherRoutes(DemoRouter& router) {
    router.add("GET", "/ftoto/login", DemoAccess::Session, login);
    router.add("GET", "/ftoto/err_msg", DemoAccess::Session, errorTexts);
    router.add("GET", "/ftoto/courses", DemoAccess::Session, catalogue);
    router.add("GET", "/ftoto/mycourses", DemoAccess::Session, myCourses);
    router.add("GET", "/ftoto/course", DemoAccess::Session, courseDetail);
    router.add("GET", "/ftoto/lessons", DemoAccess::Session, lessons);
    router.add("GET", "/ftoto/classes", DemoAccess::Session, classes);
    router.add("POST", "/ftoto/classes", DemoAccess::Session, book);
    router.add("POST", "/ftoto/add_order", DemoAccess::Session, addOrder);
    router.add("POST", "/ftoto/del_classes", DemoAccess::Session, cancelClasses);
    router.add("GET", "/ftoto/enter_vc", DemoAccess::Session, enterClassroom);
    router.add("POST", "/ftoto/startclass", DemoAccess::Session, startClass);
    router.add("GET", "/ftoto/teachers", DemoAccess::Session, teachers);
    router.add("GET", "/ftoto/teacher", DemoAccess::Session, teacherDetail);
    router.add("GET", "/ftoto/teacher_evaluation", DemoAccess::Session, teacherEvaluation);
    router.add("GET", "/ftoto/class_class_notes", DemoAccess::Session, classNotes);
    router.add("GET", "/ftoto/order_teachers", DemoAccess::Session, orderTeachers);
    router.add("GET", "/ftoto/available_slot", DemoAccess::Session, availableSlots);
    router.add("GET", "/ftoto/teacher_schedule_order", DemoAccess::Session, teacherSlots);
    router.add("GET", "/ftoto/teacher_schedule", DemoAccess::Session, teachersAtSlot);
    router.add("GET", "/ftoto/assessments", DemoAccess::Session, assessments);
    router.add("GET", "/ftoto/assessment", DemoAccess::Session, assessment);
    router.add("GET", "/ftoto/authcode", DemoAccess::Session, trialCode);
    router.add("POST", "/ftoto/trial", DemoAccess::Session, trial);
}

}  // namespace demo
