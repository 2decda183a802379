// What the sender of a first-design homework watches ("/hw2/"): the items' statistics of one class and
// cancelling the homework. Only the sender, or a holder of the homework app's power over a school the
// homework reached, asks; every value is bounded and bound.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int64_t kMaxId = 2147483647;
constexpr size_t kMaxHomeworkId = 64;
constexpr int kHomeworkApp = 1044;
constexpr int kNotYours = 30001;

// The homework the request names, when the signed-in user may watch it.
std::optional<std::string> WatchedHomework(const DemoRequest& request, DemoContext& context) {
    const std::string hwId = request.param("hw_id");
    if (hwId.empty() || hwId.size() > kMaxHomeworkId)
        return std::nullopt;
    if (!context.db.selectOne("SELECT 1 FROM hw2_homework WHERE id = ? AND publisher = ?", {hwId, context.userId})
             .empty())
        return hwId;
    for (int64_t area : PowerAreas(context, kHomeworkApp))
        if (!context.db
                 .selectOne("SELECT 1 FROM hw2_receivers r JOIN classes c ON c.id = r.class_id JOIN schools s"
                            " ON s.id = c.school_id WHERE r.hw_id = ? AND ? IN (s.province, s.city, s.county)",
                            {hwId, area})
                 .empty())
            return hwId;
    return std::nullopt;
}

// An item's answer key and kind, to count right answers by.
bool IsRight(vqJson* item, vqJson* answer) {
    const std::string key = item->getString("correct_answer", "");
    if (key.empty())
        return false;
    const std::string body = answer->getString("answer_body", "");
    return (body.empty() ? answer->getString("answer_options", "") : body) == key;
}

vqJson* ObjectAt(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

// Per item of the homework: how many pupils of the class handed in an answer and how many were right.
DemoReply ClassItemStats(const DemoRequest& request, DemoContext& context) {
    auto hwId = WatchedHomework(request, context);
    if (!hwId)
        return ErrorReply(kNotYours, "This homework is not yours to watch.");
    auto classId = BoundedNumber(request.param("class_id"), 1, kMaxId);
    if (!classId)
        return ErrorReply(kResultBadRequest, "Which class?");
    vqJson items;
    const std::string stored = context.db.selectOne("SELECT items FROM hw2_homework WHERE id = ?", {*hwId});
    if (!items.parse(("{\"a\":" + (stored.empty() ? std::string("[]") : stored) + "}").c_str()) ||
        items.getArray("a") == nullptr)
        return ErrorReply(kResultBadRequest, "The homework's items could not be read.");
    const DbRows handedIn = context.db.select(
        "SELECT answers FROM hw2_receivers WHERE hw_id = ? AND class_id = ? AND time_submit > 0", {*hwId, *classId});
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("item_stat_array");
    for (vqJsonNode* node : *items.getArray("a")) {
        vqJson* item = ObjectAt(node);
        if (item == nullptr)
            continue;
        const int itemId = item->getInt("item_id", 0);
        int answered = 0, right = 0;
        for (const DbRow& row : handedIn) {
            vqJson answers;
            if (!answers.parse(("{\"a\":" + row[0] + "}").c_str()) || answers.getArray("a") == nullptr)
                continue;
            for (vqJsonNode* held : *answers.getArray("a"))
                if (vqJson* answer = ObjectAt(held); answer && answer->getInt("item_id", 0) == itemId) {
                    ++answered;
                    right += IsRight(item, answer) ? 1 : 0;
                }
        }
        auto* stat = new vqJson();
        stat->setInt("item_id", itemId);
        stat->setInt("cnt_stu", answered);
        stat->setInt("cnt_correct", right);
        body.appendObjectToArray("item_stat_array", stat, true);
    }
    return JsonReply(body);
}

// Takes the homework back from every class it reached.
DemoReply CancelHomework(const DemoRequest& request, DemoContext& context) {
    auto hwId = WatchedHomework(request, context);
    if (!hwId)
        return ErrorReply(kNotYours, "This homework is not yours to cancel.");
    context.db.run("DELETE FROM hw2_receivers WHERE hw_id = ?", {*hwId});
    context.db.run("DELETE FROM hw2_homework WHERE id = ?", {*hwId});
    return OkReply();
}

}  // namespace

void AddHomeworkV1StatsRoutes(DemoRouter& router) {
    router.add("GET", "/hw2/list_view_hw_item_stat.ashx", DemoAccess::Session, ClassItemStats);
    router.add("GET", "/hw2/cancel_hw.ashx", DemoAccess::Session, CancelHomework);
}

}  // namespace demo
