// The homework lists of teachers: what a teacher published, the homework of the classes the teacher heads
// (open or closed, with its filter), one teacher's or one school's homework for a school manager, the
// class statistics of wrong answers, one homework whole for editing, and deleting a homework. Teachers see
// only their own homework and their own classes'; a homework is deleted only by its owner. Every value is
// bounded and bound.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoWrongRates.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int64_t kTeacherRole = 3;
// Ids taken from a request must lie within the signed 32-bit range; each handler refuses a larger
// one before it reaches a query.
constexpr int64_t kMaxId = 2147483647;
constexpr int64_t kMaxPage = 100000;
// Together with kMaxPage this bounds the offset ListReply computes: at most (100000 - 1) * 50 =
// 4999950 rows are skipped.
constexpr int64_t kMaxPageSize = 50;
constexpr int64_t kMaxType = 6;
constexpr int64_t kMaxDays = 3660;
// The state that keeps a homework out of the lists, the publisher filter and homeworkInfo.
// Deleting does not look at the state, so an owner can delete a homework in this state too.
constexpr int64_t kDraft = -1;

// Reads the role from the database on each call, with "0" as the fallback, so a user id without a
// row does not count as a teacher.
bool IsTeacher(DemoContext& context) {
    return DemoDatabase::toInt(context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId},
                                                    "0")) == kTeacherRole;
}

// The school a school manager manages; nullopt for anyone else.
std::optional<int64_t> ManagedSchool(DemoContext& context) {
    // Role, manager flag and school come from one query, so a manager who is not a teacher gets no
    // school. An empty result is what callers see as nullopt.
    const std::string school =
        context.db.selectOne("SELECT school_id FROM users WHERE id = ? AND role = ? AND school_admin = 1",
                             {context.userId, kTeacherRole});
    if (school.empty())
        return std::nullopt;
    return DemoDatabase::toInt(school);
}

// Values here have already passed the bounds in PagingOf, so ListReply uses them unchecked. A type
// of 0 means no filter by type.
struct Paging {
    int64_t page;
    int64_t size;
    int64_t type;
};

// Succeeds only as a whole: one refused value gives nullopt. With typed false, "hwtype" is not
// read and the type is 0, which is how classList lists homework of every type.
std::optional<Paging> PagingOf(const DemoRequest& request, bool typed) {
    const auto page = BoundedNumber(request.param("pagenum"), 1, kMaxPage);
    const auto size = BoundedNumber(request.param("pagesize"), 1, kMaxPageSize);
    const auto type = typed ? BoundedNumber(request.param("hwtype"), 0, kMaxType) : std::optional<int64_t>(0);
    if (!page || !size || !type)
        return std::nullopt;
    return Paging{*page, *size, *type};
}

// Columns of a homework row; its deadline as wall-clock seconds.
constexpr const char* kColumns =
    "SELECT h.id, h.hw_type, h.name, h.owner_id, COALESCE(CAST(strftime('%s', h.start_time) AS INTEGER), 0),"
    " COALESCE(CAST(strftime('%s', h.expire_time) AS INTEGER), 0), h.tag_behf FROM homework h";

// Each class the homework was given to, with its size and how many read and submitted it.
void AddClasses(vqJson* homework, int64_t id, DemoContext& context) {
    homework->setEmptyArray("classarray");
    // The class size counts the pupils who are in the class now, while reads and answers are
    // counted by the class id stored on their own rows. The numbers can therefore disagree once a
    // pupil has changed class.
    const DbRows classes = context.db.select(
        "SELECT c.class_id, (SELECT COUNT(*) FROM users u WHERE u.class_id = c.class_id AND u.role = 1),"
        " (SELECT COUNT(*) FROM homework_reads r WHERE r.homework_id = c.homework_id AND r.class_id = "
        "c.class_id),"
        " (SELECT COUNT(*) FROM homework_answers a WHERE a.homework_id = c.homework_id AND a.class_id = "
        "c.class_id)"
        " FROM homework_classes c WHERE c.homework_id = ? ORDER BY c.class_id",
        {id});
    // Names are matched to the selected columns by position, so a change to the SELECT above needs
    // the same change here.
    AppendRows(homework, "classarray", classes,
               {{"class_id", DemoColumn::Int},
                {"cnt_stu", DemoColumn::Int},
                {"cnt_read", DemoColumn::Int},
                {"cnt_submit", DemoColumn::Int}});
}

// The condition is pasted into the SQL text, so callers pass only fixed text with placeholders and
// put request data in values, in placeholder order. A condition with OR at its top level would
// need its own parentheses, or it would escape the state test.
DemoReply ListReply(const std::string& where, DbValues values, const Paging& paging, DemoContext& context) {
    std::string sql = std::string(kColumns) + " WHERE h.state <> ? AND " + where;
    // The state placeholder comes before those of the condition, so its value goes in front. For a
    // teacher's own list with type 2, page 3 and size 20, the final order is -1, user id, 2, 20,
    // 40.
    values.emplace(values.begin(), kDraft);
    if (paging.type != 0) {
        sql += " AND h.hw_type = ?";
        values.emplace_back(paging.type);
    }
    // The id breaks ties between equal start times; without it a homework could show up on two
    // pages or on none.
    sql += " ORDER BY h.start_time DESC, h.id DESC LIMIT ? OFFSET ?";
    values.emplace_back(paging.size);
    values.emplace_back((paging.page - 1) * paging.size);
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& row : context.db.select(sql.c_str(), values)) {
        auto* homework = new vqJson();
        // Row indexes follow the column order in kColumns. The id goes out as text under "hw_id",
        // while the number is kept for the class query.
        const int64_t id = DemoDatabase::toInt(row[0]);
        homework->setStdString("hw_id", row[0]);
        homework->setInt64("hw_type", DemoDatabase::toInt(row[1]));
        homework->setStdString("hw_name", row[2]);
        homework->setInt64("owner_user", DemoDatabase::toInt(row[3]));
        homework->setInt64("start_time", DemoDatabase::toInt(row[4]));
        homework->setInt64("expire_time", DemoDatabase::toInt(row[5]));
        homework->setInt64("tag_behf", DemoDatabase::toInt(row[6]));
        // Runs one more query per homework, so a full page of 50 costs 50 queries besides the list
        // itself.
        AddClasses(homework, id, context);
        body.appendObjectToArray("data", homework, true);
    }
    return JsonReply(body);
}

// "classid" 0, "during", "pagenum", "pagesize", "hwtype": the signed-in teacher's homework.
DemoReply publishedList(const DemoRequest& request, DemoContext& context) {
    const auto paging = PagingOf(request, true);
    if (!IsTeacher(context))
        return ErrorReply(kResultNotAllowed, "Only teachers publish homework.");
    if (!paging)
        return ErrorReply(kResultBadRequest, "The page is not known.");
    return ListReply("h.owner_id = ?", {context.userId}, *paging, context);
}

// The classes the signed-in teacher heads.
std::vector<int64_t> HeadClasses(DemoContext& context) {
    // An empty result means the teacher heads no class, and classList and classFilter use that as
    // their permission check. DISTINCT keeps a class with several matching teaching rows from
    // appearing twice.
    std::vector<int64_t> classes;
    for (const DbRow& row : context.db.select(
             "SELECT DISTINCT class_id FROM teaching WHERE teacher_id = ? AND master = 1 ORDER BY class_id",
             {context.userId}))
        classes.push_back(DemoDatabase::toInt(row[0]));
    return classes;
}

// "classid" (0: every class headed), "during" 1 open or 0 closed, "timed" (days back, 0 any time), "tid"
// (publisher, 0 anyone), "pagenum", "pagesize".
DemoReply classList(const DemoRequest& request, DemoContext& context) {
    const std::vector<int64_t> heads = HeadClasses(context);
    const auto paging = PagingOf(request, false);
    const auto classId = BoundedNumber(request.param("classid"), 0, kMaxId);
    // 1 keeps homework whose expire_time is later than the local time now, 0 keeps what has
    // reached it. A row with a NULL expire_time matches neither. Stored times must be local and in
    // the form datetime() returns for the comparison to hold.
    const auto during = BoundedNumber(request.param("during"), 0, 1);
    const auto days = BoundedNumber(request.param("timed"), 0, kMaxDays);
    const auto publisher = BoundedNumber(request.param("tid"), 0, kMaxId);
    if (heads.empty())
        return ErrorReply(kResultNotAllowed, "Only head teachers see their classes' homework.");
    if (!paging || !classId || !during || !days || !publisher)
        return ErrorReply(kResultBadRequest, "The page is not known.");
    // Class 0 skips this check because the query below already limits the result to the classes
    // the teacher heads.
    if (*classId != 0 && std::find(heads.begin(), heads.end(), *classId) == heads.end())
        return ErrorReply(kResultNotAllowed, "This is not your class.");
    // EXISTS rather than a join, so a homework given to two of the teacher's classes is listed
    // once. The parenthesis stays open until the optional class condition has been added.
    std::string where =
        "EXISTS (SELECT 1 FROM homework_classes c WHERE c.homework_id = h.id AND c.class_id IN "
        "(SELECT class_id FROM teaching WHERE teacher_id = ? AND master = 1)";
    // Values are added in the same order as their placeholders: teacher, class, days, publisher. A
    // new condition must add its text and its value at the same point.
    DbValues values = {context.userId};
    if (*classId != 0) {
        where += " AND c.class_id = ?";
        values.emplace_back(*classId);
    }
    where += ")";
    where += *during == 1 ? " AND h.expire_time > datetime('now', 'localtime')"
                          : " AND h.expire_time <= datetime('now', 'localtime')";
    if (*days != 0) {
        where += " AND h.start_time >= datetime('now', 'localtime', ?)";
        // The whole SQLite time modifier is bound as one value: 7 days becomes "-7 days".
        values.emplace_back("-" + std::to_string(*days) + " days");
    }
    if (*publisher != 0) {
        where += " AND h.owner_id = ?";
        values.emplace_back(*publisher);
    }
    return ListReply(where, values, *paging, context);
}

// The filter of the closed homework: periods, the publishers and the classes of the teacher's classes.
DemoReply classFilter(const DemoRequest&, DemoContext& context) {
    const std::vector<int64_t> heads = HeadClasses(context);
    if (heads.empty())
        return ErrorReply(kResultNotAllowed, "Only head teachers filter their classes' homework.");
    auto* data = new vqJson();
    // The keys are day counts that classList accepts as "timed", so each must stay within
    // kMaxDays; the values are the labels to show.
    vqJson* periods = data->getObject("timef", true);
    periods->setString("0", "Any time");
    periods->setString("7", "Last week");
    periods->setString("30", "Last month");
    periods->setString("120", "This term");
    std::vector<int> publishers;
    // The join gives one row per class, so DISTINCT is needed to name a publisher once. The
    // deadline is not tested, so publishers whose homework is all still open are included.
    for (const DbRow& row : context.db.select(
             "SELECT DISTINCT h.owner_id FROM homework h JOIN homework_classes c ON c.homework_id = h.id"
             " WHERE h.state <> ? AND c.class_id IN (SELECT class_id FROM teaching WHERE teacher_id = ? AND "
             "master = 1)"
             " ORDER BY h.owner_id",
             {kDraft, context.userId}))
        publishers.push_back(static_cast<int>(DemoDatabase::toInt(row[0])));
    data->addIntVector("TeacherList", &publishers);
    // Narrows the ids to int, the element type passed to addIntVector, as is done for the
    // publishers above. This keeps the values only while ids fit in 32 bits.
    std::vector<int> classes(heads.begin(), heads.end());
    data->addIntVector("clsArray", &classes);
    vqJson body;
    body.setObject("data", data, true);
    return JsonReply(body);
}

// "teacherid": one teacher's homework, for the manager of the teacher's school.
DemoReply teacherList(const DemoRequest& request, DemoContext& context) {
    const auto school = ManagedSchool(context);
    const auto teacher = BoundedNumber(request.param("teacherid"), 1, kMaxId);
    const auto paging = PagingOf(request, true);
    // The order matters: the first two tests make sure both optionals hold a value before the
    // query dereferences them. A malformed teacher id and a teacher of another school get the same
    // reply.
    if (!school || !teacher ||
        context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND school_id = ?", {*teacher, *school})
            .empty())
        return ErrorReply(kResultNotAllowed, "Only the school's manager sees its teachers' homework.");
    if (!paging)
        return ErrorReply(kResultBadRequest, "The page is not known.");
    return ListReply("h.owner_id = ?", {*teacher}, *paging, context);
}

// "schid": one school's homework, for its manager.
DemoReply schoolList(const DemoRequest& request, DemoContext& context) {
    const auto school = ManagedSchool(context);
    const auto asked = BoundedNumber(request.param("schid"), 1, kMaxId);
    const auto paging = PagingOf(request, true);
    if (!school || !asked || *school != *asked)
        return ErrorReply(kResultNotAllowed, "Only the school's manager sees its homework.");
    if (!paging)
        return ErrorReply(kResultBadRequest, "The page is not known.");
    // Homework belongs to a school through its owner's present school, so it follows a teacher who
    // changes school.
    return ListReply("h.owner_id IN (SELECT id FROM users WHERE school_id = ?)", {*school}, *paging, context);
}

// "classid" 0, "hwid": the owner's homework with its items, to edit.
DemoReply homeworkInfo(const DemoRequest& request, DemoContext& context) {
    // A class id other than "0" turns the call over to HomeworkCheckInfo, with the request
    // unchanged; an absent one counts as 0.
    if (request.param("classid") != "0" && !request.param("classid").empty())
        return HomeworkCheckInfo(request, context);
    const auto id = BoundedNumber(request.param("hwid"), 1, kMaxId);
    if (!id)
        return ErrorReply(kResultBadRequest, "The homework is named by its id.");
    // Ownership and state are part of the query, so someone else's homework gets the same reply as
    // one that does not exist.
    const DbRows rows = context.db.select(
        "SELECT id, hw_type, name, submit_type, tag_behf, items FROM homework WHERE id = ? AND owner_id = ? "
        "AND"
        " state <> ?",
        {*id, context.userId, kDraft});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "No such homework of yours.");
    const DbRow& row = rows[0];
    auto* main = new vqJson();
    main->setStdString("hw_id", row[0]);
    main->setInt64("hw_type", DemoDatabase::toInt(row[1]));
    main->setStdString("hw_name", row[2]);
    main->setInt64("hw_submit_type", DemoDatabase::toInt(row[3]));
    main->setInt64("tag_behf", DemoDatabase::toInt(row[4]));
    auto* data = new vqJson();
    data->setObject("hwmain", main, true);
    vqJson items;
    data->setEmptyArray("hwitems");
    // The column holds a bare array, which is wrapped in an object to be read by key:
    // [{"item_id":5}] becomes {"a":[{"item_id":5}]}. Text that does not parse leaves "hwitems" as
    // the empty array set above.
    if (items.parse(("{\"a\":" + row[5] + "}").c_str()) && items.getArray("a")) {
        for (vqJsonNode* item : *items.getArray("a")) {
            // Null elements and those that are not objects are skipped. The rest are cloned
            // because the originals belong to the local items, which is destroyed on return.
            if (vqJson* object = item ? item->getObject() : nullptr)
                data->appendObjectToArray("hwitems", object->clone(), true);
        }
    }
    vqJson body;
    body.setObject("data", data, true);
    return JsonReply(body);
}

// "hwid", "owner": deletes the homework with everything pupils did with it, when the signed-in teacher owns
// it.
DemoReply deleteHomework(const DemoRequest& request, DemoContext& context) {
    const auto id = BoundedNumber(request.param("hwid"), 1, kMaxId);
    const auto owner = BoundedNumber(request.param("owner"), 1, kMaxId);
    if (!id || !owner)
        return ErrorReply(kResultBadRequest, "The homework is named by its id and owner.");
    if (*owner != context.userId ||
        context.db.selectOne("SELECT 1 FROM homework WHERE id = ? AND owner_id = ?", {*id, context.userId})
            .empty())
        return ErrorReply(kResultNotAllowed, "Only its owner deletes a homework.");
    // One transaction covers all the deletes, and the first that fails ends it with false, so the
    // dependent rows and the homework go together.
    const bool done = context.db.transaction([&] {
        // A new table that refers to a homework by homework_id must be added to this list. Table
        // names cannot be bound as parameters, so they come from these literals only.
        for (const char* table :
             {"homework_classes", "homework_answers", "homework_progress", "homework_reads",
              "homework_flowers", "homework_item_flowers", "homework_results"}) {
            const std::string sql = std::string("DELETE FROM ") + table + " WHERE homework_id = ?";
            if (!context.db.run(sql.c_str(), {*id}))
                return false;
        }
        return context.db.run("DELETE FROM homework WHERE id = ? AND owner_id = ?", {*id, context.userId});
    });
    return done ? OkReply() : ErrorReply(kResultBadRequest, "The homework could not be deleted.");
}

}  // namespace

// "class_id" 0, "uid" -1: per class the teacher heads, the pupils' wrong answers and the class's mean
// correct rate of each checked homework in order.
DemoReply HomeworkClassStatistics(const DemoRequest& request, DemoContext& context) {
    if (request.param("uid") != "-1")
        return ErrorReply(kResultNotAllowed, "These are not your statistics.");
    vqJson body;
    body.setEmptyArray("data");
    // A teacher who heads no class gets an empty "data" array here, not the refusal that classList
    // gives.
    for (int64_t classId : HeadClasses(context)) {
        // Results are grouped by homework over the pupils now in the class, whoever published it.
        // The cast cuts off the fraction: rates 70, 75 and 75 average 73.33 and give 73.
        const DbRows rates = context.db.select(
            "SELECT CAST(AVG(r.rate) AS INTEGER), SUM(r.wrong) FROM homework_results r JOIN users u ON u.id "
            "= "
            "r.user_id WHERE u.class_id = ? GROUP BY r.homework_id ORDER BY r.homework_id",
            {classId});
        body.appendObjectToArray("data", WrongRateEntry(classId, rates), true);
    }
    return JsonReply(body);
}

// The handlers themselves check role, headship, school or ownership, so a new route here needs its
// own check besides the session.
void AddHomeworkTeacherListRoutes(DemoRouter& router) {
    router.add("GET", "/hw3/rest/teacher/gethwlistbytype", DemoAccess::Session, publishedList);
    router.add("GET", "/hw3/rest/teacher/getmasterhwlist", DemoAccess::Session, classList);
    router.add("GET", "/hw3/rest/teacher/getmasterhwfilter", DemoAccess::Session, classFilter);
    router.add("GET", "/hw3/rest/teacher/getteacherhwlistbytype", DemoAccess::Session, teacherList);
    router.add("GET", "/hw3/rest/teacher/getschwlist", DemoAccess::Session, schoolList);
    router.add("GET", "/hw3/rest/teacher/GetHwInfo", DemoAccess::Session, homeworkInfo);
    router.add("POST", "/hw3/rest/teacher/delhw", DemoAccess::Session, deleteHomework);
}

}  // namespace demo
