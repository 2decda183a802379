// The homework service: teachers publish, save as drafts and edit homework for the classes they teach;
// pupils (and their parents for them) open homework published to their class, submit its answers and report
// how much of a micro-lesson they watched; members of a class see its first readers and its pupils' works.
// Every value is bounded and goes into fixed statements as a bound value; what a client sends as JSON is
// parsed and checked before it is kept.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoHandedInAnswers.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int64_t kTeacherRole = 3;
// Also the value the queries of CheckAnswerer and GivenToClass exclude, which keeps drafts from
// pupils and classes.
constexpr int64_t kDraft = -1;
constexpr int64_t kPublished = 200;
// Sent for its start time: the teacher's start time is now or later.
constexpr int64_t kTimed = 0;
// Counted in bytes, not characters: of a script that takes three bytes a character in UTF-8, 66
// characters fit.
constexpr size_t kMaxNameBytes = 200;
// The length of "YYYY-MM-DD HH:MM:SS", a form that SQLite's strftime reads.
constexpr size_t kMaxDateBytes = 19;
// Limits a homework's items, the questions inside each item, and the single answers of one
// submission taken together.
constexpr size_t kMaxItems = 500;
constexpr size_t kMaxReceivers = 100;
// Limits the elements of the submitted array; the answers nested in them are counted against
// kMaxItems.
constexpr size_t kMaxAnswers = 100;
// The largest signed 32-bit value, so ids up to it survive the cast to int in FirstReaders.
constexpr int64_t kMaxId = 2147483647;
constexpr int64_t kFirstReaders = 5;
constexpr size_t kMaxLinkIdBytes = 64;

// A user without a row gets "0", which is not kTeacherRole, so publish refuses them.
int64_t Role(DemoContext& context) {
    return DemoDatabase::toInt(context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}, "0"));
}

// The parser keeps integers under two kinds, and both must be accepted. A number sent as text has
// the kind kString and does not pass.
bool IsInteger(const vqJsonNode* node) {
    return node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64;
}

// A JSON array text of at most `limit` elements, each an object (or an integer); nullopt for anything else.
enum class Elements { Objects, Integers };
// The returned pointers lead into holder, so the holder must outlive their use. An empty array is
// a valid result, not nullopt; callers that need at least one element test for that themselves.
std::optional<std::vector<vqJsonNode*>> BoundedArray(vqJson* holder, const std::string& text, size_t limit,
                                                     Elements kind) {
    // The text is wrapped because arrays are looked up by name: [7,9] is parsed as {"a":[7,9]}.
    if (!holder->parse(("{\"a\":" + text + "}").c_str()))
        return std::nullopt;
    std::vector<vqJsonNode*>* elements = holder->getArray("a");
    if (!elements || elements->size() > limit)
        return std::nullopt;
    for (vqJsonNode* element : *elements) {
        // One null or element of the wrong kind refuses the whole array. Callers rely on this and
        // call getObject() on the elements without testing for null.
        const bool fits = element && (kind == Elements::Objects ? element->kind == vqJsonNode::kObject
                                                                 : IsInteger(element));
        if (!fits)
            return std::nullopt;
    }
    return *elements;
}

// The classes a homework goes to: the ids of "To" or "grade", every one a class the teacher teaches.
std::optional<std::set<int64_t>> ReceiverClasses(const DemoRequest& request, DemoContext& context) {
    // "To" wins as soon as it is present, even if its value turns out to be unusable; "grade" is
    // read only without it.
    const std::string text = request.has("To") ? request.param("To") : request.param("grade");
    vqJson holder;
    const auto ids = BoundedArray(&holder, text, kMaxReceivers, Elements::Integers);
    if (!ids)
        return std::nullopt;
    // A set, so an id sent twice is kept once: [7,7,9] gives the classes 7 and 9, and
    // ReplaceClasses inserts one row for each.
    std::set<int64_t> classes;
    for (vqJsonNode* id : *ids) {
        const int64_t classId = id->getNumberAsInt64();
        // A single class the user does not teach refuses the whole list; it is not dropped
        // silently.
        if (context.db.selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                                 {context.userId, classId})
                .empty())
            return std::nullopt;
        classes.insert(classId);
    }
    return classes;
}

// What a publish and an edit both send; the refusal's text when something does not hold.
struct HomeworkForm {
    int64_t type = 0;
    std::string name;
    int64_t submitType = 0;
    int64_t behaviour = 0;
    int64_t state = kPublished;
    // The JSON text as the client sent it. ReadForm checks its shape, and this text, not the
    // parsed nodes, goes into the database.
    std::string items;
    // Both times are kept as text and turned into seconds by strftime in the queries that read
    // them.
    std::string startTime;
    std::string expireTime;
    std::set<int64_t> classes;
};

// An empty result means success, the reverse of the other optional helpers here, and a value is
// the text of the refusal. On a refusal the form may be partly filled, so callers must not use it.
std::optional<std::string> ReadForm(const DemoRequest& request, DemoContext& context, HomeworkForm* form) {
    const auto type = BoundedNumber(request.param("hw_type"), 1, 6);
    // The bound lets through everything from -1 to 200; the test below narrows it to the three
    // known states. A state of 5 passes here and is refused there.
    const auto state = BoundedNumber(request.param("hwstate"), kDraft, kPublished);
    const auto submitType = BoundedNumber(request.param("hw_submit_type"), 0, 31);
    const auto behaviour = BoundedNumber(request.param("tag_behf"), 0, 255);
    if (!type || !state || (*state != kDraft && *state != kTimed && *state != kPublished) || !submitType ||
        !behaviour)
        return "The homework's kind, state or options are not known.";
    form->type = *type;
    form->state = *state;
    form->submitType = *submitType;
    form->behaviour = *behaviour;
    form->name = request.param("hw_name");
    form->startTime = request.param("start_time");
    // Despite the parameter's name, the value ends up in expire_time, which the queries read as a
    // point in time and not as a number of hours.
    form->expireTime = request.param("expire_hours");
    if (form->name.size() > kMaxNameBytes || form->startTime.size() > kMaxDateBytes ||
        form->expireTime.size() > kMaxDateBytes)
        return "The homework's name or dates are too long.";
    form->items = request.param("jitem_array");
    // Needed only to check the text; the nodes go away with it at the end of the function.
    vqJson items;
    const auto elements = BoundedArray(&items, form->items, kMaxItems, Elements::Objects);
    if (!elements)
        return "The homework's items are not a list of items.";
    // A draft may have the empty list [], but even a draft must send a readable array.
    if (elements->empty() && form->state != kDraft)
        return "A published homework has items.";
    // Required for drafts too: an empty list of classes is refused whatever the state.
    auto classes = ReceiverClasses(request, context);
    if (!classes || classes->empty())
        return "The homework goes to classes you teach.";
    form->classes = std::move(*classes);
    return std::nullopt;
}

// Old rows are deleted before the new ones go in, so a failure midway leaves the list incomplete.
// Both callers therefore run it inside a transaction and return its false from there.
bool ReplaceClasses(DemoContext& context, int64_t homeworkId, const std::set<int64_t>& classes) {
    if (!context.db.run("DELETE FROM homework_classes WHERE homework_id = ?", {homeworkId}))
        return false;
    for (int64_t classId : classes) {
        if (!context.db.run("INSERT INTO homework_classes (homework_id, class_id) VALUES (?, ?)",
                            {homeworkId, classId}))
            return false;
    }
    return true;
}

DemoReply publish(const DemoRequest& request, DemoContext& context) {
    // Checked before the form is read, so a user who is no teacher learns nothing about the form's
    // validity.
    if (Role(context) != kTeacherRole)
        return ErrorReply(kResultNotAllowed, "Only teachers publish homework.");
    HomeworkForm form;
    if (const auto refusal = ReadForm(request, context, &form))
        return ErrorReply(kResultBadRequest, *refusal);
    // Declared outside the transaction because the reply below needs the id the insert produced.
    int64_t id = 0;
    const bool kept = context.db.transaction([&] {
        if (!context.db.run("INSERT INTO homework (owner_id, hw_type, name, submit_type, tag_behf, state, items, "
                            "start_time, expire_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {context.userId, form.type, form.name, form.submitType, form.behaviour, form.state,
                             form.items, form.startTime, form.expireTime}))
            return false;
        // Must be read right after the insert into homework: ReplaceClasses inserts rows of its
        // own, and last_insert_rowid() would then name one of those.
        id = DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0"));
        // An id of 0 means that no row id came back, and no classes are attached to it.
        return id > 0 && ReplaceClasses(context, id, form.classes);
    });
    if (!kept)
        return ErrorReply(kResultBadRequest, "The homework was not kept.");
    vqJson body;
    // The id goes out as text, so homework 42 is answered with "42".
    body.setString("data", std::to_string(id).c_str());
    return JsonReply(body);
}

DemoReply edit(const DemoRequest& request, DemoContext& context) {
    const auto id = BoundedNumber(request.param("hw_id"), 1, kMaxId);
    // Owning the homework takes the place of the role check in publish. Another teacher's homework
    // and one that does not exist get the same answer.
    if (!id || context.db.selectOne("SELECT 1 FROM homework WHERE id = ? AND owner_id = ?", {*id, context.userId})
                   .empty())
        return ErrorReply(kResultNotFound, "You have no such homework.");
    HomeworkForm form;
    if (const auto refusal = ReadForm(request, context, &form))
        return ErrorReply(kResultBadRequest, *refusal);
    const bool kept = context.db.transaction([&] {
        // All fields are overwritten from the form, so an edit must send the complete homework,
        // not just what changed. Reads and answers stay as they are. Setting the state to draft
        // closes the homework to pupils, since CheckAnswerer and GivenToClass pass over drafts.
        // The classes are replaced only if this update ran.
        return context.db.run("UPDATE homework SET hw_type = ?, name = ?, submit_type = ?, tag_behf = ?, state = ?, "
                              "items = ?, start_time = ?, expire_time = ?, edit_count = edit_count + 1 WHERE id = ?",
                              {form.type, form.name, form.submitType, form.behaviour, form.state, form.items,
                               form.startTime, form.expireTime, *id}) &&
               ReplaceClasses(context, *id, form.classes);
    });
    return kept ? OkReply() : ErrorReply(kResultBadRequest, "The homework was not kept.");
}

// The pupil a request names, when the signed-in user is that pupil or a parent of theirs, in the class
// named, which the published homework was given to.
struct Answerer {
    int64_t homeworkId = 0;
    int64_t classId = 0;
    // The pupil, also when a parent is signed in; answers, reads and progress are stored under
    // this id.
    int64_t userId = 0;
};

// Guards submit, readingProgress and openHomework. Every failed check ends in the same nullopt, so
// the caller cannot tell a bad number from a homework of another class.
std::optional<Answerer> CheckAnswerer(const DemoRequest& request, DemoContext& context) {
    const auto homeworkId = BoundedNumber(request.param("hwid"), 1, kMaxId);
    const auto classId = BoundedNumber(request.param("classid"), 1, kMaxId);
    const auto userId = BoundedNumber(request.param("uid"), 1, kMaxId);
    if (!homeworkId || !classId || !userId)
        return std::nullopt;
    // The parents table is asked only when the named id is not the signed-in user's own.
    const bool self = *userId == context.userId ||
                      !context.db.selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?",
                                            {context.userId, *userId})
                           .empty();
    // Ties the three ids together in one query: the class must be the pupil's own, the homework
    // must go to that class, and it must not be a draft. Without the class condition, answers
    // could be stored under a class the pupil is not in.
    const bool given = !context.db
                            .selectOne("SELECT 1 FROM users u JOIN homework_classes c ON c.class_id = u.class_id "
                                       "JOIN homework h ON h.id = c.homework_id WHERE u.id = ? AND u.class_id = ? "
                                       "AND h.id = ? AND h.state <> ?",
                                       {*userId, *classId, *homeworkId, kDraft})
                            .empty();
    if (!self || !given)
        return std::nullopt;
    return Answerer{*homeworkId, *classId, *userId};
}

// Every answer object is of this homework: "subid" its id, as a number or as its text.
bool AnswersOfHomework(const std::vector<vqJsonNode*>& answers, int64_t homeworkId) {
    for (vqJsonNode* node : answers) {
        // Relies on BoundedArray having accepted objects only; a node of another kind would have
        // no object to search.
        vqJsonNode* subid = node->getObject()->findNode("subid", false);
        // For homework 42 both 42 and "42" pass, but "042" does not, as the text is compared
        // exactly. The text pointer is tested first because a std::string cannot be built from
        // null.
        const bool named = subid && ((IsInteger(subid) && subid->getNumberAsInt64() == homeworkId) ||
                                     (subid->kind == vqJsonNode::kString && subid->text &&
                                      std::string(subid->text) == std::to_string(homeworkId)));
        if (!named)
            return false;
    }
    return true;
}

// The item ids of a homework's stored items, a flip class's sections' questions among them.
std::set<int64_t> ItemIds(const std::string& storedItems) {
    std::set<int64_t> ids;
    vqJson holder;
    const auto elements = BoundedArray(&holder, storedItems, kMaxItems, Elements::Objects);
    for (vqJsonNode* node : elements ? *elements : std::vector<vqJsonNode*>{}) {
        vqJson* item = node->getObject();
        // An item without an integer id is passed over, but its "hwitem" questions are still
        // collected.
        if (const vqJsonNode* id = item->findNode("item_id", false); id && IsInteger(id))
            ids.insert(id->getNumberAsInt64());
        const std::vector<vqJsonNode*>* questions = item->getArray("hwitem");
        // questions is null for an item without "hwitem", and the loop condition then ends the
        // loop before its first step.
        for (size_t i = 0; questions && i < questions->size() && i < kMaxItems; ++i) {
            vqJson* question = (*questions)[i] ? (*questions)[i]->getObject() : nullptr;
            const vqJsonNode* id = question ? question->findNode("item_id", false) : nullptr;
            if (id && IsInteger(id))
                ids.insert(id->getNumberAsInt64());
        }
    }
    return ids;
}

// Every single answer names, by its "item_id", an item of the homework it is handed in for: the answers of
// an element's "answer_items", or the element itself when it has none. At most kMaxItems answers in all.
bool AnswersToItemsOf(const std::vector<vqJsonNode*>& answers, DemoContext& context, int64_t homeworkId) {
    const std::set<int64_t> items =
        ItemIds(context.db.selectOne("SELECT items FROM homework WHERE id = ?", {homeworkId}, "[]"));
    // Shared by all elements, so the limit holds for the submission as a whole and not for each
    // element.
    size_t count = 0;
    const auto known = [&](vqJsonNode* node) {
        vqJson* answer = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        const vqJsonNode* id = answer ? answer->findNode("item_id", false) : nullptr;
        // Counts before it tests: the 500th answer can still pass, the 501st fails whatever it
        // names.
        return ++count <= kMaxItems && id && IsInteger(id) && items.count(id->getNumberAsInt64()) > 0;
    };
    for (vqJsonNode* element : answers) {
        // Without "answer_items" the element is itself the answer and must carry the item id; with
        // it, only the nested answers are tested and the element's own id is not looked at.
        const std::vector<vqJsonNode*>* single = element->getObject()->getArray("answer_items");
        if (!single && !known(element))
            return false;
        for (size_t i = 0; single && i < single->size(); ++i) {
            if (!known((*single)[i]))
                return false;
        }
    }
    return true;
}

DemoReply submit(const DemoRequest& request, DemoContext& context) {
    const auto answerer = CheckAnswerer(request, context);
    if (!answerer)
        return ErrorReply(kResultNotAllowed, "This homework is not yours to answer.");
    // Kept as the client sent it once the checks below pass; WorkJson later reads the answers from
    // this text.
    const std::string text = request.param("answers");
    vqJson holder;
    const auto answers = BoundedArray(&holder, text, kMaxAnswers, Elements::Objects);
    // The order matters: answers may be dereferenced only after the test for nullopt, and the
    // homework's items are fetched from the database only when the cheaper tests have passed.
    if (!answers || answers->empty() || !AnswersOfHomework(*answers, answerer->homeworkId) ||
        !AnswersToItemsOf(*answers, context, answerer->homeworkId))
        return ErrorReply(kResultBadRequest, "The answers are not this homework's.");
    // With OR REPLACE a later submission takes the place of an earlier row with the same key,
    // including its submission time.
    if (!context.db.run("INSERT OR REPLACE INTO homework_answers (homework_id, user_id, class_id, answers, submitted) "
                        "VALUES (?, ?, ?, ?, strftime('%s','now'))",
                        {answerer->homeworkId, answerer->userId, answerer->classId, text}))
        return ErrorReply(kResultBadRequest, "The answers were not kept.");
    return OkReply();
}

DemoReply readingProgress(const DemoRequest& request, DemoContext& context) {
    const auto answerer = CheckAnswerer(request, context);
    if (!answerer)
        return ErrorReply(kResultNotAllowed, "This homework is not yours to watch.");
    const std::string text = request.param("process");
    char* end = nullptr;
    // strtod leaves end at the first character it did not read, so "50%" stops at the percent sign
    // and is refused by the test of *end.
    const double progress = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, since strtod returns 0 for it and *end is then the
    // terminator. The range is written as a negation so that "nan", which strtod accepts, is
    // refused too: comparisons with NaN are false.
    if (text.empty() || text.size() > 8 || *end || !(progress >= 0 && progress <= 100))
        return ErrorReply(kResultBadRequest, "The share watched is a percentage.");
    // Stored as whole hundredths of a percent, from 0 to 10000. Adding 0.5 before the cast rounds
    // to the nearest: 66.666 becomes 6667.1 and is kept as 6667.
    const auto hundredths = static_cast<int64_t>(progress * 100 + 0.5);
    if (!context.db.run("INSERT OR REPLACE INTO homework_progress (homework_id, user_id, class_id, hundredths) "
                        "VALUES (?, ?, ?, ?)",
                        {answerer->homeworkId, answerer->userId, answerer->classId, hundredths}))
        return ErrorReply(kResultBadRequest, "The progress was not kept.");
    return OkReply();
}

// The signed-in user belongs to the class: a pupil of it, a parent of one, or a teacher of it.
bool MemberOfClass(DemoContext& context, int64_t classId) {
    // One row from any of the three branches is enough. The placeholders are positional, so the
    // user and class pair is bound once for each branch, in their order.
    return !context.db
                .selectOne(
                    "SELECT 1 FROM users WHERE id = ? AND class_id = ? UNION "
                    "SELECT 1 FROM parents p JOIN users u ON u.id = p.child_id WHERE p.parent_id = ? AND "
                    "u.class_id = ? UNION SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                    {context.userId, classId, context.userId, classId, context.userId, classId})
                .empty();
}

// Says nothing about who is asking. Callers first establish the user's tie to the class, through
// MemberOfClass or by taking the class from the user's own row.
bool GivenToClass(DemoContext& context, int64_t homeworkId, int64_t classId) {
    return !context.db
                .selectOne(
                    "SELECT 1 FROM homework_classes c JOIN homework h ON h.id = c.homework_id WHERE "
                    "c.homework_id = ? AND c.class_id = ? AND h.state <> ?",
                    {homeworkId, classId, kDraft})
                .empty();
}

std::vector<int> FirstReaders(DemoContext& context, int64_t homeworkId, int64_t classId) {
    std::vector<int> readers;
    // Limited to one class. The opening time has whole seconds, so the user id decides between
    // pupils who opened the homework in the same second and keeps the order stable.
    for (const DbRow& row : context.db.select("SELECT user_id FROM homework_reads WHERE homework_id = ? AND "
                                              "class_id = ? ORDER BY opened, user_id LIMIT ?",
                                              {homeworkId, classId, kFirstReaders}))
        readers.push_back(static_cast<int>(DemoDatabase::toInt(row[0])));
    return readers;
}

// One homework as the pupil's client reads it, with the pupil's read and submit states in the class.
bool HomeworkJson(DemoContext& context, int64_t homeworkId, int64_t pupilId, int64_t classId, vqJson* out) {
    const DbRows rows = context.db.select(
        "SELECT owner_id, hw_type, name, submit_type, tag_behf, items, CAST(strftime('%s', start_time) AS "
        "INTEGER), "
        "CAST(strftime('%s', expire_time) AS INTEGER) FROM homework WHERE id = ?",
        {homeworkId});
    if (rows.empty())
        return false;
    const DbRow& row = rows[0];
    out->setStdString("hw_id", std::to_string(homeworkId));
    out->setInt64("owner_user", DemoDatabase::toInt(row[0]));
    out->setInt64("hw_type", DemoDatabase::toInt(row[1]));
    out->setStdString("hw_name", row[2]);
    out->setInt64("hw_submit_type", DemoDatabase::toInt(row[3]));
    out->setInt64("tag_behf", DemoDatabase::toInt(row[4]));
    // Columns 6 and 7 are the times; column 5, the stored items, is read further down.
    out->setInt64("start_time", DemoDatabase::toInt(row[6]));
    out->setInt64("expire_time", DemoDatabase::toInt(row[7]));
    // A table name cannot be a bound value, so it is joined into the statement. It must stay a
    // fixed name from the code, as in the two calls below, and never come from a request.
    const auto has = [&](const char* table) {
        return !context.db
                    .selectOne(
                        (std::string("SELECT 1 FROM ") + table + " WHERE homework_id = ? AND user_id = ?")
                            .c_str(),
                        {homeworkId, pupilId})
                    .empty();
    };
    out->setInt("readestate", has("homework_reads") ? 1 : 0);
    out->setInt("submitstate", has("homework_answers") ? 1 : 0);
    // Counts the submissions of this class only, not of the other classes the homework went to.
    out->setInt64("cnt_submit",
                  DemoDatabase::toInt(context.db.selectOne(
                      "SELECT COUNT(*) FROM homework_answers WHERE homework_id = ? AND class_id = ?",
                      {homeworkId, classId}, "0")));
    const std::vector<int> readers = FirstReaders(context, homeworkId, classId);
    out->addIntVector("readtop5", &readers);
    vqJson items;
    const auto elements = BoundedArray(&items, row[5], kMaxItems, Elements::Objects);
    // Set before the loop, so stored items that cannot be read still give the client an empty
    // list.
    out->setEmptyArray("item_array");
    // Cloned because the nodes belong to the local items, which does not outlive this call.
    for (vqJsonNode* element : elements ? *elements : std::vector<vqJsonNode*>{})
        out->appendObjectToArray("item_array", element->getObject()->clone(), true);
    return true;
}

// A shared link's homework for the signed-in pupil, in the pupil's class.
DemoReply studentHomework(const DemoRequest& request, DemoContext& context) {
    const std::string text = request.param("hw_id");
    // The length is tested before the text is parsed. Whatever is too long, not a number or out of
    // range becomes 0, which the test below refuses.
    const int64_t homeworkId = text.size() <= kMaxLinkIdBytes ? BoundedNumber(text, 1, kMaxId).value_or(0) : 0;
    // The class comes from the signed-in user's own row and not from the request, so a link cannot
    // choose another class. A user without a row gets 0 and is refused.
    const int64_t classId = DemoDatabase::toInt(
        context.db.selectOne("SELECT class_id FROM users WHERE id = ?", {context.userId}, "0"));
    vqJson data;
    // HomeworkJson comes last because it fills data, which should happen only once the homework is
    // known to be given to the class.
    if (homeworkId <= 0 || classId <= 0 || !GivenToClass(context, homeworkId, classId) ||
        !HomeworkJson(context, homeworkId, context.userId, classId, &data))
        return ErrorReply(kResultNotFound, "This homework is not given to your class.");
    vqJson body;
    body.setInt("result", 0);
    // The body gets a copy on the heap, as data is a local variable and cannot be handed over.
    body.setObject("data", data.clone(), true);
    return JsonReply(body);
}

DemoReply openHomework(const DemoRequest& request, DemoContext& context) {
    const auto answerer = CheckAnswerer(request, context);
    if (!answerer)
        return ErrorReply(kResultNotAllowed, "This homework is not yours to open.");
    // OR IGNORE keeps the first opening: opening the homework again leaves the old time in place,
    // and with it the pupil's rank in FirstReaders.
    if (!context.db.run("INSERT OR IGNORE INTO homework_reads (homework_id, user_id, class_id, opened) "
                        "VALUES (?, ?, ?, strftime('%s','now'))",
                        {answerer->homeworkId, answerer->userId, answerer->classId}))
        return ErrorReply(kResultBadRequest, "The opening was not kept.");
    return OkReply();
}

DemoReply firstReaders(const DemoRequest& request, DemoContext& context) {
    const auto homeworkId = BoundedNumber(request.param("hwid"), 1, kMaxId);
    const auto classId = BoundedNumber(request.param("classid"), 1, kMaxId);
    // Both ids are tested before they are dereferenced by the calls that follow, so this order
    // must stay. Belonging to the class is not enough; the homework must also have been given to
    // it.
    if (!homeworkId || !classId || !MemberOfClass(context, *classId) ||
        !GivenToClass(context, *homeworkId, *classId))
        return ErrorReply(kResultNotAllowed, "This homework is not given to your class.");
    const std::vector<int> readers = FirstReaders(context, *homeworkId, *classId);
    vqJson data;
    data.addIntVector("readtop5", &readers);
    vqJson body;
    body.setInt("result", 0);
    body.setObject("data", data.clone(), true);
    return JsonReply(body);
}

// A pupil's submitted work: the answer items of the stored answers, each naming the class; the answers to
// questions with a key are checked (1 right, 0 wrong) and the work's percent is the share of the keyed
// questions answered right.
vqJson* WorkJson(const DbRow& row, int64_t classId, const std::map<int64_t, std::string>& keys) {
    auto* work = new vqJson();
    work->setInt64("user_id", DemoDatabase::toInt(row[0]));
    work->setInt64("submittime", DemoDatabase::toInt(row[1]));
    work->setEmptyArray("info");
    vqJson answers;
    size_t right = 0;
    for (vqJson* item : HandedInAnswerItems(&answers, row[2], kMaxAnswers)) {
        // Worked on as a copy, since the class and the check result are added to it while the
        // parsed answers stay as they were handed in.
        vqJson* entry = item->clone();
        entry->setInt64("class_id", classId);
        // An answer without an item id is looked up as 0. An answer whose id has no key keeps its
        // place in the list but gets no "check_result".
        const auto key = keys.find(entry->getInt64("item_id", 0));
        if (key != keys.end()) {
            const bool correct = GivenAnswerOf(entry) == key->second;
            entry->setInt("check_result", correct ? 1 : 0);
            right += correct ? 1 : 0;
        }
        work->appendObjectToArray("info", entry, true);
    }
    // Divides by the number of keys and not of answers, so a keyed question left unanswered lowers
    // the percent. With 3 keys and 2 right it is 200 / 3, cut to 66. A homework without keys gives
    // 0 and avoids a division by zero.
    work->setInt("percent", keys.empty() ? 0 : static_cast<int>(right * 100 / keys.size()));
    return work;
}

// The works of a class (stu 0) or of one pupil, for its members; one pupil's only for that pupil, a parent
// of theirs or a teacher of the class.
DemoReply studentItems(const DemoRequest& request, DemoContext& context) {
    const auto homeworkId = BoundedNumber(request.param("hwid"), 1, kMaxId);
    const auto classId = BoundedNumber(request.param("classid"), 1, kMaxId);
    // The lower bound is 0, not 1 as for the other ids, because 0 asks for the whole class.
    const auto pupil = BoundedNumber(request.param("stu"), 0, kMaxId);
    if (!homeworkId || !classId || !pupil || !MemberOfClass(context, *classId) ||
        !GivenToClass(context, *homeworkId, *classId))
        return ErrorReply(kResultNotAllowed, "This homework is not given to your class.");
    const bool teacher = !context.db
                              .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                                         {context.userId, *classId})
                              .empty();
    const bool own = *pupil == context.userId ||
                     !context.db
                          .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?",
                                     {context.userId, *pupil})
                          .empty();
    // Being a member of the class, as tested above, is enough for the whole list but not for a
    // named pupil: a classmate who asks for one is refused here.
    if (*pupil != 0 && !teacher && !own)
        return ErrorReply(kResultNotAllowed, "This pupil's work is not yours to see.");
    // The pupil is bound twice: with 0 the first half of the condition holds for every row, with
    // any other id only that pupil's row is left.
    const DbRows rows = context.db.select(
        "SELECT user_id, submitted, answers FROM homework_answers WHERE homework_id = ? AND class_id = ? AND "
        "(? = 0 OR user_id = ?) ORDER BY submitted, user_id",
        {*homeworkId, *classId, *pupil, *pupil});
    // Worked out once, before the loop, because all works of the homework are checked against the
    // same keys.
    const auto keys =
        AnswerKeys(context.db.selectOne("SELECT items FROM homework WHERE id = ?", {*homeworkId}, "[]"));
    vqJson data;
    data.setStdString("hw_id", std::to_string(*homeworkId));
    data.setEmptyArray("stu_submit");
    for (const DbRow& row : rows)
        data.appendObjectToArray("stu_submit", WorkJson(row, *classId, keys), true);
    vqJson body;
    body.setInt("result", 0);
    body.setObject("data", data.clone(), true);
    return JsonReply(body);
}

}  // namespace

// Every route is registered with the same Session access, whether it is meant for teachers or
// pupils. Telling them apart is left to the handlers, so a new one must bring its own check of
// role, ownership or class.
void AddHomeworkRoutes(DemoRouter& router) {
    router.add("POST", "/hw3/rest/teacher/pubhomework", DemoAccess::Session, publish);
    router.add("POST", "/hw3/rest/teacher/Edithw", DemoAccess::Session, edit);
    router.add("POST", "/hw3/rest/student/SubmitHw", DemoAccess::Session, submit);
    router.add("GET", "/hw3/rest/student/ReadingProcess", DemoAccess::Session, readingProgress);
    router.add("POST", "/hw3/rest/student/openhw", DemoAccess::Session, openHomework);
    router.add("GET", "/hw3/rest/student/stuhw", DemoAccess::Session, studentHomework);
    router.add("GET", "/hw3/rest/hw/gettop5", DemoAccess::Session, firstReaders);
    router.add("GET", "/hw3/rest/hw/list_view_hw_stu_item", DemoAccess::Session, studentItems);
}

}  // namespace demo
