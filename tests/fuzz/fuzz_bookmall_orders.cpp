// Order-centre and settlement replies come from a server and share links from anybody: any body may reach
// the book-order readers of "GetOrderList" and "GetOrder", the settlement's price reader and the shared
// list's id splitter. None may crash; amounts stay within 0 and 2^31-1, the delivery notice, the books of an
// order and the ids of a link within their bounds.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/bookmall/orders/vqBookMallOrderInfo.h"
#include "features/bookmall/settlement/vqBookMallSettlementPrice.h"
#include "features/bookmall/share/vqBookMallShareBuyScene.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (vqBookMallSplitBookIds(text).size() > vqBookMallShareBuyScene::kMaxSharedBooks)
        std::abort();
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    vqBookMallSettlementPrice price;
    price.parse(&reply);
    if (price.TotalPrice < 0 || price.Freight < 0 || price.AreaMsg.size() > vqBookMallSettlementPrice::kMaxAreaMsg ||
        price.GoodsDue(INT32_MAX) < 0 || price.TotalDue(-1) < 0)
        std::abort();
    vqBookMallDiscountText(price);
    vqBookMallOrderInfo detail;
    detail.readDetail(&reply, reply.getString("master_no", ""), "13900002002");
    if (detail.items.size() > vqBookMallOrderInfo::kMaxItems || detail.deal_time < 0)
        std::abort();
    vqBookMallReadPaidLine(&reply);
    vqJson* v = reply.getObject("v", false);
    if (std::vector<vqJsonNode*>* orders = v ? v->getArray("v1") : nullptr)
        for (vqJsonNode* node : *orders) {
            vqBookMallOrderInfo listed;
            if (listed.readListed(node ? node->getObject() : nullptr) &&
                (listed.order_state < 1 || listed.order_state > 6 || listed.items.empty()))
                std::abort();
        }
    return 0;
}
