/*
 * These tests call the application object's file methods through AppObjectPage and compare both
 * the JSON answer and what then lies on disk. FilesApp stands for the signed-in user: it names the
 * client's folders, resolves "image:" references into the download folder, and holds back the
 * answers of video combines and logo uploads until a test releases them. Two temporary homes are
 * involved, one for the client's folders and the harness's own for the user's Pictures folder. The
 * last tests leave the page out and check how vqAudioTrackJoiner lays clips into one track.
 */
#include "base/vqJson.h"
#include "base/vqTextTableCodec.h"
#include "base/vqWaveFile.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/modules/vqAppLocalStorage.h"
#include "browser/modules/vqAudioTrackJoiner.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqVideoToolServices.h"
#include "testing/EngineHarness.h"
#include "testing/FfmpegProgram.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/TempHome.h"
#include "tests/browser/AppObjectPage.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/vqReportServices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so this cannot tell a missing file from
// an empty one. Tests for which that matters check existence or size as well.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The album never goes through the platform's save dialog.
class FilesPlatform : public vqtest::RecordingWebWindows {
public:
    // Reaching this override is itself the failure: the album has to choose its folder without
    // asking the user.
    int SaveImageAs(const std::string&, std::string*) override {
        ADD_FAILURE() << "the album asked where to save";
        return 0;
    }
};

// The signed-in user's folders in a fresh home; references "image:<name>" are cached in the download
// folder, and stored data lands there under a fixed name.
class FilesApp : public vqtest::RecordingWebPageApp, public vqAppFolderServices, public vqResourcePlaceServices, public vqVideoToolServices, public vqSettingsDocumentServices, public vqReportServices {
public:
    // Only the download folder is made here. The data and tmp paths are just names at this point,
    // and all three end in a slash because file names are appended to them directly.
    explicit FilesApp(const vqtest::TempHome& home)
        : download((home.root() / "download/").string()), data((home.root() / "data/").string()),
          tmp((home.root() / "tmp/").string()) {
        trusted.origins = {"school.example.com"};
        fs::create_directories(download);
    }
    std::string GetDownloadDir() override { return download; }
    std::string GetUserDataDir() override { return data; }
    std::string GetUserTmpDir() override { return tmp; }
    // The prefix "image:" is 6 characters long, so "image:a.png" maps to a.png in the download
    // folder. No check for existence is made, and no remote address is given, so a missing file is
    // the caller's to notice. Anything without the prefix, such as /etc/passwd, is refused.
    bool LocateDownload(const std::string& reference, const std::string&, int, vqDownloadPlace* place) override {
        if (reference.rfind("image:", 0) != 0)
            return false;
        place->localPath = download + reference.substr(6);
        return true;
    }
    bool DupDataToDownloadDir(const std::string& bytes, const std::string& extension, const char*,
                              std::string* name) override {
        *name = "stored" + extension;
        std::ofstream(download + *name, std::ios::binary) << bytes;
        return true;
    }
    // The home's root itself is not among the roots, which is why tests can use folders beside
    // download, data and tmp as places a page may not write to.
    vqLocalServerPlaces GetLocalServerPlaces() override {
        vqLocalServerPlaces places;
        places.localRoots = {download, data, tmp};
        return places;
    }
    // The combine of a video waits until the test finishes it.
    void CombineAudioVideo(const std::string& video, const std::string& audio, const std::string&,
                           const std::string& output, std::function<void(int status)> done) override {
        // Nothing is combined here. The three paths are recorded and the callback is kept, so the
        // module stays in its waiting state until a test calls finishCombine, having written the
        // output file itself if it is needed.
        combines.push_back(video + " " + audio + " " + output);
        finishCombine = std::move(done);
    }
    // No file is copied: success is reported under the fixed name "track.mp3", which is what the
    // answers of synthesizeAudio then show.
    bool DupFileToDownloadDir(const std::string&, std::string* name, int*, const char*, bool) override {
        *name = "track.mp3";
        return true;
    }
    // The counter makes each name new within a test, starting with "encoded1", and the folder is
    // made first so the caller can write at once.
    std::string MakeTempName(const char* extension) override {
        fs::create_directories(tmp);
        return tmp + "encoded" + std::to_string(++temps) + extension;
    }
    // Pictures are the files that begin with "GIF89a"; the upload's answer waits for the test.
    bool UploadPageLogo(int userId, const std::string& picture, cocos2d::CCObject* target, SEL_PageAnswer answer,
                        void*) override {
        // A missing file reads as empty and fails this test as well, so a refusal covers both a
        // file that is gone and one that is not a picture.
        if (readAll(picture).rfind("GIF89a", 0) != 0)
            return false;
        uploads.push_back(std::to_string(userId) + " " + picture);
        // The target is retained because its page may be closed before the answer comes, and the
        // callback releases it after the call. answerUpload must therefore run exactly once for
        // each accepted upload.
        target->retain();
        answerUpload = [target, answer](const char* json) {
            (target->*answer)(0, nullptr, json);
            target->release();
        };
        return true;
    }
    // The document is null until a test sets one, so tests that leave it alone run with the
    // joiner's built-in limit.
    vqJson* GetSettingsDocument() override { return settings.get(); }
    std::unique_ptr<vqJson> settings;
    std::vector<std::string> uploads;
    std::function<void(const char*)> answerUpload;
    std::vector<std::string> combines;
    std::function<void(int)> finishCombine;
    int temps = 0;
    bool QueueVideoWatchLog(const std::string& video, const std::string& progress, bool first, bool final,
                            int seconds) override {
        // The two flags are written side by side without a space: first = true and final = false
        // give "10" between the progress and the seconds.
        watched.push_back(video + " " + progress + " " + std::to_string(first) + std::to_string(final) + " " +
                          std::to_string(seconds));
        return true;
    }
    std::string download, data, tmp;
    std::vector<std::string> watched;
};

// A mono PCM WAVE of that many milliseconds, every byte of its samples the given one.
void writeWave(const std::string& path, int ms, unsigned char sample, int rate = 8000, int bits = 8) {
    vqWaveFile wave;
    ASSERT_TRUE(wave.create(path.c_str(), rate, bits, 1));
    // The byte count multiplies before it divides: 8000 Hz at 8 bits for 1500 ms is 8000 * 8 / 8 *
    // 1500 / 1000 = 12000 bytes. The assertions in this helper leave the helper alone and not the
    // calling test, though the test is still marked as failed.
    const std::string samples(static_cast<size_t>(rate) * bits / 8 * ms / 1000, static_cast<char>(sample));
    ASSERT_EQ(wave.write(samples.data(), static_cast<int>(samples.size())), static_cast<int>(samples.size()));
    ASSERT_TRUE(wave.close());
}

// The two texts the copies answer with.
struct SaveTexts {
    // The table is scrambled before it is parsed, since vqParseTextTables is given texts in that
    // form. The destructor takes the tables away again, so they do not reach into the next test.
    SaveTexts() {
        std::string bytes = R"({"RscStrings":{},"MsgStrings":{"error_savedocfilefail":"The file could not be saved.",)"
                            R"("savepicturetophotoalbumsuccess":"The picture was saved."}})";
        vqScrambleTextTable(&bytes);
        vqSetTextTables(vqParseTextTables(bytes));
    }
    ~SaveTexts() { vqSetTextTables(nullptr); }
};

class AppModuleFiles : public ::testing::Test {
protected:
    std::string call(const std::string& method, const std::string& params) { return page.call(method, params); }

    // The order counts: app is built from home, the registrations need platform and app, and page
    // comes last so that it opens with everything registered. This home is not harness.home(),
    // which holds the user's own folders.
    vqtest::TempHome home;
    SaveTexts texts;
    vqtest::EngineHarness harness;
    FilesPlatform platform;
    FilesApp app{home};
    vqtest::ScopedService<CPlatformInterface> platformRegistration{&platform};
    vqtest::ScopedAppServices appRegistration{&app};
    vqtest::AppObjectPage page{platform};
};

TEST_F(AppModuleFiles, ResourcesAreCopiedOnlyIntoTheClientsFoldersUnderSafeNames) {
    std::ofstream(app.download + "a.png") << "picture";
    const std::string dl = app.download;
    // A source that cannot be had answers 2, a destination that is refused answers 1. The missing
    // folder "sub" is made on the way. Without "rename" the file keeps the whole reference as its
    // name, so it is "image:a.png" in the data folder.
    const struct {
        std::string params;
        std::string answer;
        std::string written;  // the file that must then hold the picture, relative to the home
    } cases[] = {
        {"null", R"({"result":1,"msg":"invalid params!"})", ""},
        {R"({"path":"/album"})", R"({"result":2,"msg":"The file could not be saved."})", ""},
        {R"({"res":"image:a.png","path":"/album"})", R"({"result":0,"msg":"The picture was saved."})", ""},
        {R"({"res":"image:none.png","path":")" + dl + R"("})", R"({"result":2,"msg":"The file could not be saved."})",
         ""},
        {R"({"res":"image:a.png","path":")" + dl + R"(sub","rename":"b.png"})", R"({"result":0,"msg":"success"})",
         "download/sub/b.png"},
        {R"({"res":"image:a.png","path":")" + app.data + R"("})", R"({"result":0,"msg":"success"})",
         "data/image:a.png"},
        {R"({"res":"image:a.png","path":"/tmp","rename":"b.png"})",
         R"({"result":1,"msg":"The file could not be saved."})", ""},
        {R"({"res":"image:a.png","path":")" + dl + R"(../../","rename":"b.png"})",
         R"({"result":1,"msg":"The file could not be saved."})", ""},
        {R"({"res":"/etc/passwd","path":")" + dl + R"("})", R"({"result":2,"msg":"The file could not be saved."})",
         ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call("copyResToPath", c.params), c.answer) << c.params;
        // An empty written stands for two situations: refused copies, which leave nothing to read,
        // and the album, whose file lies in the other home and is checked after the loop.
        if (!c.written.empty()) {
            EXPECT_EQ(home.readFile(c.written), "picture") << c.params;
        }
    }
    // In the album the picture is called a.png, without the "image:" that a copy into a plain
    // folder keeps.
    EXPECT_EQ(harness.home().readFile("home/Pictures/a.png"), "picture");
    // The last name passes two levels of escaping: the source text is a\\b after C++ and a\b after
    // JSON, so a single backslash is tried as a separator, next to a slash, a climb upwards and a
    // hidden file.
    for (const char* name : {"../b.png", ".hidden", "a/b", "a\\\\b"}) {
        EXPECT_EQ(call("copyResToPath", R"({"res":"image:a.png","path":")" + dl + R"(","rename":")" + name + R"("})"),
                  R"({"result":1,"msg":"The file could not be saved."})")
            << name;
    }
}

TEST_F(AppModuleFiles, TheAlbumIsThePicturesFolderAndKeepsEveryPicture) {
    // The user's folders are the engine's home, made last.
    vqtest::TempHome& user = harness.home();
    std::ofstream(app.download + "a.png") << "first";
    // The pictures folder is taken from the user's XDG settings, with $HOME being "home" inside
    // the harness's home. The file is changed again later in this test, so it has to be read anew
    // for each save.
    user.writeFile("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Photos\"\n");
    const std::string saved = R"({"result":0,"msg":"The picture was saved."})";
    EXPECT_EQ(call("copyResToPath", R"({"res":"image:a.png","path":"/album"})"), saved);
    // The same reference now has other content. The first copy must survive, so the second is
    // saved with a number before the extension, as "a (2).png".
    std::ofstream(app.download + "a.png") << "second";
    EXPECT_EQ(call("copyResToPath", R"({"res":"image:a.png","path":"/album"})"), saved);
    EXPECT_EQ(user.readFile("home/Photos/a.png"), "first");
    EXPECT_EQ(user.readFile("home/Photos/a (2).png"), "second");

    // A pictures folder that cannot be made fails without a success answer.
    user.writeFile("home/Blocked", "a file, not a folder");
    // A regular file already has this name, so a folder cannot be made there. The copy has to
    // report the failure and not the album's success text.
    user.writeFile("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Blocked\"\n");
    EXPECT_EQ(call("copyResToPath", R"({"res":"image:a.png","path":"/album"})"),
              R"({"result":1,"msg":"The file could not be saved."})");
}

TEST_F(AppModuleFiles, PagesWriteIntoWhatTheUserChoseInADialogAndNowhereBesideIt) {
    std::ofstream(app.download + "a.png") << "picture";
    const fs::path folder = home.root() / "chosen";
    fs::create_directories(folder);
    const std::string chosenFolder = folder.string();
    // The file is granted by name before it exists, as with a save dialog. Its folder is made by
    // the test, but that folder itself is not granted.
    const std::string chosenFile = (home.root() / "elsewhere" / "save.png").string();
    fs::create_directories(home.root() / "elsewhere");
    const std::string refused = R"({"result":1,"msg":"The file could not be saved."})";
    const std::string copied = R"({"result":0,"msg":"success"})";
    auto copy = [&](const std::string& path, const std::string& rename) {
        return call("copyResToPath", R"({"res":"image:a.png","path":")" + path + R"(","rename":")" + rename + R"("})");
    };
    // Both destinations are tried before the grants. Without these refusals the successes below
    // would not prove that the grants made the difference.
    EXPECT_EQ(copy(chosenFolder, "b.png"), refused);
    EXPECT_EQ(copy(home.root().string() + "/elsewhere", "save.png"), refused);

    // A granted folder covers what lies below it, including "sub", which does not exist yet. A
    // granted file covers that one path, so its neighbour other.png is still refused further down.
    page.context->GetAppJsCallObject()->GrantChosenPath(chosenFolder);
    page.context->GetAppJsCallObject()->GrantChosenPath(chosenFile);
    EXPECT_EQ(copy(chosenFolder, "b.png"), copied);
    EXPECT_EQ(copy(chosenFolder + "/sub/", "c.png"), copied);
    EXPECT_EQ(copy(home.root().string() + "/elsewhere", "save.png"), copied);
    EXPECT_EQ(home.readFile("chosen/b.png"), "picture");
    EXPECT_EQ(home.readFile("chosen/sub/c.png"), "picture");
    EXPECT_EQ(home.readFile("elsewhere/save.png"), "picture");
    // Writing page data obeys the same grants as copying a resource.
    EXPECT_EQ(call("copyDataToPath", R"({"data":"text","path":")" + chosenFolder + R"(","name":"d.txt"})"), copied);
    EXPECT_EQ(home.readFile("chosen/d.txt"), "text");

    // Beside the chosen file, above the chosen folder, or out through a link: refused.
    fs::create_symlink("/tmp", folder / "out");
    EXPECT_EQ(copy(home.root().string() + "/elsewhere", "other.png"), refused);
    // Both this path and the next begin with the chosen folder as text. The first climbs back to
    // the home's root and the second follows the link to /tmp, so they must be judged by where
    // they really lead.
    EXPECT_EQ(copy(chosenFolder + "/..", "e.png"), refused);
    EXPECT_EQ(copy(chosenFolder + "/out", "f.png"), refused);
    // The folder /tmp is shared with the rest of the machine and may hold an f.png already, so the
    // check fails only for a file with this test's content.
    EXPECT_FALSE(fs::exists("/tmp/f.png") && readAll("/tmp/f.png") == "picture");
}

TEST_F(AppModuleFiles, DataIsWrittenDecodedAndWithoutATerminatingZero) {
    const std::string dl = app.download;
    // A base64 data URL is decoded, so "aGk=" becomes the two bytes "hi". A data URL without
    // base64 is written as it stands, prefix and all. The path "/res/image" is no folder but goes
    // through DupDataToDownloadDir, with ".png" derived from image/png, and the answer names the
    // stored resource.
    const struct {
        std::string params;
        std::string answer;
        std::string file;
        std::string bytes;
    } cases[] = {
        {"{}", R"({"result":1,"msg":"invalid params!"})", "", ""},
        {R"({"data":"data:text/plain;base64,aGk=","path":")" + dl + R"(","name":"a.txt"})",
         R"({"result":0,"msg":"success"})", "download/a.txt", "hi"},
        {R"({"data":"data:text/plain,plain","path":")" + dl + R"(","name":"b.txt"})", R"({"result":0,"msg":"success"})",
         "download/b.txt", "data:text/plain,plain"},
        {R"({"data":"abc","path":")" + dl + R"(notes","name":"c.txt"})", R"({"result":0,"msg":"success"})",
         "download/notes/c.txt", "abc"},
        {R"({"data":"data:image/png;base64,UE5H","path":"/res/image"})",
         R"({"result":0,"msg":"success","res":"imfile:stored.png"})", "download/stored.png", "PNG"},
        {R"({"data":"abc","path":")" + dl + R"("})", R"({"result":2,"msg":"write file failed!"})", "", ""},
        {R"({"data":"abc","path":")" + home.root().string() + R"(","name":"x.txt"})",
         R"({"result":2,"msg":"write file failed!"})", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call("copyDataToPath", c.params), c.answer) << c.params;
        if (!c.file.empty()) {
            // Whole contents are compared, so one extra zero byte at the end would make "hi" three
            // bytes long and fail.
            EXPECT_EQ(home.readFile(c.file), c.bytes) << c.params;
        }
    }
    EXPECT_FALSE(fs::exists(home.root() / "x.txt"));
    // A large page value still arrives whole.
    const std::string big(20u << 20, 'q');
    // The value is 20 * 1024 * 1024 = 20971520 bytes. The size is compared afterwards, since a cut
    // value could still answer with success.
    EXPECT_EQ(call("copyDataToPath", R"({"data":")" + big + R"(","path":")" + dl + R"(","name":"big.txt"})"),
              R"({"result":0,"msg":"success"})");
    EXPECT_EQ(fs::file_size(dl + "big.txt"), big.size());
}

TEST_F(AppModuleFiles, EachAppKeepsItsValuesInAFileOfItsOwnThatOnlyTheUserReads) {
    // The steps build on each other and must stay in this order. Saving without an "object"
    // removes the key. Reading that key then succeeds without an object, because the app's file
    // still exists, whereas an app with no file at all gets result 1.
    const struct {
        const char* method;
        const char* params;
        const char* answer;
    } steps[] = {
        {"getObjectFromLocalStorage", R"({"appid":5,"key":"k"})", R"({"result":1,"msg":"invalid params!"})"},
        {"saveObjectToLocalStorage", R"({"appid":0,"key":"k","object":1})", R"({"result":1,"msg":"invalid params!"})"},
        {"saveObjectToLocalStorage", R"({"appid":5,"key":"k","object":{"a":[1,"x"]}})", R"({"result":0,"msg":"success"})"},
        {"saveObjectToLocalStorage", R"({"appid":5,"key":"n","object":7})", R"({"result":0,"msg":"success"})"},
        {"getObjectFromLocalStorage", R"({"appid":5,"key":"k"})", R"({"result":0,"msg":"success","object":{"a":[1,"x"]}})"},
        {"getObjectFromLocalStorage", R"({"appid":6,"key":"k"})", R"({"result":1,"msg":"invalid params!"})"},
        {"saveObjectToLocalStorage", R"({"appid":5,"key":"k"})", R"({"result":0,"msg":"success"})"},
        {"getObjectFromLocalStorage", R"({"appid":5,"key":"k"})", R"({"result":0,"msg":"success"})"},
        {"getObjectFromLocalStorage", R"({"appid":5,"key":"n"})", R"({"result":0,"msg":"success","object":7})"},
    };
    for (const auto& step : steps)
        EXPECT_EQ(call(step.method, step.params), step.answer) << step.method << " " << step.params;
    struct stat info {};
    ASSERT_EQ(stat((app.data + "local_5.json").c_str(), &info), 0);
    // The mask keeps the permission bits alone; 0600 lets the owner read and write and gives group
    // and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Just "n" is left, which shows that "k" was removed from the file and not stored as null.
    EXPECT_EQ(readAll(app.data + "local_5.json"), R"({"n":7})");
    // App 6 was only read from, and a read must not leave a file behind.
    EXPECT_FALSE(fs::exists(app.data + "local_6.json"));
}

TEST_F(AppModuleFiles, AnUnreadableStorageFileIsKeptBesideItsReplacementAndNoFileGrowsPastItsLimit) {
    const std::string path = app.data + "local_9.json";
    // The array is valid JSON but not an object, so it cannot hold keys. The last content is 50 *
    // 1024 * 1024 blanks and stands for a file too large to take in.
    const struct {
        const char* what;
        std::string content;
    } broken[] = {{"corrupt", "{\"a\":"}, {"empty", ""}, {"an array", "[1,2]"}, {"50 MB", std::string(50u << 20, ' ')}};
    for (const auto& file : broken) {
        SCOPED_TRACE(file.what);
        // The test writes the broken file before any save has run, so it has to make the data
        // folder itself.
        fs::create_directories(app.data);
        std::ofstream(path, std::ios::binary) << file.content;
        EXPECT_EQ(call("getObjectFromLocalStorage", R"({"appid":9,"key":"a"})"), R"({"result":1,"msg":"invalid params!"})");
        EXPECT_EQ(call("saveObjectToLocalStorage", R"({"appid":9,"key":"b","object":"v"})"),
                  R"({"result":0,"msg":"success"})");
        // The replacement starts from nothing and holds just the new key, while the old bytes are
        // found under ".bad"; comparing sizes is enough there.
        EXPECT_EQ(readAll(path), R"({"b":"v"})");
        EXPECT_EQ(fs::file_size(path + ".bad"), file.content.size());
        // Without this removal, the file left by one round could satisfy or disturb the check of
        // the next.
        fs::remove(path + ".bad");
    }
    // The value alone is as long as the limit, so with the key, the quotes and the braces around
    // it the file would be larger. The save must fail before it touches what is stored.
    const std::string large(vqAppLocalStorage::kMaxFileBytes, 'x');
    EXPECT_EQ(call("saveObjectToLocalStorage", R"({"appid":9,"key":"c","object":")" + large + R"("})"),
              R"({"result":2,"msg":"write file failed!"})");
    EXPECT_EQ(readAll(path), R"({"b":"v"})") << "the refused save changed nothing";
}

TEST_F(AppModuleFiles, CachedResourcesDocumentsAndPageValuesAnswerAsTheyAre) {
    std::ofstream(app.download + "here.pdf") << "%PDF";
    // The order matters for the page values: "k" is read after the step that sets it. resInLocal
    // uses result 2 for bad params and 1 for a missing file, and a path that is no reference
    // answers as if it did not exist, which tells the page nothing about it.
    const struct {
        const char* method;
        const char* params;
        const char* answer;
    } cases[] = {
        {"resInLocal", "{}", R"({"result":2,"msg":"invalid params!"})"},
        {"resInLocal", R"({"resName":"image:gone.pdf"})", R"({"result":1,"msg":"file is not exist!"})"},
        {"resInLocal", R"({"resName":"image:here.pdf"})", R"({"result":0,"msg":"success"})"},
        {"resInLocal", R"({"resName":"/etc/passwd"})", R"({"result":1,"msg":"file is not exist!"})"},
        {"setValueFromKey", R"({"key":"k"})", R"({"result":1,"msg":"invalid params!"})"},
        {"setValueFromKey", R"({"value":"v"})", R"({"result":1,"msg":"invalid params!"})"},
        {"getValueFromKey", "{}", R"({"result":1,"msg":"invalid params!"})"},
        {"setValueFromKey", R"({"key":"k","value":"v"})", R"({"result":0,"msg":"success"})"},
        {"getValueFromKey", R"({"key":"k"})", R"({"result":0,"msg":"success","value":"v"})"},
        {"openDoc", "{}", R"({"result":1,"msg":"invalid params!"})"},
        {"addWatchProgress", R"({"resname":"video:1","progress":"F0","watchCnt":1,"curSecond":42,"userID":99})",
         R"({"code":0,"msg":"success!"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call(c.method, c.params), c.answer) << c.method << " " << c.params;
    // The recorded line holds first = 1, final = 0 and 42 seconds. The userID 99 sent by the page
    // appears nowhere, since QueueVideoWatchLog takes no user.
    EXPECT_EQ(app.watched, std::vector<std::string>{"video:1 F0 10 42"});
}

TEST_F(AppModuleFiles, AudioDurationsAndVideoStreamsComeFromTheFiles) {
    // In unsigned 8-bit PCM 0x80 is the middle value, so this is a second and a half of silence.
    writeWave(app.download + "voice.wav", 1500, 0x80);
    std::ofstream(app.download + "text.txt") << "no media here";
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5:duration=1", "-f", "lavfi", "-i",
                                   "sine=frequency=440:duration=1", "-c:v", "mpeg4", "-c:a", "aac", "-shortest",
                                   app.download + "clip.mp4"}));
    // The audio method answers with "code" and the video method with "result". The duration is in
    // milliseconds: 12000 bytes at 8000 bytes a second are 1500. A missing file and one without
    // audio get the same answer.
    const struct {
        const char* method;
        const char* params;
        const char* answer;
    } cases[] = {
        {"getAudioDuration", "{}", R"({"code":1,"msg":"invalid params!"})"},
        {"getAudioDuration", R"({"audio":"image:voice.wav"})", R"({"code":0,"msg":"success","duration":1500})"},
        {"getAudioDuration", R"({"audio":"image:text.txt"})", R"({"code":2,"msg":"invalid audio file format!"})"},
        {"getAudioDuration", R"({"audio":"image:gone.wav"})", R"({"code":2,"msg":"invalid audio file format!"})"},
        {"getVideoStreamsInfo", "{}", R"({"result":1,"msg":"invalid params!"})"},
        {"getVideoStreamsInfo", R"({"video":"image:text.txt"})", R"({"result":2,"msg":"invalid video file!"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call(c.method, c.params), c.answer) << c.method << " " << c.params;

    std::unique_ptr<vqJson> streams(new vqJson());
    ASSERT_TRUE(streams->parse(call("getVideoStreamsInfo", R"({"video":"image:clip.mp4"})").c_str()));
    EXPECT_EQ(streams->getInt("result", -1), 0);
    std::vector<vqJsonNode*>* list = streams->getArray("streams");
    ASSERT_TRUE(list && list->size() == 2u);
    vqJson* video = (*list)[0]->getObject();
    vqJson* audio = (*list)[1]->getObject();
    EXPECT_STREQ(video->getString("type", ""), "video");
    EXPECT_EQ(video->getInt("width", 0), 64);
    EXPECT_EQ(video->getInt("height", 0), 48);
    EXPECT_STREQ(audio->getString("type", ""), "audio");
    EXPECT_GT(audio->getInt("samplerate", 0), 0);
    // The two defaults differ, 0 and 1, so the comparison fails if both streams lack a duration.
    EXPECT_EQ(video->getInt64("duration", 0), audio->getInt64("duration", 1));
    // The clip lasts one second, so a value above 900000 fits microseconds, unlike the
    // milliseconds of getAudioDuration. The margin leaves room for streams that end a little
    // early.
    EXPECT_GT(video->getInt64("duration", 0), 900000);
}

TEST_F(AppModuleFiles, ClipsAreJoinedForTheCombineAndARunningCombineKeepsItsFiles) {
    // The first two clips share one format and can be joined; c.wav has another rate and sample
    // size so that mixing it in must fail. The video is plain text, which is enough because the
    // combine is not really carried out.
    writeWave(app.download + "a.wav", 1000, 0x10, 16000, 16);
    writeWave(app.download + "b.wav", 1000, 0x20, 16000, 16);
    writeWave(app.download + "c.wav", 1000, 0x20, 8000, 8);
    std::ofstream(app.download + "clip.mp4") << "video";
    // A list of the wrong shape, times out of range and a missing video are params errors with
    // result 1; an item that cannot be used as audio gives result 2. 7200001 ms is one more than
    // two hours, and 99999999999 does not fit into 32 bits.
    const struct {
        const char* params;
        const char* answer;
    } refused[] = {
        {"{}", R"({"result":1,"msg":"invalid params!"})"},
        {R"({"audioList":[]})", R"({"result":1,"msg":"invalid params!"})"},
        {R"({"audioList":{"input":"image:a.wav"}})", R"({"result":1,"msg":"invalid params!"})"},
        {R"({"audioList":[1,{"input":"image:a.wav"}]})", R"({"result":2,"msg":"invalid audio file!"})"},
        {R"({"audioList":[{"input":"image:gone.wav"}]})", R"({"result":2,"msg":"invalid audio file!"})"},
        {R"({"audioList":[{"input":"image:a.wav"},{"input":"image:c.wav"}]})", R"({"result":2,"msg":"invalid audio file!"})"},
        {R"({"audioList":[{"input":"image:a.wav"}],"totalTime":7200001})", R"({"result":1,"msg":"invalid params!"})"},
        {R"({"audioList":[{"input":"image:a.wav","begin":99999999999}]})", R"({"result":1,"msg":"invalid params!"})"},
        {R"({"audioList":[{"input":"image:a.wav"}],"video":"image:gone.mp4"})", R"({"result":1,"msg":"invalid params!"})"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(call("synthesizeAudio", c.params), c.answer) << c.params;

    const std::string params =
        R"({"audioList":[{"format":"wav","input":"image:a.wav"},{"input":"image:b.wav","begin":500}],"video":"image:clip.mp4"})";
    // An empty string means no answer yet: with a video in the params the page hears back when the
    // combine has finished.
    EXPECT_EQ(call("synthesizeAudio", params), "");
    const std::string track = app.tmp + "synthesize/audio.dat";
    ASSERT_TRUE(harness.stepUntil([&] {
        page.manager.Update();
        return !app.combines.empty();
    }));
    EXPECT_EQ(app.combines[0], app.download + "clip.mp4 " + track + " " + app.tmp + "synthesize/video.dat");
    vqWaveFile joined;
    ASSERT_TRUE(joined.open(track.c_str(), false));
    // The second clip starts at 500 ms and lasts 1000 ms, so the track ends at 1500 ms although
    // the clips add up to 2000.
    EXPECT_FLOAT_EQ(joined.getDuration(), 1.5f);
    joined.close();
    const auto written = fs::last_write_time(track);

    // The working files have fixed names, so a second call during a waiting combine would
    // overwrite the track in use. It is turned away with code 4, and both the write time and the
    // length show that the track was left alone.
    EXPECT_EQ(call("synthesizeAudio", R"({"audioList":[{"input":"image:a.wav"}]})"), R"({"code":4,"msg":"combine error!"})");
    EXPECT_EQ(fs::last_write_time(track), written);
    ASSERT_TRUE(joined.open(track.c_str(), false));
    EXPECT_FLOAT_EQ(joined.getDuration(), 1.5f) << "the waiting combine's track is untouched";
    joined.close();

    // The test takes the part of the combiner: it puts the output in place first and then reports
    // status 0. The answer arrives outside page.call, so it is read from the recorded page texts.
    std::ofstream(app.tmp + "synthesize/video.dat") << "muxed";
    std::vector<std::string>& texts = platform.windows[page.context->GetBrowserId()].pageTexts;
    texts.clear();
    app.finishCombine(0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(R"("code":0,"msg":"success","output":"track.mp3")"), std::string::npos) << texts[0];
    writeWave(app.download + "a.wav", 1000, 0x10, 16000, 16);
    EXPECT_EQ(call("synthesizeAudio", R"({"audioList":[{"input":"image:a.wav"}]})"),
              R"({"code":0,"msg":"success","output":"track.mp3","video":""})")
        << "free again; a track without a video needs no combine";
}

TEST_F(AppModuleFiles, MP3ClipsAreDecodedBeforeTheyAreJoined) {
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=1:sample_rate=16000", "-ac", "1",
                                   "-c:a", "libmp3lame", app.download + "tone.mp3"}));
    writeWave(app.download + "b.wav", 1000, 0x20, 16000, 16);
    std::ofstream(app.download + "text.txt") << "no audio";
    // The format is compared exactly: "MP3" in capitals is not decoded, so the file is read as a
    // wave and fails. In the last case the decoded clip is joined with a wave that begins at 2000
    // ms, after a gap.
    const struct {
        const char* params;
        const char* answer;
    } cases[] = {
        {R"({"audioList":[{"format":"mp3","input":"image:text.txt"}]})", R"({"result":2,"msg":"invalid audio file!"})"},
        {R"({"audioList":[{"format":"MP3","input":"image:tone.mp3"}]})", R"({"result":2,"msg":"invalid audio file!"})"},
        {R"({"audioList":[{"format":"mp3","input":"image:tone.mp3"},{"input":"image:b.wav","begin":2000}]})",
         R"({"code":0,"msg":"success","output":"track.mp3","video":""})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call("synthesizeAudio", c.params), c.answer) << c.params;
    // The decoded clip is left as src0.dat, numbered by its place in the list. It has to be 16000
    // Hz, 16 bits and mono like b.wav, since clips of different formats are refused.
    vqWaveFile decoded;
    ASSERT_TRUE(decoded.open((app.tmp + "synthesize/src0.dat").c_str(), false));
    int rate = 0, bits = 0, channels = 0;
    decoded.getFormat(&rate, &bits, &channels);
    EXPECT_EQ(rate, 16000);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(channels, 1);
    // MP3 coding pads the sound at its ends, so the length is not exactly one second.
    EXPECT_NEAR(decoded.getDuration(), 1.0f, 0.1f);
    decoded.close();
}

TEST_F(AppModuleFiles, TheLongestTrackIsASetting) {
    writeWave(app.download + "a.wav", 1000, 0x10, 16000, 16);
    app.settings.reset(new vqJson());
    // The limit is 2 seconds. A one-second clip at 1500 ms would end at 2500 ms and is refused,
    // while at 500 ms it ends at 1500 ms and fits.
    ASSERT_TRUE(app.settings->parse(R"({"setting":{"SynthesizeMaxSeconds":2}})"));
    EXPECT_EQ(call("synthesizeAudio", R"({"audioList":[{"input":"image:a.wav","begin":1500}]})"),
              R"({"result":1,"msg":"invalid params!"})");
    EXPECT_EQ(call("synthesizeAudio", R"({"audioList":[{"input":"image:a.wav","begin":500}]})"),
              R"({"code":0,"msg":"success","output":"track.mp3","video":""})");
    // This limit is beyond 32 bits, and begin is the largest int, so adding the clip's 1000 ms
    // passes the int range. The refusal shows that neither number wraps into something acceptable.
    ASSERT_TRUE(app.settings->parse(R"({"setting":{"SynthesizeMaxSeconds":99999999999}})"));
    EXPECT_EQ(call("synthesizeAudio", R"({"audioList":[{"input":"image:a.wav","begin":2147483647}]})"),
              R"({"result":1,"msg":"invalid params!"})");
}

TEST_F(AppModuleFiles, OnlyAPictureOfAResourceBecomesTheUsersLogo) {
    std::ofstream(app.download + "face.gif") << "GIF89a....";
    // This file lies in the download folder and can be named as a resource, so only the check for
    // a picture stands between it and an upload.
    std::ofstream(app.download + "key.txt") << "secret";
    for (const char* params : {"{}", R"({"image":"/etc/passwd"})", R"({"image":"image:gone.gif"})",
                               R"({"image":"image:key.txt","userid":7})"})
        EXPECT_EQ(call("changeUserLogo", params), R"({"result":1,"msg":"inner error!"})") << params;
    EXPECT_TRUE(app.uploads.empty());

    // The upload was accepted and its answer is still held in answerUpload, so the page has
    // nothing yet.
    EXPECT_EQ(call("changeUserLogo", R"({"image":"image:face.gif","userid":7})"), "");
    EXPECT_EQ(app.uploads, std::vector<std::string>{"7 " + app.download + "face.gif"});
    std::vector<std::string>& texts = platform.windows[page.context->GetBrowserId()].pageTexts;
    texts.clear();
    app.answerUpload(R"({"result":0,"msg":"success"})");
    ASSERT_EQ(texts.size(), 1u);
    // The upload's JSON reaches the page unchanged as the params of its callback.
    EXPECT_NE(texts[0].find(R"("callback":"c1","params":{"result":0,"msg":"success"})"), std::string::npos) << texts[0];

    // An upload that ends after its page went answers nobody.
    EXPECT_EQ(call("changeUserLogo", R"({"image":"image:face.gif"})"), "");
    // The page is closed with the upload still open. The target lives on through the reference
    // taken in UploadPageLogo, so the late answer finds a valid object but no page to tell.
    page.manager.CloseWebView(0);
    page.manager.Update();
    app.answerUpload(R"({"result":5,"msg":"image upload error!"})");
}

TEST(AudioTrackJoiner, ALaterClipOverwritesTheTrackFromItsBeginning) {
    vqtest::TempHome home;
    const std::string first = (home.root() / "a.wav").string();
    const std::string second = (home.root() / "b.wav").string();
    const std::string track = (home.root() / "synthesize/audio.dat").string();
    // At 8000 Hz and 8 bits a millisecond is 8 bytes, which makes positions in the track easy to
    // work out.
    writeWave(first, 1000, 0x10);
    writeWave(second, 1000, 0x20);
    // A begin of -1 puts a clip after what is already there; 500 puts it at byte 500 * 8 = 4000. A
    // total of 0 adds no silence at the end.
    ASSERT_EQ(vqAudioTrackJoiner::Join({{first, -1}, {second, 500}}, 0, track), vqAudioTrackJoiner::Joined::Done);
    vqWaveFile joined;
    ASSERT_TRUE(joined.open(track.c_str(), false));
    EXPECT_FLOAT_EQ(joined.getDuration(), 1.5f);
    std::string samples(12000, '\0');
    ASSERT_EQ(joined.read(samples.data(), 12000), 12000);
    // The change falls exactly between bytes 3999 and 4000. From there on the samples are 0x20 and
    // not a sum of both clips, so the later clip replaces the earlier one.
    EXPECT_EQ(samples[3999], 0x10);
    EXPECT_EQ(samples[4000], 0x20);
    EXPECT_EQ(samples[11999], 0x20);
    joined.close();

    // Two clips in a row fill 2000 ms, and the total of 3000 ms adds the last second.
    ASSERT_EQ(vqAudioTrackJoiner::Join({{first, -1}, {second, -1}}, 3000, track), vqAudioTrackJoiner::Joined::Done);
    ASSERT_TRUE(joined.open(track.c_str(), false));
    EXPECT_FLOAT_EQ(joined.getDuration(), 3.0f) << "appended, then silence to the total time";
    joined.close();
}

TEST(AudioTrackJoiner, BadListsAndOversizedTracksAreRefusedBeforeAnythingIsWritten) {
    vqtest::TempHome home;
    const std::string wave = (home.root() / "a.wav").string();
    const std::string other = (home.root() / "b.wav").string();
    const std::string text = (home.root() / "t.txt").string();
    const std::string track = (home.root() / "audio.dat").string();
    writeWave(wave, 100, 0x10);
    // This wave differs from the first in its rate alone, which is enough to make the two
    // impossible to join.
    writeWave(other, 100, 0x10, 16000);
    std::ofstream(text) << "not audio";
    using Joined = vqAudioTrackJoiner::Joined;
    const int64_t limit = vqAudioTrackJoiner::kDefaultMaxTrackMs;
    // The limits are tried one millisecond past the edge, for the total and for a clip's begin.
    // Appending "x" to the text file's path gives a name that does not exist.
    const struct {
        const char* what;
        std::vector<vqAudioClip> clips;
        int64_t total;
        Joined joined;
    } cases[] = {
        {"no clips", {}, 0, Joined::InvalidParams},
        {"first is no wave", {{text, -1}}, 0, Joined::InvalidAudio},
        {"a later one is missing", {{wave, -1}, {text + "x", -1}}, 0, Joined::InvalidAudio},
        {"another format", {{wave, -1}, {other, -1}}, 0, Joined::InvalidAudio},
        {"total past the limit", {{wave, -1}}, limit + 1, Joined::InvalidParams},
        {"begin past the limit", {{wave, static_cast<int>(limit + 1)}}, 0, Joined::InvalidParams},
    };
    for (const auto& c : cases) {
        // The old content is put back in each round, because a join that got as far as writing may
        // have replaced it.
        std::ofstream(track) << "old";
        EXPECT_EQ(vqAudioTrackJoiner::Join(c.clips, c.total, track), c.joined) << c.what;
        // An untouched track is required when the params are invalid or the first clip is
        // unusable. For a bad clip later in the list only the result is checked, so a partly
        // written track is allowed there.
        if (c.joined == Joined::InvalidParams || c.what == std::string("first is no wave")) {
            EXPECT_EQ(readAll(track), "old") << c.what;
        }
    }
}

}  // namespace
