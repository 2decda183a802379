/*
 * Runs real WebKit pages from two loopback servers against the client's bridge and checks what
 * each origin can reach. Pages post JSON through vqBridge, EchoModule handles the calls, and
 * answers return through window.__onCallJS__. A page makes its findings known either by a "got"
 * page event or by closing its own web view. Each test steps the web views in a loop with a
 * deadline, since pages load and answer in their own time.
 */
#include "base/vqJson.h"
#include "browser/vqExportJSBaseObject.h"
#include "browser/vqJsBridge.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViews.h"
#include "testing/BrowserWindowsPlatform.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "testing/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

// Leak checking stops every thread of the process at exit, and WebKit's threads make its tracer crash.
extern "C" int __lsan_is_turned_off() {
    // LeakSanitizer looks this hook up by its exact C name. A non-zero answer turns the leak check
    // off for the whole process, so leaks in other tests linked into it go unreported too.
    return 1;
}

namespace {

class EchoModule : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override {
        // Static, so the returned reference stays valid and all instances share one map.
        static const vqJSMethodMap map{"echoModule",
                                       {{"echo", vqJSMethod<EchoModule, &EchoModule::Echo>},
                                        {"later", vqJSMethod<EchoModule, &EchoModule::Later>}}};
        return map;
    }
    // Hands back a new object in both cases, never params itself, so the answer does not depend on
    // how long the request lives.
    vqJson* Echo(vqJson* params, const char*) { return params ? params->clone() : new vqJson(); }
    // Answers later: the callback is kept for the test.
    vqJson* Later(vqJson*, const char* callback) {
        // Copied into a string, because the pointer need not outlive the call.
        s_laterCallback = callback;
        return nullptr;
    }
    // Static because the registered factory makes the module and the test holds no instance. The
    // value therefore outlasts a test and has to be cleared before the next use.
    static inline std::string s_laterCallback;
};

// Runs during static initialisation, before any test. The class is registered as "EchoModule",
// while pages address it by the map's name, "echoModule".
const bool kRegistered = vqRegisterExportClass("EchoModule", [](vqWebViewContext* context) -> vqExportJSBaseObject* {
    return new EchoModule(context);
});

// The top page calls the echo module with text that JSON and script quoting must carry intact, and reports
// what it and its cross-origin frame saw through page events.
std::string topPage(const std::string& frameOrigin) {
    // The raw string leaves the escapes to JavaScript, which turns them into one backslash and the
    // real U+2028 character. Of the three calls, the second is cut-off JSON and the third names an
    // unknown module; only an answer to c1 is reported. The handlers are set before the first
    // call, so no answer can come too early.
    return R"(<!doctype html><html><body><script>
function report(text) {
  vqBridge.postMessage(JSON.stringify({type: 3, method: '_custom_native_event_',
                                       params: {event: 'got', param: {text: text}}}));
}
window.__onCallJS__ = function (text) {
  var message = JSON.parse(text);
  if (message.type === 2 && message.callback === 'c1') report('answer:' + message.params.s);
};
window.addEventListener('message', function (event) { report('frame:' + event.data); });
vqBridge.postMessage(JSON.stringify({type: 1, callback: 'c1', module: 'echoModule', method: 'echo',
                                     params: {s: 'q"b\\ \u2028 课'}}));
vqBridge.postMessage('{"type":1,"callback":"c2","module":"echoModule"');
vqBridge.postMessage(JSON.stringify({type: 1, callback: 'c3', module: 'noSuchModule', method: 'echo'}));
</script><iframe src=")" +
           frameOrigin + R"(/frame.html"></iframe></body></html>)";
}

// Looks for a bridge of its own, then tries its parent's. Reading parent.vqBridge across origins
// throws, which leads to "parent refused". postMessage is open to other origins, so the finding
// travels that way and the top page reports it.
const char* kFramePage = R"(<!doctype html><html><body><script>
var seen = typeof window.vqBridge === 'undefined' ? 'no bridge' : 'bridge';
try { parent.vqBridge.postMessage('{"type":1,"callback":"x","module":"echoModule","method":"echo"}');
      seen += ',parent reached'; } catch (e) { seen += ',parent refused'; }
parent.postMessage(seen, '*');
</script></body></html>)";

// The real browser library under a virtual display, with pages on two loopback servers of different
// origins; the first is trusted.
class RealBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
        // Only the first server's origin is listed; pages from the other one count as foreign.
        app.trusted.origins = {trusted.baseUrl()};
    }
    // Also runs after a skip in SetUp or a failed assertion, so it may be called with no web view
    // open.
    void TearDown() override { webViews.CloseWebView(0); }

    vqtest::TempHome home;
    vqtest::FakeHttpServer trusted;
    vqtest::FakeHttpServer other;
    vqtest::RecordingWebPageApp app;
    vqtest::BrowserWindowsPlatform windows;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    // Declared last and so destroyed first, while the services above are still registered.
    vqWebViews webViews;
};

TEST_F(RealBrowser, CarriesBridgeCallsOnlyForTheTrustedTopPage) {
    ASSERT_TRUE(kRegistered);
    other.on("GET", "/frame.html", vqtest::CannedReply{200, "text/html", kFramePage});
    trusted.on("GET", "/index.html", vqtest::CannedReply{200, "text/html; charset=utf-8", topPage(other.baseUrl())});
    std::vector<std::string> heard;
    webViews.GetManager().GetPageEventListeners().Add(
        "got", nullptr,
        [&](cocos2d::CCObject*, int64_t, const char*, vqJson* params, const char*) {
            heard.push_back(params ? params->getString("text", "") : "");
        },
        false);

    ASSERT_NE(webViews.GetManager().OpenWebView(0, trusted.baseUrl() + "/index.html", nullptr, true, true, 0, true,
                                                false, 0, 0),
              nullptr);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Two reports are due, one for the echo and one from the frame.
    while (heard.size() < 2 && std::chrono::steady_clock::now() < end)
        webViews.Step();
    webViews.Step();

    // The echo and the frame can report in either order, so the list is sorted before comparing.
    // The whole list is compared, so an extra report from a call that should have been refused
    // fails the test as well.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"answer:q\"b\\ \u2028 课", "frame:no bridge,parent refused"}));
}

// A page that asked and then went to another origin never hears the answer: the page there would close
// its web view on any text from the client.
TEST_F(RealBrowser, AnAnswerNeverReachesThePageOfAnotherOriginThatFollowed) {
    other.on("GET", "/next.html",
             vqtest::CannedReply{200, "text/html", R"(<!doctype html><script>
window.__onCallJS__ = function () { vqBridge.postMessage('{"type":3,"method":"close"}'); };
document.title = 'arrived';
</script>)"});
    // The 50 ms delay lets the request leave the page before the page itself does.
    trusted.on("GET", "/index.html",
               vqtest::CannedReply{200, "text/html", R"(<!doctype html><script>
vqBridge.postMessage(JSON.stringify({type: 1, callback: 'w1', module: 'echoModule', method: 'later'}));
setTimeout(function () { location.href = ')" + other.baseUrl() + R"(/next.html'; }, 50);
</script>)"});
    EchoModule::s_laterCallback.clear();
    // The page's own rules let it go to the other origin.
    vqWebViewContext* context = webViews.GetManager().OpenWebView(0, trusted.baseUrl() + "/index.html", nullptr,
                                                                  true, true, 0, true, true, 0, 0);
    ASSERT_NE(context, nullptr);
    const int64_t id = context->GetBrowserId();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Both must hold before answering: the request has arrived, and the page that made it has been
    // replaced by the other origin's.
    while ((EchoModule::s_laterCallback.empty() || context->GetPageOrigin() != other.baseUrl()) &&
           std::chrono::steady_clock::now() < end)
        webViews.Step();
    ASSERT_EQ(EchoModule::s_laterCallback, "w1");
    ASSERT_EQ(context->GetPageOrigin(), other.baseUrl());

    vqJson answer;
    answer.setInt("code", 0);
    // Tries both ways to the page: the answer to the old request, and an event that belongs to no
    // request.
    context->GetJsBridge()->ReturnResult("w1", &answer);
    context->GetJsBridge()->SendEvent("foreground", nullptr);
    // Success shows no sign to wait for, so the close that must not come gets half a second to
    // arrive.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < settle)
        webViews.Step();
    // Looks the view up by id and only compares the pointer, since the context may be gone if the
    // page did close its view.
    EXPECT_EQ(webViews.GetManager().FindContext(id), context) << "the other origin's page heard the client";
}

}  // namespace
