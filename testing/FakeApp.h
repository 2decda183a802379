/*
 * Answers the engine's questions about settings and identity from public fields, and collects what
 * the code under test logs. Flags and counters are atomic and the two logs share a mutex, so
 * worker threads may call in while a test looks on. The strings, timeout and externalPort have no
 * such guard: set them before threads that read them start.
 */
#pragma once

#include "runtime/vqAppLogServices.h"
#include "runtime/vqAppWorkerServices.h"
#include "runtime/vqClientIdentityServices.h"
#include "runtime/vqStorageKeyServices.h"
#include "testing/FakeScreenState.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

namespace vqtest {

// The application object's settings and identity as a test sets them.
class FakeApp : public vqAppLogServices,
                public vqAppWorkerServices,
                public vqStorageKeyServices,
                public vqClientIdentityServices,
                public FakeScreenState {
public:
    // Zero or less means no override: with a default of 30, timeout 0 gives 30 and timeout 5 gives
    // 5.
    int GetNetTimeout(int defaultSeconds) override { return timeout > 0 ? timeout : defaultSeconds; }
    bool IsLogEnabled() override { return logEnabled.load(); }
    int GetNetLogMode() override { return netLogMode.load(); }
    // Takes exactly length bytes, so the text needs no terminator and may hold zeros. A negative
    // length would turn into a huge size_t.
    void AppendNetLog(const char* text, int length) override {
        std::lock_guard<std::mutex> lock(mutex);
        netLog.append(text, static_cast<size_t>(length));
    }
    bool IsNetLogKept() override { return netLogKept.load(); }
    // Keeps a running sum, which returns to 0 once rises and falls balance.
    void CountLiveWorker(int delta) override { liveWorkers += delta; }
    void WriteRawLog(const char* text, int length) override {
        std::lock_guard<std::mutex> lock(mutex);
        rawLog.append(text, static_cast<size_t>(length));
    }
    // The answer is fixed; stsAsked lets a test see how often the question came.
    bool HasValidSts() override {
        ++stsAsked;
        return true;
    }
    std::string GetDeviceName() override { return deviceName; }
    int GetDeviceKind() override { return 2; }
    std::string GetDeviceToken() override { return deviceToken; }
    int GetClientType() override { return 7; }
    // externalHost alone decides: while it is empty the outputs stay untouched. Otherwise all
    // three are written, so none of the pointers may be null.
    bool GetExternalLoginServer(std::string* host, int* port, std::string* hostHeader) override {
        if (externalHost.empty())
            return false;
        *host = externalHost;
        *port = externalPort;
        *hostHeader = externalHostHeader;
        return true;
    }
    std::string BuildClientInfo() override { return "Y2xpZW50"; }

    // Returns a copy made under the lock, so the test can examine it while workers go on
    // appending.
    std::string netLogText() {
        std::lock_guard<std::mutex> lock(mutex);
        return netLog;
    }
    std::string rawLogText() {
        std::lock_guard<std::mutex> lock(mutex);
        return rawLog;
    }

    int timeout = 0;
    std::atomic<bool> logEnabled{false};
    std::atomic<int> netLogMode{0};
    std::atomic<bool> netLogKept{true};
    std::atomic<int> liveWorkers{0};
    std::atomic<int> stsAsked{0};
    std::string deviceName = "device-1";
    std::string deviceToken;
    std::string externalHost;
    int externalPort = 0;
    std::string externalHostHeader;

private:
    // Guards netLog and rawLog, for appending and for reading.
    std::mutex mutex;
    std::string netLog;
    std::string rawLog;
};

}  // namespace vqtest
