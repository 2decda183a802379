// The platform's first-use explanations of an app's screens (act 3): a signed-in user reads the text kept
// for an app id and a sub id; there is none for other pairs.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int64_t kMaxId = 2147483647;
constexpr int64_t kExplainAct = 3;

DemoReply appExplain(const DemoRequest& request, DemoContext& context) {
    const auto act = BoundedNumber(request.param("act"), kExplainAct, kExplainAct);
    const auto app = BoundedNumber(request.param("app_id"), 1, kMaxId);
    const auto sub = BoundedNumber(request.param("sub_id"), 0, kMaxId);
    if (!act || !app || !sub)
        return ErrorReply(kResultBadRequest, "An explanation is asked for by act 3, an app and a sub id.");
    vqJson body;
    body.setStdString(
        "msg", context.db.selectOne("SELECT text FROM app_explanations WHERE app_id = ? AND sub_id = ?",
                                    {*app, *sub}, ""));
    return JsonReply(body);
}

}  // namespace

void AddAppExplainRoutes(DemoRouter& router) {
    router.add("GET", "/rest/common/appexplain.ashx", DemoAccess::Session, appExplain);
}

}  // namespace demo
