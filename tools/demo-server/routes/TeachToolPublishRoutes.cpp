// The teaching tools' board pictures published to a class as a notice: only a teacher of every class named
// publishes, the body is a bounded JSON object with a name and one picture, and the notice is kept as a
// published homework of kind 1 given to those classes.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr size_t kMaxBodyBytes = 64 * 1024;
constexpr size_t kMaxNameBytes = 200;
constexpr size_t kMaxGroups = 50;
constexpr int64_t kClassGroup = 201;
constexpr int64_t kNoticeType = 1;
constexpr int64_t kPublished = 200;

std::vector<vqJson*> Objects(std::vector<vqJsonNode*>* list) {
    std::vector<vqJson*> out;
    for (size_t i = 0; list && i < list->size(); ++i) {
        if ((*list)[i] && (*list)[i]->kind == vqJsonNode::kObject)
            out.push_back((*list)[i]->getObject());
    }
    return out;
}

// The classes the notice goes to, each taught by the caller; nothing when one is not.
std::optional<std::set<int64_t>> TaughtGroups(vqJson& body, DemoContext& context) {
    std::vector<vqJsonNode*>* groups = body.getArray("groups");
    if (!groups || groups->empty() || groups->size() > kMaxGroups)
        return std::nullopt;
    std::set<int64_t> classes;
    for (vqJson* group : Objects(groups)) {
        const int64_t classId = group->getInt64("group_id", 0);
        if (group->getInt64("group_type", 0) != kClassGroup || classId <= 0 ||
            context.db
                .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                           {context.userId, classId})
                .empty())
            return std::nullopt;
        classes.insert(classId);
    }
    if (classes.size() != groups->size())
        return std::nullopt;
    return classes;
}

// The notice's one picture reference, "" when its content holds none.
std::string PictureOf(vqJson& body) {
    vqJson* homework = body.getObject("homework", false);
    vqJson* content = homework ? homework->getObject("hw_content", false) : nullptr;
    for (vqJson* item : Objects(content ? content->getArray("data") : nullptr)) {
        vqJson* data = item->getObject("data", false);
        if (std::string(item->getString("type", "")) != "image" || !data)
            continue;
        for (vqJson* image : Objects(data->getArray("images")))
            return image->getString("res", "");
    }
    return "";
}

DemoReply publishNotice(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (request.body.size() > kMaxBodyBytes || !body.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The notice is a JSON object.");
    const std::string name = body.getString("p_name", "");
    const std::string picture = PictureOf(body);
    if (name.empty() || name.size() > kMaxNameBytes || picture.empty())
        return ErrorReply(kResultBadRequest, "The notice has a name and a picture.");
    const auto classes = TaughtGroups(body, context);
    if (!classes)
        return ErrorReply(kResultNotAllowed, "Notices go to classes you teach.");
    vqJson* content = body.getObject("homework", false)->getObject("hw_content", false);
    std::string items;
    content->findNode("data", false)->appendText(&items);
    const std::string expires = std::to_string(body.getInt64("end_time", 0));
    const bool kept = context.db.transaction([&] {
        if (!context.db.run("INSERT INTO homework (owner_id, hw_type, name, state, items, expire_time) "
                            "VALUES (?, ?, ?, ?, ?, ?)",
                            {context.userId, kNoticeType, name, kPublished, items, expires}))
            return false;
        const int64_t id = DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0"));
        for (int64_t classId : *classes) {
            if (id <= 0 ||
                !context.db.run("INSERT INTO homework_classes (homework_id, class_id) VALUES (?, ?)",
                                {id, classId}))
                return false;
        }
        return id > 0;
    });
    if (!kept)
        return ErrorReply(kResultBadRequest, "The notice was not kept.");
    // The publishing service answers with "code" alone.
    vqJson reply;
    reply.setInt("code", 0);
    return JsonReply(reply);
}

}  // namespace

void AddTeachToolPublishRoutes(DemoRouter& router) {
    router.add("POST", "/hw4/teacher/publish", DemoAccess::Session, publishNotice);
}

}  // namespace demo
