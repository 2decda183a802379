#include "base/vqDigest.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqExportJSBaseObject.h"
#include "browser/vqNativeAuthPermission.h"
#include "browser/vqPageMathServices.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CThreadObject.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqReturnRecord.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "ui/common/vqVideoPlayerServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kTrustedPage = "https://school.example.com/app/index.html";

// The page side of the device requests, as the modules hand them over.
class DeviceModule : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override {
        static const vqJSMethodMap map{"theDeviceModule",
                                       {{"pickfile", vqJSMethod<DeviceModule, &DeviceModule::PickFile>},
                                        {"openScan", vqJSMethod<DeviceModule, &DeviceModule::OpenScan>},
                                        {"getCurrentGeoPosition", vqJSMethod<DeviceModule, &DeviceModule::Geo>},
                                        {"takeMathPhoto", vqJSMethod<DeviceModule, &DeviceModule::MathPhoto>},
                                        {"judgeMathProblem", vqJSMethod<DeviceModule, &DeviceModule::Judge>}}};
        return map;
    }
    vqAppJsCallObject* worker() { return GetContext()->GetAppJsCallObject(); }
    vqJson* PickFile(vqJson* p, const char* callback) {
        worker()->PickFile(p->getString("type", ""), p->getInt("maxCount", 0), p->getString("filter", ""),
                           p->getString("ext", ""), p->getString("param", ""), callback);
        return nullptr;
    }
    vqJson* OpenScan(vqJson*, const char* callback) {
        worker()->OpenScan(callback);
        return nullptr;
    }
    vqJson* Geo(vqJson*, const char* callback) {
        worker()->GetCurrentGeoPosition(callback);
        return nullptr;
    }
    vqJson* Judge(vqJson* p, const char* callback) {
        worker()->JudgeMathProblem(p->getString("image", ""), callback);
        return nullptr;
    }
    vqJson* MathPhoto(vqJson*, const char* callback) {
        worker()->TakeMathPhoto(callback);
        return nullptr;
    }
};

const bool kRegistered = vqRegisterExportClass("DeviceModule", [](vqWebViewContext* context) -> vqExportJSBaseObject* {
    return new DeviceModule(context);
});

// The platform's pickers and devices, recorded: each call takes a request id as the real ones do and
// answers with `result` (the id when it is 1).
class DevicePlatform : public vqtest::RecordingWebWindows {
public:
    int record(const std::string& call) {
        calls.push_back(call);
        const int id = TakeRequestId();
        return result == 1 ? id : result;
    }
    int PickImages(int count, int) override { return record("images " + std::to_string(count)); }
    int PickMp3(int count) override { return record("mp3 " + std::to_string(count)); }
    int PickVideo() override { return record("video"); }
    int OpenCamera() override { return record("camera"); }
    int TakePhotoEx(int longVideo, int duration) override {
        return record("takevideo " + std::to_string(longVideo) + " " + std::to_string(duration));
    }
    int StartScreenSnapshot(float, bool) override { return record("screen"); }
    int OpenFileChooser(int, int) override { return record("chooser") > 0 ? 0 : -1; }
    int PickDocuments(int count, const std::string& filter) override {
        return record("documents " + std::to_string(count) + " " + filter);
    }
    int SaveFileDialog(const std::string& filter, const std::string& name, const std::string& ext) override {
        return record("save " + filter + "|" + name + "|" + ext);
    }
    int OpenQRScanner() override { return record("scan"); }
    int RequestLocation(int) override { return record("location"); }
    int TakeMathPhoto() override { return record("mathphoto"); }
    int GetMediaDuration(const std::string&) override { return 1500; }
    std::map<std::string, bool> RequestPermissions(const std::vector<std::string>& names) override {
        std::map<std::string, bool> answers;
        for (const std::string& name : names)
            answers[name] = granted;
        return answers;
    }
    void CheckAuthPermission(int id, const std::vector<std::string>&) override { asked.push_back(id); }
    int ShowMessageBox(const std::string&) override { return 1; }

    std::vector<std::string> calls;
    std::vector<int> asked;
    bool granted = true;
    int result = 1;
};

// Players of picked videos: each fetch gives a frame of a grey picture while frames are left, after which
// the player is at its end unless it stalls.
class FramePlayers : public vqVideoPlayerServices {
public:
    std::unique_ptr<vqVideoPlayer> CreateVideoPlayer() override { return std::make_unique<Player>(*this); }
    bool opens = true;
    int frames = 100;
    bool stalls = false;
    bool planes = true;
    std::vector<std::string> opened;

private:
    class Player : public vqVideoPlayer {
    public:
        explicit Player(FramePlayers& script) : s(script) {}
        bool Open(const std::string& path) override {
            s.opened.push_back(path);
            return s.opens;
        }
        void Close() override {}
        double GetPosition() override { return 0; }
        double GetDuration() override { return 2.5; }
        void Seek(double) override {}
        void Pause() override {}
        void Resume() override {}
        bool IsOpened() override { return s.opens; }
        bool IsPlaying() override { return true; }
        bool IsSeeking() override { return false; }
        bool IsAtEnd() override { return s.frames == 0 && !s.stalls; }
        bool HasError() override { return false; }
        int GetQueuedPackets() override { return 0; }
        bool FetchVideoFrame(vqVideoFrame* frame) override {
            if (s.frames == 0)
                return false;
            --s.frames;
            frame->width = 8;
            frame->height = 6;
            if (s.planes) {
                frame->planes[0].assign(8 * 6, '\x80');
                frame->planes[1].assign(4 * 3, '\x80');
                frame->planes[2].assign(4 * 3, '\x80');
                frame->lineSizes[0] = 8;
                frame->lineSizes[1] = frame->lineSizes[2] = 4;
            }
            return true;
        }

    private:
        FramePlayers& s;
    };
};

// Copies into the download folder under the content's SHA-1, as the application does.
class DownloadApp : public vqtest::RecordingWebPageApp, public vqAppFolderServices {
public:
    explicit DownloadApp(fs::path root) : download(root / "download"), tmp(root / "tmp") {
        fs::create_directories(download);
        fs::create_directories(tmp);
    }
    bool DupFileToDownloadDir(const std::string& source, std::string* name, int* size, const char*,
                              bool useGivenName) override {
        char digest[41] = {0};
        if (vq_file_size(source.c_str()) <= 0 || !vq_sha1_file_hex(source.c_str(), digest))
            return false;
        const size_t dot = source.rfind('.');
        *name = (useGivenName ? *name : std::string(digest)) + (dot == std::string::npos ? "" : source.substr(dot));
        if (size)
            *size = static_cast<int>(vq_file_size(source.c_str()));
        return vq_copy_file(source.c_str(), (download / *name).string().c_str());
    }
    std::string MakeTempName(const char* extension) override {
        return (tmp / ("t" + std::to_string(++made) + extension)).string();
    }
    fs::path download, tmp;
    int made = 0;
};

class AppJsCallPickFileInfo : public ::testing::Test {
protected:
    AppJsCallPickFileInfo() : app(harness.home().root()) {
        app.trusted.origins = {"school.example.com"};
        GetNativeAuthPermission()->Cancel();
        cocos2d::image::Pixels pixels{6, 4, std::vector<uint8_t>(6 * 4 * 4, 200)};
        std::vector<uint8_t> jpeg;
        cocos2d::image::encodeJpeg(pixels, 90, jpeg);
        photo.assign(jpeg.begin(), jpeg.end());
        picked = harness.home().root() / "picked";
        write(picked / "photo.jpg", photo);
        write(picked / "notes.txt", "NOTES");
        write(picked / "song.mp3", "ID3");
        write(picked / "empty.txt", "");
        context = manager.OpenWebView(0, kTrustedPage, nullptr, true, true, 0, true, false, 0, 0);
        manager.OnPageText(context->GetBrowserId(), nullptr,
                           (R"({"type":5,"url":")" + std::string(kTrustedPage) + R"("})").c_str());
    }
    ~AppJsCallPickFileInfo() override {
        // Picture workers count themselves with the application as they end: they end before it goes.
        CThreadObject::StopAllWorkers(10000);
        GetNativeAuthPermission()->Cancel();
    }

    static void write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(vq_write_file(path.string().c_str(), bytes.data(), static_cast<int64_t>(bytes.size())));
    }
    std::string path(const char* name) const { return (picked / name).string(); }

    // The page calls a method and the frame after runs; the answers the page got since.
    std::vector<std::string> call(const std::string& method, const std::string& params) {
        pageTexts().clear();
        const std::string text = R"({"type":1,"callback":"c1","module":"theDeviceModule","method":")" + method +
                                 R"(","params":)" + params + "}";
        manager.OnPageText(context->GetBrowserId(), kTrustedPage, text.c_str());
        manager.Update();
        manager.Update();
        return answers();
    }
    // The platform answers the last request.
    bool post(int type, const std::string& data, int id = 0) {
        pageTexts().clear();
        vqReturnRecord buf;
        buf.type = type;
        buf.id = id ? id : platform.GetNextRequestId() - 1;
        buf.hasData = true;
        buf.data = data;
        return manager.ForwardReturnBuf(buf);
    }
    std::vector<std::string>& pageTexts() { return platform.windows[context->GetBrowserId()].pageTexts; }
    std::vector<std::string> answers() { return platform.pageAnswers(context->GetBrowserId()); }
    std::string storedFile(const std::string& name) const {
        const std::string file = name.substr(name.find(':') + 1);
        return vq_file_exists((app.download / file).string().c_str()) ? "stored" : "missing " + name;
    }

    vqtest::EngineHarness harness;
    DevicePlatform platform;
    DownloadApp app;
    vqtest::ScopedService<CPlatformInterface> platformRegistration{&platform};
    vqtest::ScopedAppServices appRegistration{&app};
    FramePlayers players;
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistration{&players};
    vqWebViewManager manager;
    vqWebViewContext* context = nullptr;
    fs::path picked;
    std::string photo;
};

TEST_F(AppJsCallPickFileInfo, PicksStartTheirPlatformRequestOrAnswerTheirFailure) {
    ASSERT_TRUE(kRegistered);
    struct Case {
        const char* params;
        bool granted;
        int result;
        std::vector<std::string> calls;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {R"({"type":"IMAGE","maxCount":3})", true, 1, {"images 3"}, {}},
        {R"({"type":"audio","maxCount":2})", true, 1, {"mp3 2"}, {}},
        {R"({"type":"video"})", true, 0, {"video"}, {R"({"code":2,"msg":"unsupport function"})"}},
        {R"({"type":"image"})", false, 1, {}, {R"({"code":2,"msg":"unsupport function"})"}},
        {R"({"type":"takephoto"})", false, 1, {}, {R"({"code":3,"msg":"denied"})"}},
        {R"({"type":"takephoto"})", true, 1, {"camera"}, {}},
        {R"({"type":"takevideo"})", false, 1, {}, {R"({"code":3,"msg":"denied"})"}},
        {R"({"type":"fasttakephoto"})", true, 1, {"chooser"}, {}},
        {R"({"type":"takevideo","param":"{\"longvideo\":true}"})", true, -1, {"takevideo 1 1800"},
         {R"({"code":2,"msg":"unsupport function"})"}},
        {R"({"type":"screen"})", true, -1, {"screen"}, {R"({"code":2,"msg":"unsupport function"})"}},
        {R"({"type":"document"})", true, 0, {"documents 0 "}, {R"({"code":1,"msg":"invalid params!"})"}},
        {R"({"type":"savepath","filter":"*.doc","ext":"report|doc"})", true, 1, {"save *.doc|report|doc"}, {}},
        {R"({"type":"savepath","ext":"doc"})", true, 0, {"save ||doc"}, {R"({"code":2,"msg":"unsupport function"})"}},
        {R"({"type":"document","maxCount":4,"filter":"pdf"})", true, 1, {"documents 4 pdf"}, {}},
        {R"({"type":"sound"})", true, 1, {}, {}},
    };
    for (const Case& c : cases) {
        platform.calls.clear();
        platform.granted = c.granted;
        platform.result = c.result;
        std::vector<std::string> got = call("pickfile", c.params);
        // A refused permission is asked of the platform first and answered there.
        for (int id : platform.asked)
            GetNativeAuthPermission()->OnPlatformAnswer(id, R"({"permission":false})");
        platform.asked.clear();
        const std::vector<std::string> later = answers();
        if (got.empty())
            got = later;
        EXPECT_EQ(platform.calls, c.calls) << c.params;
        EXPECT_EQ(got, c.answers) << c.params;
    }
    // A permission answer of a kind the worker never asks under does nothing.
    call("pickfile", R"({"type":"image","maxCount":2})");
    platform.calls.clear();
    pageTexts().clear();
    context->GetAppJsCallObject()->OnPermissionResult(true, 42);
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_TRUE(answers().empty());
}

TEST_F(AppJsCallPickFileInfo, APickIsAnsweredOnceFromTheBufferOfItsRequest) {
    call("pickfile", R"({"type":"document"})");
    const int id = platform.GetNextRequestId() - 1;
    EXPECT_FALSE(post(5, path("notes.txt"), id + 7));
    EXPECT_TRUE(answers().empty());
    EXPECT_TRUE(post(5, path("notes.txt") + std::string(1, '\0'), id));
    ASSERT_EQ(answers().size(), 1u);
    vqJson answer;
    ASSERT_TRUE(answer.parse(answers()[0].c_str()));
    EXPECT_EQ(answer.getInt("code", -1), 0);
    // Answered: a second buffer finds no pending pick.
    EXPECT_FALSE(post(5, path("notes.txt"), id));
}

TEST_F(AppJsCallPickFileInfo, AnswersEachKindOfPickedFiles) {
    const std::string z(1, '\0');
    std::string packedOne(8 + 32, '\0');
    const int32_t one = 1, length = static_cast<int32_t>(photo.size());
    std::memcpy(&packedOne[0], &one, 4);
    std::memcpy(&packedOne[8 + 16], &length, 4);
    packedOne += photo;
    std::string packedRunsOver = packedOne.substr(0, packedOne.size() - 1);
    std::string packedNone(8, '\0');
    std::string packedCountOver(8, '\0');
    const int32_t many = 1000;
    std::memcpy(&packedCountOver[0], &many, 4);
    struct Case {
        const char* what;
        const char* type;
        int kind;
        std::string data;
        std::string answer;  // with the names of the stored files left out
        int stored;          // files the answer names that must lie in the download folder
    };
    const Case cases[] = {
        {"an encoded photo", "takephoto", 4, photo,
         R"({"code":0,"msg":"success","files":[{"width":6,"height":4,"type":"image"}]})", 1},
        {"an audio file", "audio", 5, path("song.mp3"),
         R"({"code":0,"msg":"success","files":[{"showname":"song.mp3","length":3,"type":"audio","duration":1500}]})", 1},
        {"audio written in capitals", "Audio", 5, path("song.mp3"),
         R"({"code":0,"msg":"success","files":[{"showname":"song.mp3","length":3,"type":"document"}]})", 1},
        {"an empty file", "document", 5, path("empty.txt"), R"({"code":3,"msg":"file is null"})", 0},
        {"documents, one empty", "document", 12, path("notes.txt") + z + path("empty.txt") + z + path("song.mp3") + z + z,
         R"({"code":0,"msg":"success","files":[{"showname":"notes.txt","length":5,"type":"document"},{"showname":"song.mp3","length":3,"type":"document"}]})",
         2},
        {"documents, all empty", "document", 12, path("empty.txt") + z + path("empty.txt") + z + z,
         R"({"code":3,"msg":"file is null"})", 0},
        {"a list cut inside a path", "document", 12, path("notes.txt") + z + path("song.mp3"), R"({"code":1,"msg":"failed!"})", 0},
        {"one packed picture", "image", 11, packedOne,
         R"({"code":0,"msg":"success","files":[{"width":6,"height":4,"type":"image"}]})", 1},
        {"packed pictures of none", "image", 11, packedNone, R"({"code":0,"msg":"success"})", 0},
        {"a packed picture past the data", "image", 11, packedRunsOver, R"({"code":1,"msg":"failed!"})", 0},
        {"more records than data", "image", 11, packedCountOver, R"({"code":1,"msg":"failed!"})", 0},
        {"picked images", "image", 2, path("photo.jpg") + z,
         R"({"code":0,"msg":"success","files":[{"showname":"photo.jpg","width":6,"height":4,"length":0,"type":"image"}]})", 1},
        {"a list of pictures, one unreadable", "image", 6, path("photo.jpg") + z + path("notes.txt") + z + path("photo.jpg") + z + z,
         R"({"code":0,"msg":"success","files":[{"showname":"photo.jpg","width":6,"height":4,"length":0,"type":"image"},{"showname":"photo.jpg","width":6,"height":4,"length":0,"type":"image"}]})", 2},
        {"a list without pictures", "image", 6, z + z, R"({"code":1,"msg":"failed"})", 0},
        {"a chosen save path", "savepath", 19, "/home/user/report.doc" + z,
         R"({"code":0,"msg":"success","files":[{"name":"/home/user/report.doc","type":"path"}]})", 0},
        {"a picture file", "image", 40, path("photo.jpg"),
         R"({"code":0,"msg":"success","files":[{"width":0,"height":0,"type":"image"}]})", 1},
        {"no data", "audio", 5, "", R"({"code":3,"msg":"file is null"})", 0},
        {"a kind no pick answers", "image", 9, "x", R"({"code":1,"msg":"failed!"})", 0},
    };
    for (const Case& c : cases) {
        call("pickfile", std::string(R"({"type":")") + c.type + R"(","maxCount":9})");
        ASSERT_TRUE(post(c.kind, c.data)) << c.what;
        // Picture lists are prepared on a worker and answered from a later frame.
        ASSERT_TRUE(harness.stepUntil([&] { return !answers().empty(); })) << c.what;
        const std::vector<std::string> got = answers();
        ASSERT_EQ(got.size(), 1u) << c.what;
        std::unique_ptr<vqJson> answer(new vqJson());
        ASSERT_TRUE(answer->parse(got[0].c_str())) << got[0];
        int stored = 0;
        if (std::vector<vqJsonNode*>* files = answer->getArray("files")) {
            for (vqJsonNode* file : *files) {
                vqJson* entry = file->getObject();
                const std::string name = entry->getString("name", "");
                if (name.rfind("imfile:", 0) == 0) {
                    EXPECT_EQ(storedFile(name), "stored") << c.what;
                    ++stored;
                    entry->remove("name", true);
                }
                if (c.kind == 4 || c.kind == 11 || c.kind == 40)
                    entry->remove("length", true);
            }
        }
        std::string text;
        answer->toString(&text);
        EXPECT_EQ(text, c.answer) << c.what;
        EXPECT_EQ(stored, c.stored) << c.what;
    }
}

TEST_F(AppJsCallPickFileInfo, APickReplacedWhileItsPicturesArePreparedIsNeverAnswered) {
    std::string list;
    for (int i = 0; i < 20; ++i)
        list += path("photo.jpg") + '\0';
    call("pickfile", R"({"type":"image","maxCount":20})");
    ASSERT_TRUE(post(6, list + '\0'));
    call("pickfile", R"({"type":"image","maxCount":20})");
    EXPECT_EQ(CThreadObject::StopAllWorkers(10000), 0) << "the old request's worker ends";
    harness.steps(3);
    EXPECT_TRUE(answers().empty());
}

TEST_F(AppJsCallPickFileInfo, ScanLocationAndMathPhotoAnswerTheirOwnRequests) {
    write(picked / "page1.jpg", "P1");
    platform.granted = false;
    EXPECT_TRUE(call("openScan", "{}").empty());
    ASSERT_EQ(platform.asked.size(), 1u);
    GetNativeAuthPermission()->OnPlatformAnswer(platform.asked[0], R"({"permission":false})");
    EXPECT_EQ(answers(), (std::vector<std::string>{R"({"code":0,"msg":"success","url":""})"}));
    platform.granted = true;
    call("openScan", "{}");
    EXPECT_TRUE(post(8, "https://school.example.com/join?c=1"));
    EXPECT_EQ(answers(), (std::vector<std::string>{R"({"code":0,"msg":"success","url":"https://school.example.com/join?c=1"})"}));
    platform.granted = false;
    call("getCurrentGeoPosition", "{}");
    ASSERT_EQ(platform.asked.size(), 2u);
    GetNativeAuthPermission()->OnPlatformAnswer(platform.asked[1], R"({"permission":false})");
    EXPECT_EQ(answers(), (std::vector<std::string>{R"({"code":3,"msg":"denied"})"}));
    platform.granted = true;

    struct Case {
        const char* method;
        int kind;
        std::string data;
        std::string answer;
    };
    const Case cases[] = {
        {"getCurrentGeoPosition", 32, R"({"lat":30,"lng":114})", R"({"code":0,"msg":"success","pos":{"lat":30,"lng":114}})"},
        {"getCurrentGeoPosition", 32, "not json", R"({"code":0,"msg":"success"})"},
        {"takeMathPhoto", 3000, R"({"score":1})", R"({"code":0,"msg":"success","data":"{\"score\":1}"})"},
        {"takeMathPhoto", 3000, "[\"" + path("page1.jpg") + "\",\"" + path("gone.jpg") + "\"]", ""},
        {"takeMathPhoto", 3000, "[oops", R"({"code":1,"msg":"malformat image json string"})"},
    };
    for (const Case& c : cases) {
        call(c.method, "{}");
        EXPECT_TRUE(post(c.kind, c.data)) << c.data;
        const std::vector<std::string> got = answers();
        ASSERT_EQ(got.size(), 1u) << c.data;
        if (!c.answer.empty()) {
            EXPECT_EQ(got[0], c.answer) << c.data;
            continue;
        }
        // Only the file that exists is copied; the list is a JSON array of the copies' names.
        vqJson answer, names;
        ASSERT_TRUE(answer.parse(got[0].c_str()));
        ASSERT_TRUE(names.parse(answer.getString("data", "")));
        ASSERT_TRUE(names.getNodeAt(0) && names.getNodeAt(0)->getArray());
        ASSERT_EQ(names.getNodeAt(0)->getArray()->size(), 1u) << got[0];
        EXPECT_EQ(storedFile((*names.getNodeAt(0)->getArray())[0]->text), "stored");
    }
    // Answered requests take no more buffers.
    EXPECT_FALSE(post(3000, "{}"));
    EXPECT_FALSE(post(32, "{}"));
}

TEST_F(AppJsCallPickFileInfo, APickedVideoIsAnsweredWithItsSizePosterAndContentName) {
    write(picked / "clip.mp4", "VIDEO BYTES");
    char digest[41] = {0};
    ASSERT_TRUE(vq_sha1_file_hex(path("clip.mp4").c_str(), digest));
    struct Case {
        const char* what;
        bool opens;
        int frames;
        bool stalls;
        bool planes;
        std::string answer;
    };
    const Case cases[] = {
        {"ten frames", true, 100, false, true,
         R"({"msg":"success!","files":[{"name":")" + std::string(digest) + ".mp4?local=" + path("clip.mp4") +
             R"(","showname":"clip.mp4","type":"video","poster":"<poster>","duration":2500,"width":8,"height":6,"length":11}],"code":0})"},
        {"a video that ends first", true, 4, false, true, R"({"msg":"video is end!","code":3})"},
        {"a video whose frames never come", true, 2, true, true, R"({"msg":"open video error!","code":4})"},
        {"frames without pictures", true, 100, false, false, R"({"msg":"video pixel format error!","code":6})"},
        {"a file no player opens", false, 0, false, true, R"({"msg":"can't open video!","code":5})"},
    };
    for (const Case& c : cases) {
        players.opens = c.opens;
        players.frames = c.frames;
        players.stalls = c.stalls;
        players.planes = c.planes;
        call("pickfile", R"({"type":"video"})");
        ASSERT_TRUE(post(7, path("clip.mp4"))) << c.what;
        ASSERT_TRUE(harness.stepUntil([&] { return !answers().empty(); })) << c.what;
        std::string got = answers()[0];
        const size_t poster = got.find("\"poster\":\"imfile:");
        if (poster != std::string::npos) {
            const size_t start = poster + 10, end = got.find('"', start);
            EXPECT_EQ(storedFile(got.substr(start, end - start)), "stored") << c.what;
            got.replace(start, end - start, "<poster>");
        }
        EXPECT_EQ(got, c.answer) << c.what;
        // Exactly one answer per pick.
        harness.steps(3);
        EXPECT_EQ(answers().size(), 1u) << c.what;
    }
    EXPECT_EQ(players.opened.back(), path("clip.mp4"));
}

TEST_F(AppJsCallPickFileInfo, AVideoPastTwoGiBIsAnsweredWithItsWholeLength) {
    // Sparse: it takes no room on disk.
    const int64_t length = (int64_t{1} << 31) + 11;
    write(picked / "long.mp4", "");
    fs::resize_file(picked / "long.mp4", static_cast<std::uintmax_t>(length));
    players.opens = true;
    players.frames = 100;
    players.stalls = false;
    players.planes = true;
    call("pickfile", R"({"type":"video"})");
    ASSERT_TRUE(post(7, path("long.mp4")));
    ASSERT_TRUE(harness.stepUntil([&] { return !answers().empty(); }));
    EXPECT_NE(answers()[0].find("\"length\":" + std::to_string(length) + "}"), std::string::npos) << answers()[0];
}

// Records what pages ask the math evaluator to judge.
class RecordingMath : public vqPageMathServices {
public:
    bool StartMathEvaluation(const std::string& request) override {
        requests.push_back(request);
        return true;
    }
    std::vector<std::string> requests;
};

TEST_F(AppJsCallPickFileInfo, AJudgementIsAnsweredWithTheEvaluatorsReport) {
    EXPECT_EQ(call("judgeMathProblem", R"({"image":"imfile:sheet.jpg"})"),
              (std::vector<std::string>{R"({"code":2,"msg":"unsupport function"})"}));
    RecordingMath math;
    vqtest::ScopedService<vqPageMathServices> mathRegistration{&math};
    // A report nobody asked for is left to others.
    EXPECT_FALSE(post(3000, R"({"code":0})", 0));
    const struct {
        std::string report;
        std::string answer;
    } cases[] = {
        {R"({"code":0,"msg":"success","topics":[]})", R"({"code":0,"msg":"success","topics":[]})"},
        {"not json", R"({"code":1,"msg":"malformat json string"})"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(call("judgeMathProblem", R"({"image":"imfile:sheet.jpg"})").empty());
        ASSERT_FALSE(math.requests.empty());
        EXPECT_EQ(math.requests.back(), R"({"vendor":0,"image":"imfile:sheet.jpg"})");
        vqReturnRecord buf;
        buf.type = 3000;
        buf.hasData = true;
        buf.data = c.report;
        pageTexts().clear();
        EXPECT_TRUE(manager.ForwardReturnBuf(buf));
        EXPECT_EQ(answers(), (std::vector<std::string>{c.answer})) << c.report;
    }
}

}  // namespace
