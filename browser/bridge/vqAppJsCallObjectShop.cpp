// The worker's shop calls: sign-in, sign-out and a trade page through the platform, whose later results
// answer the pages through the shop link.
#include "browser/bridge/vqAppJsCallObject.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallTaoBaoInfo.h"
#include "runtime/CPlatformInterface.h"

namespace {

vqJson* shopAnswer(int result, const char* message) {
    auto* answer = new vqJson();
    answer->setInt("result", result);
    answer->setString("msg", message);
    return answer;
}

}  // namespace

vqJson* vqAppJsCallObject::AnswerShopCall(int started, const std::string& callback, bool doneIsSuccess) {
    if (started > 0) {
        if (!m_pShopLink) {
            m_pShopLink = vqAppJsCallTaoBaoInfo::create(this);
            m_pShopLink->retain();
        }
        m_pShopLink->AddPendingCall(started, callback);
        return nullptr;
    }
    return started == 0 && doneIsSuccess ? shopAnswer(0, "success") : shopAnswer(2, "inner error!");
}

vqJson* vqAppJsCallObject::ShopLogin(const std::string& callback) {
    return AnswerShopCall(GetPlatformInterface().ShopLogin(), callback, false);
}

vqJson* vqAppJsCallObject::ShopLogout(const std::string& callback) {
    return AnswerShopCall(GetPlatformInterface().ShopLogout(), callback, false);
}

vqJson* vqAppJsCallObject::ShopOpenTrade(const std::string& trade, const std::string& callback) {
    return AnswerShopCall(GetPlatformInterface().ShopOpenTrade(trade), callback, true);
}
