// The channel news: who may manage a channel and how many of its articles wait for audit, the channels a
// user follows and the channels of the user's school and areas that are still being built.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

// The channel the user manages; 0 for none.
int64_t managedChannel(DemoContext& context) {
    return DemoDatabase::toInt(context.db.selectOne(
        "SELECT channel_id FROM news_channels WHERE manager_user_id = ? ORDER BY channel_id LIMIT 1",
        {context.userId}, "0"));
}

DemoReply newsLogin(const DemoRequest&, DemoContext& context) {
    const int64_t channel = managedChannel(context);
    auto* data = new vqJson();
    data->setInt("hasmanager_role", channel ? 1 : 0);
    if (channel) {
        data->setInt64("manager_channel_id", channel);
        data->setInt(
            "audit_news_cnt",
            static_cast<int>(DemoDatabase::toInt(context.db.selectOne(
                "SELECT COUNT(*) FROM news_channel_articles WHERE channel_id = ? AND news_status = 0 "
                "AND del_status = 0",
                {channel}, "0"))));
    }
    vqJson body;
    body.setObject("data", data, true);
    return JsonReply(body);
}

// Every channel with whether the user follows it and has new articles in it.
DemoReply channelRelation(const DemoRequest&, DemoContext& context) {
    const DbRows rows = context.db.select(
        "SELECT c.channel_id, c.name, c.type, c.image, c.first_image, c.synopsis, c.province, c.city, "
        "c.county, "
        "c.zone_id, f.user_id IS NOT NULL, COALESCE(f.has_new, 0) FROM news_channels c "
        "LEFT JOIN news_channel_followers f ON f.channel_id = c.channel_id AND f.user_id = ? "
        "ORDER BY c.channel_id LIMIT 500",
        {context.userId});
    vqJson body;
    AppendRows(&body, "data", rows,
               {{"channel_id", DemoColumn::Int},
                {"channel_name"},
                {"channel_type", DemoColumn::Int},
                {"channel_img"},
                {"channel_firstimg"},
                {"channel_synopsis"},
                {"province", DemoColumn::Int},
                {"city", DemoColumn::Int},
                {"county", DemoColumn::Int},
                {"zone_id", DemoColumn::Int},
                {"attention", DemoColumn::Int},
                {"hasnew", DemoColumn::Int}});
    return JsonReply(body);
}

// The channels still being built for the user's school and its areas.
DemoReply recommendedChannels(const DemoRequest&, DemoContext& context) {
    const DbRows rows = context.db.select(
        "SELECT r.type, r.zone_id, r.province, r.city, r.county FROM news_channel_plans r "
        "WHERE r.school_id = (SELECT school_id FROM users WHERE id = ?) ORDER BY r.id LIMIT 500",
        {context.userId});
    vqJson body;
    AppendRows(&body, "data", rows,
               {{"channel_type", DemoColumn::Int},
                {"zone_id", DemoColumn::Int},
                {"province", DemoColumn::Int},
                {"city", DemoColumn::Int},
                {"county", DemoColumn::Int}});
    return JsonReply(body);
}

}  // namespace

void AddNewsChannelRoutes(DemoRouter& router) {
    router.add("POST", "/edunews/getNewsLogin.ashx", DemoAccess::Session, newsLogin);
    router.add("POST", "/edunews/getUserChannelRelation.ashx", DemoAccess::Session, channelRelation);
    router.add("POST", "/edunews/getRecChannelListByUser.ashx", DemoAccess::Session, recommendedChannels);
}

}  // namespace demo
