// Campaigns of the campaign app (1036): removing and pinning a work, a red flower for a work, and the app's
// action log. A work is removed by its author, the campaign's creator or a manager of the campaign's scope
// (a teacher of its class, an administrator of its school); works are pinned in group-mode campaigns by the
// creator or a manager; a red flower goes from a teacher of the work's class or a manager to the work's
// author, once per giver and work and never to oneself, and its award follows the gift. Works are listed
// newest first, by praise or pinned, to those who may see the campaign; where the works are not open to the
// asker, the asker's own only. The action log takes reports of the asker only. The participation details
// are a task polled by the creator or a manager of the scope; the participation counts are read by them and
// by a school's administrators for their school, a class's pupils who took part by its teachers too.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoStoreReferences.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Serves the campaign lists, the works handed in to them, the flowers and awards for works, and
// the participation figures. Most handlers follow one path: find the work or campaign, test the
// asker's relation to it, run one statement and build the JSON by column position. Lists put the
// asker at ?1 and combine kScopeOfAsker with kVisible, so the database itself filters what the
// asker may see. A flower takes two calls in order, giveGift and then awardWork, which share a row
// of campaign_work_flowers. Campaigns and works are removed by flags, so their rows stay readable
// to the statistics.
constexpr int kCampaignApp = 1036;
// kDone and kRefused go into the field "c" of the gift call's reply, while the other handlers here
// report through "result" or ErrorReply.
constexpr int kDone = 200;
constexpr int kTalentApp = 1033;
constexpr int kRefused = 600;
constexpr int kGroupMode = 100;
constexpr size_t kMaxResIdBytes = 64;
constexpr size_t kMaxSubKeyBytes = 80;
// A report may claim at most one hour; a larger "onlinetime" refuses the whole report.
constexpr int64_t kMaxOnlineSeconds = 3600;

// classId is the class stored with the work when it was handed in, not the author's class of
// today. The right of a teacher to give it a flower hangs on this stored class.
struct Work {
    int64_t id = 0;
    int64_t campaign = 0;
    int64_t author = 0;
    int64_t classId = 0;
};

// The part of a campaign that decides who runs it. For a class's campaign both classId and school
// are set; for an area's both are 0.
struct Campaign {
    int64_t creator = 0;
    int64_t school = 0;
    int64_t classId = 0;
    bool groupMode = false;
};

// Removed works are not found, so they can be neither pinned, given a flower, awarded nor removed
// again.
std::optional<Work> findWork(DemoContext& context, int64_t workId) {
    const DbRows rows = context.db.select(
        "SELECT id, campaign_id, user_id, class_id FROM campaign_works WHERE id = ? AND del = 0", {workId});
    if (rows.empty())
        return std::nullopt;
    // The braces fill Work by position, so the selected columns must stay in the order of its
    // fields.
    return Work{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]),
                DemoDatabase::toInt(rows[0][2]), DemoDatabase::toInt(rows[0][3])};
}

// Deleted campaigns are found too. A caller for whom that matters checks the flag itself, as
// cancelCampaign and visibleCampaign do.
std::optional<Campaign> findCampaign(DemoContext& context, int64_t campaignId) {
    const DbRows rows = context.db.select(
        "SELECT creator_id, school_id, class_id, group_mode FROM campaigns WHERE id = ?", {campaignId});
    if (rows.empty())
        return std::nullopt;
    // Group mode is kept as a yes or no: a stored 100 or more is group mode, 0 is not.
    return Campaign{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]),
                    DemoDatabase::toInt(rows[0][2]), DemoDatabase::toInt(rows[0][3]) >= kGroupMode};
}

// Class 0 means "no class", so a campaign for a whole school or area passes through here without
// giving its teachers any right.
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
    // A class's campaign carries its school's id, so the school's administrators manage it as
    // well. An area's campaign has school 0, which matches nobody here and leaves it to its
    // creator.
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
    // The work must belong to the campaign named in the request. A work of campaign 5 sent with
    // "active" 6 is answered as not found, before any right is tested.
    const std::optional<Campaign> campaign = work && work->campaign == request.intParam("active")
                                                 ? findCampaign(context, work->campaign)
                                                 : std::nullopt;
    if (!campaign)
        return ErrorReply(kResultNotFound, "There is no such work in this campaign.");
    if (work->author != context.userId && !runsCampaign(context, *campaign))
        return ErrorReply(kResultNotAllowed,
                          "Only its author, the campaign's creator or a manager removes a work.");
    // The row is only marked. Lists and counts filter on del = 0, while the participation details
    // still show the work with the deleted state.
    context.db.run("UPDATE campaign_works SET del = 1 WHERE id = ?", {work->id});
    return done();
}

// "ua" the work, "act" 1 pins it, 0 takes the pin away.
DemoReply recommendWork(const DemoRequest& request, DemoContext& context) {
    // Both parameters are read first and refused together below. The optional holds a number even
    // for act 0, so !act tests for a missing value and not for zero.
    const std::optional<int64_t> act = BoundedNumber(request.param("act"), 0, 1);
    const std::optional<Work> work = findWork(context, request.intParam("ua"));
    const std::optional<Campaign> campaign = work ? findCampaign(context, work->campaign) : std::nullopt;
    if (!act || !campaign)
        return ErrorReply(kResultBadRequest, "A pin names a work and act 0 or 1.");
    // Pins exist just for group-mode campaigns. Being the author of the work gives no right here,
    // unlike in removeWork.
    if (!campaign->groupMode || !runsCampaign(context, *campaign))
        return ErrorReply(kResultNotAllowed,
                          "Only the creator or a manager pins works of a group-mode campaign.");
    context.db.run("UPDATE campaign_works SET is_recommend = ? WHERE id = ?", {*act, work->id});
    return done();
}

// Remote calls report a refusal inside the reply object, so giveGift must return after each call
// of this; nothing here stops it.
void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

// One red flower: {"gift_id": 1, "gift_type": 1, "dest_user", "gift_num": 1, "reason", "subid": 1036,
// "subkey": "vqshell://huodong?id=<campaign>&worksid=<work>"}. Subid 1033 is the talent show's flower.
void giveGift(vqJson& args, vqJson& reply, DemoContext& context) {
    // The blogs' flowers go by the same call.
    if (args.getInt("subid", 0) == 1093) {
        // The other kinds of flower leave before the checks below, which accept nothing but the
        // campaign app's "subid". Moving these branches down would refuse them all.
        GiveBlogFlower(args, reply, context);
        return;
    }
    if (args.getInt("subid", 0) == 1133) {
        GiveReadingBlogFlower(args, reply, context);
        return;
    }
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
    // The campaign in the key must be the one stored with the work, so the key cannot borrow the
    // rights of another campaign.
    const std::optional<Campaign> campaign =
        work && work->campaign == campaignId ? findCampaign(context, campaignId) : std::nullopt;
    // "dest_user" is compared with the stored author, so the flower cannot be credited to a
    // different person than the work belongs to.
    if (!campaign || work->author != args.getInt64("dest_user", 0)) {
        refuse(reply, "There is no such work of that author.");
        return;
    }
    // The author is ruled out first, so a teacher or the campaign's creator cannot give a flower
    // to a work of their own.
    if (work->author == context.userId ||
        (!teaches(context, work->classId) && !runsCampaign(context, *campaign))) {
        refuse(reply, "Flowers go from the class's teachers and the campaign's managers to others' works.");
        return;
    }
    // Just a finished flower, awarded 1, blocks a second gift. After a gift whose award never came
    // the row still says 0, and the giver may repeat the call.
    if (context.db.selectOne("SELECT awarded FROM campaign_work_flowers WHERE work_id = ? AND giver_id = ?",
                             {work->id, context.userId}) == "1") {
        refuse(reply, "You gave this work a red flower already.");
        return;
    }
    // The row records the gift and leaves "awarded" for awardWork to set. OR IGNORE lets a
    // repeated gift pass without an error when the table's key already holds this work and giver.
    if (!context.db.run("INSERT OR IGNORE INTO campaign_work_flowers (work_id, giver_id) VALUES (?, ?)",
                        {work->id, context.userId})) {
        refuse(reply, "The flower could not be given.");
        return;
    }
    reply.setInt("c", kDone);
    reply.setString("msg", "");
    // "v1" 1: the flower was given.
    reply.getObject("v", true)->setInt("v1", 1);
}

// The asker's own report: "appid" 1036, "subid", "resid" (short), "action", "onlinetime" (with action 5),
// "userid". Answered without content.
DemoReply actionLog(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> action = BoundedNumber(request.param("action"), 1, 99);
    const std::optional<int64_t> sub = BoundedNumber(request.param("subid"), 0, 99);
    // A report without "onlinetime" counts as 0 seconds, but one that sends a value outside 0 to
    // 3600 leaves the optional empty and is refused below.
    const std::optional<int64_t> online =
        request.has("onlinetime") ? BoundedNumber(request.param("onlinetime"), 0, kMaxOnlineSeconds) : 0;
    const std::string resId = request.param("resid");
    // The negations test whether each optional holds a value, so subid 0 and 0 seconds are valid.
    // "userid" must be the asker's own id, which keeps one user from logging for another.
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
// CampaignObject reads these columns by position: 0 to 14 the campaign with the creator's name at
// 5, 15 the distinct participants, 16 the works, 17 whether the asker took part, 18 is_open. A new
// column belongs at the end, or every later index there shifts. The text needs the asker at ?1 and
// leaves the WHERE to the caller.
constexpr const char* kCampaignColumns =
    "SELECT c.id, c.name, c.content, c.creator_id, c.publish_user, u.name, c.begin_time, c.end_time, "
    "c.join_role, c.works_type, c.group_mode, c.class_id, c.school_id, c.area_id, c.deleted, "
    "(SELECT COUNT(DISTINCT w.user_id) FROM campaign_works w WHERE w.campaign_id = c.id AND w.del = 0), "
    "(SELECT COUNT(*) FROM campaign_works w WHERE w.campaign_id = c.id AND w.del = 0), "
    "EXISTS (SELECT 1 FROM campaign_works w WHERE w.campaign_id = c.id AND w.del = 0 AND w.user_id = ?1), "
    "c.is_open FROM campaigns c JOIN users u ON u.id = c.creator_id ";
// The campaigns' service sends its times in the servers' zone.
constexpr int64_t kServersZoneSeconds = 8 * 3600;
constexpr int kContentVersion = 122;
constexpr int kCampaignPageSize = 10;

// Builds one list entry from a row of kCampaignColumns. The caller owns the result until it
// releases it into an array.
std::unique_ptr<vqJson> CampaignObject(const DbRow& row, const std::string& baseUrl) {
    auto campaign = std::make_unique<vqJson>();
    campaign->setInt("active_id", static_cast<int>(DemoDatabase::toInt(row[0])));
    campaign->setStdString("active_name", row[1]);
    campaign->setStdString("active_content", WithBaseUrl(row[2], baseUrl));
    campaign->setInt("create_user", static_cast<int>(DemoDatabase::toInt(row[3])));
    // A campaign without a publisher of its own is shown under its creator's name.
    campaign->setStdString("publish_user", row[4].empty() ? row[5] : row[4]);
    // The stored seconds are moved by eight hours: 1000 is sent as 29800. The end time must move
    // by the same amount, or the campaign would seem longer or shorter than it is.
    campaign->setInt64("begin_time", DemoDatabase::toInt(row[6]) + kServersZoneSeconds);
    campaign->setInt64("end_time", DemoDatabase::toInt(row[7]) + kServersZoneSeconds);
    campaign->setInt("join_role", static_cast<int>(DemoDatabase::toInt(row[8])));
    campaign->setInt("active_works_type", static_cast<int>(DemoDatabase::toInt(row[9])));
    campaign->setInt("group_mode", static_cast<int>(DemoDatabase::toInt(row[10])));
    campaign->setInt("client_ver", kContentVersion);
    campaign->setInt("is_open", static_cast<int>(DemoDatabase::toInt(row[18])));
    const int64_t classId = DemoDatabase::toInt(row[11]);
    const int64_t schoolId = DemoDatabase::toInt(row[12]);
    const int64_t areaId = DemoDatabase::toInt(row[13]);
    if (classId != 0 || schoolId != 0) {
        // A class goes before its school, since a class's campaign stores both. Class 12 of school
        // 3 is sent as "limit_zone" [12]; sending 3 would present it as a campaign for the whole
        // school.
        int zone = static_cast<int>(classId != 0 ? classId : schoolId);
        // The array points at the local variable "zone" and owns nothing, so it must not be kept
        // beyond this block.
        vqArray zones = {1, sizeof(int), 1, 1, &zone};
        campaign->addIntArray("limit_zone", &zones);
    }
    if (areaId != 0) {
        auto area = std::make_unique<vqJson>();
        // Publishing keeps one area number without its level, so it goes out as "county_id"
        // whether it came from a county, a city or a province.
        area->setInt("county_id", static_cast<int>(areaId));
        campaign->setEmptyArray("limit_area");
        // release() gives up the pointer, so from here on the array has to own the object.
        campaign->appendObjectToArray("limit_area", area.release(), true);
    }
    // The paged lists leave deleted campaigns out, so 1 is seen just when a single campaign is
    // asked for by "active".
    campaign->setInt("active_status", DemoDatabase::toInt(row[14]) != 0 ? 1 : 0);
    campaign->setInt("cnt_join", static_cast<int>(DemoDatabase::toInt(row[15])));
    campaign->setInt("cnt_works", static_cast<int>(DemoDatabase::toInt(row[16])));
    campaign->setInt("is_join", static_cast<int>(DemoDatabase::toInt(row[17])));
    return campaign;
}

// No rows still make a successful reply with an empty "activity". A campaign that is unknown and
// one the asker may not see therefore look the same.
DemoReply CampaignPage(DemoContext& context, const DbRows& rows) {
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("activity");
    for (const DbRow& row : rows)
        data->appendObjectToArray("activity", CampaignObject(row, context.baseUrl).release(), true);
    return JsonReply(body);
}

// An empty result means that the page fields were not accepted; the callers answer it with
// DemoPaging::Refusal() before they touch the database.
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
        // The filter on deleted campaigns is missing here on purpose of the reply: a deleted one
        // must be found to be shown with its status. kVisible still applies.
        const std::string sql = std::string(kScopeOfAsker) + kCampaignColumns + "WHERE c.id = ?2 AND " + kVisible;
        return CampaignPage(context, context.db.select(sql.c_str(), {context.userId, request.intParam("active")}));
    }
    // One of the three filters below is used at most, and the zone goes before "is_join", which
    // goes before the area. That is why each may number its own values from ?2. Request values are
    // bound, never written into the text.
    std::string filter = " AND c.deleted = 0";
    DbValues values = {context.userId};
    if (const int64_t zone = request.intParam("zone_id"); zone != 0) {
        // A class's campaign also carries its school's id, so asking for a school lists the
        // campaigns of its classes too, as far as kVisible lets the asker see them.
        filter += " AND (c.class_id = ?2 OR c.school_id = ?2)";
        values.push_back(zone);
    } else if (request.intParam("is_join") == 1) {
        // "uid" may be somebody else: the list then holds the campaigns this user joined, still
        // narrowed to those the asker may see. Removed works do not count as joining.
        filter += " AND EXISTS (SELECT 1 FROM campaign_works w WHERE w.campaign_id = c.id AND w.del = 0 "
                  "AND w.user_id = ?2)";
        values.push_back(request.intParam("uid"));
    } else if (request.intParam("property") == -2) {
        // Levels that are not given come in as 0, and 0 is also what campaigns without an area
        // store. The second condition keeps those from matching.
        filter += " AND c.area_id IN (?2, ?3, ?4) AND c.area_id != 0";
        for (const char* level : {"county", "city", "province"})
            values.push_back(request.intParam(level));
    }
    // The WITH clause has to open the statement, because kVisible refers to the tables it names.
    // Size and offset are numbers from the paging object, so they can be written into the text.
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
    // ?1 stays the asker and ?2 is the publisher. Looking at another person's campaigns thus shows
    // the part within the asker's own view.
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
    // There is no value beyond the asker to bind, so ?1 stands alone; the recommendation does not
    // widen what the asker may see.
    const std::string sql = std::string(kScopeOfAsker) + kCampaignColumns + "WHERE " + kVisible +
                            " AND c.deleted = 0 AND c.recommended = 1 ORDER BY c.id DESC LIMIT " +
                            std::to_string(paging->size) + " OFFSET " + std::to_string(paging->offset());
    return CampaignPage(context, context.db.select(sql.c_str(), {context.userId}));
}

// "active_id": the campaign is deleted by its creator or a manager of its scope.
DemoReply cancelCampaign(const DemoRequest& request, DemoContext& context) {
    const int64_t id = request.intParam("active_id");
    const std::optional<Campaign> campaign = findCampaign(context, id);
    // findCampaign also returns deleted campaigns, so the flag is read separately and a second
    // deletion answers "not found". selectOne hands back text, hence the comparison with "0".
    if (!campaign || context.db.selectOne("SELECT deleted FROM campaigns WHERE id = ?", {id}) != "0")
        return ErrorReply(kResultNotFound, "There is no such campaign.");
    if (!runsCampaign(context, *campaign))
        return ErrorReply(kResultNotAllowed, "Only its creator or a manager deletes a campaign.");
    // Works and flowers stay untouched. The campaign leaves the paged lists, and visibleCampaign
    // no longer finds it, so no work can be handed in either.
    context.db.run("UPDATE campaigns SET deleted = 1 WHERE id = ?", {id});
    return done();
}

// The works services send their times in the servers' zone too.
constexpr int kWorksPageSize = 20;
// The works lists also serve the export, which reads 50 works a page.
constexpr int kMaxWorksListPage = 50;
constexpr size_t kMaxWorkContentBytes = 64 * 1024;
constexpr size_t kMaxInstructorBytes = 120;
// The types are bits, and 31 has the five lowest set. Used as the upper bound of 1 to 31, it
// admits each non-empty combination of them.
constexpr int kWorkTypeMask = 31;

// The columns of a listed work: the school and its areas come from the work's class.
constexpr const char* kWorkColumns =
    "SELECT w.id, w.campaign_id, w.user_id, w.class_id, cl.school_id, s.county, w.content, w.submit_time, "
    "(SELECT COUNT(*) FROM campaign_work_flowers f WHERE f.work_id = w.id AND f.awarded = 1), "
    "w.is_recommend, "
    "w.award_type, w.likes FROM campaign_works w JOIN classes cl ON cl.id = w.class_id "
    "JOIN schools s ON s.id = cl.school_id ";

// Reads a stored time as UTC: "1970-01-01 00:01:00" gives 60. timegm keeps the host's time zone
// out of it, where mktime would bring it in. A text that does not fit the format gives 0.
int64_t ServersClock(const std::string& text) {
    struct tm clock {};
    return strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &clock) ? static_cast<int64_t>(timegm(&clock)) : 0;
}

// Builds one work from a row of kWorkColumns by position: 0 to 3 the ids, 4 the school, 5 the
// county, 6 the content, 7 the time, 8 the awarded flowers, 9 to 11 the pin, the award bits and
// the praise. The columns and these indexes must change together.
std::unique_ptr<vqJson> WorkObject(const DbRow& row, const std::string& baseUrl) {
    auto work = std::make_unique<vqJson>();
    work->setInt("ua_id", static_cast<int>(DemoDatabase::toInt(row[0])));
    work->setInt("active_id", static_cast<int>(DemoDatabase::toInt(row[1])));
    work->setInt("user_id", static_cast<int>(DemoDatabase::toInt(row[2])));
    work->setInt("class_id", static_cast<int>(DemoDatabase::toInt(row[3])));
    work->setInt("school_id", static_cast<int>(DemoDatabase::toInt(row[4])));
    work->setInt("area_id", static_cast<int>(DemoDatabase::toInt(row[5])));
    const std::string content = WithBaseUrl(row[6], baseUrl);
    work->setStdString("ua_content", content);
    // The stored text is UTC, as submitWork writes it; the eight hours are added on the way out,
    // as for the campaign's begin and end.
    work->setInt64("submit_time", ServersClock(row[7]) + kServersZoneSeconds);
    work->setInt("award_flower", static_cast<int>(DemoDatabase::toInt(row[8])));
    work->setInt("is_recommend", static_cast<int>(DemoDatabase::toInt(row[9])));
    work->setInt("award_type", static_cast<int>(DemoDatabase::toInt(row[10])));
    work->setInt("praise", static_cast<int>(DemoDatabase::toInt(row[11])));
    // The news' campaign references read the name and the first picture.
    vqJson parsed;
    // Content that does not parse costs the work its "name" and "image" and nothing else; it is
    // still listed with its raw "ua_content".
    if (parsed.parse(content.c_str())) {
        work->setStdString("name", parsed.getString("name", ""));
        vqJson* main = parsed.getObject("main", false);
        std::string image = main ? main->getString("rsc", "") : "";
        // The first entry of "imagelist" overrides the picture of "main" itself. The kind is
        // tested before getObject(), so a list of plain values leaves the earlier choice in place,
        // and a work without "main" gets an empty image.
        if (std::vector<vqJsonNode*>* pictures = main ? main->getArray("imagelist") : nullptr;
            pictures && !pictures->empty() && (*pictures)[0]->kind == vqJsonNode::kObject)
            image = (*pictures)[0]->getObject()->getString("rsc", "");
        work->setStdString("image", image);
    }
    return work;
}

// Seeing the campaign and seeing the works of others are two rights. With openToAsker false the
// campaign is found, but the lists must be cut to the asker's own works.
struct VisibleCampaign {
    Campaign campaign;
    bool openToAsker = true;
};

// The campaign when the asker may see it; its works are open to the asker unless "is_open" is 1, or 2
// before its end, and the asker neither created it nor manages its scope.
std::optional<VisibleCampaign> visibleCampaign(DemoContext& context, int64_t campaignId) {
    const std::string sql =
        std::string(kScopeOfAsker) +
        "SELECT c.is_open, c.end_time FROM campaigns c WHERE c.id = ?2 AND c.deleted = 0 AND " + kVisible;
    const DbRows rows = context.db.select(sql.c_str(), {context.userId, campaignId});
    // The first query settles visibility and reads the opening rule; the second lookup supplies
    // the creator and scope for runsCampaign. It is skipped when the asker may not see the
    // campaign.
    const std::optional<Campaign> campaign = rows.empty() ? std::nullopt : findCampaign(context, campaignId);
    if (!campaign)
        return std::nullopt;
    const int64_t isOpen = DemoDatabase::toInt(rows[0][0]);
    // With is_open 2 and an end of 2000, works are closed at 1999 and open from 2000 on. With 1
    // they stay closed after the end too.
    const bool closed = isOpen == 1 || (isOpen == 2 && std::time(nullptr) < DemoDatabase::toInt(rows[0][1]));
    return VisibleCampaign{*campaign, !closed || runsCampaign(context, *campaign)};
}

// An empty "total" leaves the field out of the reply, which differs from sending 0.
DemoReply WorksPage(DemoContext& context, const DbRows& rows, std::optional<int64_t> total) {
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    if (total)
        data->setInt64("total", *total);
    data->setEmptyArray("activity");
    for (const DbRow& row : rows)
        data->appendObjectToArray("activity", WorkObject(row, context.baseUrl).release(), true);
    return JsonReply(body);
}

std::optional<DemoPaging> WorksPaging(const DemoRequest& request) {
    return DemoPaging::Of(request, {"p", "size", 1, kMaxWorksListPage});
}

// Starts with a space, so it can be joined to any finished clause: size 50 and offset 100 give "
// LIMIT 50 OFFSET 100". It must come after ORDER BY.
std::string Limit(const DemoPaging& paging) {
    return " LIMIT " + std::to_string(paging.size) + " OFFSET " + std::to_string(paging.offset());
}

enum class WorksOrder { Newest, Praise, Pinned };

// A page of the works of "active" with the filters of the works screens ("class_id", "school_id",
// "user_id", "ua_id", the area "pro", "city", "county", the awards "award_type"); the asker's own only
// where the works are not open to the asker.
DemoReply listWorks(const DemoRequest& request, DemoContext& context, WorksOrder order) {
    const std::optional<DemoPaging> paging = WorksPaging(request);
    if (!paging)
        return DemoPaging::Refusal();
    const std::optional<VisibleCampaign> campaign = visibleCampaign(context, request.intParam("active"));
    if (!campaign)
        return ErrorReply(kResultNotFound, "There is no such campaign.");
    // The placeholders here are unnumbered and bind by position. The lambda below appends a clause
    // and its value together, so the two orders cannot drift apart.
    std::string filter = "WHERE w.del = 0 AND w.campaign_id = ?";
    DbValues values = {request.intParam("active")};
    auto add = [&](const char* clause, int64_t value) {
        filter += clause;
        values.push_back(value);
    };
    // This limit is joined by AND to the filters from the request. A "user_id" of somebody else
    // then gives an empty list and does not lift it.
    if (!campaign->openToAsker)
        add(" AND w.user_id = ?", context.userId);
    // Request fields and the SQL each one adds. The texts are constants of this table; the request
    // contributes numbers alone. The aliases cl and s come from the joins of kWorkColumns.
    const struct {
        const char* field;
        const char* clause;
    } kFilters[] = {{"class_id", " AND w.class_id = ?"}, {"school_id", " AND cl.school_id = ?"},
                    {"user_id", " AND w.user_id = ?"},   {"ua_id", " AND w.id = ?"},
                    {"county", " AND s.county = ?"},     {"city", " AND s.city = ?"},
                    {"pro", " AND s.province = ?"}};
    for (const auto& each : kFilters) {
        // A field that is missing or 0 sets no filter, so the filters may be combined freely.
        if (const int64_t value = request.intParam(each.field); value != 0)
            add(each.clause, value);
    }
    // "award_type": the works with any of the given award bits.
    if (const int64_t awards = request.intParam("award_type"); awards != 0)
        add(" AND (w.award_type & ?) != 0", awards);
    if (order == WorksOrder::Pinned)
        filter += " AND w.is_recommend = 1";
    // The same joins as in kWorkColumns are needed, since the filter may name cl or s. They also
    // drop works without a class or school row, so the total and the pages count the same works.
    const std::string count =
        "SELECT COUNT(*) FROM campaign_works w JOIN classes cl ON cl.id = w.class_id "
        "JOIN schools s ON s.id = cl.school_id " +
        filter;
    const int64_t total = DemoDatabase::toInt(context.db.selectOne(count.c_str(), values));
    // The work's id breaks ties. Without it, works with equal praise or the same second could
    // change places between two pages and be shown twice or missed.
    const char* sort = order == WorksOrder::Praise ? " ORDER BY w.likes DESC, w.id DESC"
                                                   : " ORDER BY w.submit_time DESC, w.id DESC";
    const std::string sql = std::string(kWorkColumns) + filter + sort + Limit(*paging);
    // The pinned list is sent without a total, though the count has been run for it as well.
    return WorksPage(context, context.db.select(sql.c_str(), values),
                     order == WorksOrder::Pinned ? std::nullopt : std::optional<int64_t>(total));
}

DemoReply newestWorks(const DemoRequest& request, DemoContext& context) {
    return listWorks(request, context, WorksOrder::Newest);
}

DemoReply praisedWorks(const DemoRequest& request, DemoContext& context) {
    return listWorks(request, context, WorksOrder::Praise);
}

DemoReply pinnedWorks(const DemoRequest& request, DemoContext& context) {
    return listWorks(request, context, WorksOrder::Pinned);
}

// "active", "sch": the works of the campaign from schools other than "sch".
DemoReply otherSchoolsWorks(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging = WorksPaging(request);
    if (!paging)
        return DemoPaging::Refusal();
    const std::optional<VisibleCampaign> campaign = visibleCampaign(context, request.intParam("active"));
    if (!campaign)
        return ErrorReply(kResultNotFound, "There is no such campaign.");
    // Numbered placeholders serve here: ?1 and ?2 are always bound, and ?3 is added with its value
    // just for an asker to whom the works are closed.
    std::string filter = "WHERE w.del = 0 AND w.campaign_id = ?1 AND cl.school_id != ?2";
    DbValues values = {request.intParam("active"), request.intParam("sch")};
    if (!campaign->openToAsker) {
        filter += " AND w.user_id = ?3";
        values.push_back(context.userId);
    }
    const std::string sql =
        std::string(kWorkColumns) + filter + " ORDER BY w.submit_time DESC, w.id DESC" + Limit(*paging);
    return WorksPage(context, context.db.select(sql.c_str(), values), std::nullopt);
}

// The order of the arguments matters: the parent comes first, the child second. A user is not his
// own parent here, so the callers test for the asker separately.
bool isParentOf(DemoContext& context, int64_t parent, int64_t child) {
    return !context.db
                .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?", {parent, child})
                .empty();
}

// "user_id" (the asker or the asker's child), "page", "page_size": the user's works of the campaigns the
// asker may see, grouped by campaign: [{"info": {"active_id", "active_name"}, "works": [...]}].
DemoReply myWorks(const DemoRequest& request, DemoContext& context) {
    const int64_t user = request.intParam("user_id");
    if (user != context.userId && !isParentOf(context, context.userId, user))
        return ErrorReply(kResultNotAllowed, "Only the user and the user's parents see these works.");
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {"page", "page_size", 1, kWorksPageSize});
    if (!paging)
        return DemoPaging::Refusal();
    // kWorkColumns ends within its joins, so the campaigns table can be added after a comma and
    // tied to the work in the WHERE. Visibility is judged for the asker at ?1 although the works
    // are those of ?2: a parent sees a child's work if the campaign is visible to the parent.
    const std::string sql = std::string(kScopeOfAsker) + kWorkColumns +
                            ", campaigns c WHERE c.id = w.campaign_id "
                            "AND w.del = 0 AND c.deleted = 0 AND w.user_id = ?2 AND " +
                            kVisible + " ORDER BY w.campaign_id DESC, w.submit_time DESC, w.id DESC" +
                            Limit(*paging);
    const DbRows rows = context.db.select(sql.c_str(), {context.userId, user});
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    // Holds the group being filled. The loop relies on the sort by campaign: rows of one campaign
    // arrive together, so a changed id means that the last group is complete.
    std::unique_ptr<vqJson> group;
    int64_t groupCampaign = 0;
    // Does nothing before the first group exists. release() empties the pointer, so the same group
    // cannot be added twice.
    auto flush = [&] {
        if (group)
            body.appendObjectToArray("data", group.release(), true);
    };
    for (const DbRow& row : rows) {
        const int64_t campaignId = DemoDatabase::toInt(row[1]);
        // Rows of campaigns 9, 9 and 7 make two groups, the first with two works. A campaign whose
        // works run over a page boundary starts a group on both pages.
        if (!group || campaignId != groupCampaign) {
            flush();
            group = std::make_unique<vqJson>();
            vqJson* info = group->getObject("info", true);
            info->setInt64("active_id", campaignId);
            info->setStdString("active_name",
                               context.db.selectOne("SELECT name FROM campaigns WHERE id = ?", {campaignId}));
            group->setEmptyArray("works");
            groupCampaign = campaignId;
        }
        group->appendObjectToArray("works", WorkObject(row, context.baseUrl).release(), true);
    }
    // The last group has no following row to close it; without this call it would be missing from
    // the reply.
    flush();
    return JsonReply(body);
}

// GET "ua_id", "act" 1, "type" 1: the award that follows the giver's red flower of the work, from a teacher
// of the work's class or a manager of the campaign; once per giver and work.
DemoReply awardWork(const DemoRequest& request, DemoContext& context) {
    const std::optional<Work> work = findWork(context, request.intParam("ua_id"));
    const std::optional<Campaign> campaign = work ? findCampaign(context, work->campaign) : std::nullopt;
    // An unknown work leaves the campaign empty as well, so the one test covers both.
    if (!campaign || request.intParam("act") != 1 || request.intParam("type") != 1)
        return ErrorReply(kResultBadRequest, "An award names a work, act 1 and type 1.");
    if (work->author == context.userId ||
        (!teaches(context, work->classId) && !runsCampaign(context, *campaign)))
        return ErrorReply(kResultNotAllowed,
                          "Flowers go from the class's teachers and the campaign's managers.");
    // Three outcomes are told apart by the text: empty means no gift was made, "0" a gift that
    // waits for its award, "1" a finished flower. giveGift must therefore come first.
    const std::string state =
        context.db.selectOne("SELECT awarded FROM campaign_work_flowers WHERE work_id = ? AND giver_id = ?",
                             {work->id, context.userId});
    if (state.empty())
        return ErrorReply(kResultNotAllowed, "The award follows a red flower.");
    if (state != "0")
        return ErrorReply(kResultNotAllowed, "You gave this work a red flower already.");
    // From now on the work's "award_flower" count includes this flower, since the lists count
    // awarded rows only, and giveGift refuses a further one from the same giver.
    context.db.run("UPDATE campaign_work_flowers SET awarded = 1 WHERE work_id = ? AND giver_id = ?",
                   {work->id, context.userId});
    return done();
}

// The one a work is handed in for: the asker, or a child of the asker sent by the parent or a teacher of
// the child's class; 0 for anybody else.
int64_t Submitter(const DemoRequest& request, DemoContext& context) {
    if (!request.has("user_id"))
        return context.userId;
    const int64_t user = request.intParam("user_id");
    if (user == context.userId)
        return user;
    // A work for somebody else must name the asker as its proxy. Without a matching
    // "proxy_user_id" even a parent is turned away, before any lookup is made.
    if (request.intParam("proxy_user_id") != context.userId)
        return 0;
    const std::string classId = context.db.selectOne("SELECT class_id FROM users WHERE id = ?", {user});
    // A user who does not exist gives an empty text, and one without a class gives 0, which
    // teaches() refuses.
    const bool teacher = !classId.empty() && teaches(context, DemoDatabase::toInt(classId));
    // The conditional covers the whole "or": either relation returns the user, and neither returns
    // 0.
    return isParentOf(context, context.userId, user) || teacher ? user : 0;
}

// "type", "active", "content" (the work's JSON), "instructor", "user_id" with "proxy_user_id": a new work
// of a running campaign the asker may see, handed in by a member of a class.
DemoReply submitWork(const DemoRequest& request, DemoContext& context) {
    // Visibility is tested for the asker, who may be the parent or teacher, and not for the one
    // the work is handed in for.
    const std::optional<VisibleCampaign> campaign = visibleCampaign(context, request.intParam("active"));
    if (!campaign)
        return ErrorReply(kResultNotFound, "There is no such campaign.");
    const int64_t now = std::time(nullptr);
    const DbRows period = context.db.select("SELECT begin_time, end_time, name FROM campaigns WHERE id = ?",
                                            {request.intParam("active")});
    // The begin is included and the end is not: for a period of 1000 to 4600 a work is taken at
    // 4599 and refused at 4600. The same clock value is used later for the submission time.
    if (period.empty() || now < DemoDatabase::toInt(period[0][0]) || now >= DemoDatabase::toInt(period[0][1]))
        return ErrorReply(kResultNotAllowed, "The campaign takes no works now.");
    const int64_t submitter = Submitter(request, context);
    if (submitter == 0)
        return ErrorReply(kResultNotAllowed,
                          "A work is handed in by its author or by the author's parent or teacher.");
    const std::string text = request.param("content");
    const std::string instructor = request.param("instructor");
    vqJson content;
    const std::optional<int64_t> type = BoundedNumber(request.param("type"), 1, kWorkTypeMask);
    // The sizes are tested before the text is parsed. "main" must be an object, since WorkObject
    // takes the picture from it.
    if (!type || text.size() > kMaxWorkContentBytes || instructor.size() > kMaxInstructorBytes ||
        !content.parse(text.c_str()) || !content.getObject("main", false))
        return ErrorReply(kResultBadRequest,
                          "A work has a type and its content as a JSON object with \"main\".");
    if (!ContentNamesStoreOnly(content, context.baseUrl))
        return ErrorReply(kResultBadRequest, "A work names only objects of the store.");
    // The class of the submitter is copied into the work, not that of a parent or teacher who
    // sends it. Lists and counts find the school through this class, so a submitter without one is
    // refused.
    const std::string classId = context.db.selectOne("SELECT class_id FROM users WHERE id = ?", {submitter});
    if (classId.empty() || classId == "0")
        return ErrorReply(kResultNotAllowed, "Works are handed in by members of a class.");
    char clock[32];
    const time_t local = static_cast<time_t>(now);
    struct tm parts {};
    // The time is broken down in UTC, which is how ServersClock reads it back; local time would
    // shift the value on its way out. The text has 19 characters and sorts as time does, which
    // ORDER BY submit_time depends on.
    gmtime_r(&local, &parts);
    std::strftime(clock, sizeof clock, "%Y-%m-%d %H:%M:%S", &parts);
    // The campaign's name is stored with the work as it is at this moment. The proxy is 0 when the
    // asker hands in his own work, else the asker's id.
    context.db.run(
        "INSERT INTO campaign_works (campaign_id, campaign_name, class_id, user_id, content, submit_time, "
        "proxy_id, "
        "instructor) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {request.intParam("active"), period[0][2], DemoDatabase::toInt(classId), submitter, text,
         std::string(clock), submitter == context.userId ? 0 : context.userId, instructor});
    return done();
}

// The participation details of a campaign are prepared as a task the client polls: ready at its third call.
constexpr int64_t kStatisticsPollsToReady = 2;
constexpr int kTaskReady = 200;
constexpr int kTaskRunning = 100;
// Bounds the list of details alone. "cnt_count" is counted separately and may be larger than the
// number of rows sent.
constexpr int kMaxDetailRows = 10000;
constexpr int kActiveState = 2;
constexpr int kDeletedState = 4;

// The task must match its id, the asker and the campaign at once. A task of another user, or one
// started for another campaign, is thus answered like an unknown one.
std::optional<int64_t> statisticsTaskPolls(DemoContext& context, int64_t taskId, int64_t campaignId) {
    const DbRows rows = context.db.select(
        "SELECT polls FROM campaign_stat_tasks WHERE id = ? AND user_id = ? AND campaign_id = ?",
        {taskId, context.userId, campaignId});
    if (rows.empty())
        return std::nullopt;
    return DemoDatabase::toInt(rows[0][0]);
}

// Reads the columns of AddDetailRows by position. "title" and "note" are taken from inside the
// work's content and left out when it does not parse, while "remark" carries the whole content
// text in either case.
std::unique_ptr<vqJson> DetailRow(const DbRow& row) {
    auto detail = std::make_unique<vqJson>();
    detail->setInt("ua_id", static_cast<int>(DemoDatabase::toInt(row[0])));
    detail->setStdString("name", row[1]);
    detail->setStdString("login_name", row[2]);
    detail->setStdString("sch_name", row[3]);
    detail->setStdString("class_name", row[4]);
    vqJson content;
    if (content.parse(row[5].c_str())) {
        detail->setStdString("title", content.getString("name", ""));
        detail->setStdString("note", content.getString("note", ""));
    }
    detail->setStdString("remark", row[5]);
    detail->setStdString("instructor", row[6]);
    detail->setStdString("p_mobile", row[7]);
    detail->setInt("user_id", static_cast<int>(DemoDatabase::toInt(row[8])));
    detail->setInt("active_state", DemoDatabase::toInt(row[9]) != 0 ? kDeletedState : kActiveState);
    return detail;
}

void AddDetailRows(DemoContext& context, int64_t campaignId, vqJson* data) {
    // Removed works are selected too, and their flag becomes the "active_state". Where a pupil has
    // several parents the phone of the one with the lowest id is used, and COALESCE makes it an
    // empty text where there is none.
    const DbRows rows = context.db.select(
        "SELECT w.id, u.name, u.login_name, s.name, cl.name, w.content, w.instructor, "
        "COALESCE((SELECT pu.phone FROM parents p JOIN users pu ON pu.id = p.parent_id "
        "WHERE p.child_id = w.user_id ORDER BY p.parent_id LIMIT 1), ''), w.user_id, w.del "
        "FROM campaign_works w JOIN users u ON u.id = w.user_id JOIN classes cl ON cl.id = w.class_id "
        "JOIN schools s ON s.id = cl.school_id WHERE w.campaign_id = ? ORDER BY w.id LIMIT ?",
        {campaignId, kMaxDetailRows});
    data->setEmptyArray("list");
    for (const DbRow& row : rows)
        data->appendObjectToArray("list", DetailRow(row).release(), true);
}

// "active" the campaign; "task_id" the task an earlier call started. For the creator and the scope's managers.
DemoReply statisticsTask(const DemoRequest& request, DemoContext& context) {
    const int64_t campaignId = request.intParam("active");
    const std::optional<Campaign> campaign = findCampaign(context, campaignId);
    if (!campaign)
        return ErrorReply(kResultNotFound, "There is no such campaign.");
    // The right is tested on each poll, not just when the task starts, so somebody who stops
    // managing the scope cannot fetch the finished details.
    if (!runsCampaign(context, *campaign))
        return ErrorReply(kResultNotAllowed, "Only the campaign's creator or a manager reads its details.");
    int64_t taskId = request.intParam("task_id");
    int64_t polls = 0;
    if (taskId == 0) {
        // A call without a task starts one at 0 polls and answers at once as running; the client
        // sends the returned id with its next calls.
        context.db.run("INSERT INTO campaign_stat_tasks (campaign_id, user_id, polls) VALUES (?, ?, 0)",
                       {campaignId, context.userId});
        taskId = DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}));
    } else if (const std::optional<int64_t> earlier = statisticsTaskPolls(context, taskId, campaignId)) {
        // The stored number grows with each later call: 1 at the second, 2 at the third, where the
        // task becomes ready. It stays ready afterwards, so the details may be fetched again.
        polls = *earlier + 1;
        context.db.run("UPDATE campaign_stat_tasks SET polls = ? WHERE id = ?", {polls, taskId});
    } else {
        return ErrorReply(kResultNotFound, "There is no such task of yours.");
    }
    // Removed works are counted as well, in keeping with the detail rows, which include them.
    const int64_t works = DemoDatabase::toInt(
        context.db.selectOne("SELECT COUNT(*) FROM campaign_works WHERE campaign_id = ?", {campaignId}));
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setInt64("task_id", taskId);
    data->setInt64("cnt_count", works);
    const bool ready = polls >= kStatisticsPollsToReady;
    // With 30 works the three calls report 0, 10 and 30. The product is formed before the
    // division; dividing first would round the progress down to 0.
    data->setInt64("cnt_current", ready ? works : works * polls / (kStatisticsPollsToReady + 1));
    data->setInt("status", ready ? kTaskReady : kTaskRunning);
    if (ready)
        AddDetailRows(context, campaignId, data);
    return JsonReply(body);
}

// The statistics' levels: the request word and the column a level filters and groups the works by.
struct StatLevel {
    const char* word;
    const char* column;
};
// Ordered from the widest level to the narrowest, since participationCounts compares positions.
// The columns are pasted into the SQL, and they come from this table alone, never from the
// request.
constexpr StatLevel kStatLevels[] = {{"", nullptr},          {"province", "s.province"},     {"city", "s.city"},
                                     {"county", "s.county"}, {"school_id", "cl.school_id"}, {"class_id", "w.class_id"}};
// The position of "school_id" in the table above; it must follow if a level is inserted before it.
constexpr int kSchoolLevel = 4;
constexpr int kStatPageSize = 100;

// The whole word must match. An empty word is level 0, meaning no parent, while an unknown one
// gives an empty result that the caller refuses.
std::optional<int> statLevelOf(const std::string& word) {
    for (int level = 0; level < static_cast<int>(std::size(kStatLevels)); ++level) {
        if (word == kStatLevels[level].word)
            return level;
    }
    return std::nullopt;
}

bool administersSchool(DemoContext& context, int64_t schoolId) {
    return schoolId != 0 && !context.db
                                 .selectOne("SELECT 1 FROM users WHERE id = ? AND school_admin = 1 AND school_id = ?",
                                            {context.userId, schoolId})
                                 .empty();
}

// "active", "p", "size" (at most 100), "parent_id" and the level words "level" and "group" (the same level
// or a lower one): the campaign's works and members counted per node of the group level below the parent.
// The creator and the managers of the campaign's scope see every level; a school's administrators their
// school.
DemoReply participationCounts(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> paging = DemoPaging::Of(request, {"p", "size", 1, kStatPageSize});
    const std::optional<int> level = statLevelOf(request.param("level"));
    const std::optional<int> group = statLevelOf(request.param("group"));
    // Group 0 has no column, and its null pointer must not reach the std::string built below.
    // Province (1) grouped by city (2) passes, city grouped by province does not, and equal levels
    // give the counts of the parent itself.
    if (!paging || !level || !group || *group == 0 || *group < *level)
        return ErrorReply(kResultBadRequest, "The page or the levels are not understood.");
    const int64_t campaignId = request.intParam("active");
    const int64_t parent = request.intParam("parent_id");
    const std::optional<Campaign> campaign = findCampaign(context, campaignId);
    if (!campaign)
        return ErrorReply(kResultNotFound, "There is no such campaign.");
    // A school's administrator gets in only with the level "school_id" and his own school as the
    // parent. The filter added below then holds the counts to that school.
    if (!runsCampaign(context, *campaign) && !(*level == kSchoolLevel && administersSchool(context, parent)))
        return ErrorReply(kResultNotAllowed, "Only the campaign's creator or a manager reads these counts.");
    const std::string column = kStatLevels[*group].column;
    // Each row holds the node's id, its works, its distinct members and the distinct classes,
    // schools, counties and cities among them. Two works of one pupil make an "amount" of 2 and
    // "members" of 1.
    std::string sql = "SELECT " + column +
                      ", COUNT(*), COUNT(DISTINCT w.user_id), COUNT(DISTINCT w.class_id), "
                      "COUNT(DISTINCT cl.school_id), COUNT(DISTINCT s.county), COUNT(DISTINCT s.city) "
                      "FROM campaign_works w JOIN classes cl ON cl.id = w.class_id "
                      "JOIN schools s ON s.id = cl.school_id WHERE w.del = 0 AND w.campaign_id = ?";
    DbValues values = {campaignId};
    // At level 0 there is no parent, so "parent_id" is ignored and the whole campaign is counted.
    if (*level > 0) {
        sql += std::string(" AND ") + kStatLevels[*level].column + " = ?";
        values.push_back(parent);
    }
    // Grouping makes one row for each node that has works; nodes without any do not appear. The
    // sort by the same column keeps the pages steady.
    sql += " GROUP BY " + column + " ORDER BY " + column + Limit(*paging);
    vqJson body;
    body.setInt("result", 0);
    // The names are matched to the seven selected columns by order, so the two lists must be kept
    // in step.
    AppendRows(&body, "data", context.db.select(sql.c_str(), values),
               {{"obj_id", DemoColumn::Int},
                {"amount", DemoColumn::Int},
                {"members", DemoColumn::Int},
                {"cnt_class", DemoColumn::Int},
                {"cnt_school", DemoColumn::Int},
                {"cnt_county", DemoColumn::Int},
                {"cnt_city", DemoColumn::Int}});
    return JsonReply(body);
}

// Ids 3 and 7 give "[3,7]" and no rows give "[]", so the result can be put into JSON text as it
// is.
std::string idList(const DbRows& rows) {
    std::string list;
    for (const DbRow& row : rows)
        list += (list.empty() ? "" : ",") + std::to_string(DemoDatabase::toInt(row[0]));
    return "[" + list + "]";
}

// "active", "cls": the class's pupils who handed in a work ("y") and those who did not ("n"), for the
// class's teachers, the campaign's creator and the managers of its scope.
DemoReply classParticipation(const DemoRequest& request, DemoContext& context) {
    const int64_t campaignId = request.intParam("active");
    const int64_t classId = request.intParam("cls");
    const std::optional<Campaign> campaign = findCampaign(context, campaignId);
    if (!campaign || classId <= 0)
        return ErrorReply(kResultNotFound, "There is no such campaign or class.");
    // The class need not be the campaign's own. A teacher may ask about a class of his for a
    // campaign that covers the whole school or area.
    if (!teaches(context, classId) && !runsCampaign(context, *campaign))
        return ErrorReply(kResultNotAllowed, "Only the class's teachers or the campaign's managers see this.");
    // Both lists start from the pupils in the class today, and ?1 and ?2 are the class and the
    // campaign in both queries. A teacher's or parent's account is in neither list.
    const std::string pupils = "SELECT u.id FROM users u WHERE u.class_id = ?1 AND u.role = 1 AND ";
    // The text begins with EXISTS so that "NOT " in front of it turns the condition around; the
    // ORDER BY at its end then serves both queries. Each pupil falls into exactly one of the two
    // lists.
    const std::string handedIn = "EXISTS (SELECT 1 FROM campaign_works w WHERE w.user_id = u.id AND "
                                 "w.campaign_id = ?2 AND w.del = 0) ORDER BY u.id";
    // The reply is put together as text, which needs no escaping because it consists of fixed
    // words and numbers, and is parsed back into an object for JsonReply.
    const std::string text =
        R"({"result":0,"data":{"y":)" + idList(context.db.select((pupils + handedIn).c_str(), {classId, campaignId})) +
        R"(,"n":)" + idList(context.db.select((pupils + "NOT " + handedIn).c_str(), {classId, campaignId})) + "}}";
    vqJson body;
    body.parse(text.c_str());
    return JsonReply(body);
}

}  // namespace

// Ties each address to its handler. newestWorks, praisedWorks and pinnedWorks are one handler with
// three orders, so a change in listWorks reaches all three addresses.
void AddCampaignRoutes(DemoRouter& router) {
    router.add("POST", "/rest/activity/getactivity.ashx", DemoAccess::Session, listCampaigns);
    router.add("POST", "/rest/activity/selfactivity.ashx", DemoAccess::Session, publishedCampaigns);
    router.add("POST", "/rest/activity/activityrecomment.ashx", DemoAccess::Session, recommendedCampaigns);
    router.add("GET", "/rest/activity/cancel.ashx", DemoAccess::Session, cancelCampaign);
    router.add("POST", "/rest/activity/removewk.ashx", DemoAccess::Session, removeWork);
    router.add("POST", "/rest/activity/recommend.ashx", DemoAccess::Session, recommendWork);
    router.add("POST", "/rest/activity/wklist.ashx", DemoAccess::Session, newestWorks);
    router.add("POST", "/rest/activity/rank.ashx", DemoAccess::Session, praisedWorks);
    router.add("POST", "/rest/activity/rerank.ashx", DemoAccess::Session, pinnedWorks);
    router.add("POST", "/rest/activity/getmyworks.ashx", DemoAccess::Session, myWorks);
    router.add("GET", std::string(kActivityApiRoot) + "work/other", DemoAccess::Session, otherSchoolsWorks);
    router.add("GET", "/rest/activity/setaward.ashx", DemoAccess::Session, awardWork);
    router.add("POST", "/rest/activity/works.ashx", DemoAccess::Session, submitWork);
    router.add("POST", "/rest/activity/statictics2.ashx", DemoAccess::Session, statisticsTask);
    router.add("POST", "/rest/activity/statictics.ashx", DemoAccess::Session, participationCounts);
    router.add("GET", "/rest/activity/api/classes/join", DemoAccess::Session, classParticipation);
    // The gift address is called by method name, and its handler fills a reply object and returns
    // nothing, unlike the routes around it. The flowers of the other apps enter through it too.
    router.addRemoteCall("/gift/gift.ashx", "give_gift", giveGift);
    router.add("POST", "/ad/adart/behavior/user/actionlog", DemoAccess::Session, actionLog);
}

}  // namespace demo
