// Profession spaces: a space is found by its number for someone to ask to join it.

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

constexpr int kSpaceForm = 330;
constexpr int kClassForm = 201;

// Form field "zone_id": a space, or a class (which is no space), by its number.
DemoReply spaceInfo(const DemoRequest& request, DemoContext& context) {
    const int64_t id = request.intParam("zone_id");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    DbRows space = context.db.select("SELECT id, name, comment, mode_open FROM spaces WHERE id = ?", {id});
    if (!space.empty()) {
        data->setInt64("zone_id", DemoDatabase::toInt(space[0][0]));
        data->setStdString("zone_name", space[0][1]);
        data->setStdString("comment", space[0][2]);
        data->setInt("mode_form", kSpaceForm);
        data->setInt64("mode_open", DemoDatabase::toInt(space[0][3]));
        return JsonReply(body);
    }
    DbRows klass = context.db.select("SELECT id, name FROM classes WHERE id = ?", {id});
    if (klass.empty())
        return ErrorReply(kResultNotFound, "No zone has that number.");
    data->setInt64("zone_id", DemoDatabase::toInt(klass[0][0]));
    data->setStdString("zone_name", klass[0][1]);
    data->setInt("mode_form", kClassForm);
    return JsonReply(body);
}

}  // namespace

void AddProfessionSpaceRoutes(DemoRouter& router) {
    router.add("POST", "/rest/zone/fullinfo.ashx", DemoAccess::Session, spaceInfo);
}

}  // namespace demo
