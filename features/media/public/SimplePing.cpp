/*
 * Performs one ping run from start to end on the calling thread and keeps no state between runs.
 * Run picks an address, opens the channel, sends the echoes one after the other and totals the
 * replies; text goes to the log sink and numbered events to the listener. A failure before the
 * first echo leaves through one shared exit, which yields JSON of the same shape as a finished
 * run.
 */
#include "features/media/public/SimplePing.h"

#include "base/vqJson.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>

namespace {

bool IsDottedAddress(const std::string& text) {
    in_addr parsed{};
    // inet_pton answers 1 for four decimal parts and 0 for other text, so a short form such as
    // "10.1" counts as a name.
    return inet_pton(AF_INET, text.c_str(), &parsed) == 1;
}

std::string LossText(double loss) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.2f%%", loss);
    return text;
}

std::string Result(int state, const std::string& address, int sent, int received, double loss, int maxRtt,
                   int minRtt, int avgRtt) {
    vqJson result;
    result.setInt("state", state);
    result.setStdString("ip", address);
    result.setInt("send", sent);
    result.setInt("recv", received);
    result.setFloat("loss", static_cast<float>(loss));
    result.setInt("maxrtt", maxRtt);
    result.setInt("minrtt", minRtt);
    result.setInt("avgrtt", avgRtt);
    std::string text;
    result.toString(&text);
    return text;
}

}  // namespace

const char* SimplePing::CodeText(int code) {
    switch (code) {
        case kDnsUnreachable:
            return "DNS server is unreachable";
        case kHostUnreachable:
            return "Host is unreachable";
        case kHostDown:
            return "Host is down";
        case kHostNotFound:
            return "Host not found";
        case kNetworkUnreachable:
            return "Network is unreachable";
        case kNetworkDown:
            return "Network is down";
        case kTimeout:
            return "Timeout";
        case kOutOfMemory:
            return "Out of memory";
        case kIoError:
            return "IO error";
        default:
            return "General error";
    }
}

std::string SimplePing::FailedResult(int code) {
    return Result(code, "", 0, 0, 100.0, 0, 0, 0);
}

std::string SimplePing::Run(int count, const std::string& host, const std::string& alias,
                            const Network& network, const LineSink& log, const Listener& listener) {
    // The shared exit for failures before the first echo: the listener gets the negative code with
    // its text and then the JSON result, so a listener waiting for kResult hears of a failed run
    // too.
    auto fail = [&](int code, const std::string& text) {
        log(text);
        listener(code, text);
        const std::string result = FailedResult(code);
        listener(kResult, result);
        return result;
    };
    if (host.empty() || host.size() > kMaxHostBytes)
        return fail(kHostNotFound, CodeText(kHostNotFound));
    std::string address = IsDottedAddress(host) ? host : "";
    if (address.empty() && IsDottedAddress(alias))
        address = alias;
    // A host name is looked up even when the alias already gave the address; the answer then
    // serves just the log line.
    if (!IsDottedAddress(host)) {
        const std::optional<std::string> found = network.resolve(host);
        log(std::string("IP from gethostbyname - ") + (found ? *found : "Host Not Found"));
        if (found && address.empty())
            address = *found;
    }
    if (address.empty())
        return fail(kHostNotFound, CodeText(kHostNotFound));
    const std::string shown = alias.empty() ? address : alias;
    if (!network.open()) {
        log("Unable to open handle.");
        return fail(kIoError, CodeText(kIoError));
    }
    const std::string ping =
        "PING " + host + " (" + shown + ") " + std::to_string(kHeaderBytes) + " bytes of data.";
    log(ping);
    listener(kPingLine, ping);

    // The upper bound also keeps the sequence numbers well inside the 16 bits that the system
    // channel narrows them to.
    const int sent = std::clamp(count, 0, 100);
    int received = 0;
    int minRtt = 30000;
    int maxRtt = 0;
    int sum = 0;
    for (int sequence = 1; sequence <= sent; ++sequence) {
        const Echo echo = network.echo(address, sequence);
        std::string line;
        if (echo.code == kOk) {
            ++received;
            minRtt = std::min(minRtt, echo.rttMs);
            maxRtt = std::max(maxRtt, echo.rttMs);
            sum += echo.rttMs;
            line = std::to_string(echo.bytes) + " bytes from " + shown +
                   ": icmp_seq=" + std::to_string(sequence) + " ttl=" + std::to_string(echo.ttl) +
                   " time=" + std::to_string(echo.rttMs) + " ms";
            listener(kReplyLine, line);
        } else {
            line = CodeText(echo.code);
            // A lost echo does not end the run; its negative code becomes the event number.
            listener(echo.code, line);
        }
        log(line);
    }
    const int average = sent ? sum / sent : 0;
    // With 4 sent and 3 received this is 1 * 100.0 / 4 = 25. A run of zero echoes counts as full
    // loss, which also avoids dividing by zero.
    const double loss = sent == 0 ? 100.0 : (sent - received) * 100.0 / sent;
    const std::string lines[] = {"--- " + host + " ping statistic ---",
                                 std::to_string(sent) + " packets transmitted, " + std::to_string(received) +
                                     " received, " + LossText(loss) + " packet loss, time " +
                                     std::to_string(sum) + "ms",
                                 "rtt min/avg/max = " + std::to_string(minRtt) + "/" +
                                     std::to_string(average) + "/" + std::to_string(maxRtt) + " ms"};
    for (const std::string& line : lines)
        log(line);
    listener(kStatistics, "\n" + lines[0] + "\n" + lines[1] + "\n" + lines[2]);
    // The state says that the run was carried out, not that the host answered: it is kOk even if
    // every echo was lost, so a caller has to look at "recv" as well.
    const std::string result = Result(kOk, address, sent, received, loss, maxRtt, minRtt, average);
    listener(kResult, result);
    return result;
}
