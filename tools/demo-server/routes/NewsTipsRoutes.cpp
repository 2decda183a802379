// What is new for the news tiles: the articles of the news column that wait for the signed-in user, and
// whether the news channels of the user's school have anything.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <vector>

namespace demo {
namespace {

DemoReply newsTips(const DemoRequest&, DemoContext& context) {
    std::vector<int> ids;
    for (const DbRow& row : context.db.select(
             "SELECT news_id FROM news_tips WHERE user_id = ? ORDER BY news_id", {context.userId}))
        ids.push_back(static_cast<int>(DemoDatabase::toInt(row[0])));
    vqJson body;
    body.setInt("result", 0);
    body.addIntVector("news_tips", &ids);
    return JsonReply(body);
}

// "result" 1 says the channels have something new.
DemoReply channelHasNew(const DemoRequest&, DemoContext& context) {
    const std::string count = context.db.selectOne(
        "SELECT COUNT(*) FROM channel_news WHERE school_id = (SELECT school_id FROM users WHERE id = ?)",
        {context.userId});
    vqJson body;
    body.setInt("result", count != "0" && !count.empty() ? 1 : 0);
    return JsonReply(body);
}

}  // namespace

void AddNewsTipsRoutes(DemoRouter& router) {
    router.add("GET", "/news/my_news_tips.ashx", DemoAccess::Session, newsTips);
    router.add("GET", "/edunews/getChannelHasNew.ashx", DemoAccess::Session, channelHasNew);
}

}  // namespace demo
