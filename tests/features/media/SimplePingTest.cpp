/*
 * Runs the ping logic against a scripted network, so no packet is sent and each reply time is
 * known beforehand. A run looks the host up if needed, opens a channel, asks for one echo per
 * sequence number and returns its summary as JSON. Along the way it reports text lines and event
 * numbers, which are kept in the script object next to the names it asked for. The tests compare
 * these records with the returned JSON.
 */
#include "features/media/public/SimplePing.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A network of scripted echoes and names; the lines and events of a run are kept.
struct ScriptedRun {
    // Answers in the order they are asked for. The script has to be filled before the run starts.
    std::vector<SimplePing::Echo> echoes;
    // Left unset, the lookup of a name fails.
    std::optional<std::string> resolved;
    bool opens = true;
    std::vector<std::string> lines;
    std::vector<int> events;
    std::vector<std::string> askedNames;

    std::string Run(int count, const std::string& host, const std::string& alias = "") {
        SimplePing::Network network;
        network.resolve = [this](const std::string& name) {
            askedNames.push_back(name);
            return resolved;
        };
        network.open = [this] { return opens; };
        network.echo = [this](const std::string&, int sequence) {
            // Sequence numbers start at 1, so number 1 reads index 0. Numbers past the end of the
            // script time out.
            return static_cast<size_t>(sequence) <= echoes.size() ? echoes[static_cast<size_t>(sequence) - 1]
                                                                  : SimplePing::Echo{SimplePing::kTimeout};
        };
        return SimplePing::Run(
            count, host, alias, network, [this](const std::string& line) { lines.push_back(line); },
            [this](int event, const std::string&) { events.push_back(event); });
    }
};

// Gives -100 both for a result that does not parse and for a key that is missing.
int StateOf(const std::string& result, const char* key = "state") {
    vqJson json;
    return json.parse(result.c_str()) ? json.getInt(key, -100) : -100;
}

TEST(SimplePing, UnreachableEchoesAreErrorLinesAndAFullLoss) {
    ScriptedRun run;
    run.echoes = {{SimplePing::kNetworkUnreachable}, {SimplePing::kHostUnreachable}, {SimplePing::kTimeout}};
    const std::string result = run.Run(3, "10.9.9.9");
    // With no reply the minimum keeps its starting value of 30000, while average and maximum stay
    // 0.
    EXPECT_EQ(run.lines, (std::vector<std::string>{
                             "PING 10.9.9.9 (10.9.9.9) 28 bytes of data.", "Network is unreachable",
                             "Host is unreachable", "Timeout", "--- 10.9.9.9 ping statistic ---",
                             "3 packets transmitted, 0 received, 100.00% packet loss, time 0ms",
                             "rtt min/avg/max = 30000/0/0 ms"}));
    // Losing every packet is still a completed run, so the state is 0 and the loss shows only in
    // the counts.
    EXPECT_EQ(StateOf(result), 0);
    EXPECT_EQ(StateOf(result, "recv"), 0);
    EXPECT_EQ(StateOf(result, "send"), 3);
    EXPECT_TRUE(run.askedNames.empty()) << "an address is not looked up";
    // One event opens the run, each echo adds its own code in order, and two events close it.
    EXPECT_EQ(run.events, (std::vector<int>{1, -6, -3, -8, 3, 4}));
}

TEST(SimplePing, RepliesAreLinesInThePingFormAndSummedUp) {
    ScriptedRun run;
    run.echoes = {{SimplePing::kOk, 32, 64, 3}, {SimplePing::kTimeout}, {SimplePing::kOk, 32, 63, 7}};
    run.resolved = "127.0.0.1";
    const std::string result = run.Run(3, "api.school.test");
    EXPECT_EQ(run.askedNames, (std::vector<std::string>{"api.school.test"}));
    // One line for the lookup, one for the start, three for the echoes and three for the summary.
    ASSERT_EQ(run.lines.size(), 8u);
    EXPECT_EQ(run.lines[0], "IP from gethostbyname - 127.0.0.1");
    EXPECT_EQ(run.lines[1], "PING api.school.test (127.0.0.1) 28 bytes of data.");
    EXPECT_EQ(run.lines[2], "32 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=3 ms");
    EXPECT_EQ(run.lines[4], "32 bytes from 127.0.0.1: icmp_seq=3 ttl=63 time=7 ms");
    // One of three packets is lost, 33.33%, and the time is the sum of the replies, 3 + 7 = 10.
    EXPECT_EQ(run.lines[6], "3 packets transmitted, 2 received, 33.33% packet loss, time 10ms");
    // The average of 3 is 10 / 3 in whole numbers: the sum is shared among the packets sent, not
    // the two that were answered.
    EXPECT_EQ(run.lines[7], "rtt min/avg/max = 3/3/7 ms");
    // The keys in the order the check reads them.
    EXPECT_EQ(result.find("\"state\""), 1u);
    const std::vector<const char*> keys = {"\"state\"", "\"ip\"",     "\"send\"",   "\"recv\"",
                                           "\"loss\"",  "\"maxrtt\"", "\"minrtt\"", "\"avgrtt\""};
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_LT(result.find(keys[i - 1]), result.find(keys[i])) << keys[i];
    EXPECT_EQ(StateOf(result, "recv"), 2);
    EXPECT_EQ(StateOf(result, "maxrtt"), 7);
}

// An empty host and one of 1024 characters end like an unknown name, the long one even though the
// resolver would answer. The last case is an address, which needs no lookup, so the run gets as
// far as opening the channel and fails there.
TEST(SimplePing, TargetsWithoutAnAddressOrChannelEndWithTheirCode) {
    struct Case {
        std::string host;
        std::optional<std::string> resolved;
        bool opens;
        int state;
        const char* lastLine;
    } cases[] = {
        {"nowhere.test", std::nullopt, true, SimplePing::kHostNotFound, "Host not found"},
        {"", std::nullopt, true, SimplePing::kHostNotFound, "Host not found"},
        {std::string(1024, 'a'), "127.0.0.1", true, SimplePing::kHostNotFound, "Host not found"},
        {"127.0.0.1", std::nullopt, false, SimplePing::kIoError, "IO error"},
    };
    for (const Case& c : cases) {
        ScriptedRun run;
        run.resolved = c.resolved;
        run.opens = c.opens;
        const std::string result = run.Run(3, c.host);
        // Cut to 20 characters so the long host does not flood the failure message.
        EXPECT_EQ(StateOf(result), c.state) << c.host.substr(0, 20);
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines.back(), c.lastLine);
        EXPECT_EQ(run.events.back(), SimplePing::kResult);
    }
    // The last line holds the general message, as checked above; the first line already tells
    // which step failed.
    ScriptedRun unknown;
    unknown.Run(3, "nowhere.test");
    EXPECT_EQ(unknown.lines.front(), "IP from gethostbyname - Host Not Found");
    ScriptedRun closed;
    closed.opens = false;
    closed.Run(1, "127.0.0.1");
    EXPECT_EQ(closed.lines.front(), "Unable to open handle.");
}

}  // namespace
