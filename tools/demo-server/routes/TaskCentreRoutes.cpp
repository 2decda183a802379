// The task centre of app 1083: the tasks the platform offers a user with his state of each, the state of
// one task asked again, and collecting a finished task's reward into the user's assets.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int64_t kUncollected = 100;
constexpr int64_t kCollected = 200;

// The user's state of the task: 0 (ask again) unless the platform holds one.
int64_t stateOf(DemoContext& context, int64_t taskId) {
    return DemoDatabase::toInt(context.db.selectOne(
        "SELECT status FROM task_states WHERE user_id = ? AND task_id = ?", {context.userId, taskId}, "0"));
}

DemoReply getTasks(DemoContext& context) {
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& row : context.db.select(
             "SELECT t.task_id, t.task_name, t.note, t.ico, t.award_type, t.award_count, t.detail, "
             "COALESCE(s.status, 0) FROM task_centre t LEFT JOIN task_states s ON s.task_id = t.task_id AND "
             "s.user_id = ? ORDER BY t.task_id",
             {context.userId})) {
        auto* task = new vqJson();
        task->setInt64("task_id", DemoDatabase::toInt(row.at(0)));
        task->setStdString("task_name", row.at(1));
        task->setStdString("note", row.at(2));
        task->setStdString("ico", row.at(3));
        task->setInt64("award_type", DemoDatabase::toInt(row.at(4)));
        task->setInt64("award_count", DemoDatabase::toInt(row.at(5)));
        task->setStdString("detail", row.at(6));
        task->setInt64("status", DemoDatabase::toInt(row.at(7)));
        body.appendObjectToArray("data", task, true);
    }
    return JsonReply(body);
}

// A task the platform did not settle yet is still to be done.
DemoReply taskLoop(DemoContext& context, int64_t taskId) {
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setInt64("task_id", taskId);
    data->setInt64("status", std::max<int64_t>(stateOf(context, taskId), 1));
    return JsonReply(body);
}

// Only a finished task's reward is collected, once; the reward goes into the user's assets.
DemoReply taskComplete(DemoContext& context, int64_t taskId) {
    if (stateOf(context, taskId) != kUncollected)
        return ErrorReply(kResultNotAllowed, "Only a finished task's reward is collected, once.");
    const std::string type = context.db.selectOne("SELECT award_type FROM task_centre WHERE task_id = ?", {taskId});
    const int64_t count = DemoDatabase::toInt(
        context.db.selectOne("SELECT award_count FROM task_centre WHERE task_id = ?", {taskId}, "0"));
    const bool stored = context.db.transaction([&] {
        return context.db.run("UPDATE task_states SET status = ? WHERE user_id = ? AND task_id = ?",
                              {kCollected, context.userId, taskId}) &&
               context.db.run("UPDATE assets SET amount = amount + ?, in_amount = in_amount + ? WHERE user_id = ? AND "
                              "currency_id = ?",
                              {count, count, context.userId, DemoDatabase::toInt(type)});
    });
    if (!stored)
        return ErrorReply(kResultBadRequest, "The reward could not be collected.");
    vqJson body;
    body.setInt64("data", taskId);
    return JsonReply(body);
}

DemoReply taskRoute(const DemoRequest& request, DemoContext& context) {
    const std::string method = request.param("method");
    if (method == "GetTask")
        return getTasks(context);
    const std::optional<int64_t> taskId = BoundedNumber(request.param("task_id"), 1, INT32_MAX);
    if (!taskId ||
        context.db.selectOne("SELECT 1 FROM task_centre WHERE task_id = ?", {*taskId}).empty())
        return ErrorReply(kResultBadRequest, "task_id names a task.");
    if (method == "TaskLoop")
        return taskLoop(context, *taskId);
    if (method == "TaskComplete")
        return taskComplete(context, *taskId);
    return ErrorReply(kResultBadRequest, "method is GetTask, TaskLoop or TaskComplete.");
}

}  // namespace

void AddTaskCentreRoutes(DemoRouter& router) {
    router.add("GET", "/task/route.ashx", DemoAccess::Session, taskRoute);
}

}  // namespace demo
