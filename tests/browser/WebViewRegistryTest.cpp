/*
 * Drives a vqWebViewManager against recording windows, app and dialogs, and checks what arrives at
 * those recorders. A typical test opens a web view, reports its page with commit(), posts messages
 * as that page and calls Update(), which handles them. Answers then appear in the window's
 * pageTexts, navigations handed outside in app.ran, and app switches in app.switches. A null
 * sender marks a notice of the library itself, a non-null one names the document that posted the
 * text. The first web view of a test gets id 1 and the next id 2, which is why several tests use
 * literal ids.
 */
#include "base/vqJson.h"
#include "browser/vqExportJSBaseObject.h"
#include "browser/vqJsBridge.h"
#include "browser/vqWebPermissionPrompt.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "engine/core/CCObject.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kTrusted = "https://school.example.com";
constexpr const char* kTrustedPage = "https://school.example.com/app/index.html";

// A module that stands in for the client's modules: "echo" answers its params at once, "later" answers
// nothing now and keeps the callback, "close" closes its own web view.
class TestModule : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    // The map is a function-local static, built at the first call and shared by all instances, so
    // the returned reference outlives the module that returned it.
    const vqJSMethodMap& GetJSMap() const override {
        static const vqJSMethodMap map{"theTestModule",
                                       {{"echo", vqJSMethod<TestModule, &TestModule::Echo>},
                                        {"later", vqJSMethod<TestModule, &TestModule::Later>},
                                        {"close", vqJSMethod<TestModule, &TestModule::CloseView>}}};
        return map;
    }
    // Returns a new object in both cases, so the answer never shares memory with the params it was
    // given. A call without params is answered with an empty object.
    vqJson* Echo(vqJson* params, const char*) { return params ? params->clone() : new vqJson(); }
    // The null return leaves the call open. A test completes it afterwards by using the same
    // callback id with the bridge, the back handler or an app switch.
    vqJson* Later(vqJson*, const char* callback) {
        s_laterCallback = callback;
        return nullptr;
    }
    // Asks its own context to close while the call is still running and returns a result all the
    // same; the test that uses it expects that result to reach no page.
    vqJson* CloseView(vqJson*, const char*) {
        GetContext()->Close(nullptr);
        return new vqJson();
    }
    // Static, so a test can read it without reaching the module instance. It keeps its value from
    // one test to the next, so it says something only after a "later" call was handled.
    static inline std::string s_laterCallback;
};

// The registration runs as the initializer of this constant, so the class is known before a test
// opens a web view and its modules are made.
const bool kRegistered = vqRegisterExportClass("TestModule", [](vqWebViewContext* context) -> vqExportJSBaseObject* {
    return new TestModule(context);
});

class WebViewRegistry : public ::testing::Test {
protected:
    // The entry is a bare host. The cases below show what it covers: https with the host in any
    // case and with port 443 spelled out, but not plain http.
    WebViewRegistry() { app.trusted.origins = {"school.example.com"}; }

    // The two booleans after the title are h5 and header, the two after the flags are active and
    // openAlways. Returns null when the window cannot be created.
    vqWebViewContext* open(const std::string& url, bool active = true, int32_t layoutFlags = 0) {
        return manager.OpenWebView(0, url, nullptr, true, true, layoutFlags, active, false, 0, 0);
    }
    // Reports the page the web view now shows. Messages and answers are checked against it, so it
    // has to run before a test posts as the page. The url is pasted in unescaped: a quote or
    // backslash in it would break the JSON text.
    void commit(int64_t id, const std::string& url) {
        manager.OnPageText(id, nullptr, (R"({"type":5,"url":")" + url + R"("})").c_str());
    }
    // Answered at once, without Update(): 1 lets the web view load the url, 0 stops it there.
    int32_t navigate(int64_t id, const std::string& url) {
        return manager.OnPageText(id, nullptr, (R"({"type":4,"url":")" + url + R"("})").c_str());
    }
    // A reference to the live record, so a later Update() can make it longer between two reads.
    std::vector<std::string>& sent(int64_t id) { return windows.windows[id].pageTexts; }

    // The order of the members matters. The recorders come before the registrations that point to
    // them, and the manager comes last, so it is destroyed first, while both services are still
    // registered.
    vqtest::RecordingWebWindows windows;
    vqtest::RecordingWebPageApp app;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    vqWebViewManager manager;
};

TEST_F(WebViewRegistry, WritesTheLayoutOptionsOnlyWithLayoutFlags) {
    ASSERT_TRUE(kRegistered);
    open("https://a.example/", true, 0);
    // Position and size each pack two 16-bit halves into one number: (100 << 16) | 50 is 6553650
    // and is read back as x 100 and y 50, and the second one gives 800 by 600. The flags add up to
    // 21 and switch on pop, fullscreen and inmainview, while fixed stays false.
    manager.OpenWebView(7, "https://b.example/", "Title", false, true, 1 | 4 | 16, true, true, (100 << 16) | 50,
                        (800 << 16) | 600);
    // The options are compared as text, so the order of the keys counts too. A null title is
    // written as an empty string, and with flags 0 the text ends after appid.
    EXPECT_EQ(windows.windows[1].options,
              R"({"title":"","h5":true,"header":true,"active":true,"openAlways":false,"appid":0})");
    EXPECT_EQ(windows.windows[2].options,
              R"({"title":"Title","h5":false,"header":true,"active":true,"openAlways":true,"appid":7,"pop":true,)"
              R"("width":800,"height":600,"x":100,"y":50,"fixed":false,"fullscreen":true,"inmainview":true})");
}

TEST_F(WebViewRegistry, ShowsThePreviousWebViewAgainWhenTheOneOverItCloses) {
    vqWebViewContext* first = open("https://a.example/");
    vqWebViewContext* second = open("https://b.example/");
    // Opening the second web view hides the first within the same call; no Update() is needed.
    EXPECT_FALSE(windows.windows[1].shown);
    EXPECT_FALSE(first->IsShown());
    manager.CloseWebView(second->GetBrowserId());
    EXPECT_TRUE(windows.windows[1].shown);
    EXPECT_TRUE(windows.windows[2].closed);
    EXPECT_EQ(manager.GetTop(), first);

    // A window that cannot be created must leave no trace: the open returns null, the count stays
    // at 1 and the web view that was on top remains shown.
    windows.failCreate = true;
    EXPECT_EQ(open("https://c.example/"), nullptr);
    EXPECT_TRUE(windows.windows[1].shown);
    EXPECT_EQ(manager.GetCount(), 1u);

    manager.SetLocalServerHost("127.0.0.1:8080");
    // Id 0 stands for all web views. Closing them this way also forgets the local server host set
    // just before, so the base is empty again.
    manager.CloseWebView(0);
    EXPECT_EQ(manager.GetCount(), 0u);
    EXPECT_TRUE(windows.windows[1].closed);
    EXPECT_EQ(manager.GetLocalServerBase(), "");
    // Web view 2 was closed by its own id earlier, web view 1 by the call with id 0, hence this
    // order.
    EXPECT_EQ(app.closedViews, (std::vector<int64_t>{2, 1}));
}

// The navigation rules in the order they apply; the first that applies decides.
TEST_F(WebViewRegistry, DecidesNavigationsByThePageRules) {
    struct Case {
        const char* url;
        const char* filter;  // a pattern with action `action`, or null
        // For a matching url, 0 stops it and runs nothing, 2 runs it with _WebInView=1 and
        // _EnableHeader=1 added, and 3 runs it unchanged.
        int action;
        // With true, a url of a foreign origin loads in the web view; with false and no filter the
        // same url goes to the runner.
        bool openAlways;
        int expected;
        const char* ran;  // what went to the URI runner, or null
    } cases[] = {
        {"vqshell://app?id=3", nullptr, 0, false, 0, nullptr},
        {"https://x.example/a?_vqshellUrlOpenInBrowser=true&b=1", nullptr, 0, false, 0, "https://x.example/a"},
        {"https://x.example/a?b=1&_VQSHELLURLOPENINBROWSER=TRUE", nullptr, 0, false, 0, "https://x.example/a?b=1"},
        {"https://school.example.com/app/index.html?other=1", nullptr, 0, false, 1, nullptr},
        {"https://x.example/page", nullptr, 0, false, 0, "https://x.example/page"},
        {"https://x.example/page", nullptr, 0, true, 1, nullptr},
        {"https://x.example/page", "https://y\\.example/.*", 0, false, 1, nullptr},
        {"https://x.example/page", "https://x\\.example/.*", 0, false, 0, nullptr},
        {"https://x.example/page", "x\\.example", 0, false, 1, nullptr},
        {"https://x.example/page", "https://x\\.example/.*", 2, false, 0,
         "https://x.example/page?_WebInView=1&_EnableHeader=1"},
        {"https://x.example/page", "https://x\\.example/.*", 3, false, 0, "https://x.example/page"},
        {"https://x.example/page", "(unclosed", 0, false, 1, nullptr},
        {"https://x.example/page", "(a+)+$", 0, false, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The recorders live as long as the fixture, so without clearing them a row would also see
        // the urls and switches of the rows before it.
        app.ran.clear();
        app.switches.clear();
        vqJson options;
        auto* context = manager.OpenWebView(0, kTrustedPage, nullptr, true, true, 0, true, c.openAlways, 0, 0);
        if (c.filter)
            context->SetFilterUrl(c.filter, c.action);
        EXPECT_EQ(navigate(context->GetBrowserId(), c.url), c.expected);
        EXPECT_EQ(app.ran, c.ran ? std::vector<std::string>{c.ran} : std::vector<std::string>{});
        // Taken before Update(), because in the vqshell row the web view is gone afterwards and
        // context may no longer be used.
        const int64_t id = context->GetBrowserId();
        manager.Update();
        // rfind with position 0 can match only at the start of the string, which makes this a test
        // for the prefix.
        if (std::string(c.url).rfind("vqshell://", 0) == 0) {
            ASSERT_EQ(app.switches.size(), 1u);
            EXPECT_EQ(app.switches[0].uri, c.url);
            EXPECT_EQ(manager.FindContext(id), nullptr);
        }
        manager.CloseWebView(0);
    }
}

TEST_F(WebViewRegistry, EditsFilterPatternsByTheirText) {
    vqWebViewContext* context = open(kTrustedPage);
    const int64_t id = context->GetBrowserId();
    // Action 0 refuses the matching url.
    context->SetFilterUrl("https://x\\.example/.*", 0);
    EXPECT_EQ(navigate(id, "https://x.example/a"), 0);
    // The pattern text is the key: setting it again replaces its action, here 0 by 1, and the same
    // url is now let through.
    context->SetFilterUrl("https://x\\.example/.*", 1);
    EXPECT_EQ(navigate(id, "https://x.example/a"), 1);
    context->SetFilterUrl("https://z\\.example/.*", -1);  // unknown: nothing happens
    // Action -1 takes the pattern out. With no pattern left the default rule is back, so the url
    // is stopped in the web view and goes to the runner.
    context->SetFilterUrl("https://x\\.example/.*", -1);
    app.ran.clear();
    EXPECT_EQ(navigate(id, "https://x.example/a"), 0);
    EXPECT_EQ(app.ran, std::vector<std::string>{"https://x.example/a"});
    // 2 << 20 is 2097152, so this url is over two million characters long; it still has to get an
    // answer, and that answer is 0.
    EXPECT_EQ(navigate(id, "https://x.example/" + std::string(2 << 20, 'a')), 0);
}

// Which pages reach the modules, and which answers reach which page.
TEST_F(WebViewRegistry, AnswersOnlyTheCommittedTrustedPage) {
    // The module name is in capitals on purpose: the rows that are answered also prove that
    // modules are found whatever the case.
    const std::string echo = R"({"type":1,"callback":"c1","module":"THETESTMODULE","method":"echo","params":{"v":1}})";
    struct Case {
        const char* name;
        const char* committed;  // the page the web view shows
        const char* sender;     // the document the message came from
        std::string text;
        bool answered;
    } cases[] = {
        {"trusted call", kTrustedPage, kTrustedPage, echo, true},
        {"trusted origin with a path", kTrustedPage, "https://SCHOOL.example.com:443/other", echo, true},
        {"untrusted page", "https://evil.example/", "https://evil.example/", echo, false},
        {"stamp of another document", kTrustedPage, "https://evil.example/", echo, false},
        {"plain http of a trusted host", "http://school.example.com/", "http://school.example.com/", echo, false},
        {"unknown module", kTrustedPage, kTrustedPage,
         R"({"type":1,"callback":"c1","module":"nope","method":"echo"})", false},
        {"unknown method", kTrustedPage, kTrustedPage,
         R"({"type":1,"callback":"c1","module":"theTestModule","method":"nope"})", false},
        {"no callback", kTrustedPage, kTrustedPage, R"({"type":1,"module":"theTestModule","method":"echo"})",
         false},
        {"malformed", kTrustedPage, kTrustedPage, R"({"type":1,"callback":"c1","module":"theTestModule")", false},
        {"navigation text from a page", kTrustedPage, kTrustedPage, R"({"type":4,"url":"https://x.example/"})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t id = open(c.committed)->GetBrowserId();
        commit(id, c.committed);
        manager.OnPageText(id, c.sender, c.text.c_str());
        manager.OnPageText(id + 1000, c.sender, c.text.c_str());  // no such web view
        manager.Update();
        // A refused or broken message is met with silence: the page receives no text at all, not
        // even an error.
        EXPECT_EQ(sent(id).size(), c.answered ? 1u : 0u);
        if (c.answered) {
            EXPECT_EQ(sent(id)[0], R"({"type":2,"callback":"c1","params":{"v":1}})");
        }
        manager.CloseWebView(0);
    }
}

TEST_F(WebViewRegistry, DropsAnswersOnceThePageMovedToAnotherOrigin) {
    vqWebViewContext* context = open(kTrustedPage);
    const int64_t id = context->GetBrowserId();
    commit(id, kTrustedPage);
    manager.OnPageText(id, kTrustedPage, R"({"type":1,"callback":"9","module":"theTestModule","method":"later"})");
    // The call is handled while the page is still the right one, so callback 9 is open when the
    // origin changes.
    manager.Update();
    EXPECT_EQ(TestModule::s_laterCallback, "9");
    commit(id, "https://evil.example/");
    // Lives on the stack and is passed to ReturnResult twice, so the bridge may read it but must
    // not delete it.
    vqJson answer;
    answer.setInt("code", 0);
    context->GetJsBridge()->ReturnResult("9", &answer);
    // Events are held back from this page as well, and the sender learns it from the false.
    EXPECT_FALSE(context->GetJsBridge()->SendEvent("foreground", nullptr));
    // Coming back to the first page does not revive callback 9. The change of origin ended the
    // call for good, so an answer cannot reach a newly loaded page that never asked.
    commit(id, kTrustedPage);
    context->GetJsBridge()->ReturnResult("9", &answer);
    EXPECT_TRUE(sent(id).empty());
    // A page that is not trusted may still close its web view.
    commit(id, "https://evil.example/");
    // The method is written in capitals and still taken as a close.
    manager.OnPageText(id, "https://evil.example/", R"({"type":3,"method":"CLOSE"})");
    manager.Update();
    EXPECT_EQ(manager.FindContext(id), nullptr);
}

TEST_F(WebViewRegistry, HandlesAPageThatClosesItselfInACall) {
    // Keeps the id and not the context, since the context is gone after the Update() below.
    const int64_t id = open(kTrustedPage)->GetBrowserId();
    commit(id, kTrustedPage);
    manager.OnPageText(id, kTrustedPage, R"({"type":1,"callback":"4","module":"theTestModule","method":"close"})");
    manager.Update();
    EXPECT_EQ(manager.GetCount(), 0u);
    EXPECT_TRUE(windows.windows[id].closed);
    EXPECT_TRUE(sent(id).empty());
}

// Messages posted from other threads are handled at the next frame in the order they arrived.
TEST_F(WebViewRegistry, QueuesMessagesFromAnyThreadInArrivalOrder) {
    const int64_t id = open(kTrustedPage)->GetBrowserId();
    commit(id, kTrustedPage);
    // The other thread does nothing but post; the handling, and with it the answers, stays on the
    // thread that calls Update().
    std::thread poster([&] {
        for (int i = 1; i <= 50; ++i) {
            const std::string text = R"({"type":1,"callback":")" + std::to_string(i) +
                                     R"(","module":"theTestModule","method":"echo","params":{"n":1}})";
            manager.OnPageText(id, kTrustedPage, text.c_str());
        }
    });
    // Joining first makes sure all fifty messages have arrived, so the empty list below shows that
    // posting alone answers nothing.
    poster.join();
    EXPECT_TRUE(sent(id).empty());
    manager.SetDrainClock([] { return int64_t{0}; });  // the frame's share never runs out
    manager.Update();
    // A fatal check, because the indexes 0 and 49 below would be out of range with fewer answers.
    ASSERT_EQ(sent(id).size(), 50u);
    EXPECT_EQ(sent(id)[0], R"({"type":2,"callback":"1","params":{"n":1}})");
    EXPECT_EQ(sent(id)[49], R"({"type":2,"callback":"50","params":{"n":1}})");
}

// A thousand messages of a busy page take several frames, each within its share, and keep their order.
TEST_F(WebViewRegistry, SpreadsABurstOfPageMessagesOverFramesInTheirOrder) {
    // Static so that the lambda without captures can change it. Time moves by 1000 with each
    // reading of the clock and not by real time, so the frames split the same way on a slow
    // machine.
    static int64_t now = 0;
    manager.SetDrainClock([] { return now += 1000; });  // every message costs a millisecond
    const int64_t id = open(kTrustedPage)->GetBrowserId();
    commit(id, kTrustedPage);
    // One frame before the burst, so nothing left over from opening the page is counted in the
    // first frame below.
    manager.Update();
    for (int i = 1; i <= 1000; ++i) {
        const std::string text = R"({"type":1,"callback":")" + std::to_string(i) +
                                 R"(","module":"theTestModule","method":"echo","params":{"n":1}})";
        manager.OnPageText(id, kTrustedPage, text.c_str());
    }
    std::vector<size_t> perFrame;
    // The limit of 1000 frames ends the loop if the queue never empties; the check of the total
    // then fails instead of the test hanging.
    for (int frame = 0; frame < 1000 && manager.HasWaitingMessages(); ++frame) {
        const size_t before = sent(id).size();
        manager.Update();
        perFrame.push_back(sent(id).size() - before);
    }
    ASSERT_EQ(sent(id).size(), 1000u);
    EXPECT_GT(perFrame.size(), 1u);
    // With this clock a frame may answer at most four messages beyond kDrainedAlways.
    for (size_t count : perFrame)
        EXPECT_LE(count, static_cast<size_t>(vqWebViewManager::kDrainedAlways) + 4);
    for (size_t i = 0; i < sent(id).size(); ++i)
        EXPECT_EQ(sent(id)[i],
                  R"({"type":2,"callback":")" + std::to_string(i + 1) + R"(","params":{"n":1}})");
}

TEST_F(WebViewRegistry, GivesTheBackKeyOnlyToTheTopPageThatAskedForIt) {
    vqWebViewContext* below = open(kTrustedPage);
    commit(below->GetBrowserId(), kTrustedPage);
    below->SetBackHandler("b1");
    vqWebViewContext* top = open(kTrustedPage);
    commit(top->GetBrowserId(), kTrustedPage);
    // The top page has no handler yet. The key is not passed down to the web view below, although
    // that one has set "b1".
    EXPECT_FALSE(manager.HandleBackKey());
    // Leaves callback b2 open at the bridge before it is named as the back handler.
    manager.OnPageText(top->GetBrowserId(), kTrustedPage,
                       R"({"type":1,"callback":"b2","module":"theTestModule","method":"later"})");
    manager.Update();
    top->SetBackHandler("b2");
    // A backpress message from the page leads to the same handler: b2 gets an answer without
    // params.
    manager.OnPageText(top->GetBrowserId(), kTrustedPage, R"({"type":3,"method":"backpress"})");
    manager.Update();
    EXPECT_TRUE(sent(below->GetBrowserId()).empty());
    EXPECT_EQ(sent(top->GetBrowserId()), std::vector<std::string>{R"({"type":2,"callback":"b2"})"});
}

TEST_F(WebViewRegistry, CarriesAPageAppSwitchAndDeliversTheResult) {
    vqWebViewContext* context = open(kTrustedPage);
    const int64_t id = context->GetBrowserId();
    commit(id, kTrustedPage);
    manager.OnPageText(id, kTrustedPage, R"({"type":1,"callback":"r1","module":"theTestModule","method":"later"})");
    manager.Update();
    manager.SetPendingAppSwitch(id + 5, true, false, "vqshell://other", "r1");  // not the top: dropped
    manager.Update();
    EXPECT_TRUE(app.switches.empty());
    // This id belongs to the top web view, so the next Update() carries the switch out. The switch
    // takes the browser id along, by which the result finds its way back.
    manager.SetPendingAppSwitch(id, true, false, "vqshell://app?id=2", "r1");
    manager.Update();
    ASSERT_EQ(app.switches.size(), 1u);
    EXPECT_TRUE(app.switches[0].wait);
    EXPECT_EQ(app.switches[0].browserId, id);
    // The result text is parsed, so it appears under res as an object and not as a quoted string.
    // Delivering it uses up r1, and the second result below adds nothing.
    manager.DeliverAppResult(id, 3, R"({"done":true})");
    manager.DeliverAppResult(id, 4, "again");  // nobody waits any more
    EXPECT_EQ(sent(id), std::vector<std::string>{R"({"type":2,"callback":"r1","params":{"code":3,"res":{"done":true}}})"});
}

// A plain CCObject to count references on; it starts with a retain count of 1.
class Target : public cocos2d::CCObject {};

TEST_F(WebViewRegistry, CallsListenersWhoseTargetIsStillHeldElsewhere) {
    auto* target = new Target();
    std::vector<std::string> heard;
    auto& listeners = manager.GetPageEventListeners();
    listeners.Add("ev", target, [&](cocos2d::CCObject*, int64_t, const char* event, vqJson*, const char*) {
        heard.push_back(event);
    }, true);
    // Same event and same target as above: this second listener is not called, and "second" is
    // never heard.
    listeners.Add("ev", target, [&](cocos2d::CCObject*, int64_t, const char*, vqJson*, const char*) {
        heard.push_back("second");
    }, true);
    target->release();  // only the listener holds it now
    const int64_t id = open(kTrustedPage)->GetBrowserId();
    commit(id, kTrustedPage);
    const char* custom = R"({"type":3,"method":"_custom_native_event_","params":{"event":"ev","param":{}}})";
    manager.OnPageText(id, kTrustedPage, custom);
    manager.Update();
    // With no holder left besides the listeners, the target counts as gone and the event passes it
    // by.
    EXPECT_TRUE(heard.empty());
    // The listeners still keep the object alive, so it can be retained again. From then on the
    // same listener is called, without being added a second time.
    target->retain();
    manager.OnPageText(id, kTrustedPage, custom);
    // Unlike module and method names, event names depend on case: "EV" does not reach the listener
    // for "ev".
    manager.OnPageText(id, kTrustedPage, R"({"type":3,"method":"_custom_native_event_","params":{"event":"EV"}})");
    manager.Update();
    EXPECT_EQ(heard, std::vector<std::string>{"ev"});
    EXPECT_TRUE(listeners.RemoveTarget(target));
    // The listeners have given up their hold, which leaves the retain() above; the release() below
    // deletes the object.
    EXPECT_EQ(target->retainCount(), 1u);
    target->release();
}

}  // namespace

namespace {

// An app's start parameter travels in the fragment of the local web-app server's page when that runs.
TEST_F(WebViewRegistry, OpensAppWebViewsAtTheLocalServerWithTheStartParameterInTheFragment) {
    // The parameter is found in any case and its value moves into the fragment, with a space
    // written as a plus: "?_REACTPARAM=a b&x=1" opens as "#a+b", and the query is dropped. With a
    // host set, the whole address is replaced by that of the local server, and without the
    // parameter no fragment is added.
    struct Case {
        const char* host;
        const char* url;
        const char* opened;
    } cases[] = {
        {"", "https://school.example.com/app/index.html?x=1", "https://school.example.com/app/index.html?x=1"},
        {"", "https://school.example.com/app/?_REACTPARAM=a b&x=1", "https://school.example.com/app/#a+b"},
        {"127.0.0.1:35091", "https://school.example.com/app/?x=1", "http://127.0.0.1:35091"},
        {"127.0.0.1:35091", "https://school.example.com/app/?_reactParam=id=7", "http://127.0.0.1:35091#id=7"},
    };
    for (const Case& c : cases) {
        // Set for every row, as the host stays in force until it is changed; the empty string
        // means that no server runs.
        manager.SetLocalServerHost(c.host);
        vqWebViewContext* context = manager.OpenAppWebView(5, c.url, vqAppWebViewOptions{}, true);
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(windows.windows[context->GetBrowserId()].url, c.opened) << c.url;
        EXPECT_EQ(context->GetAppId(), 5);
    }
}

}  // namespace

namespace {

// The camera, microphone and screen go only to the trusted page in front, once the user agreed for its
// origin; every other page is refused without a question.
TEST_F(WebViewRegistry, GivesPagesTheCameraOnlyInFrontOfATrustedOriginTheUserAgreedTo) {
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistration(&dialogs);
    // The question's text comes from these tables: the first %s takes the origin, the second the
    // list of devices.
    auto tables = std::make_unique<rapidjson::Document>();
    tables->Parse(R"({"MsgStrings":{"msg_web_media_permission":"%s asks for the %s"}})");
    vqSetTextTables(std::move(tables));
    // Asks as the library does, with a null sender. The answer is 0 for refused, 1 for allowed,
    // and 2 when the user is being asked; in that last case the outcome arrives later in
    // permissionAnswers under the request number.
    const auto ask = [&](int64_t id, int request, const std::string& url) {
        return manager.OnPageText(id, nullptr,
                                  (R"({"type":6,"callback":")" + std::to_string(request) +
                                   R"(","method":"camera,microphone","url":")" + url + R"("})")
                                      .c_str());
    };
    vqWebViewContext* page = open(kTrustedPage);
    commit(1, kTrustedPage);
    EXPECT_EQ(manager.OnPageText(1, kTrustedPage, R"({"type":6,"callback":"1","method":"camera","url":"x"})"), 0)
        << "a page cannot send the library's own notice";

    EXPECT_EQ(ask(1, 3, kTrustedPage), 2);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, std::string(kTrusted) + " asks for the camera, microphone");
    // The tables are global, so they are taken away once the text has been checked; the later
    // boxes are judged by their number and buttons alone.
    vqSetTextTables(nullptr);
    EXPECT_EQ(ask(1, 4, kTrustedPage), 0) << "one question at a time";
    // The outcome goes to request 3, which opened the box; request 4 was refused on the spot and
    // does not appear here.
    dialogs.boxes[0].press(vqWebPermissionPrompt::kButtonRefuse);
    EXPECT_EQ(windows.windows[1].permissionAnswers, std::vector<std::string>{"3 refused"});

    EXPECT_EQ(ask(1, 5, kTrustedPage), 2) << "a refusal is asked again";
    dialogs.boxes.back().press(vqWebPermissionPrompt::kButtonAllow);
    EXPECT_EQ(windows.windows[1].permissionAnswers.back(), "5 allowed");
    EXPECT_EQ(ask(1, 6, kTrustedPage), 1) << "agreed once for the origin in this run";
    EXPECT_EQ(dialogs.boxes.size(), 2u);

    vqWebViewContext* over = open("https://other.example/p.html");
    commit(over->GetBrowserId(), "https://other.example/p.html");
    EXPECT_EQ(ask(1, 7, kTrustedPage), 0) << "hidden behind another web view";
    EXPECT_EQ(ask(over->GetBrowserId(), 8, "https://other.example/p.html"), 0) << "not a trusted origin";
    // Brings the first page to the front again, so the refusal that follows comes from the foreign
    // url alone.
    manager.CloseWebView(over->GetBrowserId());
    EXPECT_EQ(ask(1, 9, "https://elsewhere.example/"), 0) << "not the committed page's origin";
    // Still two boxes: the last three refusals were given without a question.
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_TRUE(page->IsShown());
}

TEST_F(WebViewRegistry, AnAgreementComesTooLateForAPageThatLeftItsOrigin) {
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistration(&dialogs);
    open(kTrustedPage);
    commit(1, kTrustedPage);
    // The 2 says that a question is open. The page moves on before it is answered.
    EXPECT_EQ(manager.OnPageText(1, nullptr,
                                 (std::string(R"({"type":6,"callback":"2","method":"screen","url":")") + kTrustedPage +
                                  R"("})")
                                     .c_str()),
              2);
    commit(1, "https://other.example/");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // The page is checked again when the button is pressed, so pressing Allow still ends as a
    // refusal for request 2.
    dialogs.boxes[0].press(vqWebPermissionPrompt::kButtonAllow);
    EXPECT_EQ(windows.windows[1].permissionAnswers, std::vector<std::string>{"2 refused"});
}

}  // namespace

namespace {

// Every web view gets the thirteen modules, found by their names in any case, with its bridge.
TEST_F(WebViewRegistry, AWebViewsBridgeBringsTheThirteenModules) {
    vqWebViewContext* context = open(kTrustedPage);
    // The result is dropped; the call is here so that the bridge exists before the module table is
    // asked.
    context->GetJsBridge();
    // Thirteen modules plus theTestModule from above, some in a different case to show that the
    // lookup ignores it.
    for (const char* name : {"ADInfo", "theappobject", "AudioPlayer", "AudioRecord", "DepartmentInfo", "DigitalPen",
                             "GifObject", "HttpInfo", "MathProblem", "SPEECHINFO", "SpeechSynthesizer", "vqTaobao",
                             "UserInfo", "theTestModule"})
        EXPECT_TRUE(context->GetModuleTable().Has(name)) << name;
    EXPECT_FALSE(context->GetModuleTable().Has("vqExportJSAppObject")) << "pages call modules, not classes";
}

}  // namespace
