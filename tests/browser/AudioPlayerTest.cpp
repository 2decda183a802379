/*
 * Checks the AudioPlayer module from the page's call to the status reports it gets back, with
 * stepped fake players in place of real decoding. A call queues work or answers at once through
 * manager.Update(), while tick() runs an engine step in which sounds start, carry out commands and
 * report positions. Fake players finish a pause, resume or seek only at settle(), so the usual
 * order is call, tick, settle, tick, and the report comes with the last tick. Reading the answers
 * empties them, so each comparison covers what came since the last one.
 */
#include "base/vqJson.h"
#include "browser/modules/vqJSAudioObjectManager.h"
#include "browser/modules/vqExportJSModules.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "platform/win/vqMediaToolsServices.h"
#include "runtime/vqResourcePlaceServices.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Its host is the one listed in app.trusted.origins; the two have to match for the page's calls to
// be accepted.
constexpr const char* kTrustedPage = "https://school.example.com/app/index.html";

// Players whose state the test moves on: a pause or seek asked of one takes effect at settle().
class SteppedPlayers : public vqMediaToolsServices {
public:
    // Kept by the owner and not by the player, so a test can prepare it before the open and still
    // read it after the player is gone.
    struct State {
        bool opens = true;
        bool paused = false;
        // The latest request, which becomes paused at settle(). Until then the player still
        // reports its old state.
        bool wantsPause = false;
        bool seeking = false;
        bool atEnd = false;
        bool error = false;
        bool closed = false;
        // In seconds, as is duration; the page receives milliseconds.
        double position = 0;
        double duration = 0;
        std::vector<std::string> calls;
        // Finishes everything asked so far. A seek ends here as well, in whatever pause state was
        // last wanted.
        void settle() {
            paused = wantsPause;
            seeking = false;
        }
    };
    class Player : public ff::FFVideo {
    public:
        explicit Player(SteppedPlayers& owner) : owner_(owner) {}
        bool Open(const std::string& path) override {
            // Finds the state by file name, creating it if the test has not. std::map keeps its
            // elements in place, so the pointer stays valid while other sounds are opened. The
            // other methods use this pointer, so Open() has to come first.
            state_ = &owner_.states[fs::path(path).filename().string()];
            return state_->opens;
        }
        void Close() override { state_->closed = true; }
        double GetPosition() override { return state_->position; }
        double GetDuration() override { return state_->duration; }
        void Seek(double seconds) override {
            // Recorded in whole milliseconds, the unit the page uses in setPos.
            state_->calls.push_back("seek " + std::to_string(static_cast<int>(seconds * 1000)));
            state_->seeking = true;
        }
        void Pause() override {
            state_->calls.push_back("pause");
            state_->wantsPause = true;
        }
        void Resume() override {
            state_->calls.push_back("resume");
            state_->wantsPause = false;
        }
        void SetVolume(float) override {}
        float GetVolume() override { return 1; }
        std::string GetUrl() override { return ""; }
        bool IsOpened() override { return true; }
        // A seeking player counts as neither playing nor, unless it was paused before, as paused.
        bool IsPlaying() override { return !state_->paused && !state_->seeking; }
        bool IsPaused() override { return state_->paused; }
        bool IsSeeking() override { return state_->seeking; }
        bool IsAtEnd() override { return state_->atEnd; }
        bool HasError() override { return state_->error; }

    private:
        SteppedPlayers& owner_;
        State* state_ = nullptr;
    };
    // Players of the same file share one State, so the tests that play several sounds give each
    // its own file.
    std::unique_ptr<ff::FFVideo> CreateVideo() override { return std::make_unique<Player>(*this); }

    std::map<std::string, State> states;  // by file name
};

// Sounds cached as "audio:<name>" in the cache folder, which the local server also serves.
class CacheApp : public vqtest::RecordingWebPageApp, public vqResourcePlaceServices {
public:
    // Must end with a slash, because the file name is appended to it directly.
    std::string cache;
    vqLocalServerPlaces places;
    vqLocalServerPlaces GetLocalServerPlaces() override { return places; }
    bool LocateDownload(const std::string& reference, const std::string&, int, vqDownloadPlace* place) override {
        if (reference.rfind("audio:", 0) != 0)
            return false;
        // Turns "audio:a.mp3" into the cache folder plus "a.mp3". It does not look whether the
        // file exists, which is how missing.mp3 gets a place but fails later.
        place->localPath = cache + reference.substr(6);
        return true;
    }
};

// Sets up a home folder, fake services and one open page; openPage() adds further web views for
// tests about separation between pages.
class AudioPlayer : public ::testing::Test {
protected:
    AudioPlayer() {
        EXPECT_TRUE(vqRegisterModuleClasses());
        app.trusted.origins = {"school.example.com"};
        const fs::path root = harness.home().root();
        fs::create_directories(root / "cache");
        fs::create_directories(root / "outside");
        app.cache = (root / "cache").string() + "/";
        app.places.rootDir = root.string() + "/";
        // Only the cache folder is a local root. The outside folder lies under rootDir but is not
        // listed, so its file serves as one a page may not name.
        app.places.localRoots = {app.cache};
        // The content is a mere placeholder, since the fake players never read it; what counts is
        // that the files exist.
        for (const char* name : {"a.mp3", "b.mp3", "noise.mp3"})
            std::ofstream(root / "cache" / name) << "ID3";
        std::ofstream(root / "outside/c.mp3") << "ID3";
        // Last, so the page opens with the trusted host, the places and the files already set.
        page = openPage();
    }

    vqWebViewContext* openPage() {
        vqWebViewContext* context = manager.OpenWebView(0, kTrustedPage, nullptr, true, true, 0, true, false, 0, 0);
        manager.OnPageText(context->GetBrowserId(), nullptr,
                           (R"({"type":5,"url":")" + std::string(kTrustedPage) + R"("})").c_str());
        return context;
    }
    // The answers the page got since the last look, as their params.
    std::vector<std::string> answers(vqWebViewContext* context = nullptr) {
        // A reference, so that the clear below empties the window's own list.
        std::vector<std::string>& texts = windows.windows[(context ? context : page)->GetBrowserId()].pageTexts;
        std::vector<std::string> params;
        for (const std::string& text : texts) {
            // The search text is 9 characters long, and the 10 also drops the message's closing
            // brace. For {"params":{}} the match is at 1 and the length 13, which leaves 2
            // characters: {}. This relies on params being the last field.
            const size_t at = text.find("\"params\":");
            params.push_back(at == std::string::npos ? text : text.substr(at + 9, text.size() - at - 10));
        }
        texts.clear();
        return params;
    }
    // Returns every answer not yet read, including reports left over from earlier ticks, so tests
    // call answers() first when those would get in the way.
    std::vector<std::string> call(const std::string& method, const std::string& params,
                                  vqWebViewContext* context = nullptr) {
        context = context ? context : page;
        const std::string text = R"({"type":1,"callback":"s1","module":"AudioPlayer","method":")" + method +
                                 R"(","params":)" + params + "}";
        manager.OnPageText(context->GetBrowserId(), kTrustedPage, text.c_str());
        // Delivers the page's message without an engine step, so a sound opened here has not
        // started yet.
        manager.Update();
        return answers(context);
    }
    // Opens a sound and gives its id.
    std::string open(const std::string& res, vqWebViewContext* context = nullptr) {
        // The first report carries the id even when the sound fails afterwards, so this also works
        // for missing.mp3.
        const std::vector<std::string> loading = call("open", R"({"res":")" + res + R"("})", context);
        EXPECT_FALSE(loading.empty());
        vqJson report;
        if (loading.empty() || !report.parse(loading[0].c_str()))
            return "";
        return report.getString("id", "");
    }
    // Builds the report as exact text, so the field order matters. A negative pos leaves the field
    // out, as in reports that carry no position.
    std::string status(const std::string& id, const char* status, int pos = -1, int code = 0,
                       const char* message = "success") {
        return R"({"code":)" + std::to_string(code) + R"(,"msg":")" + message + R"(","status":")" + status + "\"" +
               (pos >= 0 ? ",\"pos\":" + std::to_string(pos) : std::string()) + R"(,"id":")" + id + "\"}";
    }
    void tick() { harness.step(0.1f); }

    // The order of these members matters: the fakes come before their registrations and the
    // manager after both. Destruction runs backwards, so the web views go while the services they
    // use are still registered.
    vqtest::EngineHarness harness;
    vqtest::RecordingWebWindows windows;
    CacheApp app;
    SteppedPlayers players;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    vqtest::ScopedService<vqMediaToolsServices> playersRegistration{&players};
    vqWebViewManager manager;
    vqWebViewContext* page = nullptr;
};

TEST_F(AudioPlayer, ACachedSoundLoadsStartsOnTheFirstTickAndReportsItsRisingPosition) {
    const std::string id = open("audio:a.mp3");
    ASSERT_FALSE(id.empty());
    SteppedPlayers::State& player = players.states["a.mp3"];
    // open() has already taken the loading report, so the start is the first thing left to see.
    tick();
    // No command waits after the start: the position follows in the same tick.
    EXPECT_EQ(answers(), (std::vector<std::string>{status(id, "start"), status(id, "playing", 0)}));
    player.position = 0.25;
    tick();
    // 350.4 milliseconds are reported as 350.
    player.position = 0.3504;
    tick();
    EXPECT_EQ(answers(), (std::vector<std::string>{status(id, "playing", 250), status(id, "playing", 350)}));
    player.duration = 1.5;
    player.atEnd = true;
    tick();
    // A second tick at the end must not repeat the closed report.
    tick();
    EXPECT_EQ(answers(), (std::vector<std::string>{status(id, "closed")}));
    // The player goes only with the object: closing it after the end says "closed" once more.
    EXPECT_EQ(call("close", R"({"id":")" + id + R"("})"), (std::vector<std::string>{status(id, "closed")}));
    EXPECT_TRUE(player.closed);
    tick();
    EXPECT_TRUE(answers().empty());
}

TEST_F(AudioPlayer, PauseAndResumeInOneFrameReportEachOnceThePlayerDidIt) {
    const std::string id = open("audio:a.mp3");
    SteppedPlayers::State& player = players.states["a.mp3"];
    tick();
    answers();
    // Both commands are given before any tick, so the resume has to wait behind the pause.
    call("pause", R"({"id":")" + id + R"("})");
    call("resume", R"({"id":")" + id + R"("})");
    // Ticks alone report nothing: the player was asked to pause but has not done it.
    tick();
    tick();
    EXPECT_TRUE(answers().empty());
    player.settle();
    tick();
    EXPECT_EQ(answers(), (std::vector<std::string>{status(id, "pause")}));
    // The resume has now been asked for, but the player is still paused, so there is no report and
    // no position.
    tick();
    EXPECT_TRUE(answers().empty());
    player.settle();
    // One second, reported as 1000 in the same tick as the resume.
    player.position = 1;
    tick();
    EXPECT_EQ(answers(), (std::vector<std::string>{status(id, "resume"), status(id, "playing", 1000)}));
    // Waiting over several ticks must not send a command to the player twice.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(AudioPlayer, ASeekWhilePausedEndsPausedAgainWithoutPositions) {
    const std::string id = open("audio:a.mp3");
    SteppedPlayers::State& player = players.states["a.mp3"];
    tick();
    call("pause", R"({"id":")" + id + R"("})");
    tick();
    player.settle();
    tick();
    answers();
    // The page gives milliseconds and the player takes seconds: 4200 becomes a seek to 4.2,
    // recorded as "seek 4200".
    call("setPos", R"({"id":")" + id + R"(","pos":4200})");
    tick();
    tick();
    EXPECT_TRUE(answers().empty());
    // Ends the seek. Further ticks then bring the setpos report but no playing reports, since the
    // sound is paused.
    player.settle();
    tick();
    tick();
    tick();
    EXPECT_EQ(answers(), (std::vector<std::string>{status(id, "setpos")}));
    // The pause after the seek is what brings the sound back to the state it had before.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"pause", "seek 4200", "pause"}));
}

TEST_F(AudioPlayer, PositionAndDurationAnswerZeroBeforeTheStart) {
    const std::string id = open("audio:a.mp3");
    // Values that differ from 0, to show that the answers below do not come from the player before
    // the start.
    players.states["a.mp3"].position = 2;
    players.states["a.mp3"].duration = 9.5;
    EXPECT_EQ(call("duration", R"({"id":")" + id + R"("})"), (std::vector<std::string>{status(id, "getduration", 0)}));
    EXPECT_EQ(call("getPos", R"({"id":")" + id + R"("})"), (std::vector<std::string>{status(id, "getpos", 0)}));
    tick();
    answers();
    // After the first tick the same calls read the player: 9.5 seconds give 9500 and 2 seconds
    // give 2000.
    EXPECT_EQ(call("duration", R"({"id":")" + id + R"("})"),
              (std::vector<std::string>{status(id, "getduration", 9500)}));
    EXPECT_EQ(call("getPos", R"({"id":")" + id + R"("})"), (std::vector<std::string>{status(id, "getpos", 2000)}));
}

TEST_F(AudioPlayer, HidingAWebViewPausesItsPlayingSoundsAndShowingResumesOnlyThose) {
    const std::string playing = open("audio:a.mp3");
    // Shares the web view with the playing sound but is paused by the page itself, so showing the
    // view again must leave it paused.
    const std::string pausedByPage = open("audio:b.mp3");
    vqWebViewContext* other = openPage();
    // In a second web view, which stays visible while the first is hidden.
    const std::string elsewhere = open("audio:noise.mp3", other);
    tick();
    call("pause", R"({"id":")" + pausedByPage + R"("})");
    tick();
    for (auto& [name, player] : players.states)
        player.settle();
    tick();
    answers();
    answers(other);
    // The new state takes effect on the sounds through ApplyVisibility(), so both calls are
    // needed.
    page->SetActive(false);
    page->ApplyVisibility();
    tick();
    players.states["a.mp3"].settle();
    tick();
    // A single report: the sound already paused is not paused again.
    EXPECT_EQ(answers(), (std::vector<std::string>{status(playing, "pause")}));
    page->SetActive(true);
    page->ApplyVisibility();
    tick();
    players.states["a.mp3"].settle();
    tick();
    EXPECT_EQ(answers(), (std::vector<std::string>{status(playing, "resume"), status(playing, "playing", 0)}));
    // The one pause is the page's own; neither hiding nor showing added a command.
    EXPECT_EQ(players.states["b.mp3"].calls, (std::vector<std::string>{"pause"}));
    EXPECT_TRUE(players.states["noise.mp3"].calls.empty());
    // The application going to the background and back does the same for every web view.
    GetJSAudioObjectManager()->PauseAllOf(0);
    tick();
    for (auto& [name, player] : players.states)
        player.settle();
    tick();
    // The 0 is the value both pages were opened with, so this covers the sounds of both.
    GetJSAudioObjectManager()->ResumeAllOf(0);
    tick();
    for (auto& [name, player] : players.states)
        player.settle();
    tick();
    EXPECT_EQ(players.states["noise.mp3"].calls, (std::vector<std::string>{"pause", "resume"}));
    // Still only the page's pause, even after the resume for all web views.
    EXPECT_EQ(players.states["b.mp3"].calls, (std::vector<std::string>{"pause"}));
    EXPECT_FALSE(elsewhere.empty());
}

TEST_F(AudioPlayer, AHideAndShowWithinOneFrameLeavesTheSoundPlaying) {
    const std::string id = open("audio:a.mp3");
    tick();
    page->SetActive(false);
    page->ApplyVisibility();
    page->SetActive(true);
    page->ApplyVisibility();
    // Several rounds, because the resume can go out only after the player has finished the pause.
    for (int i = 0; i < 4; ++i) {
        tick();
        players.states["a.mp3"].settle();
    }
    // The pair is not cancelled out: the player does pause briefly and is then resumed.
    EXPECT_EQ(players.states["a.mp3"].calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(players.states["a.mp3"].paused);
}

TEST_F(AudioPlayer, ClosingEveryObjectSaysClosedForThoseWithAPlayer) {
    const std::string first = open("audio:a.mp3");
    // There is no such file, so this object has an id but never gets a player.
    const std::string failed = open("audio:missing.mp3");
    vqWebViewContext* other = openPage();
    const std::string second = open("audio:b.mp3", other);
    answers();
    GetJSAudioObjectManager()->CloseAllOf(0);
    // The failed sound shares this page yet adds no closed report. The reports are there without a
    // tick, and for sounds that had not started.
    EXPECT_EQ(answers(), (std::vector<std::string>{status(first, "closed")}));
    EXPECT_EQ(answers(other), (std::vector<std::string>{status(second, "closed")}));
    EXPECT_TRUE(players.states["a.mp3"].closed && players.states["b.mp3"].closed);
    // The object is gone, so its id names nothing and the call gets no answer.
    EXPECT_TRUE(call("pause", R"({"id":")" + first + R"("})").empty());
    EXPECT_FALSE(failed.empty());
}

TEST_F(AudioPlayer, ClosingAWebViewClosesItsSoundsAndNoPageReachesAnothersSound) {
    const std::string mine = open("audio:a.mp3");
    vqWebViewContext* other = openPage();
    tick();
    answers();
    // The id is valid but belongs to the first page, so even getPos and duration, which otherwise
    // answer at once, stay silent. Only setPos needs the pos.
    for (const char* method : {"pause", "setPos", "close", "getPos", "duration"})
        EXPECT_TRUE(call(method, R"({"id":")" + mine + R"(","pos":5})", other).empty()) << method;
    tick();
    EXPECT_TRUE(players.states["a.mp3"].calls.empty());
    // The sound plays on untouched and still reports to its own page.
    EXPECT_EQ(answers(), (std::vector<std::string>{status(mine, "playing", 0)}));
    manager.CloseWebView(page->GetBrowserId());
    // Closed together with the web view, without waiting for a tick.
    EXPECT_TRUE(players.states["a.mp3"].closed);
}

TEST_F(AudioPlayer, PageCallsWithoutTheirParametersAreRefusedAtOnce) {
    struct Case {
        const char* method;
        const char* params;
        const char* answer;
    };
    const std::string invalid = R"({"result":1,"msg":"invalid params!"})";
    // An empty id or res is refused like a missing one, and setPos needs an id even when pos is
    // given.
    const Case cases[] = {{"open", "{}"}, {"open", R"({"res":""})"}, {"close", "{}"}, {"pause", R"({"id":""})"},
                          {"resume", "{}"}, {"getPos", "{}"}, {"setPos", R"({"pos":3})"}, {"duration", "{}"}};
    for (const Case& c : cases)
        EXPECT_EQ(call(c.method, c.params), (std::vector<std::string>{invalid})) << c.method << c.params;
    // Ids that name no sound are ignored.
    EXPECT_TRUE(call("pause", R"({"id":"999999"})").empty());
    // A state appears when a player opens a file, so an empty map shows that no call got that far.
    EXPECT_TRUE(players.states.empty());
}

TEST_F(AudioPlayer, SoundsThatCannotPlayReportFailedAndTickNoMore) {
    // Stops before the id, which differs for each sound and follows the status.
    const std::string failedOpen = R"("code":3,"msg":"open audio error!","status":"failed")";
    // Prepared before the open, so the player finds this state by its file name and refuses.
    players.states["noise.mp3"].opens = false;
    // The file does exist, so the failure comes from where it lies and not from its absence.
    const std::string outside = (harness.home().root() / "outside/c.mp3").string();
    struct Case {
        std::string res;
        std::vector<std::string> reports;
    };
    // The loading report precedes a failed download; a path the page may not name is never opened.
    const Case cases[] = {{"audio:noise.mp3", {"loading", "failed"}},
                          {outside, {"failed"}},
                          {"audio:missing.mp3", {"loading", "failed"}},
                          {"nothing:x", {"failed"}}};
    // The four cases fail at different steps: the player refuses the file, the path is outside the
    // local roots, the cached file does not exist, and the reference has no known place. The page
    // gets the same final report for all of them.
    for (const Case& c : cases) {
        const std::vector<std::string> got = call("open", R"({"res":")" + c.res + R"("})");
        ASSERT_EQ(got.size(), c.reports.size()) << c.res;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NE(got[i].find("\"status\":\"" + c.reports[i] + "\""), std::string::npos) << c.res << got[i];
        EXPECT_NE(got.back().find(failedOpen), std::string::npos) << got.back();
    }
    // count() is used because operator[] would itself add the entry.
    EXPECT_EQ(players.states.count("c.mp3"), 0u);
    const std::string id = open("audio:a.mp3");
    tick();
    answers();
    // An error during play differs from a failed open: code 4 instead of 3, with its own message.
    players.states["a.mp3"].error = true;
    tick();
    // The second tick shows that a failed sound reports once and then stays silent.
    tick();
    EXPECT_EQ(answers(), (std::vector<std::string>{status(id, "failed", -1, 4, "play audio error!")}));
}

}  // namespace
