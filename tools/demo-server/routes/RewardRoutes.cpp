// The reward module of content items: who rewarded a content item with points, and how many.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace demo {
namespace {

constexpr int64_t kMaxListCount = 100;

// "total" and "coins" of all rewards, "list" the latest "cnt" rewarders, newest first.
DemoReply getRewardUsers(const DemoRequest& request, DemoContext& context) {
    const DbValues content = {request.intParam("app_id"), request.param("content_id")};
    const DbRows sums = context.db.select(
        "SELECT COUNT(*), COALESCE(SUM(coin), 0) FROM rewards WHERE app_id = ? AND content_id = ?", content);
    DbValues page = content;
    page.emplace_back(std::in_place_type<int64_t>, std::clamp<int64_t>(request.intParam("cnt"), 1, kMaxListCount));
    std::vector<int> users;
    for (const DbRow& row : context.db.select(
             "SELECT from_user FROM rewards WHERE app_id = ? AND content_id = ? ORDER BY id DESC LIMIT ?", page))
        users.push_back(static_cast<int>(DemoDatabase::toInt(row.at(0))));
    vqJson body;
    vqJson* ret = body.getObject("ret", true);
    ret->setInt64("total", DemoDatabase::toInt(sums.at(0).at(0)));
    ret->setInt64("coins", DemoDatabase::toInt(sums.at(0).at(1)));
    ret->addIntVector("list", &users);
    return JsonReply(body);
}

DemoReply rewardModule(const DemoRequest& request, DemoContext& context) {
    if (request.param("m") == "get_reward_users")
        return getRewardUsers(request, context);
    return ErrorReply(kResultBadRequest, "Unknown reward method.");
}

}  // namespace

void AddRewardRoutes(DemoRouter& router) {
    router.add("POST", "/gecomment/reward.ashx", DemoAccess::Session, rewardModule);
}

}  // namespace demo
