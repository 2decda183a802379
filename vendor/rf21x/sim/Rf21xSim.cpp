// A stand-in RF receiver library with the calls of the maker's, for tests and demonstrations. It is
// scripted through the RFSIM_ calls: whether a receiver is plugged in, its cable, the opens that fail, the
// keypad messages waiting and whether a keypad id can be set. It counts the calls it took.

#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace {

struct Message {
    int type = 0;
    int keypadId = 0;
    std::string data;
};

struct Simulator {
    std::mutex lock;
    std::string serial = "RF0001";
    bool cable = true;
    int failingOpens = 0;
    bool setKeypadWorks = true;
    std::deque<Message> messages;
    std::map<std::string, int> calls;
    int device = 0;  // the one device's storage; its address is the handle
};

Simulator& Sim() {
    static Simulator sim;
    return sim;
}

void Count(const char* call) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    ++Sim().calls[call];
}

void CopyOut(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0)
        return;
    std::strncpy(buffer, text.c_str(), static_cast<size_t>(size) - 1);
    buffer[size - 1] = '\0';
}

}  // namespace

#define RFSIM_EXPORT extern "C" __attribute__((visibility("default")))

RFSIM_EXPORT int rf21x_getHidSerialNumber(int index, char* buffer, int size) {
    Count("getHidSerialNumber");
    std::lock_guard<std::mutex> hold(Sim().lock);
    if (index != 0 || Sim().serial.empty())
        return 0;
    CopyOut(Sim().serial, buffer, size);
    return 1;
}

RFSIM_EXPORT int rf21x_getHidTempPath(int index, char* buffer, int size) {
    Count("getHidTempPath");
    CopyOut(index == 0 ? "hid-sim-0" : "", buffer, size);
    return index == 0;
}

RFSIM_EXPORT void* rf21x_createDevice(int) {
    Count("createDevice");
    return &Sim().device;
}

RFSIM_EXPORT int rf21x_destoryDevice(void*) {
    Count("destoryDevice");
    return 1;
}

RFSIM_EXPORT int rf21x_open(void* device, const char*, int, int) {
    Count("open");
    std::lock_guard<std::mutex> hold(Sim().lock);
    if (device != &Sim().device || Sim().serial.empty())
        return 0;
    if (Sim().failingOpens > 0) {
        --Sim().failingOpens;
        return 0;
    }
    return 1;
}

RFSIM_EXPORT int rf21x_close(void*) {
    Count("close");
    return 1;
}

RFSIM_EXPORT void* rf21x_createMessageBuffer() {
    Count("createMessageBuffer");
    return new Message();
}

RFSIM_EXPORT int rf21x_destoryMessageBuffer(void* buffer) {
    Count("destoryMessageBuffer");
    delete static_cast<Message*>(buffer);
    return 1;
}

RFSIM_EXPORT int rf21x_startQuiz(void*, int, int, int, int) {
    Count("startQuiz");
    return 1;
}

RFSIM_EXPORT int rf21x_stopQuiz(void*) {
    Count("stopQuiz");
    return 1;
}

RFSIM_EXPORT int rf21x_checkHidCable(const char*) {
    Count("checkHidCable");
    std::lock_guard<std::mutex> hold(Sim().lock);
    return Sim().cable ? 1 : 0;
}

RFSIM_EXPORT int rf21x_getMessage(void*, void* buffer) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    if (!buffer || Sim().messages.empty())
        return 0;
    *static_cast<Message*>(buffer) = Sim().messages.front();
    Sim().messages.pop_front();
    return 1;
}

RFSIM_EXPORT int rf21x_getMessageType(void* buffer) {
    return buffer ? static_cast<Message*>(buffer)->type : 0;
}

RFSIM_EXPORT int rf21x_getKeypadId(void* buffer) {
    return buffer ? static_cast<Message*>(buffer)->keypadId : 0;
}

RFSIM_EXPORT const char* rf21x_getData(void* buffer) {
    return buffer ? static_cast<Message*>(buffer)->data.c_str() : "";
}

RFSIM_EXPORT int rf21x_setKeypadId(void*, int) {
    Count("setKeypadId");
    std::lock_guard<std::mutex> hold(Sim().lock);
    return Sim().setKeypadWorks ? 1 : 0;
}

// Scripting: an empty serial means no receiver is plugged in.
RFSIM_EXPORT void RFSIM_Reset() {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().serial = "RF0001";
    Sim().cable = true;
    Sim().failingOpens = 0;
    Sim().setKeypadWorks = true;
    Sim().messages.clear();
    Sim().calls.clear();
}

RFSIM_EXPORT void RFSIM_SetReceiver(const char* serial, int cable, int failingOpens, int setKeypadWorks) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().serial = serial ? serial : "";
    Sim().cable = cable != 0;
    Sim().failingOpens = failingOpens;
    Sim().setKeypadWorks = setKeypadWorks != 0;
}

RFSIM_EXPORT void RFSIM_Queue(int type, int keypadId, const char* data) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().messages.push_back({type, keypadId, data ? data : ""});
}

RFSIM_EXPORT int RFSIM_Calls(const char* call) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    auto found = Sim().calls.find(call ? call : "");
    return found == Sim().calls.end() ? 0 : found->second;
}
