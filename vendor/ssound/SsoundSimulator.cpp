#include "vendor/ssound/SsoundSimulator.h"

#include "base/vqJson.h"

#include <cstdio>
#include <mutex>
#include <thread>

namespace vendor::ssound {
namespace {

struct Script {
    std::string result;
    int resultAfterBlocks = 0;
    bool silent = false;
    bool createFails = false;
    int startError = 0;
};

struct State {
    std::mutex lock;
    Script script;
    SimulatorRecord record;
    int engines = 0;
    int sessions = 0;
    std::string requestId;
    ResultCallback callback = nullptr;
    const void* userData = nullptr;
    bool answered = false;
    std::thread answerer;
};

State& Sim() {
    static State state;
    return state;
}

// The engine's thread answers; the caller holds the lock.
void Answer(State& s) {
    if (s.answered || s.script.silent || !s.callback)
        return;
    s.answered = true;
    if (s.answerer.joinable())
        s.answerer.join();  // the last session's answer, which takes no lock of ours
    s.answerer = std::thread([callback = s.callback, userData = s.userData, id = s.requestId,
                              result = s.script.result] {
        callback(userData, id.c_str(), 1, result.data(), static_cast<int>(result.size()));
    });
}

void* New(const char* config) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    s.record.config = config ? config : "";
    if (s.script.createFails)
        return nullptr;
    return reinterpret_cast<void*>(static_cast<intptr_t>(++s.engines));
}

// No callback comes after the engine is deleted.
int Delete(void*) {
    JoinSimulatorCallbacks();
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    ++s.record.deletes;
    s.callback = nullptr;
    return 0;
}

int Start(void*, const char* request, char* requestId, ResultCallback callback, const void* userData) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    s.record.request = request ? request : "";
    if (s.script.startError != 0)
        return s.script.startError;
    s.requestId = "ssound-request-" + std::to_string(++s.sessions);
    std::snprintf(requestId, kRequestIdBytes, "%s", s.requestId.c_str());
    s.callback = callback;
    s.userData = userData;
    s.answered = false;
    return 0;
}

int Feed(void*, const void*, int) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    ++s.record.blocks;
    if (s.script.resultAfterBlocks > 0 && s.record.blocks >= s.script.resultAfterBlocks)
        Answer(s);
    return 0;
}

int Stop(void*) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    ++s.record.stops;
    Answer(s);
    return 0;
}

}  // namespace

Calls SimulatorCalls() {
    Calls calls;
    calls.ssound_new = New;
    calls.ssound_delete = Delete;
    calls.ssound_start = Start;
    calls.ssound_feed = Feed;
    calls.ssound_stop = Stop;
    return calls;
}

bool SetSimulatorScript(const std::string& json) {
    vqJson parsed;
    if (!parsed.parse(json.c_str()))
        return false;
    JoinSimulatorCallbacks();
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    s.script.result = parsed.getString("result", "");
    s.script.resultAfterBlocks = parsed.getInt("resultAfterBlocks", 0);
    s.script.silent = parsed.getBool("silent", false);
    s.script.createFails = parsed.getBool("createFails", false);
    s.script.startError = parsed.getInt("startError", 0);
    s.record = SimulatorRecord();
    return true;
}

SimulatorRecord GetSimulatorRecord() {
    std::lock_guard<std::mutex> hold(Sim().lock);
    return Sim().record;
}

void JoinSimulatorCallbacks() {
    std::thread answerer;
    {
        std::lock_guard<std::mutex> hold(Sim().lock);
        answerer = std::move(Sim().answerer);
    }
    if (answerer.joinable())
        answerer.join();
}

}  // namespace vendor::ssound
