/*
 * Tests drive the page bridge from outside: a JSON text posing as a page's HttpInfo call goes into
 * the web view manager, and the answers are read back from the recording windows. Behind the
 * bridge, TransferApp maps references to a fake platform server, a fake object store and a
 * download folder in a temporary home, while FakeVideoDownload leaves the timing of video events
 * to the test. Transfers advance as call() or a test steps the harness, and call() also updates
 * the manager. The fixture must therefore have the background thread, the text tables and an
 * opened page ready before the first call.
 */
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/bridge/vqAppJsUploadFilesInfo.h"
#include "browser/modules/vqExportJSModules.h"
#include "browser/server/vqMiniHttpServer.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqStorageKeyServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqUploadCache.h"
#include "runtime/vqVideoDownload.h"
#include "runtime/vqVideoToolServices.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeObjectStore.h"
#include "testing/FfmpegProgram.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vqtest::CannedReply;

// The host of this address is the one the fixture lists in app.trusted.origins. The two must stay
// equal, or the calls in these tests would come from a page outside that list.
constexpr const char* kPage = "https://school.example.com/app/index.html";
constexpr const char* kKeyId = "key-id";
constexpr const char* kSecret = "key-secret";
constexpr const char* kToken = "key-token";

// A video downloader whose events the test sends.
class FakeVideoDownload : public vqVideoDownload {
public:
    // The log belongs to TransferApp, not to the downloader, so a test can send events and read
    // starts without holding the downloader itself. It has room for one set of events, so it
    // follows one running download at a time.
    struct Log {
        std::vector<std::string> starts;
        Events events;
        std::string output;
    };
    FakeVideoDownload(Log* log, Events events) : m_log(log) { m_log->events = std::move(events); }
    // Clearing the events makes the end of the downloader visible: an empty events in the log
    // means that its owner has destroyed it.
    ~FakeVideoDownload() override { m_log->events = nullptr; }
    // The start position is cut to whole seconds for the record, so 12.0f is logged as "12" and a
    // test can compare the whole line as text.
    void Start(const std::string& folder, const std::string& name, const std::string& url, float start) override {
        m_log->starts.push_back(folder + "|" + name + "|" + url + "|" + std::to_string(static_cast<int>(start)));
    }
    // The path is read from the log at the moment of the call, which lets a test set the output
    // after the download has started but before it sends the completing event.
    std::string GetOutputPath() const override { return m_log->output; }

private:
    Log* m_log;
};

// The application as transfers ask it: references "type:id" are kept in the download folder and fetched
// from the fake platform's "/<type>/<id>", uploads go to the fake object store, and the API client talks
// to the fake platform.
class TransferApp : public vqtest::RecordingWebPageApp, public vqResourcePlaceServices, public vqStorageKeyServices, public vqVideoToolServices, public vqAppFolderServices, public vqApiServerServices {
public:
    // Appending an empty path component leaves a trailing separator on the download folder and on
    // tmp. Paths are built elsewhere by plain string concatenation, such as download.string() +
    // "a.txt", and would run together without it.
    TransferApp(const fs::path& root, int platformPort, const std::string& platformBase)
        : download(root / "download" / ""), base(platformBase) {
        fs::create_directories(download);
        fs::create_directories(root / "tmp");
        tmp = (root / "tmp" / "").string();
        places.rootDir = root.string() + "/";
        places.localRoots = {download.string()};
        // The extra reference taken here is the one the destructor releases. The port is that of
        // the fake platform, so API requests such as /rest/video/add.ashx arrive where the tests
        // can inspect them.
        api = CVQHttpClient::create();
        api->retain();
        api->Start("127.0.0.1", "", platformPort, 2);
    }
    ~TransferApp() override {
        // The client is stopped and its workers are waited for before the reference is dropped, so
        // no worker is still running when the rest of the application object goes away.
        api->CancelRequestsOf(nullptr);
        api->Stop();
        api->WaitForWorkers();
        api->release();
    }
    bool LocateDownload(const std::string& reference, const std::string&, int level, vqDownloadPlace* place) override {
        const size_t colon = reference.find(':');
        if (colon == std::string::npos || reference.find('/') != std::string::npos) {
            if (reference.rfind("http://", 0) != 0)
                return false;
            place->url = reference;
            place->remotePath = reference.substr(reference.find('/', 7));
            place->localPath = download.string() + fs::path(place->remotePath).filename().string();
            return true;
        }
        place->type = reference.substr(0, colon);
        std::string id = reference.substr(colon + 1);
        // A level above 0 goes in before the last dot: "small.png" at level 2 becomes
        // "small_2.png". The id needs a dot in that case, because insert throws when rfind finds
        // none.
        if (level > 0)
            id.insert(id.rfind('.'), "_" + std::to_string(level));
        // For "image:small.png" this yields the remote path "/image/small.png" but the local file
        // small.png. The type is not part of the local name, so image:x.png and imfile:x.png land
        // on the same file.
        place->remotePath = "/" + place->type + "/" + id;
        place->url = base + place->remotePath;
        place->localPath = download.string() + id;
        return true;
    }
    // A reference without a colon is taken as a plain file path of type imfile: npos + 1 wraps to
    // 0, so substr keeps the whole text and the key is its file name. This method accepts whatever
    // it is given, so the refusal of a file outside the folders has to come from the caller.
    bool LocateUpload(const std::string& reference, const std::string&, int, vqUploadPlace* place) override {
        const size_t colon = reference.find(':');
        place->type = colon == std::string::npos ? "imfile" : reference.substr(0, colon);
        place->key = fs::path(reference.substr(colon + 1)).filename().string();
        place->bucket = "files";
        place->localPath = colon == std::string::npos ? reference : download.string() + place->key;
        place->cachePath = place->localPath;
        return true;
    }
    // The keys are filled in by the fixture's constructor body after this object exists, because
    // they include the endpoint of the fake store.
    bool CopyStorageKeys(vqStorageKeys* out) override {
        *out = keys;
        return true;
    }
    int GetVideoTranscodeRate() override { return 0; }
    std::string GetUserTmpDir() override { return tmp; }
    vqLocalServerPlaces GetLocalServerPlaces() override { return places; }
    CVQHttpClient* GetApiClient() override { return api; }
    // The caller owns the downloader, while its events and starts stay reachable through videos. A
    // second downloader created while the first still lives would take over the same log.
    std::unique_ptr<vqVideoDownload> CreateVideoDownload(vqVideoDownload::Events events) override {
        return std::make_unique<FakeVideoDownload>(&videos, std::move(events));
    }

    FakeVideoDownload::Log videos;
    fs::path download;
    std::string base, tmp;
    vqLocalServerPlaces places;
    vqStorageKeys keys;
    CVQHttpClient* api = nullptr;
};

// Web windows that count the busy marks of running transfers.
class BusyWindows : public vqtest::RecordingWebWindows {
public:
    // The counter returns to 0 when the marks are balanced. One clear too many takes it to -1 and
    // makes ClearBusy answer false.
    bool SetBusy() override { return ++busy > 0; }
    bool ClearBusy() override { return --busy >= 0; }
    int busy = 0;
};

// Member order carries the set-up: app is built from the harness's home and the platform's port,
// and the registrations need windows and app to exist. Destruction runs backwards, so the manager
// goes first, while the services it was given are still registered.
class AppJsCallTransfers : public ::testing::Test {
protected:
    AppJsCallTransfers()
        : store(kKeyId, kSecret, kToken), app(harness.home().root(), platform.port(), platform.baseUrl()) {
        app.trusted.origins = {"school.example.com"};
        app.keys = vqStorageKeys{store.endpoint(), kKeyId, kSecret, kToken};
        // The upload cache gets its transport before it is moved into the background thread, since
        // the fixture has no pointer to it afterwards. The host list covers "files", the bucket
        // LocateUpload puts in its places.
        auto uploads = std::make_unique<vqUploadCache>();
        uploads->SetTransport("", store.resolveList({"files"}));
        EXPECT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), std::move(uploads)));
        EXPECT_TRUE(vqRegisterModuleClasses());
        // These two texts let the document preview answers be told apart: "Cannot be shown." for a
        // state that cannot be handled and "Converting." for one still in work.
        auto texts = std::make_unique<rapidjson::Document>();
        texts->Parse(R"({"MsgStrings":{"docpreview_fail":"Cannot be shown.","docpreview_doing":"Converting."}})");
        vqSetTextTables(std::move(texts));
        context = manager.OpenWebView(0, kPage, nullptr, true, true, 0, true, false, 0, 0);
        // The opened view reports its address in a type 5 message before any type 1 call is made,
        // and the address is the trusted page's.
        manager.OnPageText(context->GetBrowserId(), nullptr,
                           (R"({"type":5,"url":")" + std::string(kPage) + R"("})").c_str());
    }
    // This body runs before any member is destroyed, so closing the view and ending the background
    // thread happen while app, store and platform still exist. The text tables go last, when
    // nothing is left that might look a text up.
    ~AppJsCallTransfers() override {
        manager.CloseWebView(0);
        harness.step();
        CBackgroundThread::DestroyBackgroundThread();
        vqSetTextTables(nullptr);
    }

    // Writes a file of the given size into the download folder and returns its full path. The
    // content is the same letter throughout, so tests tell files apart by their sizes, as with 3
    // and 10 bytes for the video; size 0 makes an empty file.
    std::string file(const std::string& name, size_t size) {
        const std::string path = app.download.string() + name;
        const std::string bytes(size, 'x');
        EXPECT_TRUE(vq_write_file(path.c_str(), bytes.data(), static_cast<int64_t>(bytes.size())));
        return path;
    }
    // Each body is sent as application/json, pictures included. The image/png in the answer for
    // small.png therefore cannot have come from this header.
    void serve(const std::string& path, const std::string& body, int status = 200) {
        CannedReply reply;
        reply.status = status;
        reply.body = body;
        reply.contentType = "application/json";
        platform.on("GET", path, reply);
    }
    std::vector<std::string>& pageTexts() { return windows.windows[context->GetBrowserId()].pageTexts; }
    // The page calls an HttpInfo method; the answers until one satisfies done (or the first, without done).
    // answered false: the frame after the call runs, and whatever came is returned.
    std::vector<std::string> call(const std::string& method, const std::string& params,
                                  const std::function<bool(const std::string&)>& done = nullptr,
                                  bool answered = true) {
        // Old texts are dropped first, so that the returned answers belong to this call alone. A
        // transfer left running from an earlier call could still add to them.
        pageTexts().clear();
        // The params are pasted in as raw JSON, not quoted. That is what lets a test pass null, 7
        // or a broken structure as easily as an object.
        const std::string text = R"({"type":1,"callback":"h1","module":"HttpInfo","method":")" + method +
                                 R"(","params":)" + params + "}";
        manager.OnPageText(context->GetBrowserId(), kPage, text.c_str());
        // This path does not wait for an answer: two updates run, and an empty result is a valid
        // outcome. It suits calls that stay silent until the test sends an event.
        if (!answered) {
            manager.Update();
            manager.Update();
            return answers();
        }
        // The manager is updated inside the condition, so queued page work advances with each step
        // of the harness. Only the latest answer is offered to done, yet all answers so far are
        // returned, which keeps the start and progress messages for the caller.
        EXPECT_TRUE(harness.stepUntil([&] {
            manager.Update();
            const std::vector<std::string> got = answers();
            return !got.empty() && (!done || done(got.back()));
        })) << method << " " << params << " " << (answers().empty() ? "" : answers().back()) << " " << answers().size();
        return answers();
    }
    std::vector<std::string> answers() { return windows.pageAnswers(context->GetBrowserId()); }
    // A transfer has ended when its answer says code 2 at 100 percent or carries a negative code.
    // This is a text search, so it depends on "percent" following "code" directly; progress
    // answers with code 1 do not match.
    static bool ends(const std::string& answer) {
        return answer.find("\"code\":2,\"percent\":100") != std::string::npos ||
               answer.find("\"code\":-") != std::string::npos;
    }
    // The object is returned even when parsing fails; the failed expectation then shows the text
    // that could not be read.
    static std::unique_ptr<vqJson> json(const std::string& text) {
        std::unique_ptr<vqJson> parsed(new vqJson());
        EXPECT_TRUE(parsed->parse(text.c_str())) << text;
        return parsed;
    }

    vqtest::EngineHarness harness;
    vqtest::FakeHttpServer platform;
    vqtest::FakeObjectStore store;
    BusyWindows windows;
    TransferApp app;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    vqWebViewManager manager;
    vqWebViewContext* context = nullptr;
};

TEST_F(AppJsCallTransfers, UploadsTheFilesOneAfterAnotherAndListsEveryFileAtTheEnd) {
    file("notes.txt", 300);
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=duration=2:size=320x240:rate=5", "-c:v", "mpeg4",
                                   app.download.string() + "clip.mp4"}));
    // Both references are imfile, so the prefix cannot be what singles out the video. Its type is
    // written in capitals to show that case does not matter there.
    const std::vector<std::string> got =
        call("upload", R"([{"type":"doc","res":"imfile:notes.txt","appid":5},{"type":"VIDEO","res":"imfile:clip.mp4"}])",
             ends);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front(), R"({"code":0,"percent":0,"msg":"start uploading...","url":""})");
    // The first and last answers are checked separately, so the loop covers just those between.
    // Writing index + 1 < size avoids subtracting from an unsigned size. Progress may stand still
    // but not fall, and having no progress answers at all is accepted.
    int last = 0;
    for (size_t index = 1; index + 1 < got.size(); ++index) {
        std::unique_ptr<vqJson> progress = json(got[index]);
        EXPECT_EQ(progress->getInt("code", -1), 1) << got[index];
        EXPECT_GE(progress->getInt("percent", -1), last) << got[index];
        last = progress->getInt("percent", -1);
    }
    std::unique_ptr<vqJson> done = json(got.back());
    EXPECT_EQ(done->getInt("code", -1), 2) << got.back();
    std::vector<vqJsonNode*>* urls = done->getArray("urls");
    ASSERT_TRUE(urls && urls->size() == 2u) << got.back();
    vqJson* second = (*urls)[1]->getObject();
    EXPECT_STREQ(second->getString("rscname", ""), "imfile:clip.mp4");
    EXPECT_EQ(second->getString("local", ""), app.download.string() + "clip.mp4");
    // The url is the one LocateDownload builds from the platform's base, not an address in the
    // object store the bytes were sent to.
    EXPECT_EQ(second->getString("url", ""), platform.baseUrl() + "/imfile/clip.mp4");
    EXPECT_EQ(store.object("files", "notes.txt").value_or(""), std::string(300, 'x'));
    // Only the video is registered with the platform.
    ASSERT_TRUE(platform.waitForRequests(1));
    ASSERT_EQ(platform.requests().size(), 1u);
    EXPECT_EQ(platform.requests()[0].path, "/rest/video/add.ashx");
    EXPECT_EQ(platform.requests()[0].queryValue("video_id"), "imfile:clip.mp4");
    EXPECT_EQ(platform.requests()[0].queryValue("w"), "320");
    EXPECT_EQ(platform.requests()[0].queryValue("h"), "240");
    EXPECT_EQ(platform.requests()[0].queryValue("duration"), "2.00");
}

TEST_F(AppJsCallTransfers, AnUploadWhoseWebViewClosedFinishesWithoutAnAnswer) {
    file("notes.txt", 300);
    ASSERT_EQ(call("upload", R"([{"res":"imfile:notes.txt"}])").front(),
              R"({"code":0,"percent":0,"msg":"start uploading...","url":""})");
    // The id is taken before the view is closed, because context is not used from then on. The
    // call above returned at its first answer, so the upload is meant to be still under way here,
    // with one busy mark set.
    const int64_t id = context->GetBrowserId();
    manager.CloseWebView(id);
    manager.Update();
    // Counting the texts after the close gives the baseline: the finished job must clear its busy
    // mark and store the file without adding a text for the closed page.
    const size_t answered = windows.windows[id].pageTexts.size();
    EXPECT_EQ(windows.busy, 1);
    // The job ends once its file is stored.
    ASSERT_TRUE(harness.stepUntil([&] { return windows.busy == 0; }));
    EXPECT_TRUE(store.object("files", "notes.txt").has_value());
    EXPECT_EQ(windows.windows[id].pageTexts.size(), answered);
}

TEST_F(AppJsCallTransfers, AnUploadOfNothingOrOfFilesThePageMayNotNameIsRefused) {
    // The file really exists, so its refusal is due to where it lies and not to a missing file.
    const fs::path outside = harness.home().root() / "outside.txt";
    ASSERT_TRUE(vq_write_file(outside.string().c_str(), "SECRET", 6));
    const std::string refused = R"({"code":-1,"percent":0,"msg":"Invalid Params","url":""})";
    // An object instead of a list, an empty list, a path outside the folders and a number as an
    // item each bring exactly one answer. Comparing whole lists also proves that no "start
    // uploading" message went out first.
    for (const std::string& params : {std::string(R"({"res":"imfile:notes.txt"})"), std::string("[]"),
                                     R"([{"res":")" + outside.string() + R"("}])", std::string(R"([7])")}) {
        EXPECT_EQ(call("upload", params), (std::vector<std::string>{refused})) << params;
    }
}

TEST_F(AppJsCallTransfers, TheOverallPercentCountsTheBytesOfTheFilesBefore) {
    file("a.txt", 300);
    file("b.txt", 100);
    // The job is driven directly here, because the percent of the current file has to be chosen by
    // the test. StartNext returns 1 when it has begun another file and 0 when none is left.
    vqAppJsUploadFilesInfo job(context->GetAppJsCallObject(), 1, "");
    std::unique_ptr<vqJson> items = json(R"([{"res":"imfile:a.txt"},{"res":"imfile:b.txt"}])");
    ASSERT_TRUE(job.AddItems(items.get()));
    ASSERT_EQ(job.StartNext(), 1);
    // With 400 bytes in all, half of a.txt is 150 / 400 = 37.5, cut to 37. In the second file the
    // 300 finished bytes count in full: (300 + 50) / 400 = 87.5, cut to 87.
    EXPECT_EQ(job.GetPercent(50), 37);
    ASSERT_EQ(job.StartNext(), 1);
    EXPECT_EQ(job.GetPercent(50), 87);
    EXPECT_EQ(job.StartNext(), 0);

    file("empty.txt", 0);
    vqAppJsUploadFilesInfo empty(context->GetAppJsCallObject(), 2, "");
    std::unique_ptr<vqJson> none = json(R"([{"res":"imfile:empty.txt"}])");
    ASSERT_TRUE(empty.AddItems(none.get()));
    // The total is 0 bytes here, so the share has no divisor; the answer is 0 even for a file
    // reported as fully sent.
    EXPECT_EQ(empty.GetPercent(100), 0);
}

TEST_F(AppJsCallTransfers, DownloadsAListAndAnswersWhereEachFileLies) {
    serve("/files/a.bin", "AAAA");
    serve("/files/b.bin", "BB");
    const std::string a = platform.baseUrl() + "/files/a.bin", b = platform.baseUrl() + "/files/b.bin";
    const std::vector<std::string> got = call("download", R"([")" + a + R"(",")" + b + R"("])", ends);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front(), R"({"code":0,"percent":0,"msg":"start downloading...","url":""})");
    std::unique_ptr<vqJson> done = json(got.back());
    EXPECT_EQ(done->getInt("code", -1), 2) << got.back();
    std::vector<vqJsonNode*>* urls = done->getArray("urls");
    ASSERT_TRUE(urls && urls->size() == 2u) << got.back();
    vqJson* first = (*urls)[0]->getObject();
    EXPECT_EQ(first->getString("rscname", ""), a);
    EXPECT_EQ(first->getString("url", ""), a);
    // The size of 4 matches "AAAA", which shows that the first entry points at the first file and
    // not at b.bin with its 2 bytes.
    EXPECT_EQ(vq_file_size(first->getString("local", "")), 4);

    EXPECT_EQ(call("download", "[]"),
              (std::vector<std::string>{R"({"code":-1,"percent":0,"msg":"Invalid Params","url":""})"}));
    EXPECT_EQ(call("download", R"(["file:///etc/passwd"])"),
              (std::vector<std::string>{R"({"code":-1,"percent":0,"msg":"Invalid Params","url":""})"}));
    // Nothing is served at this path. The download therefore starts and then fails, with code -2
    // and no percent or url, unlike the refusals with -1.
    const std::vector<std::string> missing = call("download", R"([")" + platform.baseUrl() + R"(/files/none.bin"])", ends);
    EXPECT_EQ(missing.back(), R"({"code":-2,"msg":"download failed!"})");
}

TEST_F(AppJsCallTransfers, ResourcesComeAsLocalUrlsOrInlineDataWithinTheirLimit) {
    serve("/image/small.png", "PNGDATA");
    // 1048577 is one byte more than 1 MiB (1024 * 1024 = 1048576), so the body is just too long to
    // be handed over inline.
    serve("/imfile/big.bin", std::string(1048577, 'b'));
    std::unique_ptr<vqJson> data = json(call("getResourceData", R"({"resname":"image:small.png"})").back());
    EXPECT_EQ(data->getInt("code", -1), 0);
    // The seven bytes of PNGDATA encode as UE5H (PNG), REFU (DAT) and QQ== (A with two padding
    // signs).
    EXPECT_STREQ(data->getString("data", ""), "data:image/png;base64,UE5HREFUQQ==");
    EXPECT_EQ(call("getResourceData", R"({"resname":"imfile:big.bin"})").back(),
              R"({"code":3,"msg":"file is too long!"})");

    std::unique_ptr<vqJson> local = json(call("getResourceLocalUrl", R"({"resname":"image:small.png"})").back());
    EXPECT_EQ(local->getInt("code", -1), 0);
    // rfind with position 0 is a prefix test. The rest of the address is left open, since just the
    // local server and its /getlocal/ path matter.
    EXPECT_EQ(std::string(local->getString("url", "")).rfind(manager.GetLocalServer()->GetBaseUrl() + "/getlocal/", 0), 0u);
    EXPECT_EQ(call("getResourceLocalUrl", R"({"resname":"local:gone.txt"})").back(),
              R"({"code":2,"msg":"file is not exist"})");
    // An address that already points at the local server comes back unchanged with code 0,
    // although the test made no file for it.
    const std::string own = "http:" + manager.GetLocalServer()->GetBaseUrl().substr(5) + "/getlocal/x";
    EXPECT_EQ(call("getResourceLocalUrl", R"({"resname":")" + own + R"("})").back(),
              R"({"code":0,"msg":"success","url":")" + own + R"("})");
    EXPECT_EQ(call("getResourceLocalUrl", R"({"resname":""})").back(), R"({"result":1,"msg":"invalid params"})");
    EXPECT_EQ(call("getResourceData", R"({"resname":7})").back(), R"({"result":1,"msg":"invalid params"})");
    EXPECT_EQ(call("getResourceLocalUrl", R"({"resname":"ftp://127.0.0.1/a.png"})").back(),
              R"({"result":1,"msg":"invalid params"})");
}

TEST_F(AppJsCallTransfers, VideoReferencesAndDocumentPreviewsAnswerWhatThePlatformSays) {
    // The id arrives without prefix and extension, so "video:bad.mp4" is asked for as "bad". State
    // 101 is a coding error, 200 with a uri is playable, 200 without one is still coding, and a
    // result other than 0 means the query itself failed.
    platform.on("GET", "/rest/video/check.ashx", [](const vqtest::RecordedRequest& request) {
        CannedReply reply;
        reply.contentType = "application/json";
        const std::string id = request.queryValue("video_id");
        reply.body = id == "bad"      ? R"({"result":0,"data":[{"state":101}]})"
                     : id == "ready"  ? R"({"result":0,"data":[{"state":200,"uri":"https://v.example/r.m3u8"}]})"
                     : id == "coding" ? R"({"result":0,"data":[{"state":200}]})"
                                      : R"({"result":1})";
        return reply;
    });
    platform.on("GET", "/rest/resource/load.ashx", [](const vqtest::RecordedRequest& request) {
        CannedReply reply;
        reply.contentType = "application/json";
        const std::string id = request.queryValue("res_id");
        // Documents are asked for by their whole reference. The img_info value is JSON held inside
        // a string, hence the escaped quotes, and it has to be parsed a second time; its file, w
        // and h come back to the page as res, width and height.
        reply.body = id == "doc:ok"
                         ? R"({"result":0,"data":[{"res_state":200,"img_pg":2,"img_info":"[{\"file\":\"p1.png\",\"w\":10,\"h\":20},{\"file\":\"p2.png\",\"w\":30,\"h\":40}]"}]})"
                     : id == "doc:again" ? R"({"result":0,"data":[{"res_state":4}]})"
                     : id == "doc:odd"   ? R"({"result":0,"data":[{"res_state":77}]})"
                                         : R"({"result":3})";
        return reply;
    });
    serve("/rest/resource/register.ashx", R"({"result":0})");
    const struct {
        const char* method;
        const char* params;
        const char* answer;
    } cases[] = {
        {"getResourceLocalUrl", R"({"resname":"video:bad.mp4"})", R"({"code":4,"msg":"video code error!"})"},
        {"getResourceLocalUrl", R"({"resname":"VIDEO:ready.mp4"})",
         R"({"code":0,"msg":"success","url":"https://v.example/r.m3u8"})"},
        {"getResourceLocalUrl", R"({"resname":"video:coding.mp4"})", R"({"code":4,"msg":"video is coding!"})"},
        {"getResourceLocalUrl", R"({"resname":"video:unknown.mp4"})", R"({"code":3,"msg":"query video info error!"})"},
        {"queryPreviewDoc", R"({"resname":"doc:ok"})",
         R"({"code":0,"msg":"success","files":[{"res":"p1.png","width":10,"height":20},{"res":"p2.png","width":30,"height":40}]})"},
        {"queryPreviewDoc", R"({"resname":"doc:odd"})", R"({"code":5,"msg":"Cannot be shown."})"},
        {"queryPreviewDoc", R"({"resname":"doc:again"})",
         R"({"code":2,"msg":"Converting."})"},
        {"queryPreviewDoc", R"({"resname":"doc:none"})", R"({"code":2,"msg":"wait translate ...!"})"},
        {"queryPreviewDoc", R"({})", R"({"code":1,"msg":"Invalid Params"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call(c.method, c.params).back(), c.answer) << c.params;
    // A conversion still to be made is asked for again.
    std::vector<std::string> registered;
    // The registrations may reach the platform after the page has its answer, so they are waited
    // for. The list is rebuilt in each pass because requests() returns everything received so far,
    // and keeping it would count the same request twice.
    ASSERT_TRUE(harness.stepUntil([&] {
        registered.clear();
        for (const vqtest::RecordedRequest& request : platform.requests()) {
            if (request.path == "/rest/resource/register.ashx")
                registered.push_back(request.queryValue("res_id"));
        }
        return registered.size() == 2u;
    }));
    // The two registrations go out on their own connections, in either order.
    std::sort(registered.begin(), registered.end());
    EXPECT_EQ(registered, (std::vector<std::string>{"doc:again", "doc:none"}));
}

TEST_F(AppJsCallTransfers, AVideoReplacesThePagesFileOnlyOnceItIsComplete) {
    const std::string target = file("lesson.mp4", 3);
    const std::string params = R"({"url":"https://v.example/l.m3u8","localfile":")" + target +
                               R"(","param":{"resname":"lesson.mp4","startpos":12}})";
    // No answer is due until the downloader reports something, so call() is told not to wait. The
    // predicate is not used on that path; it merely fills the position before the last argument.
    EXPECT_TRUE(call("downloadvideo", params, [](const std::string&) { return false; }, false).empty());
    // The folder is handed over without its trailing separator, which the substr removes from the
    // expected text.
    ASSERT_EQ(app.videos.starts, (std::vector<std::string>{app.download.string().substr(0, app.download.string().size() - 1) +
                                                           "|lesson.mp4|https://v.example/l.m3u8|12"}));
    ASSERT_TRUE(app.videos.events);
    app.videos.events(vqVideoDownload::kProgress, 40);
    EXPECT_EQ(answers(), (std::vector<std::string>{R"({"code":1,"msg":"success","percent":40})"}));
    EXPECT_EQ(vq_file_size(target.c_str()), 3);
    // The downloader writes to a file of its own. On completion that file takes the place of the
    // page's one: the target grows from 3 to 10 bytes, the output path is gone, and the empty
    // events show that the downloader was destroyed.
    app.videos.output = file("lesson-out.mp4", 10);
    app.videos.events(vqVideoDownload::kComplete, 0);
    EXPECT_EQ(answers().back(), R"({"code":2,"msg":"success","filepath":")" + target + R"("})");
    EXPECT_EQ(vq_file_size(target.c_str()), 10);
    EXPECT_FALSE(vq_file_exists(app.videos.output.c_str()));
    EXPECT_FALSE(app.videos.events);

    // A failed download or a complete one whose file is gone keeps the page's file.
    for (int event : {static_cast<int>(vqVideoDownload::kFailed), static_cast<int>(vqVideoDownload::kComplete)}) {
        call("downloadvideo", params, [](const std::string&) { return false; }, false);
        ASSERT_TRUE(app.videos.events);
        // This path is never created, so in the second round the completion has nothing to move
        // and must count as a failure. The target keeps the 10 bytes from the successful download.
        app.videos.output = app.download.string() + "never-made.mp4";
        app.videos.events(event, 0);
        EXPECT_EQ(answers().back(), R"({"code":-1,"msg":"download failed!"})");
        EXPECT_EQ(vq_file_size(target.c_str()), 10);
    }
}

TEST_F(AppJsCallTransfers, AVideoGoesOnlyWhereThePageMayHaveFilesWritten) {
    const fs::path outside = harness.home().root() / "outside";
    fs::create_directories(outside);
    const std::string refused = R"({"code":-1,"percent":0,"msg":"Invalid Params"})";
    // The file and the work folder are each tried outside the client's folders. The third path
    // begins with the download folder as text but leaves it through "..", so comparing prefixes
    // alone would let it pass.
    for (const std::string& params :
         {R"({"url":"u","localfile":")" + (outside / "v.mp4").string() + R"("})",
          R"({"url":"u","param":{"workpath":")" + outside.string() + R"("}})",
          R"({"url":"u","localfile":")" + app.download.string() + R"(../outside/v.mp4"})"}) {
        EXPECT_EQ(call("downloadvideo", params), (std::vector<std::string>{refused})) << params;
    }
    EXPECT_TRUE(app.videos.starts.empty());
    // A folder the user chose may take it.
    context->GetAppJsCallObject()->GrantChosenPath(outside.string());
    // This is the first path refused above; the grant is the only thing that has changed. The
    // cancelled download afterwards answers like a failed one.
    call("downloadvideo", R"({"url":"u","localfile":")" + (outside / "v.mp4").string() + R"("})",
         [](const std::string&) { return false; }, false);
    EXPECT_EQ(app.videos.starts.size(), 1u);
    ASSERT_TRUE(app.videos.events);
    app.videos.events(vqVideoDownload::kCancelled, 0);
    EXPECT_EQ(answers().back(), R"({"code":-1,"msg":"download failed!"})");
}

TEST_F(AppJsCallTransfers, ParamsOfEveryWrongTypeAreRefusedWithOneAnswer) {
    for (const char* method : {"upload", "download", "getResourceLocalUrl", "getResourceData", "queryPreviewDoc"}) {
        for (const char* params : {"null", "7", R"("text")", "[[1]]", R"({"resname":[1],"res":{}})"}) {
            // Transfers without params (null and numbers bring none) do nothing.
            const bool none = (std::string(params) == "null" || std::string(params) == "7") &&
                              std::string(method).find("load") != std::string::npos;
            const std::vector<std::string> got = call(method, params, nullptr, !none);
            ASSERT_EQ(got.size(), none ? 0u : 1u) << method << " " << params;
            if (none)
                continue;
            std::unique_ptr<vqJson> answer = json(got[0]);
            // Refusals report either "code" or "result", depending on the method. Both default to
            // 0, and their bitwise or is nonzero as soon as one of them is, negative codes
            // included.
            EXPECT_NE(answer->getInt("code", 0) | answer->getInt("result", 0), 0) << method << " " << params << got[0];
        }
    }
}

}  // namespace
