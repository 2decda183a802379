#pragma once

#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoServer.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vqtest {

// The demo platform in-process for end-to-end tests: a fresh copy of the seeded database (the seed is
// built once per test program), the server on a free loopback port with a clock the test moves, and the
// database to assert on and to adjust.
class DemoPlatform {
public:
    DemoPlatform();
    ~DemoPlatform();
    DemoPlatform(const DemoPlatform&) = delete;
    DemoPlatform& operator=(const DemoPlatform&) = delete;

    bool started() const { return server_ != nullptr; }
    std::string baseUrl() const;
    demo::DemoDatabase& db() { return db_; }
    demo::DemoRouter& router() { return server_->router(); }
    demo::DemoServer& server() { return *server_; }

    // Points the client's settings in dataRoot/dataFolder at this platform.
    void pointClientAt(const std::filesystem::path& dataRoot, const std::string& dataFolder);
    void lockAccount(const std::string& loginName);
    // Cuts a seeded video's stream before the client asks for it: cutting takes long on a loaded machine.
    bool makeVideoStream(const std::string& videoId);
    // Moves the server's clock on: sessions older than their lifetime end.
    void advanceClock(int64_t seconds) { now_ += seconds; }

    static constexpr int64_t kSessionSeconds = 3600;

private:
    std::atomic<int64_t> now_;
    demo::DemoDatabase db_;
    std::unique_ptr<demo::DemoServer> server_;
};

}  // namespace vqtest
