// The devices a user is signed in on: every live session of the user is a computer (form 3) online, as
// the demo's clients are desktop programs.

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <string>

namespace demo {
namespace {

constexpr int64_t kMostDevices = 20;
constexpr int kComputerForm = 3;

DemoReply deviceList(const DemoRequest&, DemoContext& context) {
    const int64_t live = DemoDatabase::toInt(
        context.db.selectOne("SELECT COUNT(*) FROM sessions WHERE user_id = ? AND expires > ?",
                             {context.userId, context.sessions.now()}, "0"));
    vqJson body;
    vqJson* data = body.getObject("data", true);
    for (int64_t i = 0; i < std::min(live, kMostDevices); ++i) {
        auto* device = new vqJson();
        device->setInt("device_form", kComputerForm);
        device->setInt("is_online", 1);
        data->appendObjectToArray("devices", device, true);
    }
    return JsonReply(body);
}

}  // namespace

void AddUserDeviceRoutes(DemoRouter& router) {
    router.add("POST", "/platform/userdevice/getuserdevicelist", DemoAccess::Session, deviceList);
}

}  // namespace demo
