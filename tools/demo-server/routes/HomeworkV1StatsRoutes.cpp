// What the sender of a first-design homework watches ("/hw2/"): the items' statistics of one class, an
// item's answers, the pupils' progress, and cancelling the homework; its sender alone explains items and
// reminds the classes it reached. Only the sender, or a holder of the
// homework app's power over a school the homework reached, asks; every value is bounded and bound.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// The largest signed 32-bit value, so a number that passed this bound can be cast to int without
// loss, as ItemAnswers does with its item id.
constexpr int64_t kMaxId = 2147483647;
constexpr size_t kMaxHomeworkId = 64;
constexpr int kHomeworkApp = 1044;
constexpr int kNotYours = 30001;
constexpr size_t kMaxPupils = 200;
// Checked against the raw text before it is parsed; kMaxPupils then bounds the parsed list, so
// neither limit replaces the other.
constexpr size_t kMaxUserArray = 4096;
constexpr int kDone = 200;
constexpr int kRefused = 600;
constexpr const char* kGiftKey = "vqshell://hwnotice?id=";
constexpr size_t kMaxExplainBytes = 64 * 1024;
constexpr size_t kMaxExplainParts = 50;
constexpr size_t kMaxClassArray = 512;
constexpr size_t kMaxReminderClasses = 50;

// The homework, when the signed-in user may watch it.
std::optional<std::string> Watched(const std::string& hwId, DemoContext& context) {
    // Refuses an empty or overlong id before any query runs.
    if (hwId.empty() || hwId.size() > kMaxHomeworkId)
        return std::nullopt;
    // The sender is let through by one lookup; the areas of power are only walked for other users.
    if (!context.db.selectOne("SELECT 1 FROM hw2_homework WHERE id = ? AND publisher = ?", {hwId, context.userId})
             .empty())
        return hwId;
    // One receiver row is enough: the homework must have reached a class whose school lies in the
    // province, city or county with this area's id. Once its receiver rows are gone, a homework
    // can no longer be watched this way.
    for (int64_t area : PowerAreas(context, kHomeworkApp))
        if (!context.db
                 .selectOne("SELECT 1 FROM hw2_receivers r JOIN classes c ON c.id = r.class_id JOIN schools s"
                            " ON s.id = c.school_id WHERE r.hw_id = ? AND ? IN (s.province, s.city, s.county)",
                            {hwId, area})
                 .empty())
            return hwId;
    return std::nullopt;
}

std::optional<std::string> WatchedHomework(const DemoRequest& request, DemoContext& context) {
    return Watched(request.param("hw_id"), context);
}

// An item's answer key and kind, to count right answers by.
bool IsRight(vqJson* item, vqJson* answer) {
    // An item without a key counts no answer as right, so open questions never raise the count.
    // Otherwise the comparison is exact text: the written body decides when there is one, and the
    // chosen options only when the body is empty. With key "B", an empty body and options "B" are
    // right, while body "b" with options "B" is wrong.
    const std::string key = item->getString("correct_answer", "");
    if (key.empty())
        return false;
    const std::string body = answer->getString("answer_body", "");
    return (body.empty() ? answer->getString("answer_options", "") : body) == key;
}

// Gives null for a null node or one that is not an object, so callers can skip odd entries of an
// array without failing on the whole of it.
vqJson* ObjectAt(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

// The homework's items, or nothing when they cannot be read.
std::vector<vqJson*> ItemsOf(vqJson& holder, DemoContext& context, const std::string& hwId) {
    // The column holds a bare JSON array, so it is wrapped as the member "a" to be read through
    // getArray. The pointers returned point into holder: the caller must keep holder alive as long
    // as it uses them, and a change made through them shows up when holder is written out again.
    const std::string stored = context.db.selectOne("SELECT items FROM hw2_homework WHERE id = ?", {hwId});
    std::vector<vqJson*> items;
    if (!holder.parse(("{\"a\":" + (stored.empty() ? std::string("[]") : stored) + "}").c_str()) ||
        holder.getArray("a") == nullptr)
        return items;
    for (vqJsonNode* node : *holder.getArray("a"))
        if (vqJson* item = ObjectAt(node))
            items.push_back(item);
    return items;
}

// One pupil's handed-in answer to each item, by item id.
std::map<int, vqJson*> AnswersOf(vqJson& holder, const std::string& text) {
    // Like ItemsOf, the map points into holder, which must outlive it. When two answers carry the
    // same item_id the later one wins, and an answer without an id is filed under 0. Unreadable
    // text gives an empty map, which callers treat as a pupil who answered nothing.
    std::map<int, vqJson*> answers;
    if (!holder.parse(("{\"a\":" + text + "}").c_str()) || holder.getArray("a") == nullptr)
        return answers;
    for (vqJsonNode* node : *holder.getArray("a"))
        if (vqJson* answer = ObjectAt(node))
            answers[answer->getInt("item_id", 0)] = answer;
    return answers;
}

// Leaves out the items without a correct answer, since they cannot be marked and would pull every
// rate down if they stayed in the divisor.
std::vector<vqJson*> KeyedItems(vqJson& holder, DemoContext& context, const std::string& hwId) {
    std::vector<vqJson*> keyed;
    for (vqJson* item : ItemsOf(holder, context, hwId))
        if (*item->getString("correct_answer", "") != '\0')
            keyed.push_back(item);
    return keyed;
}

// One pupil's share of the keyed items he answered right, in the service's percent times 100.
int64_t CorrectRate(const std::vector<vqJson*>& keyed, const std::string& answersText) {
    // With nothing to mark the rate is 0, which also keeps the division below from dividing by
    // zero.
    if (keyed.empty())
        return 0;
    vqJson answers;
    const auto byItem = AnswersOf(answers, answersText);
    int64_t right = 0;
    // A keyed item the pupil left out adds nothing to right but still counts in the divisor, so
    // skipping a question costs as much as getting it wrong.
    for (vqJson* item : keyed)
        if (auto found = byItem.find(item->getInt("item_id", 0)); found != byItem.end())
            right += IsRight(item, found->second) ? 1 : 0;
    // Integer division rounds down: 2 right of 3 keyed items gives 20000 / 3 = 6666, meaning 66.66
    // percent, and 3 of 4 gives 7500.
    return right * 10000 / static_cast<int64_t>(keyed.size());
}

// A pupil counts as having handed in once time_submit is above 0. Without a classId the rows of
// all classes come back; column 0 is the answers text and column 1 the class, and callers rely on
// that order.
DbRows HandedIn(DemoContext& context, const std::string& hwId, std::optional<int64_t> classId) {
    std::string sql = "SELECT answers, class_id FROM hw2_receivers WHERE hw_id = ? AND time_submit > 0";
    DbValues values{hwId};
    if (classId) {
        sql += " AND class_id = ?";
        values.emplace_back(std::in_place_type<int64_t>, *classId);
    }
    return context.db.select(sql.c_str(), values);
}

}  // namespace

// Makes no permission check itself; ClassItemStats does it before calling. Without a classId it
// counts over every class the homework reached.
void AddHomeworkItemStats(vqJson& body, DemoContext& context, const std::string& hwId,
                          std::optional<int64_t> classId) {
    vqJson holder;
    const std::vector<vqJson*> items = ItemsOf(holder, context, hwId);
    const DbRows handedIn = HandedIn(context, hwId, classId);
    // Set before the loop, so a homework without readable items still answers with an empty array
    // instead of a missing member.
    body.setEmptyArray("item_stat_array");
    for (vqJson* item : items) {
        const int itemId = item->getInt("item_id", 0);
        int answered = 0, right = 0;
        // Each pupil's answers are parsed again for each item, so the work grows with items times
        // pupils. The map points into the local answers object and must not be kept past this turn
        // of the loop.
        for (const DbRow& row : handedIn) {
            vqJson answers;
            const auto byItem = AnswersOf(answers, row[0]);
            // An answer counts in cnt_stu whether right or wrong. An item nobody answered still
            // gets its row, with 0 in both counts, and an item without a key can have a high
            // cnt_stu but a cnt_correct of 0.
            if (auto found = byItem.find(itemId); found != byItem.end()) {
                ++answered;
                right += IsRight(item, found->second) ? 1 : 0;
            }
        }
        auto* stat = new vqJson();
        stat->setInt("item_id", itemId);
        stat->setInt("cnt_stu", answered);
        stat->setInt("cnt_correct", right);
        body.appendObjectToArray("item_stat_array", stat, true);
    }
}

// Fills in rows that are already there: body must hold "hw_class_array" before the call, and
// without it body is left as it was. Permission is the caller's matter here too.
void AddHomeworkCorrectRates(vqJson& body, DemoContext& context, const std::string& hwId) {
    vqJson holder;
    const std::vector<vqJson*> keyed = KeyedItems(holder, context, hwId);
    std::map<int64_t, int64_t> sums;
    // This is a sum over the pupils who handed in, not an average. Two pupils of one class with
    // rates 10000 and 5000 leave 15000, which has to be divided by their number to give a mean.
    for (const DbRow& row : HandedIn(context, hwId, std::nullopt))
        sums[DemoDatabase::toInt(row[1])] += CorrectRate(keyed, row[0]);
    std::vector<vqJsonNode*>* rows = body.getArray("hw_class_array");
    if (rows == nullptr)
        return;
    for (vqJsonNode* node : *rows)
        if (vqJson* row = ObjectAt(node))
            row->setInt64("sum_correct_rate", sums[row->getInt64("class_id", 0)]);
}

namespace {

// Per item of the homework: how many pupils of the class handed in an answer and how many were right.
DemoReply ClassItemStats(const DemoRequest& request, DemoContext& context) {
    auto hwId = WatchedHomework(request, context);
    if (!hwId)
        return ErrorReply(kNotYours, "This homework is not yours to watch.");
    // The class is only checked for its range. For a class the homework did not reach no rows are
    // found, and the reply lists the items with zero counts.
    auto classId = BoundedNumber(request.param("class_id"), 1, kMaxId);
    if (!classId)
        return ErrorReply(kResultBadRequest, "Which class?");
    vqJson body;
    body.setInt("result", 0);
    AddHomeworkItemStats(body, context, *hwId, classId);
    return JsonReply(body);
}

// The class a request names: -1 (or none) for every class, else a class the homework reached.
std::optional<std::optional<int64_t>> ClassOf(const DemoRequest& request, DemoContext& context, const std::string& hwId) {
    const std::string text = request.param("class_id");
    // The typed empty optional matters here: it becomes a filled outer value with nothing inside.
    // Returning std::nullopt instead would turn "every class" into a refusal.
    if (text.empty() || text == "-1")
        return std::optional<int64_t>();
    auto classId = BoundedNumber(text, 1, kMaxId);
    if (!classId ||
        context.db.selectOne("SELECT 1 FROM hw2_receivers WHERE hw_id = ? AND class_id = ?", {hwId, *classId}).empty())
        return std::nullopt;
    return std::optional<int64_t>(*classId);
}

// Every handed-in answer of one item, a pupil each.
DemoReply ItemAnswers(const DemoRequest& request, DemoContext& context) {
    auto hwId = WatchedHomework(request, context);
    if (!hwId)
        return ErrorReply(kNotYours, "This homework is not yours to watch.");
    auto classId = ClassOf(request, context, *hwId);
    auto itemId = BoundedNumber(request.param("item_id"), 1, kMaxId);
    if (!classId || !itemId)
        return ErrorReply(kResultBadRequest, "Which class and item?");
    std::string sql = "SELECT stu_id, answers FROM hw2_receivers WHERE hw_id = ? AND time_submit > 0";
    DbValues values{*hwId};
    // This tests the inner optional, since the outer one was checked above. The condition and its
    // value are added together so that the placeholders and the bound values stay in step.
    if (*classId) {
        sql += " AND class_id = ?";
        values.emplace_back(std::in_place_type<int64_t>, **classId);
    }
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("stu_array");
    for (const DbRow& row : context.db.select((sql + " ORDER BY stu_id").c_str(), values)) {
        vqJson answers;
        const auto byItem = AnswersOf(answers, row[1]);
        // The cast loses nothing because itemId was bounded by kMaxId.
        auto found = byItem.find(static_cast<int>(*itemId));
        // A pupil who handed in but did not answer this item is left out of the list rather than
        // shown with empty answers.
        if (found == byItem.end())
            continue;
        auto* answer = new vqJson();
        answer->setInt64("user_id", DemoDatabase::toInt(row[0]));
        answer->setString("answer_body", found->second->getString("answer_body", ""));
        answer->setString("answer_options", found->second->getString("answer_options", ""));
        body.appendObjectToArray("stu_array", answer, true);
    }
    return JsonReply(body);
}

// The pupils of a class (or of every class) with their times.
DemoReply PupilStats(const DemoRequest& request, DemoContext& context) {
    auto hwId = WatchedHomework(request, context);
    if (!hwId)
        return ErrorReply(kNotYours, "This homework is not yours to watch.");
    auto classId = ClassOf(request, context, *hwId);
    if (!classId)
        return ErrorReply(kResultBadRequest, "Which class?");
    // There is no condition on time_submit, so pupils who have not read or handed in the homework
    // are listed too. The flowers are counted per pupil and homework, whatever class they were
    // recorded for.
    std::string sql = "SELECT stu_id, time_read, time_submit, time_approve, (SELECT COUNT(*) FROM hw2_redflowers f"
                      " WHERE f.hw_id = r.hw_id AND f.stu_id = r.stu_id), answers FROM hw2_receivers r WHERE hw_id = ?";
    DbValues values{*hwId};
    if (*classId) {
        sql += " AND class_id = ?";
        values.emplace_back(std::in_place_type<int64_t>, **classId);
    }
    vqJson holder;
    // Read once before the loop and shared by all pupils; holder has to stay alive until the loop
    // ends because keyed points into it.
    const std::vector<vqJson*> keyed = KeyedItems(holder, context, *hwId);
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("stu_stat_array");
    for (const DbRow& row : context.db.select((sql + " ORDER BY stu_id").c_str(), values)) {
        auto* pupil = new vqJson();
        // The names follow the first five columns of the SELECT in order, so a change to one needs
        // the same change to the other. The answers come sixth and are read as row[5].
        const char* const keys[] = {"user_id", "time_read", "time_submit", "time_approve", "redflower"};
        for (size_t i = 0; i < std::size(keys); ++i)
            pupil->setInt64(keys[i], DemoDatabase::toInt(row[i]));
        // The member is left out for a pupil who has not handed in, which lets the reader tell "no
        // result yet" from a rate of 0.
        if (DemoDatabase::toInt(row[2]) > 0)
            pupil->setInt64("correct_rate", CorrectRate(keyed, row[5]));
        body.appendObjectToArray("stu_stat_array", pupil, true);
    }
    return JsonReply(body);
}

// Records the pupils of one class who got a red flower for the homework ("user_array", at most 200).
DemoReply SaveRedFlowers(const DemoRequest& request, DemoContext& context) {
    auto hwId = WatchedHomework(request, context);
    if (!hwId)
        return ErrorReply(kNotYours, "This homework is not yours to reward.");
    auto classId = BoundedNumber(request.param("class_id"), 1, kMaxId);
    vqJson users;
    const std::string text = request.param("user_array");
    std::vector<int64_t> pupils;
    // The size is tested before the parse, so an oversized list is never parsed. The list is
    // wrapped as "a" for the same reason as in ItemsOf, and an empty list is refused like an
    // unreadable one.
    if (!classId || request.param("cmd") != "1" || text.size() > kMaxUserArray ||
        !users.parse(("{\"a\":" + text + "}").c_str()) || !users.getInt64Vector("a", &pupils) || pupils.empty() ||
        pupils.size() > kMaxPupils)
        return ErrorReply(kResultBadRequest, "Which pupils of which class?");
    // All pupils are checked before anything is written, so one pupil outside the class refuses
    // the whole list instead of leaving half of it recorded.
    for (int64_t pupil : pupils)
        if (context.db
                .selectOne("SELECT 1 FROM hw2_receivers WHERE hw_id = ? AND class_id = ? AND stu_id = ?",
                           {*hwId, *classId, pupil})
                .empty())
            return ErrorReply(kNotYours, "A pupil was not given this homework in that class.");
    context.db.transaction([&] {
        for (int64_t pupil : pupils)
            context.db.run("INSERT OR IGNORE INTO hw2_redflowers (hw_id, class_id, stu_id) VALUES (?, ?, ?)",
                           {*hwId, *classId, pupil});
        return true;
    });
    return OkReply();
}

// Takes the homework back from every class it reached.
DemoReply CancelHomework(const DemoRequest& request, DemoContext& context) {
    auto hwId = WatchedHomework(request, context);
    if (!hwId)
        return ErrorReply(kNotYours, "This homework is not yours to cancel.");
    // The rows that refer to the homework go first and the homework itself last, and each delete
    // runs only if the one before it succeeded. Afterwards neither a publisher nor a receiver row
    // is left for Watched to find, so a second cancel is answered with kNotYours.
    const bool removed = context.db.transaction([&] {
        return context.db.run("DELETE FROM hw2_redflowers WHERE hw_id = ?", {*hwId}) &&
               context.db.run("DELETE FROM hw2_reminders WHERE hw_id = ?", {*hwId}) &&
               context.db.run("DELETE FROM hw2_receivers WHERE hw_id = ?", {*hwId}) &&
               context.db.run("DELETE FROM hw2_homework WHERE id = ?", {*hwId});
    });
    return removed ? OkReply() : ErrorReply(kResultBadRequest, "The homework could not be cancelled.");
}

// Stricter than Watched: power over an area does not count here, only having published the
// homework.
bool IsSender(DemoContext& context, const std::string& hwId) {
    return !hwId.empty() && hwId.size() <= kMaxHomeworkId &&
           !context.db.selectOne("SELECT 1 FROM hw2_homework WHERE id = ? AND publisher = ?", {hwId, context.userId})
                .empty();
}

// An explanation the client sent: {"list":[objects]}, at most 50 parts and 64 KB.
bool IsExplanation(const std::string& text) {
    vqJson explain;
    if (text.empty() || text.size() > kMaxExplainBytes || !explain.parse(text.c_str()))
        return false;
    // The list must hold at least one part, and each part must be an object; what is inside the
    // parts is not looked at.
    std::vector<vqJsonNode*>* parts = explain.getArray("list");
    if (parts == nullptr || parts->empty() || parts->size() > kMaxExplainParts)
        return false;
    return std::all_of(parts->begin(), parts->end(), [](vqJsonNode* node) { return ObjectAt(node) != nullptr; });
}

// The sender writes the explanation of one item of his homework.
DemoReply UpdateItemExplain(const DemoRequest& request, DemoContext& context) {
    const std::string hwId = request.param("hw_id");
    if (!IsSender(context, hwId))
        return ErrorReply(kNotYours, "Only the sender explains this homework.");
    auto itemId = BoundedNumber(request.param("item_id"), 1, kMaxId);
    const std::string explain = request.param("explain");
    if (!itemId || !IsExplanation(explain))
        return ErrorReply(kResultBadRequest, "Which item, explained how?");
    vqJson holder;
    bool found = false;
    // The loop does not stop at the first match, so every item carrying this id gets the
    // explanation.
    for (vqJson* item : ItemsOf(holder, context, hwId))
        if (item->getInt64("item_id", 0) == *itemId) {
            // The explanation is stored as a string holding JSON text, not as a nested object, so
            // a reader has to parse it a second time. The change lands in holder, which is what
            // gets written back below.
            item->setStdString("explain", explain);
            found = true;
        }
    if (!found)
        return ErrorReply(kResultBadRequest, "The homework has no such item.");
    std::string text;
    holder.toString(&text);
    // {"a":[...]} without its wrapper: the array alone.
    context.db.run("UPDATE hw2_homework SET items = ? WHERE id = ?", {text.substr(5, text.size() - 6), hwId});
    return OkReply();
}

// The sender reminds classes the homework reached; each reminder is kept for the class's pupils and parents.
DemoReply NotifyHomework(const DemoRequest& request, DemoContext& context) {
    const std::string hwId = request.param("hw_id");
    if (!IsSender(context, hwId))
        return ErrorReply(kNotYours, "Only the sender reminds about this homework.");
    const std::string text = request.param("class_array");
    auto kind = BoundedNumber(request.param("tag_notify"), 1, 3);
    // The text's length is checked first, so an overlong one is refused without being read as a
    // list.
    std::optional<std::vector<int64_t>> classes =
        text.size() <= kMaxClassArray ? BoundedIdArray(text, kMaxReminderClasses) : std::nullopt;
    if (!kind || !classes || classes->empty())
        return ErrorReply(kResultBadRequest, "Which classes?");
    // Every class is checked before the first reminder is written; a single class the homework did
    // not reach refuses them all.
    for (int64_t classId : *classes)
        if (context.db.selectOne("SELECT 1 FROM hw2_receivers WHERE hw_id = ? AND class_id = ?", {hwId, classId})
                .empty())
            return ErrorReply(kNotYours, "The homework did not reach that class.");
    // Taken once, so all reminders of one request carry the same time, in seconds.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    context.db.transaction([&] {
        for (int64_t classId : *classes)
            if (!context.db.run("INSERT INTO hw2_reminders (hw_id, class_id, sender, kind, sent_at) VALUES (?, ?, ?, ?, ?)",
                                {hwId, classId, context.userId, *kind, now}))
                return false;
        return true;
    });
    return OkReply();
}

}  // namespace

// Gives code outside this anonymous namespace the same test the handlers use, without handing out
// the id.
bool WatchesHomeworkV1(const std::string& hwId, DemoContext& context) {
    return Watched(hwId, context).has_value();
}

// The result says whether this gift was dealt with here, not whether it succeeded. False means it
// is not a gift of the homework app, and reply is untouched; true means reply is filled in, with a
// refusal or with success.
bool GiveHomeworkFlowers(vqJson& args, vqJson& reply, DemoContext& context) {
    vqJson* gift = args.getObject("v1", false);
    if (gift == nullptr || gift->getInt("subid", 0) != kHomeworkApp)
        return false;
    const std::string subKey = gift->getString("subkey", "");
    std::vector<int64_t> pupils;
    // Returns true so that a refusal can be written and returned in one statement: the gift was
    // handled, and the code in "c" tells the caller it was refused.
    auto refuse = [&](const char* message) {
        reply.setInt("c", kRefused);
        reply.setString("msg", message);
        return true;
    };
    // rfind with position 0 only matches at the very start, so it is a prefix test. A key without
    // the prefix gives no homework and is refused like one the user may not watch.
    const std::optional<std::string> hwId =
        subKey.rfind(kGiftKey, 0) == 0 ? Watched(subKey.substr(std::string(kGiftKey).size()), context) : std::nullopt;
    if (!hwId)
        return refuse("This homework is not yours to reward.");
    if (gift->getInt("gift_num", 0) != 1 || !args.getInt64Vector("v2", &pupils) || pupils.empty() ||
        pupils.size() > kMaxPupils)
        return refuse("A homework gives one flower each to up to 200 pupils.");
    std::vector<int64_t> classes;
    for (int64_t pupil : pupils) {
        const std::string classId = context.db.selectOne(
            "SELECT class_id FROM hw2_receivers WHERE hw_id = ? AND stu_id = ?", {*hwId, pupil}, "");
        if (classId.empty())
            return refuse("A pupil was not given this homework.");
        // An earlier flower is recognised by its remark, because the insert below stores the whole
        // subKey there. Changing the form of the key would stop earlier flowers from being found.
        if (!context.db.selectOne("SELECT 1 FROM flower_records WHERE dest_user = ? AND remark = ?", {pupil, subKey})
                 .empty())
            return refuse("A pupil already has a flower for this homework.");
        // Kept in step with pupils, so classes[i] is the class in which pupils[i] received the
        // homework. The text is known not to be empty here, which std::stoll needs.
        classes.push_back(std::stoll(classId));
    }
    const std::string reason = gift->getString("reason", "");
    const bool stored = context.db.transaction([&] {
        // The first failed insert ends the transaction with false. A reason longer than 1024 bytes
        // is cut, not refused, and the fixed 1 matches the gift_num checked above.
        for (size_t i = 0; i < pupils.size(); ++i)
            if (!context.db.run("INSERT INTO flower_records (dest_user, src_user, class_id, gift_num, reason, remark, "
                                "add_time) VALUES (?, ?, ?, 1, ?, ?, datetime('now', 'localtime'))",
                                {pupils[i], context.userId, classes[i], reason.substr(0, 1024), subKey}))
                return false;
        return true;
    });
    if (!stored)
        return refuse("The flowers could not be given.");
    reply.setInt("c", kDone);
    reply.setString("msg", "");
    reply.getObject("v", true)->setInt("v1", 1);
    return true;
}

// A session alone opens none of these: each handler goes on to check the homework itself, five
// through WatchedHomework and the two that explain and remind through IsSender.
void AddHomeworkV1StatsRoutes(DemoRouter& router) {
    router.add("GET", "/hw2/list_view_hw_item_stat.ashx", DemoAccess::Session, ClassItemStats);
    router.add("GET", "/hw2/list_view_hw_item_stu.ashx", DemoAccess::Session, ItemAnswers);
    router.add("GET", "/hw2/list_view_hw_stu_stat.ashx", DemoAccess::Session, PupilStats);
    router.add("POST", "/hw2/save_redflower.ashx", DemoAccess::Session, SaveRedFlowers);
    router.add("GET", "/hw2/cancel_hw.ashx", DemoAccess::Session, CancelHomework);
    router.add("POST", "/hw2/update_item_explain.ashx", DemoAccess::Session, UpdateItemExplain);
    router.add("GET", "/hw2/notify_hw.ashx", DemoAccess::Session, NotifyHomework);
}

}  // namespace demo
