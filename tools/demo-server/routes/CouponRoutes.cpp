// The coupon service of the book mall. The demo issues no coupons yet: the lists a book, the home page or a
// settlement asks for are empty, after the request has been checked.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <vector>

namespace demo {
namespace {

constexpr size_t kMaxProducts = 200;
// A settlement of 60 books of at most 50 copies each.
constexpr size_t kMaxOrderCopies = 3000;
constexpr int64_t kBookMallApp = 1165;

DemoReply EmptyList() {
    vqJson body;
    body.appendArrayNode("data", nullptr);
    return JsonReply(body);
}

DemoReply productCoupons(const DemoRequest& request, DemoContext&) {
    vqJson body;
    std::vector<vqJsonNode*>* products = body.parse(request.body.c_str()) ? body.getArray("lstProduct") : nullptr;
    if (products == nullptr || products->size() > kMaxProducts)
        return ErrorReply(kResultBadRequest, "Name the app and up to 200 books.");
    return EmptyList();
}

// The coupons of an order being settled: none usable, none unusable.
DemoReply orderCoupons(const DemoRequest& request, DemoContext&) {
    vqJson body;
    std::vector<vqJsonNode*>* products = body.parse(request.body.c_str()) ? body.getArray("lstProduct") : nullptr;
    if (body.getInt64("appId", 0) != kBookMallApp || (products && products->size() > kMaxOrderCopies))
        return ErrorReply(kResultBadRequest, "Name the app and up to 3000 copies.");
    vqJson reply;
    vqJson* data = reply.getObject("data", true);
    data->setEmptyArray("usableCouponInfos");
    data->setEmptyArray("unableCouponInfos");
    return JsonReply(reply);
}

DemoReply homeCoupons(const DemoRequest& request, DemoContext&) {
    if (!DemoPaging::Of(request, {"pageIndex", "pageSize", 1, DemoPaging::kMaxPageSize}))
        return DemoPaging::Refusal();
    return EmptyList();
}

}  // namespace

void AddCouponRoutes(DemoRouter& router) {
    router.add("POST", "/coupon/coupon/appproductallcoupon", DemoAccess::Session, productCoupons);
    router.add("POST", "/coupon/coupon/appproductreceivecoupon", DemoAccess::Session, orderCoupons);
    router.add("GET", "/bookmall/GetAppCouponsList", DemoAccess::Session, homeCoupons);
}

}  // namespace demo
