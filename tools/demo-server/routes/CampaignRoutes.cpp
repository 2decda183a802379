// Campaigns of the campaign app (1036): removing and pinning a work, a red flower for a work, and the app's
// action log. A work is removed by its author, the campaign's creator or a manager of the campaign's scope
// (a teacher of its class, an administrator of its school); works are pinned in group-mode campaigns by the
// creator or a manager; a red flower goes from a teacher of the work's class or a manager to the work's
// author, once per giver and work and never to oneself. The action log takes reports of the asker only.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int kCampaignApp = 1036;
constexpr int kDone = 200;
constexpr int kRefused = 600;
constexpr int kGroupMode = 100;
constexpr size_t kMaxResIdBytes = 64;
constexpr size_t kMaxSubKeyBytes = 80;
constexpr int64_t kMaxOnlineSeconds = 3600;

struct Work {
    int64_t id = 0;
    int64_t campaign = 0;
    int64_t author = 0;
    int64_t classId = 0;
};

struct Campaign {
    int64_t creator = 0;
    int64_t school = 0;
    int64_t classId = 0;
    bool groupMode = false;
};

std::optional<Work> findWork(DemoContext& context, int64_t workId) {
    const DbRows rows = context.db.select(
        "SELECT id, campaign_id, user_id, class_id FROM campaign_works WHERE id = ? AND del = 0", {workId});
    if (rows.empty())
        return std::nullopt;
    return Work{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]),
                DemoDatabase::toInt(rows[0][2]), DemoDatabase::toInt(rows[0][3])};
}

std::optional<Campaign> findCampaign(DemoContext& context, int64_t campaignId) {
    const DbRows rows = context.db.select(
        "SELECT creator_id, school_id, class_id, group_mode FROM campaigns WHERE id = ?", {campaignId});
    if (rows.empty())
        return std::nullopt;
    return Campaign{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]),
                    DemoDatabase::toInt(rows[0][2]), DemoDatabase::toInt(rows[0][3]) >= kGroupMode};
}

bool teaches(DemoContext& context, int64_t classId) {
    return classId != 0 && !context.db
                                .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                                           {context.userId, classId})
                                .empty();
}

// A teacher of the campaign's class or an administrator of its school.
bool managesScope(DemoContext& context, const Campaign& campaign) {
    if (teaches(context, campaign.classId))
        return true;
    return !context.db
                .selectOne(
                    "SELECT 1 FROM users WHERE id = ? AND school_admin = 1 AND school_id = ? AND "
                    "school_id != 0",
                    {context.userId, campaign.school})
                .empty();
}

bool runsCampaign(DemoContext& context, const Campaign& campaign) {
    return campaign.creator == context.userId || managesScope(context, campaign);
}

DemoReply done() {
    vqJson body;
    body.setInt("result", 0);
    return JsonReply(body);
}

// "active" the campaign, "ua" the work.
DemoReply removeWork(const DemoRequest& request, DemoContext& context) {
    const std::optional<Work> work = findWork(context, request.intParam("ua"));
    const std::optional<Campaign> campaign = work && work->campaign == request.intParam("active")
                                                 ? findCampaign(context, work->campaign)
                                                 : std::nullopt;
    if (!campaign)
        return ErrorReply(kResultNotFound, "There is no such work in this campaign.");
    if (work->author != context.userId && !runsCampaign(context, *campaign))
        return ErrorReply(kResultNotAllowed,
                          "Only its author, the campaign's creator or a manager removes a work.");
    context.db.run("UPDATE campaign_works SET del = 1 WHERE id = ?", {work->id});
    return done();
}

// "ua" the work, "act" 1 pins it, 0 takes the pin away.
DemoReply recommendWork(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> act = BoundedNumber(request.param("act"), 0, 1);
    const std::optional<Work> work = findWork(context, request.intParam("ua"));
    const std::optional<Campaign> campaign = work ? findCampaign(context, work->campaign) : std::nullopt;
    if (!act || !campaign)
        return ErrorReply(kResultBadRequest, "A pin names a work and act 0 or 1.");
    if (!campaign->groupMode || !runsCampaign(context, *campaign))
        return ErrorReply(kResultNotAllowed,
                          "Only the creator or a manager pins works of a group-mode campaign.");
    context.db.run("UPDATE campaign_works SET is_recommend = ? WHERE id = ?", {*act, work->id});
    return done();
}

void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

// One red flower: {"gift_id": 1, "gift_type": 1, "dest_user", "gift_num": 1, "reason", "subid": 1036,
// "subkey": "vqshell://huodong?id=<campaign>&worksid=<work>"}.
void giveGift(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string subKey = args.getString("subkey", "");
    long long campaignId = 0, workId = 0;
    if (args.getInt("gift_id", 0) != 1 || args.getInt("gift_num", 0) != 1 ||
        args.getInt("subid", 0) != kCampaignApp || subKey.size() > kMaxSubKeyBytes ||
        std::sscanf(subKey.c_str(), "vqshell://huodong?id=%lld&worksid=%lld", &campaignId, &workId) != 2) {
        refuse(reply, "A campaign flower is one flower for one work.");
        return;
    }
    const std::optional<Work> work = findWork(context, workId);
    const std::optional<Campaign> campaign =
        work && work->campaign == campaignId ? findCampaign(context, campaignId) : std::nullopt;
    if (!campaign || work->author != args.getInt64("dest_user", 0)) {
        refuse(reply, "There is no such work of that author.");
        return;
    }
    if (work->author == context.userId ||
        (!teaches(context, work->classId) && !runsCampaign(context, *campaign))) {
        refuse(reply, "Flowers go from the class's teachers and the campaign's managers to others' works.");
        return;
    }
    if (!context.db.run("INSERT OR IGNORE INTO campaign_work_flowers (work_id, giver_id) VALUES (?, ?)",
                        {work->id, context.userId})) {
        refuse(reply, "The flower could not be given.");
        return;
    }
    reply.setInt("c", kDone);
    reply.setString("msg", "");
}

// The asker's own report: "appid" 1036, "subid", "resid" (short), "action", "onlinetime" (with action 5),
// "userid". Answered without content.
DemoReply actionLog(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> action = BoundedNumber(request.param("action"), 1, 99);
    const std::optional<int64_t> sub = BoundedNumber(request.param("subid"), 0, 99);
    const std::optional<int64_t> online =
        request.has("onlinetime") ? BoundedNumber(request.param("onlinetime"), 0, kMaxOnlineSeconds) : 0;
    const std::string resId = request.param("resid");
    if (request.intParam("appid") != kCampaignApp || !action || !sub || !online ||
        resId.size() > kMaxResIdBytes || request.intParam("userid") != context.userId)
        return ErrorReply(kResultBadRequest, "A report names the campaign app, an action and its own user.");
    context.db.run(
        "INSERT INTO campaign_action_log (user_id, sub_id, res_id, action, online_time) "
        "VALUES (?, ?, ?, ?, ?)",
        {context.userId, *sub, resId, *action, *online});
    DemoReply reply;
    reply.contentType = "text/plain";
    return reply;
}

}  // namespace

void AddCampaignRoutes(DemoRouter& router) {
    router.add("POST", "/rest/activity/removewk.ashx", DemoAccess::Session, removeWork);
    router.add("POST", "/rest/activity/recommend.ashx", DemoAccess::Session, recommendWork);
    router.addRemoteCall("/gift/gift.ashx", "give_gift", giveGift);
    router.add("POST", "/ad/adart/behavior/user/actionlog", DemoAccess::Session, actionLog);
}

}  // namespace demo
