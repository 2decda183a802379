#include "app/popups/vqPopMsgWnd.h"

#include "app/AppDelegateBase.h"
#include "app/public/CReturnBuf.h"
#include "app/public/vqUriOrigin.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "platform/win/vqMessageBoxLayout.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqTextTables.h"

#include <cstdint>
#include <cstring>

namespace {

bool IsWebAddress(const char* address) {
    return std::strncmp(address, "http://", 7) == 0 || std::strncmp(address, "https://", 8) == 0;
}

// Addresses from messages are outside content: the runner treats them as such.
bool RunMessageAddress(const char* address) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->RunURIFrom(address, vqUriOrigin::Message);
}

}  // namespace

bool vqPopMsgWnd::Show(const char* text) {
    if (!text || !*text)
        return false;
    // The window's own hold, given up when it is done.
    auto* window = new vqPopMsgWnd();
    window->m_bSelfHeld = true;
    if (text[0] != '{')
        return window->ShowPlain(text);
    vqJson message;
    if (!message.parse(text)) {
        cocos2d::CCLog("pop-up message: the text is no JSON (%zu bytes)", std::strlen(text));
        window->Finish();
        return false;
    }
    switch (message.getInt("poptype", -1)) {
        case 0:
            window->Finish();
            return RunMessageAddress(message.getString("url", ""));
        case 1:
            window->m_nStyle = kStyleText;
            return window->ShowTextStyle(message.getObject("textstyle", false));
        case 2:
            window->m_nStyle = kStyleImage;
            return window->ShowImageStyle(message.getObject("imagestyle", false));
        default:
            window->Finish();
            return false;
    }
}

vqPopMsgWnd::~vqPopMsgWnd() {
    if (m_pTask) {
        m_pTask->ClearHandler();
        m_pTask->release();
    }
}

bool vqPopMsgWnd::ShowPlain(const char* text) {
    m_nStyle = kStylePlain;
    vqJson box;
    box.setString("msg", text);
    box.setInt("icon", 2);
    box.setBool("bEdit", false);
    auto* ok = new vqJson();
    ok->setInt("id", kOkButtonId);
    ok->setString("text", GetRscString("@btntxt_ok"));
    box.appendObjectToArray("btns", ok, true);
    std::string description;
    box.toString(&description);
    return ShowBox(description);
}

bool vqPopMsgWnd::ShowTextStyle(vqJson* style) {
    std::vector<vqJsonNode*>* buttons = style ? style->getArray("btns") : nullptr;
    if (!buttons) {
        Finish();
        return true;
    }
    vqJson box;
    box.setString("title", style->getString("title", ""));
    box.setString("msg", style->getString("message", ""));
    box.setInt("icon", style->getInt("icon", 0));
    box.setBool("bEdit", false);
    m_buttonUrls.clear();
    // The platform's box shows no more buttons than this; the rest could never be chosen.
    for (size_t i = 0; i < buttons->size() && m_buttonUrls.size() < vqMessageBoxDescription::kMaxButtons; ++i) {
        vqJson* source = (*buttons)[i]->kind == vqJsonNode::kObject ? (*buttons)[i]->value.object : nullptr;
        auto* button = new vqJson();
        button->setString("text", source ? source->getString("text", "") : "");
        button->setInt("id", kFirstButtonId + static_cast<int>(m_buttonUrls.size()));
        box.appendObjectToArray("btns", button, true);
        m_buttonUrls.emplace_back(source ? source->getString("url", "") : "");
    }
    std::string description;
    box.toString(&description);
    return ShowBox(description);
}

bool vqPopMsgWnd::ShowBox(const std::string& description) {
    const int boxId = GetPlatformInterface().ShowMessageBox(description);
    if (boxId < 0) {
        Finish();
        return false;
    }
    // An answer the platform posts meanwhile is dispatched at the start of a later frame, after this wait.
    WaitFor(kBoxAnswerType, boxId);
    return true;
}

void vqPopMsgWnd::WaitFor(int type, int id) {
    m_nWaitType = type;
    m_nWaitId = id;
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->GetReturnBufs().WaitForReturnBuf(type, id, this,
                                              static_cast<SEL_ReturnBuf>(&vqPopMsgWnd::OnBoxAnswer));
}

bool vqPopMsgWnd::ShowImageStyle(vqJson* style) {
    if (!style) {
        Finish();
        return true;
    }
    style->toString(&m_strImageStyle);
    const char* content = style->getString("content", "");
    if (!IsWebAddress(content)) {
        cocos2d::CCLog("pop-up message: the picture is not on the web");
        Finish();
        return true;
    }
    m_pTask = CDownloadTask::create();
    m_pTask->retain();
    if (!m_pTask->Init(content)) {
        Finish();
        return true;
    }
    m_pTask->SetHandler(this, event_selector(vqPopMsgWnd::OnDownloadEvent), nullptr);
    m_pTask->Start();
    return true;
}

bool vqPopMsgWnd::OnDownloadEvent(int id, void*, void*, void*) {
    if (id == CBackgroundTask::kDone && m_pTask)
        ShowPromotion(m_pTask->GetLocalPath());
    else if (id == CBackgroundTask::kFailed || id == CBackgroundTask::kNotAvailableYet)
        Finish();
    return true;
}

void vqPopMsgWnd::ShowPromotion(const std::string& localPath) {
    vqJson style;
    if (!style.parse(m_strImageStyle.c_str())) {
        Finish();
        return;
    }
    style.setStdString("content", localPath);
    m_strImageStyle.clear();
    style.toString(&m_strImageStyle);
    const int windowId = GetPlatformInterface().ShowPromoteBox(m_strImageStyle);
    if (windowId < 0) {
        Finish();
        return;
    }
    WaitFor(kPromoteAnswerType, windowId);
}

void vqPopMsgWnd::OnBoxAnswer(int, int, CReturnBuf* buf) {
    if (!buf || buf->m_nType != m_nWaitType || buf->m_nId != m_nWaitId)
        return;
    const char* text = buf->m_pData ? buf->m_pData : "";
    if (m_nStyle == kStyleText) {
        vqJson answer;
        if (answer.parse(text)) {
            // 64 bits: a btnid near the ends of int must not wrap into the buttons.
            const int64_t index = answer.getInt64("btnid", -1) - kFirstButtonId;
            if (index >= 0 && index < static_cast<int64_t>(m_buttonUrls.size()))
                RunAddress(m_buttonUrls[static_cast<size_t>(index)].c_str());
        }
    } else if (m_nStyle == kStyleImage) {
        RunAddress(text);
    }
    Finish();
}

void vqPopMsgWnd::RunAddress(const char* address) {
    if (address && *address)
        RunMessageAddress(address);
}

void vqPopMsgWnd::Finish() {
    AppDelegateBase* app = GetAppDelegateBase();
    if (m_nWaitId >= 0 && app)
        app->GetReturnBufs().CancelWaitForReturnBuf(m_nWaitType, m_nWaitId, this);
    m_nWaitId = -1;
    if (m_pTask) {
        m_pTask->ClearHandler();
        m_pTask->Cancel();
    }
    if (m_bSelfHeld) {
        m_bSelfHeld = false;
        autorelease();
    }
}
