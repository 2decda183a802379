#pragma once

#include "tools/demo-server/DemoRouter.h"

#include <cstdint>
#include <string>
#include <vector>

class vqJson;
class vqJsonNode;

namespace demo {

// The order centre's orders as its calls and the pay gateway see them.
class DemoPayOrders {
public:
    // The session user's order as the order centre sends it (new, owned by the caller); null when none.
    static vqJson* OrderJson(DemoContext& context, const std::string& orderNo);
    // The 8 bytes of the deployment's key mask.
    static bool KeyMask(DemoContext& context, std::string* mask);
    // Takes the coins and the cards [{"cardid","cardvalue"}] of the session user for the trade, in one
    // transaction; the error text, or null when taken.
    static const char* Charge(DemoContext& context, const std::string& orderNo, const std::string& tradeNo,
                              int64_t coins, const std::vector<vqJsonNode*>& cards, int64_t wayBits);
    // The session user's open order for the live lessons (the same lessons asked again answer the same
    // order); paying it makes the user their member. Empty when it could not be made; *paid when it was
    // paid already.
    static std::string LessonOrder(DemoContext& context, const std::vector<std::string>& lessonIds,
                                   const std::string& name, const std::string& payee, int64_t price, bool* paid);
    // The money still due on the trade's order is paid (the phone paid the QR code); false when the trade
    // is unknown or the order is not waiting for it.
    static bool PayByMoney(DemoContext& context, const std::string& tradeNo);
};

}  // namespace demo
