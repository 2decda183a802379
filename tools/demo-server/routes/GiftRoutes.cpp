// The gifts a pupil may send in a live room, cheapest first.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

DemoReply giftList(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.setInt("result", 0);
    AppendRows(&body, "data",
               context.db.select("SELECT id, name, price, img, gif, display FROM gifts ORDER BY price, id", {}),
               {{"gift_id", DemoColumn::Int},
                {"gift_name"},
                {"gift_price", DemoColumn::Int},
                {"gift_img"},
                {"gift_gif"},
                {"display"}});
    return JsonReply(body);
}

}  // namespace

void AddGiftRoutes(DemoRouter& router) {
    router.add("POST", "/statistic/gift/GetGiftList", DemoAccess::Session, giftList);
}

}  // namespace demo
