#include "runtime/CSha1BackgroundWorker.h"

#include "runtime/CThreadObject.h"
#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

// A caller waiting for a digest.
class Caller : public cocos2d::CCObject {
public:
    explicit Caller(bool* gone = nullptr, bool* called = nullptr) : gone_(gone), called_(called) {}
    ~Caller() override {
        if (gone_)
            *gone_ = true;
    }
    void OnDigest(const char* digest, void* userData) {
        answer = digest ? digest : "(null)";
        answeredWith = userData;
        thread = std::this_thread::get_id();
        if (called_)
            *called_ = true;
    }
    std::optional<std::string> answer;
    void* answeredWith = nullptr;
    std::thread::id thread;

private:
    bool* gone_;
    bool* called_;
};

class Sha1Worker : public ::testing::Test {
protected:
    // As the program's shut-down does: ended workers whose objects wait for the next frame are joined
    // before the process ends.
    void TearDown() override { EXPECT_EQ(CThreadObject::StopAllWorkers(1000), 0); }
    std::string file(const char* name, const std::string& bytes) {
        const std::string path = (harness.home().root() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    vqtest::EngineHarness harness;
    vqtest::FakeApp app;
    vqtest::ScopedAppServices registered{&app};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(Sha1Worker, AnswersTheDigestOnTheUIThreadWhileTheProgramIsBusy) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // none: no file
        std::string answer;
    } cases[] = {
        {"a file", std::string("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"an empty file", std::string(), "(null)"},
        {"no file", std::nullopt, "(null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.bytes ? file("hashed.bin", *c.bytes) : file("other.bin", "x") + ".missing";
        Caller caller;
        int tag = 0;
        ASSERT_TRUE(CSha1BackgroundWorker::Start(path, &caller, sha1digest_selector(Caller::OnDigest), &tag));
        EXPECT_TRUE(platform.busy);
        ASSERT_TRUE(harness.stepUntil([&] { return caller.answer.has_value(); }));
        EXPECT_EQ(*caller.answer, c.answer);
        EXPECT_EQ(caller.answeredWith, &tag);
        EXPECT_EQ(caller.thread, std::this_thread::get_id());
        EXPECT_FALSE(platform.busy);
        // The worker lets go of itself and of the caller once the thread has ended.
        EXPECT_TRUE(
            harness.stepUntil([&] { return caller.retainCount() == 1 && app.liveWorkers.load() == 0; }));
    }
}

// A caller that went away meanwhile is not called, and the worker still lets it go.
TEST_F(Sha1Worker, ACallerNobodyHoldsAnyMoreIsNotCalled) {
    bool gone = false;
    bool called = false;
    auto* caller = new Caller(&gone, &called);
    ASSERT_TRUE(CSha1BackgroundWorker::Start(file("a.bin", "abc"), caller,
                                             sha1digest_selector(Caller::OnDigest), nullptr));
    caller->release();
    EXPECT_TRUE(harness.stepUntil([&] { return gone; }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(platform.busy);
    // The thread still counts itself out after the caller is gone; the app services must outlive that.
    EXPECT_TRUE(harness.stepUntil([&] { return app.liveWorkers.load() == 0; }));
}

}  // namespace
