#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <cstdint>
#include <string>

class vqHttpResponse;

// Binds the platform account to the outside messaging service's official account, and undoes it: asks
// the platform for the subscription page, opens it in the client, hands the page's answer back and asks
// for unbinding. Results go to the handler of its event object as {"code": 0 or 1}: event 1000 after
// the page request and the binding, 1001 after the unbinding. One object until the chat service stops.
class vqWeChatBinding : public cocos2d::CCObject, public CVQEvent {
public:
    static constexpr const char* kQrCodePath = "/thirdparty/weixin/vqzo/qrcode";
    static constexpr const char* kBindingPath = "/thirdparty/weixin/vqzo/binding";
    static constexpr const char* kUnbindPath = "/thirdparty/weixin/vqzo/unbind";
    static constexpr const char* kLogTag = "WeChatBind";
    static constexpr int kEventSubscribe = 1000;
    static constexpr int kEventUnbind = 1001;
    // An answer longer than this is no page's answer.
    static constexpr size_t kMaxAnswerBytes = 64 * 1024;

    // Made on first use; never autoreleased.
    static vqWeChatBinding* GetInstance();
    // Ends the instance (when the chat service stops, and tests).
    static void DestroyInstance();
    ~vqWeChatBinding() override;

    // False without an API client or when the request could not be queued.
    bool RequestSubscribePage();
    bool RequestUnbind();
    // The subscription page's answer (JSON text), from the page through the application.
    void OnSubscribeAnswer(const std::string& answer);

    // The scene an answer must carry: from the opened page's link, -1 when no answer is awaited.
    int32_t expectedScene() const { return m_nExpectedScene; }

private:
    vqWeChatBinding() = default;
    void OnQrCodeReply(int status, vqHttpResponse* response, void* userData);
    void OnBindingReply(int status, vqHttpResponse* response, void* userData);
    void OnUnbindReply(int status, vqHttpResponse* response, void* userData);
    bool openPage(const std::string& link);
    void fire(int event, int code);

    std::string m_strText;
    int32_t m_nExpectedScene = -1;
};
