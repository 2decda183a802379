// The counts the home page's card shows: the user's sign-in state of today and the open tasks.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoSignIns.h"
#include "tools/demo-server/routes/DemoTasks.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace demo {
namespace {

// The user's arrival on the class's daily roll: signed today once its time has passed, and signed on
// every day of the month before (the roll holds every day). Only the user's own state is answered.
DemoReply userSignInfo(const DemoRequest& request, DemoContext& context) {
    if (request.intParam("uid") != context.userId)
        return ErrorReply(kResultNotAllowed, "Only the user's own sign-ins are answered.");
    const time_t seconds = std::time(nullptr);
    struct tm clock {};
    localtime_r(&seconds, &clock);
    char now[16];
    std::strftime(now, sizeof(now), "%H:%M:%S", &clock);
    const std::string time = context.db.selectOne(
        "SELECT sign_time FROM class_sign_roll WHERE student_id = ? AND sign_type = 1 ORDER BY sign_time LIMIT 1",
        {context.userId});
    const bool onRoll = !time.empty();
    const bool signedToday = (onRoll && time <= now) || SignedToday(context, context.userId);
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setInt64("user_id", context.userId);
    data->setInt("sign", signedToday ? 1 : 0);
    data->setInt("sign_cnt", std::max(onRoll ? clock.tm_mday - (signedToday ? 0 : 1) : 0, signedToday ? 1 : 0));
    return JsonReply(body);
}

DemoReply taskMessages(const DemoRequest&, DemoContext&) {
    vqJson body;
    body.setInt("result", 0);
    body.setInt("data", OpenDemoTaskCount());
    return JsonReply(body);
}

}  // namespace

void AddHomeCounterRoutes(DemoRouter& router) {
    router.add("GET", "/rest/zonesign/getUserSignInfo.ashx", DemoAccess::Session, userSignInfo);
    router.add("GET", "/task/getusertaskmessage", DemoAccess::Session, taskMessages);
}

}  // namespace demo
