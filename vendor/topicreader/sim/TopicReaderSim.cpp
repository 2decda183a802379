// A stand-in reader library with the entry points of the maker's, for tests and demonstrations. It is
// scripted through the TPSIM_ calls: the device paths, the reader id, and events it delivers from a
// thread of its own, as the real library does. It records the calls it took.

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace {

using EventHandler = void (*)(int type, int count, const char* text);

struct Event {
    int type;
    int count;
    std::string text;
    int delayMs;
};

struct Simulator {
    std::mutex lock;
    std::condition_variable wake;
    std::string devices = "/dev/sim-reader0;";
    unsigned readerId = 77;
    int initResult = 1;
    EventHandler handler = nullptr;
    std::deque<Event> events;
    std::string calls;
    int nextHandle = 1;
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
    void Deliver() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            wake.wait(hold, [this] { return quit || (!events.empty() && handler); });
            if (quit)
                return;
            Event event = events.front();
            events.pop_front();
            EventHandler target = handler;
            hold.unlock();
            if (event.delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(event.delayMs));
            target(event.type, event.count, event.text.empty() ? nullptr : event.text.c_str());
            hold.lock();
        }
    }
};

Simulator& Sim() {
    static Simulator simulator;
    return simulator;
}

int WriteText(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int TPEDU_Init() {
    Sim().Record("Init");
    return Sim().initResult;
}
__attribute__((visibility("default"))) int TPEDU_Release() {
    Sim().Record("Release");
    return 1;
}
__attribute__((visibility("default"))) int TPEDU_EnumDevices(char* buffer, int size) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    WriteText(Sim().devices, buffer, size);
    int count = 0;
    for (char c : Sim().devices)
        count += c == ';';
    return Sim().devices.empty() ? 0 : (count == 0 ? 1 : count);
}
__attribute__((visibility("default"))) int TPEDU_OpenDevice(const char* path) {
    Sim().Record(std::string("OpenDevice ") + (path ? path : ""));
    std::lock_guard<std::mutex> hold(Sim().lock);
    return Sim().devices.empty() ? 0 : Sim().nextHandle++;
}
__attribute__((visibility("default"))) int TPEDU_CloseDevice(int handle) {
    Sim().Record("CloseDevice " + std::to_string(handle));
    return 1;
}
__attribute__((visibility("default"))) int TPEDU_SetCallbackAddr(EventHandler handler) {
    {
        std::lock_guard<std::mutex> hold(Sim().lock);
        Sim().handler = handler;
    }
    Sim().wake.notify_all();
    return 1;
}
__attribute__((visibility("default"))) int TPEDU_Start(int handle) {
    Sim().Record("Start " + std::to_string(handle));
    return 1;
}
__attribute__((visibility("default"))) int TPEDU_Stop(int handle) {
    Sim().Record("Stop " + std::to_string(handle));
    return 1;
}
__attribute__((visibility("default"))) int TPEDU_QueryReaderID(int, unsigned* id, int) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    if (id)
        *id = Sim().readerId;
    return Sim().readerId ? 1 : 0;
}
__attribute__((visibility("default"))) int TPEDU_EnableWhitelist(int, int enable, int) {
    Sim().Record("EnableWhitelist " + std::to_string(enable));
    return 1;
}
__attribute__((visibility("default"))) int TPEDU_AddtoWhitelist(int, const char* cards, int) {
    Sim().Record(std::string("AddtoWhitelist ") + (cards ? cards : ""));
    return 1;
}
__attribute__((visibility("default"))) int TPEDU_RemovefromWhitelist(int, const char* cards, int) {
    Sim().Record(std::string("RemovefromWhitelist ") + (cards ? cards : "*"));
    return 1;
}
__attribute__((visibility("default"))) int TPEDU_SetWorkMode(int, int mode, const char* text, int) {
    Sim().Record("SetWorkMode " + std::to_string(mode) + " " + (text ? text : ""));
    return 1;
}

// Scripting.
__attribute__((visibility("default"))) void TPSIM_SetDevices(const char* devices) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().devices = devices ? devices : "";
}
__attribute__((visibility("default"))) void TPSIM_SetReaderId(unsigned id) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().readerId = id;
}
__attribute__((visibility("default"))) void TPSIM_SetInitResult(int result) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().initResult = result;
}
// Delivered in order from the simulator's thread, each delayMs after the one before.
__attribute__((visibility("default"))) void TPSIM_Emit(int type, int count, const char* text, int delayMs) {
    {
        std::lock_guard<std::mutex> hold(Sim().lock);
        Sim().events.push_back({type, count, text ? text : "", delayMs});
    }
    Sim().wake.notify_all();
}
// The calls taken so far, one a line; answers the full length.
__attribute__((visibility("default"))) int TPSIM_Calls(char* buffer, int size) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    WriteText(Sim().calls, buffer, size);
    return static_cast<int>(Sim().calls.size());
}
__attribute__((visibility("default"))) int TPSIM_Pending() {
    std::lock_guard<std::mutex> hold(Sim().lock);
    return static_cast<int>(Sim().events.size());
}
__attribute__((visibility("default"))) void TPSIM_Reset() {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().devices = "/dev/sim-reader0;";
    Sim().readerId = 77;
    Sim().initResult = 1;
    Sim().events.clear();
    Sim().calls.clear();
}
}
