// A stand-in SunVote library with the entry points of the maker's, for tests and demonstrations. It is
// scripted through the SVSIM_ calls: the base's code and version, whether it answers a connect, the key
// presses it delivers and losing the base; its events come from a thread of its own, as the real
// library's do. It records the calls it took.

#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

using ConnectHandler = void (*)(int kind, int baseId, const char* text);
using HDParamHandler = void (*)(int baseId, int param, const char* text);
using KeyHandler = void (*)(int baseId, const char* keypadId, int keyKind, double time, const char* value);

struct Simulator {
    std::mutex lock;
    std::condition_variable wake;
    std::string code = "B7";
    std::string version = "v3";
    int connectAnswer = 1;  // 1 answers "1", 0 does not answer, 2 answers "0"
    bool connected = true;
    ConnectHandler connect = nullptr;
    HDParamHandler hdParam = nullptr;
    KeyHandler key = nullptr;
    std::deque<std::function<void()>> events;
    std::string calls;
    bool quit = false;
    std::thread worker;

    Simulator() : worker([this] { Deliver(); }) {}
    ~Simulator() {
        {
            std::lock_guard<std::mutex> hold(lock);
            quit = true;
        }
        wake.notify_all();
        worker.join();
    }
    void Record(const std::string& call) {
        std::lock_guard<std::mutex> hold(lock);
        calls += call + "\n";
    }
    void Post(std::function<void()> event) {
        {
            std::lock_guard<std::mutex> hold(lock);
            events.push_back(std::move(event));
        }
        wake.notify_all();
    }
    void Deliver() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            wake.wait(hold, [this] { return quit || !events.empty(); });
            if (quit)
                return;
            std::function<void()> event = std::move(events.front());
            events.pop_front();
            hold.unlock();
            event();
            hold.lock();
        }
    }
};

Simulator& Sim() {
    static Simulator sim;
    return sim;
}

}  // namespace

#define SVSIM_EXPORT extern "C" __attribute__((visibility("default")))

SVSIM_EXPORT int Connect(int, const char*) {
    Sim().Record("Connect");
    int answer;
    {
        std::lock_guard<std::mutex> hold(Sim().lock);
        answer = Sim().connectAnswer;
    }
    if (answer != 0)
        Sim().Post([answer] {
            ConnectHandler handler;
            {
                std::lock_guard<std::mutex> hold(Sim().lock);
                handler = Sim().connect;
            }
            if (handler)
                handler(1, 1, answer == 1 ? "1" : "0");
        });
    return 1;
}

SVSIM_EXPORT int Disconnect(int) {
    Sim().Record("Disconnect");
    return 1;
}

SVSIM_EXPORT int WriteHDParam(int baseId, int param, const char* value) {
    Sim().Record("WriteHDParam " + std::to_string(baseId) + " " + std::to_string(param) + " " +
                 (value ? value : ""));
    return 1;
}

SVSIM_EXPORT int ReadHDParam(int, int param) {
    Sim().Record("ReadHDParam " + std::to_string(param));
    Sim().Post([param] {
        HDParamHandler handler;
        std::string text;
        {
            std::lock_guard<std::mutex> hold(Sim().lock);
            handler = Sim().hdParam;
            text = param == 10 ? Sim().code : param == 11 ? Sim().version : "";
        }
        if (handler)
            handler(1, param, text.c_str());
    });
    return 1;
}

SVSIM_EXPORT int ReadHDParam2(int, int) {
    return 1;
}

SVSIM_EXPORT int VoteStart2(int, int mode, const char* text) {
    Sim().Record("VoteStart2 " + std::to_string(mode) + " " + (text ? text : ""));
    return 1;
}

SVSIM_EXPORT int VoteStartExt(int, int, const char*, const char*) {
    return 1;
}

SVSIM_EXPORT int VoteStop(int) {
    return 1;
}

SVSIM_EXPORT int VoteStop2(int) {
    Sim().Record("VoteStop2");
    return 1;
}

SVSIM_EXPORT int SetConnectEventCallBack(ConnectHandler handler) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().connect = handler;
    return 1;
}

SVSIM_EXPORT int SetHDParamEventCallBack(HDParamHandler handler) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().hdParam = handler;
    return 1;
}

SVSIM_EXPORT int WriteKeypadParam(int, int, const char* keypadId, int param, const char* value) {
    Sim().Record("WriteKeypadParam " + std::string(keypadId ? keypadId : "") + " " + std::to_string(param) +
                 " " + (value ? value : ""));
    return 1;
}

SVSIM_EXPORT int CheckBaseConnection(int) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    return Sim().connected ? 1 : 0;
}

SVSIM_EXPORT int SetVoteEventCallBack(void (*)(int, int, const char*)) {
    return 1;
}

SVSIM_EXPORT int SetKeyEventCallBack(KeyHandler handler) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().key = handler;
    return 1;
}

// Scripting.
SVSIM_EXPORT void SVSIM_Reset() {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().code = "B7";
    Sim().version = "v3";
    Sim().connectAnswer = 1;
    Sim().connected = true;
    Sim().calls.clear();
}

SVSIM_EXPORT void SVSIM_SetBase(const char* code, int connectAnswer, int connected) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().code = code ? code : "";
    Sim().connectAnswer = connectAnswer;
    Sim().connected = connected != 0;
}

SVSIM_EXPORT void SVSIM_Key(const char* keypadId, int keyKind, const char* value) {
    const std::string keypad = keypadId ? keypadId : "";
    const std::string text = value ? value : "";
    Sim().Post([keypad, keyKind, text] {
        KeyHandler handler;
        {
            std::lock_guard<std::mutex> hold(Sim().lock);
            handler = Sim().key;
        }
        if (handler)
            handler(1, keypad.c_str(), keyKind, 0.5, text.c_str());
    });
}

// The base goes away: a connect event that is not "1".
SVSIM_EXPORT void SVSIM_Lose() {
    Sim().Post([] {
        ConnectHandler handler;
        {
            std::lock_guard<std::mutex> hold(Sim().lock);
            handler = Sim().connect;
        }
        if (handler)
            handler(1, 1, "0");
    });
}

// The calls taken since the reset, one a line; answers the text's length.
SVSIM_EXPORT int SVSIM_Calls(char* buffer, int size) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    if (buffer && size > 0) {
        std::strncpy(buffer, Sim().calls.c_str(), static_cast<size_t>(size) - 1);
        buffer[size - 1] = '\0';
    }
    return static_cast<int>(Sim().calls.size());
}

// Events not delivered yet.
SVSIM_EXPORT int SVSIM_Pending() {
    std::lock_guard<std::mutex> hold(Sim().lock);
    return static_cast<int>(Sim().events.size());
}
