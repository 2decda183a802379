/*
 * Connects the class test pages in the web view with the keypad controller. Show and ShowKeypadApp
 * check the user's right, start listening and then open the page; from then on page events, keypad
 * messages and class changes reach this object. Keypad answers are queued and passed on one by
 * one, while connection changes are posted at once. Calls into the rest of the program mostly go
 * through the functions in m_places, and replies to a page need only those functions, the browser
 * id and the callback. Close undoes the listening and must run before the object goes.
 */
#include "features/classroom/classtest/CClassTestHome2.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqShellServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "browser/vqJsBridge.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "features/classroom/keypad/CCTControllerMsg.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CEventBridge.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"

#include <algorithm>
#include <cstring>

// Fills the set of functions with the ones that act on the running program. Several users of the
// set check for an empty function first, so a set that is only partly filled works for them too.
CClassTestPlaces CClassTestPlaces::ForProgram() {
    CClassTestPlaces places;
    places.runUri = [](const std::string& uri) { return GetShellServices().RunURI(uri.c_str()); };
    places.raiseOnPage = [](int64_t browserId, vqJson& event) {
        // The page is looked up by id on each call rather than kept, because it can close between
        // two events; the result is false when it is gone.
        vqWebViewContext* context = GetWebViewManager()->FindContext(browserId);
        return context && context->GetJsBridge() &&
               context->GetJsBridge()->SendEvent(CClassTestHome2::kFromNative, &event);
    };
    places.answerPage = [](int64_t browserId, const char* callback, vqJson& result) {
        // An answer for a page that has closed is dropped.
        if (vqWebViewContext* context = GetWebViewManager()->FindContext(browserId))
            context->ReturnCodeResult(callback, &result);
    };
    places.logProblem = [](int classId, CHWItemInfo* item, const std::vector<CCTLogMng::Answer>& answers) {
        CCTLogMng::GetInstance()->AddProblemLog(vq_now(), classId, item, answers);
    };
    places.userType = [] {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        return user ? user->m_nUserType : 0;
    };
    places.zoneForms = [] {
        std::vector<int> forms;
        for (CGroupInfo* zone : GetSessionDataServices().GetZoneList())
            forms.push_back(zone->m_nModeForm);
        return forms;
    };
    places.taughtZones = [] {
        std::vector<CGroupInfo*> zones;
        // Asked once, as the answer is the same for each class in the loop.
        const bool lobbyPower = GetSessionDataServices().HasGlobalLobbyPower();
        for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
            const int form = zone->m_nModeForm;
            if ((form == 201 || form == 202 || zone->IsOrganisationForm()) &&
                zone->IsTeacherMember(lobbyPower))
                zones.push_back(zone);
        }
        return zones;
    };
    places.setToolClass = [](int classId) {
        // The id is kept as a pointer-sized value, and toolClassId below casts it back. It is
        // stored before the event fires, so listeners that read the parameter find the new class.
        SetGlobalParam("classtool_classid", GlobalParamInt(classId));
        CGlobalEvent::Fire(1072, GlobalParamInt(classId), nullptr);
    };
    places.classStudents = [](int classId) {
        std::vector<int> ids;
        std::vector<CGroupUserInfo*> members;
        CGroupInfo* zone = GetSessionDataServices().FindZone(classId);
        // An unknown class gives an empty list.
        if (zone && zone->CollectMembersByRoleMask(0, &members)) {
            for (CGroupUserInfo* member : members)
                ids.push_back(member->m_nUserId);
        }
        return ids;
    };
    places.hasPage = [](int64_t browserId) { return GetWebViewManager()->FindContext(browserId) != nullptr; };
    places.giveFlowers = [](int classId, const std::vector<int>& students, const char* reason) {
        cocos2d::CCScene* flowers = vqApp::CreateRedFlowerScene(classId, students, reason);
        // Without a scene the user gets a message and the caller gets false, so true means that
        // the scene was pushed.
        if (!flowers) {
            GetDialogServices().ShowMsgBox("@shake_noflowers", nullptr, kMsgBoxOk, nullptr, nullptr);
            return false;
        }
        cocos2d::CCDirector::sharedDirector()->pushScene(flowers);
        return true;
    };
    places.toolClassId = [] {
        return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("classtool_classid")));
    };
    return places;
}

CClassTestHome2::CClassTestHome2(CClassTestPlaces places) : m_places(std::move(places)) {
    SetupTime();
}

bool& CClassTestHome2::FirstConnect() {
    // One flag for the whole program, shared by all instances; it stays false once a 2001 or 2006
    // message has come.
    static bool first = true;
    return first;
}

CClassTestHome2::~CClassTestHome2() {
    // Runs whether or not Close was called before, so no listener or scheduled call is left
    // pointing at a deleted object.
    Close();
}

// Builds the address from an optional route and an optional id. Root wins when both flags are set.
// With root and id "42" the end is "&_reactParam=/_root?index_id=42"; with neither flag it is
// "&_reactParam=/?index_id=42".
std::string CClassTestHome2::HomeUri(bool root, bool fromResourceCentre, const std::string& indexId) {
    std::string uri = "vqshell://vqapp?appid=1205";
    if (root)
        uri += "&_reactParam=/_root";
    else if (fromResourceCentre)
        uri += "&_reactParam=/_res_center";
    // The id is spliced into an internal address: only digits are taken.
    const bool digits =
        !indexId.empty() && indexId.size() <= 20 &&
        std::all_of(indexId.begin(), indexId.end(), [](char c) { return c >= '0' && c <= '9'; });
    // An id that is empty, longer than 20 characters or not all digits is left out, and the page
    // opens without it.
    if (digits) {
        // The id hangs on the route, so a bare "/" is added when no route was chosen.
        if (uri.find("&_reactParam=") == std::string::npos)
            uri += "&_reactParam=/";
        uri += "?index_id=" + indexId;
    }
    return uri;
}

// Kinds other than 0 and 1 open the app without a route.
std::string CClassTestHome2::KeypadAppUri(int kind) {
    std::string uri = "vqshell://vqapp?appid=1289";
    if (kind == 0)
        uri += "&_reactParam=/_report";
    else if (kind == 1)
        uri += "&_reactParam=/_exam";
    return uri;
}

// Turns answer letters into digits. For type 1, A gives 1 and B gives 0; for other types up to 10,
// A gives 0, B gives 1 and so on, so "AC" becomes "02". Types above 10 keep their text, and
// characters other than capital letters are left alone.
std::string CClassTestHome2::MapRightAnswer(int qtype, const std::string& answer) {
    if (qtype > 10)
        return answer;
    std::string mapped = answer;
    for (char& c : mapped) {
        if (qtype == 1 && c == 'A')
            c = '1';
        else if (qtype == 1 && c == 'B')
            c = '0';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 17);
    }
    return mapped;
}

// User types 1 and 2 are refused whatever their classes are. For others one fitting class is
// enough: forms {202, 650} pass because of 650, while {202} alone or an empty list does not.
bool CClassTestHome2::CanRunClassTest(int userType, const std::vector<int>& zoneForms) {
    if (userType == 1 || userType == 2)
        return false;
    return std::any_of(zoneForms.begin(), zoneForms.end(),
                       [](int form) { return form == 201 || (form >= 601 && form <= 799); });
}

// Without the functions the type counts as 0 and the list as empty, which gives false.
bool CClassTestHome2::MayRunClassTest() const {
    return CanRunClassTest(m_places.userType ? m_places.userType() : 0,
                           m_places.zoneForms ? m_places.zoneForms() : std::vector<int>{});
}

void CClassTestHome2::Listen() {
    CEventBridge::Get().TakeSlot(this, event_selector(CClassTestHome2::OnKeypadMessage));
    CGlobalEvent::AddListener(kClassChanged, 0, this, globalevent_selector(CClassTestHome2::OnGlobalEvent),
                              nullptr);
    // Without a web view manager the keypad slot and the class listener stay in place; only the
    // page events are missing.
    vqWebViewManager* manager = GetWebViewManager();
    if (!manager)
        return;
    vqPageEventListeners& listeners = manager->GetPageEventListeners();
    for (const char* event : {kToNative, "__onEnter__", "__onExit__"}) {
        // The lambda captures nothing and gets the object back as target, the same pointer by
        // which Close removes the entries.
        listeners.Add(
            event, this,
            [](cocos2d::CCObject* target, int64_t browserId, const char* name, vqJson* params,
               const char* callback) {
                static_cast<CClassTestHome2*>(target)->OnEventFromJS(browserId, name, params, callback);
            },
            false);
    }
}

void CClassTestHome2::OnGlobalEvent(int id, void* p1, void*, void*) {
    if (id != kClassChanged)
        return;
    // The event carries the class id in the pointer argument itself, so it is cast and not
    // dereferenced.
    const int classId = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
    if (!controller)
        return;
    // While answers are collected the class stays.
    if (controller->GetCurrentClass() != classId &&
        controller->GetState() != CCTControllerThread::kCollecting)
        SwitchControllerClass(*controller, classId);
    controller->release();
}

bool CClassTestHome2::Show(int mode, const std::string& indexId, bool fromResourceCentre) {
    if (!MayRunClassTest())
        return false;
    // Listening starts before the page is opened, so that its first event, such as "page-ready",
    // is not missed.
    Listen();
    return m_places.runUri(HomeUri(mode != 0, fromResourceCentre, indexId));
}

bool CClassTestHome2::ShowKeypadApp(int kind) {
    if (!MayRunClassTest())
        return false;
    Listen();
    return m_places.runUri(KeypadAppUri(kind));
}

// Takes back what Listen registered, cancels the object's scheduled calls and ends a running
// collection, which would otherwise go on with no home to receive its answers.
void CClassTestHome2::Close() {
    CEventBridge::Get().ReleaseSlot(this);
    CGlobalEvent::RemoveListenersOf(this);
    if (vqWebViewManager* manager = GetWebViewManager())
        manager->GetPageEventListeners().RemoveTarget(this);
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    if (CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false)) {
        if (controller->GetState() == CCTControllerThread::kCollecting)
            controller->RequestMode(CCTControllerThread::kStopCollect);
        controller->release();
    }
}

void CClassTestHome2::PostEventToJS(const char* event, vqJson* params) {
    vqJson message;
    message.setString("event", event);
    // The message gets a clone, so params stays with the caller, who may pass an object on the
    // stack.
    if (params)
        message.setObject("params", params->clone(), true);
    if (m_places.raiseOnPage)
        m_places.raiseOnPage(m_nBrowserId, message);
}

// Sends an event to its destination or puts it in the queue. Start and stop events steer the
// controller and do not reach the page; other events with a name are posted to it. An event waits
// while the page is not ready or when the caller asks for queueing.
void CClassTestHome2::HandleTestEvent(int cmd, vqJson& event, bool queueIt) {
    if (!m_bPageReady || queueIt) {
        // A clone is queued because the caller's event may be gone by the time the queue is
        // drained.
        m_queue.emplace_back(event.clone());
        return;
    }
    // Three command numbers have fixed names; for the rest the name is taken from the event
    // itself.
    std::string name = cmd == 16 ? "test-enter" : cmd == 18 ? "stat-enter" : cmd == 19 ? "stat-exit" : "";
    if (name.empty())
        name = event.getString("event", "");
    vqJson* params = event.getObject("params", false);
    if (name == "test-start" || name == "test-stop") {
        CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
        if (!controller)
            return;
        // The question type is sent before collecting is requested, so the receiver is told what
        // to expect first.
        if (name == "test-start" && params) {
            vqJson command;
            command.setString("cmd", "set-question-type");
            command.setObject("params", params->clone(), true);
            controller->Execute(command);
        }
        controller->RequestMode(name == "test-start" ? CCTControllerThread::kCollect
                                                     : CCTControllerThread::kStopCollect);
        controller->release();
        return;
    }
    if (!name.empty())
        PostEventToJS(name.c_str(), params);
}

// Handles one event per call, so a burst of answers is spread over several calls.
void CClassTestHome2::DrainEventQueue(float /*dt*/) {
    if (m_queue.empty())
        return;
    // Moved out before it is handled, because HandleTestEvent may add to the same queue. The local
    // pointer then frees the event on return.
    std::unique_ptr<vqJson> event = std::move(m_queue.front());
    m_queue.pop_front();
    // The queue keeps only the JSON, so the command number has to be inside it; without one it is
    // 0 and the event's own name decides.
    HandleTestEvent(event->getInt("cmd", 0), *event, false);
}

// Returns true for the message codes it knows, including those that need no action, and false for
// everything else.
bool CClassTestHome2::OnKeypadMessage(int kind, void* data, void*, void*) {
    if (kind != CEventBridge::kControllerMsg || !data)
        return false;
    auto* message = static_cast<CCTControllerMsg*>(data);
    const char* name = nullptr;
    switch (message->m_nMsgCode) {
        case 2001:
            // Goes on into the 2005 case, so both codes report a lost device with "event" set to
            // 1, whereas 2007 reports it without parameters.
            FirstConnect() = false;
            [[fallthrough]];
        case 2005: {
            vqJson params;
            params.setInt("event", 1);
            PostEventToJS("device-lost", &params);
            return true;
        }
        case 2007:
            PostEventToJS("device-lost", nullptr);
            return true;
        case 2006:
            FirstConnect() = false;
            PostDeviceConnected();
            return true;
        case 2011:
            // With automatic input on, only type 2 messages are passed on, under a name of their
            // own. Types without a name are dropped but still count as handled.
            if (m_bAutoInput)
                name = message->m_nType == 2 ? "test-new-input" : nullptr;
            else if (message->m_nType == 3)
                name = "test-keypad-status";
            else if (message->m_nType == 2)
                name = "test-new-answer";
            else if (message->m_nType == 4)
                name = "test-set-keyboard-answer";
            if (name) {
                vqJson event;
                event.setString("event", name);
                auto* params = new vqJson();
                message->WriteJson(params);
                event.setObject("params", params, true);
                // Queued even when the page is ready, so the page receives the answer from
                // DrainEventQueue and not from inside this message.
                HandleTestEvent(0, event, true);
            }
            return true;
        case 2002:
        case 2003:
        case 2004:
        case 2008:
        case 2015:
        case 2101:
            return true;
        default:
            return false;
    }
}

// Also works without a controller: the page then gets a capacity in its default state and both
// flags false.
void CClassTestHome2::PostDeviceConnected() {
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(false);
    vqJson params;
    params.setBool("is_class_bound", controller && controller->FindClassMapping(0).has_value());
    auto* capacity = new vqJson();
    CCTDeviceCapacity held;
    if (controller)
        controller->GetCapacity(held);
    held.WriteJson(capacity);
    params.setObject("capacity", capacity, true);
    params.setBool("device_connection", controller != nullptr);
    // Everything needed has been copied into params by now, so the controller can go before the
    // event is posted.
    if (controller)
        controller->release();
    PostEventToJS("device-connected", &params);
}

void CClassTestHome2::Answer(const char* callback, int result, const char* message) {
    AnswerPage(m_places, m_nBrowserId, callback, result, message);
}

// Needs no instance, so a save that ends after the home has gone can still answer its page.
void CClassTestHome2::AnswerPage(const CClassTestPlaces& places, int64_t browserId, const char* callback,
                                 int result, const char* message) {
    // An empty callback means there is nobody to answer.
    if (!callback || !*callback || !places.answerPage)
        return;
    vqJson answer;
    answer.setInt("result", result);
    if (message)
        answer.setString("msg", message);
    places.answerPage(browserId, callback, answer);
}

// Ties the home to one page. While m_nBrowserId is 0 events from any page are taken; the first
// "page-ready" fixes the id, and events from other pages are ignored afterwards.
void CClassTestHome2::OnEventFromJS(int64_t browserId, const char* event, vqJson* data,
                                    const char* callback) {
    if (m_nBrowserId != 0 && browserId != m_nBrowserId)
        return;
    if (!event || std::strcmp(event, kToNative) != 0 || !data)
        return;
    const std::string name = data->getString("event", "");
    vqJson* params = data->getObject("params", false);
    // Set before OnPageEvent runs, so that anything it posts or answers already goes to this page.
    if (name == "page-ready" && m_nBrowserId == 0)
        m_nBrowserId = browserId;
    OnPageEvent(name, data, params, callback);
}

// Writes the collected questions to the answer log, one entry for each record with at least one
// student answer; records without answers are dropped.
void CClassTestHome2::LogFinishedQuestions(float /*dt*/) {
    std::vector<std::unique_ptr<vqJson>> finished;
    // Swapping empties m_finished first, so a record added during logging waits for the next call
    // and does not disturb this loop.
    finished.swap(m_finished);
    const int classId = m_places.toolClassId ? m_places.toolClassId() : 0;
    for (const std::unique_ptr<vqJson>& record : finished) {
        const int qtype = record->getInt("qtype", -1);
        std::vector<CCTLogMng::Answer> answers;
        if (std::vector<vqJsonNode*>* list = record->getArray("student_answer")) {
            for (vqJsonNode* node : *list) {
                vqJson* item = node ? node->getObject() : nullptr;
                if (item)
                    answers.push_back(
                        {item->getInt("id", 0), item->getString("answer", ""), item->getInt("time_cost", 0)});
            }
        }
        if (answers.empty() || !m_places.logProblem)
            continue;
        CHWItemInfo* item = CHWItemInfo::create();
        item->questionId = record->getString("qid", "");
        // Type 1 is logged as 2, but the answer below is mapped with the original type, since
        // MapRightAnswer treats type 1 differently.
        item->item_type = qtype == 1 ? 2 : qtype;
        item->item_context = record->getString("content", "");
        item->correct_answer = MapRightAnswer(qtype, record->getString("right_answer", ""));
        m_places.logProblem(classId, item, answers);
    }
}
