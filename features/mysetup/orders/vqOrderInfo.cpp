#include "features/mysetup/orders/vqOrderInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqTextTables.h"

#include <cmath>
#include <limits>

namespace {

// A number member of any kind, truncated to whole units; 0 for anything else or a value out of range.
int64_t numberOf(vqJson* object, const char* key) {
    vqJsonNode* node = object->findNode(key, false);
    if (!node)
        return 0;
    switch (node->kind) {
        case vqJsonNode::kInt:
        case vqJsonNode::kInt64:
            return node->getNumberAsInt64();
        case vqJsonNode::kDouble: {
            const double value = node->getNumberAsDouble();
            constexpr double kLimit = 9.0e18;
            return std::isfinite(value) && std::fabs(value) < kLimit ? static_cast<int64_t>(value) : 0;
        }
        default:
            return 0;
    }
}

std::string textOf(vqJson* object, const char* key) {
    vqJsonNode* node = object->findNode(key, false);
    return node && node->kind == vqJsonNode::kString ? object->getString(key, "") : std::string();
}

// A date of six numbers; 0 for a text that holds fewer (the reader would make a date of nothing).
int64_t timeOf(vqJson* object, const char* key) {
    const std::string text = textOf(object, key);
    int numbers = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9' && (i == 0 || text[i - 1] < '0' || text[i - 1] > '9'))
            ++numbers;
    return numbers < 6 ? 0 : vq_parse_date_time(text.c_str());
}

// The objects of an array member, at most most of them.
std::vector<vqJson*> objectsOf(vqJson* object, const char* key, size_t most) {
    std::vector<vqJson*> found;
    vqJsonNode* node = object->findNode(key, false);
    std::vector<vqJsonNode*>* items =
        node && node->kind == vqJsonNode::kArray ? object->getArray(key) : nullptr;
    for (size_t i = 0; items && i < items->size() && found.size() < most; ++i)
        if ((*items)[i] && (*items)[i]->kind == vqJsonNode::kObject && (*items)[i]->getObject())
            found.push_back((*items)[i]->getObject());
    return found;
}

}  // namespace

bool vqOrderAppInfo::read(vqJson* element) {
    if (!element)
        return false;
    app_id = numberOf(element, "app_id");
    sub_id = numberOf(element, "sub_id");
    payee = textOf(element, "payee");
    product_introduct = textOf(element, "product_introduct");
    return true;
}

bool vqOrderInfo::read(vqJson* order, Page page) {
    if (!order)
        return false;
    products.clear();
    for (vqJson* item : objectsOf(order, "simple_product", kMostProducts))
        products.push_back({numberOf(item, "pid"), textOf(item, "name"), textOf(item, "p_img"),
                            numberOf(item, "p_price"), numberOf(item, "num"), textOf(item, "remark")});
    if (products.empty())
        return false;
    master_no = textOf(order, "master_no");
    create_time = timeOf(order, "create_time");
    deal_time = timeOf(order, "deal_time");
    if (page == Page::Detail && deal_time < 0)
        deal_time = 0;
    app_id = numberOf(order, "app_id");
    sub_id = numberOf(order, "sub_id");
    withDelivery = numberOf(order, "ptype") == 1;
    trade_summary = numberOf(order, "trade_summary");
    paid_RMB = numberOf(order, "paid_RMB");
    paid_Vex = numberOf(order, "paid_Vex");
    describle = textOf(order, "describle");
    allow_vex_coin = numberOf(order, "allow_vex_coin") != 0;
    payee = textOf(order, "payee");
    img = textOf(order, "img");
    post_no = textOf(order, "post_no");
    post_company = textOf(order, "post_company");
    stages.clear();
    if (page == Page::List)
        for (vqJson* item : objectsOf(order, "orderstage", kMostStages))
            stages.push_back({textOf(item, "masterNo"), numberOf(item, "stage"), numberOf(item, "rmb"),
                              numberOf(item, "subState"), textOf(item, "TimeExpand"),
                              textOf(item, "in_time")});
    order_state = ShowStateOf(static_cast<int>(numberOf(order, "order_state")), withDelivery, page);
    return true;
}

int vqOrderInfo::ShowStateOf(int serverState, bool withDelivery, Page page) {
    const bool detail = page == Page::Detail;
    switch (serverState) {
        case 1:
        case 3:
            return kOrderUnpaid;
        case 2:
        case 6:
            return kOrderFinished;
        case 4:
            return kOrderCancelled;
        case 5:
            return kOrderPartlyPaid;
        case 7:
            return withDelivery ? kOrderAwaitingDelivery : kOrderFinished;
        case 8:
            return withDelivery ? kOrderDelivering : detail ? kOrderNone : kOrderListQuiet8;
        case 9:
            return withDelivery ? kOrderFinished : detail ? kOrderNone : kOrderListQuiet9;
        case 10:
            return kOrderInvalid;
        default:
            // A state this client does not know is never offered for payment.
            return detail ? kOrderNone : serverState;
    }
}

std::vector<int> vqOrderInfo::ServerStatesOf(int filter) {
    switch (filter) {
        case 1:
            return {1, 3};
        case 2:
            return {5};
        case 3:
            return {2, 6, 9};
        case 4:
            return {4};
        case 5:
            return {7};
        case 6:
            return {8};
        case 10:
            return {10};
        default:
            return {0};
    }
}

int64_t vqOrderInfo::productTotal() const {
    int64_t total = 0;
    for (const vqOrderProductInfo& product : products) {
        int64_t line = 0;
        // A product beyond any real price adds what fits rather than wrapping round.
        if (__builtin_mul_overflow(product.p_price, product.num, &line) ||
            __builtin_add_overflow(total, line, &total))
            return std::numeric_limits<int64_t>::max();
    }
    return total;
}

std::string vqOrderMoneyText(const char* format, int64_t cents) {
    std::string text;
    FormatRscString(&text, format, static_cast<double>(cents) / 100.0);
    return text;
}

std::string vqOrderAppName(const std::vector<vqOrderAppInfo>& apps, int64_t appId) {
    for (const vqOrderAppInfo& app : apps)
        if (app.app_id == appId)
            return app.product_introduct;
    return GetRscString("@news_unknow_gender", "");
}
