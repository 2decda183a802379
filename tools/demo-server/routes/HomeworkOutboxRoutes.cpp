// The teacher's homework that is not out yet: waiting for its start time (state 0) or kept as a draft
// (state -1), page by page, each with its whole record and the classes it goes to. A teacher sees only the
// own homework; every value is bounded and bound.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

constexpr int64_t kTeacherRole = 3;
constexpr int64_t kDraft = -1;
constexpr int64_t kTimed = 0;
constexpr int64_t kMaxPage = 100000;
constexpr int64_t kMaxPageSize = 50;

bool IsTeacher(DemoContext& context) {
    return DemoDatabase::toInt(context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId},
                                                    "0")) == kTeacherRole;
}

// The record as the editor reads it: its fields and its stored items.
vqJson* MainOf(const DbRow& row) {
    auto* main = new vqJson();
    main->setStdString("hw_id", row[0]);
    main->setInt64("hw_type", DemoDatabase::toInt(row[1]));
    main->setStdString("hw_name", row[2]);
    main->setInt64("owner_user", DemoDatabase::toInt(row[3]));
    main->setInt64("start_time", DemoDatabase::toInt(row[4]));
    main->setInt64("expire_time", DemoDatabase::toInt(row[5]));
    main->setInt64("tag_behf", DemoDatabase::toInt(row[6]));
    main->setInt64("hw_submit_type", DemoDatabase::toInt(row[7]));
    main->setInt64("recv_range", 2);
    main->setEmptyArray("item_array");
    vqJson items;
    if (items.parse(("{\"a\":" + row[8] + "}").c_str()) && items.getArray("a")) {
        for (vqJsonNode* item : *items.getArray("a")) {
            if (vqJson* object = item ? item->getObject() : nullptr)
                main->appendObjectToArray("item_array", object->clone(), true);
        }
    }
    return main;
}

// "classid" 0, "during" 1, "pagenum", "pagesize", "hwstate" 0 or -1.
DemoReply waitingList(const DemoRequest& request, DemoContext& context) {
    if (!IsTeacher(context))
        return ErrorReply(kResultNotAllowed, "Only teachers keep homework to send.");
    const auto page = BoundedNumber(request.param("pagenum"), 1, kMaxPage);
    const auto size = BoundedNumber(request.param("pagesize"), 1, kMaxPageSize);
    const auto state = BoundedNumber(request.param("hwstate"), kDraft, kTimed);
    if (!page || !size || !state)
        return ErrorReply(kResultBadRequest, "The page or the state is not known.");
    const DbRows rows = context.db.select(
        "SELECT id, hw_type, name, owner_id, COALESCE(CAST(strftime('%s', start_time) AS INTEGER), 0),"
        " COALESCE(CAST(strftime('%s', expire_time) AS INTEGER), 0), tag_behf, submit_type, items FROM "
        "homework"
        " WHERE owner_id = ? AND state = ? ORDER BY start_time, id LIMIT ? OFFSET ?",
        {context.userId, *state, *size, (*page - 1) * *size});
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& row : rows) {
        auto* element = new vqJson();
        element->setObject("hwmain", MainOf(row), true);
        AppendRows(
            element, "classarray",
            context.db.select("SELECT class_id FROM homework_classes WHERE homework_id = ? ORDER BY class_id",
                              {DemoDatabase::toInt(row[0])}),
            {{"class_id", DemoColumn::Int}});
        body.appendObjectToArray("data", element, true);
    }
    return JsonReply(body);
}

}  // namespace

void AddHomeworkOutboxRoutes(DemoRouter& router) {
    router.add("GET", "/hw3/rest/teacher/gethwlist", DemoAccess::Session, waitingList);
}

}  // namespace demo
