/*
 * Drives the DigitalPen module through page calls and follows two paths: commands, which answer
 * the page at once but reach the platform a frame later, and pen buffers, which go from the
 * application's watchers back to a page. PenPlatform logs the commands in the order they run, and
 * PenApp keeps the watchers and posts buffers to them. The fixture joins both to a web view
 * manager. The module's state is reached through free functions and outlives a page call, so the
 * fixture releases it at the end of every test.
 */
#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallDigitalPenInfo.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "browser/vqWebViews.h"
#include "runtime/vqReturnRecord.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kPage = "https://school.example.com/app/index.html";

// The platform's pen operations, recorded in the order the commands ran.
class PenPlatform : public vqtest::RecordingWebWindows {
public:
    bool OpenDigitalPen(int kind, const void* block, int length) override {
        // The block comes with its length, so the text is built from both and needs no terminating
        // zero.
        log.push_back("open " + std::to_string(kind) + " " + std::string(static_cast<const char*>(block), length));
        return true;
    }
    int QueryDigitalPen() override {
        log.push_back("start");
        return 0;
    }
    bool CloseDigitalPen() override {
        log.push_back("stop");
        return true;
    }
    // The log words say what the page asked for, not the platform method's name: a status call of
    // type 5 ends here as "battery S1", type 6 in DigitalPenCommandA as "pen data S1".
    void DigitalPenCommandD(const std::string& serial) override { log.push_back("battery " + serial); }
    void DigitalPenCommandC(const std::string& serial) override { log.push_back("memory level " + serial); }
    void DigitalPenCommandB(const std::string& serial) override { log.push_back("clear memory " + serial); }
    void DigitalPenCommandA(const std::string& serial) override { log.push_back("pen data " + serial); }
    void DigitalPenExtraA() override { log.push_back("scan 1"); }
    void DigitalPenExtraB() override { log.push_back("scan 2"); }
    void DigitalPenExtraC(const std::string& address) override { log.push_back("connect " + address); }
    void DigitalPenExtraD(const std::string& address) override { log.push_back("disconnect " + address); }
    std::vector<std::string> log;
};

// The application's watchers of return buffers; the test posts the pen's buffers to them.
class PenApp : public vqtest::RecordingWebPageApp, public vqReturnBufServices {
public:
    // Holds a reference to the owner for as long as the watch stands; StopWatchingReturnRecords
    // gives it back. Duplicates are kept as separate entries, so a module that registers twice
    // shows up in the size of watchers.
    bool WatchReturnRecords(int type, int id, cocos2d::CCObject* owner,
                            std::function<void(const vqReturnRecord&)> take) override {
        owner->retain();
        watchers.push_back({type, id, owner, std::move(take)});
        return true;
    }
    bool StopWatchingReturnRecords(int type, int id, cocos2d::CCObject* owner) override {
        // Ends one watch, the first whose type, id and owner all match. The owner is released
        // through the entry before erase destroys it, and the loop is left at once because erase
        // makes the iterator invalid.
        for (auto at = watchers.begin(); at != watchers.end(); ++at) {
            if (at->type == type && at->id == id && at->owner == owner) {
                at->owner->release();
                watchers.erase(at);
                return true;
            }
        }
        return false;
    }
    void post(const std::string& data) {
        vqReturnRecord record;
        record.type = vqAppJsCallDigitalPenInfo::kPenEvent;
        record.hasData = true;
        record.data = data;
        // Calls a copy of the list, since a watcher may add or stop watches while it handles the
        // record. The type and id of a watch are not compared here: the record goes to all of
        // them.
        std::vector<Watcher> now = watchers;
        for (const Watcher& watcher : now)
            watcher.take(record);
    }
    struct Watcher {
        int type;
        int id;
        cocos2d::CCObject* owner;
        std::function<void(const vqReturnRecord&)> take;
    };
    std::vector<Watcher> watchers;
};

class DigitalPenModule : public ::testing::Test {
protected:
    DigitalPenModule() {
        app.trusted.origins = {"school.example.com"};
        first = open();
    }
    // The body runs before the members are destroyed, so the pen state is given up while the app,
    // the platform and the web views still exist.
    ~DigitalPenModule() override { ReleaseAppJsCallDigitalPenInfo(); }

    vqWebViewContext* open() {
        vqWebViewContext* context = manager.OpenWebView(0, kPage, nullptr, true, true, 0, true, false, 0, 0);
        // The address sent here has another path than kPage but the same host, the one in the
        // trusted origins.
        manager.OnPageText(context->GetBrowserId(), nullptr, R"({"type":5,"url":"https://school.example.com/a"})");
        return context;
    }
    // The page calls a pen method; its answer at once.
    std::string call(vqWebViewContext* context, const std::string& method, const std::string& params = "{}",
                     const std::string& callback = "p1") {
        // The params go in as raw JSON, so callers pass a whole object such as {"type":1}.
        const std::string text = R"({"type":1,"callback":")" + callback + R"(","module":"DigitalPen","method":")" +
                                 method + R"(","params":)" + params + "}";
        // Earlier texts are dropped first, so that an old answer cannot be taken for this call's.
        // The result has the form "p1 {...}", the callback id before the params; with several
        // answers the last one counts.
        platform.windows[context->GetBrowserId()].pageTexts.clear();
        manager.OnPageText(context->GetBrowserId(), kPage, text.c_str());
        manager.Update();
        const std::vector<std::string> answers = platform.takeAnswers(context->GetBrowserId());
        return answers.empty() ? std::string() : answers.back();
    }
    // The commands the platform ran on the next frame.
    std::vector<std::string> nextFrame() {
        manager.Update();
        // Empties the log as it is read, so the next reading starts with the commands of later
        // frames.
        return std::exchange(platform.log, {});
    }
    std::vector<std::string> received(vqWebViewContext* context) { return platform.takeAnswers(context->GetBrowserId()); }

    // Members are destroyed in reverse order: the web views go first, then the registrations, and
    // the objects they point to last. Moving webViews above them would break that.
    vqtest::EngineHarness harness;
    PenPlatform platform;
    PenApp app;
    vqtest::ScopedService<CPlatformInterface> platformRegistration{&platform};
    vqtest::ScopedAppServices appRegistration{&app};
    vqWebViews webViews;
    vqWebViewManager& manager = webViews.GetManager();
    vqWebViewContext* first = nullptr;
};

TEST_F(DigitalPenModule, CommandsAnswerAtOnceAndRunOnTheNextFrame) {
    EXPECT_EQ(call(first, "InitDigitalPen", R"({"CompanyType":1})", "pen"), R"(pen {"code":0,"msg":"ok!"})");
    EXPECT_TRUE(platform.log.empty());
    // The params text itself arrives as the block.
    EXPECT_EQ(nextFrame(), (std::vector<std::string>{R"(open 1 {"CompanyType":1})"}));
    // The answer is written without its callback id, which the loop adds as "p1 "; ran holds what
    // the platform logs on the following frame.
    struct Case {
        std::string method;
        std::string params;
        std::string answer;
        std::vector<std::string> ran;
    };
    // The rows run in order on one page and share its pen state. The second Stop still answers ok
    // but runs nothing, as the pen is already stopped. A connect without "mac" goes through with
    // an empty address, while an unknown or absent type gives code 1 and queues no command.
    const Case cases[] = {
        {"Start", "{}", R"({"code":0,"msg":"Start ok!"})", {"start"}},
        {"SetDigitalPenStatus", R"({"type":1})", R"({"code":0,"msg":"Scan ok!"})", {"scan 1"}},
        {"SetDigitalPenStatus", R"({"type":2})", R"({"code":0,"msg":"Scan ok!"})", {"scan 2"}},
        {"SetDigitalPenStatus", R"({"type":3,"mac":"AA:BB"})", R"({"code":0,"msg":"connect ok!"})", {"connect AA:BB"}},
        {"SetDigitalPenStatus", R"({"type":3})", R"({"code":0,"msg":"connect ok!"})", {"connect "}},
        {"SetDigitalPenStatus", R"({"type":4,"mac":"AA:BB"})", R"({"code":0,"msg":"disconnect ok!"})",
         {"disconnect AA:BB"}},
        {"SetDigitalPenStatus", R"({"type":5,"penSerial":"S1"})", R"({"code":0,"msg":"GetBattery ok!"})",
         {"battery S1"}},
        {"SetDigitalPenStatus", R"({"type":6,"penSerial":"S1"})", R"({"code":0,"msg":"GetPenData ok!"})",
         {"pen data S1"}},
        {"SetDigitalPenStatus", R"({"type":7,"penSerial":"S1"})", R"({"code":0,"msg":"GetMemoryFillLevel ok!"})",
         {"memory level S1"}},
        {"SetDigitalPenStatus", R"({"type":8,"penSerial":"S1"})", R"({"code":0,"msg":"ClearMemory ok!"})",
         {"clear memory S1"}},
        {"SetDigitalPenStatus", R"({"type":9,"penSerial":"S1"})", R"({"code":1,"msg":"method unknow!"})", {}},
        {"SetDigitalPenStatus", "{}", R"({"code":1,"msg":"method unknow!"})", {}},
        {"Stop", "{}", R"({"code":0,"msg":"Stop ok!"})", {"stop"}},
        {"Stop", "{}", R"({"code":0,"msg":"Stop ok!"})", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(first, c.method, c.params), "p1 " + c.answer) << c.method << c.params;
        EXPECT_EQ(nextFrame(), c.ran) << c.method << c.params;
    }
}

TEST_F(DigitalPenModule, ThePensDataReachesTheNewestPageOnceAndOnlyWhileItIsOpen) {
    vqWebViewContext* second = open();
    call(first, "InitDigitalPen", R"({"CompanyType":1})", "a");
    call(second, "InitDigitalPen", R"({"CompanyType":1})", "b");
    call(second, "Start");
    nextFrame();
    // These two calls throw away the answers to the set-up, so the checks below see pen data
    // alone.
    received(first);
    received(second);
    // Two InitDigitalPen calls from two pages share a single watch; a second one would deliver
    // each buffer twice.
    EXPECT_EQ(app.watchers.size(), 1u);

    // The buffer is passed on as a string inside "data", with its quotes escaped. The outer code 1
    // belongs to the answer, the pen's own code 3 stays within the text. It arrives under "b", the
    // callback of the page's InitDigitalPen, not under the "p1" of its later Start.
    app.post(R"({"code":3,"x":10,"y":20})");
    EXPECT_TRUE(received(first).empty());
    EXPECT_EQ(received(second), (std::vector<std::string>{R"(b {"code":1,"msg":"success!","data":"{\"code\":3,\"x\":10,\"y\":20}"})"}));

    // Empty and oversized buffers are not handed on.
    app.post("");
    app.post(std::string(vqAppJsCallDigitalPenInfo::kMaxEventBytes + 1, 'x'));
    EXPECT_TRUE(received(second).empty());

    // Closing the newest page does not hand the pen back to the first one, although that page
    // called InitDigitalPen earlier.
    manager.CloseWebView(second->GetBrowserId());
    manager.Update();
    app.post(R"({"code":10,"capacity":80})");
    EXPECT_TRUE(received(first).empty());

    call(first, "InitDigitalPen", R"({"CompanyType":1})", "c");
    call(first, "Stop");
    received(first);
    // Stop alone ends the watch, without CloseDigitalPen.
    EXPECT_TRUE(app.watchers.empty());
    app.post(R"({"code":10,"capacity":80})");
    EXPECT_TRUE(received(first).empty());
}

TEST_F(DigitalPenModule, ClosingEndsThePenStateAndItsWatch) {
    call(first, "InitDigitalPen", R"({"CompanyType":1})", "a");
    call(first, "Start");
    EXPECT_EQ(call(first, "CloseDigitalPen"), R"(p1 {"code":0,"msg":"CloseDigitalPen ok!"})");
    EXPECT_TRUE(app.watchers.empty());
    // call() steps a frame but leaves the log alone, so the commands have gathered there: each ran
    // in the frame after its own call, and the closing "stop" runs in this one.
    EXPECT_EQ(nextFrame(), (std::vector<std::string>{R"(open 1 {"CompanyType":1})", "start", "stop"}));
    EXPECT_FALSE(GetAppJsCallDigitalPenInfo()->IsStarted());
    EXPECT_FALSE(GetAppJsCallDigitalPenInfo()->IsWatching());
}

}  // namespace
