/*
 * Drives whole media graphs, built from test filters, through opening, running, pausing, seeking,
 * clock choice and closing. Requests such as play and pause only start a change; filter reports
 * reach the player when the roll is stepped, so tests check the state directly after a request and
 * then roll until the next one. RecordingPlayer keeps the events in arrival order. The fixture
 * owns the current player and compares the live object count with the one before the test, so a
 * leaked filter or manager fails it. The last suite repeats a run inside the library's init and
 * deinit calls.
 */
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/media/vqBaseMediaDevice.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqMediaPlayer.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"
#include "SyncScreenSvr/vqSyncScreenSvr.h"
#include "testing/SyncMediaTestFilters.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>

#include <atomic>
#include <cinttypes>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using vqtest::NumberedSource;
using vqtest::RecordingRenderer;
using vqtest::TestFilterOptions;
using EventList = std::vector<std::pair<int32_t, int64_t>>;

// A test player that keeps the events its owner would see.
class RecordingPlayer : public vqMediaPlayer {
public:
    explicit RecordingPlayer(TestFilterOptions options) : vqMediaPlayer(vqtest::testFilterMakers(options)) {}
    void onEvent(vqMediaEvent* event) override { seen.emplace_back(event->kind(), event->value()); }
    bool saw(int32_t kind, int64_t value) const {
        return std::find(seen.begin(), seen.end(), std::make_pair(kind, value)) != seen.end();
    }
    EventList seen;

protected:
    ~RecordingPlayer() override = default;
};

class MediaShowManager : public ::testing::Test {
protected:
    void SetUp() override {
        vqRollRegistry::step();
        liveBefore_ = vqRefObject::liveObjects();
    }
    void TearDown() override {
        // The player has to go first, as it counts as a live object itself; its filters and
        // pending work may need further rolls before the count is back at the baseline.
        player_ = vqRef<RecordingPlayer>();
        EXPECT_TRUE(syncTest::rollWhileWaiting([&] {
            return vqRollRegistry::empty() && vqRefObject::liveObjects() == liveBefore_;
        }));
    }
    RecordingPlayer* makePlayer(TestFilterOptions options = {}) {
        // player_ holds the reference and the returned pointer is borrowed. A second call in the
        // same test lets go of the earlier player, so its pointer must not be used afterwards.
        player_ = vqRef<RecordingPlayer>(new RecordingPlayer(options));
        return player_.get();
    }
    // Rolls until the player is in state (at most 10 s).
    bool reach(int32_t state) {
        return syncTest::rollWhileWaiting([&] { return player_->getState() == state; });
    }
    // The first renderer of the graph.
    RecordingRenderer* renderer() const {
        for (int i = 0; i < player_->getFilterCount(); ++i) {
            if (auto* found = dynamic_cast<RecordingRenderer*>(player_->getFilter(i))) {
                return found;
            }
        }
        return nullptr;
    }
    bool playToRunning() { return reach(kMediaOpened) && player_->play() && reach(kMediaRunning); }

    vqRef<RecordingPlayer> player_;
    int liveBefore_ = 0;
};

TEST_F(MediaShowManager, PlaysSamplesFromSourceThroughDecoderToRendererInOrder) {
    RecordingPlayer* player = makePlayer();
    ASSERT_TRUE(player->open("file:///lesson.mp4", true));
    ASSERT_TRUE(playToRunning());
    // A short stream may end while the run is still being reported: its end is no step of the start.
    EventList steps = player->seen;
    // remove_if keeps the order of the other events, so the comparison below still checks sequence
    // and repeats, such as {3, 0} arriving twice.
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                               [](const auto& event) { return event.first == vqMediaEvent::kEndOfStream; }),
                steps.end());
    EXPECT_EQ(steps, (EventList{{1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 0}, {3, 1}}));

    RecordingRenderer* sink = renderer();
    ASSERT_NE(sink, nullptr);
    ASSERT_TRUE(sink->waitForCount(50));
    std::vector<RecordingRenderer::Got> got = sink->got();
    // Each pts equals its index, from 0 up: were sample 7 lost, index 7 would hold pts 8, so the
    // loop finds gaps, repeats and swaps alike.
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].pts, static_cast<int64_t>(i));
    }
    std::string dump;
    player->dumpGraph(dump);
    EXPECT_NE(dump.find("==>MediaSource["), std::string::npos);
    EXPECT_NE(dump.find("\n\t==>PassOnFilter["), std::string::npos);
    EXPECT_NE(dump.find("\n\t\t==>RecordingRenderer["), std::string::npos);
    vqRef<RecordingRenderer> late(new RecordingRenderer({}));
    EXPECT_FALSE(player->addFilter(late.get()));  // built: the graph is fixed
}

TEST_F(MediaShowManager, OpensOnlyWhenAskedWithoutAutoOpen) {
    RecordingPlayer* player = makePlayer();
    ASSERT_TRUE(player->open("file:///lesson.mp4", false));
    auto* source = dynamic_cast<vqBaseSourceFilter*>(player->getFilter(0));
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return source->isOpened() && player->getSourceCount() == 1; }));
    EXPECT_EQ(player->getState(), kMediaNew);
    EXPECT_TRUE(player->beginOpen());
    ASSERT_TRUE(reach(kMediaOpened));
    EXPECT_FALSE(player->open("file:///other.mp4", true));  // past opening
}

TEST_F(MediaShowManager, OpeningEndsOnlyOnceEveryOpenedSourceIsInTheTable) {
    RecordingPlayer* player = makePlayer();
    ASSERT_TRUE(player->open("file:///lesson.mp4", false));
    auto* source = dynamic_cast<vqBaseSourceFilter*>(player->getFilter(0));
    // Waits without rolling, so the source is open while the player has not yet taken its report.
    // beginOpen() therefore has to stay in kMediaOpening; the rolls inside reach() deliver the
    // report and end the opening.
    ASSERT_TRUE(syncTest::waitUntil([&] { return source->isOpened(); }));
    ASSERT_TRUE(player->beginOpen());  // its report is still queued
    EXPECT_EQ(player->getState(), kMediaOpening);
    ASSERT_TRUE(reach(kMediaOpened));
    EXPECT_EQ(player->getSource(0), source);
    ASSERT_TRUE(player->play());
    ASSERT_TRUE(reach(kMediaRunning));
}

TEST_F(MediaShowManager, SourceThatCannotOpenFailsTheOpening) {
    TestFilterOptions options;
    options.source.openFails = true;
    RecordingPlayer* player = makePlayer(options);
    ASSERT_TRUE(player->open("file:///missing.mp4", true));
    ASSERT_TRUE(reach(kMediaFailed));
    EXPECT_EQ(player->seen, (EventList{{1, -1}}));
    EXPECT_FALSE(player->play());
}

TEST_F(MediaShowManager, PlayerMakesInputSourcesOnlyForInputUrls) {
    struct Case {
        const char* url;
        const char* made;
    } cases[] = {
        {"vqinput://gdi_capture?fps=5", "InputSource"},
        {"vqinput://", "InputSource"},
        {"file:///lesson.mp4", "MediaSource"},
        {"vqinputs://device", "MediaSource"},
        {"VQINPUT://gdi_capture", "MediaSource"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        RecordingPlayer* player = makePlayer();
        ASSERT_TRUE(player->open(c.url, false));
        ASSERT_EQ(player->getFilterCount(), 1);
        EXPECT_EQ(player->getFilter(0)->name(), c.made);
        EXPECT_EQ(player->getFilter(0)->getFilterKind(), vqBaseFilter::kSourceFilter);
    }
    EXPECT_FALSE(makePlayer()->open(nullptr, true));
}

TEST_F(MediaShowManager, SeventeenthSourceFailsToOpen) {
    RecordingPlayer* player = makePlayer();
    for (int i = 0; i < vqMediaShowManager::kMaxSources; ++i) {
        ASSERT_TRUE(player->open(("file:///part" + std::to_string(i) + ".mp4").c_str(), false));
    }
    EXPECT_FALSE(player->open("file:///one-too-many.mp4", false));
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player->saw(1, -1); }));
    EXPECT_EQ(player->getFilterCount(), vqMediaShowManager::kMaxSources);
    // The refused source was reported as (1, -1) but took no place and did not fail the player, so
    // the sources already added still open.
    ASSERT_TRUE(player->beginOpen());
    ASSERT_TRUE(reach(kMediaOpened));
    EXPECT_EQ(player->getSourceCount(), vqMediaShowManager::kMaxSources);
}

TEST_F(MediaShowManager, PausesAndRunsAgainOnlyFromTheRightStates) {
    RecordingPlayer* player = makePlayer();
    ASSERT_TRUE(player->open("file:///lesson.mp4", true));
    ASSERT_TRUE(reach(kMediaOpened));
    player->pause();  // not running: nothing
    EXPECT_EQ(player->getState(), kMediaOpened);
    ASSERT_TRUE(player->play());
    ASSERT_TRUE(reach(kMediaRunning));

    player->pause();
    // No roll lies between the request and this check, so the player is still waiting for its
    // filters to pause; play() is turned down until they have.
    EXPECT_EQ(player->getState(), kMediaPausing);
    EXPECT_FALSE(player->play());  // still pausing
    ASSERT_TRUE(reach(kMediaPaused));
    EXPECT_TRUE(player->getClock()->isPaused());
    EXPECT_TRUE(player->saw(4, 1));
    ASSERT_TRUE(player->play());
    ASSERT_TRUE(reach(kMediaRunning));
    EXPECT_FALSE(player->getClock()->isPaused());
}

TEST_F(MediaShowManager, RunsOnlyOnceBothSourcesRun) {
    TestFilterOptions options;
    options.source.holdRun = true;
    RecordingPlayer* player = makePlayer(options);
    ASSERT_TRUE(player->open("file:///video.mp4", false));
    ASSERT_TRUE(player->open("file:///audio.mp4", true));
    ASSERT_TRUE(reach(kMediaOpened));
    ASSERT_TRUE(player->play());
    auto* first = dynamic_cast<NumberedSource*>(player->getSource(0));
    auto* second = dynamic_cast<NumberedSource*>(player->getSource(1));
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] {
        return first->getState() == kMediaStarting && second->getState() == kMediaStarting;
    }));
    first->finishRun();
    // A state that must not change cannot be waited for, so 100 rolls give the first source's
    // report ample chance to arrive. With one of two sources running, the player must still be
    // kMediaStarting.
    for (int i = 0; i < 100; ++i) {
        vqRollRegistry::step();
    }
    EXPECT_EQ(player->getState(), kMediaStarting);
    EXPECT_FALSE(player->saw(3, 1));
    second->finishRun();
    ASSERT_TRUE(reach(kMediaRunning));
    EXPECT_TRUE(player->saw(3, 1));
}

TEST_F(MediaShowManager, ClosesARunningGraphThroughItsFiltersAndAnIdleOneAtOnce) {
    RecordingPlayer* player = makePlayer();
    ASSERT_TRUE(player->open("file:///lesson.mp4", true));
    ASSERT_TRUE(playToRunning());
    // The result is 0 to go on and 1 to give up, which is what FFmpeg expects of an interrupt
    // callback; the player is passed as its opaque argument.
    EXPECT_EQ(vqMediaShowManager::interruptCheck(player), 0);
    ASSERT_TRUE(player->close());
    EXPECT_EQ(vqMediaShowManager::interruptCheck(player), 1);  // a blocking read gives up
    EXPECT_EQ(player->getState(), kMediaClosing);
    ASSERT_TRUE(reach(kMediaClosed));
    EXPECT_TRUE(player->saw(5, 1));
    EXPECT_EQ(player->getFilterCount(), 0);
    EXPECT_EQ(player->getSourceCount(), 0);

    RecordingPlayer* idle = makePlayer();
    ASSERT_TRUE(idle->open("file:///lesson.mp4", true));
    ASSERT_TRUE(reach(kMediaOpened));
    ASSERT_TRUE(idle->close());
    // No filter ran, so close() empties the graph before it returns; only the closing event still
    // needs rolls.
    EXPECT_EQ(idle->getFilterCount(), 0);  // stopped at once
    EXPECT_EQ(idle->getSourceCount(), 0);
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return idle->saw(5, 1); }));
}

TEST_F(MediaShowManager, ClosedAndReleasedManagerGoesOnceTheCloseHasFinished) {
    for (bool ran : {true, false}) {
        SCOPED_TRACE(ran ? "a running graph" : "a graph that never ran");
        RecordingPlayer* player = makePlayer();
        ASSERT_TRUE(player->open("file:///lesson.mp4", true));
        if (ran) {
            ASSERT_TRUE(playToRunning());
        }
        player->retain();  // the reference closeAndRelease gives up
        ASSERT_TRUE(player->closeAndRelease());
        // After this the test holds nothing: retain() took the count from 1 to 2, and
        // closeAndRelease() and this line give up both. The manager therefore has to be kept alive
        // by the closing itself, and the bare player pointer must not be used any more.
        player_ = vqRef<RecordingPlayer>();
        EXPECT_TRUE(syncTest::rollWhileWaiting([&] {
            return vqRollRegistry::empty() && vqRefObject::liveObjects() == liveBefore_;
        }));
    }
}

TEST_F(MediaShowManager, SeekStartsANewSerialOfEverySource) {
    RecordingPlayer* player = makePlayer();
    ASSERT_TRUE(player->open("file:///lesson.mp4", true));
    ASSERT_TRUE(playToRunning());
    EXPECT_EQ(player->getSourceSerial(0), 1);
    EXPECT_EQ(player->getSourceSerial(1), -1);
    vqBasePin* rendererInput = renderer()->getInputPin(0);
    EXPECT_TRUE(rendererInput->isCurrentSerial(1));
    // The seek raises the serial from 1 to 2, and the renderer's input follows the source through
    // the filter between them, so samples stamped 1 no longer count as current.
    EXPECT_TRUE(player->seek(5000000));
    EXPECT_EQ(player->getSourceSerial(0), 2);
    EXPECT_TRUE(rendererInput->isCurrentSerial(2));
    EXPECT_FALSE(rendererInput->isCurrentSerial(1));
}

TEST_F(MediaShowManager, GraphClockIsASourcesOwnElseARenderersElseANewOne) {
    struct Case {
        const char* what;
        bool sourceClock;
        bool rendererClock;
        const char* owner;
    } cases[] = {
        {"both have one", true, true, "source"},
        {"only the renderer", false, true, "renderer"},
        {"neither", false, false, "manager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFilterOptions options;
        options.source.ownClock = c.sourceClock;
        options.renderer.ownClock = c.rendererClock;
        RecordingPlayer* player = makePlayer(options);
        ASSERT_TRUE(player->open("file:///lesson.mp4", true));
        ASSERT_TRUE(reach(kMediaOpened));
        EXPECT_FALSE(player->setupClock());  // not built yet
        ASSERT_TRUE(player->build());
        ASSERT_TRUE(player->setupClock());
        vqReferenceClock* clock = player->getClock();
        ASSERT_NE(clock, nullptr);
        vqBaseFilter* source = player->getSource(0);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(renderer(), nullptr);
        // Tests the source before the renderer, the same order of preference the graph uses. In
        // the row with only a renderer clock, hasOwnClock() is false for the source, so the second
        // test decides; if neither matches, the clock is taken to be the manager's.
        std::string owner = source->hasOwnClock() && clock == source->getClock()         ? "source"
                            : renderer()->hasOwnClock() && clock == renderer()->getClock() ? "renderer"
                                                                                         : "manager";
        EXPECT_EQ(owner, c.owner);
    }
}

TEST_F(MediaShowManager, KeepsEachOutputDeviceOnceAndFindsItByKind) {
    RecordingPlayer* player = makePlayer();
    vqRef<vqBaseMediaDevice> sound(new vqBaseMediaDevice(vqBaseMediaDevice::kAudio));
    vqRef<vqBaseMediaDevice> picture(new vqBaseMediaDevice(vqBaseMediaDevice::kVideo));
    player->addDevice(nullptr);
    player->addDevice(sound.get());
    player->addDevice(sound.get());
    player->addDevice(picture.get());
    EXPECT_EQ(player->getDeviceCount(), 2);
    EXPECT_EQ(player->findDevice(vqBaseMediaDevice::kVideo), picture.get());
    EXPECT_EQ(player->getDevice(2), nullptr);
    player->removeDevice(sound.get());
    EXPECT_EQ(player->findDevice(vqBaseMediaDevice::kAudio), nullptr);
    // 1 is the test's own reference, so the player has given up the one it took.
    EXPECT_EQ(sound->referenceCount(), 1);
    player->clearDevices();
    EXPECT_EQ(player->getDeviceCount(), 0);
    EXPECT_EQ(picture->referenceCount(), 1);
}

// At namespace scope because the time source is a lambda without captures and the log callback a
// plain function, neither of which can carry a reference to test locals. gMicros is atomic and the
// lines have a lock since filter threads may read the time or log.
std::atomic<int64_t> gMicros{0};
std::mutex gLogLock;
std::vector<std::string> gLogLines;

void recordLog(void*, int level, const char* format, va_list arguments) {
    char text[256];
    std::vsnprintf(text, sizeof(text), format, arguments);
    std::lock_guard guard(gLogLock);
    if (level == AV_LOG_FATAL) {
        gLogLines.emplace_back(text);
    }
}

TEST_F(MediaShowManager, FilterThatDoesNotEndIsNamedOnceAndKeptUntilItEnds) {
    gMicros = 1000000;
    vqSyncTime::setMonotonicSource([] { return gMicros.load(); });
    av_log_set_callback(recordLog);
    vqMediaLog::setEnabled(true);

    RecordingPlayer* player = makePlayer();
    vqRef<vqtest::StuckFilter> stuck(new vqtest::StuckFilter);
    ASSERT_TRUE(player->addFilter(stuck.get()));
    ASSERT_TRUE(stuck->requestState(kMediaPausing));
    ASSERT_TRUE(stuck->waitUntilStuck());
    // A bare address of a filter the test no longer holds. It stays valid while the filter is
    // stuck, because the filter is kept until it ends; after letGo() it must not be used.
    vqtest::StuckFilter* address = stuck.get();
    stuck = vqRef<vqtest::StuckFilter>();
    ASSERT_TRUE(player->close());  // returns at once
    EXPECT_EQ(player->getFilterCount(), 0);

    // The test's clock moves only by hand: 1000000, then 1150000, then 1250000. Just one line may
    // exist after both rounds, so the filter is not named again on later rolls.
    gMicros += 150000;
    for (int i = 0; i < 10; ++i) {
        vqRollRegistry::step();
    }
    gMicros += 100000;
    for (int i = 0; i < 10; ++i) {
        vqRollRegistry::step();
    }
    char expected[128];
    std::snprintf(expected, sizeof(expected),
                  "***********************close error filter StuckFilter[0x%08" PRIxPTR "] is can't end!!!!!\r\n",
                  reinterpret_cast<uintptr_t>(address));
    {
        std::lock_guard guard(gLogLock);
        EXPECT_EQ(gLogLines, std::vector<std::string>{expected});
    }
    EXPECT_FALSE(address->isEnded());
    // The filter outlives its place in the graph, so its link to the manager has to be cleared:
    // the player may be gone before the filter ends.
    EXPECT_EQ(address->getShowManager(), nullptr);
    address->letGo();

    // These hooks are process-wide, so they are put back before TearDown rolls and before other
    // tests run.
    vqMediaLog::setEnabled(false);
    av_log_set_callback(av_log_default_callback);
    vqSyncTime::setMonotonicSource(nullptr);
}

// The library's own life cycle: a graph left playing goes with deinit_sync_svr in both modes, its filter
// threads joined.
class MediaShowManagerInLibrary : public ::testing::TestWithParam<bool> {};

TEST_P(MediaShowManagerInLibrary, GraphLeftPlayingGoesWithTheLibrary) {
    vqRollRegistry::step();
    int liveBefore = vqRefObject::liveObjects();
    ASSERT_TRUE(init_sync_svr(GetParam()));
    // No vqRef here: closeAndRelease() gives up the reference that came with new, so player is not
    // touched after it.
    auto* player = new RecordingPlayer({});
    ASSERT_TRUE(player->open("file:///lesson.mp4", true));
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player->getState() == kMediaOpened; }));
    ASSERT_TRUE(player->play());
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player->getState() == kMediaRunning; }));
    ASSERT_TRUE(player->closeAndRelease());
    // The close has only been asked for and the test rolls no further, so deinit_sync_svr() has to
    // finish it. The count is compared directly after, without waiting.
    deinit_sync_svr();
    EXPECT_EQ(vqRefObject::liveObjects(), liveBefore);
}

INSTANTIATE_TEST_SUITE_P(Modes, MediaShowManagerInLibrary, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Threaded" : "Roll"; });

}  // namespace
