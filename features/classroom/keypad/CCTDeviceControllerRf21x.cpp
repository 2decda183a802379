/*
 * Drives a numbered-keypad receiver by asking its library for messages, with no callbacks. Probe
 * loads the library and looks for a serial number, Open creates the device and its message buffer,
 * and Start and Stop run the quiz that Poll reads from. The device and buffer pointers are the
 * shared state: a null device means not open, and most calls check it first. Pairing borrows the
 * same buffer to wait for the keypad's answer, then closes and reopens the receiver.
 */
#include "features/classroom/keypad/CCTDeviceControllerRf21x.h"

#include "engine/core/CCCommon.h"
#include "features/classroom/keypad/CCTControllerMsg.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CCTDeviceCapacity.h"
#include "features/classroom/keypad/CCTVendorLibrary.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int kSerialBytes = 100;
constexpr int kPathBytes = 256;
constexpr const char* kUrl = "hid://";
constexpr int kKeypads = 120;
enum : int { kPairFailed = 2012, kPaired = 2013, kPairTimeout = 2014, kOpenFailed = 2004, kPulledOut = 2007 };
constexpr int kPairAnswer = 3;

// A keypad id as the receiver takes it: a positive number; 0 for any other text.
int KeypadNumber(const std::string& keypadId) {
    char* end = nullptr;
    const long value = std::strtol(keypadId.c_str(), &end, 10);
    // The whole text must be digits up to its end: "0012" gives 12, while "12a", "0" and "1000000"
    // give 0. The upper limit also keeps the cast to int in range.
    return !keypadId.empty() && *end == '\0' && value > 0 && value < 1000000 ? static_cast<int>(value) : 0;
}

}  // namespace

CCTDeviceControllerRf21x::CCTDeviceControllerRf21x(CCTControllerThread& owner, std::string libraryPath)
    : CCTDeviceControllerImpl(owner), m_strLibraryPath(std::move(libraryPath)) {}

CCTDeviceControllerRf21x::~CCTDeviceControllerRf21x() {
    Close();
    // Close returns early without a device, so a buffer left by a failed Reopen is still here and
    // is freed now.
    if (m_pBuffer)
        m_api.rf21x_destoryMessageBuffer(m_pBuffer);
    m_pBuffer = nullptr;
    // The library goes last because the calls above run its code.
    m_library.reset();
}

void CCTDeviceControllerRf21x::Sleep(int ms) {
    if (m_owner.Places().sleepMs)
        m_owner.Places().sleepMs(ms);
}

bool CCTDeviceControllerRf21x::Probe() {
    if (!LoadVendorLibrary(m_library, m_api, m_strLibraryPath))
        return false;
    std::vector<char> serial(kSerialBytes, '\0');
    if (m_api.rf21x_getHidSerialNumber(0, serial.data(), kSerialBytes) == 0)
        return false;
    // Ends the text even if the library filled all the bytes.
    serial.back() = '\0';
    m_owner.SetDeviceInfo(serial.data(), "");
    return true;
}

bool CCTDeviceControllerRf21x::OpenDevice() {
    if (!m_api.rf21x_open(m_pDevice, kUrl, 1, kKeypads))
        return false;
    // Reopen comes here with the buffer of the earlier opening, which would leak if it were not
    // destroyed first.
    if (m_pBuffer)
        m_api.rf21x_destoryMessageBuffer(m_pBuffer);
    m_pBuffer = m_api.rf21x_createMessageBuffer();
    return true;
}

bool CCTDeviceControllerRf21x::Open() {
    if (!m_library)
        return false;
    // Releases the device of an earlier Open, whose pointer would be overwritten below.
    Close();
    std::vector<char> path(kPathBytes, '\0');
    m_api.rf21x_getHidTempPath(0, path.data(), kPathBytes);
    path.back() = '\0';
    m_strHidPath = path.data();
    m_pDevice = m_api.rf21x_createDevice(1);
    if (!m_pDevice)
        return false;
    Sleep(1000);
    if (OpenDevice())
        return true;
    m_api.rf21x_destoryDevice(m_pDevice);
    m_pDevice = nullptr;
    return false;
}

void CCTDeviceControllerRf21x::Close() {
    if (!m_pDevice)
        return;
    if (m_pBuffer)
        m_api.rf21x_destoryMessageBuffer(m_pBuffer);
    m_pBuffer = nullptr;
    // The quiz is stopped and the device closed while the pointer is still valid; destroying it
    // comes last.
    m_api.rf21x_stopQuiz(m_pDevice);
    m_api.rf21x_close(m_pDevice);
    m_api.rf21x_destoryDevice(m_pDevice);
    m_pDevice = nullptr;
}

bool CCTDeviceControllerRf21x::Start() {
    if (!m_pDevice)
        return false;
    // A quiz still running is ended first, with a pause before the new one starts.
    m_api.rf21x_stopQuiz(m_pDevice);
    Sleep(300);
    return m_api.rf21x_startQuiz(m_pDevice, 2, -1, -1, 1) != 0;
}

bool CCTDeviceControllerRf21x::Stop() {
    if (m_pDevice) {
        m_api.rf21x_stopQuiz(m_pDevice);
        Sleep(300);
    }
    return true;
}

bool CCTDeviceControllerRf21x::CheckCable() {
    const int64_t now = m_owner.Places().nowMs ? m_owner.Places().nowMs() : 0;
    // The cable is asked about at most once in this interval: after a check at 5000, a call at
    // 7000 passes unchecked and one at 7001 checks. Without a clock now stays 0 and no check falls
    // due.
    if (now - m_nLastCableCheck <= kCableCheckMs)
        return true;
    m_nLastCableCheck = now;
    if (m_api.rf21x_checkHidCable(m_strHidPath.c_str()) != 0)
        return true;
    m_owner.SetState(CCTControllerThread::kLost, kPulledOut);
    return false;
}

void CCTDeviceControllerRf21x::Heartbeat() {
    // The result can be ignored, as CheckCable itself reports the loss.
    if (m_pDevice)
        CheckCable();
}

void CCTDeviceControllerRf21x::ReadMessage(CCTControllerMsg& out, int userId) {
    out.m_nType = m_api.rf21x_getMessageType(m_pBuffer);
    out.m_strKeypadId = std::to_string(m_api.rf21x_getKeypadId(m_pBuffer));
    out.m_nUserId = userId;
    const char* data = m_api.rf21x_getData(m_pBuffer);
    // The library may give no data; the message then carries an empty text.
    out.m_strData = data ? data : "";
}

bool CCTDeviceControllerRf21x::Poll(CCTControllerMsg& out) {
    if (!m_pDevice || !m_pBuffer || m_owner.GetState() != CCTControllerThread::kCollecting)
        return false;
    if (!CheckCable() || !m_api.rf21x_getMessage(m_pDevice, m_pBuffer))
        return false;
    // The user can be looked up only once the keypad id has been read, so 0 stands in until then.
    ReadMessage(out, 0);
    out.m_nUserId = m_owner.FindUserByKeypad(out.m_strKeypadId);
    return true;
}

bool CCTDeviceControllerRf21x::PairKeypad() {
    const int keypad = KeypadNumber(GetPairKeypadId());
    if (!m_pDevice || !m_pBuffer || keypad == 0)
        return false;
    if (m_api.rf21x_checkHidCable(m_strHidPath.c_str()) == 0) {
        Sleep(100);
        m_owner.SetState(CCTControllerThread::kLost, kPulledOut);
        return false;
    }
    if (!m_api.rf21x_setKeypadId(m_pDevice, keypad)) {
        Sleep(100);
        m_owner.SetState(CCTControllerThread::kReady, kPairFailed);
        return false;
    }
    Sleep(300);
    int code = kPairTimeout;
    CCTControllerMsg answer;
    // Up to 1000 tries with 10 ms between them hold the controller thread for about ten seconds
    // before the timeout code stands.
    for (int tries = 0; tries < kPairTries; ++tries) {
        if (m_api.rf21x_getMessage(m_pDevice, m_pBuffer)) {
            ReadMessage(answer, GetPairUserId());
            if (answer.m_nType == kPairAnswer) {
                // Messages of other types are skipped. An answer from a different keypad than the
                // one asked for counts as a failure, not as a reason to wait on.
                code = answer.m_strKeypadId == std::to_string(keypad) ? kPaired : kPairFailed;
                break;
            }
        }
        Sleep(10);
    }
    Reopen(code);
    return code == kPaired;
}

void CCTDeviceControllerRf21x::Reopen(int code) {
    // The device is closed but not destroyed, since OpenDevice opens the same one again.
    m_api.rf21x_close(m_pDevice);
    Sleep(1000);
    if (OpenDevice()) {
        m_owner.SetState(CCTControllerThread::kReady, code);
        Sleep(1000);
        return;
    }
    // With the device gone and the pointer null, later calls do nothing until Open creates
    // another.
    m_api.rf21x_destoryDevice(m_pDevice);
    m_pDevice = nullptr;
    m_owner.SetState(CCTControllerThread::kClosed, kOpenFailed);
}

void CCTDeviceControllerRf21x::GetCapacity(CCTDeviceCapacity& out) {
    out = CCTDeviceCapacity();
    out.max_option_count = 6;
    out.device_generation = 1;
}
