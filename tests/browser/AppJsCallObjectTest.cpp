/*
 * Drives vqAppJsCallObject, the worker behind a web view, in the way a page reaches it: a JSON
 * text enters the manager, a small export module hands the call to the worker, and the answer
 * comes back as a page text. The fixture sets up a download folder that may be served and another
 * folder beside it that may not. Update stands for one frame; delayed work runs there, so the
 * number of Update calls matters in several tests. The last test covers a worker that outlives its
 * web view.
 */
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "browser/bridge/vqAppJSDelayCallObject.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/server/vqMiniHttpServer.h"
#include "browser/vqExportJSBaseObject.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "runtime/vqResourcePlaceServices.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The host has to match the origin that the fixture puts in app.trusted.
constexpr const char* kTrustedPage = "https://school.example.com/app/index.html";

// The page side of the worker's operations, as the modules hand them over.
class WorkerModule : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    // The table is built once and shared by the module's instances. Its first string is the name
    // that pages use in their calls, which differs from the name used to register the class.
    const vqJSMethodMap& GetJSMap() const override {
        static const vqJSMethodMap map{"theWorkerModule",
                                       {{"getLocalUrl", vqJSMethod<WorkerModule, &WorkerModule::LocalUrls>},
                                        {"setValueFromKey", vqJSMethod<WorkerModule, &WorkerModule::SetValue>},
                                        {"getValueFromKey", vqJSMethod<WorkerModule, &WorkerModule::GetValue>},
                                        {"openDoc", vqJSMethod<WorkerModule, &WorkerModule::OpenDoc>},
                                        {"later", vqJSMethod<WorkerModule, &WorkerModule::Later>}}};
        return map;
    }
    vqAppJsCallObject* worker() { return GetContext()->GetAppJsCallObject(); }
    vqJson* LocalUrls(vqJson* params, const char*) { return worker()->GetLocalUrls(params); }
    // A missing key or value is passed on as an empty string, not as an error.
    vqJson* SetValue(vqJson* params, const char*) {
        return worker()->SetValueFromKey(params->getString("key", ""), params->getString("value", ""));
    }
    vqJson* GetValue(vqJson* params, const char*) { return worker()->GetValueFromKey(params->getString("key", "")); }
    vqJson* OpenDoc(vqJson* params, const char*) { return worker()->OpenDoc(params); }
    // Returning null sends no answer for now. The callback name is copied into a static string so
    // that the test can answer later without a pointer to the module.
    vqJson* Later(vqJson*, const char* callback) {
        s_callback = callback;
        return nullptr;
    }
    static inline std::string s_callback;
};

// Runs during static initialization, before any test opens a page. The function creates a module
// for the context it is given and leaves the object to its caller.
const bool kRegistered = vqRegisterExportClass("WorkerModule", [](vqWebViewContext* context) -> vqExportJSBaseObject* {
    return new WorkerModule(context);
});

class DocumentWindows : public vqtest::RecordingWebWindows {
public:
    bool OpenDocument(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    std::vector<std::string> opened;
};

// The application's folders: the download folder is served, a resource name "imfile:<name>" is cached there.
class FolderApp : public vqtest::RecordingWebPageApp, public vqResourcePlaceServices {
public:
    vqLocalServerPlaces places;
    vqLocalServerPlaces GetLocalServerPlaces() override { return places; }
    // "imfile:notes.pdf" loses its 7-character prefix and becomes a path in the first local root,
    // which has to end in a slash. The file need not exist, so a missing name still gets a place
    // and is reported as missing later on.
    bool LocateDownload(const std::string& reference, const std::string&, int, vqDownloadPlace* place) override {
        if (reference.rfind("imfile:", 0) != 0)
            return false;
        place->localPath = places.localRoots[0] + reference.substr(7);
        return true;
    }
};

// A call that records its run and may queue another one while it runs.
class RecordingCall : public vqAppJSDelayCallObject {
public:
    RecordingCall(std::vector<std::string>* log, std::string name, vqAppJsCallObject* worker = nullptr,
                  RecordingCall* next = nullptr)
        : m_log(log), m_name(std::move(name)), m_worker(worker), m_next(next) {}
    // Another call is queued only if both a worker and a next call were given. The log, the worker
    // and the next call are borrowed and must live until this has run.
    bool Run() override {
        m_log->push_back(m_name);
        if (m_worker && m_next)
            m_worker->AddDelayCall(m_next);
        return true;
    }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
    vqAppJsCallObject* m_worker;
    RecordingCall* m_next;
};

class AppJsCallObject : public ::testing::Test {
protected:
    AppJsCallObject() {
        app.trusted.origins = {"school.example.com"};
        download = harness.home().root() / "download";
        fs::create_directories(download);
        // The root covers the whole home but the served folder is just download, so
        // outside/secret.pdf exists without being allowed. The trailing slashes are needed because
        // file names are simply appended.
        app.places.rootDir = harness.home().root().string() + "/";
        app.places.localRoots = {download.string() + "/"};
        write(download / "notes.pdf", "PDF");
        write(harness.home().root() / "outside/secret.pdf", "SECRET");
    }

    static void write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        // ASSERT needs a function without a result, which is why this helper returns nothing. A
        // failure leaves only this helper, not the constructor that called it.
        ASSERT_TRUE(vq_write_file(path.string().c_str(), bytes.data(), static_cast<int64_t>(bytes.size())));
    }

    vqWebViewContext* openPage() {
        vqWebViewContext* context = manager.OpenWebView(0, kTrustedPage, nullptr, true, true, 0, true, false, 0, 0);
        // After opening, the page sends a text that carries its own URL; the calls in the tests
        // come after it.
        manager.OnPageText(context->GetBrowserId(), nullptr, (R"({"type":5,"url":")" + std::string(kTrustedPage) +
                                                              R"("})").c_str());
        return context;
    }
    // The page calls a method; the answers it got since.
    std::vector<std::string> call(vqWebViewContext* context, const std::string& method, const std::string& params) {
        const int64_t id = context->GetBrowserId();
        // Earlier texts are dropped, so the result holds just what this call produced within one
        // frame. The params are pasted in as they are and must be valid JSON.
        windows.windows[id].pageTexts.clear();
        const std::string text = R"({"type":1,"callback":"c1","module":"theWorkerModule","method":")" + method +
                                 R"(","params":)" + params + "}";
        manager.OnPageText(id, kTrustedPage, text.c_str());
        manager.Update();
        return windows.windows[id].pageTexts;
    }
    static std::string paramsOf(const std::string& answer) {
        // Cuts out the value after "params":, which is 9 characters long, and leaves off the final
        // brace, so params must be the last member. For {"params":{}} the size is 13 and at is 1,
        // which gives 2 characters from index 10: {}.
        const size_t at = answer.find("\"params\":");
        return at == std::string::npos ? std::string() : answer.substr(at + 9, answer.size() - at - 10);
    }

    vqtest::EngineHarness harness;
    DocumentWindows windows;
    FolderApp app;
    // Members are destroyed in reverse order, so the manager below goes first, while the window
    // and application services are still registered.
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    vqWebViewManager manager;
    fs::path download;
};

std::string fetch(const std::string& url) {
    std::string body;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    // The plus sign turns the lambda into a plain function pointer, which curl needs because
    // curl_easy_setopt takes variable arguments. Returning less than size * count would make curl
    // stop the transfer.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* bytes, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(bytes, size * count);
        return size * count;
    });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Stays 0 if the transfer fails, so the result is "<0>"; a missing page gives "<404>". Neither
    // can be mistaken for the expected content.
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return status == 200 ? body : "<" + std::to_string(status) + ">";
}

TEST_F(AppJsCallObject, DelayedCallsRunOnTheNextFrameAndCallsQueuedMeanwhileWaitForTheFrameAfter) {
    ASSERT_TRUE(kRegistered);
    vqWebViewContext* context = openPage();
    context->GetJsBridge();
    vqAppJsCallObject* worker = context->GetAppJsCallObject();
    std::vector<std::string> log;
    // Queued only while first runs, so the test keeps its own reference until the end.
    auto* later = new RecordingCall(&log, "queued while running");
    auto* first = new RecordingCall(&log, "first", worker, later);
    auto* second = new RecordingCall(&log, "second");
    worker->AddDelayCall(first);
    // Calls may be queued from another thread. Joining at once fixes the order, so the log can be
    // compared exactly.
    std::thread other([&] { worker->AddDelayCall(second); });
    other.join();
    // A null call is accepted and leaves no trace in the log.
    worker->AddDelayCall(nullptr);
    // The test gives up its references before the calls have run, so the queue must hold its own.
    first->release();
    second->release();
    EXPECT_TRUE(log.empty());
    manager.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // If the first Update had also taken calls added during its run, the third entry would have
    // appeared there, and a call that queues itself again would never let the frame end.
    manager.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "queued while running"}));
    later->release();
}

TEST_F(AppJsCallObject, KeepsThePagesValuesForAsLongAsTheWebView) {
    vqWebViewContext* context = openPage();
    struct Case {
        const char* method;
        const char* params;
        const char* answer;
    };
    // A key that was never set and one set to an empty string read the same, and a second value
    // replaces the first.
    const Case cases[] = {
        {"getValueFromKey", R"({"key":"never"})", R"({"result":0,"msg":"success","value":""})"},
        {"setValueFromKey", R"({"key":"k","value":"v1"})", R"({"result":0,"msg":"success"})"},
        {"setValueFromKey", R"({"key":"k","value":"v2"})", R"({"result":0,"msg":"success"})"},
        {"getValueFromKey", R"({"key":"k"})", R"({"result":0,"msg":"success","value":"v2"})"},
        {"setValueFromKey", R"({"key":"k","value":""})", R"({"result":0,"msg":"success"})"},
        {"getValueFromKey", R"({"key":"k"})", R"({"result":0,"msg":"success","value":""})"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> answers = call(context, c.method, c.params);
        ASSERT_EQ(answers.size(), 1u) << c.method << c.params;
        EXPECT_EQ(paramsOf(answers[0]), c.answer) << c.method << c.params;
    }
}

TEST_F(AppJsCallObject, LocalUrlsReachOnlyFilesTheServerMayServe) {
    vqWebViewContext* context = openPage();
    const std::string inside = (download / "notes.pdf").string();
    const std::string outside = (harness.home().root() / "outside/secret.pdf").string();
    struct Case {
        const char* what;
        std::string params;
        bool answered;
        std::string content;  // of the first file's URL
    };
    // A refused file gets code 1 and no URL. The climbing path begins with the served folder, so
    // comparing prefixes without resolving ".." would let it through. The relative path names a
    // file that exists below the root but is not accepted either.
    const Case cases[] = {
        {"a file of the download folder", R"({"files":[{"type":"doc","name":")" + inside + R"("}]})", true, "PDF"},
        {"a cached resource name", R"({"files":[{"type":"imfile","name":"notes.pdf"}]})", true, "PDF"},
        {"a resource name with its type", R"({"files":[{"type":"imfile","name":"imfile:notes.pdf"}]})", true, "PDF"},
        {"a file outside the served folders", R"({"files":[{"type":"doc","name":")" + outside + R"("}]})", false, ""},
        {"a path that climbs out", R"({"files":[{"name":")" + download.string() + R"(/../outside/secret.pdf"}]})",
         false, ""},
        {"a relative path", R"({"files":[{"name":"outside/secret.pdf"}]})", false, ""},
        {"a name too long for a URL", R"({"files":[{"name":")" + download.string() + "/" + std::string(5000, 'a') +
                                          R"("}]})",
         false, ""},
        {"no list", R"({"file":[]})", false, ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> answers = call(context, "getLocalUrl", c.params);
        ASSERT_EQ(answers.size(), 1u) << c.what;
        std::unique_ptr<vqJson> answer(new vqJson());
        ASSERT_TRUE(answer->parse(paramsOf(answers[0]).c_str())) << answers[0];
        EXPECT_EQ(answer->getInt("code", -1), c.answered ? 0 : 1) << c.what;
        if (!c.answered) {
            EXPECT_STREQ(answer->getString("msg", ""), "invalid params") << c.what;
            continue;
        }
        // The list belongs to answer, which therefore has to stay alive while the URL is read.
        std::vector<vqJsonNode*>* files = answer->getArray("files");
        ASSERT_TRUE(files && files->size() == 1u) << c.what;
        const std::string url = (*files)[0]->getObject()->getString("name", "");
        EXPECT_EQ(url.rfind(manager.GetLocalServer()->GetBaseUrl() + "/getlocal/", 0), 0u) << url;
        // Fetching the URL proves that the server really delivers the file. The request blocks
        // this thread and no Update runs meanwhile, so the server has to reply without waiting for
        // a frame.
        EXPECT_EQ(fetch(url), c.content) << c.what;
    }
}

TEST_F(AppJsCallObject, OpensOnlyExistingDocumentsOfTheServedFoldersOnTheNextFrame) {
    vqWebViewContext* context = openPage();
    const std::string inside = (download / "notes.pdf").string();
    const std::string outside = (harness.home().root() / "outside/secret.pdf").string();
    struct Case {
        std::string params;
        std::string answer;
    };
    // Result 1 is given without a name or for a path outside the served folders, even though that
    // file exists. Result 2 means that the place is allowed but holds no such file. A full path
    // and a bare name both lead to the same document.
    const Case cases[] = {
        {"{}", R"({"result":1,"msg":"invalid params!"})"},
        {R"({"resName":")" + outside + R"("})", R"({"result":1,"msg":"invalid params!"})"},
        {R"({"resName":")" + download.string() + R"(/missing.pdf"})", R"({"result":2,"msg":"file is not exist!"})"},
        {R"({"resName":"missing.pdf"})", R"({"result":2,"msg":"file is not exist!"})"},
        {R"({"resName":")" + inside + R"("})", R"({"result":0,"msg":"success"})"},
        {R"({"resName":"notes.pdf"})", R"({"result":0,"msg":"success"})"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> answers = call(context, "openDoc", c.params);
        ASSERT_EQ(answers.size(), 1u) << c.params;
        EXPECT_EQ(paramsOf(answers[0]), c.answer) << c.params;
    }
    // Each success opened its file on the frame after its answer.
    EXPECT_EQ(windows.opened, (std::vector<std::string>{inside}));
    // Each call in the loop ran one frame, which sent its answer and opened the document of the
    // call before it. The last document is still waiting for this frame.
    manager.Update();
    EXPECT_EQ(windows.opened, (std::vector<std::string>{inside, inside}));
}

TEST_F(AppJsCallObject, AnAnswerForAWebViewThatWentIsDropped) {
    vqWebViewContext* context = openPage();
    const int64_t id = context->GetBrowserId();
    // The module returned null, so the page has heard nothing yet.
    ASSERT_TRUE(call(context, "later", "{}").empty());
    vqAppJsCallObject* worker = context->GetAppJsCallObject();
    worker->retain();  // as a transfer that still runs holds it
    vqJson done;
    done.setInt("code", 0);
    // The answer reaches the page without another Update. The worker does not take over the JSON
    // object, which lives on the stack and is passed a second time below.
    EXPECT_TRUE(worker->ReturnResult(WorkerModule::s_callback, &done));
    EXPECT_EQ(windows.windows[id].pageTexts.size(), 1u);
    manager.CloseWebView(id);
    manager.Update();
    // The retained worker survives its web view but has lost its context, so the second
    // ReturnResult reports false and does not reach for the page that went.
    EXPECT_EQ(worker->GetContext(), nullptr);
    EXPECT_FALSE(worker->ReturnResult(WorkerModule::s_callback, &done));
    // Balances the retain above; the worker must not be used after this line.
    worker->release();
}

}  // namespace
