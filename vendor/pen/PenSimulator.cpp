#include "vendor/pen/PenSimulator.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <memory>
#include <mutex>
#include <thread>

namespace vendor::pen {
namespace {

struct Event {
    int code = 0;
    int64_t time = 0;
    std::string penSerial, pageSerial, name, address, software, hardware;
    int type = 0, x = 0, y = 0, force = 0, capacity = 0, fill = 0, productId = 0, vendorId = 0;
};

struct Script {
    bool opens = true;
    int status = 0;
    std::vector<Event> events;
};

struct State {
    std::mutex lock;
    Script script;
    SimulatorRecord record;
};

State& Sim() {
    static State state;
    return state;
}

struct Device {
    std::vector<Event> events;
    int status = 0;
    std::thread sender;
};

void Send(const Callbacks& c, const Event& e) {
    const char* pen = e.penSerial.c_str();
    switch (e.code) {
        case 0: c.penEvent0(c.user, e.time, pen, e.type); break;
        case 1: c.penEvent1(c.user, e.time, pen, e.type); break;
        case 2: c.page(c.user, e.time, pen, e.type, e.pageSerial.c_str()); break;
        case 3: c.point(c.user, e.time, pen, e.type, e.pageSerial.c_str(), e.x, e.y, e.force); break;
        case 4: c.penEvent4(c.user, e.time, pen, e.type); break;
        case 5: c.penEvent5(c.user, e.time, pen, e.type); break;
        case 9:
            c.deviceInfo(c.user, e.time, pen, e.type, e.name.c_str(), e.address.c_str(), e.software.c_str(),
                         e.hardware.c_str(), e.productId, e.vendorId);
            break;
        case 10: c.battery(c.user, e.time, pen, e.type, e.capacity); break;
        case 11: c.storage(c.user, e.time, pen, e.type, e.fill); break;
        default: break;
    }
}

void* Create(const void* data, int length) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().record.openingData.assign(static_cast<const char*>(data), static_cast<size_t>(length));
    if (!Sim().script.opens)
        return nullptr;
    auto* device = new Device();
    device->events = Sim().script.events;
    device->status = Sim().script.status;
    return device;
}

void Release(void** handle) {
    auto* device = static_cast<Device*>(*handle);
    if (!device)
        return;
    if (device->sender.joinable())
        device->sender.join();
    delete device;
    *handle = nullptr;
    std::lock_guard<std::mutex> hold(Sim().lock);
    ++Sim().record.released;
}

int Query(void* device) {
    return static_cast<Device*>(device)->status;
}

void Prepare(void*) {}

void SetCallbacks(void* handle, const Callbacks* callbacks) {
    auto* device = static_cast<Device*>(handle);
    device->sender = std::thread([events = device->events, callbacks = *callbacks] {
        for (const Event& event : events)
            Send(callbacks, event);
    });
}

void Record(const char* command, const char* serial) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().record.commands.push_back(std::string(command) + ":" + serial);
}

Event ReadEvent(vqJson& item) {
    Event e;
    e.code = item.getInt("code", -1);
    e.time = item.getInt64("time", 0);
    e.penSerial = item.getString("penserial", "");
    e.type = item.getInt("type", 0);
    e.pageSerial = item.getString("pageserial", "");
    e.x = item.getInt("x", 0);
    e.y = item.getInt("y", 0);
    e.force = item.getInt("force", 0);
    e.capacity = item.getInt("capacity", 0);
    e.fill = item.getInt("filllvl", 0);
    e.name = item.getString("pname", "");
    e.address = item.getString("btadd", "");
    e.software = item.getString("sw", "");
    e.hardware = item.getString("hw", "");
    e.productId = item.getInt("pid", 0);
    e.vendorId = item.getInt("vid", 0);
    return e;
}

}  // namespace

Calls SimulatorCalls() {
    Calls calls;
    calls.CreateDevice = &Create;
    calls.ReleaseDevice = &Release;
    calls.QueryDevice = &Query;
    calls.PrepareRelease = &Prepare;
    calls.SetCallbacks = &SetCallbacks;
    calls.CommandA = [](void*, const char* serial) { Record("A", serial); };
    calls.CommandB = [](void*, const char* serial) { Record("B", serial); };
    calls.CommandC = [](void*, const char* serial) { Record("C", serial); };
    calls.CommandD = [](void*, const char* serial) { Record("D", serial); };
    return calls;
}

bool SetSimulatorScript(const std::string& json) {
    vqJson parsed;
    if (!parsed.parse(json.c_str()))
        return false;
    Script script;
    script.opens = parsed.getBool("opens", true);
    script.status = parsed.getInt("status", 0);
    if (std::vector<vqJsonNode*>* events = parsed.getArray("events")) {
        for (vqJsonNode* node : *events) {
            if (node->kind == vqJsonNode::kObject && node->value.object)
                script.events.push_back(ReadEvent(*node->value.object));
        }
    }
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().script = std::move(script);
    Sim().record = SimulatorRecord();
    return true;
}

SimulatorRecord GetSimulatorRecord() {
    std::lock_guard<std::mutex> hold(Sim().lock);
    return Sim().record;
}

}  // namespace vendor::pen
