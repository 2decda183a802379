// The signed-in user's balances.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

// "currecy_id" is spelled as the client reads it.
DemoReply userAssets(const DemoRequest&, DemoContext& context) {
    vqJson body;
    AppendRows(
        &body, "data",
        context.db.select("SELECT currency_id, amount, in_amount, out_amount FROM assets WHERE user_id = ? "
                          "ORDER BY currency_id",
                          {context.userId}),
        {{"currecy_id", DemoColumn::Int},
         {"amount", DemoColumn::Int},
         {"in_amount", DemoColumn::Int},
         {"out_amount", DemoColumn::Int}});
    return JsonReply(body);
}

}  // namespace

void AddAssetRoutes(DemoRouter& router) {
    router.add("GET", "/rest/asset/userasset.ashx", DemoAccess::Session, userAssets);
}

}  // namespace demo
