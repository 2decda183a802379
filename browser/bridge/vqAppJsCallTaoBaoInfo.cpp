#include "browser/bridge/vqAppJsCallTaoBaoInfo.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "runtime/vqReturnRecord.h"

vqAppJsCallTaoBaoInfo* vqAppJsCallTaoBaoInfo::create(vqAppJsCallObject* worker) {
    auto* link = new vqAppJsCallTaoBaoInfo(worker);
    link->autorelease();
    return link;
}

void vqAppJsCallTaoBaoInfo::AddPendingCall(int requestId, const std::string& callbackId) {
    m_pending.push_back({requestId, callbackId});
}

bool vqAppJsCallTaoBaoInfo::OnReturnBuf(const vqReturnRecord& buf) {
    if (buf.type != kShopResult)
        return false;
    for (auto at = m_pending.begin(); at != m_pending.end(); ++at) {
        if (at->requestId != buf.id)
            continue;
        const std::string callbackId = at->callbackId;
        m_pending.erase(at);
        vqJson answer;
        answer.setInt("code", 0);
        answer.setString("msg", "success");
        answer.setStdString("data", buf.hasData ? buf.data : std::string());
        m_pWorker->ReturnResult(callbackId, &answer);
        return true;
    }
    return false;
}
