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

constexpr int64_t kVorinPoints = 3;
constexpr int kTooFewPoints = 10002;

// The signed-in user gives "coin" points of his Vorin balance to "to_user" for the content; the answer
// carries the content's new reward counts, or code 10002 when the balance does not cover them.
DemoReply addReward(const DemoRequest& request, DemoContext& context) {
    const int64_t coin = request.intParam("coin");
    const int64_t balance = DemoDatabase::toInt(context.db.selectOne(
        "SELECT amount FROM assets WHERE user_id = ? AND currency_id = ?", {context.userId, kVorinPoints}));
    if (coin <= 0 || request.param("content_id").empty())
        return ErrorReply(kResultBadRequest, "A reward needs points and a content item.");
    vqJson body;
    vqJson* ret = body.getObject("ret", true);
    if (coin > balance) {
        ret->setInt("code", kTooFewPoints);
        return JsonReply(body);
    }
    context.db.run("UPDATE assets SET amount = amount - ?, out_amount = out_amount + ? WHERE user_id = ? AND "
                   "currency_id = ?",
                   {coin, coin, context.userId, kVorinPoints});
    context.db.run("INSERT INTO rewards (app_id, content_id, from_user, to_user, coin) VALUES (?, ?, ?, ?, ?)",
                   {request.intParam("app_id"), request.param("content_id"), context.userId,
                    request.intParam("to_user"), coin});
    DemoReply counts = getRewardUsers(request, context);
    vqJson reply;
    if (!reply.parse(counts.body.c_str()))
        return counts;
    reply.getObject("ret", true)->setInt("code", 0);
    return JsonReply(reply);
}

DemoReply rewardModule(const DemoRequest& request, DemoContext& context) {
    if (request.param("m") == "get_reward_users")
        return getRewardUsers(request, context);
    if (request.param("m") == "add_reward")
        return addReward(request, context);
    return ErrorReply(kResultBadRequest, "Unknown reward method.");
}

}  // namespace

void AddRewardRoutes(DemoRouter& router) {
    router.add("POST", "/gecomment/reward.ashx", DemoAccess::Session, rewardModule);
}

}  // namespace demo
