/*
 * Turns the pen library's callbacks into JSON messages for the page and forwards the page's
 * commands to the open device. Open creates the device, posts the outcome and only then registers
 * the callbacks; Close releases it. Each callback builds its message from its arguments alone and
 * touches no member of the proxy, so the library's threads share no proxy state with the caller.
 */
#include "platform/win/devices/vqDigitalPenDeviceProxyTSD.h"

#include "base/vqJson.h"
#include "ui/drawing/vqReturnBufServices.h"

namespace {

constexpr int kNoDevice = -8;
constexpr int kOpenResult = 13;

void Post(vqJson& message) {
    std::string text;
    message.toString(&text);
    GetReturnBufServices().PostReturnBuf(vqDigitalPenDeviceProxy::kPenEvent, 0, 0, 0,
                                         static_cast<int>(text.size()), text.c_str());
}

// The keys every pen event carries.
void Begin(vqJson& message, int code, int64_t time, const char* penSerial, int type) {
    message.setInt("code", code);
    message.setInt64("time", time);
    // A null serial is sent as an empty string, so the key is present in each event.
    message.setString("penserial", penSerial ? penSerial : "");
    message.setInt("type", type);
}

void PenEvent(int code, int64_t time, const char* penSerial, int type) {
    vqJson message;
    Begin(message, code, time, penSerial, type);
    Post(message);
}

// The lambdas capture nothing, which lets them convert to the plain function pointers of the
// table. Each one fixes the "code" of its event; 0, 1, 4 and 5 carry only the common keys, while
// the others add their own before posting.
vendor::pen::Callbacks MakeCallbacks() {
    vendor::pen::Callbacks c;
    c.penEvent0 = [](void*, int64_t time, const char* pen, int type) { PenEvent(0, time, pen, type); };
    c.penEvent1 = [](void*, int64_t time, const char* pen, int type) { PenEvent(1, time, pen, type); };
    c.penEvent4 = [](void*, int64_t time, const char* pen, int type) { PenEvent(4, time, pen, type); };
    c.penEvent5 = [](void*, int64_t time, const char* pen, int type) { PenEvent(5, time, pen, type); };
    c.page = [](void*, int64_t time, const char* pen, int type, const char* page) {
        vqJson message;
        Begin(message, 2, time, pen, type);
        message.setString("pageserial", page ? page : "");
        Post(message);
    };
    c.point = [](void*, int64_t time, const char* pen, int type, const char* page, int x, int y, int force) {
        vqJson message;
        Begin(message, 3, time, pen, type);
        message.setString("pageserial", page ? page : "");
        message.setInt("x", x);
        message.setInt("y", y);
        // Keeps the low byte, so the page gets 0 to 255 even if the library hands over a
        // sign-extended value: -1 becomes 255.
        message.setInt("force", force & 0xFF);
        Post(message);
    };
    c.deviceInfo = [](void*, int64_t time, const char* pen, int type, const char* name, const char* address,
                      const char* software, const char* hardware, int productId, int vendorId) {
        vqJson message;
        Begin(message, 9, time, pen, type);
        message.setString("pname", name ? name : "");
        message.setString("btadd", address ? address : "");
        message.setString("sw", software ? software : "");
        message.setString("hw", hardware ? hardware : "");
        // Ids are sent as unsigned 16-bit numbers: -32767 becomes 32769.
        message.setInt("pid", productId & 0xFFFF);
        message.setInt("vid", vendorId & 0xFFFF);
        Post(message);
    };
    c.battery = [](void*, int64_t time, const char* pen, int type, int capacity) {
        vqJson message;
        Begin(message, 10, time, pen, type);
        message.setInt("capacity", capacity & 0xFF);
        Post(message);
    };
    c.storage = [](void*, int64_t time, const char* pen, int type, int fill) {
        vqJson message;
        Begin(message, 11, time, pen, type);
        message.setInt("filllvl", fill & 0xFF);
        Post(message);
    };
    return c;
}

}  // namespace

// The release has to happen here, because the base class's Close does nothing but return false.
vqDigitalPenDeviceProxyTSD::~vqDigitalPenDeviceProxyTSD() {
    Close();
}

// An earlier device is released first, so one proxy holds at most one. Null data or a length of 0
// or less creates no device and is reported to the page as result -1, like a failed creation.
bool vqDigitalPenDeviceProxyTSD::Open(const void* data, int length) {
    Close();
    const vendor::pen::Calls& pen = vendor::pen::Load();
    m_device = data && length > 0 ? pen.CreateDevice(data, length) : nullptr;
    vqJson message;
    message.setInt("code", kOpenResult);
    message.setInt("result", m_device ? 0 : -1);
    // The page hears that the pen opened before any of its events, which may start at once.
    Post(message);
    if (m_device) {
        // The table is kept in a member because the library is given its address; a local one
        // would be gone once Open returns.
        m_callbacks = MakeCallbacks();
        pen.SetCallbacks(m_device, &m_callbacks);
    }
    return m_device != nullptr;
}

int vqDigitalPenDeviceProxyTSD::Query() {
    return m_device ? vendor::pen::Load().QueryDevice(m_device) : kNoDevice;
}

bool vqDigitalPenDeviceProxyTSD::Close() {
    if (!m_device)
        return false;
    const vendor::pen::Calls& pen = vendor::pen::Load();
    // The library is told to prepare before the device is released. Clearing the pointer
    // afterwards makes a second Close return false and turns later commands into no-ops.
    pen.PrepareRelease(m_device);
    pen.ReleaseDevice(&m_device);
    m_device = nullptr;
    return true;
}

// Without an open device the command is dropped silently; the same holds for the other three.
void vqDigitalPenDeviceProxyTSD::CommandD(const std::string& penSerial) {
    if (m_device)
        vendor::pen::Load().CommandD(m_device, penSerial.c_str());
}

void vqDigitalPenDeviceProxyTSD::CommandC(const std::string& penSerial) {
    if (m_device)
        vendor::pen::Load().CommandC(m_device, penSerial.c_str());
}

void vqDigitalPenDeviceProxyTSD::CommandB(const std::string& penSerial) {
    if (m_device)
        vendor::pen::Load().CommandB(m_device, penSerial.c_str());
}

void vqDigitalPenDeviceProxyTSD::CommandA(const std::string& penSerial) {
    if (m_device)
        vendor::pen::Load().CommandA(m_device, penSerial.c_str());
}
