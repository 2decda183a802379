// A burst of 5,000 chat and notice messages delivered in one frame, as after a reconnect, through the
// application object's message handling (chat records, the home tiles' badges, the notice counters and
// their files, the sound's two-second rule), beside parsing the same message texts with vqJson alone.
// x_parse_only is our time over the parse-only time: what the handling costs on top of reading the texts.
#include "app/shell/AppDelegate.h"
#include "app/public/CAppInfo.h"
#include "app/shell/vqShellObject.h"
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "runtime/im/CJsonMsg.h"
#include "testing/SignedInShellFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMessages = 5000;
constexpr int kOwnId = vqtest::SignedInShellFixture::kUserId;

struct Message {
    const char* command;  // null: a notice of the notice socket
    std::string text;
};

std::string chatText(int from, int serial) {
    vqJson message;
    message.setInt("from", from);
    message.setInt("to", kOwnId);
    message.setInt("zone_id", 0);
    message.setInt64("ts", 1700000000 + serial);
    message.setStdString("cb_id", "cb-" + std::to_string(serial));
    message.setStdString("body", R"({"Type":"text","text":"message )" + std::to_string(serial) + R"("})");
    std::string text;
    message.toString(&text);
    return text;
}

// Chat messages from ten peers, notices of the two grid apps, likes and class moments, in turn.
std::vector<Message> makeBurst() {
    std::vector<Message> burst;
    for (int i = 0; i < kMessages; ++i) {
        switch (i % 5) {
            case 0:
            case 1:
                burst.push_back({"Chat.MessageArrived", chatText(100 + i % 10, i)});
                break;
            case 2:
                burst.push_back({nullptr, R"({"app_id":)" + std::to_string(1001 + i % 2) +
                                              R"(,"from":7,"msg":"new work"})"});
                break;
            case 3:
                burst.push_back({nullptr, R"({"app_id":102,"from":)" + std::to_string(7 + i) +
                                              R"(,"sub_id":1,"msg":"{\"obj_id\":)" + std::to_string(i) +
                                              "}\"}"});
                break;
            default:
                burst.push_back({nullptr, R"({"app_id":105,"from":7,"sub_id":1,"zone_id":3})"});
                break;
        }
    }
    return burst;
}

// A signed-in pupil with two apps on the home grid, the main scene's sounds and the notice counters, on
// the tests' recording services.
class SignedInClient : public vqtest::SignedInShellFixture {
public:
    SignedInClient() {
        startSignedIn(R"({"result":0,"app":[{"app_id":1001,"app_name":"Homework","uri":"http://h/hw/"},)"
                      R"({"app_id":1002,"app_name":"Notices","uri":"http://h/notices/"},)"
                      R"({"app_id":1054,"app_name":"Moments","uri":"http://h/moments/"}]})");
    }
    void TestBody() override {}

    // Delivers the burst and ends the frame.
    void deliver(const std::vector<Message>& burst) {
        for (const Message& message : burst) {
            vqJson json;
            json.parse(message.text.c_str());
            if (message.command) {
                CJsonMsg* im = CJsonMsg::create();
                im->Set(message.command, nullptr, &json, nullptr);
                app->OnIMMsg(im);
            } else {
                app->OnNoticeMsg(&json, false);
            }
        }
        harness.step();
    }
    int badges() { return shell.FindAppInfo(1001)->GetCount() + shell.FindAppInfo(1002)->GetCount(); }
    int sounds() { return static_cast<int>(platformServices.played.size()); }
};

// Each chat message's outer text and its body, each notice's text.
void parseOnly(const std::vector<Message>& burst) {
    for (const Message& message : burst) {
        vqJson json;
        json.parse(message.text.c_str());
        if (message.command) {
            vqJson body;
            body.parse(json.getString("body", ""));
            benchmark::DoNotOptimize(body.getString("Type", ""));
        }
        benchmark::DoNotOptimize(json.getInt("app_id", 0));
    }
}

void BM_MessageBurst(benchmark::State& state) {
    SignedInClient client;
    const std::vector<Message> burst = makeBurst();
    const int badgesBefore = client.badges();
    bench::RoundMedians medians = bench::runAlternatingRounds(
        state, [&] { client.deliver(burst); }, [&] { parseOnly(burst); });
    state.counters["ms_ours"] = medians.ours * 1000;
    state.counters["ms_parse_only"] = medians.theirs * 1000;
    state.counters["x_parse_only"] = medians.ours / medians.theirs;
    state.counters["badges_per_burst"] =
        static_cast<double>(client.badges() - badgesBefore) / static_cast<double>(state.iterations());
    state.counters["sounds"] = client.sounds();
}
BENCHMARK(BM_MessageBurst)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
