/*
 * Plays a page that calls the speech modules by bridge messages and compares the answers sent back
 * with what the speech doubles were asked to do. A call passes through the web view manager, may
 * wait for a microphone permission or a later frame, and then reaches the page's speech service,
 * the cloud double or the platform's synthesis calls. The derived fixtures switch to the parent
 * edition, where an outcome comes back as a return record matched by type and id, and finally put
 * a real synthesizer behind the platform. Answers and log are emptied as they are read, so the
 * order of the checks matters.
 */
#include "base/vqEdition.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqLockObject.h"
#include "browser/vqNativeAuthPermission.h"
#include "browser/vqPageSpeechServices.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "browser/vqWebViews.h"
#include "platform/win/speech/vqSpeechSynthesizer.h"
#include "runtime/vqReturnRecord.h"
#include "testing/EngineHarness.h"
#include "testing/FakeCloudApi.h"
#include "testing/RecognitionApp.h"
#include "testing/RecordingAppFolders.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingReturnBufs.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/SpeechPlayers.h"
#include "vendor/msc/MscSimulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The host has to match the trusted origin that the fixture sets.
constexpr const char* kPage = "https://school.example.com/app/index.html";
// The same pair goes to the application's speech settings and to the cloud double, so both sides
// of a request agree on it.
constexpr const char* kSecretId = "AKIDtest0123456789abcdefghijklmnopqr";
constexpr const char* kSecretKey = "testsecretkey0123456789abcdefghi";

// The evaluation provider and the voice as the pages reach them, recording what they were asked.
class RecordingPageSpeech : public vqPageSpeechServices {
public:
    bool HasEvaluationProvider() override { return provider; }
    bool IsEvaluationProviderInitialised() override { return initialised; }
    // An uninitialised provider refuses without logging or storing anything. The page is held
    // weakly, so attaching does not keep it alive, and a later attach replaces both page and
    // callback.
    bool AttachEvaluation(std::weak_ptr<vqSpeechPage> attached, const std::string& callbackId) override {
        if (!initialised)
            return false;
        page = std::move(attached);
        callback = callbackId;
        log.push_back("attach " + callbackId);
        return true;
    }
    bool StartEvaluation(const std::string& request) override {
        log.push_back("start " + request);
        return true;
    }
    // The message is logged before the page is looked up, so a delivery shows in the log even when
    // no page is attached or it has gone; the call then returns false.
    bool DeliverEvaluationResult(vqJson* message) override {
        std::string text;
        message->toString(&text);
        log.push_back("deliver " + text);
        std::shared_ptr<vqSpeechPage> held = page.lock();
        return held && held->ReturnResult(callback, message);
    }
    // Set by the tests alone: StartEvaluation logs its request but does not change this.
    bool HasEvaluationStarted() override { return started; }
    bool StopEvaluation() override {
        log.push_back("stop");
        return true;
    }
    bool PrepareVoice() override {
        log.push_back("prepare voice");
        return true;
    }
    bool Speak(const std::string& text) override {
        log.push_back("speak " + text);
        return true;
    }
    void StopVoice() override { log.push_back("stop voice"); }

    bool provider = true;
    bool initialised = true;
    bool started = false;
    std::weak_ptr<vqSpeechPage> page;
    std::string callback;
    std::vector<std::string> log;
};

// The server's key-value store answers at once from its table; a key it does not hold is empty.
class SpeechApp : public vqtest::RecognitionApp {
public:
    // The answer runs before this returns, so a caller must be ready for it inside its own call.
    // Looking up an unknown key adds an empty entry, which gives the pointer passed on something
    // to point at.
    bool GetServerValue(const char* key, cocos2d::CCObject* target, SEL_ServerValue answer, void* userData) override {
        askedKeys.push_back(key);
        (target->*answer)(0, userData, store[key].c_str());
        return true;
    }
    std::map<std::string, std::string> store;
    std::vector<std::string> askedKeys;
};

// The recorder's platform with the offline synthesis calls answering the ids (or failures) the test gives.
class SynthesisPlatform : public vqtest::RecorderPlatform {
public:
    int speechSynthesizerInit(const std::string& json) override { return answer("init", json); }
    int speechSynthesizerSetSetting(const std::string& json) override { return answer("settings", json); }
    int speechSynthesizerSpeek(const std::string& json) override { return answer("speak", json); }
    int speechSynthesizerClose(const std::string& json) override { return answer("close", json); }

    std::vector<int> synthesisAnswers;  // taken in order; 0 once used up
    std::vector<std::string> synthesisCalls;
    // When set, answers every call in place of synthesisAnswers.
    std::function<int(const std::string& name, const std::string& json)> answerWith;

private:
    // Each call is logged first. Then `answerWith` decides if it is set, otherwise the next queued
    // number is taken: with {5, 6} the calls return 5, 6 and then 0.
    int answer(const std::string& name, const std::string& json) {
        synthesisCalls.push_back(name + " " + json);
        if (answerWith)
            return answerWith(name, json);
        if (synthesisAnswers.empty())
            return 0;
        const int next = synthesisAnswers.front();
        synthesisAnswers.erase(synthesisAnswers.begin());
        return next;
    }
};

class SpeechModules : public ::testing::Test {
protected:
    // The registrations are members and so are already in force when this body opens the web view.
    // Settings and the download folder are put in place before that as well.
    SpeechModules() {
        app.trusted.origins = {"school.example.com"};
        app.download = harness.home().root() / "download";
        fs::create_directories(app.download);
        app.speech("cloud_secret_id", kSecretId);
        app.speech("cloud_secret_key", kSecretKey);
        app.speech("cloud_app_id", "1300000001");
        app.speech("recognition_endpoint", cloud.baseUrl());
        app.speech("recognition_stream_endpoint", cloud.baseUrl());
        context = manager.OpenWebView(0, kPage, nullptr, true, true, 0, true, false, 0, 0);
        manager.OnPageText(context->GetBrowserId(), nullptr, R"({"type":5,"url":"https://school.example.com/a"})");
    }
    ~SpeechModules() override {
        // The pending permission goes first, then the client stops, both while the doubles are
        // still registered.
        GetNativeAuthPermission()->Cancel();
        app.StopClient();
    }

    // The page calls a method (answered at once or on a later frame).
    void call(const std::string& module, const std::string& method, const std::string& params,
              const std::string& callback = "c1") {
        // Empty `params` leave the member out of the message altogether, which is not the same as
        // passing "{}". For "endEvalute" with no params the text ends with "method":"endEvalute"}
        // and nothing more.
        const std::string text = R"({"type":1,"callback":")" + callback + R"(","module":")" + module +
                                 R"(","method":")" + method + R"(")" + (params.empty() ? "" : R"(,"params":)" + params) +
                                 "}";
        manager.OnPageText(context->GetBrowserId(), kPage, text.c_str());
        // One frame only. Work that a module puts off to the next frame has not run when this
        // returns and needs a further Update.
        manager.Update();
    }
    // Takes the answers away as it reads them, so each check sees only what came since the last
    // one. It reads the page the fixture opened, even if another has been opened since.
    std::vector<std::string> answers() { return platform.takeAnswers(context->GetBrowserId()); }
    std::vector<std::string> takeLog() { return std::exchange(speech.log, {}); }
    // Answers the platform's permission question that is waiting.
    void answerPermission(bool granted) {
        ASSERT_FALSE(platform.permissionRequests.empty());
        // Answers the newest question; older ones stay in the list.
        GetNativeAuthPermission()->OnPlatformAnswer(platform.permissionRequests.back(),
                                                    granted ? R"({"permission":true})" : R"({"permission":false})");
    }

    vqtest::EngineHarness harness;
    SpeechApp app;
    SynthesisPlatform platform;
    RecordingPageSpeech speech;
    vqtest::RecordingDialogs dialogs;
    // Registrations follow the doubles they point at, and the web views follow the registrations.
    // Destruction runs the other way, so the web views go while the services can still be reached.
    vqtest::ScopedAppServices appRegistration{&app};
    vqtest::ScopedService<CPlatformInterface> platformRegistration{&platform};
    vqtest::ScopedService<vqPageSpeechServices> speechRegistration{&speech};
    vqtest::ScopedService<vqDialogServices> dialogsRegistration{&dialogs};
    vqtest::FakeCloudApi cloud{kSecretId, kSecretKey};
    vqWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistration{&webViews};
    vqWebViewManager& manager = webViews.GetManager();
    vqWebViewContext* context = nullptr;
};

TEST_F(SpeechModules, InitialisingAnEvaluationAnswersWhetherTheProviderCanTakeIt) {
    struct Case {
        bool provider;
        bool initialised;
        std::vector<std::string> answers;
    };
    // A missing provider is reported ahead of one that is not initialised. When the provider can
    // take the page, the call itself answers nothing.
    const Case cases[] = {
        {false, false, {R"(c1 {"code":101,"status":100,"msg":"no provider!"})"}},
        {true, false, {R"(c1 {"code":102,"status":100,"msg":"provider not initialize!"})"}},
        {true, true, {}},
    };
    for (const Case& c : cases) {
        speech.provider = c.provider;
        speech.initialised = c.initialised;
        call("speechInfo", "initEvalute", "{}");
        EXPECT_EQ(answers(), c.answers) << c.provider << c.initialised;
    }
    // The attached provider answers the page's callback itself.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"attach c1"}));
    vqJson report;
    report.parse(R"({"code":0,"status":100})");
    speech.DeliverEvaluationResult(&report);
    EXPECT_EQ(answers(), (std::vector<std::string>{R"(c1 {"code":0,"status":100})"}));

    // A call without params does nothing at all: no answer and no second attach. The log holds
    // only the delivery made by the test just above.
    call("speechInfo", "initEvalute", "", "c2");
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"deliver {\"code\":0,\"status\":100}"}));
}

TEST_F(SpeechModules, AReadingStartsWhenTheMicrophoneIsGrantedWithThePagesLatestRequest) {
    // Holds the permission question open, so that a second request can arrive while the first is
    // still waiting.
    platform.grantAtOnce = false;
    call("speechInfo", "startEvalute", R"({"text":"one"})");
    call("speechInfo", "startEvalute", R"({"text":"two"})");
    manager.Update();
    // The second question waits behind the first, which the later request rides on.
    ASSERT_EQ(platform.permissionRequests.size(), 1u);
    answerPermission(true);
    // One grant starts one reading, and with the later text: "one" is never started.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{R"(start {"text":"two"})"}));

    call("speechInfo", "startEvalute", R"({"text":"three"})");
    manager.Update();
    // A refusal goes out through the provider's result path, so it shows up as a "deliver" in the
    // log. No page was attached in this test, so the log is the place to look.
    answerPermission(false);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{R"(deliver {"code":100,"msg":"denied!"})"}));

    // The provider is checked again after the grant. The message is the one initEvalute gives, but
    // the status here is 0 and not 100.
    speech.initialised = false;
    call("speechInfo", "startEvalute", R"({"text":"four"})");
    manager.Update();
    answerPermission(true);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{R"(deliver {"code":102,"status":0,"msg":"provider not initialize!"})"}));
}

TEST_F(SpeechModules, EndingAnEvaluationNeedsOneThatStarted) {
    call("speechInfo", "endEvalute", "{}");
    EXPECT_EQ(answers(), (std::vector<std::string>{R"(c1 {"code":1,"msg":"invalid params"})"}));
    EXPECT_TRUE(takeLog().empty());
    // Starting is not simulated, so the flag is set by hand. It stays set for the last call, which
    // still does nothing because it has no params.
    speech.started = true;
    call("speechInfo", "endEvalute", "{}");
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"stop"}));
    call("speechInfo", "endEvalute", "");
    EXPECT_TRUE(answers().empty());
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(SpeechModules, ARecordedFileThePageMayReadIsRecognisedInsteadOfTheMicrophone) {
    cloud.onAction("SentenceRecognition", [](const vqtest::FakeCloudApi::Params&) {
        return std::string(R"({"Result":"hello there"})");
    });
    // The file lies in the download folder and is named without a path. "realtime" is set as well,
    // to show that a named file still wins over the microphone.
    ASSERT_TRUE(vq_write_file((app.download / "read.mp3").string().c_str(), "mp3", 3));
    call("speechInfo", "startRecognise", R"({"resname":"read.mp3","realtime":true})", "r1");
    // The cloud answer does not arrive within a single call, so engine and page are stepped
    // together until a text is there. The condition runs the page's frames itself.
    ASSERT_TRUE(harness.stepUntil([&] {
        manager.Update();
        return !platform.windows[context->GetBrowserId()].pageTexts.empty();
    }));
    EXPECT_EQ(answers(), (std::vector<std::string>{R"(r1 {"code":0,"msg":"success","res":{"status":2,"text":"hello there"}})"}));
    EXPECT_TRUE(platform.format.empty()) << "the microphone was opened";

    // A file outside what the page may read is neither read nor sent.
    ASSERT_TRUE(vq_write_file((harness.home().root() / "secret.mp3").string().c_str(), "mp3", 3));
    call("speechInfo", "startRecognise", R"({"resname":")" + (harness.home().root() / "secret.mp3").string() + "\"}",
         "r2");
    EXPECT_EQ(answers(), (std::vector<std::string>{R"(r2 {"result":1,"msg":"invalid params"})"}));
    // The count is still one, from the first file, so nothing was sent for the second.
    EXPECT_EQ(cloud.accepted().size(), 1u);

    // Recognising a file depends on the microphone permission too: refused, even the readable file
    // gets no further than "denied!".
    platform.grantAtOnce = false;
    call("speechInfo", "startRecognise", R"({"resname":"read.mp3"})", "r3");
    manager.Update();
    answerPermission(false);
    EXPECT_EQ(answers(), (std::vector<std::string>{R"(r3 {"code":100,"msg":"denied!"})"}));
}

TEST_F(SpeechModules, ClosingTheWebViewStopsItsLiveRecognitionAndItsEvaluation) {
    call("speechInfo", "startEvalute", R"({"text":"one"})");
    call("speechInfo", "startRecognise", R"({"realtime":false})", "r1");
    manager.Update();
    EXPECT_EQ(platform.format, "1/8000/16");
    // Ending the recognition stops the recorder once and sends no answer of its own, neither for
    // "r1" nor for "r2".
    call("speechInfo", "endRecognise", "{}", "r2");
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(platform.stops, 1);
    // Drops the log of the started reading, so that the last check sees only what closing the web
    // view causes.
    takeLog();

    call("speechInfo", "startRecognise", "{}", "r3");
    manager.Update();
    // A second recognition is running at this point. Closing cancels the recorder, where
    // endRecognise stopped it, and the evaluation gets its "stop" although `started` was never set
    // here.
    manager.CloseWebView(context->GetBrowserId());
    EXPECT_EQ(platform.cancels, 1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"stop"}));
}

TEST_F(SpeechModules, AWordIsTranslatedFromTheServersStore) {
    // The key is a fixed prefix followed by the word as the page gave it.
    app.store["vqapp_special_english_word_apple"] = R"({"cn":"苹果","phonetic":"ˈæpl"})";
    app.store["vqapp_special_english_word_broken"] = "not json";
    app.store["vqapp_special_english_word_list"] = "[1,2]";
    struct Case {
        std::string params;
        std::string answer;
        bool asked;
    };
    // `asked` tells two kinds of failure apart: the server was asked and had nothing usable, or
    // the word was turned away first. "[1,2]" is valid JSON but no object, so it fails like broken
    // text. A word of 65 characters or with a line break is never asked for, and an empty or
    // missing one gets the "result" form of the error.
    const Case cases[] = {
        {R"({"word":"apple"})", R"(c1 {"code":0,"msg":"success","data":{"cn":"苹果","phonetic":"ˈæpl"}})", true},
        {R"({"word":"pear"})", R"(c1 {"code":1,"msg":"error!"})", true},
        {R"({"word":"broken"})", R"(c1 {"code":1,"msg":"error!"})", true},
        {R"({"word":"list"})", R"(c1 {"code":1,"msg":"error!"})", true},
        {R"({"word":"a&key=other"})", R"(c1 {"code":1,"msg":"error!"})", true},
        {R"({"word":")" + std::string(65, 'w') + "\"}", R"(c1 {"code":1,"msg":"error!"})", false},
        {R"({"word":"line\nbreak"})", R"(c1 {"code":1,"msg":"error!"})", false},
        {R"({"word":""})", R"(c1 {"result":1,"msg":"invalid params"})", false},
        {"{}", R"(c1 {"result":1,"msg":"invalid params"})", false},
    };
    for (const Case& c : cases) {
        app.askedKeys.clear();
        call("speechInfo", "getTranslationFromWord", c.params);
        EXPECT_EQ(answers(), (std::vector<std::string>{c.answer})) << c.params;
        EXPECT_EQ(app.askedKeys.size(), c.asked ? 1u : 0u) << c.params;
    }
}

TEST_F(SpeechModules, TheSynthesizersCallsRunOnTheNextFrameInOrderAndAllAnswerSuccess) {
    // The frame inside call() only takes in the message; the voice is prepared on the Update
    // below.
    call("SpeechSynthesizer", "init", "{}", "s0");
    EXPECT_TRUE(takeLog().empty());
    manager.Update();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"prepare voice"}));
    // Throws away the answer to "s0", so that the next check starts empty.
    answers();

    // Read at once and stopped in the same frame: both run on the next one, in order.
    manager.OnPageText(context->GetBrowserId(), kPage,
                       R"({"type":1,"callback":"s1","module":"SpeechSynthesizer","method":"speek","params":{"info":{"text":"one|two"}}})");
    manager.OnPageText(context->GetBrowserId(), kPage,
                       R"({"type":1,"callback":"s2","module":"SpeechSynthesizer","method":"close","params":{}})");
    // The first Update takes in both messages and the second runs them. The order in the log shows
    // that the stop does not overtake the reading.
    manager.Update();
    EXPECT_TRUE(takeLog().empty());
    manager.Update();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"speak one|two", "stop voice"}));
    const std::string success = R"({"code":0,"msg":"success"})";
    EXPECT_EQ(answers(), (std::vector<std::string>{"s1 " + success, "s2 " + success}));

    // Settings leave no mark on the application's voice, and "speek" without a text speaks
    // nothing, yet both answer success. "s5" has no params and gets no answer at all.
    call("SpeechSynthesizer", "settings", R"({"rate":3})", "s3");
    call("SpeechSynthesizer", "speek", "{}", "s4");
    call("SpeechSynthesizer", "speek", "", "s5");
    manager.Update();
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(answers(), (std::vector<std::string>{"s3 " + success, "s4 " + success}));
}

// The parent program hands each call to the platform's offline synthesis; the page hears the platform's
// outcome when it arrives under the request id, or a failure at once.
class OfflineSpeechModules : public SpeechModules {
protected:
    // The platform posts an outcome; the registry offers it to the top page's worker.
    bool post(int type, int id, const std::string& text) {
        // Returns whether somebody took the record, which is how the tests see if a waiter was
        // registered.
        vqReturnRecord buf;
        buf.type = type;
        buf.id = id;
        buf.hasData = true;
        buf.data = text;
        return manager.ForwardReturnBuf(buf);
    }
    // The page calls and the call runs on the next frame.
    void callAndRun(const std::string& method, const std::string& params, const std::string& callback) {
        call("SpeechSynthesizer", method, params, callback);
        // call() has run one frame; this second one carries out the call, so the platform has its
        // request and any waiter is in place on return.
        manager.Update();
    }

    // Members of a derived class are built after the base constructor has run, so the page is
    // already open when the edition changes.
    vqEdition::ScopedForTest edition{Edition::Parent};
};

TEST_F(OfflineSpeechModules, EachMethodReachesItsPlatformCallWithTheParameters) {
    // Numbers from 1 up are request ids, one for each call, so every page call here is left
    // waiting for its outcome.
    platform.synthesisAnswers = {1, 2, 3, 4};
    callAndRun("init", "{}", "s1");
    callAndRun("settings", R"({"settings":{"voicePeople":1}})", "s2");
    callAndRun("speek", R"({"info":{"text":"ni hao"}})", "s3");
    callAndRun("close", "{}", "s4");
    // The parameters arrive as the same JSON text the page sent.
    EXPECT_EQ(platform.synthesisCalls,
              (std::vector<std::string>{"init {}", R"(settings {"settings":{"voicePeople":1}})",
                                        R"(speak {"info":{"text":"ni hao"}})", "close {}"}));
    EXPECT_TRUE(takeLog().empty()) << "the application's voice is not used";
    EXPECT_TRUE(answers().empty()) << "nothing is sent before the outcomes arrive";
}

TEST_F(OfflineSpeechModules, AFailedCallAnswersAtOnceAndWaitsForNothing) {
    const std::string failed = R"({"code":-1,"msg":"invoke failed!"})";
    struct Case {
        int platformAnswer;
        const char* expected;  // the answer at once, "" for none
    };
    // -1 and 0 both mean that the platform did not take the request; 7 is an id to wait for.
    for (const Case& c : {Case{-1, "s1 "}, Case{0, "s1 "}, Case{7, ""}}) {
        SCOPED_TRACE(c.platformAnswer);
        platform.synthesisAnswers = {c.platformAnswer};
        callAndRun("speek", R"({"info":{"text":""}})", "s1");
        const std::vector<std::string> now = answers();
        if (*c.expected)
            EXPECT_EQ(now, (std::vector<std::string>{c.expected + failed}));
        else
            EXPECT_TRUE(now.empty());
        // For 7 the post must be taken, as a waiter holds that id. For -1 and 0 it must be turned
        // down, which shows that a failed call leaves no waiter behind.
        EXPECT_EQ(c.platformAnswer >= 1, post(4400, c.platformAnswer, R"({"code":0,"msg":"sucess"})"))
            << "only a registered waiter takes the outcome";
        // Clears the answer that the outcome for 7 brings.
        answers();
    }
}

TEST_F(OfflineSpeechModules, EachWaiterAnswersOnlyItsOwnOutcome) {
    // "a" waits under id 5 and "b" under 6. An outcome is taken only when both the kind and the id
    // fit.
    platform.synthesisAnswers = {5, 6};
    callAndRun("speek", R"({"info":{"text":"one"}})", "a");
    callAndRun("speek", R"({"info":{"text":"two"}})", "b");
    EXPECT_FALSE(post(4400, 9, R"({"code":0,"msg":"sucess"})")) << "an id nobody waits for";
    EXPECT_FALSE(post(4401, 5, R"({"code":0,"msg":"sucess"})")) << "the id under another kind";
    EXPECT_TRUE(answers().empty());
    // The later request hears first, so the answers follow the arrival of the outcomes and not the
    // order of the calls. A failed playback is reported inside "result", while the outer code
    // stays 0.
    EXPECT_TRUE(post(4400, 6, R"({"code":-3,"msg":"error when play!"})"));
    EXPECT_TRUE(post(4400, 5, R"({"code":0,"msg":"sucess"})"));
    EXPECT_FALSE(post(4400, 5, R"({"code":0,"msg":"sucess"})")) << "a waiter answers once";
    EXPECT_FALSE(post(4400, 0, "")) << "kind 4400 is not taken without a waiter";
    EXPECT_EQ(answers(), (std::vector<std::string>{
                             R"(b {"code":0,"msg":"success","result":{"code":-3,"msg":"error when play!"}})",
                             R"(a {"code":0,"msg":"success","result":{"code":0,"msg":"sucess"}})"}));
}

TEST_F(OfflineSpeechModules, APageThatIsNoLongerOnTopHearsNoOutcome) {
    platform.synthesisAnswers = {4};
    callAndRun("speek", R"({"info":{"text":"one"}})", "a");
    // The second page is now on top. The waiter for id 4 belongs to the first, so the outcome
    // finds no taker, and the first page's answers stay empty.
    vqWebViewContext* later = manager.OpenWebView(0, kPage, nullptr, true, true, 0, true, false, 0, 0);
    ASSERT_NE(nullptr, later);
    EXPECT_FALSE(post(4400, 4, R"({"code":0,"msg":"sucess"})"));
    EXPECT_TRUE(answers().empty());
}

// The empty result object is written as nothing, as every empty object of the bridge's answers is.
TEST_F(OfflineSpeechModules, AnOutcomeThatIsNotAnObjectAnswersSuccessWithoutAResult) {
    for (const char* text : {"not json", "[1,2]", ""}) {
        SCOPED_TRACE(text);
        // The same id can serve in every pass because the waiter is gone once it has answered.
        platform.synthesisAnswers = {3};
        callAndRun("close", "{}", "c");
        ASSERT_TRUE(post(4400, 3, text));
        EXPECT_EQ(answers(), (std::vector<std::string>{R"(c {"code":0,"msg":"success"})"}));
    }
}

// The platform's offline synthesis itself behind the page: the speech library's simulator, scripted
// players, and the application's frame that hands each posted outcome to the top page.
class PageSpeechFlow : public OfflineSpeechModules {
protected:
    // Puts a real synthesizer behind the platform double. Its request ids count up from 1, so none
    // is mistaken for a failure, and it shares the fixture's lock, which is declared before it and
    // so outlives it.
    PageSpeechFlow() {
        vendor::msc::SetSimulatorScript("{}");
        vqSpeechSynthesizer::Setup setup{vendor::msc::SimulatorCalls(), "", [this] { return nextId++; }};
        synthesizer = std::make_unique<vqSpeechSynthesizer>(std::move(setup), lock);
        // Routes the platform's calls by name. "close" is the only other name the double passes
        // on, so it needs no test of its own.
        platform.answerWith = [this](const std::string& name, const std::string& json) {
            if (name == "init")
                return synthesizer->Init(json);
            if (name == "settings")
                return synthesizer->SetSetting(json);
            if (name == "speak")
                return synthesizer->Speek(json);
            return synthesizer->Close(json);
        };
    }
    // Ends the synthesizer while the lock, the players and the registrations still exist.
    ~PageSpeechFlow() override { synthesizer.reset(); }

    // Waits (bounded) for the next outcome and hands it to the page as the application's frame does.
    void deliverNextOutcome() {
        // `delivered` counts the outcomes already handed on: at 0 this waits for a first one, at 3
        // for a fourth. An outcome posted early is therefore not skipped.
        const size_t next = delivered + 1;
        ASSERT_TRUE(posted.waitFor(
            [&](const std::vector<vqtest::PostedReturnBuf>& all) { return all.size() >= next; }));
        const vqtest::PostedReturnBuf buf = posted.posted()[delivered++];
        // The page must already be waiting for this id, so the call that causes the outcome has to
        // run first.
        EXPECT_TRUE(post(buf.type, buf.id, buf.text()));
    }

    vqtest::RecordingReturnBufs<> posted;
    vqtest::ScopedService<vqReturnBufServices> postedRegistered{&posted};
    vqtest::RecordingAppFolders folders{harness.home().root().string()};
    vqtest::ScopedService<vqAppFolderServices> foldersRegistered{&folders};
    vqtest::SpeechPlayers players;
    vqtest::ScopedService<vqMediaToolsServices> playersRegistered{&players};
    vqLockObject lock;
    int nextId = 1;
    size_t delivered = 0;
    std::unique_ptr<vqSpeechSynthesizer> synthesizer;
};

// A page speaks three texts, one after the other's outcome; each answer carries its own text's outcome.
TEST_F(PageSpeechFlow, APageSpeaksThreeTextsAndHearsEachOutcomeInOrder) {
    // One entry for each text, in order: the second playback fails, which is what makes "b"
    // different below.
    players.script({vqtest::Playback::Ends, vqtest::Playback::Fails, vqtest::Playback::Ends});
    callAndRun("init", "{}", "i");
    // A failed ASSERT inside the helper only leaves the helper; the macro carries the stop over to
    // this test.
    ASSERT_NO_FATAL_FAILURE(deliverNextOutcome());
    for (const char* callback : {"a", "b", "c"}) {
        // The callback letter closes the text, so the three texts differ: "ni hao a", "ni hao b"
        // and "ni hao c".
        callAndRun("speek", std::string(R"({"info":{"text":"ni hao )") + callback + R"("}})", callback);
        ASSERT_NO_FATAL_FAILURE(deliverNextOutcome());
    }
    callAndRun("close", "{}", "z");
    ASSERT_NO_FATAL_FAILURE(deliverNextOutcome());
    const std::string played = R"({"code":0,"msg":"success","result":{"code":0,"msg":"sucess"}})";
    // Five calls give five answers in the order they were made. The failure of "b" shows only in
    // its own result and does not keep "c" from playing.
    EXPECT_EQ(answers(), (std::vector<std::string>{
                             "i " + played, "a " + played,
                             R"(b {"code":0,"msg":"success","result":{"code":-3,"msg":"error when play!"}})",
                             "c " + played, "z " + played}));
    const std::vector<vqtest::SpeechPlayers::Opened> opened = players.opened();
    // Init and close open no player, so three texts make three files; the failed one was opened
    // too.
    ASSERT_EQ(opened.size(), 3u);
    for (const vqtest::SpeechPlayers::Opened& file : opened)
        EXPECT_TRUE(file.wave16kMono);
}

}  // namespace
