/*
 * Joins the application to the web views: requests to open pages, platform results, page events,
 * permissions, speech and audio come in here and go on to the registry or the service that handles
 * them. Step drives the browser library and the registry once per frame. App pages pass through
 * the preloader, other pages go straight to the registry. Permission requests that cannot be made
 * are answered here as refused, so callers get a reply either way.
 */
#include "browser/vqWebViews.h"

#include "base/vqJson.h"
#include "browser/modules/vqExportJSModules.h"
#include "browser/modules/vqJSAudioObjectManager.h"
#include "browser/server/vqMiniHttpServer.h"
#include "browser/vqBrowserHelper.h"
#include "browser/vqJSSpeechRecognition.h"
#include "browser/vqNativeAuthPermission.h"
#include "browser/vqWebViewContext.h"
#include "engine/core/CCObject.h"
#include "runtime/vqReturnRecord.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <memory>

namespace {

// Record type of permission answers: the record's id is the request id and its code tells whether
// the permission was granted.
constexpr int kBufPermissionAnswer = 8;

// Before the program starts; here because a static library leaves out objects nothing refers to.
const bool kModuleClassesRegistered = vqRegisterModuleClasses();

}  // namespace

// The object is created with one reference, which the destructor gives back. It stands as the
// requester in both kinds of permission request.
vqWebViews::vqWebViews() : m_pPermissionAsker(new cocos2d::CCObject()) {}

vqWebViews::~vqWebViews() {
    m_pPermissionAsker->release();
}

bool vqWebViews::WebViewCoversWindow() {
    vqWebViewContext* top = m_manager.GetTop();
    return top && top->IsActive() && top->IsShown() && top->GetBrowserId() > 0;
}

// The library's step first, so what its pages posted is handled in the same frame.
bool vqWebViews::OfferResultToTopPage(int type, int id, int code, int value, const char* data, int length) {
    vqReturnRecord buf;
    buf.type = type;
    buf.id = id;
    buf.code = code;
    buf.value = value;
    // Tells null data from empty data: a non-null pointer with length 0 gives hasData true and an
    // empty text. The length check also keeps a negative length from turning into a huge size.
    buf.hasData = data != nullptr;
    if (data && length > 0)
        buf.data.assign(data, static_cast<size_t>(length));
    return m_manager.ForwardReturnBuf(buf);
}

void vqWebViews::Step() {
    vqBrowserHelper::Get().Step();
    m_manager.Update();
}

bool vqWebViews::OpenWebView(const char* launchCommand) {
    return launchCommand && *launchCommand &&
           m_manager.OpenActiveWebView(launchCommand, nullptr, true, true, 0, false, 0, 0);
}

bool vqWebViews::ServeLocalFolder(const std::string& prefix, const std::string& folder) {
    // The server has to be started before it is fetched, since the registry returns null while
    // none runs. A port of 0 means it did not bind, and nothing is mapped.
    vqMiniHttpServer* server = StartLocalServer() > 0 ? m_manager.GetLocalServer() : nullptr;
    return server && !prefix.empty() && !folder.empty() && server->Handler().AddPathMapping(prefix, folder);
}

std::string vqWebViews::GetLocalServerTokenParam() {
    vqMiniHttpServer* server = m_manager.GetLocalServer();
    const std::string token = server ? server->GetToken() : std::string();
    return token.empty() ? std::string() : std::string(vqMiniHttpHandler::kTokenParam) + "=" + token;
}

// An app's page goes through the preloader: a hidden web view of the app is handed over when there is one.
bool vqWebViews::OpenWebPage(const vqWebPageRequest& request) {
    if (request.url.empty())
        return false;
    // The braces fill the fields by position, so this order must match the struct. Position and
    // size are packed with the first value in the high 16 bits: x 100 and y 50 make 100 * 65536 +
    // 50 = 6553650.
    const vqAppWebViewOptions options{request.h5Mode,
                                      request.header,
                                      request.embedType,
                                      request.openAlways,
                                      static_cast<uint32_t>(request.popPosition),
                                      static_cast<uint32_t>(request.popSize)};
    // Without an app there is nothing to preload, and negative ids are opened as 0. Only this path
    // passes on the title; the app options have no field for it.
    if (request.appId <= 0)
        return m_manager.OpenWebView(0, request.url, request.title.empty() ? nullptr : request.title.c_str(), options.h5, options.header, options.layoutFlags, true,
                                     options.openAlways, options.position, options.size) != nullptr;
    vqWebViewPreloader& preloader = m_manager.GetPreloader();
    if (request.preload)
        return preloader.Preload(request.appId, request.url, options);
    return preloader.TakeOrOpen(request.appId, request.url, options) != nullptr;
}

// The application object listens to this event without a native answer of its own.
void vqWebViews::AddPageEventListener(const char* eventName) {
    if (eventName)
        m_manager.GetPageEventListeners().Add(eventName, nullptr, nullptr, false);
}

void vqWebViews::ListenToPageEvent(const char* eventName, vqPageEventListener listener) {
    if (!eventName)
        return;
    // Must be read before the assignment below, which creates the entry. The registry gets one
    // listener per event name; later calls only swap the function it looks up, and an empty
    // function silences the event.
    const bool first = m_answering.find(eventName) == m_answering.end();
    m_answering[eventName] = std::move(listener);
    if (!first)
        return;
    m_manager.GetPageEventListeners().Add(
        eventName, nullptr,
        [this](cocos2d::CCObject*, int64_t browserId, const char* event, vqJson* params, const char* callback) {
            auto found = m_answering.find(event);
            if (found == m_answering.end() || !found->second)
                return;
            // The listener runs before the web view is looked up, because it may close it; the
            // answer is then dropped. An answer that is not valid JSON, or an event without a
            // callback, sends nothing back.
            const std::string answer = found->second(browserId, params);
            vqWebViewContext* context = m_manager.FindContext(browserId);
            vqJson parsed;
            if (context && callback && *callback && parsed.parse(answer.c_str()))
                context->ReturnCodeResult(callback, &parsed);
        },
        false);
}

// The answer arrives later as a posted record carrying requestId, so the caller needs no callback
// and must match the id itself.
void vqWebViews::RequestNativePermission(const char* name, int requestId) {
    const bool asked = name && GetNativeAuthPermission()->Request(
                                   name, m_pPermissionAsker,
                                   [](cocos2d::CCObject*, const std::string&, int granted, int id) {
                                       GetReturnBufServices().PostReturnBuf(kBufPermissionAnswer, id, granted,
                                                                            0, 0, nullptr);
                                   },
                                   requestId, false, true);
    // Covers a null name and a request that was not accepted, so the requester is not left
    // waiting.
    if (!asked)
        GetReturnBufServices().PostReturnBuf(kBufPermissionAnswer, requestId, 0, 0, 0, nullptr);
}

void vqWebViews::RequestPermission(const char* name, std::function<void(bool granted)> answer) {
    // Shared because both the callback and the refusal below need the function after it was moved.
    // It must not be empty, and on refusal it runs before this method returns.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
    const bool asked =
        name && GetNativeAuthPermission()->Request(
                    name, m_pPermissionAsker,
                    [shared](cocos2d::CCObject*, const std::string&, int granted, int) { (*shared)(granted != 0); },
                    0, false, true);
    if (!asked)
        (*shared)(false);
}

void vqWebViews::OnNativePermissionResult(int id, const char* data) {
    GetNativeAuthPermission()->OnPlatformAnswer(id, data);
}

SEL_HttpResponse vqWebViews::GetSpeechRecognitionHandler() {
    // The selector macro casts the member function, so the caller has to pair it with a
    // vqJSSpeechRecognition object as target; the compiler does not check this.
    return httpresponse_selector(vqJSSpeechRecognition::OnChunkReply);
}

void vqWebViews::PauseAllAudio() {
    GetJSAudioObjectManager()->PauseAllOf(0);
}

void vqWebViews::ResumeAllAudio() {
    // Has to pass the same argument as PauseAllAudio, so that what was paused there is what
    // resumes here.
    GetJSAudioObjectManager()->ResumeAllOf(0);
}
