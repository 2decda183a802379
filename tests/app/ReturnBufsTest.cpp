/*
 * Exercises the queue of return buffers, by which worker threads, the platform and the pages hand
 * results to the UI thread. A post only queues a buffer; the next harness step dispatches it. The
 * application object handles its built-in types first, then a waiter for the type and id is
 * called, and what nobody took is kept until it is fetched by id. The tests therefore register
 * waiters, post, step, and only then look at what was heard or left over. The later ones follow
 * built-in types into the start URI, video jobs, web pages, the camera request and the launch.
 */
#include "app/AppDelegateBase.h"
#include "app/public/CReturnBuf.h"
#include "app/services/vqVideoJobServices.h"
#include "app/start/vqCommandLine.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "runtime/vqWebViewServices.h"
#include "testing/AppTestFixture.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingVideoJobs.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// What a waiter heard.
struct Heard {
    int type;
    int id;
    int code;
    std::string data;
    // Lets whole lists of heard buffers be compared in one check, order included.
    bool operator==(const Heard&) const = default;
};

// A screen waiting for return buffers: records each one and may act from inside the callback.
class Waiter : public cocos2d::CCObject {
public:
    void OnBuf(int code, int, CReturnBuf* buf) {
        // The text is copied, since the buffer does not outlive its frame. A buffer without data
        // is recorded as an empty string.
        heard.push_back({buf->m_nType, buf->m_nId, code, buf->m_pData ? buf->m_pData : ""});
        // Runs after the recording and still inside the dispatch, so a test can change the waiters
        // from here.
        if (onHeard)
            onHeard();
    }
    // The cast gives up the class of the target, so this callback may be registered only with a
    // Waiter.
    static SEL_ReturnBuf callback() { return static_cast<SEL_ReturnBuf>(&Waiter::OnBuf); }

    std::vector<Heard> heard;
    std::function<void()> onHeard;
};

class ReturnBufs : public vqtest::AppTestFixture {
protected:
    // The length leaves out the terminating null, and no text means length 0 with a null pointer.
    void post(int type, int id, int code = 0, const char* text = nullptr) {
        app.GetReturnBufs().PostReturnBuf(type, id, code, 0, text ? static_cast<int>(std::strlen(text)) : 0,
                                          text);
    }

    // The waiters outlive the application object, which holds them while they wait.
    Waiter waiter, anyId, other;
    vqtest::TestAppBase app;
};

TEST_F(ReturnBufs, BuffersPostedFromWorkersReachTheUiThreadInTheOrderEachWorkerPosted) {
    constexpr int kWorkers = 4;
    constexpr int kEach = 200;
    // Id 0 waits for every id of type 7, and thus for all four workers.
    ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(7, 0, &waiter, Waiter::callback()));
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker) {
        workers.emplace_back([&, worker] {
            for (int i = 0; i < kEach; ++i) {
                std::string text = std::to_string(i);
                // Ids start at 1 because 0 means any id to a waiter. The code carries the running
                // number. The text dies at the end of each turn, so the data checked below is
                // right only if the post copied it.
                app.GetReturnBufs().PostReturnBuf(7, worker + 1, i, 0, static_cast<int>(text.size()),
                                                  text.data());
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_TRUE(waiter.heard.empty()) << "nothing is dispatched outside the UI thread's frame";

    // One frame hands out all 800 buffers.
    harness.step();
    ASSERT_EQ(waiter.heard.size(), static_cast<size_t>(kWorkers * kEach));
    std::vector<int> next(kWorkers + 1, 0);
    for (const Heard& heard : waiter.heard) {
        // The workers may be mixed with each other in any way, but the numbers of each one must
        // run 0, 1, 2 without a gap.
        EXPECT_EQ(heard.code, next[heard.id]) << "worker " << heard.id;
        EXPECT_EQ(heard.data, std::to_string(heard.code));
        next[heard.id] = heard.code + 1;
    }
}

TEST_F(ReturnBufs, AWaiterForAnyIdStaysWhileAWaiterForOneIdHearsOnlyItsFirstBuffer) {
    ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(7, 0, &anyId, Waiter::callback()));
    // A wait for a particular id ends with its first buffer: code 20 is heard, while code 30 finds
    // no waiter and is kept.
    ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(9, 42, &waiter, Waiter::callback()));
    post(7, 1, 10);
    post(9, 41);
    post(9, 42, 20);
    post(9, 42, 30);
    post(7, 2, 40);
    harness.step();

    EXPECT_EQ(anyId.heard, (std::vector<Heard>{{7, 1, 10, ""}, {7, 2, 40, ""}}));
    EXPECT_EQ(waiter.heard, (std::vector<Heard>{{9, 42, 20, ""}}));
    // What nobody waited for is kept for its id.
    ASSERT_NE(app.GetReturnBufs().TakeReturnBuf(41), nullptr);
    CReturnBuf* second = app.GetReturnBufs().TakeReturnBuf(42);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_nCode, 30);
    // A null target matches whoever waits, so false means that no waiter for this type and id is
    // left.
    EXPECT_FALSE(app.GetReturnBufs().CancelWaitForReturnBuf(9, 42, nullptr))
        << "the waiter for id 42 ended with its buffer";
    EXPECT_TRUE(app.GetReturnBufs().CancelWaitForReturnBuf(7, 0, &anyId));
}

TEST_F(ReturnBufs, UndeliveredBuffersAreTakenByIdFirstComeFirstTaken) {
    post(5, 3, 1, "first");
    post(6, 3, 2, "second");
    post(5, 4, 3);
    harness.step();

    // Taking goes by id alone, oldest first: for id 3 the type 5 buffer comes before the type 6
    // one, and a third try gives null. The pointers may be used only until the next frame.
    CReturnBuf* first = app.GetReturnBufs().TakeReturnBuf(3);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->m_pData, "first");
    CReturnBuf* second = app.GetReturnBufs().TakeReturnBuf(3);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_nType, 6) << "any type with that id";
    EXPECT_EQ(app.GetReturnBufs().TakeReturnBuf(3), nullptr);
    EXPECT_NE(app.GetReturnBufs().TakeReturnBuf(4), nullptr);
    harness.step();  // the taken buffers go with the frame
}

TEST_F(ReturnBufs, CancellingMatchesTypeIdAndTheGivenTarget) {
    ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(7, 5, &other, Waiter::callback()));
    // Both wait for the same type and id, and the one registered later is cancelled. This shows
    // that the target decides, not the order of registration.
    ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(7, 5, &waiter, Waiter::callback()));
    EXPECT_FALSE(app.GetReturnBufs().CancelWaitForReturnBuf(7, 6, nullptr));
    EXPECT_FALSE(app.GetReturnBufs().CancelWaitForReturnBuf(8, 5, nullptr));
    EXPECT_TRUE(app.GetReturnBufs().CancelWaitForReturnBuf(7, 5, &waiter));
    post(7, 5);
    harness.step();
    EXPECT_TRUE(waiter.heard.empty());
    EXPECT_EQ(other.heard.size(), 1u);
}

TEST_F(ReturnBufs, AWaiterWhoseTargetNobodyElseHoldsIsNotCalledBack) {
    // A new object starts with one reference and the wait adds another, so after the release below
    // only the list of waiters keeps it alive.
    auto* gone = new Waiter();
    ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(7, 0, gone, Waiter::callback()));
    gone->release();  // only the waiter holds it now
    post(7, 1);
    harness.step();
    // The wait for any id is still listed after the delivery. Cancelling it drops the last
    // reference, so "gone" must not be used after this line.
    ASSERT_TRUE(app.GetReturnBufs().CancelWaitForReturnBuf(7, 0, nullptr));
    EXPECT_EQ(app.GetReturnBufs().TakeReturnBuf(1), nullptr)
        << "the buffer was delivered, to nobody who listens";
}

TEST_F(ReturnBufs, ACallbackMayCancelItselfAndWaitAgain) {
    ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(7, 0, &waiter, Waiter::callback()));
    // The list of waiters changes while it is being dispatched from: the wait for any id is
    // replaced by one for id 2.
    waiter.onHeard = [&] {
        EXPECT_TRUE(app.GetReturnBufs().CancelWaitForReturnBuf(7, 0, &waiter));
        EXPECT_TRUE(app.GetReturnBufs().WaitForReturnBuf(7, 2, &waiter, Waiter::callback()));
    };
    post(7, 1);
    harness.step();
    // Without this the second callback would try to cancel the wait for id 0 again, which no
    // longer exists.
    waiter.onHeard = nullptr;
    // Nobody waits for id 1 any more, so this buffer stays behind and is taken at the end.
    post(7, 1);
    post(7, 2);
    harness.step();
    EXPECT_EQ(waiter.heard, (std::vector<Heard>{{7, 1, 0, ""}, {7, 2, 0, ""}}));
    EXPECT_NE(app.GetReturnBufs().TakeReturnBuf(1), nullptr);
}

// Types the application object handles itself never reach a waiter nor the undelivered list.
TEST_F(ReturnBufs, BuiltInTypesAreHandledByTheApplication) {
    // A waiter stands ready for every one of these types, so whatever the application lets through
    // would be heard. Only the two type 22 buffers it has no use for are.
    for (int type : {22, 31, 41, 100, 1001})
        ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(type, 0, &waiter, Waiter::callback()));
    post(31, 1);
    post(100, 2);
    post(41, 3);
    post(1001, 4, 0, "vqapp?appid=5");
    post(22, 5, 0, R"({"btnid":101,"editcontent":""})");  // not one of the shell's buttons
    post(22, 6, 0, "not json");
    harness.step();

    EXPECT_EQ(waiter.heard,
              (std::vector<Heard>{{22, 5, 0, R"({"btnid":101,"editcontent":""})"}, {22, 6, 0, "not json"}}));
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "vqapp?appid=5")
        << "a type-1001 buffer becomes the start URI";
    // Having been handled, these buffers are not kept for their ids either.
    for (int id : {1, 2, 3, 4})
        EXPECT_EQ(app.GetReturnBufs().TakeReturnBuf(id), nullptr) << id;
    EXPECT_EQ(app.GetLaunchState(), kLaunchStateConstructed) << "a ready answer outside the launch changes nothing";
}

TEST_F(ReturnBufs, VideoJobResultsReachTheJobsSlotsAndThenTheirWaiters) {
    vqtest::RecordingVideoJobs jobs;
    // The registration is declared after the recorder, so it ends while the recorder still exists.
    vqtest::ScopedService<vqVideoJobServices> jobsRegistered{jobs};
    ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(5001, 0, &waiter, Waiter::callback()));
    post(5000, 1, 1);
    post(5001, 2, 100);
    harness.step();
    // The slots get the code and not the id: the type 5001 buffer has id 2 and shows up with 100.
    EXPECT_EQ(jobs.results, (std::vector<vqtest::RecordingVideoJobs::Result>{{5000, 1, 0}, {5001, 100, 0}}));
    EXPECT_EQ(waiter.heard, (std::vector<Heard>{{5001, 2, 100, ""}}));
    EXPECT_NE(app.GetReturnBufs().TakeReturnBuf(1), nullptr) << "nobody waited for the mix";
}

TEST_F(ReturnBufs, PagesAndTheLaunchTextGetWhatIsTheirs) {
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    vqSetLaunchText("vqapp?appid=9");
    post(20000, 0, 0, R"({"action":"done"})");
    post(7000, 0);
    harness.step();
    EXPECT_EQ(webViews.pageEvents, std::vector<std::string>{"onBroadcastCallbackEvent"});
    EXPECT_EQ(app.GetStartUris().GetPendingURI(), "vqapp?appid=9")
        << "a type-7000 buffer takes the launch text";
    // The launch text is emptied when it is taken, so a second type 7000 buffer could not start
    // the same address again.
    EXPECT_TRUE(vqGetLaunchText().empty());
}

// Granted, the camera opens the QR scanner under the request's id, whose answer the asker waits for;
// refused, the asker hears the refusal. One request at a time, until a tick has seen its answer.
TEST_F(ReturnBufs, TheCameraIsAskedForOnceAndGrantedOpensTheScannerUnderItsId) {
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    // An id above 0 means that the request was made; 0 means that another one is still open.
    int id = app.GetBuiltInReturnBufs().RequestCameraPermission();
    ASSERT_GT(id, 0);
    EXPECT_EQ(app.GetBuiltInReturnBufs().RequestCameraPermission(), 0) << "one request at a time";
    ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(8, id, &waiter, Waiter::callback()));
    // Code 1 grants the camera and code 0, further down, refuses it. The grant is kept from the
    // waiter, who goes on waiting under the same id.
    post(8, id, 1);
    harness.step();
    EXPECT_EQ(platform.scannerIds, std::vector<int>{id});
    EXPECT_TRUE(waiter.heard.empty()) << "the asker waits for the scanner";
    EXPECT_EQ(app.GetBuiltInReturnBufs().RequestCameraPermission(), 0) << "answered in this frame";
    // Only this tick ends the answered request; the frame that brought the answer did not. The
    // next request then gets a higher id.
    app.OnFrameTick(0.1f);
    int next = app.GetBuiltInReturnBufs().RequestCameraPermission();
    EXPECT_GT(next, id);
    EXPECT_EQ(webViews.permissionAsks,
              (std::vector<std::string>{"camera " + std::to_string(id), "camera " + std::to_string(next)}));
    // A second waiter is used because the first is still waiting for the scanner.
    ASSERT_TRUE(app.GetReturnBufs().WaitForReturnBuf(8, next, &other, Waiter::callback()));
    post(8, next, 0);
    harness.step();
    EXPECT_EQ(other.heard, (std::vector<Heard>{{8, next, 0, ""}})) << "the asker hears the refusal";
    EXPECT_EQ(platform.scannerIds.size(), 1u);
}

TEST_F(ReturnBufs, ThePlatformsReadyAnswerMovesTheLaunchOnFromAnyThread) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_EQ(app.GetLaunchState(), kLaunchStatePlatformReady);
    // Frames alone do not move the launch on, however many pass.
    harness.steps(3);
    EXPECT_EQ(app.GetLaunchState(), kLaunchStatePlatformReady) << "the launch waits for the platform";

    std::thread platformThread([] { CPlatformInterfaceWin().FinishLaunchCheck(); });
    // The answer is complete before the frames go on, and it takes effect only in these frames on
    // the UI thread.
    platformThread.join();
    ASSERT_TRUE(harness.stepUntil([&] { return app.IsLaunchComplete(); }));
}

TEST_F(ReturnBufs, TheEngineHookAnswersWhetherTheLaunchHasReachedItsLocalDocuments) {
    // The same call is made before and after the launch begins, and only the second may answer
    // true.
    EXPECT_FALSE(app.OnEngineIdle());
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(app.OnEngineIdle());
}

}  // namespace
