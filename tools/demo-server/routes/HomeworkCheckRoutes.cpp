// A teacher checks one homework in one class: who of the class read and handed it in (on time or late),
// the first readers, the correctness bands of online questions and the progress bands of a micro-lesson,
// who answered one question right or what wrong, every pupil's written answer to one question, and an SMS
// reminder to those who have not read or handed it in. Only a teacher of the class sees or
// reminds it, for a homework the class was given; a class is reminded a few times per homework at most.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoHandedInAnswers.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace demo {
namespace {

// Upper bound for the homework, class and item ids a request may name. It is the largest signed
// 32-bit value, and ids outside 1 to this bound are refused before any query runs.
constexpr int64_t kMaxId = 2147483647;
// A number of eighteen decimal digits still fits in int64_t, so this length leaves room for
// leading zeros but not for overflow.
constexpr size_t kMaxHomeworkIdBytes = 18;
constexpr size_t kMaxBodyBytes = 4096;
// Counted per homework and class, so teachers who share a class also share these three reminders.
constexpr int kMaxReminders = 3;
constexpr int kOnline = 5;
constexpr int kWeike = 2;
constexpr size_t kFirstReaders = 5;
// Answers read from what one pupil handed in.
constexpr size_t kMaxHandedIn = 100;

// One row has to prove both facts at once: the user teaches the class, and the class was given
// this homework. A teacher of the class asking about a homework it never received gets false, as
// does a stranger to the class.
bool TeachesClass(DemoContext& context, int64_t homework, int64_t classId) {
    return !context.db
                .selectOne(
                    "SELECT 1 FROM teaching t JOIN homework_classes c ON c.class_id = t.class_id WHERE "
                    "t.teacher_id = ? AND t.class_id = ? AND c.homework_id = ?",
                    {context.userId, classId, homework})
                .empty();
}

// Writes the first column of the query's rows under the key and also returns it, so that a caller
// can reuse a list without a second query. The order of the ids is the query's ORDER BY.
std::vector<int64_t> AppendIds(vqJson* object, const char* key, const char* sql, const DbValues& values,
                               DemoContext& context) {
    std::vector<int64_t> ids;
    for (const DbRow& row : context.db.select(sql, values))
        ids.push_back(DemoDatabase::toInt(row[0]));
    object->addInt64Vector(key, &ids);
    return ids;
}

// The eight lists of the class's pupils; late means after the deadline.
vqJson* StatusOf(int64_t homework, int64_t classId, DemoContext& context, std::vector<int64_t>* readers) {
    auto* hwstu = new vqJson();
    const DbValues both = {homework, classId};
    // The list of pupils does not depend on the homework. Ids reaching this point start at 1, so
    // "?1 > 0" holds and filters nothing, while the query takes the same pair of values as the
    // others.
    AppendIds(hwstu, "stuArray",
              "SELECT id FROM users WHERE role = 1 AND class_id = ?2 AND ?1 > 0 ORDER BY id", both, context);
    // A printf format whose single %s takes the extra condition. The condition itself contains
    // strftime('%s'), which stays intact because it is passed as an argument and not as part of
    // the format.
    constexpr const char* kReads =
        "SELECT r.user_id FROM homework_reads r JOIN homework h ON h.id = r.homework_id WHERE r.homework_id "
        "= ?1 "
        "AND r.class_id = ?2 %s ORDER BY r.opened, r.user_id";
    constexpr const char* kAnswers =
        "SELECT a.user_id FROM homework_answers a JOIN homework h ON h.id = a.homework_id WHERE "
        "a.homework_id = "
        "?1 AND a.class_id = ?2 %s ORDER BY a.submitted, a.user_id";
    // The deadline in Unix seconds, cast because strftime yields text. A missing or unreadable
    // expire_time becomes 0, so a read or hand-in with a positive time then counts as late.
    const std::string deadline = "COALESCE(CAST(strftime('%s', h.expire_time) AS INTEGER), 0)";
    const std::pair<const char*, std::string> lists[] = {
        {"readArray", ""},
        {"normalreadArray", "AND r.opened <= " + deadline},
        {"overduereadArray", "AND r.opened > " + deadline},
    };
    // Must hold the longest query with its filter. snprintf would cut a longer one short and leave
    // broken SQL.
    char sql[1024];
    for (const auto& [key, filter] : lists) {
        snprintf(sql, sizeof sql, kReads, filter.c_str());
        std::vector<int64_t> ids = AppendIds(hwstu, key, sql, both, context);
        // The unfiltered list holds all readers, earliest first, and the caller takes its first
        // readers from it. The ids are already in the JSON object, so they can be moved out.
        if (filter.empty())
            *readers = std::move(ids);
    }
    const std::pair<const char*, std::string> answers[] = {
        {"submitArray", ""},
        {"normalsubmitArray", "AND a.submitted <= " + deadline},
        {"overduesubmitArray", "AND a.submitted > " + deadline},
    };
    for (const auto& [key, filter] : answers) {
        snprintf(sql, sizeof sql, kAnswers, filter.c_str());
        AppendIds(hwstu, key, sql, both, context);
    }
    // An answer is matched by homework and pupil, not by class, so one stored under another class
    // also takes the pupil off this list.
    AppendIds(
        hwstu, "ReadNotSubmit",
        "SELECT r.user_id FROM homework_reads r WHERE r.homework_id = ?1 AND r.class_id = ?2 AND NOT EXISTS("
        "SELECT 1 FROM homework_answers a WHERE a.homework_id = ?1 AND a.user_id = r.user_id) ORDER BY "
        "r.opened, r.user_id",
        both, context);
    return hwstu;
}

// Pupils by band: "100", "80" (80-99), "60" (60-79), "59" (below) of the correct rates; a micro-lesson's
// progress "80", "60", "59" likewise.
vqJson* BandsOf(int64_t homework, int64_t classId, bool online, DemoContext& context) {
    // The two sources find the class differently: results go by the class the pupil belongs to in
    // users, progress by the class stored with the row. Progress is kept in hundredths of a
    // percent, so 7999 becomes 79 and falls in band "60".
    const char* sql =
        online ? "SELECT r.user_id, r.rate FROM homework_results r JOIN users u ON u.id = r.user_id "
                 "WHERE r.homework_id = ? AND u.class_id = ? ORDER BY r.user_id"
               : "SELECT user_id, hundredths / 100 FROM homework_progress WHERE homework_id = ? AND "
                 "class_id = ? ORDER BY user_id";
    const std::vector<const char*> keys = online ? std::vector<const char*>{"100", "80", "60", "59"}
                                                 : std::vector<const char*>{"80", "60", "59"};
    std::map<std::string, std::vector<int64_t>> ids;
    for (const DbRow& row : context.db.select(sql, {homework, classId})) {
        const int64_t rate = DemoDatabase::toInt(row[1]);
        // The tests run from the highest band down, so the first match wins. An online rate of 100
        // goes to "100", but a micro-lesson progress of 100 goes to "80", since that list has no
        // "100" band. A rate of 79 gives "60".
        const char* key = online && rate >= 100 ? "100" : rate >= 80 ? "80" : rate >= 60 ? "60" : "59";
        ids[key].push_back(DemoDatabase::toInt(row[0]));
    }
    auto* bands = new vqJson();
    // Goes through the fixed keys rather than the map, because ids[key] creates an empty list for
    // a band nobody is in.
    for (const char* key : keys)
        bands->addInt64Vector(key, &ids[key]);
    return bands;
}

// Homework ids arrive as text, so the length is checked before the text is read as a number from 1
// to kMaxId.
std::optional<int64_t> HomeworkIdOf(const std::string& text) {
    if (text.size() > kMaxHomeworkIdBytes)
        return std::nullopt;
    return BoundedNumber(text, 1, kMaxId);
}

// {"classid": <int>, "hw_id": "<text>"} as the raw body.
DemoReply smsNotify(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    // The size is tested first, so an oversized body is never parsed.
    if (request.body.size() > kMaxBodyBytes || !body.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The reminder names its class and homework.");
    const std::optional<int64_t> homework = HomeworkIdOf(body.getString("hw_id", ""));
    const int64_t classId = body.getInt64("classid", 0);
    if (!homework || classId <= 0 || classId > kMaxId)
        return ErrorReply(kResultBadRequest, "The reminder names its class and homework.");
    if (!TeachesClass(context, *homework, classId))
        return ErrorReply(kResultNotAllowed, "Only a teacher of the class reminds it.");
    // Counted in the database, so that a restart of the demo does not lift the bound.
    const std::string key = "sms_" + std::to_string(*homework) + "_" + std::to_string(classId);
    // Reading and raising the count share one transaction, so two reminders at once cannot both
    // use the last place. A missing row counts as 0: the first three calls store 1, 2 and 3, and
    // the fourth finds 3, writes nothing and is refused.
    const bool counted = context.db.transaction([&] {
        const int64_t sent =
            DemoDatabase::toInt(context.db.selectOne("SELECT value FROM meta WHERE key = ?", {key}, "0"));
        return sent < kMaxReminders && context.db.run("INSERT OR REPLACE INTO meta(key, value) VALUES(?, ?)",
                                                      {key, std::to_string(sent + 1)});
    });
    if (!counted)
        return ErrorReply(kResultTooManyAttempts, "The class was reminded of this homework often enough.");
    return OkReply();
}

// One question of a checked homework: the teacher of the class, the homework and its item.
struct CheckedItem {
    int64_t homework;
    int64_t classId;
    int64_t itemId;
    // Empty when the item has no correct answer, and then no pupil's answer counts as right.
    std::string correct;
};

// Malformed ids, a class the user does not teach, unreadable items and an unknown item all give
// nullopt. The callers therefore answer each of these with the same refusal.
std::optional<CheckedItem> CheckedItemOf(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> homework = HomeworkIdOf(request.param("hwid"));
    const auto classId = BoundedNumber(request.param("classid"), 1, kMaxId);
    const auto itemId = BoundedNumber(request.param("itemid"), 1, kMaxId);
    if (!homework || !classId || !itemId || !TeachesClass(context, *homework, *classId))
        return std::nullopt;
    vqJson items;
    const std::string text =
        context.db.selectOne("SELECT items FROM homework WHERE id = ?", {*homework}, "[]");
    // The items column holds a bare JSON array, so it is wrapped in an object to be reached by
    // name: "[]" is parsed as {"a":[]}.
    if (!items.parse(("{\"a\":" + text + "}").c_str()) || !items.getArray("a"))
        return std::nullopt;
    for (vqJsonNode* node : *items.getArray("a")) {
        vqJson* item = node ? node->getObject() : nullptr;
        // The requested id is at least 1, so an item without an item_id reads as 0 and cannot
        // match.
        if (item && item->getInt64("item_id", 0) == *itemId)
            return CheckedItem{*homework, *classId, *itemId, item->getString("correct_answer", "")};
    }
    return std::nullopt;
}

// Each pupil's answer to the item among their handed-in answers, with the time they handed them in.
struct ItemAnswer {
    int64_t userId;
    int64_t submitted;
    std::string options;
    std::string body;
};

// Goes through the hand-ins of the class in the order they came in. A pupil whose hand-in lacks
// the item is left out, so the result can be shorter than the list of those who handed in.
std::vector<ItemAnswer> AnswersTo(const CheckedItem& item, DemoContext& context) {
    std::vector<ItemAnswer> found;
    for (const DbRow& row :
         context.db.select("SELECT user_id, submitted, answers FROM homework_answers WHERE "
                           "homework_id = ? AND class_id = ? ORDER BY submitted, user_id",
                           {item.homework, item.classId})) {
        // Lives for one row only. What is needed from its items is copied into ItemAnswer's
        // strings before the next row.
        vqJson answers;
        for (vqJson* answer : HandedInAnswerItems(&answers, row[2], kMaxHandedIn)) {
            if (answer->getInt64("item_id", 0) == item.itemId)
                found.push_back({DemoDatabase::toInt(row[0]), DemoDatabase::toInt(row[1]),
                                 answer->getString("answer_options", ""),
                                 answer->getString("answer_body", "")});
        }
    }
    return found;
}

// The answer a pupil gave: the options chosen, else the text written.
std::string GivenAnswer(const ItemAnswer& answer) {
    return answer.options.empty() ? answer.body : answer.options;
}

// Compares the whole text exactly, so "BA" is wrong when "AB" is correct.
bool IsRight(const ItemAnswer& answer, const CheckedItem& item) {
    return !item.correct.empty() && GivenAnswer(answer) == item.correct;
}

// How many of the class answered an online question, and how many of them right.
void AddItemCounts(vqJson* item, int64_t homework, int64_t classId, DemoContext& context) {
    // Built directly, without CheckedItemOf and its checks, because HomeworkCheckInfo has already
    // confirmed the teacher and the class.
    const CheckedItem checked{homework, classId, item->getInt64("item_id", 0),
                              item->getString("correct_answer", "")};
    // Reads and parses the class's hand-ins anew for each question, so the cost grows with
    // questions times pupils.
    const std::vector<ItemAnswer> answers = AnswersTo(checked, context);
    int64_t right = 0;
    for (const ItemAnswer& answer : answers)
        right += IsRight(answer, checked) ? 1 : 0;
    item->setInt64("cnt_answer", static_cast<int64_t>(answers.size()));
    item->setInt64("cnt_right", right);
    // The same counts as the question itself reads them.
    auto* stat = new vqJson();
    stat->setInt64("item_id", checked.itemId);
    stat->setInt64("cnt_stu", static_cast<int64_t>(answers.size()));
    stat->setInt64("cnt_correct", right);
    item->setObject("stat", stat, true);
}

// Who answered the question right, and the wrong answers with who gave each.
DemoReply itemStatistics(const DemoRequest& request, DemoContext& context) {
    const std::optional<CheckedItem> item = CheckedItemOf(request, context);
    if (!item)
        return ErrorReply(kResultNotAllowed, "Only a teacher of the class checks its questions.");
    std::vector<int64_t> right, wrong;
    // Groups pupils by identical wrong answer, sorted by its text; a blank answer forms a group of
    // its own. With "B" correct and the answers B, C and C, one pupil is right, two are wrong, and
    // "C" is the single group with both ids.
    std::map<std::string, std::vector<int64_t>> byAnswer;
    for (const ItemAnswer& answer : AnswersTo(*item, context)) {
        if (IsRight(answer, *item)) {
            right.push_back(answer.userId);
        } else {
            wrong.push_back(answer.userId);
            byAnswer[GivenAnswer(answer)].push_back(answer.userId);
        }
    }
    auto* data = new vqJson();
    data->addInt64Vector("cnt_right", &right);
    data->addInt64Vector("cnt_wrong", &wrong);
    // Set before the loop so that the key exists even when nobody was wrong.
    data->setEmptyArray("WrongUser");
    for (auto& [given, uids] : byAnswer) {
        auto* group = new vqJson();
        group->setStdString("answer", given);
        group->addInt64Vector("uid", &uids);
        data->appendObjectToArray("WrongUser", group, true);
    }
    vqJson body;
    body.setInt("result", 0);
    body.setObject("data", data, true);
    return JsonReply(body);
}

// Every pupil's written answer to the question.
DemoReply itemSubmissions(const DemoRequest& request, DemoContext& context) {
    const std::optional<CheckedItem> item = CheckedItemOf(request, context);
    if (!item)
        return ErrorReply(kResultNotAllowed, "Only a teacher of the class reads its answers.");
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    for (const ItemAnswer& answer : AnswersTo(*item, context)) {
        auto* entry = new vqJson();
        entry->setInt64("user_id", answer.userId);
        entry->setInt64("time_submit", answer.submitted);
        // Just the written text: a pupil who only chose options still has an entry, with an empty
        // body.
        entry->setStdString("answer_body", answer.body);
        body.appendObjectToArray("data", entry, true);
    }
    return JsonReply(body);
}

}  // namespace

// Checks go from the form of the ids to the teacher's right and then to the homework itself, so a
// user who does not teach the class gets the same refusal whether or not the homework exists.
DemoReply HomeworkCheckInfo(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> homework = HomeworkIdOf(request.param("hwid"));
    const auto classId = BoundedNumber(request.param("classid"), 1, kMaxId);
    if (!homework || !classId)
        return ErrorReply(kResultBadRequest, "The check names its homework and class.");
    if (!TeachesClass(context, *homework, *classId))
        return ErrorReply(kResultNotAllowed, "Only a teacher of the class checks its homework.");
    const DbRows rows = context.db.select(
        "SELECT id, hw_type, name, submit_type, tag_behf, items, owner_id, "
        "COALESCE(CAST(strftime('%s', start_time) AS INTEGER), 0), "
        "COALESCE(CAST(strftime('%s', expire_time) AS INTEGER), 0) FROM homework WHERE id = ? AND state <> "
        "-1",
        {*homework});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "No such homework.");
    // The columns are read by position, so a change to the SELECT list must be matched in the
    // indexes below.
    const DbRow& row = rows[0];
    const int64_t type = DemoDatabase::toInt(row[1]);
    auto* main = new vqJson();
    main->setStdString("hw_id", row[0]);
    main->setInt64("hw_type", type);
    main->setStdString("hw_name", row[2]);
    main->setInt64("hw_submit_type", DemoDatabase::toInt(row[3]));
    main->setInt64("tag_behf", DemoDatabase::toInt(row[4]));
    main->setInt64("owner_user", DemoDatabase::toInt(row[6]));
    main->setInt64("start_time", DemoDatabase::toInt(row[7]));
    main->setInt64("expire_time", DemoDatabase::toInt(row[8]));
    auto* data = new vqJson();
    data->setObject("hwmain", main, true);
    data->setEmptyArray("hwitems");
    vqJson items;
    // Items that cannot be parsed leave "hwitems" empty, and the rest of the answer is still
    // built.
    if (items.parse(("{\"a\":" + row[5] + "}").c_str()) && items.getArray("a")) {
        for (vqJsonNode* item : *items.getArray("a")) {
            vqJson* object = item ? item->getObject() : nullptr;
            if (!object)
                continue;
            // The counts are added to a copy that goes into the reply, while the parsed original
            // stays with items.
            vqJson* copy = object->clone();
            if (type == kOnline)
                AddItemCounts(copy, *homework, *classId, context);
            data->appendObjectToArray("hwitems", copy, true);
        }
    }
    std::vector<int64_t> firstReaders;
    // Has to run before "read_top5" is written, because it fills firstReaders.
    data->setObject("hwstu", StatusOf(*homework, *classId, context, &firstReaders), true);
    // Only ever shortens: resizing a list of three to five would add two pupils with id 0.
    if (firstReaders.size() > kFirstReaders)
        firstReaders.resize(kFirstReaders);
    data->addInt64Vector("read_top5", &firstReaders);
    // Other homework types get neither key.
    if (type == kOnline || type == kWeike)
        data->setObject(type == kOnline ? "correct" : "progress",
                        BandsOf(*homework, *classId, type == kOnline, context), true);
    vqJson body;
    body.setInt("result", 0);
    body.setObject("data", data, true);
    return JsonReply(body);
}

// HomeworkCheckInfo is not registered here; it stands outside the unnamed namespace, so code
// elsewhere can call it.
void AddHomeworkCheckRoutes(DemoRouter& router) {
    router.add("POST", "/hw3/rest/hw/list_hw_sms_notify", DemoAccess::Session, smsNotify);
    router.add("GET", "/hw3/rest/hw/list_view_hw_item_stu", DemoAccess::Session, itemStatistics);
    router.add("GET", "/hw3/rest/hw/get_stu_submithwdeitail", DemoAccess::Session, itemSubmissions);
}

}  // namespace demo
