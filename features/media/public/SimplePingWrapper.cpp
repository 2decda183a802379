/*
 * Runs pings on one worker thread that starts with the first request and then sleeps between
 * requests. Ping leaves a request in a single slot, Work takes it out and runs it without the
 * lock, and TakeResult hands over the JSON. The mutex guards the slot, the serial, the result and
 * the stop flag; the state is atomic so that it can be polled without the lock.
 */
#include "features/media/public/SimplePingWrapper.h"

#include "features/media/public/ConnectivityLog.h"
#include "os/net/IcmpChannel.h"

#include <memory>
#include <system_error>

namespace {

int CodeOf(os::net::IcmpChannel::Status status) {
    using Status = os::net::IcmpChannel::Status;
    switch (status) {
        case Status::Reply:
            return SimplePing::kOk;
        case Status::NetworkUnreachable:
            return SimplePing::kNetworkUnreachable;
        case Status::HostUnreachable:
            return SimplePing::kHostUnreachable;
        case Status::TimedOut:
            return SimplePing::kTimeout;
        default:
            return SimplePing::kGeneralError;
    }
}

// The system's resolver and one ICMP channel for the run.
SimplePing::Network SystemNetwork() {
    // Both lambdas have to share one channel, and std::function needs copyable captures, which a
    // bare unique_ptr is not. The channel lives as long as the last copy of this Network; Work
    // asks for a new Network for each run.
    auto channel = std::make_shared<std::unique_ptr<os::net::IcmpChannel>>();
    SimplePing::Network network;
    network.resolve = os::net::ResolveIPv4;
    network.open = [channel] {
        *channel = os::net::IcmpChannel::Open();
        return *channel != nullptr;
    };
    network.echo = [channel](const std::string& address, int sequence) {
        // The channel pointer is null until open has succeeded, so echo must not be called before
        // that; SimplePing::Run keeps this order.
        const os::net::IcmpChannel::Echo echo =
            (*channel)->Send(address, static_cast<uint16_t>(sequence), SimplePing::kTimeoutMs);
        return SimplePing::Echo{CodeOf(echo.status), echo.bytes, echo.ttl, echo.rttMs};
    };
    return network;
}

}  // namespace

SimplePingWrapper::SimplePingWrapper(NetworkFactory network, SimplePing::LineSink log)
    : m_network(std::move(network)), m_log(std::move(log)) {}

SimplePingWrapper::~SimplePingWrapper() {
    {
        // Setting the flag under the lock keeps the worker from missing it between its check and
        // its sleep. The lock must be gone before the join, since Work needs it to wake and
        // return.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_next.reset();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool SimplePingWrapper::Ping(int count, const std::string& host, const std::string& alias) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Replaces a request still waiting. If requests 2 and 3 arrive while 1 runs, 2 is dropped,
        // and 1's result is discarded because its serial is no longer the last.
        m_next = Request{count, host, alias, ++m_lastSerial};
        m_result.clear();
        m_state = kRunning;
        if (!m_thread.joinable()) {
            try {
                // The new thread blocks on the mutex until this block ends, so it finds the
                // request in place.
                m_thread = std::thread(&SimplePingWrapper::Work, this);
            } catch (const std::system_error&) {
                m_next.reset();
                m_state = kIdle;
                // The sink runs with the mutex held here, so it must not call Ping or TakeResult.
                m_log("Start ping task fail");
                return false;
            }
        }
    }
    m_wake.notify_all();
    return true;
}

std::optional<std::string> SimplePingWrapper::TakeResult() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != kReady)
        return std::nullopt;
    m_state = kIdle;
    return std::move(m_result);
}

void SimplePingWrapper::Work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || m_next.has_value(); });
        if (m_stopping)
            return;
        const Request request = *m_next;
        m_next.reset();
        lock.unlock();
        // Runs unlocked so that Ping and TakeResult need not wait for the echoes; m_network and
        // m_log are set in the constructor and not changed afterwards.
        const std::string result = SimplePing::Run(request.count, request.host, request.alias, m_network(),
                                                   m_log, [](int, const std::string&) {});
        lock.lock();
        // A newer request replaced this run's: its result is for nobody.
        if (request.serial == m_lastSerial && !m_next) {
            m_result = result;
            m_state = kReady;
        }
    }
}

SimplePingWrapper& GetSimplePingWrapper() {
    static SimplePingWrapper wrapper(SystemNetwork, [](const std::string& line) { LogConnectivity(line); });
    return wrapper;
}
