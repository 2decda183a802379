/*
 * Runs a base station whose answers arrive through library callbacks on another thread. Probe
 * connects and waits for OnConnect, and Open asks for the base code and waits for OnHDParam. Start
 * turns the stored question settings into a vote, after which OnKey translates each press and
 * queues it for Poll to hand out on the controller thread. Commands change the settings, the cards
 * and the exam list that the next Start uses. Text and presses that cross the threads are guarded
 * by m_lock, the wait flag by its own mutex.
 */
#include "features/classroom/keypad/CCTDeviceControllerSunvote.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "features/classroom/keypad/CCTControllerMsg.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CCTDeviceCapacity.h"
#include "features/classroom/keypad/CCTVendorLibrary.h"
#include "features/classroom/keypad/CSunvoteExamStatus.h"

#include <chrono>

namespace {

// Locks are taken in one order: this one first, then m_lock or m_signalLock inside a handler. Code
// that holds either of those must not ask for this one, or the two threads could block each other.
std::mutex g_sunvoteLock;
CCTDeviceControllerSunvote* g_sunvote = nullptr;

enum : int {
    kBaseCodeParam = 10,
    kVersionParam = 11,
    kWhiteListParam = 18,
    kResetListParam = 65,
    kKTestParam = 110,
    kPowerOffParam = 102,
    kAnswerParam = 230,
};
constexpr int kAllKeypads = 65535;

}  // namespace

CCTDeviceControllerSunvote::CCTDeviceControllerSunvote(CCTControllerThread& owner, std::string libraryPath)
    : CCTDeviceControllerImpl(owner),
      m_strLibraryPath(std::move(libraryPath)),
      m_cards([this](int param, const std::string& value) { Write(param, value); }) {
    // The newest driver receives the events, even if an older one has not yet been destroyed.
    std::lock_guard<std::mutex> hold(g_sunvoteLock);
    g_sunvote = this;
}

CCTDeviceControllerSunvote::~CCTDeviceControllerSunvote() {
    // The handlers are taken off and the base disconnected before the global lock is taken. A
    // handler that is still running meanwhile finds the members intact.
    if (m_library) {
        SetHandlers(false);
        if (m_nBaseId > 0)
            m_api.Disconnect(1);
    }
    {
        std::lock_guard<std::mutex> hold(g_sunvoteLock);
        // A newer driver may have put itself here, and its pointer must stay.
        if (g_sunvote == this)
            g_sunvote = nullptr;
    }
    m_library.reset();
}

void CCTDeviceControllerSunvote::SetHandlers(bool on) {
    // Passing null unhooks a handler, so one method serves both connecting and closing.
    m_api.SetConnectEventCallBack(on ? &OnConnect : nullptr);
    m_api.SetHDParamEventCallBack(on ? &OnHDParam : nullptr);
    m_api.SetVoteEventCallBack(on ? &OnVote : nullptr);
    m_api.SetKeyEventCallBack(on ? &OnKey : nullptr);
}

void CCTDeviceControllerSunvote::ResetSignal() {
    std::lock_guard<std::mutex> hold(m_signalLock);
    m_bSignal = false;
}

void CCTDeviceControllerSunvote::Signal() {
    {
        std::lock_guard<std::mutex> hold(m_signalLock);
        m_bSignal = true;
    }
    // The flag is already set under the lock, so a waiter that wakes now, or starts waiting only
    // later, finds it true.
    m_signalled.notify_all();
}

bool CCTDeviceControllerSunvote::WaitSignal(int ms) {
    std::unique_lock<std::mutex> hold(m_signalLock);
    // The condition is tested before sleeping and after each wake-up: an answer that came early
    // returns at once, and a spurious wake-up goes on waiting. False means the time ran out.
    return m_signalled.wait_for(hold, std::chrono::milliseconds(ms), [this] { return m_bSignal; });
}

void CCTDeviceControllerSunvote::Write(int param, const std::string& value) {
    m_api.WriteHDParam(0, param, value.c_str());
}

bool CCTDeviceControllerSunvote::Probe() {
    if (!LoadVendorLibrary(m_library, m_api, m_strLibraryPath))
        return false;
    // Besides dropping an old connection, this sets the base id to -1, so the test after the wait
    // accepts only an id set by the new connection.
    Close();
    SetHandlers(true);
    // Cleared before asking, so an answer that comes at once is not lost.
    ResetSignal();
    if (!m_api.Connect(1, "1"))
        return false;
    // The signal alone is not enough: a loss reported right after the connection sets the id back
    // to -1.
    if (WaitSignal(kConnectWaitMs) && m_nBaseId > 0)
        return true;
    Close();
    return false;
}

bool CCTDeviceControllerSunvote::Open() {
    // The id is negative after Close or a reported loss. Failing here makes the proxy drop this
    // driver and probe afresh.
    if (!m_library || m_nBaseId < 0)
        return false;
    ResetSignal();
    m_api.ReadHDParam(m_nBaseId, kBaseCodeParam);
    // OnHDParam ignores an empty text and signals only for the base code, so a base that sends no
    // code ends in this timeout after 5 seconds.
    if (!WaitSignal(kCodeWaitMs))
        return false;
    std::string code;
    {
        // The handler writes the code on the library's thread; the copy lets the lock go before
        // the owner is called.
        std::lock_guard<std::mutex> hold(m_lock);
        code = m_strBaseCode;
    }
    if (code.empty())
        return false;
    m_owner.SetDeviceInfo(code.c_str(), "zt");
    // The version is not waited for. OnHDParam stores it when it arrives, and until then
    // GetCapacity reports what is stored, at first an empty text.
    m_api.ReadHDParam(0, kVersionParam);
    Write(kWhiteListParam, "8");
    Write(19, "1");
    Write(17, "0,1,1,1,0,0,0");
    Write(kPowerOffParam, "01");
    return true;
}

void CCTDeviceControllerSunvote::Close() {
    if (!m_library)
        return;
    // With the handlers off first, a disconnect made here is not taken by OnConnect for a lost
    // receiver.
    SetHandlers(false);
    if (m_nBaseId >= 1)
        m_api.Disconnect(1);
    m_nBaseId = -1;
}

std::optional<CCTClassMapping> CCTDeviceControllerSunvote::CurrentMapping() {
    return m_owner.FindClassMapping(0);
}

void CCTDeviceControllerSunvote::WriteKeypadList() {
    const std::optional<CCTClassMapping> mapping = CurrentMapping();
    // The cards get a pointer into the local optional, valid for this call only, or null when the
    // class has no mapping.
    m_cards.WriteKeypadList(m_owner.GetCurrentClass(), mapping ? &*mapping : nullptr);
}

void CCTDeviceControllerSunvote::AfterOpen() {
    Write(kWhiteListParam, "8");
    WriteKeypadList();
}

void CCTDeviceControllerSunvote::RestoreExam() {
    // This is the folder that "add-temp-card" saves to during an exam, so cards handed out before
    // a restart come back. They are set before the list is written.
    const std::string folder = m_owner.Places().userTmpDir ? m_owner.Places().userTmpDir() : std::string();
    m_cards.SetTempCards(CSunvoteExamStatus::Load(folder));
    m_cards.ForgetWritten();
    WriteKeypadList();
    SetQuestionType(CSunvoteVoteText::kExam);
}

bool CCTDeviceControllerSunvote::Start() {
    if (!m_library)
        return false;
    // OnKey reads these atomic copies, as the base class's plain fields belong to the controller
    // thread.
    m_nKeyQuestionType = GetQuestionType();
    m_nKeyBlankCount = GetBlankCount();
    // Taking up a running exam skips VoteStop2 and VoteStart2 and leaves queued presses in place.
    if (m_bRestore) {
        // The base keeps the exam it runs.
        RestoreExam();
        // RestoreExam has just set the type to the exam, so the copy made above may be out of
        // date.
        m_nKeyQuestionType = GetQuestionType();
        m_bRestore = false;
        m_api.SetKeyEventCallBack(&OnKey);
        return true;
    }
    // The old vote ends before the queue is emptied, so that its presses are not handed out as
    // answers to the new question.
    m_api.VoteStop2(0);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_presses.clear();
    }
    const auto vote =
        CSunvoteVoteText::ForQuestion(GetQuestionType(), GetBlankCount(), GetOptionCount(), m_exam);
    // The settings give no vote the base can run. The proxy reports the false as a failed start.
    if (!vote)
        return false;
    if (IsWhiteListOn()) {
        Write(kWhiteListParam, "8");
        WriteKeypadList();
    } else {
        Write(kWhiteListParam, "9");
    }
    // The key handler is in place before the vote starts, so the first press is not missed.
    m_api.SetKeyEventCallBack(&OnKey);
    return m_api.VoteStart2(0, vote->mode, vote->text.c_str()) > 0;
}

bool CCTDeviceControllerSunvote::Stop() {
    if (m_nBaseId > 0)
        m_api.VoteStop2(0);
    // The test mode does not outlast the collecting; its flag avoids a write when it was not on.
    if (m_bKTest) {
        Write(kKTestParam, "0");
        m_bKTest = false;
    }
    const std::optional<CCTClassMapping> mapping = CurrentMapping();
    // Temporary cards last only until the stop; the mapping, if there is one, is passed along for
    // the cards to use.
    m_cards.ClearTempCards(mapping ? &*mapping : nullptr);
    return true;
}

bool CCTDeviceControllerSunvote::Poll(CCTControllerMsg& out) {
    if (!m_library)
        return false;
    const int64_t now = m_owner.Places().nowMs ? m_owner.Places().nowMs() : 0;
    if (now - m_nLastCheck > kConnectionCheckMs) {
        // The first poll measures from 0, so the span can exceed an int: a clock at 3000000000
        // gives 2147483647 instead of an overflow.
        const int elapsed = static_cast<int>(std::min<int64_t>(now - m_nLastCheck, INT32_MAX));
        m_nLastCheck = now;
        if (!m_api.CheckBaseConnection(elapsed)) {
            m_owner.SetState(CCTControllerThread::kLost, 2007);
            return false;
        }
    }
    // The press is copied out under the lock, and the user is looked up after it is released, so
    // the library's thread is not held up by the lookup.
    Press press;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_presses.empty())
            return false;
        press = m_presses.front();
        m_presses.pop_front();
    }
    // Key kinds 1, 2 and 200 become message types 2, 3 and 4. A press of any other kind has
    // already left the queue and gives no message in this poll.
    const int type = press.keyKind == 1 ? 2 : press.keyKind == 2 ? 3 : press.keyKind == 200 ? 4 : 0;
    if (type == 0)
        return false;
    out.m_nType = type;
    out.m_strData = press.data;
    out.m_strKeypadId = press.keypadId;
    out.m_nUserId = m_owner.FindUserByKeypad(press.keypadId);
    return true;
}

int CCTDeviceControllerSunvote::FindUserByKeypad(const std::string& keypadId) {
    return m_cards.FindUser(keypadId);
}

void CCTDeviceControllerSunvote::GetCapacity(CCTDeviceCapacity& out) {
    out = CCTDeviceCapacity();
    out.is_manual_keypad_id = true;
    out.is_single_support_float = true;
    out.is_single_support_negative = true;
    out.is_multi_support_float = true;
    out.is_multi_support_negative = true;
    out.support_number = true;
    out.support_multi_select = true;
    out.max_single_length = 16;
    out.max_multi_length = 10;
    out.max_blank_count = 16;
    // The base class's Execute caps the option count with this: a question with 12 options is
    // stored with 10.
    out.max_option_count = 10;
    out.device_generation = 3;
    // Only the version is shared with the library's thread; the values above are fixed.
    std::lock_guard<std::mutex> hold(m_lock);
    out.device_version = m_strVersion;
}

void CCTDeviceControllerSunvote::Execute(vqJson& command) {
    // The shared settings come first, because ExecuteOwn reads the white list flag and the
    // question type that this call may just have changed.
    CCTDeviceControllerImpl::Execute(command);
    ExecuteOwn(command.getString("cmd", ""), command, command.getObject("params", false));
}

void CCTDeviceControllerSunvote::AddCards(vqJson* params, const char* userKey, const char* cardKey,
                                          CSunvoteCards::Mode mode) {
    std::vector<int> users;
    std::vector<const char*> cards;
    if (!params)
        return;
    params->getIntVector(userKey, &users);
    params->getStringVector(cardKey, &cards);
    const std::optional<CCTClassMapping> mapping = CurrentMapping();
    // The index runs over both lists, so skipping an empty card keeps the later pairs matched.
    // Users 5, 6, 7 with cards "a", "", "c" add a for 5 and c for 7.
    for (size_t i = 0; i < users.size() && i < cards.size(); ++i) {
        if (cards[i] && *cards[i])
            m_cards.AddCard(cards[i], users[i], mode, mapping ? &*mapping : nullptr);
    }
}

void CCTDeviceControllerSunvote::ExecuteOwn(const std::string& cmd, vqJson& command, vqJson* params) {
    if (cmd == "set-white-list") {
        // Switching the list off writes nothing yet; the next Start sends the setting to the base.
        if (!IsWhiteListOn())
            return;
        if (!(params && params->getBool("noreset", false))) {
            m_cards.ForgetWritten();
            Write(kResetListParam, "0000000001,0000000002");
        }
        Write(kWhiteListParam, "8");
    } else if (cmd == "add-temp-card") {
        AddCards(params, "userids", "cardids", CSunvoteCards::Mode::kReplace);
        // During an exam the cards are also saved to disk, where RestoreExam finds them. A failed
        // save is logged and the cards stay in use.
        if (GetQuestionType() == CSunvoteVoteText::kExam) {
            const std::string folder =
                m_owner.Places().userTmpDir ? m_owner.Places().userTmpDir() : std::string();
            if (!CSunvoteExamStatus::Save(folder, m_cards.TempCards()))
                cocos2d::CCLog("the exam status could not be saved in %s", folder.c_str());
        }
    } else if (cmd == "clear-temp-card") {
        const std::optional<CCTClassMapping> mapping = CurrentMapping();
        m_cards.ClearTempCards(mapping ? &*mapping : nullptr);
    } else if (cmd == "set-ktest-mode") {
        // Missing params switch the mode off.
        m_bKTest = params && params->getBool("enable", false);
        Write(kKTestParam, m_bKTest ? "1" : "0");
        if (params && params->getBool("clear_temp", false)) {
            const std::optional<CCTClassMapping> mapping = CurrentMapping();
            m_cards.ClearTempCards(mapping ? &*mapping : nullptr);
        }
    } else if (cmd == "set-exam-questions") {
        m_exam.clear();
        // Here "params" is an array, so it is read from the command itself. The old questions are
        // gone even when no array comes.
        if (std::vector<vqJsonNode*>* list = command.getArray("params")) {
            for (vqJsonNode* node : *list) {
                vqJson* item = node ? node->getObject() : nullptr;
                if (item)
                    m_exam.push_back(
                        {item->getString("id", ""), item->getInt("type", 0), item->getInt("options", 6)});
            }
        }
        SetQuestionType(CSunvoteVoteText::kExam);
        // A value of 1 makes the next Start take up the exam already running; Start clears the
        // flag, so this holds once.
        m_bRestore = command.getInt("restoremode", 0) == 1;
    } else if (cmd == "add-white-list") {
        AddCards(params, "users", "cards", CSunvoteCards::Mode::kKeep);
    } else if (cmd == "set-keyboard-answer" && params) {
        const std::string keypad = params->getString("keypad_id", "");
        const std::string answers = params->getString("answers", "");
        if (!keypad.empty() && !answers.empty())
            m_api.WriteKeypadParam(0, kAllKeypads, keypad.c_str(), kAnswerParam, answers.c_str());
    } else if (cmd == "set-power-off-level" && params) {
        const std::string level = params->getString("level", "");
        if (!level.empty())
            Write(kPowerOffParam, level);
    }
}

void CCTDeviceControllerSunvote::OnConnect(int kind, int baseId, const char* text) {
    cocos2d::CCLog("CCTDeviceControllerSunvote::onConnectEvent %d %d %s", kind, baseId, text ? text : "");
    std::lock_guard<std::mutex> hold(g_sunvoteLock);
    if (!g_sunvote || kind != 1)
        return;
    if (text && std::string(text) == "1") {
        // The id is set before the signal, since Probe tests it as soon as it wakes.
        g_sunvote->m_nBaseId = 1;
        g_sunvote->Signal();
        return;
    }
    // Any other text of this kind counts as a lost connection. The negative id also makes the
    // other handlers drop what still arrives from the old base.
    g_sunvote->m_nBaseId = -1;
    g_sunvote->m_cards.ForgetAll();
    g_sunvote->m_owner.SetState(CCTControllerThread::kLost, 2007);
}

void CCTDeviceControllerSunvote::OnHDParam(int baseId, int param, const char* text) {
    cocos2d::CCLog("CCTDeviceControllerSunvote::onHDParamEvent %d %d %s", baseId, param, text ? text : "");
    std::lock_guard<std::mutex> hold(g_sunvoteLock);
    if (!g_sunvote || baseId != g_sunvote->m_nBaseId || !text || !*text)
        return;
    if (param == kBaseCodeParam) {
        {
            std::lock_guard<std::mutex> data(g_sunvote->m_lock);
            g_sunvote->m_strBaseCode = text;
        }
        // Signalled after the code is stored and its lock released, so Open reads the new code
        // when it wakes.
        g_sunvote->Signal();
    } else if (param == kVersionParam) {
        std::lock_guard<std::mutex> data(g_sunvote->m_lock);
        g_sunvote->m_strVersion = text;
    }
}

void CCTDeviceControllerSunvote::OnVote(int baseId, int kind, const char* text) {
    cocos2d::CCLog("CCTDeviceControllerSunvote::onVoteEvent %d %d %s", baseId, kind, text ? text : "");
}

void CCTDeviceControllerSunvote::OnKey(int baseId, const char* keypadId, int keyKind, double time,
                                       const char* value) {
    cocos2d::CCLog("CCTDeviceControllerSunvote::onKeyEvent %d %s %d %.2f %s", baseId,
                   keypadId ? keypadId : "", keyKind, time, value ? value : "");
    std::lock_guard<std::mutex> hold(g_sunvoteLock);
    if (!g_sunvote || baseId != g_sunvote->m_nBaseId || !keypadId || !*keypadId)
        return;
    // Translated at once with the settings copied at Start, so a "set-question-type" sent later
    // does not change how presses of the running vote are read.
    const auto data =
        CSunvoteVoteText::KeyData(g_sunvote->m_nKeyQuestionType, g_sunvote->m_nKeyBlankCount, value);
    if (!data)
        return;
    std::lock_guard<std::mutex> presses(g_sunvote->m_lock);
    g_sunvote->m_presses.push_back({keypadId, *data, keyKind});
}
