/*
 * Plays the part of a web page that records audio and joins it with video: a test feeds JSON text
 * to the web view manager, lets updates or frames pass and compares the JSON sent back. The
 * fixture registers a platform, either scripted or backed by a disk microphone, and a folder
 * application as services, then opens one page. Tests steer results through public fields of these
 * doubles and read there what was asked of them. Answers are consumed when read and some work
 * waits for a later update, so the order of calls, updates and steps matters.
 */
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqWaveFile.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/modules/vqExportJSModules.h"
#include "browser/vqExportJSBaseObject.h"
#include "browser/vqNativeAuthPermission.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "platform/win/devices/CVoiceRecord.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqVideoToolServices.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tests/platform/VoiceFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The host has to match the one the fixture puts into app.trusted.origins; the address also goes
// along as the sender of each call.
constexpr const char* kTrustedPage = "https://school.example.com/app/index.html";

// The platform's recorder as the test scripts it; permissions are granted unless refused.
class RecorderWindows : public vqtest::RecordingWebWindows {
public:
    // Gives the same answer for each requested name. A refusal here is not final, because the user
    // is then asked through CheckAuthPermission.
    std::map<std::string, bool> RequestPermissions(const std::vector<std::string>& names) override {
        std::map<std::string, bool> answers;
        for (const std::string& name : names)
            answers[name] = grants;
        return answers;
    }
    bool StartVoiceRecord(int channels, int rate, int bits, bool mp3, int waveMode,
                          void (*)(void*, int, const void*, int), void*) override {
        // Turns the arguments into one line that a test can compare whole: 1 channel, 8000, 16
        // bits, MP3 and mode 1 give "start 1 8000 16 mp3 wave 1". The data callback and its
        // context are ignored.
        calls.push_back("start " + std::to_string(channels) + " " + std::to_string(rate) + " " +
                        std::to_string(bits) + (mp3 ? " mp3" : "") + " wave " + std::to_string(waveMode));
        return succeeds;
    }
    bool PauseVoiceRecord(std::string* result) override {
        // The path is filled in even when the pause is scripted to fail; only the return value
        // tells the two apart.
        calls.push_back("pause");
        *result = recordedSoFar;
        return succeeds;
    }
    bool ResumeVoiceRecord() override { return record("resume"); }
    // Leaves the result string as it came; the finished file is announced later through
    // GetVoiceEncodeProgress.
    bool StopVoiceRecord(std::string*) override { return record("stop"); }
    bool CancelVoiceRecord() override { return record("cancel"); }
    bool ResetVoiceRecord() override { return record("reset"); }
    // std::to_string writes six decimals, so 2.5 is logged as "position 2.500000".
    bool SetVoiceRecordPosition(float seconds) override { return record("position " + std::to_string(seconds)); }
    void CheckAuthPermission(int id, const std::vector<std::string>&) override { asked = id; }
    // Returns true whatever succeeds holds. Level reports are held back through level_, whose
    // initial -1 means that there is no new level.
    bool GetVoiceRecordLevel(float* time, int* level) override {
        *time = seconds;
        *level = level_;
        return true;
    }
    // Returns true as well; the percentage carries the state. The tests use 40 for under way, 100
    // for finished and -1 for failed.
    bool GetVoiceEncodeProgress(int* percent, std::string* path, float* duration) override {
        *percent = encodePercent;
        *path = encodedFile;
        *duration = seconds;
        return true;
    }

    // Logs before succeeds is consulted, so a failing operation shows up in calls too.
    bool record(const std::string& call) {
        calls.push_back(call);
        return succeeds;
    }

    std::vector<std::string> calls;
    int asked = 0;  // the request id of the last permission asked of the user
    bool grants = true;
    bool succeeds = true;
    // Seconds, used for level and encoding queries alike. The page gets 1.25 as 1.250000 in a
    // level report, but 3.5 as 3500 in an encoding report.
    float seconds = 0;
    int level_ = -1;
    int encodePercent = 0;
    std::string encodedFile;
    std::string recordedSoFar;
};

// The application's folders (the download folder is served, "imfile:<name>" is cached there), its
// temporary names, its copying into the download folder and its audio-video combiner.
class FolderApp : public vqtest::RecordingWebPageApp, public vqResourcePlaceServices, public vqAppFolderServices, public vqVideoToolServices {
public:
    vqLocalServerPlaces places;
    std::string download;
    std::string temporary;
    // Makes successive temporary names differ: tmp1, then tmp2.
    int made = 0;
    std::vector<std::string> combined;
    std::function<void(int)> combineDone;

    vqLocalServerPlaces GetLocalServerPlaces() override { return places; }
    bool LocateDownload(const std::string& reference, const std::string&, int, vqDownloadPlace* place) override {
        // Only references beginning with the seven characters "imfile:" are known, and
        // "imfile:voice.wav" becomes download + "voice.wav". Whether that file exists is not
        // looked at.
        if (reference.rfind("imfile:", 0) != 0)
            return false;
        place->localPath = download + reference.substr(7);
        return true;
    }
    std::string MakeTempName(const char* extension) override {
        return temporary + "tmp" + std::to_string(++made) + (extension ? extension : "");
    }
    bool DupFileToDownloadDir(const std::string& source, std::string* name, int*, const char* kind,
                              bool) override {
        *name = std::string(kind) + "1" + fs::path(source).extension().string();
        std::error_code error;
        // With the error code overload a missing source gives false instead of an exception.
        return fs::copy_file(source, download + *name, fs::copy_options::overwrite_existing, error);
    }
    void CombineAudioVideo(const std::string& video, const std::string& audio, const std::string& background,
                           const std::string& output, std::function<void(int)> done) override {
        // Joins nothing. It notes the request as "video audio [background] output" and keeps the
        // callback, so the test decides when the job ends and with which value.
        combined.push_back(video + " " + audio + " [" + background + "] " + output);
        combineDone = std::move(done);
    }
};

// The page side of theAppObject.synthesizeAudio, as the app module hands it over.
class CombineModule : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override {
        // Built on the first call and shared by all instances, as it depends on the class alone.
        static const vqJSMethodMap map{"theCombineModule",
                                       {{"synthesizeAudio", vqJSMethod<CombineModule, &CombineModule::Synthesize>}}};
        return map;
    }
    // Parameters that the page leaves out become empty strings. The null result means nothing is
    // answered directly; the answer travels through callback.
    vqJson* Synthesize(vqJson* params, const char* callback) {
        GetContext()->GetAppJsCallObject()->SynthesizeAudio(params->getString("video", ""),
                                                            params->getString("audio", ""),
                                                            params->getString("bgaudio", ""),
                                                            params->getString("output", ""), callback);
        return nullptr;
    }
};

// Runs while the program's globals are initialised, before main and so before a fixture opens a
// web view. The result is kept for a test to check.
const bool kRegistered = vqRegisterExportClass("CombineModule", [](vqWebViewContext* context) -> vqExportJSBaseObject* {
    return new CombineModule(context);
});

// The platform's real recorder, capturing from SDL's disk microphone; permissions are granted.
class MicrophoneWindows : public vqtest::RecordingWebWindows {
public:
    std::map<std::string, bool> RequestPermissions(const std::vector<std::string>& names) override {
        std::map<std::string, bool> answers;
        for (const std::string& name : names)
            answers[name] = true;
        return answers;
    }
    bool StartVoiceRecord(int channels, int rate, int bits, bool mp3, int waveMode,
                          void (*)(void*, int, const void*, int), void*) override {
        // A failed Init skips Start. Initialising here instead of at construction matters: this
        // object is built with the base fixture, before the disk microphone of the derived fixture
        // exists.
        return recorder.Init() && recorder.Start(channels, rate, bits, mp3, waveMode != 0);
    }
    bool StopVoiceRecord(std::string* result) override { return recorder.Stop(result); }
    bool CancelVoiceRecord() override { return recorder.Cancel(); }
    bool GetVoiceRecordLevel(float* time, int* level) override { return recorder.GetLevel(time, level); }
    bool GetVoiceEncodeProgress(int* percent, std::string* path, float* duration) override {
        return recorder.GetEncodeProgress(percent, path, duration);
    }

    CVoiceRecord recorder;
};

// Platform is RecorderWindows or MicrophoneWindows. It has to be default constructible, pass as a
// CPlatformInterface and offer the windows map that answers() reads. The fixtures derive from a
// fixed instantiation, so their tests use these members without this->.
template <class Platform>
class RecordingPage : public ::testing::Test {
protected:
    RecordingPage() {
        // EXPECT and not ASSERT, since the fatal macros return from the function, which does not
        // compile in a constructor.
        EXPECT_TRUE(vqRegisterModuleClasses());
        app.trusted.origins = {"school.example.com"};
        const fs::path root = harness.home().root();
        fs::create_directories(root / "download");
        fs::create_directories(root / "tmp");
        // Lies under the root but under neither of the two local roots set below. The failure test
        // takes from here the paths that a page may not name.
        fs::create_directories(root / "outside");
        // The trailing slash is needed, because FolderApp builds paths by plain concatenation.
        app.download = (root / "download").string() + "/";
        app.temporary = (root / "tmp").string() + "/";
        app.places.rootDir = root.string() + "/";
        app.places.localRoots = {app.download, app.temporary};
        context = manager.OpenWebView(0, kTrustedPage, nullptr, true, true, 0, true, false, 0, 0);
        // The page announces its url first, with a null second argument; from then on call()
        // passes the page's address there.
        manager.OnPageText(context->GetBrowserId(), nullptr,
                           (R"({"type":5,"url":")" + std::string(kTrustedPage) + R"("})").c_str());
    }

    // The page calls a method of a module; the answers it got since, the params of each.
    std::vector<std::string> call(const std::string& module, const std::string& method,
                                  const std::string& params = "{}", const std::string& callback = "r1") {
        // params goes in unquoted, so it has to be a complete JSON value.
        const std::string text = R"({"type":1,"callback":")" + callback + R"(","module":")" + module +
                                 R"(","method":")" + method + R"(","params":)" + params + "}";
        manager.OnPageText(context->GetBrowserId(), kTrustedPage, text.c_str());
        // One update only. An answer that needs a further one, such as the start of a recording,
        // is not among those returned and has to be fetched with answers().
        manager.Update();
        return answers();
    }
    std::vector<std::string> record(const std::string& method, const std::string& params = "{}") {
        return call("AudioRecord", method, params);
    }
    // The answers since the last look, as their params.
    std::vector<std::string> answers() {
        // A reference and not a copy, so that the clear() below empties the window's own list and
        // each answer is seen once.
        std::vector<std::string>& texts = windows.windows[context->GetBrowserId()].pageTexts;
        std::vector<std::string> params;
        for (const std::string& text : texts) {
            const size_t at = text.find("\"params\":");
            // Takes what follows the nine characters of "params": and drops the closing brace of
            // the message. In {"type":2,"params":{"a":1}} at is 10 and the size 27, so 7
            // characters from position 19 remain: {"a":1}. This relies on params being the last
            // field. A text without params is kept whole.
            params.push_back(at == std::string::npos ? text : text.substr(at + 9, text.size() - at - 10));
        }
        texts.clear();
        return params;
    }
    // Starts a granted recording and takes its start answer.
    void startRecording() {
        // Whatever this returns is dropped; the start answer is due after the next update.
        record("startAudioRecord");
        manager.Update();
        // A failed ASSERT leaves only this helper. The calling test goes on, with the failure
        // recorded.
        ASSERT_EQ(answers(), (std::vector<std::string>{R"({"code":0,"msg":"success","status":"start"})"}));
    }
    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A second of a 440 Hz tone.
    static void writeWave(const fs::path& path, int bits = 16) {
        vqWaveFile wave;
        ASSERT_TRUE(wave.create(path.string().c_str(), 16000, bits, 1));
        // 16000 samples at a rate of 16000 make the second. The data stays 16-bit when bits is 8;
        // only the declared format changes.
        std::vector<int16_t> samples(16000);
        // A square wave whose sign flips every 18 samples: i from 0 to 17 gives -8000, 18 to 35
        // gives 8000. A period is thus 36 samples, and 16000 / 36 is about 444 Hz.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(8000 * ((i / 18) % 2 ? 1 : -1));
        wave.write(samples.data(), static_cast<int>(samples.size() * sizeof(int16_t)));
        ASSERT_TRUE(wave.close());
    }

    // The order of these members counts. The registrations take the addresses of windows and app,
    // and the manager comes after them, so on destruction the manager goes first, then the
    // registrations, then the doubles, and the harness with its home folder last.
    vqtest::EngineHarness harness;
    Platform windows;
    FolderApp app;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    vqWebViewManager manager;
    vqWebViewContext* context = nullptr;
};

class AudioRecord : public RecordingPage<RecorderWindows> {};

TEST_F(AudioRecord, StartsOnceTheMicrophoneIsGrantedAndReportsLevelAndLengthTenTimesASecond) {
    // Even with the permission granted the call itself answers nothing; the start answer takes one
    // more update.
    EXPECT_TRUE(record("startAudioRecord").empty());
    manager.Update();
    EXPECT_EQ(answers(), (std::vector<std::string>{R"({"code":0,"msg":"success","status":"start"})"}));
    // The page sent empty params, so this line shows the defaults of a recording.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"start 1 8000 16 mp3 wave 1"}));
    // Without a new level of the recorder nothing is reported.
    harness.steps(3, 0.07f);
    EXPECT_TRUE(answers().empty());
    windows.level_ = 2500;
    windows.seconds = 1.25f;
    harness.steps(5, 0.07f);
    // Reports when more than 0.1 s gathered: after 0.15, 0.12 and 0.16 s.
    EXPECT_EQ(answers(), (std::vector<std::string>(
                             3, R"({"code":0,"msg":"success","status":"onupdate","volume":2500,"duration":1.250000})")));
}

TEST_F(AudioRecord, ARefusedMicrophoneOrRecorderAnswersTheStartCallback) {
    struct Case {
        bool grants;
        bool recorderStarts;
        const char* answer;
    };
    const Case cases[] = {
        {false, true, R"({"code":3,"msg":"denied!","status":"start"})"},
        {true, false, R"({"code":2,"msg":"audio record start error!"})"},
    };
    for (const Case& c : cases) {
        windows.grants = c.grants;
        windows.succeeds = c.recorderStarts;
        record("startAudioRecord");
        manager.Update();
        // Not granted at once: the user is asked and refuses.
        if (!c.grants)
            GetNativeAuthPermission()->OnPlatformAnswer(windows.asked, R"({"permission":false})");
        // The first row fails through the user's refusal, the second because StartVoiceRecord
        // returns false. Comparing the whole list also makes sure that there is exactly one
        // answer.
        EXPECT_EQ(answers(), (std::vector<std::string>{c.answer}));
    }
}

TEST_F(AudioRecord, EachOperationAnswersItsStatusOrItsErrorThroughTheStartCallback) {
    startRecording();
    windows.recordedSoFar = app.download + "voice.wav";
    write(windows.recordedSoFar, "RIFF");
    struct Case {
        const char* method;
        const char* params;
        const char* success;
        const char* error;
    };
    const Case cases[] = {
        {"resumeAudioRecord", "{}", R"({"code":0,"msg":"success","status":"resume"})",
         R"({"code":3,"msg":"audio record resume error!"})"},
        {"cancelRecord", "{}", R"({"code":0,"msg":"success","status":"cancel"})",
         R"({"code":3,"msg":"audio record cancel error!"})"},
        {"resetAudioRecord", "{}", R"({"code":0,"msg":"success","status":"reset"})",
         R"({"code":3,"msg":"audio record reset error!"})"},
        {"setAudioPosition", R"({"position":2.5})", R"({"code":0,"msg":"success","status":"position"})",
         R"({"code":3,"msg":"audio setposition  error!"})"},
    };
    // The rows share one recording, so their order matters: neither a failed operation nor a
    // cancel or reset keeps the later rows from being answered.
    for (const Case& c : cases) {
        windows.succeeds = true;
        EXPECT_EQ(record(c.method, c.params), (std::vector<std::string>{c.success})) << c.method;
        windows.succeeds = false;
        EXPECT_EQ(record(c.method, c.params), (std::vector<std::string>{c.error})) << c.method;
    }
    windows.succeeds = true;
    const std::vector<std::string> paused = record("pauseAudioRecord");
    ASSERT_EQ(paused.size(), 1u);
    // Parsed instead of compared as text, because the url carries a query whose content the test
    // leaves open.
    vqJson pause;
    ASSERT_TRUE(pause.parse(paused[0].c_str()));
    EXPECT_STREQ(pause.getString("status", ""), "pause");
    EXPECT_EQ(pause.getString("name", ""), windows.recordedSoFar);
    EXPECT_EQ(pause.getString("showname", ""), windows.recordedSoFar);
    EXPECT_NE(std::string(pause.getString("url", "")).find("/getlocal/voice.wav?"), std::string::npos);
    // A position that the page leaves out is the start.
    windows.calls.clear();
    record("setAudioPosition");
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"position 0.000000"}));
}

TEST_F(AudioRecord, WithoutARecordingTheOperationsAnswerNothing) {
    for (const char* method : {"pauseAudioRecord", "resumeAudioRecord", "stopAudioRecord", "cancelRecord",
                               "resetAudioRecord", "setAudioPosition"})
        EXPECT_TRUE(record(method, R"({"position":1})").empty()) << method;
    // Silence towards the page is not enough; the recorder must not have been reached either.
    EXPECT_TRUE(windows.calls.empty());
}

TEST_F(AudioRecord, AfterStopTheEncodingIsReportedAndTheFinishedFileOfferedAsAResource) {
    startRecording();
    windows.seconds = 3.5f;
    windows.encodedFile = app.temporary + "tmp9.mp3";
    // The file has to exist, because at 100 percent it is copied into the download folder and then
    // deleted.
    write(windows.encodedFile, "MP3 bytes");
    EXPECT_EQ(record("stopAudioRecord"), (std::vector<std::string>{R"({"code":0,"msg":"success","status":"stop"})"}));
    windows.encodePercent = 40;
    // Progress is reported at intervals: the first step of 0.05 s stays silent, the second brings
    // the total to 0.1 s and with it the 40 percent. The next pair of steps repeats this pattern
    // with 100.
    harness.step(0.05f);
    EXPECT_TRUE(answers().empty());
    harness.step(0.05f);
    EXPECT_EQ(answers(), (std::vector<std::string>{
                             R"({"code":0,"msg":"success","status":"onpercent","percent":40,"duration":3500})"}));
    harness.step(0.05f);
    EXPECT_TRUE(answers().empty());
    windows.encodePercent = 100;
    harness.step(0.05f);
    const std::vector<std::string> finished = answers();
    ASSERT_EQ(finished.size(), 1u);
    vqJson done;
    ASSERT_TRUE(done.parse(finished[0].c_str()));
    EXPECT_EQ(done.getInt("code", -1), 0);
    EXPECT_EQ(done.getInt("percent", 0), 100);
    EXPECT_EQ(done.getInt("duration", 0), 3500);
    // FolderApp builds this name from the kind, its fixed 1 and the extension of tmp9.mp3, so the
    // temporary name does not reach the page.
    EXPECT_STREQ(done.getString("name", ""), "imfile1.mp3");
    EXPECT_STREQ(done.getString("showname", ""), "imfile1.mp3");
    EXPECT_NE(std::string(done.getString("url", "")).find("/getlocal/imfile1.mp3?"), std::string::npos);
    EXPECT_TRUE(fs::exists(app.download + "imfile1.mp3"));
    EXPECT_FALSE(fs::exists(windows.encodedFile));
    // The recording is over: nothing reports any more and the operations answer nothing.
    harness.steps(5, 0.05f);
    EXPECT_TRUE(answers().empty());
    EXPECT_TRUE(record("pauseAudioRecord").empty());
}

TEST_F(AudioRecord, AFailedEncodingIsReportedOnceAndItsFileDeleted) {
    startRecording();
    windows.encodedFile = app.temporary + "tmp9.mp3";
    write(windows.encodedFile, "half");
    windows.encodePercent = -1;
    record("stopAudioRecord");
    // A single step of 0.05 s brings the failure out, whereas 40 percent in the test above needed
    // two.
    harness.step(0.05f);
    EXPECT_EQ(answers(), (std::vector<std::string>{R"({"code":100,"msg":"encode error!","status":"onpercent"})"}));
    EXPECT_FALSE(fs::exists(windows.encodedFile));
    // encodePercent is still -1, so a recording that went on being polled would report the error
    // again.
    harness.steps(3, 0.05f);
    EXPECT_TRUE(answers().empty());
}

TEST_F(AudioRecord, ClosingTheWebViewEndsItsRecording) {
    startRecording();
    windows.level_ = 100;
    // From here on the test judges by the recorder's calls and no longer goes through context, as
    // answers() would.
    manager.CloseWebView(context->GetBrowserId());
    manager.Update();
    harness.steps(10, 0.05f);
    // Closing cancels the recording instead of stopping it, and does so once; the steps above give
    // a second call the chance to appear.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"start 1 8000 16 mp3 wave 1", "cancel"}));
}

// Eight tenths of a second of a tone from the disk microphone, recorded and stopped: the levels while
// recording, then the encoding's end with the MP3 in the download folder.
class AudioRecordOnTheMicrophone : public RecordingPage<MicrophoneWindows> {
protected:
    // Declared before microphone, which is constructed from it.
    const std::vector<int16_t> tone = vqtest::Tone(8000, 0.8);
    vqtest::DiskMicrophone microphone{harness.home().root(), tone};
};

TEST_F(AudioRecordOnTheMicrophone, ARecordingOfTheMicrophoneEndsAsAnMp3InTheDownloadFolder) {
    startRecording();
    std::vector<std::string> reports;
    const auto heard = [&](const char* text) {
        // Each round moves the new answers into reports but searches only the newest, so after a
        // match reports.back() is the answer to parse.
        return harness.stepUntil([&] {
            for (const std::string& answer : answers())
                reports.push_back(answer);
            return !reports.empty() && reports.back().find(text) != std::string::npos;
        });
    };
    ASSERT_TRUE(heard(R"("status":"onupdate")"));
    vqJson update;
    ASSERT_TRUE(update.parse(reports.back().c_str()));
    // The loudness depends on the capture, so only its range is checked. The default of -1 makes a
    // missing field fail.
    EXPECT_GE(update.getInt("volume", -1), 0);
    EXPECT_EQ(record("stopAudioRecord"), (std::vector<std::string>{R"({"code":0,"msg":"success","status":"stop"})"}));
    // Drops the level reports, so that what is found next was answered after the stop.
    reports.clear();
    ASSERT_TRUE(heard(R"("percent":100)"));
    vqJson done;
    ASSERT_TRUE(done.parse(reports.back().c_str()));
    EXPECT_EQ(done.getInt("code", -1), 0);
    EXPECT_GT(done.getInt("duration", 0), 0);
    const std::string name = done.getString("name", "");
    EXPECT_EQ(fs::path(name).extension(), ".mp3");
    std::ifstream copy(app.download + name, std::ios::binary);
    // Starts as zeros, so that a missing or empty file fails the check below.
    std::string head(3, '\0');
    copy.read(head.data(), 3);
    // The file may open with an ID3 tag or directly with a frame, whose first byte is 0xFF.
    // Without the cast that byte would be -1 where char is signed, and never equal 0xFF.
    EXPECT_TRUE(head == "ID3" || static_cast<unsigned char>(head[0]) == 0xFF) << name;
}

class SynthesizeAudio : public AudioRecord {
protected:
    // background comes last here so that it can be left out. The returned answers are those that
    // arrived within the one update of call().
    std::vector<std::string> synthesize(const std::string& video, const std::string& audio,
                                        const std::string& output, const std::string& background = "") {
        return call("theCombineModule", "synthesizeAudio",
                    R"({"video":")" + video + R"(","audio":")" + audio + R"(","bgaudio":")" + background +
                        R"(","output":")" + output + R"("})",
                    "c7");
    }
};

TEST_F(SynthesizeAudio, WithoutAVideoTheTrackIsEncodedToMp3IntoTheDownloadFolder) {
    // Checked first, since without the registered module the call below would have nothing to
    // handle it.
    ASSERT_TRUE(kRegistered);
    const std::string track = app.temporary + "track.wav";
    writeWave(track);
    // The output path comes back unchanged in video although no video was given, while output
    // names the encoded file.
    EXPECT_EQ(synthesize("", track, "/any/out.mp4"),
              (std::vector<std::string>{R"({"code":0,"msg":"success","output":"imfile1.mp3","video":"/any/out.mp4"})"}));
    EXPECT_TRUE(app.combined.empty());
    // Success uses up the track; the failing requests further down leave theirs in place.
    EXPECT_FALSE(fs::exists(track));
    std::ifstream copy(app.download + "imfile1.mp3", std::ios::binary);
    std::string head(3, '\0');
    copy.read(head.data(), 3);
    // An MP3 frame starts with eleven set bits.
    EXPECT_TRUE(head == "ID3" || (static_cast<unsigned char>(head[0]) == 0xFF &&
                                  (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0));
}

TEST_F(SynthesizeAudio, WithAVideoTheCombinerMuxesOnTheNextFrameAndThePageHearsTheOutputsDigest) {
    const std::string track = app.temporary + "track.wav";
    const std::string video = app.download + "clip.mp4";
    const std::string output = app.temporary + "joined.mp4";
    writeWave(track);
    write(video, "video");
    // The clip also serves as the background, so its path appears twice in the line checked below.
    // The update inside call() does not start the combiner yet.
    EXPECT_TRUE(synthesize(video, track, output, video).empty());
    EXPECT_TRUE(app.combined.empty());
    manager.Update();
    ASSERT_EQ(app.combined, (std::vector<std::string>{video + " " + track + " [" + video + "] " + output}));
    // The combiner double writes nothing, so the test supplies the output before it reports
    // success. The file name in the answer is the digest of these three bytes; other content would
    // need another expected name.
    write(output, "abc");
    // The value 1 leaves the job open and the page without an answer, 0 finishes it. The callback
    // therefore has to work more than once.
    app.combineDone(1);
    EXPECT_TRUE(answers().empty());
    app.combineDone(0);
    EXPECT_EQ(answers(), (std::vector<std::string>{R"({"code":0,"msg":"success","output":"imfile1.mp3","video":")"
                                                   "a9993e364706816aba3e25717850c26c9cd0d89d.mp4?local=" +
                                                   output + R"("})"}));
    EXPECT_FALSE(fs::exists(track));
}

TEST_F(SynthesizeAudio, FailuresAnswerCombineErrorAndLeaveThePagesFiles) {
    const std::string track = app.temporary + "track.wav";
    const std::string narrow = app.temporary + "narrow.wav";
    const std::string outside = (harness.home().root() / "outside/track.wav").string();
    const std::string video = app.download + "clip.mp4";
    writeWave(track);
    writeWave(narrow, 8);
    writeWave(outside);
    write(video, "video");
    const std::string error = R"({"code":4,"msg":"combine error!"})";
    struct Case {
        std::string video, audio, output;
    };
    const Case cases[] = {
        {"", narrow, ""},                                      // not 16-bit
        {"", app.temporary + "missing.wav", ""},               // no such file
        {"", outside, ""},                                     // not the page's to name
        {video, track, (harness.home().root() / "outside/o.mp4").string()},
    };
    for (const Case& c : cases) {
        // These requests are refused within the call itself, and the empty combined list below
        // shows that none got as far as the combiner.
        EXPECT_EQ(synthesize(c.video, c.audio, c.output), (std::vector<std::string>{error})) << c.audio;
    }
    EXPECT_TRUE(fs::exists(narrow) && fs::exists(outside) && fs::exists(track));
    EXPECT_TRUE(app.combined.empty());
    // The same video and track with an output in the temporary folder are accepted, so the error
    // that follows comes from the value 2 given to the callback.
    synthesize(video, track, app.temporary + "o.mp4");
    manager.Update();
    // Calling an empty std::function throws, so the test ends here if the job did not start.
    ASSERT_TRUE(app.combineDone);
    app.combineDone(2);
    EXPECT_EQ(answers(), (std::vector<std::string>{error}));
    // The encoded copy goes with the failed job, once the combiner and the frame's pool let it go.
    app.combineDone = nullptr;
    harness.step();
    for (const auto& entry : fs::directory_iterator(app.temporary))
        EXPECT_NE(entry.path().extension(), ".mp3") << entry.path();
}

}  // namespace
