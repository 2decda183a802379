// The page-activity and client-action reports, stored for tests to read back.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <vector>

namespace demo {
namespace {

// More lines in one batch are refused: a client sends one line per page visited since its last report.
constexpr size_t kMaxReportLines = 10000;

// Accepts both integer kinds of the parser. A null node gives false, so callers can pass the
// result of findNode directly and treat a missing key like one of the wrong type.
bool isInt(const vqJsonNode* node) {
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64);
}

// One checked page visit, held until the whole batch has passed. It has no user, because the
// session supplies that when the line is stored.
struct ActivityLine {
    int64_t appId = 0;
    int64_t pageId = 0;
    std::string comment;
    std::string duration;
};

// Checks one entry and fills line from it. Nothing is written to line until every check has
// passed, so a refused entry leaves it as it was.
bool readLine(vqJsonNode* node, ActivityLine* line) {
    vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
    vqJsonNode* duration = item ? item->findNode("duration", false) : nullptr;
    if (!item || !isInt(item->findNode("app_id", false)) || !isInt(item->findNode("page_id", false)) ||
        !duration || duration->kind != vqJsonNode::kArray)
        return false;
    // The cast to an array is covered by the kind test above. An empty list of seconds passes, as
    // there is no entry to fail.
    for (vqJsonNode* seconds : *duration->getArray()) {
        if (!isInt(seconds))
            return false;
    }
    line->appId = item->getInt64("app_id", 0);
    line->pageId = item->getInt64("page_id", 0);
    // The comment is optional and becomes an empty string when it is missing, unlike app_id,
    // page_id and duration.
    line->comment = item->getString("page_comment", "");
    // The durations are stored as the JSON text of the list, not summed, so tests can read back
    // the single visits.
    duration->appendText(&line->duration);
    return true;
}

// "palog": a JSON list of {"app_id", "user_id", "page_id", "page_comment", "duration": [seconds]}. Lines are
// filed under the reporting session's user: a client cannot write another user's activity.
DemoReply savePageActivity(const DemoRequest& request, DemoContext& context) {
    vqJson parsed;
    // When the text is a JSON list, the parser gives the list itself as node 0.
    vqJsonNode* list = parsed.parse(request.param("palog").c_str()) ? parsed.getNodeAt(0) : nullptr;
    if (!list || list->kind != vqJsonNode::kArray || list->getArray()->size() > kMaxReportLines)
        return ErrorReply(kResultBadRequest, "palog is not a list of page visits.");
    // The batch is read completely before the first insert, so an invalid line anywhere in it
    // means that none is stored. An empty list is accepted and stores nothing.
    std::vector<ActivityLine> lines(list->getArray()->size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!readLine((*list->getArray())[i], &lines[i]))
            return ErrorReply(kResultBadRequest, "A page visit lacks app_id, page_id or duration.");
    }
    for (const ActivityLine& line : lines)
        context.db.run(
            "INSERT INTO page_activity(user_id, app_id, page_id, page_comment, duration) VALUES(?, ?, ?, ?, "
            "?)",
            {context.userId, line.appId, line.pageId, line.comment, line.duration});
    return OkReply();
}

// A JSON body {"action": text, "data": object}.
DemoReply saveClientAction(const DemoRequest& request, DemoContext& context) {
    vqJson parsed;
    // The parse has to come first, as the nodes exist only after it. A body without any node, such
    // as an empty object, is refused along with a list.
    if (!parsed.parse(request.body.c_str()) || parsed.getNodeAt(0) == nullptr ||
        parsed.getNodeAt(0)->kind == vqJsonNode::kArray)
        return ErrorReply(kResultBadRequest, "The body is not a JSON object.");
    const char* action = parsed.getString("action", "");
    vqJsonNode* data = parsed.findNode("data", false);
    // A missing action reads as the empty text, so it is refused just like an empty one. Leaving
    // data out is allowed; giving it as something other than an object is not.
    if (!*action || (data && data->kind != vqJsonNode::kObject))
        return ErrorReply(kResultBadRequest, "An action has a name and an object of data.");
    // An action without data is stored with an empty object, so the column holds a JSON object in
    // either case. The default has to be cleared below because appendText adds to what is already
    // there.
    std::string text = "{}";
    if (data) {
        text.clear();
        data->appendText(&text);
    }
    context.db.run("INSERT INTO client_actions(user_id, action, data) VALUES(?, ?, ?)",
                   {context.userId, std::string(action), text});
    return OkReply();
}

}  // namespace

// Both reports need a session, since the rows are filed under its user.
void AddReportRoutes(DemoRouter& router) {
    router.add("POST", "/pageactive/savpactive", DemoAccess::Session, savePageActivity);
    router.add("POST", "/action/client", DemoAccess::Session, saveClientAction);
}

}  // namespace demo
