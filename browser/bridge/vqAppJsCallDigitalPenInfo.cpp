#include "browser/bridge/vqAppJsCallDigitalPenInfo.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJSDigitalPenCallObject.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqJsBridge.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "runtime/vqReturnRecord.h"
#include "ui/drawing/vqReturnBufServices.h"

namespace {

vqAppJsCallDigitalPenInfo*& penState() {
    static vqAppJsCallDigitalPenInfo* state = nullptr;
    return state;
}

vqWebViewContext* findPage(int64_t browserId) {
    vqWebViewManager* manager = GetWebViewManager();
    return manager && browserId != 0 ? manager->FindContext(browserId) : nullptr;
}

}  // namespace

vqAppJsCallDigitalPenInfo* GetAppJsCallDigitalPenInfo() {
    if (!penState())
        penState() = new vqAppJsCallDigitalPenInfo();
    return penState();
}

void ReleaseAppJsCallDigitalPenInfo() {
    vqAppJsCallDigitalPenInfo* state = penState();
    if (!state)
        return;
    penState() = nullptr;
    state->StopWatching();
    state->release();
}

vqAppJsCallDigitalPenInfo::~vqAppJsCallDigitalPenInfo() = default;

void vqAppJsCallDigitalPenInfo::SetPage(vqWebViewContext* context, const std::string& callbackId) {
    m_nBrowserId = context ? context->GetBrowserId() : 0;
    m_strCallbackId = callbackId;
}

bool vqAppJsCallDigitalPenInfo::Open(int company, const std::string& openingData) {
    // A second opening only moves the page: each piece of pen data is delivered once.
    if (!m_bWatching) {
        m_bWatching = GetReturnBufServices().WatchReturnRecords(
            kPenEvent, 0, this, [this](const vqReturnRecord& buf) { OnPenEvent(buf); });
    }
    vqJson command;
    command.setInt("method", kOpen);
    command.setInt("company", company);
    command.setStdString("data", openingData);
    std::string text;
    command.toString(&text);
    Queue(text);
    return true;
}

void vqAppJsCallDigitalPenInfo::Start() {
    m_bStarted = true;
    SendCommand(kStart, std::string());
}

void vqAppJsCallDigitalPenInfo::Stop() {
    if (!m_bStarted)
        return;
    StopWatching();
    m_bStarted = false;
    SendCommand(kStop, std::string());
}

void vqAppJsCallDigitalPenInfo::Close() {
    Stop();
    StopWatching();
    SendCommand(kClose, std::string());
}

void vqAppJsCallDigitalPenInfo::StopWatching() {
    if (m_bWatching)
        GetReturnBufServices().StopWatchingReturnRecords(kPenEvent, 0, this);
    m_bWatching = false;
}

void vqAppJsCallDigitalPenInfo::SendCommand(Command command, const std::string& serialOrAddress) {
    vqJson text;
    text.setInt("method", command);
    if (command == kConnect || command == kDisconnect)
        text.setStdString("mac", serialOrAddress);
    else if (command >= kBattery && command <= kPenData)
        text.setStdString("penSerial", serialOrAddress);
    std::string json;
    text.toString(&json);
    Queue(json);
}

void vqAppJsCallDigitalPenInfo::Queue(const std::string& command) {
    vqWebViewContext* context = findPage(m_nBrowserId);
    if (context)
        context->GetAppJsCallObject()->AddDelayCall(vqAppJSDigitalPenCallObject::create(command));
}

void vqAppJsCallDigitalPenInfo::OnPenEvent(const vqReturnRecord& buf) {
    if (buf.type != kPenEvent || !buf.hasData || buf.data.empty() || buf.data.size() > kMaxEventBytes ||
        m_strCallbackId.empty()) {
        return;
    }
    vqWebViewContext* context = findPage(m_nBrowserId);
    vqJsBridge* bridge = context ? context->GetJsBridge() : nullptr;
    if (!bridge)
        return;
    vqJson answer;
    answer.setInt("code", 1);
    answer.setString("msg", "success!");
    answer.setStdString("data", buf.data);
    bridge->ReturnResult(m_strCallbackId.c_str(), &answer);
}
