// The worker's video-chat room: entered after the "video" permission, one at a time.

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/bridge/vqAppJsCallVideoChatInfo.h"
#include "browser/vqNativeAuthPermission.h"
#include "browser/vqWebViewContext.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqReturnRecord.h"

#include <memory>

namespace {

void answerPage(vqAppJsCallObject* worker, const std::string& callback, int code, const char* message,
                int roomId = 0) {
    std::unique_ptr<vqJson> result(new vqJson());
    result->setInt("code", code);
    result->setString("msg", message);
    if (roomId > 0) {
        result->setStdString("roomid", std::to_string(roomId));
    }
    worker->ReturnResult(callback, result.get());
}

std::string textOf(vqJson* params) {
    std::string text;
    if (!params || !params->toString(&text)) {
        text = "{}";
    }
    return text;
}

}  // namespace

void vqAppJsCallObject::EnterVideoChatRoom(vqJson* params, const std::string& callback) {
    if (m_pRoom || m_bEnteringRoom) {
        answerPage(this, callback, 2, "can't enter room twice!");
        return;
    }
    m_bEnteringRoom = true;
    const std::string text = textOf(params);
    auto answer = [callback, text](cocos2d::CCObject* target, const std::string&, int granted, int) {
        auto* worker = static_cast<vqAppJsCallObject*>(target);
        worker->m_bEnteringRoom = false;
        if (!granted) {
            answerPage(worker, callback, 3, "denied");
            return;
        }
        const int64_t browserId = worker->GetContext() ? worker->GetContext()->GetBrowserId() : 0;
        auto* room = new vqAppJsCallVideoChatInfo(worker, browserId, GetPlatformInterface().TakeRequestId(), text);
        if (!room->Enter()) {
            room->release();
            answerPage(worker, callback, 4, "enter room error!");
            return;
        }
        worker->m_pRoom = room;
        answerPage(worker, callback, 0, "success", room->GetRoomId());
    };
    if (!GetNativeAuthPermission()->Request("video", this, answer, 0, true, true)) {
        m_bEnteringRoom = false;
        answerPage(this, callback, 3, "denied");
    }
}

void vqAppJsCallObject::LeaveVideoChatRoom(vqJson* params, const std::string& callback) {
    if (!m_pRoom) {
        answerPage(this, callback, 2, "have not enter room!");
        return;
    }
    if (!m_pRoom->Leave(params ? textOf(params) : std::string())) {
        answerPage(this, callback, 5, "can't find room from id");
        return;
    }
    m_pRoom->release();
    m_pRoom = nullptr;
    answerPage(this, callback, 0, "success");
}

bool vqAppJsCallObject::OnRoomReturnBuf(const vqReturnRecord& buf) {
    return buf.type == vqAppJsCallVideoChatInfo::kBufRoomStatus && m_pRoom && m_pRoom->OnReturnBuf(buf);
}
