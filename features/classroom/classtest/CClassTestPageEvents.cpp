// The page events of the class test, and the answers the page gets.

#include "app/public/vqClassroomServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/classroom/classtest/CClassTestHome2.h"
#include "features/classroom/classtest/CClassKeypadSave.h"
#include "features/classroom/classtest/CClassSettingsQuery.h"
#include "features/classroom/classtest/CClassTestSetup.h"
#include "features/classroom/vqToolFaces.h"
#include "runtime/vqTextTables.h"
#include "features/classroom/keypad/CCTControllerThread.h"

#include <map>
#include <optional>
#include <set>

namespace {

// Built on first use and shared by every home, so a history outlives the home whose page stored
// it.
std::map<int, std::string>& Histories() {
    static std::map<int, std::string> histories;
    return histories;
}

// The first history stored for a class stays for the run.
void StoreHistory(vqJson* params) {
    // Missing params count as class 0, which stores nothing. emplace leaves an existing entry
    // untouched.
    const int classId = params ? params->getInt("classid", 0) : 0;
    if (classId > 0)
        Histories().emplace(classId, params->getString("history", ""));
}

// Relayed to the teacher's phones with their command.
const std::map<std::string, int>& RelayedEvents() {
    // Five names share command 17, so the number alone does not tell the phones what happened;
    // RelayTestEvent sends the name along with it.
    static const std::map<std::string, int> relayed = {
        {"test-enter", 16},     {"test-exit", 17},  {"test-status", 17}, {"open-userlist", 17},
        {"close-userlist", 17}, {"stat-enter", 18}, {"stat-status", 17}, {"stat-exit", 19},
    };
    return relayed;
}

// Handed to the receiver as they came, answered {"result": 0} or -1 "fail" without a controller.
const std::set<std::string>& PassedToReceiver() {
    // These names double as the receiver's own command names: OnPageEvent passes the name on as
    // "cmd" unchanged.
    static const std::set<std::string> passed = {"set-keyboard-answer", "set-power-off-level"};
    return passed;
}

}  // namespace

// An empty string comes back both for a class without an entry and for one stored with an empty
// history; callers that must tell them apart ask the map itself.
std::string CClassTestHome2::HistoryOf(int classId) {
    auto found = Histories().find(classId);
    return found == Histories().end() ? std::string() : found->second;
}

// A home built without hasPage counts as having no page, so OnPageEvent drops whatever comes after
// its page check.
bool CClassTestHome2::HasPage() const {
    return m_places.hasPage && m_places.hasPage(m_nBrowserId);
}

// True only says that a controller took the command, not that the receiver carried it out. The
// params are cloned, so the caller keeps its own object, and the reference from
// GetKeypadController is given back before returning.
bool CClassTestHome2::SendToController(const char* cmd, vqJson* params) {
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
    if (!controller)
        return false;
    vqJson command;
    command.setString("cmd", cmd);
    if (params)
        command.setObject("params", params->clone(), true);
    controller->Execute(command);
    controller->release();
    return true;
}

// The command number goes into the message and also to SendToPhone as an argument. Nothing is
// answered to the page for a relayed event.
void CClassTestHome2::RelayTestEvent(int cmd, const std::string& name, vqJson* params) {
    vqJson message;
    message.setInt("cmd", cmd);
    message.setStdString("event", name);
    if (params)
        message.setObject("params", params->clone(), true);
    GetClassroomServices().SendToPhone(cmd, message);
}

// The time is taken at the first call and stays the same for the rest of the process, whichever
// home asks.
int64_t CClassTestHome2::SetupTime() {
    static const int64_t setup = vq_now();
    return setup;
}

// Class 0 stands for no class, also when the home was built without toolClassId.
int CClassTestHome2::CurrentClass() const {
    return m_places.toolClassId ? m_places.toolClassId() : 0;
}

// The command names no class: it works on whatever class the controller holds, so that class must
// be set before this is called. Without a controller nothing happens.
void CClassTestHome2::WhiteListCurrentClass() {
    vqJson whiteList;
    whiteList.setBool("enable", true);
    whiteList.setBool("noreset", false);
    SendToController("set-white-list", &whiteList);
}

// Two ways to the same end: if the controller accepts the class at once, the white list follows
// directly; otherwise the mapping is loaded and the white list waits for the callback. The retain
// keeps this home alive until that callback has run.
void CClassTestHome2::SwitchControllerClass(CCTControllerThread& controller, int classId) {
    if (controller.SetCurrentClass(classId))
        return WhiteListCurrentClass();
    // Presses are never looked up in a missing mapping: the class is read first.
    retain();
    controller.LoadClassMapping(new CCTClassLoadRequest{classId, [this](int loaded) {
                                                            // The teaching tools may have moved on while the
                                                            // class was loading. If class 5 arrives after a
                                                            // change to 7, the white list is left alone.
                                                            if (loaded == CurrentClass())
                                                                WhiteListCurrentClass();
                                                            // Balances the retain above and may destroy the
                                                            // home, so nothing may touch a member after it.
                                                            release();
                                                        }});
}

// Answers the page with the state it starts from, then queues "class-info" and starts the drain
// timer. The second half also runs when the page is already gone or the event is repeated.
void CClassTestHome2::OnPageReady(vqJson* params, const char* callback) {
    const int classId = CurrentClass();
    if (HasPage()) {
        vqJson answer;
        const std::string history = HistoryOf(classId);
        if (!history.empty())
            answer.setStdString("history", history);
        answer.setInt("classid", classId);
        answer.setInt("native_version", 9);
        // Pad and machine mode count as connected even without a receiver; in other modes only a
        // running controller does.
        const bool pad =
            params && (params->getBool("is_pad_mode", false) || params->getBool("is_machine_mode", false));
        bool connected = pad;
        if (CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false)) {
            // The receiver may still hold the class of an earlier screen, so it is brought to the
            // tools' class before its state is reported.
            if (controller->GetCurrentClass() != classId)
                SwitchControllerClass(*controller, classId);
            auto* capacity = new vqJson();
            CCTDeviceCapacity held;
            controller->GetCapacity(held);
            held.WriteJson(capacity);
            answer.setObject("capacity", capacity, true);
            // Set only when a controller is running; otherwise the answer has neither this key nor
            // "capacity".
            answer.setBool("is_class_bound", controller->FindClassMapping(classId).has_value());
            controller->release();
            connected = true;
        } else if (pad && FirstConnect()) {
            // Only here does page-ready create a controller, once per run and in pad or machine
            // mode only. Opening is merely requested, so "capacity" is not yet in this answer.
            if (CCTControllerThread* created = CCTControllerThread::GetKeypadController(true)) {
                created->SetCurrentClass(classId);
                created->RequestMode(CCTControllerThread::kOpen);
                created->release();
            }
        }
        answer.setBool("device_connection", connected);
        answer.setInt64("setup_time", SetupTime());
        answer.setInt("result", 0);
        m_places.answerPage(m_nBrowserId, callback, answer);
    }
    vqJson info;
    info.setString("event", "class-info");
    info.setChildInt("params", "classid", classId);
    // Queued even if the page was ready before, so it reaches the page through the timer, after
    // the answer to this event and behind events that were already waiting.
    HandleTestEvent(0, info, true);
    // A repeated page-ready finds the flag set and does not schedule the drain timer a second
    // time.
    if (!m_bPageReady)
        cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CClassTestHome2::DrainEventQueue), this, kDrainSeconds, false);
    m_bPageReady = true;
}

// StartKeypadIdInput fills the command object, and the result and text are added to that same
// object before it goes to the page. Auto input is marked on only when a controller was there;
// cancel-auto-input marks it off again.
void CClassTestHome2::SetupAutoInput(const char* callback) {
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
    if (!controller)
        return Answer(callback, -1, "fail");
    // The page sees the white-list command in the answer too.
    vqJson command;
    controller->StartKeypadIdInput(&command);
    controller->release();
    command.setInt("result", 0);
    command.setString("msg", "sucess");
    m_places.answerPage(m_nBrowserId, callback, command);
    m_bAutoInput = true;
}

// Lists keypads in two passes: first the students in the mapping, then those of the class without
// a keypad, with an empty id. If the mapping has student 11 with "A1" and the class has 11 and 12,
// the page gets 11 with "A1" and 12 with "".
void CClassTestHome2::QueryKeyboardStatus(vqJson* params, const char* callback) {
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
    if (!controller)
        return Answer(callback, -1, "fail");
    const int classId = params ? params->getInt("classid", 0) : 0;
    // The mapping is held by value, so it can still be read after the controller has been
    // released.
    std::optional<CCTClassMapping> mapping = controller->FindClassMapping(classId);
    const int mapped = mapping ? mapping->GetClassId() : 0;
    controller->release();
    if (!mapping)
        return Answer(callback, -2, "class not found");
    vqJson answer;
    answer.setEmptyArray("data");
    for (const CCTStudentMapping& student : mapping->Students()) {
        auto* item = new vqJson();
        item->setInt("id", student.userId);
        item->setStdString("keypadid", student.keypadId);
        answer.appendObjectToArray("data", item, true);
    }
    for (int userId : m_places.classStudents ? m_places.classStudents(mapped) : std::vector<int>()) {
        if (!mapping->FindKeypad(userId).empty())
            continue;
        auto* item = new vqJson();
        item->setInt("id", userId);
        item->setString("keypadid", "");
        answer.appendObjectToArray("data", item, true);
    }
    answer.setInt("result", 0);
    m_places.answerPage(m_nBrowserId, callback, answer);
}

// The caller has checked params. A request for the class already in use is refused before anything
// is stored, so its history is not kept either.
void CClassTestHome2::ChangeClass(vqJson* params, const char* callback) {
    const int classId = params->getInt("classid", 0);
    if (classId == CurrentClass())
        return Answer(callback, -1, "same class");
    const std::string history = params->getString("history", "");
    // The history sent along belongs to the class being left, not the one entered. Going from 5 to
    // 7 files it under 5, while the answer carries what was stored for 7.
    const int from = params->getInt("classid_from", 0);
    if (!history.empty() && from > 0)
        Histories().emplace(from, history);
    vqJson answer;
    if (classId > 0 && Histories().count(classId))
        answer.setStdString("history", HistoryOf(classId));
    if (CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false)) {
        // A class id of 0 or less leaves the receiver on its class, though the tools' class below
        // is still set to it.
        if (classId > 0 && classId != controller->GetCurrentClass())
            SwitchControllerClass(*controller, classId);
        controller->release();
    }
    // This tells the whole program about the change, so the receiver is asked to switch before the
    // news goes out.
    if (m_places.setToolClass)
        m_places.setToolClass(classId);
    answer.setInt("result", 0);
    m_places.answerPage(m_nBrowserId, callback, answer);
}

// The controller is only asked for to learn whether a receiver is running, and is given back at
// once. The query then works from the taught classes and class id, with -1 when the page named
// none.
void CClassTestHome2::QueryClassSettings(vqJson* params, const char* callback) {
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
    if (!controller)
        return Answer(callback, -1, "device not ready!");
    controller->release();
    // Copies for the callback, which must not use the home: by the time the answer comes, the home
    // may be closed and the callback text freed.
    const CClassTestPlaces places = m_places;
    const int64_t browserId = m_nBrowserId;
    const std::string callbackId = callback ? callback : "";
    CClassSettingsQuery::Run(m_places.taughtZones ? m_places.taughtZones() : std::vector<CGroupInfo*>{},
                             params ? params->getInt("classid", -1) : -1,
                             [places, browserId, callbackId](vqJson& answer) {
                                 if (places.answerPage && !callbackId.empty())
                                     places.answerPage(browserId, callbackId.c_str(), answer);
                             });
}

// Sends the questions to the receiver, starts collecting and answers with the students of the
// class. "data" is left out of the answer when the class has no known students.
void CClassTestHome2::SetupExamination(vqJson* params, const char* callback) {
    const int classId = params ? params->getInt("classid", 0) : 0;
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
    if (!controller || classId <= 0) {
        if (controller)
            controller->release();
        return Answer(callback, -1, "fail");
    }
    vqJson answer;
    answer.setInt("result", 0);
    const std::vector<int> students =
        m_places.classStudents ? m_places.classStudents(classId) : std::vector<int>{};
    if (!students.empty()) {
        answer.setEmptyArray("data");
        for (int id : students) {
            auto* student = new vqJson();
            student->setInt("id", id);
            answer.appendObjectToArray("data", student, true);
        }
    }
    vqJson command;
    command.setString("cmd", "set-exam-questions");
    command.setEmptyArray("params");
    // params cannot be null here: without them the class id would be 0 and the method would have
    // returned above.
    if (std::vector<vqJsonNode*>* questions = params->getArray("questions")) {
        for (vqJsonNode* node : *questions) {
            // Null entries and entries that are not objects are skipped, so the receiver may get
            // fewer questions than the page listed.
            if (vqJson* question = node ? node->getObject() : nullptr)
                command.appendObjectToArray("params", question->clone(), true);
        }
    }
    command.setInt("restoremode", params->getInt("restoremode", 0));
    // The questions go first and collecting is requested after them, so that the receiver knows
    // the questions before answers come in.
    controller->Execute(command);
    controller->RequestMode(CCTControllerThread::kCollect);
    controller->release();
    m_places.answerPage(m_nBrowserId, callback, answer);
}

// A removal only changes the controller's mappings; SaveClassDevice then writes them and answers
// the page later. The two failures are answered here at once, so the callback hears one answer on
// each path.
void CClassTestHome2::UnbindClass(vqJson* params, const char* callback) {
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
    if (!controller || !params) {
        if (controller)
            controller->release();
        return Answer(callback, -1, "bad state / params.");
    }
    if (controller->RemoveClassMapping(params->getInt("classid", -1)))
        SaveClassDevice(*controller, callback);
    else
        Answer(callback, -2, "class not found");
    controller->release();
}

void CClassTestHome2::SaveClassDevice(CCTControllerThread& controller, const char* callback) {
    // The answer may come after the home has gone: it keeps only what it needs to reach the page.
    CClassTestPlaces places = m_places;
    const int64_t browserId = m_nBrowserId;
    // A null callback becomes an empty string, since a std::string cannot be built from null.
    const std::string callbackId = callback ? callback : "";
    CClassKeypadSave::ClassDevice(controller, [places, browserId, callbackId](bool stored) {
        AnswerPage(places, browserId, callbackId.c_str(), stored ? 0 : -4, stored ? nullptr : "save fail!");
    });
}

void CClassTestHome2::OpenSetupScene(float) {
    if (cocos2d::CCScene* scene = HoldInScene(CClassTestSetup::create(m_places)))
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
}

// Runs a frame after the event and uses the class current by then. The list is not emptied
// afterwards, so a later stat-send-flower without params goes to the same students.
void CClassTestHome2::SendFlowers(float) {
    if (!m_flowerReceivers.empty() && m_places.giveFlowers)
        m_places.giveFlowers(m_places.toolClassId ? m_places.toolClassId() : 0, m_flowerReceivers,
                             GetMsgString("@mygift_msg4", ""));
}

// The first question schedules a single run for the next frame, and further ones in the same frame
// just join the list. LogFinishedQuestions must therefore leave the list empty, or later questions
// would get no timer. The record is cloned because it belongs to the event being handled.
void CClassTestHome2::QueueFinishedQuestion(vqJson& record) {
    if (m_finished.empty())
        cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CClassTestHome2::LogFinishedQuestions), this, 0, 0, 0, false);
    m_finished.emplace_back(record.clone());
}

// The order of the tests matters. Relayed names leave first, then come the events that must work
// without a page, such as page-exit and device-reconnect, and after the page check those that need
// one to answer.
void CClassTestHome2::OnPageEvent(const std::string& name, vqJson* data, vqJson* params,
                                  const char* callback) {
    auto relayed = RelayedEvents().find(name);
    if (relayed != RelayedEvents().end())
        return RelayTestEvent(relayed->second, name, params);
    if (name == "page-ready")
        return OnPageReady(params, callback);
    if (name == "page-exit") {
        // The history is saved while params are at hand, then the browser id is cleared, so Close
        // runs with no page attached.
        StoreHistory(params);
        m_nBrowserId = 0;
        return Close();
    }
    if (name == "pad-test-exit")
        return;
    // Passes the whole event, not just its params, so data must not be null for these two names.
    if (name == "test-start" || name == "test-stop")
        return HandleTestEvent(0, *data, false);
    if (name == "test-add-history") {
        if (params)
            QueueFinishedQuestion(*params);
        return;
    }
    if (name == "device-reconnect") {
        // Unlike the other events, a reconnect may create the controller. It gets the class before
        // opening is requested.
        if (CCTControllerThread* controller = CCTControllerThread::GetKeypadController(true)) {
            controller->SetCurrentClass(m_places.toolClassId ? m_places.toolClassId() : 0);
            controller->RequestMode(CCTControllerThread::kOpen);
            controller->release();
        }
        return;
    }
    // The rest acts and answers only while the page is there.
    if (!HasPage())
        return;
    if (name == "pad-test-cmd")
        return Answer(callback, -1, nullptr);
    if (name == "save-history") {
        StoreHistory(params);
        // The answer is 0 even when the class already had a history and the new one was not kept.
        // Without params there is no answer.
        return params ? Answer(callback, 0, nullptr) : void();
    }
    if (name == "change-class") {
        if (params)
            ChangeClass(params, callback);
        return;
    }
    if (name == "query-device-name") {
        CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
        if (!controller)
            return Answer(callback, -1, "device not ready!");
        vqJson answer;
        answer.setInt("result", 0);
        answer.setStdString("data", controller->GetDeviceName());
        controller->release();
        return m_places.answerPage(m_nBrowserId, callback, answer);
    }
    if (name == "clear-temp-cards") {
        // The outcome is not looked at: the page hears 0 even with no receiver running.
        SendToController("clear-temp-card", nullptr);
        return Answer(callback, 0, nullptr);
    }
    if (name == "setup-auto-input")
        return SetupAutoInput(callback);
    if (name == "stat-send-flower") {
        if (params) {
            // Emptied first so that no student of an earlier event stays on the list.
            m_flowerReceivers.clear();
            params->getIntVector("userlist", &m_flowerReceivers);
        }
        cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CClassTestHome2::SendFlowers), this, 0, 0, 0, false);
        return;
    }
    if (name == "setting-enter") {
        cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CClassTestHome2::OpenSetupScene), this, 0, 0, 0, false);
        return;
    }
    if (name == "unbind-class")
        return UnbindClass(params, callback);
    if (name == "bind-card")
        return BindCards(params, callback);
    if (name == "query-class-settings")
        return QueryClassSettings(params, callback);
    if (name == "setup-examination")
        return SetupExamination(params, callback);
    if (name == "query-keyboard-status")
        return QueryKeyboardStatus(params, callback);
    if (name == "cancel-auto-input") {
        // Differs from WhiteListCurrentClass in sending noreset as true. Collecting is stopped
        // only if that command found a controller, yet the page hears success in both cases.
        vqJson whiteList;
        whiteList.setBool("enable", true);
        whiteList.setBool("noreset", true);
        if (SendToController("set-white-list", &whiteList)) {
            if (CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false)) {
                controller->RequestMode(CCTControllerThread::kStopCollect);
                controller->release();
            }
        }
        m_bAutoInput = false;
        return Answer(callback, 0, "sucess");
    }
    // known separates a name nobody handles from one that failed: "stop-examination" without a
    // controller leaves sent false and answers -1, while an unlisted name answers -500.
    bool sent = false;
    bool known = true;
    if (name == "setup-keyboard-test" || name == "cancel-keyboard-test") {
        vqJson mode;
        mode.setBool("enable", name == "setup-keyboard-test");
        // Only cancelling carries this key; starting the test sends "enable" alone.
        if (name == "cancel-keyboard-test")
            mode.setBool("clear_temp", true);
        sent = SendToController("set-ktest-mode", &mode);
    } else if (name == "stop-examination") {
        if (CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false)) {
            controller->RequestMode(CCTControllerThread::kStopCollect);
            controller->release();
            sent = true;
        }
    } else if (PassedToReceiver().count(name)) {
        sent = SendToController(name.c_str(), params);
    } else {
        known = false;
    }
    if (known)
        return sent ? Answer(callback, 0, nullptr) : Answer(callback, -1, "fail");
    Answer(callback, -500, "not implemented event");
}
