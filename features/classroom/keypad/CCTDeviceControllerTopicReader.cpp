/*
 * Drives a card reader that reports presses through a library callback. Probe initialises the
 * library, finds a device path and opens it; Open opens that path anew, and Start sends the white
 * list and work mode before collecting begins. OnReaderEvent passes each event to the current
 * driver, which parses it into presses, drops repeats and queues the rest for Poll. A global lock
 * ties the callback to the driver's lifetime, and a second lock guards the queue.
 */
#include "features/classroom/keypad/CCTDeviceControllerTopicReader.h"

#include "engine/core/CCCommon.h"
#include "features/classroom/keypad/CCTControllerMsg.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CCTDeviceCapacity.h"
#include "features/classroom/keypad/CCTVendorLibrary.h"

#include <vector>

namespace {

// Guards both the driver pointer and the initialised flag. A callback holds it for the whole
// event, so the destructor waits for that event to end.
std::mutex g_readerLock;
CCTDeviceControllerTopicReader* g_reader = nullptr;
// Process-wide like the library's own state: set by a successful TPEDU_Init and cleared by
// TPEDU_Release.
bool g_readerInitialised = false;

constexpr int kEnumBytes = 4096;
constexpr int kWaitMs = 1000;

}  // namespace

CCTDeviceControllerTopicReader::CCTDeviceControllerTopicReader(CCTControllerThread& owner, int variant,
                                                               std::string libraryPath)
    : CCTDeviceControllerImpl(owner), m_nVariant(variant), m_strLibraryPath(std::move(libraryPath)) {
    std::lock_guard<std::mutex> hold(g_readerLock);
    g_reader = this;
}

CCTDeviceControllerTopicReader::~CCTDeviceControllerTopicReader() {
    // Closing the reader needs the library, so it comes before the release below.
    Close();
    std::lock_guard<std::mutex> hold(g_readerLock);
    if (g_reader == this)
        g_reader = nullptr;
    if (m_library) {
        // The callback is removed before the library is released and unloaded, so no event is sent
        // to code that is going away.
        m_api.TPEDU_SetCallbackAddr(nullptr);
        if (g_readerInitialised) {
            m_api.TPEDU_Release();
            g_readerInitialised = false;
        }
    }
    m_library.reset();
}

std::string CCTDeviceControllerTopicReader::PathFromList(const std::string& list) {
    size_t at = 0;
    while (at < list.size()) {
        const size_t end = list.find(';', at);
        std::string entry = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Entries shorter than two characters are skipped, and the first longer one wins:
        // ";a;hid1;hid2" gives "hid1". A short last entry gives an empty path.
        if (entry.size() >= 2 || end == std::string::npos)
            return entry.size() >= 2 ? entry : std::string();
        at = end + 1;
    }
    return {};
}

std::string CCTDeviceControllerTopicReader::FindDevicePath() {
    std::vector<char> buffer(kEnumBytes, '\0');
    // No device found and a failed listing look the same to the callers: an empty path.
    if (m_api.TPEDU_EnumDevices(buffer.data(), kEnumBytes) <= 0)
        return {};
    buffer.back() = '\0';
    return PathFromList(buffer.data());
}

bool CCTDeviceControllerTopicReader::Probe() {
    if (!LoadVendorLibrary(m_library, m_api, m_strLibraryPath))
        return false;
    {
        std::lock_guard<std::mutex> hold(g_readerLock);
        // Initialising is skipped if it has already been done; a failure leaves the flag false, so
        // a later probe tries again.
        if (!g_readerInitialised) {
            if (m_api.TPEDU_Init() < 1)
                return false;
            g_readerInitialised = true;
        }
    }
    m_api.TPEDU_SetCallbackAddr(&CCTDeviceControllerTopicReader::OnReaderEvent);
    m_strDevicePath = FindDevicePath();
    if (m_strDevicePath.empty())
        return false;
    // The handle stays open after a successful probe; Open closes it before opening its own.
    m_nReader = m_api.TPEDU_OpenDevice(m_strDevicePath.c_str());
    return m_nReader > 0;
}

bool CCTDeviceControllerTopicReader::Open() {
    if (m_strDevicePath.empty())
        return false;
    if (m_nReader > 0)
        m_api.TPEDU_CloseDevice(m_nReader);
    m_nReader = m_api.TPEDU_OpenDevice(m_strDevicePath.c_str());
    if (m_nReader <= 0)
        return false;
    unsigned id = 0;
    // A reader that does not tell its id still opens; only the device info is left unset.
    if (m_api.TPEDU_QueryReaderID(m_nReader, &id, kWaitMs) > 0 && id != 0)
        m_owner.SetDeviceInfo(std::to_string(id).c_str(), "tb");
    return true;
}

void CCTDeviceControllerTopicReader::Close() {
    if (m_library && m_nReader > 0)
        m_api.TPEDU_CloseDevice(m_nReader);
    // Zero marks the reader as closed, so a second Close does not reach the library.
    m_nReader = 0;
}

void CCTDeviceControllerTopicReader::SetWhiteList() {
    if (!IsWhiteListOn()) {
        cocos2d::CCLog("TPEDU_EnableWhitelist %d", m_api.TPEDU_EnableWhitelist(m_nReader, 0, kWaitMs));
        return;
    }
    const int enabled = m_api.TPEDU_EnableWhitelist(m_nReader, 1, kWaitMs);
    cocos2d::CCLog("TPEDU_EnableWhitelist %d", enabled);
    // A reader that refuses the white list is sent no cards, and Start goes on regardless.
    if (enabled <= 0)
        return;
    m_api.TPEDU_RemovefromWhitelist(m_nReader, nullptr, kWaitMs);
    std::string cards;
    if (std::optional<CCTClassMapping> mapping = m_owner.FindClassMapping(0)) {
        // Each id is followed by a semicolon: 101 and 102 give "101;102;". Without a mapping the
        // text stays empty and nothing is added.
        for (const CCTStudentMapping& student : mapping->Students())
            cards += student.keypadId + ";";
    }
    if (!cards.empty() && m_api.TPEDU_AddtoWhitelist(m_nReader, cards.c_str(), kWaitMs) < 0)
        cocos2d::CCLog("TPEDU_AddtoWhitelist fail %s", cards.c_str());
}

bool CCTDeviceControllerTopicReader::Start() {
    // Stopping comes before the queue is emptied, so answers to the previous question are not
    // handed out for the new one.
    m_api.TPEDU_Stop(m_nReader);
    {
        std::lock_guard<std::mutex> hold(m_eventLock);
        m_events.clear();
    }
    SetWhiteList();
    std::string text = "0";
    int mode = 1;
    const int type = GetQuestionType();
    if (type == 1)
        text = "3";
    else if (type == 10)
        text = "1";
    else if (type == kRushQuestion)
        mode = m_nVariant == 1 ? 6 : 4;
    // Several blanks put their number in front and select mode 2: type 1 with 3 blanks sends "3,
    // 3", type 10 with 4 blanks sends "4, 1".
    if (GetBlankCount() > 1) {
        text = std::to_string(GetBlankCount()) + ", " + text;
        mode = 2;
    }
    if (m_api.TPEDU_SetWorkMode(m_nReader, mode, text.c_str(), 3600000) <= 0)
        return false;
    // Stored before the reader starts, because HandleEvent uses the mode to interpret the events
    // that follow.
    m_nWorkMode = mode;
    return m_api.TPEDU_Start(m_nReader) > 0;
}

bool CCTDeviceControllerTopicReader::Stop() {
    if (m_nReader > 0) {
        m_nWorkMode = 0;
        m_api.TPEDU_Stop(m_nReader);
    }
    return true;
}

bool CCTDeviceControllerTopicReader::Poll(CCTControllerMsg& out) {
    CCTReaderPress press;
    {
        std::lock_guard<std::mutex> hold(m_eventLock);
        if (m_events.empty())
            return false;
        // Moved out under the lock, so the user lookup below does not hold up the callback.
        press = std::move(m_events.front());
        m_events.pop_front();
    }
    out.m_nType = 2;
    out.m_strData = press.data;
    out.m_strKeypadId = press.cardId;
    out.m_nUserId = m_owner.FindUserByKeypad(press.cardId);
    return true;
}

void CCTDeviceControllerTopicReader::GetCapacity(CCTDeviceCapacity& out) {
    out = CCTDeviceCapacity();
    out.is_manual_keypad_id = true;
    out.support_multi_select = true;
    out.max_single_length = 4;
    out.max_multi_length = 2;
    out.max_blank_count = 16;
    out.max_option_count = 6;
    out.device_generation = 2;
}

void CCTDeviceControllerTopicReader::Heartbeat() {
    if (m_nVariant != 1 || m_nReader <= 0)
        return;
    // An unplugged reader gives an empty path or that of another device; both differ from the path
    // opened. Other variants are not watched this way and rely on event type 1.
    if (FindDevicePath() != m_strDevicePath)
        m_owner.SetState(CCTControllerThread::kLost, 2007);
}

void CCTDeviceControllerTopicReader::OnReaderEvent(int type, int count, const char* text) {
    std::lock_guard<std::mutex> hold(g_readerLock);
    cocos2d::CCLog("%d %d %d %p", type, count, 0, static_cast<const void*>(text));
    if (g_reader)
        g_reader->HandleEvent(type, count, text);
}

void CCTDeviceControllerTopicReader::HandleEvent(int type, int count, const char* text) {
    if (type == 1) {
        m_owner.SetState(CCTControllerThread::kLost, 2007);
        return;
    }
    if (type == 3) {
        cocos2d::CCLog("CCTControllerThreadTopicReader::OnEvent %d", count);
        return;
    }
    // On variant 1, events of type 2 in mode 6, the rush mode, are parsed as type 8. The mode is 0
    // after Stop, which ends this.
    if (type == 2 && m_nVariant == 1 && m_nWorkMode == 6)
        type = 8;
    if ((type != 2 && type != 8) || count == 0 || text == nullptr)
        return;
    // Parsing is done before the queue lock is taken, so Poll waits only while presses are added.
    std::vector<CCTReaderPress> presses = ReadReaderPresses(type, text, GetBlankCount());
    std::lock_guard<std::mutex> hold(m_eventLock);
    for (CCTReaderPress& press : presses) {
        std::string& last = m_repeats[press.cardId];
        // A card repeating its last non-empty flag is dropped: flags "a", "a", "b" from one card
        // queue two presses. A card seen for the first time has an empty flag here and passes, as
        // do presses without a flag.
        if (last == press.repeatFlag && !last.empty())
            continue;
        last = press.repeatFlag;
        m_events.push_back(std::move(press));
    }
}
