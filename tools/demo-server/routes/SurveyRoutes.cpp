// The first-design survey service: the surveys a user received (one per receiving zone, with his submit
// time) and published, paged back in publish time. Times are the local-time seconds the service sends.
// A national administrator of the surveys app also lists the surveys sent to areas. Teachers publish to
// the classes they teach and the schools they run.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <map>
#include <ctime>
#include <memory>
#include <set>
#include <cstdint>
#include <string>
#include <vector>

namespace demo {
namespace {

// The longest page of inbox and outbox: pageClause clamps "step" to -30..-1, so a request gets
// from 1 to 30 surveys.
constexpr int64_t kMaxStep = 30;
// Counted in bytes, as std::string::size() does: a title in three-byte UTF-8 characters holds at
// most 133 of them.
constexpr size_t kMaxTitleBytes = 400;
// Bounds each long text field of a request (content, questions, id lists, answers). The size is
// tested before the text is parsed, so an oversized field costs no parsing.
constexpr size_t kMaxFieldBytes = 200000;
constexpr size_t kMaxQuestions = 50;
constexpr size_t kMaxOptions = 200;
constexpr size_t kMaxReceiverIds = 100;
constexpr int64_t kTeacherRole = 3;
// Role bits of "tag_filter".
constexpr int64_t kStudentBit = 0x02;
// The bits combine: a filter of 0x06 reaches the students and their parents but no teachers.
constexpr int64_t kParentBit = 0x04;
// A mask of four bits, 0x08 to 0x40. addZoneReceivers tests it as a whole, so one of these bits
// brings in the same teachers as all four together.
constexpr int64_t kTeacherBits = 0x78;
constexpr int kSurveysAppId = 1026;
// "recv_range" of a survey sent to areas.
constexpr int64_t kAreasRange = 100;

// surveyObject reads these columns by position, so their order is fixed: s.id is row[0] and
// s.recv_to is row[7]. A query that needs more columns appends them after these, as inbox does
// with row[8] and row[9]. A column inserted in the middle would shift the values under the wrong
// keys.
const char* const kSurveyColumns =
    "s.id, s.title, s.pub_time, s.expire_time, s.tag_open, s.publisher, s.recv_range, s.recv_to";

// Builds the part that inbox and outbox entries share from the first seven columns of
// kSurveyColumns. "recv_to" is left to outbox, which turns it into "to". The caller adds its own
// members before it hands the object to appendObjectToArray.
vqJson* surveyObject(const DbRow& row) {
    auto* survey = new vqJson();
    survey->setStdString("survey_id", row[0]);
    survey->setStdString("title", row[1]);
    survey->setInt64("pub_time", DemoDatabase::toInt(row[2]));
    survey->setInt64("expire_time", DemoDatabase::toInt(row[3]));
    survey->setInt64("tag_open", DemoDatabase::toInt(row[4]));
    survey->setInt64("publisher", DemoDatabase::toInt(row[5]));
    survey->setInt64("recv_range", DemoDatabase::toInt(row[6]));
    return survey;
}

// {"detail": [...]} of a stored array; empty when it does not parse.
std::unique_ptr<vqJson> arrayOf(const char* key, const std::string& stored) {
    auto holder = std::make_unique<vqJson>();
    // The stored text is a bare array, so it is wrapped in an object under the key before parsing:
    // key "to" and text [3,4] become {"to":[3,4]}. An empty column counts as an empty array.
    // Callers see text that does not parse as a missing member, which is how readFilter, submit
    // and blankAnswers tell bad input from an empty list.
    if (!holder->parse(("{\"" + std::string(key) + "\":" + (stored.empty() ? "[]" : stored) + "}").c_str()))
        holder->clear(true);
    return holder;
}

// The page before "start" (0: the newest), as many as the negative "step" asks.
std::string pageClause(const DemoRequest& request, DbValues* values) {
    // Clamped before it is negated: the most negative number has no opposite.
    const int64_t step = -std::clamp<int64_t>(request.intParam("step"), -kMaxStep, -1);
    // Worked through: "step" -50 is clamped to -30 and gives LIMIT 30, while 0 or a positive step
    // becomes -1 and gives LIMIT 1. A client pages back by sending the "pub_time" of the last
    // survey it holds as "start"; the comparison is strict, so that survey does not come again.
    const int64_t start = request.intParam("start");
    std::string clause;
    if (start > 0) {
        clause = " AND s.pub_time < ?";
        // Appended to the values the caller has already put in, so the caller's own placeholders
        // must come earlier in the statement than this clause. The explicit type picks the integer
        // alternative of the value.
        values->emplace_back(std::in_place_type<int64_t>, start);
    }
    // The bound is a number clamped here, written into the statement as such.
    return clause + " ORDER BY s.pub_time DESC, s.id LIMIT " + std::to_string(step);
}

// Joins the surveys to the user's receiver rows, so a survey that reached him through two classes
// is listed twice, each time with that zone's id and submit time. A submit time of 0 tells the
// client that he has not answered there.
DemoReply inbox(const DemoRequest& request, DemoContext& context) {
    DbValues values{context.userId};
    const std::string sql =
        std::string("SELECT ") + kSurveyColumns +
        ", r.zone_id, r.submit_time FROM older_surveys s JOIN older_survey_receivers r ON "
        "r.survey_id = s.id WHERE r.user_id = ? AND s.deleted = 0" +
        pageClause(request, &values);
    vqJson body;
    // Set before the loop so that a user without surveys gets an empty "survey_info" array and not
    // a reply without the member.
    body.setEmptyArray("survey_info");
    for (const DbRow& row : context.db.select(sql.c_str(), values)) {
        vqJson* survey = surveyObject(row);
        const int64_t zone = DemoDatabase::toInt(row[8]);
        survey->setInt64("zone_id", zone);
        // For a survey sent to areas the receiver row's zone is repeated as "area_id"; other
        // surveys carry "zone_id" alone.
        if (DemoDatabase::toInt(row[6]) == kAreasRange)
            survey->setInt64("area_id", zone);
        survey->setInt64("submit_time", DemoDatabase::toInt(row[9]));
        body.appendObjectToArray("survey_info", survey, true);
    }
    return JsonReply(body);
}

// Two lists share this route. Without "province" it is the user's own published surveys; with it,
// whatever its value, the surveys sent to areas by anyone. The chosen condition has one
// placeholder, and its value is pushed before pageClause may add a second, which keeps values and
// placeholders in step.
DemoReply outbox(const DemoRequest& request, DemoContext& context) {
    DbValues values;
    std::string where;
    if (request.has("province")) {
        // The area tab: only for those who hold the app over the whole platform.
        if (!HasPlatformWidePower(context, kSurveysAppId))
            return ErrorReply(kResultBadRequest, "The surveys of the area are not yours to see.");
        where = "s.recv_range = ?";
        values.emplace_back(std::in_place_type<int64_t>, kAreasRange);
    } else {
        where = "s.publisher = ?";
        values.emplace_back(std::in_place_type<int64_t>, context.userId);
    }
    const std::string sql = std::string("SELECT ") + kSurveyColumns + " FROM older_surveys s WHERE " + where +
                            " AND s.deleted = 0" + pageClause(request, &values);
    vqJson body;
    body.setEmptyArray("survey_info");
    for (const DbRow& row : context.db.select(sql.c_str(), values)) {
        vqJson* survey = surveyObject(row);
        std::vector<int> zones;
        // The zones come from the survey's own "recv_to" list when that holds any. Otherwise they
        // are gathered from the receiver rows, so a survey without a stored list still shows where
        // it went.
        std::unique_ptr<vqJson> published = arrayOf("to", row[7]);
        published->getIntVector("to", &zones);
        // The range is settled once, before the first pass, so pushing into zones inside the loop
        // does not disturb it. When zones was filled from "recv_to" the loop runs over an empty
        // DbRows and no query is made.
        for (const DbRow& zone :
             zones.empty() ? context.db.select("SELECT DISTINCT zone_id FROM older_survey_receivers WHERE "
                                               "survey_id = ? ORDER BY zone_id",
                                               {row[0]})
                           : DbRows())
            zones.push_back(static_cast<int>(DemoDatabase::toInt(zone[0])));
        survey->addIntVector("to", &zones);
        body.appendObjectToArray("survey_info", survey, true);
    }
    return JsonReply(body);
}

// The present as local wall-clock seconds: the UTC count plus the zone's offset. On a server at
// UTC+8 a UTC count of 1000000 gives 1028800. publish stamps "pub_time" with it and submit
// compares "expire_time" with it, so all survey times must be on this clock; a plain time() value
// mixed in would be off by the offset.
int64_t localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(now) + local.tm_gmtoff;
}

// The ids of a JSON array of numbers; false when it is not one or too long.
bool readIds(const std::string& text, std::vector<int>* ids) {
    vqJson holder;
    if (text.size() > kMaxFieldBytes || !holder.parse(("{\"ids\":" + text + "}").c_str()))
        return false;
    std::vector<vqJsonNode*>* elements = holder.getArray("ids");
    // Tested before the ints are copied out, which keeps a long list from turning into many
    // database lookups in publish.
    if (!elements || elements->size() > kMaxReceiverIds)
        return false;
    holder.getIntVector("ids", ids);
    // An element that yields no int leaves ids shorter than the array. Comparing the two sizes
    // refuses the whole list instead of quietly dropping that receiver.
    return ids->size() == elements->size();
}

// Questions of a known type, each with options, at most the editor's number.
bool soundQuestions(const std::string& text) {
    // Checks the question list before publish stores it as text. Later readers parse that text
    // again and index into it, so what passes here is what submit, readFilter and addAnswerCounts
    // have to work with.
    vqJson holder;
    if (text.size() > kMaxFieldBytes || !holder.parse(("{\"detail\":" + text + "}").c_str()))
        return false;
    std::vector<vqJsonNode*>* questions = holder.getArray("detail");
    if (!questions || questions->empty() || questions->size() > kMaxQuestions)
        return false;
    // A null element or one that is not an object falls through as type 0 and fails the range
    // test. One bad question refuses the whole survey.
    return std::all_of(questions->begin(), questions->end(), [](vqJsonNode* node) {
        vqJson* question = node ? node->getObject() : nullptr;
        const int64_t type = question ? question->getInt("question_type", 0) : 0;
        std::vector<vqJsonNode*>* options = question ? question->getArray("options_body") : nullptr;
        return type >= 1 && type <= 3 && options && !options->empty() && options->size() <= kMaxOptions;
    });
}

// The users a zone reaches with the roles of the filter; false when the publisher may not address it.
bool addZoneReceivers(DemoContext& context, int64_t zone, int64_t filter,
                      std::vector<std::pair<int64_t, int64_t>>* out) {
    // The zone id alone does not say what it is: an id found among the classes is a class, any
    // other is taken for a school. The choice decides both who may publish there and which column
    // the receivers are searched by.
    const bool isClass = !context.db.selectOne("SELECT 1 FROM classes WHERE id = ?", {zone}, "").empty();
    // For a class, either teaching it or being an administrator of its school is enough; the
    // numbered placeholders let both halves of the UNION use the same two values. For a school,
    // the publisher must be an administrator of that very school. An id that is neither a class
    // nor a school fails here as well, since no administrator's school matches it.
    const std::string allowed =
        isClass
            ? context.db.selectOne(
                  "SELECT 1 FROM teaching WHERE teacher_id = ?1 AND class_id = ?2 UNION SELECT 1 FROM users "
                  "u "
                  "JOIN classes c ON c.school_id = u.school_id WHERE u.id = ?1 AND u.school_admin = 1 AND "
                  "c.id = ?2",
                  {context.userId, zone}, "")
            : context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND school_admin = 1 AND school_id = ?",
                                   {context.userId, zone}, "");
    if (allowed.empty())
        return false;
    // Taken from two fixed names and never from the request, which is why it can be joined into
    // the statement text while the zone itself stays a bound value.
    const char* column = isClass ? "class_id" : "school_id";
    // One query per role group, each with a single placeholder for the zone. A class with filter
    // 0x06 runs two: its students, then the parents of its students.
    std::vector<std::string> queries;
    if (filter & kStudentBit)
        queries.push_back(std::string("SELECT id FROM users WHERE role = 1 AND ") + column + " = ?");
    if (filter & kParentBit)
        queries.push_back(
            std::string("SELECT p.parent_id FROM parents p JOIN users u ON u.id = p.child_id WHERE u.") +
            column + " = ?");
    if (filter & kTeacherBits)
        queries.push_back(isClass ? "SELECT teacher_id FROM teaching WHERE class_id = ?"
                                  : "SELECT id FROM users WHERE role = 3 AND school_id = ?");
    for (const std::string& sql : queries) {
        // Adds (user, zone) pairs without removing repeats. A parent with two children in one
        // class appears twice, which the INSERT OR IGNORE in publish has to cope with.
        for (const DbRow& row : context.db.select(sql.c_str(), {zone}))
            out->emplace_back(DemoDatabase::toInt(row[0]), zone);
    }
    return true;
}

// Works in two stages: it checks the fields and gathers the complete list of receivers first, and
// writes only when nothing was refused. A request that names one good class and one foreign class
// therefore stores nothing.
DemoReply publish(const DemoRequest& request, DemoContext& context) {
    if (DemoDatabase::toInt(context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId},
                                                 "0")) != kTeacherRole)
        return ErrorReply(kResultNotAllowed, "Only teachers publish surveys.");
    const std::string title = request.param("title");
    const std::string content = request.param("content");
    const std::string detail = request.param("detail");
    const int64_t start = request.intParam("start");
    const int64_t expire = request.intParam("expire");
    const int64_t filter = request.intParam("tag_filter");
    const int64_t tagOpen = request.intParam("tag_open");
    // "tag_open" must be 1 to 3; 1 keeps the results to the publisher, as detail and respondents
    // test it. The filter needs at least one known role bit: 0x01 alone is refused, 0x05 passes
    // because of its parent bit. The period must have a length, so equal start and expire are
    // refused.
    if (title.empty() || title.size() > kMaxTitleBytes || content.size() > kMaxFieldBytes ||
        expire <= start || tagOpen < 1 || tagOpen > 3 ||
        (filter & (kStudentBit | kParentBit | kTeacherBits)) == 0)
        return ErrorReply(kResultBadRequest,
                          "The survey's title, period, visibility or roles are not sound.");
    if (!soundQuestions(detail))
        return ErrorReply(kResultBadRequest, "The survey's questions are not sound.");
    std::vector<int> zones, users;
    // Either list may be absent, but one that is present must be readable, and together they must
    // name at least one receiver. An absent list leaves its vector empty.
    if ((request.has("to") && !readIds(request.param("to"), &zones)) ||
        (request.has("touser") && !readIds(request.param("touser"), &users)) ||
        (zones.empty() && users.empty()))
        return ErrorReply(kResultBadRequest, "The survey names no receivers it may reach.");
    // Pairs of (user id, zone id). The zone becomes part of the receiver row, and a receiver later
    // has to name it to open or answer the survey.
    std::vector<std::pair<int64_t, int64_t>> receivers;
    for (int zone : zones) {
        if (!addZoneReceivers(context, zone, filter, &receivers))
            return ErrorReply(kResultNotAllowed, "The survey names a zone you do not teach or run.");
    }
    // Single users only of the publisher's own school.
    for (int user : users) {
        if (context.db
                .selectOne(
                    "SELECT 1 FROM users u JOIN users me ON me.id = ? WHERE u.id = ? AND u.school_id = "
                    "me.school_id AND me.school_id <> 0",
                    {context.userId, static_cast<int64_t>(user)}, "")
                .empty())
            return ErrorReply(kResultNotAllowed, "The survey names a user outside your school.");
        // A user named singly is stored under zone 0. Such a row belongs to no class, so
        // zonePlaces gives it no school or area.
        receivers.emplace_back(user, 0);
    }
    // Publisher and running number: when user 7 publishes and 12 surveys are stored, the id is
    // "s-7-13". The count includes deleted surveys, because deleteSurvey only marks them. Removing
    // rows from the table would lower the count and bring back numbers already given out.
    const std::string id =
        "s-" + std::to_string(context.userId) + "-" +
        std::to_string(
            DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM older_surveys", {}, "0")) + 1);
    // The survey and its receiver rows are written in one transaction, so that a survey does not
    // stand without the people it was sent to. A false from the lambda reports a failed write.
    const bool stored = context.db.transaction([&] {
        if (!context.db.run(
                "INSERT INTO older_surveys(id, title, description, pub_time, expire_time, publisher, "
                "tag_open, recv_range, tag_filter, detail) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {id, title, content, localNow(), expire, context.userId, tagOpen,
                 request.intParam("recv_range"), filter, detail}))
            return false;
        // Stops at the first insert that fails and passes false on. A repeated pair that the
        // table's key rejects is ignored and does not count as a failure.
        return std::all_of(receivers.begin(), receivers.end(),
                           [&](const std::pair<int64_t, int64_t>& receiver) {
                               return context.db.run(
                                   "INSERT OR IGNORE INTO older_survey_receivers(survey_id, user_id, "
                                   "zone_id) VALUES(?, ?, ?)",
                                   {id, receiver.first, receiver.second});
                           });
    });
    if (!stored)
        return ErrorReply(kResultBadRequest, "The survey could not be stored; send it again.");
    vqJson body;
    body.setStdString("survey_id", id);
    return JsonReply(body);
}

// The first row of a query; empty when there is none.
DbRow firstRow(DemoContext& context, const char* sql, const DbValues& values) {
    // Callers must test the size of the result before they index it, since a missing row comes
    // back as a row without columns.
    DbRows rows = context.db.select(sql, values);
    return rows.empty() ? DbRow() : rows.front();
}

// The zone has to match as well: a user who got the survey in class 11 is not a receiver in class
// 12. Deleted surveys have no receivers here, which closes detail and submit for them.
bool isReceiverIn(DemoContext& context, const std::string& id, int64_t zone) {
    return !context.db
                .selectOne(
                    "SELECT 1 FROM older_survey_receivers r JOIN older_surveys s ON s.id = r.survey_id "
                    "WHERE r.survey_id = ? AND r.user_id = ? AND r.zone_id = ? AND s.deleted = 0",
                    {id, context.userId, zone}, "")
                .empty();
}

// Guards the result routes and deletion. A deleted survey has no publisher in this sense, so once
// it is deleted its statistics can no longer be opened and a second deletion is refused.
bool isPublisher(DemoContext& context, const std::string& id) {
    return !context.db
                .selectOne("SELECT 1 FROM older_surveys WHERE id = ? AND publisher = ? AND deleted = 0",
                           {id, context.userId}, "")
                .empty();
}

// The objects of an array member, in order.
std::vector<vqJson*> objectsOf(vqJson* holder, const char* key) {
    // Elements that are null or not objects are skipped, and a null holder or a missing array
    // gives an empty vector, so callers can loop without checks. Because of the skipping, a
    // position in the result may differ from the position in the array; submit indexes the array
    // itself for that reason. The pointers belong to the holder and are good only while it lives.
    std::vector<vqJson*> objects;
    std::vector<vqJsonNode*>* array = holder ? holder->getArray(key) : nullptr;
    for (size_t i = 0; array && i < array->size(); ++i)
        if (vqJson* object = (*array)[i] ? (*array)[i]->getObject() : nullptr)
            objects.push_back(object);
    return objects;
}

// The answer filters of a statistics request: the "question_idx"-th single-choice question of the
// survey must have been answered with option "option_idx". Unknown questions match nobody.
struct AnswerFilter {
    // The conditions are joined by "and" in passes. An empty list with bad false means no filter
    // at all, and everyone passes.
    std::vector<std::pair<int64_t, int64_t>> chosen;  // (question id, option id)
    bool bad = false;
};

// Together with kMaxFilterBytes this bounds the work of passes, which goes through a respondent's
// answers once for each condition.
constexpr size_t kMaxFilters = 5;
constexpr size_t kMaxFilterBytes = 2000;
// Sent in place of an empty result by surveyCount, respondentPage and blankUsers, so the client
// can tell "nothing there" or "no further page" from a refused request.
constexpr int kNoData = 101;

// Turns the filter text into pairs of question and option ids. It needs the survey's questions
// under "detail" in the given object, so detail must have moved them into the reply body before it
// calls this.
AnswerFilter readFilter(const std::string& text, vqJson* questions) {
    AnswerFilter filter;
    if (text.empty())
        return filter;
    // An overlong text is replaced by "x", which is not JSON, so it takes the same path as text
    // that does not parse and sets bad.
    std::unique_ptr<vqJson> given = arrayOf("c", text.size() > kMaxFilterBytes ? "x" : text);
    std::vector<vqJsonNode*>* entries = given->getArray("c");
    if (!entries || entries->size() > kMaxFilters) {
        filter.bad = true;
        return filter;
    }
    // The ids of the single-choice questions in survey order, because "question_idx" counts these
    // alone. With questions 1, 2 and 3 of types 1, 3 and 1, the list is {1, 3}, and "question_idx"
    // 2 means question 3.
    std::vector<int64_t> singles;
    for (vqJson* question : objectsOf(questions, "detail"))
        if (question->getInt("question_type", 0) == 1)
            singles.push_back(question->getInt("question_id", 0));
    for (vqJson* entry : objectsOf(given.get(), "c")) {
        const int64_t index = entry->getInt("question_idx", 0);
        const bool known = index >= 1 && index <= static_cast<int64_t>(singles.size());
        // The index is 1-based, hence the minus 1. The -1 for an unknown question matches no
        // stored answer, as submit accepts question ids from 1 up. The condition is kept and not
        // dropped, since dropping it would widen the result to everyone.
        filter.chosen.emplace_back(known ? singles[static_cast<size_t>(index - 1)] : -1,
                                   entry->getInt("option_idx", 0));
    }
    return filter;
}

// Every condition must be met, and a condition is met when one of the picked options is the wanted
// one. With the filter {(1, 2), (3, 1)}, a respondent who chose option 2 in question 1 but option
// 4 in question 3 is left out. Without conditions the answers are not looked at.
bool passes(const AnswerFilter& filter, vqJson* answers) {
    for (const auto& [question, option] : filter.chosen) {
        bool found = false;
        for (vqJson* answer : objectsOf(answers, "detail"))
            if (answer->getInt("question_id", 0) == question)
                for (vqJson* picked : objectsOf(answer, "options_body"))
                    found = found || picked->getInt("option_id", 0) == option;
        if (!found)
            return false;
    }
    return true;
}

using ZoneAnswers = std::vector<std::pair<int64_t, std::unique_ptr<vqJson>>>;

// Where a receiving zone lies: the class's school and the school's province, city and county.
struct ZonePlace {
    int64_t school = 0;
    int64_t province = 0;
    int64_t city = 0;
    int64_t county = 0;
};

// Maps each zone that has receivers to its place. Scope tests and row keys both rest on this map,
// so a zone absent from it is not counted in the statistics.
std::map<int64_t, ZonePlace> zonePlaces(DemoContext& context, const std::string& id) {
    std::map<int64_t, ZonePlace> places;
    // The LEFT JOINs keep zones that are not classes, such as zone 0 of singly named users;
    // COALESCE turns their missing school and areas into 0. Such zones count as long as the
    // request narrows by no school or area.
    const DbRows rows = context.db.select(
        "SELECT DISTINCT r.zone_id, COALESCE(c.school_id, 0), COALESCE(s.province, 0), COALESCE(s.city, 0), "
        "COALESCE(s.county, 0) FROM older_survey_receivers r LEFT JOIN classes c ON c.id = r.zone_id LEFT "
        "JOIN "
        "schools s ON s.id = c.school_id WHERE r.survey_id = ? LIMIT 2000",
        {id});
    for (const DbRow& row : rows)
        places[DemoDatabase::toInt(row[0])] = {DemoDatabase::toInt(row[1]), DemoDatabase::toInt(row[2]),
                                               DemoDatabase::toInt(row[3]), DemoDatabase::toInt(row[4])};
    return places;
}

// The area fields of a request that narrow it (a value above 0; -1 asks for one row per area instead).
struct Scope {
    // 0 leaves a level open. The order of the fields matters, because of() fills them by position.
    int64_t zone = 0;
    int64_t classId = 0;
    int64_t school = 0;
    int64_t province = 0;
    int64_t city = 0;
    int64_t county = 0;

    static Scope of(const DemoRequest& request) {
        // Values below 0 become 0. The -1 that asks for one row per area thus does not narrow, and
        // rowLevelOf reads it from the request itself.
        auto narrowing = [&](const char* key) { return std::max<int64_t>(0, request.intParam(key)); };
        return {narrowing("zone_id"),  narrowing("class_id"), narrowing("school"),
                narrowing("province"), narrowing("city"),     narrowing("county")};
    }
    bool holds(int64_t zoneId, const ZonePlace& place) const {
        // The given levels must all fit. With province 3 and city 7 a class in city 7 of province
        // 3 fits, while a class in another city of province 3 does not. "zone_id" and "class_id"
        // are both compared with the zone, so two different values there select nothing.
        auto fits = [](int64_t wanted, int64_t value) { return wanted == 0 || wanted == value; };
        return fits(zone, zoneId) && fits(classId, zoneId) && fits(school, place.school) &&
               fits(province, place.province) && fits(city, place.city) && fits(county, place.county);
    }
};

// The survey's zones within the scope.
std::set<int64_t> zonesIn(DemoContext& context, const std::string& id, const Scope& scope) {
    std::set<int64_t> zones;
    for (const auto& [zone, place] : zonePlaces(context, id))
        if (scope.holds(zone, place))
            zones.insert(zone);
    return zones;
}

// The submitted answers of the survey's receivers in the zones that pass the filter, with the zone each
// came from.
ZoneAnswers submittedAnswers(DemoContext& context, const std::string& id, const std::set<int64_t>& zones,
                             const AnswerFilter& filter) {
    // Zones and filter are applied here and not in the statement, since the answers are stored as
    // JSON text that has to be parsed first. One entry is kept per receiver row: a user who
    // answered in two zones counts twice.
    ZoneAnswers kept;
    const DbRows rows = context.db.select(
        "SELECT zone_id, answers FROM older_survey_receivers WHERE survey_id = ? AND submit_time > 0 LIMIT "
        "10000",
        {id});
    for (const DbRow& row : rows) {
        const int64_t zone = DemoDatabase::toInt(row[0]);
        if (zones.count(zone) == 0)
            continue;
        // Answers that do not parse give an object without "detail". They still count as submitted
        // when there is no filter, and fail as soon as there is a condition.
        std::unique_ptr<vqJson> answers = arrayOf("detail", row.size() < 2 ? "" : row[1]);
        if (passes(filter, answers.get()))
            kept.emplace_back(zone, std::move(answers));
    }
    return kept;
}

// How often each option was chosen by the answers ("cnt_submit" on the option) and how many respondents
// answered each question ("cnt_submit" on the question).
void addAnswerCounts(const ZoneAnswers& answers, vqJson* body) {
    // Picks by question id and then option id; answered counts the answers per question. If three
    // respondents pick options 1, 1 and 2 of question 5, chosen[5] is {1: 2, 2: 1} and answered[5]
    // is 3. Where several options may be picked, the option counts can add up to more than the
    // question's count.
    std::map<int64_t, std::map<int64_t, int64_t>> chosen;
    std::map<int64_t, int64_t> answered;
    for (const auto& entry : answers) {
        for (vqJson* answer : objectsOf(entry.second.get(), "detail")) {
            const int64_t question = answer->getInt("question_id", 0);
            ++answered[question];
            for (vqJson* option : objectsOf(answer, "options_body"))
                ++chosen[question][option->getInt("option_id", 0)];
        }
    }
    // Writes the counts into the questions already in the body. The [] of a map gives 0 for a
    // missing key, so questions and options that nobody chose get a "cnt_submit" of 0 and are not
    // left without one.
    for (vqJson* question : objectsOf(body, "detail")) {
        const int64_t questionId = question->getInt("question_id", 0);
        question->setInt64("cnt_submit", answered[questionId]);
        for (vqJson* option : objectsOf(question, "options_body"))
            option->setInt64("cnt_submit", chosen[questionId][option->getInt("option_id", 0)]);
    }
}

// Counts receiver rows, whether or not they have submitted. receiverCount sums them over the zones
// in scope and surveyCount groups them into rows.
std::map<int64_t, int64_t> receiversPerZone(DemoContext& context, const std::string& id) {
    std::map<int64_t, int64_t> counts;
    for (const DbRow& row : context.db.select("SELECT zone_id, COUNT(*) FROM older_survey_receivers WHERE "
                                              "survey_id = ? GROUP BY zone_id LIMIT 2000",
                                              {id}))
        counts[DemoDatabase::toInt(row[0])] = DemoDatabase::toInt(row[1]);
    return counts;
}

// A user who received the survey in two of the zones counts twice, in line with submittedAnswers,
// which also works by receiver row.
int64_t receiverCount(DemoContext& context, const std::string& id, const std::set<int64_t>& zones) {
    int64_t count = 0;
    for (const auto& [zone, receivers] : receiversPerZone(context, id))
        count += zones.count(zone) ? receivers : 0;
    return count;
}

// The questions, the description and the counts, for a receiver of the zone or the publisher; with
// "state" 1 also how the respondents answered, for the publisher and, where the results are open
// ("tag_open" other than 1), for the receivers. The publisher may narrow the counts to one zone and to
// the respondents who answered single-choice questions a given way ("field_cond").
DemoReply detail(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("survey_id");
    const int64_t zone = request.intParam("zone_id");
    const bool publisher = isPublisher(context, id);
    if (!isReceiverIn(context, id, zone) && !publisher)
        return ErrorReply(kResultNotAllowed, "The survey is not yours to see.");
    // The access check has to come first, as this query would also return the text of a deleted
    // survey; isReceiverIn and isPublisher both refuse those.
    const DbRow row =
        firstRow(context, "SELECT description, detail, tag_open FROM older_surveys WHERE id = ?", {id});
    if (row.size() < 3)
        return ErrorReply(kResultBadRequest, "The survey is no longer there.");
    vqJson body;
    body.setStdString("content", row[0]);
    // Moves the "detail" array out of the temporary object into the reply, which from here on
    // holds the questions. Both readFilter and addAnswerCounts work on them there.
    body.moveNodesFrom(nullptr, arrayOf("detail", row[1]).get());
    // A receiver gets an open scope and an empty filter whatever the request says, so his counts
    // cover the whole survey and he cannot single out a class or a group of respondents.
    const std::set<int64_t> counted = zonesIn(context, id, publisher ? Scope::of(request) : Scope());
    const AnswerFilter filter = publisher ? readFilter(request.param("field_cond"), &body) : AnswerFilter();
    if (filter.bad)
        return ErrorReply(kResultBadRequest, "The answer filter does not parse.");
    const ZoneAnswers answers = submittedAnswers(context, id, counted, filter);
    if (request.intParam("state") == 1 && (DemoDatabase::toInt(row[2]) != 1 || publisher))
        addAnswerCounts(answers, &body);
    // "cnt_send" follows the scope but not the filter, while "cnt_submit" follows both. With 30
    // receivers, 20 answers and a filter that 8 of them pass, the reply says 30 and 8.
    body.setInt64("cnt_send", receiverCount(context, id, counted));
    body.setInt64("cnt_submit", static_cast<int64_t>(answers.size()));
    return JsonReply(body);
}

// The areas a count request wants one row each of: the level asked with -1, else the level below the
// narrowest one given; none below a zone.
enum class RowLevel { kNone, kZone, kSchool, kProvince, kCity, kCounty };

// Decides what one row of surveyCount stands for. An explicit -1 wins over the narrowing values,
// and of several -1 the first in this order is taken: zone or class, school, province, city,
// county.
RowLevel rowLevelOf(const DemoRequest& request) {
    auto each = [&](const char* key) { return request.intParam(key) == -1; };
    if (each("zone_id") || each("class_id"))
        return RowLevel::kZone;
    if (each("school"))
        return RowLevel::kSchool;
    if (each("province"))
        return RowLevel::kProvince;
    if (each("city"))
        return RowLevel::kCity;
    if (each("county"))
        return RowLevel::kCounty;
    // Without a -1, the tests run from the narrowest level up and the first given one decides.
    // Province 3 alone gives a row per city, province 3 with city 7 a row per county, and a school
    // a row per class. Tested the other way round, the province would hide the city.
    const Scope scope = Scope::of(request);
    if (scope.zone != 0 || scope.classId != 0)
        return RowLevel::kNone;
    if (scope.school != 0)
        return RowLevel::kZone;
    if (scope.county != 0)
        return RowLevel::kSchool;
    if (scope.city != 0)
        return RowLevel::kCounty;
    return scope.province != 0 ? RowLevel::kCity : RowLevel::kNone;
}

// The key that rows are summed under. Zones with the same key fall into one row: classes 11 and 12
// of school 5 keep the keys 11 and 12 at zone level but share the key 5 at school level.
int64_t rowKey(RowLevel level, int64_t zone, const ZonePlace& place) {
    switch (level) {
        case RowLevel::kZone:
            return zone;
        case RowLevel::kSchool:
            return place.school;
        case RowLevel::kProvince:
            return place.province;
        case RowLevel::kCity:
            return place.city;
        case RowLevel::kCounty:
            return place.county;
        default:
            return 0;
    }
}

// Classes and schools by their names; areas the client names from its own area table.
std::string rowName(DemoContext& context, RowLevel level, int64_t key) {
    if (level == RowLevel::kZone)
        return context.db.selectOne("SELECT name FROM classes WHERE id = ?", {key}, "");
    if (level == RowLevel::kSchool)
        return context.db.selectOne("SELECT name FROM schools WHERE id = ?", {key}, "");
    // For provinces, cities and counties "area_name" stays empty and "area_id" alone tells the
    // client which area is meant.
    return std::string();
}

// The option chosen for the survey's first score question (six options), 0 when none.
int64_t scoreChoice(vqJson* answers, vqJson* questions) {
    // Returns the first option picked for a question of "content_type" 1. When such a question was
    // left without a pick, the search goes on to the next one of that kind. The score is the
    // option's id itself.
    for (vqJson* question : objectsOf(questions, "detail"))
        if (question->getInt("content_type", 0) == 1)
            for (vqJson* answer : objectsOf(answers, "detail"))
                if (answer->getInt("question_id", 0) == question->getInt("question_id", 0))
                    for (vqJson* option : objectsOf(answer, "options_body"))
                        return option->getInt("option_id", 0);
    return 0;
}

// One row per area of the level asked for within the request's scope, with its receivers, the respondents
// who pass the filter and their summed score choices; the publisher's only.
DemoReply surveyCount(const DemoRequest& request, DemoContext& context) {
    // Receivers and answers are each counted by zone and then folded into rows of the wanted
    // level. The cheap refusals, for the wrong user, no level or a bad filter, come before the
    // answers are read.
    const std::string id = request.param("survey_id");
    if (!isPublisher(context, id))
        return ErrorReply(kResultNotAllowed, "The survey's results are not yours to see.");
    const RowLevel level = rowLevelOf(request);
    if (level == RowLevel::kNone)
        return ErrorReply(kNoData, "No rows at that level.");
    const DbRow survey = firstRow(context, "SELECT detail FROM older_surveys WHERE id = ?", {id});
    std::unique_ptr<vqJson> questions = arrayOf("detail", survey.empty() ? "" : survey[0]);
    const AnswerFilter filter = readFilter(request.param("field_cond"), questions.get());
    if (filter.bad)
        return ErrorReply(kResultBadRequest, "The answer filter does not parse.");
    // places must hold each zone in zones, because the at() below throws for a missing key. That
    // is so because zonesIn draws its zones from the same zonePlaces query.
    const std::map<int64_t, ZonePlace> places = zonePlaces(context, id);
    const std::set<int64_t> zones = zonesIn(context, id, Scope::of(request));
    const ZoneAnswers answers = submittedAnswers(context, id, zones, filter);
    if (answers.empty())
        return ErrorReply(kNoData, "Nobody answered that way.");
    struct Row {
        int64_t sent = 0, submitted = 0, score = 0;
    };
    // An ordered map, so the rows leave in ascending order of their ids. With 30 receivers in
    // class 11 and 28 in class 12 of school 5, the school row gets sent 58.
    std::map<int64_t, Row> rows;
    // The receivers go in first and without regard to the filter, so an area where nobody answered
    // that way still has a row, with its "send_cnt" and a "submit_cnt" of 0.
    for (const auto& [zone, receivers] : receiversPerZone(context, id))
        if (zones.count(zone))
            rows[rowKey(level, zone, places.at(zone))].sent += receivers;
    for (const auto& [zone, answered] : answers) {
        Row& row = rows[rowKey(level, zone, places.at(zone))];
        ++row.submitted;
        // Adds up option ids: respondents who chose 4 and 6 bring the row to 10. The client can
        // divide by "submit_cnt" for an average; a respondent without a score choice adds 0 but is
        // still counted there.
        row.score += scoreChoice(answered.get(), questions.get());
    }
    vqJson body;
    for (const auto& [key, row] : rows) {
        auto* entry = new vqJson();
        entry->setInt64("area_id", key);
        entry->setStdString("area_name", rowName(context, level, key));
        entry->setInt64("send_cnt", row.sent);
        entry->setInt64("submit_cnt", row.submitted);
        entry->setInt64("total_score", row.score);
        body.appendObjectToArray("detail", entry, true);
    }
    return JsonReply(body);
}

// The publisher's own surveys only.
DemoReply deleteSurvey(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("survey_id");
    if (!isPublisher(context, id))
        return ErrorReply(kResultNotAllowed, "Only the publisher deletes a survey.");
    // Only marks the survey. Its receivers and answers stay stored, while the lists and the access
    // checks, which ask for deleted = 0, no longer find it.
    if (!context.db.run("UPDATE older_surveys SET deleted = 1 WHERE id = ?", {id}))
        return ErrorReply(kResultBadRequest, "The survey could not be deleted; try again.");
    return OkReply();
}

// Who of the receivers in the zone (0: in every zone) has submitted: for the publisher and, where the
// results are open, for a receiver of the survey.
DemoReply respondents(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("survey_id");
    const int64_t zone = request.intParam("zone_id");
    const DbRow survey =
        firstRow(context, "SELECT tag_open FROM older_surveys WHERE id = ? AND deleted = 0", {id});
    const bool receiver =
        !context.db
             .selectOne("SELECT 1 FROM older_survey_receivers WHERE survey_id = ? AND user_id = ?",
                        {id, context.userId}, "")
             .empty();
    // The test for an empty row must stand first: it keeps survey[0] from being read when the
    // survey is unknown or deleted.
    if (survey.empty() || !(isPublisher(context, id) || (receiver && DemoDatabase::toInt(survey[0]) != 1)))
        return ErrorReply(kResultNotAllowed, "The survey's respondents are not yours to see.");
    // The zone is bound twice, once to switch the condition off when it is 0 and once to compare
    // with the row's zone.
    const DbRows rows = context.db.select(
        "SELECT zone_id, user_id, submit_time FROM older_survey_receivers WHERE survey_id = ? AND (? = 0 OR "
        "zone_id = ?) ORDER BY user_id LIMIT 2000",
        {id, zone, zone});
    vqJson body;
    for (const DbRow& row : rows) {
        auto* entry = new vqJson();
        entry->setInt64("zone_id", DemoDatabase::toInt(row[0]));
        entry->setInt64("user_id", DemoDatabase::toInt(row[1]));
        entry->setInt64("submit", DemoDatabase::toInt(row[2]) > 0 ? 1 : 0);
        body.appendObjectToArray("list", entry, true);
    }
    return JsonReply(body);
}

constexpr int64_t kMaxRespondentPage = 2000;

// The survey's receivers in the zone (0: in every zone) after the serial number "sn_no", "page_size" at a
// time, for the publisher: with "submit_tag" 1 only those who submitted and pass the answer filter
// ("select_cond"), with -1 everyone (a filter then leaves out who did not submit). "sn_no_max" is the
// last serial number sent; 101 when no receiver is left.
DemoReply respondentPage(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("survey_id");
    if (!isPublisher(context, id))
        return ErrorReply(kResultNotAllowed, "The survey's respondents are not yours to see.");
    // A page size of 0 or less becomes 1, so a page holds at least one receiver when one is left
    // and the client moves forward.
    const int64_t size = std::clamp<int64_t>(request.intParam("page_size"), 1, kMaxRespondentPage);
    const bool submittedOnly = request.intParam("submit_tag") == 1;
    const DbRow survey = firstRow(context, "SELECT detail FROM older_surveys WHERE id = ?", {id});
    std::unique_ptr<vqJson> questions = arrayOf("detail", survey.empty() ? "" : survey[0]);
    const std::string condition = request.param("select_cond");
    const AnswerFilter filter = readFilter(condition, questions.get());
    if (filter.bad)
        return ErrorReply(kResultBadRequest, "The answer filter does not parse.");
    // The row id serves as the serial number: it is unique and ordered, so "rowid > ?" resumes
    // right after the last receiver sent. Zones and filter are applied to the rows afterwards,
    // which is why more rows are read than a page holds.
    const DbRows rows = context.db.select(
        "SELECT rowid, user_id, zone_id, submit_time, answers FROM older_survey_receivers WHERE survey_id = "
        "? "
        "AND rowid > ? AND (? = 0 OR submit_time > 0) ORDER BY rowid LIMIT 10000",
        {id, request.intParam("sn_no"), submittedOnly ? 1 : 0});
    const std::set<int64_t> zones = zonesIn(context, id, Scope::of(request));
    vqJson body;
    int64_t last = 0;
    int64_t sent = 0;
    for (const DbRow& row : rows) {
        if (sent >= size)
            break;
        const bool submitted = DemoDatabase::toInt(row[3]) > 0;
        if (zones.count(DemoDatabase::toInt(row[2])) == 0)
            continue;
        // Leaves out a receiver in two cases: he submitted but fails the filter, or he did not
        // submit while there is a filter. Someone who did not submit thus stays in the list when
        // no condition is given. The answers are parsed only for those who submitted.
        if ((submitted || !filter.chosen.empty()) &&
            !(submitted && passes(filter, arrayOf("detail", row[4]).get())))
            continue;
        auto* entry = new vqJson();
        entry->setInt64("user_id", DemoDatabase::toInt(row[1]));
        entry->setInt64("zone_id", DemoDatabase::toInt(row[2]));
        entry->setInt64("submit_time", DemoDatabase::toInt(row[3]));
        body.appendObjectToArray("users", entry, true);
        // Moves on only with rows that are sent. If rows 5, 6 and 8 are read with a page size of 2
        // and the filter drops 6, then 5 and 8 are sent, "sn_no_max" is 8 and the next request
        // starts after 8.
        last = DemoDatabase::toInt(row[0]);
        ++sent;
    }
    if (sent == 0)
        return ErrorReply(kNoData, "No more respondents.");
    body.setInt64("sn_no_max", last);
    return JsonReply(body);
}

constexpr int64_t kMaxBlankPage = 200;
constexpr int64_t kMaxPageNumber = 10000;
constexpr size_t kMaxUserListBytes = 4000;

// The blanks a respondent wrote for one question ("option_text", or "fill" as the answering client keeps
// it), in option order.
std::vector<std::pair<int64_t, std::string>> blanksOf(vqJson* answers, int64_t question) {
    // Each option of the answer gives a pair of option id and text, even when the text is empty;
    // wroteSomething is what tells real text from empty blanks.
    std::vector<std::pair<int64_t, std::string>> blanks;
    for (vqJson* answer : objectsOf(answers, "detail"))
        if (answer->getInt("question_id", 0) == question)
            for (vqJson* option : objectsOf(answer, "options_body"))
                blanks.emplace_back(option->getInt("option_id", 0),
                                    option->getString("option_text", option->getString("fill", "")));
    return blanks;
}

// Used by blankUsers to leave out respondents who skipped the question or left all its blanks
// empty, so that pages are not filled with them.
bool wroteSomething(vqJson* answers, int64_t question) {
    for (const auto& blank : blanksOf(answers, question))
        if (!blank.second.empty())
            return true;
    return false;
}

// The respondents in the zone (0: all) who passed the answer filter ("select_cond") and wrote something for
// the question, by user id, "page_size" (at most 200) a "page"; the publisher's only.
DemoReply blankUsers(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("survey_id");
    if (!isPublisher(context, id))
        return ErrorReply(kResultNotAllowed, "The survey's answers are not yours to see.");
    const DbRow survey = firstRow(context, "SELECT detail FROM older_surveys WHERE id = ?", {id});
    std::unique_ptr<vqJson> questions = arrayOf("detail", survey.empty() ? "" : survey[0]);
    const AnswerFilter filter = readFilter(request.param("select_cond"), questions.get());
    if (filter.bad)
        return ErrorReply(kResultBadRequest, "The answer filter does not parse.");
    const int64_t size = std::clamp<int64_t>(request.intParam("page_size"), 1, kMaxBlankPage);
    const int64_t page = std::clamp<int64_t>(request.intParam("page"), 1, kMaxPageNumber);
    const int64_t question = request.intParam("question_id");
    // The order by user id keeps the pages consistent with each other, as they are counted off
    // from the start on each request.
    const DbRows rows = context.db.select(
        "SELECT user_id, answers, zone_id FROM older_survey_receivers WHERE survey_id = ? AND submit_time > "
        "0 "
        "ORDER BY user_id LIMIT 10000",
        {id});
    const std::set<int64_t> zones = zonesIn(context, id, Scope::of(request));
    std::vector<int64_t> users;
    int64_t skipped = 0;
    for (const DbRow& row : rows) {
        std::unique_ptr<vqJson> answers = arrayOf("detail", row[1]);
        // Runs before the paging below, so pages are made of matching respondents and not of raw
        // rows.
        if (zones.count(DemoDatabase::toInt(row[2])) == 0 || !passes(filter, answers.get()) ||
            !wroteSomething(answers.get(), question))
            continue;
        // Counts matches off until the page begins: for page 3 of size 20 the first 40 matches are
        // skipped and the next 20 are taken. The counter goes up only for rows that passed the
        // tests above.
        if (skipped++ < (page - 1) * size)
            continue;
        if (static_cast<int64_t>(users.size()) >= size)
            break;
        users.push_back(DemoDatabase::toInt(row[0]));
    }
    if (users.empty())
        return ErrorReply(kNoData, "No more answers.");
    vqJson body;
    body.addInt64Vector("submit_user", &users);
    return JsonReply(body);
}

// The blanks of one question that each of the listed respondents ("users", a JSON array of at most 200
// ids) wrote; the publisher's only.
DemoReply blankAnswers(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("survey_id");
    if (!isPublisher(context, id))
        return ErrorReply(kResultNotAllowed, "The survey's answers are not yours to see.");
    const std::string listed = request.param("users");
    // As in readFilter, "x" stands in for an overlong list, so that it fails to parse and is
    // refused below.
    std::unique_ptr<vqJson> users = arrayOf("u", listed.size() > kMaxUserListBytes ? "x" : listed);
    std::vector<int> ids;
    users->getIntVector("u", &ids);
    if (!users->getArray("u") || ids.size() > static_cast<size_t>(kMaxBlankPage))
        return ErrorReply(kResultBadRequest, "The user list does not parse.");
    const int64_t question = request.intParam("question_id");
    const int64_t zone = request.intParam("zone_id");
    vqJson body;
    body.setEmptyArray("detail");
    for (int user : ids) {
        // One row is read per user. With zone 0, a user who answered in several zones is
        // represented by the first row the query yields; naming the zone picks a particular one. A
        // listed user who has not submitted is left out of the reply without an error.
        const DbRow row =
            firstRow(context,
                     "SELECT answers FROM older_survey_receivers WHERE survey_id = ? AND user_id = ? "
                     "AND submit_time > 0 AND (? = 0 OR zone_id = ?)",
                     {id, user, zone, zone});
        if (row.empty())
            continue;
        std::unique_ptr<vqJson> answers = arrayOf("detail", row[0]);
        auto* entry = new vqJson();
        entry->setInt64("user_id", user);
        // Set up front, so a respondent who wrote nothing for the question still has an empty
        // "user_answer" array.
        entry->setEmptyArray("user_answer");
        for (const auto& [option, text] : blanksOf(answers.get(), question)) {
            auto* blank = new vqJson();
            blank->setInt64("option_id", option);
            blank->setStdString("option_text", text);
            entry->appendObjectToArray("user_answer", blank, true);
        }
        body.appendObjectToArray("detail", entry, true);
    }
    return JsonReply(body);
}

// Where a user's school lies: for holders of the surveys app's power, who look up a survey's publisher.
DemoReply userAreas(const DemoRequest& request, DemoContext& context) {
    if (!HoldsAppPower(context, kSurveysAppId))
        return ErrorReply(kResultNotAllowed, "Only the survey administrators look up where a user is.");
    // The inner join drops users whose school does not exist, so an unknown user and a user
    // without a school get the same answer below.
    const DbRow row =
        firstRow(context,
                 "SELECT s.id, s.province, s.city, s.county FROM users u JOIN schools s ON s.id = "
                 "u.school_id WHERE u.id = ?",
                 {request.intParam("uid")});
    if (row.size() < 4)
        return ErrorReply(kResultBadRequest, "The user belongs to no school.");
    vqJson body;
    auto* area = new vqJson();
    area->setInt64("school_id", DemoDatabase::toInt(row[0]));
    area->setInt64("province_id", DemoDatabase::toInt(row[1]));
    area->setInt64("city_id", DemoDatabase::toInt(row[2]));
    area->setInt64("county_id", DemoDatabase::toInt(row[3]));
    body.setObject("area_prop", area, true);
    return JsonReply(body);
}

// The answers a user submitted: his own, or any receiver's for the publisher.
DemoReply userAnswers(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("survey_id");
    const int64_t user = request.intParam("user_id");
    // The user's own answers need no publisher check, because the query below finds a row only if
    // he received the survey in that zone.
    if (user != context.userId && !isPublisher(context, id))
        return ErrorReply(kResultNotAllowed, "These answers are not yours to see.");
    const DbRow row = firstRow(context,
                               "SELECT answers, submit_time FROM older_survey_receivers WHERE survey_id = ? "
                               "AND user_id = ? AND zone_id = ?",
                               {id, user, request.intParam("zone_id")});
    // A submit time of 0 marks a receiver who has not answered; the row exists from the moment of
    // publishing.
    if (row.size() < 2 || DemoDatabase::toInt(row[1]) == 0)
        return ErrorReply(kResultBadRequest, "Nothing was submitted.");
    vqJson body;
    body.moveNodesFrom(nullptr, arrayOf("detail", row[0]).get());
    // The answering client keeps a blank's text as "fill"; the service answers with "option_text".
    for (vqJson* answer : objectsOf(&body, "detail"))
        for (vqJson* option : objectsOf(answer, "options_body"))
            if (option->getString("fill", "")[0] != 0 && option->getString("option_text", "")[0] == 0)
                option->setStdString("option_text", option->getString("fill", ""));
    body.setInt64("answertime", DemoDatabase::toInt(row[1]));
    return JsonReply(body);
}

// Once per receiver and zone, before the deadline, naming only the survey's questions and options.
DemoReply submit(const DemoRequest& request, DemoContext& context) {
    // The checks run from the receiver to the deadline to the shape of the answers, and the write
    // comes last. The later statistics rely on what is refused here: the stored answers name only
    // existing questions and options.
    const std::string id = request.param("survey_id");
    const int64_t zone = request.intParam("zone_id");
    if (!isReceiverIn(context, id, zone))
        return ErrorReply(kResultNotAllowed, "The survey was not sent to you there.");
    const DbRow survey =
        firstRow(context, "SELECT detail, expire_time FROM older_surveys WHERE id = ?", {id});
    // The deadline is compared on the local clock of localNow. An answer in the very second of
    // "expire_time" is still accepted.
    if (survey.size() < 2 || DemoDatabase::toInt(survey[1]) < localNow())
        return ErrorReply(kResultBadRequest, "The survey is over.");
    const std::string answers = request.param("detail");
    if (answers.size() > kMaxFieldBytes)
        return ErrorReply(kResultBadRequest, "The answers are too long.");
    std::unique_ptr<vqJson> given = arrayOf("detail", answers);
    std::unique_ptr<vqJson> questions = arrayOf("detail", survey[0]);
    std::vector<vqJsonNode*>* answered = given->getArray("detail");
    std::vector<vqJsonNode*>* asked = questions->getArray("detail");
    if (!answered || !asked)
        return ErrorReply(kResultBadRequest, "The answers do not parse.");
    for (vqJsonNode* node : *answered) {
        vqJson* answer = node ? node->getObject() : nullptr;
        // "question_id" is used as the 1-based position in the stored question list: 2 means
        // asked[1], and 0, which also stands for a missing id, is refused. The editor's questions
        // therefore have to be numbered in their order.
        const int64_t position = answer ? answer->getInt("question_id", 0) : 0;
        vqJson* question = position >= 1 && position <= static_cast<int64_t>(asked->size())
                               ? (*asked)[static_cast<size_t>(position - 1)]->getObject()
                               : nullptr;
        std::vector<vqJsonNode*>* options = question ? question->getArray("options_body") : nullptr;
        if (!options)
            return ErrorReply(kResultBadRequest, "An answer names no question of the survey.");
        std::vector<vqJsonNode*>* chosen = answer->getArray("options_body");
        // An answer without "options_body" is accepted as a question left open. Option ids are
        // positions too: with four options, 1 to 4 pass, and 0 or 5 refuses the whole submission.
        for (size_t i = 0; chosen && i < chosen->size(); ++i) {
            vqJson* option = (*chosen)[i] ? (*chosen)[i]->getObject() : nullptr;
            const int64_t optionId = option ? option->getInt("option_id", 0) : 0;
            if (optionId < 1 || optionId > static_cast<int64_t>(options->size()))
                return ErrorReply(kResultBadRequest, "An answer names no option of its question.");
        }
    }
    // Set inside the transaction and read after it, to tell the two reasons for a false result
    // apart: answered before, or a failed write.
    bool answeredBefore = false;
    const bool stored = context.db.transaction([&] {
        // Read in the same transaction as the update, so that the check and the write belong
        // together. Done ahead of it, two submissions sent at once could both find 0 and the
        // second would overwrite the first.
        answeredBefore =
            DemoDatabase::toInt(context.db.selectOne(
                "SELECT submit_time FROM older_survey_receivers WHERE survey_id = ? AND user_id = ? AND "
                "zone_id = ?",
                {id, context.userId, zone}, "0")) != 0;
        return !answeredBefore &&
               context.db.run(
                   "UPDATE older_survey_receivers SET submit_time = ?, answers = ? WHERE survey_id = ? AND "
                   "user_id = ? AND zone_id = ?",
                   {localNow(), answers, id, context.userId, zone});
    });
    if (answeredBefore)
        return ErrorReply(kResultBadRequest, "The survey was answered already.");
    if (!stored)
        return ErrorReply(kResultBadRequest, "The answers could not be stored; send them again.");
    return OkReply();
}

}  // namespace

// Each route asks for a session, since the handlers take the asker from context.userId and do
// their own checks for receiver, publisher or administrator. A new route here needs such a check
// of its own, as a session alone says nothing about a particular survey.
void AddSurveyRoutes(DemoRouter& router) {
    router.add("GET", "/rest/survey/list_inbox.ashx", DemoAccess::Session, inbox);
    router.add("GET", "/rest/survey/list_outbox.ashx", DemoAccess::Session, outbox);
    router.add("POST", "/rest/survey/publish.ashx", DemoAccess::Session, publish);
    router.add("POST", "/rest/survey/detail.ashx", DemoAccess::Session, detail);
    router.add("POST", "/rest/survey/detail_userack_view.ashx", DemoAccess::Session, userAnswers);
    router.add("POST", "/rest/survey/stat_user_list.ashx", DemoAccess::Session, respondents);
    router.add("POST", "/rest/survey/detail_userack_list2.ashx", DemoAccess::Session, respondentPage);
    router.add("POST", "/rest/survey/submit.ashx", DemoAccess::Session, submit);
    router.add("POST", "/rest/survey/survey_count.ashx", DemoAccess::Session, surveyCount);
    router.add("GET", "/rest/survey/del.ashx", DemoAccess::Session, deleteSurvey);
    router.add("POST", "/rest/survey/blanks_list.ashx", DemoAccess::Session, blankUsers);
    router.add("POST", "/rest/survey/detail_userack_mul_view.ashx", DemoAccess::Session, blankAnswers);
    router.add("GET", "/rest/userinfo/query_user_area_prop.ashx", DemoAccess::Session, userAreas);
}

}  // namespace demo
