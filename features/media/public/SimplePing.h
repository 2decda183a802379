#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One ping run: a few ICMP echoes to a host, written as ping-style lines and summed up as a JSON result.
// The echoes and the name look-up come from outside (the system's sockets and resolver, or a test's), so
// the run itself is plain code that any thread may run.
class SimplePing {
public:
    static constexpr int kTtl = 64;
    static constexpr int kTimeoutMs = 1000;
    // 28 bytes: the 8-byte ICMP header and the 20-byte IP header a reply carries around the payload.
    static constexpr int kHeaderBytes = 28;
    static constexpr size_t kMaxHostBytes = 255;
    enum Code {
        kOk = 0,
        kGeneralError = -1,
        kDnsUnreachable = -2,
        kHostUnreachable = -3,
        kHostDown = -4,
        kHostNotFound = -5,
        kNetworkUnreachable = -6,
        kNetworkDown = -7,
        kTimeout = -8,
        kOutOfMemory = -9,
        kIoError = -10,
    };
    // Events to the listener: the "PING" line, each reply or error line, the statistics, the JSON result;
    // a negative event is an error code with its text.
    enum Event { kPingLine = 1, kReplyLine = 2, kStatistics = 3, kResult = 4 };

    struct Echo {
        int code = kGeneralError;  // kOk for a reply
        int bytes = 0;
        int ttl = 0;
        int rttMs = 0;
    };
    struct Network {
        // An IPv4 address in dotted form, or none.
        std::function<std::optional<std::string>(const std::string& name)> resolve;
        // Opens the echo channel; false when the system gives none.
        std::function<bool()> open;
        // One echo with that sequence number to the dotted address.
        std::function<Echo(const std::string& address, int sequence)> echo;
    };
    using LineSink = std::function<void(const std::string&)>;
    using Listener = std::function<void(int event, const std::string& text)>;

    static const char* CodeText(int code);
    // The run: every line goes to log, the events to listener; the JSON result is returned.
    static std::string Run(int count, const std::string& host, const std::string& alias,
                           const Network& network, const LineSink& log, const Listener& listener);
    // {"state": code} with the other keys of a run at their empty values.
    static std::string FailedResult(int code);
};
