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
#include <memory>
#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int kCampaignApp = 1036;
constexpr int kDone = 200;
constexpr int kTalentApp = 1033;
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
// "subkey": "vqshell://huodong?id=<campaign>&worksid=<work>"}. Subid 1033 is the talent show's flower.
void giveGift(vqJson& args, vqJson& reply, DemoContext& context) {
    if (args.getInt("subid", 0) == kTalentApp) {
        GiveTalentFlower(args, reply, context);
        return;
    }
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

// The classes, schools and areas of the asker: a pupil's own, a teacher's taught, a parent's children's.
constexpr const char* kScopeOfAsker =
    "WITH my_classes(id) AS (SELECT class_id FROM users WHERE id = ?1 AND class_id != 0 "
    "UNION SELECT class_id FROM teaching WHERE teacher_id = ?1 "
    "UNION SELECT u.class_id FROM parents p JOIN users u ON u.id = p.child_id "
    "WHERE p.parent_id = ?1 AND u.class_id != 0), "
    "my_schools(id) AS (SELECT school_id FROM users WHERE id = ?1 AND school_id != 0 "
    "UNION SELECT school_id FROM classes WHERE id IN (SELECT id FROM my_classes)), "
    "my_areas(id) AS (SELECT county FROM schools WHERE id IN (SELECT id FROM my_schools) "
    "UNION SELECT city FROM schools WHERE id IN (SELECT id FROM my_schools) "
    "UNION SELECT province FROM schools WHERE id IN (SELECT id FROM my_schools)) ";
// A campaign the asker may see: in the asker's scope, the asker's own, or one of a school the asker runs.
constexpr const char* kVisible =
    "(c.creator_id = ?1 OR (c.class_id != 0 AND c.class_id IN (SELECT id FROM my_classes)) "
    "OR (c.class_id = 0 AND c.school_id != 0 AND c.school_id IN (SELECT id FROM my_schools)) "
    "OR (c.class_id = 0 AND c.school_id = 0 AND (c.area_id = 0 OR c.area_id IN (SELECT id FROM my_areas))) "
    "OR (c.school_id != 0 AND EXISTS (SELECT 1 FROM users a WHERE a.id = ?1 AND a.school_admin = 1 "
    "AND a.school_id = c.school_id)))";
constexpr const char* kCampaignColumns =
    "SELECT c.id, c.name, c.content, c.creator_id, c.publish_user, u.name, c.begin_time, c.end_time, "
    "c.join_role, c.works_type, c.group_mode, c.class_id, c.school_id, c.area_id, c.deleted, "
    "(SELECT COUNT(DISTINCT w.user_id) FROM campaign_works w WHERE w.campaign_id = c.id AND w.del = 0), "
    "(SELECT COUNT(*) FROM campaign_works w WHERE w.campaign_id = c.id AND w.del = 0), "
    "EXISTS (SELECT 1 FROM campaign_works w WHERE w.campaign_id = c.id AND w.del = 0 AND w.user_id = ?1) "
    "FROM campaigns c JOIN users u ON u.id = c.creator_id ";
// The campaigns' service sends its times in the servers' zone.
constexpr int64_t kServersZoneSeconds = 8 * 3600;
constexpr int kContentVersion = 122;
constexpr int kCampaignPageSize = 10;

std::unique_ptr<vqJson> CampaignObject(const DbRow& row, const std::string& baseUrl) {
    auto campaign = std::make_unique<vqJson>();
    campaign->setInt("active_id", static_cast<int>(DemoDatabase::toInt(row[0])));
    campaign->setStdString("active_name", row[1]);
    campaign->setStdString("active_content", WithBaseUrl(row[2], baseUrl));
    campaign->setInt("create_user", static_cast<int>(DemoDatabase::toInt(row[3])));
    campaign->setStdString("publish_user", row[4].empty() ? row[5] : row[4]);
    campaign->setInt64("begin_time", DemoDatabase::toInt(row[6]) + kServersZoneSeconds);
    campaign->setInt64("end_time", DemoDatabase::toInt(row[7]) + kServersZoneSeconds);
    campaign->setInt("join_role", static_cast<int>(DemoDatabase::toInt(row[8])));
    campaign->setInt("active_works_type", static_cast<int>(DemoDatabase::toInt(row[9])));
    campaign->setInt("group_mode", static_cast<int>(DemoDatabase::toInt(row[10])));
    campaign->setInt("client_ver", kContentVersion);
    const int64_t classId = DemoDatabase::toInt(row[11]);
    const int64_t schoolId = DemoDatabase::toInt(row[12]);
    const int64_t areaId = DemoDatabase::toInt(row[13]);
    if (classId != 0 || schoolId != 0) {
        int zone = static_cast<int>(classId != 0 ? classId : schoolId);
        vqArray zones = {1, sizeof(int), 1, 1, &zone};
        campaign->addIntArray("limit_zone", &zones);
    }
    if (areaId != 0) {
        auto area = std::make_unique<vqJson>();
        area->setInt("county_id", static_cast<int>(areaId));
        campaign->setEmptyArray("limit_area");
        campaign->appendObjectToArray("limit_area", area.release(), true);
    }
    campaign->setInt("active_status", DemoDatabase::toInt(row[14]) != 0 ? 1 : 0);
    campaign->setInt("cnt_join", static_cast<int>(DemoDatabase::toInt(row[15])));
    campaign->setInt("cnt_works", static_cast<int>(DemoDatabase::toInt(row[16])));
    campaign->setInt("is_join", static_cast<int>(DemoDatabase::toInt(row[17])));
    return campaign;
}

DemoReply CampaignPage(DemoContext& context, const DbRows& rows) {
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("activity");
    for (const DbRow& row : rows)
        data->appendObjectToArray("activity", CampaignObject(row, context.baseUrl).release(), true);
    return JsonReply(body);
}

std::optional<DemoPaging> CampaignPaging(const DemoRequest& request) {
    return DemoPaging::Of(request, {"p", "size", 1, kCampaignPageSize});
}

// One campaign by "active" (a deleted one answers with "active_status" 1), or a page of the campaigns the
// asker may see: of a zone ("zone_id": a class or a school), of an area ("county", "city", "province"), those
// the user "uid" joined ("is_join" 1), else all of them, newest first.
DemoReply listCampaigns(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging = CampaignPaging(request);
    if (!paging)
        return DemoPaging::Refusal();
    if (request.has("active")) {
        const std::string sql = std::string(kScopeOfAsker) + kCampaignColumns + "WHERE c.id = ?2 AND " + kVisible;
        return CampaignPage(context, context.db.select(sql.c_str(), {context.userId, request.intParam("active")}));
    }
    std::string filter = " AND c.deleted = 0";
    DbValues values = {context.userId};
    if (const int64_t zone = request.intParam("zone_id"); zone != 0) {
        filter += " AND (c.class_id = ?2 OR c.school_id = ?2)";
        values.push_back(zone);
    } else if (request.intParam("is_join") == 1) {
        filter += " AND EXISTS (SELECT 1 FROM campaign_works w WHERE w.campaign_id = c.id AND w.del = 0 "
                  "AND w.user_id = ?2)";
        values.push_back(request.intParam("uid"));
    } else if (request.intParam("property") == -2) {
        filter += " AND c.area_id IN (?2, ?3, ?4) AND c.area_id != 0";
        for (const char* level : {"county", "city", "province"})
            values.push_back(request.intParam(level));
    }
    const std::string sql = std::string(kScopeOfAsker) + kCampaignColumns + "WHERE " + kVisible + filter +
                            " ORDER BY c.id DESC LIMIT " + std::to_string(paging->size) + " OFFSET " +
                            std::to_string(paging->offset());
    return CampaignPage(context, context.db.select(sql.c_str(), values));
}

// The campaigns "uid" published that the asker may see.
DemoReply publishedCampaigns(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging = CampaignPaging(request);
    if (!paging)
        return DemoPaging::Refusal();
    const std::string sql = std::string(kScopeOfAsker) + kCampaignColumns + "WHERE " + kVisible +
                            " AND c.deleted = 0 AND c.creator_id = ?2 ORDER BY c.id DESC LIMIT " +
                            std::to_string(paging->size) + " OFFSET " + std::to_string(paging->offset());
    return CampaignPage(context, context.db.select(sql.c_str(), {context.userId, request.intParam("uid")}));
}

// The recommended campaigns the asker may see.
DemoReply recommendedCampaigns(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging = CampaignPaging(request);
    if (!paging)
        return DemoPaging::Refusal();
    const std::string sql = std::string(kScopeOfAsker) + kCampaignColumns + "WHERE " + kVisible +
                            " AND c.deleted = 0 AND c.recommended = 1 ORDER BY c.id DESC LIMIT " +
                            std::to_string(paging->size) + " OFFSET " + std::to_string(paging->offset());
    return CampaignPage(context, context.db.select(sql.c_str(), {context.userId}));
}

// "active_id": the campaign is deleted by its creator or a manager of its scope.
DemoReply cancelCampaign(const DemoRequest& request, DemoContext& context) {
    const int64_t id = request.intParam("active_id");
    const std::optional<Campaign> campaign = findCampaign(context, id);
    if (!campaign || context.db.selectOne("SELECT deleted FROM campaigns WHERE id = ?", {id}) != "0")
        return ErrorReply(kResultNotFound, "There is no such campaign.");
    if (!runsCampaign(context, *campaign))
        return ErrorReply(kResultNotAllowed, "Only its creator or a manager deletes a campaign.");
    context.db.run("UPDATE campaigns SET deleted = 1 WHERE id = ?", {id});
    return done();
}

}  // namespace

void AddCampaignRoutes(DemoRouter& router) {
    router.add("POST", "/rest/activity/getactivity.ashx", DemoAccess::Session, listCampaigns);
    router.add("POST", "/rest/activity/selfactivity.ashx", DemoAccess::Session, publishedCampaigns);
    router.add("POST", "/rest/activity/activityrecomment.ashx", DemoAccess::Session, recommendedCampaigns);
    router.add("GET", "/rest/activity/cancel.ashx", DemoAccess::Session, cancelCampaign);
    router.add("POST", "/rest/activity/removewk.ashx", DemoAccess::Session, removeWork);
    router.add("POST", "/rest/activity/recommend.ashx", DemoAccess::Session, recommendWork);
    router.addRemoteCall("/gift/gift.ashx", "give_gift", giveGift);
    router.add("POST", "/ad/adart/behavior/user/actionlog", DemoAccess::Session, actionLog);
}

}  // namespace demo
