// Sign-in with a QR code: the desktop fetches a code and asks after it until a signed-in phone confirms it;
// the desktop's login then carries the code.

#include "base/vqJson.h"
#include "tools/demo-server/DemoQrCodes.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

// Answers of a question after a code: confirmed, not yet, and used or never issued.
constexpr int kResultNotConfirmed = 100;
constexpr int kResultCodeExpired = 10020;

// Without "qr_code" a new code; with it, whether the phone has confirmed it.
DemoReply requestCode(const DemoRequest& request, DemoContext& context) {
    const std::string asked = request.param("qr_code");
    if (asked.empty()) {
        vqJson body;
        body.setInt("result", kResultOk);
        body.setChildString("data", "qr_code", DemoQrCodes::Issue(context).c_str());
        return JsonReply(body);
    }
    switch (DemoQrCodes::StateOf(context, asked)) {
    case DemoQrCodes::State::Confirmed:
        return OkReply();
    case DemoQrCodes::State::Waiting:
        return ErrorReply(kResultNotConfirmed, "Not confirmed yet.");
    case DemoQrCodes::State::Unknown:
        break;
    }
    return ErrorReply(kResultCodeExpired, "The QR code has expired.");
}

// What the phone client sends for the code it scanned.
DemoReply confirmCode(const DemoRequest& request, DemoContext& context) {
    if (!DemoQrCodes::Confirm(context, request.param("qr_code"), context.userId))
        return ErrorReply(kResultCodeExpired, "The QR code has expired.");
    return OkReply();
}

// The desktop client's confirmation of a code it scanned for another device: the device's session signs in
// as the confirming user. A code that is used or was never issued answers 101.
DemoReply authorizeCode(const DemoRequest& request, DemoContext& context) {
    constexpr int kResultCodeUsedUp = 101;
    if (!DemoQrCodes::Confirm(context, request.param("qr_code"), context.userId))
        return ErrorReply(kResultCodeUsedUp, "The QR code has expired.");
    return OkReply();
}

}  // namespace

void AddQrLoginRoutes(DemoRouter& router) {
    router.add("GET", "/platform/login/reqqrcode", DemoAccess::Public, requestCode);
    router.add("POST", "/platform/login/confirmqr", DemoAccess::Session, confirmCode);
    router.add("GET", "/platform/login/qrcodeauth", DemoAccess::Session, authorizeCode);
}

}  // namespace demo
