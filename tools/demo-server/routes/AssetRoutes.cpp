// The signed-in user's balances and the history of each.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>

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

// A page of the user's own changes of one asset, newest first. Only known currencies and bounded pages.
DemoReply assetDetails(const DemoRequest& request, DemoContext& context) {
    constexpr int64_t kLastCurrency = 10;
    constexpr int64_t kLargestPage = 50;
    const std::optional<int64_t> currency = BoundedNumber(request.param("currecy"), 1, kLastCurrency);
    const std::optional<int64_t> size = BoundedNumber(request.param("page_size"), 1, kLargestPage);
    const std::optional<int64_t> page = BoundedNumber(request.param("page_index"), 1, DemoPaging::kMaxPage);
    if (!currency || !size || !page)
        return ErrorReply(kResultBadRequest, "That page does not exist.");
    vqJson body;
    AppendRows(&body, "data",
               context.db.select("SELECT in_time, remark, amount, amount_status, current_amount FROM asset_details "
                                 "WHERE user_id = ? AND currency_id = ? ORDER BY in_time DESC, rowid DESC "
                                 "LIMIT ? OFFSET ?",
                                 {context.userId, *currency, *size, (*page - 1) * *size}),
               {{"in_time", DemoColumn::Int},
                {"remark", DemoColumn::Text},
                {"amount", DemoColumn::Int},
                {"amount_status", DemoColumn::Int},
                {"current_amount", DemoColumn::Int}});
    return JsonReply(body);
}

}  // namespace

void AddAssetRoutes(DemoRouter& router) {
    router.add("GET", "/rest/asset/userasset.ashx", DemoAccess::Session, userAssets);
    router.add("POST", "/rest/asset/assetdetail.ashx", DemoAccess::Session, assetDetails);
}

}  // namespace demo
