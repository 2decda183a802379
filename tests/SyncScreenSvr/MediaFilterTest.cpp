/*
 * Exercises the base filters' state changes, connections, graph dump and log lines, using small
 * test filters inside a show manager. A test adds filters through the fixture, calls them directly
 * and then reads the manager's event queue or the pins' peers. Events hold the filter they came
 * from, so drain() both collects results and prepares the filters' release, which the registry
 * completes. The log test goes through libav's process-wide callback and sets the default one
 * again at its end.
 */
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqBaseFilter.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqMediaShowManager.h"
#include "testing/SyncMediaTestFilters.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using vqtest::QueuedInputPin;
using vqtest::RecordingRenderer;
using vqtest::SampleOutputPin;
using EventList = std::vector<std::pair<int32_t, int64_t>>;

// A graph of hand-made filters in a show manager that makes nothing itself; the test reads the events
// straight from the manager's queue. Everything the graph made is gone when the test ends.
class MediaFilter : public ::testing::Test {
protected:
    void SetUp() override {
        // Leftovers of earlier tests must go before the count is taken; if they went later, the
        // final count would fall below it.
        vqRollRegistry::step();
        // Taken before the manager exists, so the manager itself must also be gone for the counts
        // to match again.
        liveBefore_ = vqRefObject::liveObjects();
        manager_ = vqRef<vqMediaShowManager>(new vqMediaShowManager);
    }
    void TearDown() override {
        manager_ = vqRef<vqMediaShowManager>();
        // Two conditions are needed: an empty registry alone would not show an object that
        // somebody still holds, while the live count does.
        EXPECT_TRUE(syncTest::rollWhileWaiting([&] {
            return vqRollRegistry::empty() && vqRefObject::liveObjects() == liveBefore_;
        }));
    }

    // Adds the filter to the graph, which keeps it.
    template <class T>
    T* add(T* filter) {
        EXPECT_TRUE(manager_->addFilter(filter));
        // Drops the reference that came with new and leaves the graph's. The returned pointer is
        // therefore borrowed and ends when the manager lets the filter go.
        filter->release();
        return filter;
    }
    vqBaseFilter* plainFilter() { return add(new vqBaseFilter); }
    vqBaseSourceFilter* sourceWithOutputs(int count) {
        auto* source = add(new vqBaseSourceFilter);
        for (int i = 0; i < count; ++i) {
            vqRef<SampleOutputPin> pin(new SampleOutputPin(vqBasePin::kPackets, vqBasePin::kVideo));
            pin->setFilter(source);
            // The stream index equals the pin's position among the outputs; the dump test relies
            // on it when it expects (3:0) and (3:1).
            pin->setStreamIndex(i);
            source->addPin(pin.get());
        }
        return source;
    }
    RecordingRenderer* renderer() {
        RecordingRenderer::Options options;
        // Has to match the packet type of the pins made by sourceWithOutputs(), or the sources
        // would find no taker here.
        options.takes = vqBasePin::kPackets;
        return add(new RecordingRenderer(options));
    }
    EventList drain() {
        EventList events;
        // The loop ends at the null answer of an empty queue. Kind and value are copied because
        // polled events are autoreleased and go with a later registry step.
        while (vqMediaEvent* event = manager_->getEventQueue()->pollEvent()) {
            events.emplace_back(event->kind(), event->value());
        }
        return events;
    }

    vqRef<vqMediaShowManager> manager_;
    int liveBefore_ = 0;
};

TEST_F(MediaFilter, RequestedTransitionsFollowTheStateTable) {
    // Events are pairs of kind and value, where value 0 reports the request and 1 its completion.
    // Pausing a paused filter gives {4, 0} alone: the request is announced, then refused, and the
    // state stays as it was.
    struct Case {
        int32_t from;
        int32_t request;
        bool answer;
        int32_t after;
        EventList events;
    } cases[] = {
        {kMediaNew, kMediaPausing, true, kMediaPaused, {{4, 0}, {4, 1}}},
        {kMediaBuilt, kMediaPausing, true, kMediaPaused, {{4, 0}, {4, 1}}},
        {kMediaRunning, kMediaPausing, true, kMediaPaused, {{4, 0}, {4, 1}}},
        {kMediaPaused, kMediaPausing, false, kMediaPaused, {{4, 0}}},
        {kMediaFailed, kMediaPausing, false, kMediaFailed, {{4, 0}}},
        {kMediaPaused, kMediaStarting, true, kMediaRunning, {{3, 0}, {3, 1}}},
        {kMediaNew, kMediaStarting, false, kMediaNew, {{3, 0}}},
        {kMediaRunning, kMediaStarting, false, kMediaRunning, {{3, 0}}},
        {kMediaNew, kMediaClosing, true, kMediaClosed, {{5, 0}, {5, 1}}},
        {kMediaFailed, kMediaClosing, true, kMediaClosed, {{5, 0}, {5, 1}}},
        {kMediaPaused, kMediaClosing, true, kMediaClosed, {{5, 0}, {5, 1}}},
        // Only the three commands can be requested: nothing is reported or reached otherwise.
        {kMediaNew, kMediaPaused, false, kMediaNew, {}},
        {kMediaPaused, kMediaRunning, false, kMediaPaused, {}},
        {kMediaNew, 3, false, kMediaNew, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " request " << c.request);
        vqBaseFilter* filter = plainFilter();
        // kMediaFailed is reached by reporting a step as failed, and kMediaNew is where a filter
        // starts, so it needs no preparation.
        if (c.from == kMediaFailed) {
            filter->notifyState(kMediaPaused, false);
        } else if (c.from != kMediaNew) {
            filter->notifyState(c.from, true);
        }
        ASSERT_EQ(filter->getState(), c.from);
        // Throws away the events that setting up the state has caused, so the comparison below
        // sees those of the request alone.
        drain();
        EXPECT_EQ(filter->requestState(c.request), c.answer);
        EXPECT_EQ(filter->getState(), c.after);
        EXPECT_EQ(drain(), c.events);
    }
}

TEST_F(MediaFilter, CompletedTransitionsAreReportedWithTheFilterAsSource) {
    // A completed step gives value 1 and moves the filter; a failed one gives -1 and kMediaFailed.
    // Reporting kMediaBuilding gives value 0 and leaves the filter new, since that step has only
    // begun. The number 4 in the last row changes no state, yet an event of kind 0 is posted.
    struct Case {
        int32_t s;
        bool ok;
        int32_t kind;
        int64_t value;
        int32_t after;
    } cases[] = {
        {kMediaBuilding, true, 2, 0, kMediaNew}, {kMediaBuilt, true, 2, 1, kMediaBuilt},
        {kMediaBuilt, false, 2, -1, kMediaFailed}, {kMediaPaused, false, 4, -1, kMediaFailed},
        {kMediaRunning, true, 3, 1, kMediaRunning}, {kMediaClosed, false, 5, -1, kMediaFailed},
        {4, true, 0, 1, kMediaNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.s << (c.ok ? " done" : " failed"));
        vqBaseFilter* filter = plainFilter();
        EXPECT_TRUE(filter->notifyState(c.s, c.ok));
        EXPECT_EQ(filter->getState(), c.after);
        // One poll per case is enough: a surplus event would be taken for the next case's and fail
        // there by its source.
        vqMediaEvent* event = manager_->getEventQueue()->pollEvent();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->kind(), c.kind);
        EXPECT_EQ(event->value(), c.value);
        EXPECT_EQ(event->source(), static_cast<vqRefObject*>(filter));
    }
    // Without a manager there is no queue to report to, so the call answers false and the state
    // stays unchanged.
    vqRef<vqBaseFilter> alone(new vqBaseFilter);
    EXPECT_FALSE(alone->notifyState(kMediaPaused, true));
    EXPECT_EQ(alone->getState(), kMediaNew);
}

TEST_F(MediaFilter, CommandsTravelFromTheRenderersUpToASourceOnceEveryBranchArrived) {
    vqBaseSourceFilter* source = sourceWithOutputs(2);
    RecordingRenderer* first = renderer();
    RecordingRenderer* second = renderer();
    ASSERT_TRUE(source->connectTo(source->getOutputPin(0), first));
    ASSERT_TRUE(source->connectTo(source->getOutputPin(1), second));

    EXPECT_TRUE(first->followState(kMediaPausing));
    EXPECT_EQ(first->getState(), kMediaPaused);  // no outputs: it moves at once
    EXPECT_EQ(source->getState(), kMediaNew);    // the other branch has not paused
    EXPECT_TRUE(second->followState(kMediaPausing));
    EXPECT_EQ(second->getState(), kMediaPaused);
    // The source was never commanded itself. The second renderer's arrival completes its branches,
    // and the command then travels up to it.
    EXPECT_EQ(source->getState(), kMediaPaused);

    EXPECT_TRUE(first->followState(kMediaStarting));
    EXPECT_TRUE(second->followState(kMediaStarting));
    EXPECT_EQ(source->getState(), kMediaRunning);
    EXPECT_TRUE(first->followState(kMediaStarting));  // already there

    // A filter that cannot make the step fails, and says so.
    drain();
    EXPECT_FALSE(first->followState(kMediaBuilding));
    EXPECT_EQ(first->getState(), kMediaFailed);
    // The failure is the only event: no {2, 0} comes first, unlike a refused requestState(), which
    // still announces the request.
    EXPECT_EQ(drain(), (EventList{{2, -1}}));
}

TEST_F(MediaFilter, GraphBuildingAndPathTests) {
    // The manager makes nothing, so an output finds no filter while the graph has none that takes it.
    vqBaseSourceFilter* source = sourceWithOutputs(1);
    EXPECT_FALSE(source->reachesSink(nullptr));
    EXPECT_FALSE(source->isConnectedDownstream(nullptr));
    EXPECT_FALSE(source->buildDownstream());

    RecordingRenderer* sink = renderer();
    // A filter without outputs is itself the end of the path, so both path tests answer true
    // before anything is connected to it.
    EXPECT_TRUE(sink->reachesSink(nullptr));
    EXPECT_TRUE(sink->isConnectedDownstream(nullptr));
    EXPECT_TRUE(sink->buildDownstream());  // nothing below a sink

    // Now the graph has a filter that takes the output: building connects it.
    EXPECT_TRUE(source->buildDownstream());
    // The test never joins these two itself; building has searched the graph and found the sink.
    EXPECT_EQ(source->getOutputPin(0)->getPeer()->getFilter(), sink);
    EXPECT_TRUE(source->reachesSink(nullptr));
    EXPECT_TRUE(source->isConnectedDownstream(nullptr));
    EXPECT_TRUE(source->buildDownstream());  // all connected: it only recurses
    EXPECT_FALSE(source->connectTo(nullptr, renderer()));  // no free output left

    // A filter that does not take automatic connections is never offered one.
    vqBaseSourceFilter* other = sourceWithOutputs(1);
    RecordingRenderer* closed = renderer();
    closed->setAutoConnect(false);
    EXPECT_FALSE(closed->canAccept(other->getOutputPin(0), -1, -1));
    EXPECT_FALSE(other->connectTo(nullptr, closed));
    // A null pin lets the source pick a free output. This also shows that the refusal above has
    // left its single output free.
    EXPECT_TRUE(other->connectTo(nullptr, renderer()));

    vqRef<vqBaseSourceFilter> orphan(new vqBaseSourceFilter);
    EXPECT_FALSE(orphan->buildDownstream());  // no manager
}

// Must print addresses as the dump does: at least eight hex digits, padded with zeros, and more
// when the address needs them. The longest 64-bit form takes 19 bytes with its end, so 32 are
// enough.
std::string hex(const void* address) {
    char text[32];
    std::snprintf(text, sizeof(text), "0x%08" PRIxPTR, reinterpret_cast<uintptr_t>(address));
    return text;
}

TEST_F(MediaFilter, DumpNamesEachFilterAndOutputPinWithItsPeer) {
    vqBaseFilter* lone = plainFilter();
    std::string out;
    lone->dumpGraph(0, out);
    EXPECT_EQ(out, "==>vqBaseFilter[" + hex(lone) + "]\r\n");

    vqBaseSourceFilter* source = sourceWithOutputs(2);
    RecordingRenderer* sink = renderer();
    ASSERT_TRUE(source->connectTo(source->getOutputPin(0), sink));
    // Sets the number before the colon in the pin lines; the one after it is the stream index.
    source->setSourceId(3);
    vqBasePin* connected = source->getOutputPin(0);
    vqBasePin* free = source->getOutputPin(1);
    out.clear();
    source->dumpGraph(0, out);
    // All output pins come first, each with its peer or with X when it is free. The filters below
    // follow, indented one tab deeper than their parent.
    EXPECT_EQ(out, "==>vqBaseSourceFilter[" + hex(source) + "]\r\n" +                                       //
                       "\tSampleOutputPin[" + hex(connected) + "](3:0)==>QueuedInputPin[" +                  //
                       hex(connected->getPeer()) + "](RecordingRenderer[" + hex(sink) + "])\r\n" +           //
                       "\tSampleOutputPin[" + hex(free) + "](3:1)==>X\r\n" +                                 //
                       "\t==>RecordingRenderer[" + hex(sink) + "]\r\n");
}

// Guarded by a mutex because libav may call a log callback from several threads.
struct LogRecord {
    std::mutex lock;
    std::vector<std::string> lines;
} gLog;

void recordLog(void*, int, const char* format, va_list arguments) {
    // Formats at once, since the argument list is valid only during the call. Text beyond 255
    // characters is cut off, far more than the lines expected here need.
    char text[256];
    std::vsnprintf(text, sizeof(text), format, arguments);
    std::lock_guard guard(gLog.lock);
    gLog.lines.emplace_back(text);
}

TEST_F(MediaFilter, LifecycleLinesAreWrittenOnlyWhileTheMediaLogIsOn) {
    av_log_set_callback(recordLog);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "log on" : "log off");
        vqMediaLog::setEnabled(on);
        {
            // The inner block ends this lock before the filter is used. recordLog() takes the same
            // mutex, so holding it on would block this thread on its own log line.
            std::lock_guard guard(gLog.lock);
            gLog.lines.clear();
        }
        vqBaseFilter* filter = plainFilter();
        ASSERT_TRUE(filter->requestState(kMediaPausing));
        drain();  // the events hold the filter
        // Drops the graph's reference. With the events drained, nothing else keeps the filter, and
        // rolling the registry brings it to its "free" line.
        manager_->clearFilters();
        ASSERT_TRUE(syncTest::rollWhileWaiting([] { return vqRollRegistry::empty(); }));
        std::lock_guard guard(gLog.lock);
        std::vector<std::string> expected;
        if (on) {
            // One pause followed by the removal must give exactly these three lines, in this
            // order.
            expected = {"-------------Filter [vqBaseFilter] onStart......-------------\r\n",
                        "-------------Filter [vqBaseFilter] onEnd......-------------\r\n",
                        "-------------Filter [vqBaseFilter] free......-------------\r\n"};
        }
        EXPECT_EQ(gLog.lines, expected);
    }
    // Both settings outlive the test, so they are put back for the tests that follow in the same
    // process.
    vqMediaLog::setEnabled(false);
    av_log_set_callback(av_log_default_callback);
}

}  // namespace
