// The sign-in statistics of class management: how many families of a class's pupils, or teachers of a
// school, signed in on a day or within a period, and who did not. A class's teachers see their class, a
// school's administrators their school; phones are shown masked.

#include "base/vqJson.h"
#include "tools/demo-server/DemoPersonalData.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

// Answers sign-in statistics from the sign_in_days table, as counts or as lists of people, for a
// class's parents and for a school's teachers. The small handlers at the end read a Period from
// the request and mostly hand over to ClassSummary, ClassList or SchoolList. These check the
// caller's right first and the dates second, then go through the people and ask ActivityOf about
// each. Lists sort each person with KindOf, while summaries add up the same Activity fields, so a
// change to ActivityOf shows in both.
constexpr size_t kDateBytes = 10;

// The length is tested first, so positions 4 and 7 exist when they are read and an empty text is
// simply refused.
bool IsDate(const std::string& text) {
    return text.size() == kDateBytes && text[4] == '-' && text[7] == '-' &&
           text.find_first_not_of("0123456789-") == std::string::npos;
}

// The days asked for: one day, or a period of two dates in order.
struct Period {
    std::string start, end;
    // Comparing the texts gives the order in time because both have the fixed form yyyy-mm-dd:
    // "2024-09-30" sorts before "2024-10-01". Equal dates pass and mean a single day.
    bool valid() const { return IsDate(start) && IsDate(end) && start <= end; }
};

// Both ends come from the same parameter, so the BETWEEN in ActivityOf, which includes its ends,
// covers exactly that day.
Period DayOf(const DemoRequest& request) {
    return {request.param("sql_date"), request.param("sql_date")};
}

Period PeriodOf(const DemoRequest& request) {
    return {request.param("start_date"), request.param("end_date")};
}

// One matching branch of the UNION is enough: a teaching entry for the class, a user of role 3
// whose own class it is, or an administrator of the school the class belongs to. The numbered
// parameters let the three branches share two bound values. The user is taken from the context,
// not from the request.
bool MaySeeClass(DemoContext& context, int64_t classId) {
    return !context.db
                .selectOne(
                    "SELECT 1 FROM teaching WHERE class_id = ?1 AND teacher_id = ?2 UNION "
                    "SELECT 1 FROM users WHERE id = ?2 AND role = 3 AND class_id = ?1 UNION "
                    "SELECT 1 FROM users u JOIN classes c ON c.school_id = u.school_id "
                    "WHERE u.id = ?2 AND u.school_admin = 1 AND c.id = ?1",
                    {classId, context.userId})
                .empty();
}

// The plain placeholders bind by position, so the user must come before the school.
bool IsSchoolAdmin(DemoContext& context, int64_t schoolId) {
    return !context.db
                .selectOne("SELECT 1 FROM users WHERE id = ? AND school_admin = 1 AND school_id = ?",
                           {context.userId, schoolId})
                .empty();
}

// Sign-ins of a group of users within the period: days, sign-ins and the first time.
struct Activity {
    int64_t days = 0;
    int64_t count = 0;
    std::string firstTime;
    bool ever = false;
};

// The users argument is SQL text put into both queries, so pass only constants such as kFamilyOf
// and kHimself, never request data. The text must refer to the id as ?1, because ?2 and ?3 are the
// ends of the period. For a family, days are distinct but sign-ins add up: one parent with 2 on
// Monday, the other with 1 on Monday and 3 on Tuesday, gives days 2 and count 6.
Activity ActivityOf(DemoContext& context, const std::string& users, int64_t id, const Period& period) {
    // An aggregate without GROUP BY yields one row even when nothing matches, which is why row 0
    // can be read below. COALESCE turns the NULL of SUM and MIN into 0 and an empty text in that
    // case.
    const std::string sql =
        "SELECT COUNT(DISTINCT day), COALESCE(SUM(count), 0), COALESCE(MIN(first_time), '') "
        "FROM sign_in_days WHERE user_id IN (" +
        users + ") AND day BETWEEN ?2 AND ?3";
    const DbRows rows = context.db.select(sql.c_str(), {id, period.start, period.end});
    Activity activity;
    activity.days = DemoDatabase::toInt(rows.at(0)[0]);
    activity.count = DemoDatabase::toInt(rows.at(0)[1]);
    activity.firstTime = rows.at(0)[2];
    // This query leaves the period out, which is what separates "not within it" from "never". It
    // binds the id alone.
    const std::string ever = "SELECT 1 FROM sign_in_days WHERE user_id IN (" + users + ") LIMIT 1";
    activity.ever = !context.db.selectOne(ever.c_str(), {id}).empty();
    return activity;
}

// A pupil without parents gives an empty set here, so the activity stays at zero and the pupil
// falls in list 3.
constexpr const char* kFamilyOf = "SELECT parent_id FROM parents WHERE child_id = ?1";
constexpr const char* kHimself = "SELECT ?1";

// Which list a member falls in: 1 signed in within the period, 2 not within it, 3 never.
int KindOf(const Activity& activity) {
    // Days are tested first because whoever signed in within the period has also signed in at some
    // time. With days 0, an earlier or later sign-in gives 2 and none at all gives 3.
    return activity.days > 0 ? 1 : activity.ever ? 2 : 3;
}

// Callers read the columns by position: 0 id, 1 login name, 2 name. TeachersOf keeps the same
// order.
DbRows PupilsOf(DemoContext& context, int64_t classId) {
    return context.db.select(
        "SELECT id, login_name, name FROM users WHERE class_id = ? AND role = 1 ORDER BY id", {classId});
}

DbRows TeachersOf(DemoContext& context, int64_t schoolId) {
    return context.db.select(
        "SELECT id, login_name, name FROM users WHERE school_id = ? AND role = 3 ORDER BY id", {schoolId});
}

// The unit counted is the parent account: DISTINCT counts a parent of two pupils in the class
// once, and two parents of one pupil count as two. ClassList instead joins the parents of each
// pupil, so its rows need not add up to these numbers.
DemoReply ClassSummary(const DemoRequest& request, DemoContext& context, const Period& period, bool day) {
    const int64_t classId = request.intParam("class_id");
    if (!MaySeeClass(context, classId))
        return ErrorReply(kResultNotAllowed, "This class is not yours.");
    if (!period.valid())
        return ErrorReply(kResultBadRequest, "The dates are yyyy-mm-dd, the first not after the second.");
    int64_t families = 0, inPeriod = 0, never = 0;
    for (const DbRow& parent :
         context.db.select("SELECT DISTINCT p.parent_id FROM parents p JOIN users c ON c.id = p.child_id "
                           "WHERE c.class_id = ? AND c.role = 1",
                           {classId})) {
        const Activity activity = ActivityOf(context, kHimself, DemoDatabase::toInt(parent[0]), period);
        ++families;
        // The comparison adds 1 or 0.
        inPeriod += activity.days > 0;
        never += !activity.ever;
    }
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setInt64("family_cnt", families);
    data->setInt64(day ? "family_today_login_cnt" : "family_login_cnt", inPeriod);
    // The key family_unlogin_cnt changes its meaning with the call. With 10 parents, 6 signed in
    // and 1 who never did, the day call sends 4 as family_today_unlogin_cnt and 1 as
    // family_unlogin_cnt, while the period call sends 4 as family_unlogin_cnt.
    data->setInt64(day ? "family_today_unlogin_cnt" : "family_unlogin_cnt", families - inPeriod);
    if (day)
        data->setInt64("family_unlogin_cnt", never);
    return JsonReply(body);
}

DemoReply ClassList(const DemoRequest& request, DemoContext& context, const Period& period) {
    const int64_t classId = request.intParam("class_id");
    const int64_t kind = request.intParam("sql_type");
    if (!MaySeeClass(context, classId))
        return ErrorReply(kResultNotAllowed, "This class is not yours.");
    if (!period.valid() || kind < 1 || kind > 3)
        return ErrorReply(kResultBadRequest, "sql_type is 1 to 3 and the dates are yyyy-mm-dd.");
    vqJson body;
    // Set before the loop so that the reply holds an empty list, not a missing one, when no pupil
    // is of the kind asked for.
    body.setEmptyArray("data");
    for (const DbRow& pupil : PupilsOf(context, classId)) {
        const int64_t id = DemoDatabase::toInt(pupil[0]);
        const Activity activity = ActivityOf(context, kFamilyOf, id, period);
        if (KindOf(activity) != kind)
            continue;
        auto* row = new vqJson();
        row->setInt64("student_id", id);
        row->setStdString("student_loginname", pupil[1]);
        row->setStdString("student_name", pupil[2]);
        // The earliest time within the whole period, also when that is longer than a day; empty
        // for kinds 2 and 3.
        row->setStdString("family_today_first_login_time", activity.firstTime);
        row->setInt64("days_cnt", activity.days);
        row->setInt64("cnt_login", activity.count);
        row->setEmptyArray("parents");
        // Lists every parent of the pupil, whether or not that parent signed in.
        for (const DbRow& parent : context.db.select(
                 "SELECT u.id, u.login_name, u.name FROM users u JOIN parents p ON p.parent_id = u.id "
                 "WHERE p.child_id = ? ORDER BY u.id",
                 {id})) {
            auto* member = new vqJson();
            member->setInt64("parent_id", DemoDatabase::toInt(parent[0]));
            member->setStdString("phone_no", DemoPersonalData::MaskedLoginName(parent[1]));
            member->setStdString("parent_name", parent[2]);
            row->appendObjectToArray("parents", member, true);
        }
        // The row is appended once its parents are in, and the pointer is not used afterwards.
        body.appendObjectToArray("data", row, true);
    }
    return JsonReply(body);
}

// The kind is an argument and not read from the request here, because schoolNeverSignedIn fixes it
// at 3.
DemoReply SchoolList(const DemoRequest& request, DemoContext& context, const Period& period, int64_t kind) {
    const int64_t school = request.intParam("school_id");
    if (!IsSchoolAdmin(context, school))
        return ErrorReply(kResultNotAllowed, "Only the school's administrators see its teachers' sign-ins.");
    if (!period.valid() || kind < 1 || kind > 3)
        return ErrorReply(kResultBadRequest, "sql_type is 1 to 3 and the dates are yyyy-mm-dd.");
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& teacher : TeachersOf(context, school)) {
        const int64_t id = DemoDatabase::toInt(teacher[0]);
        const Activity activity = ActivityOf(context, kHimself, id, period);
        if (KindOf(activity) != kind)
            continue;
        auto* row = new vqJson();
        row->setInt64("user_id", id);
        // For kind 1 the phone and name go into a nested "teacher" object beside the counts; for
        // kinds 2 and 3 they sit directly in the row, without counts.
        vqJson* who = kind == 1 ? row->getObject("teacher", true) : row;
        who->setStdString("phone_no", DemoPersonalData::MaskedLoginName(teacher[1]));
        who->setStdString("uname", teacher[2]);
        if (kind == 1) {
            row->setInt64("days_cnt", activity.days);
            row->setInt64("cnt_login", activity.count);
        }
        body.appendObjectToArray("data", row, true);
    }
    return JsonReply(body);
}

DemoReply todaySummary(const DemoRequest& request, DemoContext& context) {
    return ClassSummary(request, context, DayOf(request), true);
}

DemoReply todayList(const DemoRequest& request, DemoContext& context) {
    return ClassList(request, context, DayOf(request));
}

DemoReply periodSummary(const DemoRequest& request, DemoContext& context) {
    return ClassSummary(request, context, PeriodOf(request), false);
}

DemoReply periodList(const DemoRequest& request, DemoContext& context) {
    return ClassList(request, context, PeriodOf(request));
}

DemoReply schoolPeriodSummary(const DemoRequest& request, DemoContext& context) {
    const int64_t school = request.intParam("school_id");
    const Period period = PeriodOf(request);
    if (!IsSchoolAdmin(context, school))
        return ErrorReply(kResultNotAllowed, "Only the school's administrators see its teachers' sign-ins.");
    if (!period.valid())
        return ErrorReply(kResultBadRequest, "The dates are yyyy-mm-dd, the first not after the second.");
    int64_t teachers = 0, inPeriod = 0, never = 0;
    for (const DbRow& teacher : TeachersOf(context, school)) {
        const Activity activity = ActivityOf(context, kHimself, DemoDatabase::toInt(teacher[0]), period);
        ++teachers;
        inPeriod += activity.days > 0;
        never += !activity.ever;
    }
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setInt64("teacher_cnt", teachers);
    data->setInt64("days_login_cnt", inPeriod);
    // Those who never signed in are part of this number too: 20 teachers, 12 signed in and 3
    // never, gives 12, 8 and 3.
    data->setInt64("days_unlogin_cnt", teachers - inPeriod);
    data->setInt64("unlogin_cnt", never);
    return JsonReply(body);
}

DemoReply schoolPeriodList(const DemoRequest& request, DemoContext& context) {
    return SchoolList(request, context, PeriodOf(request), request.intParam("sql_type"));
}

// The teachers who never signed in.
DemoReply schoolNeverSignedIn(const DemoRequest& request, DemoContext& context) {
    // The dates only have to pass the validity check. Kind 3 means no sign-in at any time, so
    // every valid period gives the same list.
    return SchoolList(request, context, {"1970-01-01", "1970-01-01"}, 3);
}

}  // namespace

// The routes ask only for a session; whether the caller may see the class or school named in the
// request is decided inside the handlers, so a new handler needs its own check.
void AddClassMgrStatisticsRoutes(DemoRouter& router) {
    router.add("POST", "/platform/class/todayloginstat", DemoAccess::Session, todaySummary);
    router.add("POST", "/platform/class/todaylogindaily", DemoAccess::Session, todayList);
    router.add("POST", "/platform/class/clslogindaystat", DemoAccess::Session, periodSummary);
    router.add("POST", "/platform/class/clslogindailydays", DemoAccess::Session, periodList);
    router.add("POST", "/platform/school/schtchlogindaystat", DemoAccess::Session, schoolPeriodSummary);
    router.add("POST", "/platform/school/schtchlogindailydays", DemoAccess::Session, schoolPeriodList);
    router.add("POST", "/platform/school/schtchunlogin", DemoAccess::Session, schoolNeverSignedIn);
}

}  // namespace demo
