// The homework service's teacher calls after publishing: the answer explanation of one question. Only the
// teacher who owns the homework holding the question changes it; the explanation must be a content JSON
// object of bounded size, and it is stored on the question's element of the homework's item list.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int64_t kTeacherRole = 3;
constexpr int64_t kMaxId = 2147483647;
constexpr size_t kMaxExplanationBytes = 64 * 1024;

// A content JSON: an object whose "list" is an array of objects.
bool IsContent(const std::string& text) {
    vqJson content;
    if (text.empty() || text.size() > kMaxExplanationBytes || !content.parse(text.c_str()))
        return false;
    std::vector<vqJsonNode*>* list = content.getArray("list");
    if (!list)
        return false;
    for (vqJsonNode* element : *list) {
        if (!element || element->kind != vqJsonNode::kObject)
            return false;
    }
    return true;
}

// Sets "explain" on the element of the item list whose "item_id" is itemId; false when none is.
bool SetExplanation(vqJson* items, int64_t itemId, const std::string& explanation) {
    std::vector<vqJsonNode*>* elements = items->getArray("a");
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        vqJson* element = (*elements)[i] ? (*elements)[i]->getObject() : nullptr;
        vqJsonNode* id = element ? element->findNode("item_id", false) : nullptr;
        if (id && (id->kind == vqJsonNode::kInt || id->kind == vqJsonNode::kInt64) &&
            id->getNumberAsInt64() == itemId) {
            element->setStdString("explain", explanation);
            return true;
        }
    }
    return false;
}

DemoReply updateItemExplanation(const DemoRequest& request, DemoContext& context) {
    const int64_t role = DemoDatabase::toInt(
        context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}, "0"));
    if (role != kTeacherRole)
        return ErrorReply(kResultNotAllowed, "Only teachers explain questions.");
    const auto homeworkId = BoundedNumber(request.param("hw_id"), 1, kMaxId);
    const auto itemId = BoundedNumber(request.param("item_id"), 1, kMaxId);
    const std::string explanation = request.param("explain");
    if (!homeworkId || !itemId)
        return ErrorReply(kResultBadRequest, "The homework and the question are named by their ids.");
    if (!IsContent(explanation))
        return ErrorReply(kResultBadRequest, "The explanation is a list of content items.");
    bool found = false;
    const bool kept = context.db.transaction([&] {
        const std::string stored = context.db.selectOne(
            "SELECT items FROM homework WHERE id = ? AND owner_id = ?", {*homeworkId, context.userId}, "");
        vqJson items;
        if (stored.empty() || !items.parse(("{\"a\":" + stored + "}").c_str()) ||
            !SetExplanation(&items, *itemId, explanation))
            return false;
        found = true;
        std::string written;
        const std::string head = "{\"a\":";
        if (!items.toString(&written) || written.compare(0, head.size(), head) != 0 || written.back() != '}')
            return false;
        // The holder's text is {"a":[...]}: the array is what the column keeps.
        written = written.substr(head.size(), written.size() - head.size() - 1);
        return context.db.run("UPDATE homework SET items = ? WHERE id = ? AND owner_id = ?",
                              {written, *homeworkId, context.userId});
    });
    if (!found)
        return ErrorReply(kResultNotFound, "You have no such question.");
    return kept ? OkReply() : ErrorReply(kResultBadRequest, "The explanation was not kept.");
}

}  // namespace

void AddHomeworkTeacherRoutes(DemoRouter& router) {
    router.add("POST", "/hw3/rest/teacher/update_item_explain", DemoAccess::Session, updateItemExplanation);
}

}  // namespace demo
