// The live rooms' statistics service: the gifts a pupil may send, cheapest first, and the questions a host
// puts to the viewers.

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

// A question by its id: its kind and number of options.
DemoReply questionInfo(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    const DbRows rows = context.db.select("SELECT main_id, choice_num FROM live_questions WHERE id = ?",
                                          {request.intParam("qst_id")});
    if (rows.empty()) {
        body.setInt("result", 1);
        body.setString("msg", "There is no such question.");
        return JsonReply(body);
    }
    body.setInt("result", 0);
    AppendRows(&body, "data", rows, {{"main_id", DemoColumn::Int}, {"choice_num", DemoColumn::Int}});
    return JsonReply(body);
}

}  // namespace

void AddGiftRoutes(DemoRouter& router) {
    router.add("POST", "/statistic/gift/GetGiftList", DemoAccess::Session, giftList);
    router.add("POST", "/statistic/qst/GetQstInfo", DemoAccess::Session, questionInfo);
}

}  // namespace demo
