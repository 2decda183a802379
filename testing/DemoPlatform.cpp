/*
 * Runs a demo server for one test on its own copy of a database that is seeded once. The
 * constructor copies the seed, then starts the server on the copy; a failure in either step is
 * recorded as a test failure and leaves started() false. Server and test share the database and
 * the clock value.
 */
#include "testing/DemoPlatform.h"

#include "tools/demo-server/DemoClientHome.h"
#include "tools/demo-server/DemoSeed.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <gtest/gtest.h>

#include <mutex>

namespace vqtest {
namespace {

// The seeded database every platform of this test program copies (an in-memory backup, well under a
// millisecond for the seed's size).
demo::DemoDatabase* seeded() {
    static std::once_flag once;
    static demo::DemoDatabase* database = nullptr;
    // Runs once even with several threads. After a failed build the pointer stays null, so every
    // later platform reports a failure too.
    std::call_once(once, [] {
        auto* built = new demo::DemoDatabase();
        std::string error;
        if (built->open("") && demo::DemoSeed::Build(demo::DemoSeed::DefaultFolder(), *built, &error))
            database = built;
        else
            ADD_FAILURE() << "the demo seed does not build: " << error;
    });
    return database;
}

}  // namespace

// The system time is read once; after that the clock stands still until advanceClock moves it.
DemoPlatform::DemoPlatform() : now_(demo::DemoSessions::SystemClock()()) {
    demo::DemoDatabase* source = seeded();
    if (!source || !db_.open("") || !source->copyTo(db_)) {
        ADD_FAILURE() << "no copy of the seeded database";
        return;
    }
    demo::DemoServer::Options options;
    options.sessionSeconds = kSessionSeconds;
    // The callback holds this object's address, so the server must not outlive it.
    options.clock = [this] { return now_.load(); };
    auto server = std::make_unique<demo::DemoServer>(db_, options);
    std::string error;
    if (!server->start(&error)) {
        ADD_FAILURE() << "the demo platform does not start: " << error;
        return;
    }
    // Stored only after a successful start, which is what started() relies on.
    server_ = std::move(server);
}

DemoPlatform::~DemoPlatform() {
    // The server goes first, while the database and clock it uses still exist.
    server_.reset();
}

std::string DemoPlatform::baseUrl() const {
    return server_ ? server_->baseUrl() : std::string();
}

bool DemoPlatform::makeVideoStream(const std::string& videoId) {
    return demo::MakeVideoStream(db_, videoId);
}

void DemoPlatform::pointClientAt(const std::filesystem::path& dataRoot, const std::string& dataFolder) {
    std::string error;
    EXPECT_TRUE(demo::DemoClientHome::Write(dataRoot, {dataFolder}, baseUrl(), db_, &error,
                                            server_ ? server_->imAddress() : std::string()))
        << error;
}

void DemoPlatform::lockAccount(const std::string& loginName) {
    EXPECT_TRUE(db_.run("UPDATE users SET locked = 1 WHERE login_name = ?", {loginName}));
}

}  // namespace vqtest
