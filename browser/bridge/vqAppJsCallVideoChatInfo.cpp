#include "browser/bridge/vqAppJsCallVideoChatInfo.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqJsBridge.h"
#include "browser/vqWebViewContext.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqReturnRecord.h"

#include <cstdlib>
#include <memory>
#include <utility>

vqAppJsCallVideoChatInfo::vqAppJsCallVideoChatInfo(vqAppJsCallObject* worker, int64_t browserId, int roomId,
                                                   std::string roomText)
    : m_pWorker(worker), m_nBrowserId(browserId), m_nRoomId(roomId), m_strRoomText(std::move(roomText)) {}

vqAppJsCallVideoChatInfo::~vqAppJsCallVideoChatInfo() {
    Leave(std::string());
}

bool vqAppJsCallVideoChatInfo::Enter() {
    GetPlatformInterface().EnterVideoChatRoom(std::to_string(m_nRoomId), m_strRoomText);
    return true;
}

bool vqAppJsCallVideoChatInfo::Leave(const std::string& text) {
    vqJson request;
    if (!text.empty() && request.parse(text.c_str())) {
        const char* room = request.getString("roomid", "");
        if (std::strtol(room, nullptr, 10) != m_nRoomId) {
            return false;
        }
    }
    if (m_nRoomId > 0) {
        GetPlatformInterface().LeaveVideoChatRoom(std::to_string(m_nRoomId));
    }
    m_nRoomId = 0;
    m_nBrowserId = 0;
    m_strRoomText.clear();
    return true;
}

bool vqAppJsCallVideoChatInfo::OnReturnBuf(const vqReturnRecord& buf) {
    if (m_nRoomId == 0 || buf.id != m_nRoomId) {
        return false;
    }
    std::unique_ptr<vqJson> status(new vqJson());
    if (!buf.hasData || !status->parse(buf.text()) || status->findNode("", false)) {
        status.reset(new vqJson());
    }
    status->setStdString("roomid", std::to_string(m_nRoomId));
    status->setInt("status", buf.code);
    vqWebViewContext* context = m_pWorker->GetContext();
    vqJsBridge* bridge = context && context->GetBrowserId() == m_nBrowserId ? context->GetJsBridge() : nullptr;
    if (bridge) {
        bridge->SendEvent(kStatusEvent, status.get());
    }
    return true;
}
