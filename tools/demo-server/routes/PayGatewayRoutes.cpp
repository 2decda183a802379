// The platform's pay gateway: a signed request for a trade's money answers a QR picture's address; the
// picture encodes the address the phone's payment app calls once the user paid, which pays the order.

#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "tools/demo-server/DemoPng.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoPayOrders.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <qrencode.h>

#include <cctype>
#include <string>

namespace demo {
namespace {

// Takes a trade from a signed request to a scanned code in three steps. The first, pay, checks
// signature and trade, records the amount and answers a picture address; picture reads the trade
// number back out of that address and draws a QR code; the code's text is the scan address, where
// scanned hands the trade to PayByMoney. The trade number in each address carries the state from
// step to step, and the database holds the rest.
constexpr const char* kPicturePrefix = "/PayGateWay/qr/";
constexpr size_t kMaxBody = 4096;
constexpr int kModulePixels = 8;
// The white margin on each side, four modules wide as the QR standard asks, lets a reader find the
// edge of the code.
constexpr int kQuietModules = 4;

// Accepts a T followed by 1 to 63 letters or digits, such as T12. No slash, dot or ampersand gets
// through, so the number can stand in a path or a query without escaping.
bool isTradeNo(const std::string& text) {
    if (text.size() < 2 || text.size() > 64 || text[0] != 'T')
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

DemoReply gatewayError(const char* message) {
    vqJson body;
    body.setInt("code", 1);
    body.setString("msg", message);
    DemoReply reply;
    body.toString(&reply.body);
    return reply;
}

DemoReply pay(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (request.body.size() > kMaxBody || !body.parse(request.body.c_str()))
        return gatewayError("The request is not readable.");
    const std::string tradeNo = body.getString("PayNo", "");
    const int64_t appId = body.getInt64("AppId", 0);
    // The rows are fetched here but judged only after the signature, so a wrong signature is
    // reported before an unpayable trade.
    const DbRows trade = context.db.select(
        "SELECT o.current_summary FROM pay_trades t JOIN pay_orders o ON o.master_no = t.master_no WHERE "
        "t.trade_no = ? AND t.user_id = ? AND t.state < 2 AND o.order_state = 1 AND o.app_id = ?",
        {tradeNo, context.userId, appId});
    const std::string key =
        context.db.selectOne("SELECT gateway_key FROM pay_app_keys WHERE app_id = ?", {appId});
    // The caller must sign exactly this text, in this order. ClientType 1, app 5, PayType 2,
    // PayMode 0, trade T12 and time 9 give the key followed by _1_5_2_0_T12_9. A missing
    // ClientType, PayType or PayMode counts as -1.
    const std::string signing = key + "_" + std::to_string(body.getInt64("ClientType", -1)) + "_" +
                                std::to_string(appId) + "_" + std::to_string(body.getInt64("PayType", -1)) + "_" +
                                std::to_string(body.getInt64("PayMode", -1)) + "_" + tradeNo + "_" +
                                std::to_string(static_cast<unsigned long long>(body.getInt64("TimeStamp", 0)));
    // A SHA-1 digest has 40 hex digits, and the last byte is for the terminator.
    char sign[41];
    vq_sha1_hex(signing.data(), static_cast<int>(signing.size()), sign);
    for (char& c : sign)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An app id without a key is refused whatever Sign holds. The comparison is exact, so Sign has
    // to be in lower case.
    if (key.empty() || std::string(body.getString("Sign", "")) != sign)
        return gatewayError("The signature is wrong.");
    if (trade.empty() || DemoDatabase::toInt(trade[0][0]) <= 0)
        return gatewayError("The trade cannot be paid.");
    // The amount is the order's own current_summary, not a figure from the request.
    context.db.run("UPDATE pay_trades SET money = ? WHERE trade_no = ?",
                   {DemoDatabase::toInt(trade[0][0]), tradeNo});
    vqJson reply;
    reply.setInt("code", 0);
    reply.getObject("data", true)->setStdString("qrc", context.baseUrl + kPicturePrefix + tradeNo + ".png");
    DemoReply out;
    reply.toString(&out.body);
    return out;
}

std::string qrPng(const std::string& text) {
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return "";
    // A code 21 modules wide becomes 21 + 8 = 29 modules, or 232 pixels a side.
    const int modules = code->width + 2 * kQuietModules;
    const int side = modules * kModulePixels;
    // The picture starts all white, so the loops paint only the dark modules.
    std::string pixels(static_cast<size_t>(side) * side * 3, static_cast<char>(255));
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x) {
            // In libqrencode's data the lowest bit of a module's byte is its colour, with 1 for
            // dark.
            if (!(code->data[y * code->width + x] & 1))
                continue;
            for (int dy = 0; dy < kModulePixels; ++dy)
                for (int dx = 0; dx < kModulePixels; ++dx) {
                    // With a side of 232, the first pixel of module 0,0 lies at row 32, column 32:
                    // (32 * 232 + 32) * 3 = 22368.
                    const size_t at = (static_cast<size_t>((y + kQuietModules) * kModulePixels + dy) * side +
                                       (x + kQuietModules) * kModulePixels + dx) * 3;
                    pixels[at] = pixels[at + 1] = pixels[at + 2] = 0;
                }
        }
    QRcode_free(code);
    return DemoPng::Encode(side, side, 3, pixels);
}

DemoReply picture(const DemoRequest& request, DemoContext& context) {
    std::string name = request.path.substr(std::string(kPicturePrefix).size());
    DemoReply reply;
    // The length is tested first, so that subtracting the 4 characters of the suffix cannot wrap
    // below zero.
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0 || !isTradeNo(name.substr(0, name.size() - 4))) {
        reply.status = 404;
        reply.contentType = "text/plain";
        return reply;
    }
    name.resize(name.size() - 4);
    reply.contentType = "image/png";
    reply.body = qrPng(context.baseUrl + "/PayGateWay/OrderPay/scan?trade=" + name);
    return reply;
}

// What the phone's payment app calls once the user paid the code.
DemoReply scanned(const DemoRequest& request, DemoContext& context) {
    const std::string tradeNo = request.param("trade");
    if (!isTradeNo(tradeNo) || !DemoPayOrders::PayByMoney(context, tradeNo))
        return ErrorReply(kResultNotFound, "There is no such payment waiting.");
    return OkReply();
}

}  // namespace

void AddPayGatewayRoutes(DemoRouter& router) {
    router.add("POST", "/PayGateWay/OrderPay/pay", DemoAccess::Session, pay);
    router.addPrefix("GET", kPicturePrefix, DemoAccess::Public, picture);
    router.add("GET", "/PayGateWay/OrderPay/scan", DemoAccess::Public, scanned);
}

}  // namespace demo
