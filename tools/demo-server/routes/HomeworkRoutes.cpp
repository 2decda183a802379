// The homework service: teachers publish, save as drafts and edit homework for the classes they teach;
// pupils (and their parents for them) submit the answers of homework published to their class and report
// how much of a micro-lesson they watched. Every value is bounded and goes into fixed statements as a bound
// value; what a client sends as JSON is parsed and checked before it is kept.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int64_t kTeacherRole = 3;
constexpr int64_t kDraft = -1;
constexpr int64_t kPublished = 200;
constexpr size_t kMaxNameBytes = 200;
constexpr size_t kMaxDateBytes = 19;
constexpr size_t kMaxItems = 500;
constexpr size_t kMaxReceivers = 100;
constexpr size_t kMaxAnswers = 100;
constexpr int64_t kMaxId = 2147483647;

int64_t Role(DemoContext& context) {
    return DemoDatabase::toInt(context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}, "0"));
}

bool IsInteger(const vqJsonNode* node) {
    return node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64;
}

// A JSON array text of at most `limit` elements, each an object (or an integer); nullopt for anything else.
enum class Elements { Objects, Integers };
std::optional<std::vector<vqJsonNode*>> BoundedArray(vqJson* holder, const std::string& text, size_t limit,
                                                     Elements kind) {
    if (!holder->parse(("{\"a\":" + text + "}").c_str()))
        return std::nullopt;
    std::vector<vqJsonNode*>* elements = holder->getArray("a");
    if (!elements || elements->size() > limit)
        return std::nullopt;
    for (vqJsonNode* element : *elements) {
        const bool fits = element && (kind == Elements::Objects ? element->kind == vqJsonNode::kObject
                                                                 : IsInteger(element));
        if (!fits)
            return std::nullopt;
    }
    return *elements;
}

// The classes a homework goes to: the ids of "To" or "grade", every one a class the teacher teaches.
std::optional<std::set<int64_t>> ReceiverClasses(const DemoRequest& request, DemoContext& context) {
    const std::string text = request.has("To") ? request.param("To") : request.param("grade");
    vqJson holder;
    const auto ids = BoundedArray(&holder, text, kMaxReceivers, Elements::Integers);
    if (!ids)
        return std::nullopt;
    std::set<int64_t> classes;
    for (vqJsonNode* id : *ids) {
        const int64_t classId = id->getNumberAsInt64();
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
    std::string items;
    std::string startTime;
    std::string expireTime;
    std::set<int64_t> classes;
};

std::optional<std::string> ReadForm(const DemoRequest& request, DemoContext& context, HomeworkForm* form) {
    const auto type = BoundedNumber(request.param("hw_type"), 1, 6);
    const auto state = BoundedNumber(request.param("hwstate"), kDraft, kPublished);
    const auto submitType = BoundedNumber(request.param("hw_submit_type"), 0, 31);
    const auto behaviour = BoundedNumber(request.param("tag_behf"), 0, 255);
    if (!type || !state || (*state != kDraft && *state != kPublished) || !submitType || !behaviour)
        return "The homework's kind, state or options are not known.";
    form->type = *type;
    form->state = *state;
    form->submitType = *submitType;
    form->behaviour = *behaviour;
    form->name = request.param("hw_name");
    form->startTime = request.param("start_time");
    form->expireTime = request.param("expire_hours");
    if (form->name.size() > kMaxNameBytes || form->startTime.size() > kMaxDateBytes ||
        form->expireTime.size() > kMaxDateBytes)
        return "The homework's name or dates are too long.";
    form->items = request.param("jitem_array");
    vqJson items;
    const auto elements = BoundedArray(&items, form->items, kMaxItems, Elements::Objects);
    if (!elements)
        return "The homework's items are not a list of items.";
    if (elements->empty() && form->state != kDraft)
        return "A published homework has items.";
    auto classes = ReceiverClasses(request, context);
    if (!classes || classes->empty())
        return "The homework goes to classes you teach.";
    form->classes = std::move(*classes);
    return std::nullopt;
}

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
    if (Role(context) != kTeacherRole)
        return ErrorReply(kResultNotAllowed, "Only teachers publish homework.");
    HomeworkForm form;
    if (const auto refusal = ReadForm(request, context, &form))
        return ErrorReply(kResultBadRequest, *refusal);
    int64_t id = 0;
    const bool kept = context.db.transaction([&] {
        if (!context.db.run("INSERT INTO homework (owner_id, hw_type, name, submit_type, tag_behf, state, items, "
                            "start_time, expire_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {context.userId, form.type, form.name, form.submitType, form.behaviour, form.state,
                             form.items, form.startTime, form.expireTime}))
            return false;
        id = DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0"));
        return id > 0 && ReplaceClasses(context, id, form.classes);
    });
    if (!kept)
        return ErrorReply(kResultBadRequest, "The homework was not kept.");
    vqJson body;
    body.setString("data", std::to_string(id).c_str());
    return JsonReply(body);
}

DemoReply edit(const DemoRequest& request, DemoContext& context) {
    const auto id = BoundedNumber(request.param("hw_id"), 1, kMaxId);
    if (!id || context.db.selectOne("SELECT 1 FROM homework WHERE id = ? AND owner_id = ?", {*id, context.userId})
                   .empty())
        return ErrorReply(kResultNotFound, "You have no such homework.");
    HomeworkForm form;
    if (const auto refusal = ReadForm(request, context, &form))
        return ErrorReply(kResultBadRequest, *refusal);
    const bool kept = context.db.transaction([&] {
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
    int64_t userId = 0;
};

std::optional<Answerer> CheckAnswerer(const DemoRequest& request, DemoContext& context) {
    const auto homeworkId = BoundedNumber(request.param("hwid"), 1, kMaxId);
    const auto classId = BoundedNumber(request.param("classid"), 1, kMaxId);
    const auto userId = BoundedNumber(request.param("uid"), 1, kMaxId);
    if (!homeworkId || !classId || !userId)
        return std::nullopt;
    const bool self = *userId == context.userId ||
                      !context.db.selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?",
                                            {context.userId, *userId})
                           .empty();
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
        vqJsonNode* subid = node->getObject()->findNode("subid", false);
        const bool named = subid && ((IsInteger(subid) && subid->getNumberAsInt64() == homeworkId) ||
                                     (subid->kind == vqJsonNode::kString && subid->text &&
                                      std::string(subid->text) == std::to_string(homeworkId)));
        if (!named)
            return false;
    }
    return true;
}

DemoReply submit(const DemoRequest& request, DemoContext& context) {
    const auto answerer = CheckAnswerer(request, context);
    if (!answerer)
        return ErrorReply(kResultNotAllowed, "This homework is not yours to answer.");
    const std::string text = request.param("answers");
    vqJson holder;
    const auto answers = BoundedArray(&holder, text, kMaxAnswers, Elements::Objects);
    if (!answers || answers->empty() || !AnswersOfHomework(*answers, answerer->homeworkId))
        return ErrorReply(kResultBadRequest, "The answers are not this homework's.");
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
    const double progress = std::strtod(text.c_str(), &end);
    if (text.empty() || text.size() > 8 || *end || !(progress >= 0 && progress <= 100))
        return ErrorReply(kResultBadRequest, "The share watched is a percentage.");
    const auto hundredths = static_cast<int64_t>(progress * 100 + 0.5);
    if (!context.db.run("INSERT OR REPLACE INTO homework_progress (homework_id, user_id, class_id, hundredths) "
                        "VALUES (?, ?, ?, ?)",
                        {answerer->homeworkId, answerer->userId, answerer->classId, hundredths}))
        return ErrorReply(kResultBadRequest, "The progress was not kept.");
    return OkReply();
}

}  // namespace

void AddHomeworkRoutes(DemoRouter& router) {
    router.add("POST", "/hw3/rest/teacher/pubhomework", DemoAccess::Session, publish);
    router.add("POST", "/hw3/rest/teacher/Edithw", DemoAccess::Session, edit);
    router.add("POST", "/hw3/rest/student/SubmitHw", DemoAccess::Session, submit);
    router.add("GET", "/hw3/rest/student/ReadingProcess", DemoAccess::Session, readingProgress);
}

}  // namespace demo
