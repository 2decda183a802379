/*
 * Drives a keypad receiver from a worker thread and keeps each class's keypad-to-student mapping.
 * Other threads leave mode requests and driver commands in queues under the object's lock; Run
 * takes them out, works the driver through m_proxy and polls for presses. What the worker finds
 * goes back through PostResult to OnEvent, which sends it to the phones and the event bridge.
 * Opening also waits for the UI thread to load the class's keypad ids, counted in m_nPendingLoads
 * under the separate m_loadLock. An asynchronous load holds a reference to the controller until
 * its callback has ended.
 */
#include "features/classroom/keypad/CCTControllerThread.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqClassroomServices.h"
#include "app/public/vqUserDatabaseServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqNameServices.h"
#include "features/classroom/keypad/CEventBridge.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

// Guards both pointers below. g_controller holds no reference of its own, so Run's end and the
// destructor must clear it before the object goes.
std::mutex g_controllerLock;
CCTControllerThread* g_controller = nullptr;
CCTKeypadPlaces* g_places = nullptr;

// A controller message on its way to the UI thread.
struct PostedMsg : CThreadObject::Disposable {
    CCTControllerMsg message;
    bool hasData = false;
};

// A reply whose "result" (or "code") is there and not 0 is a refusal.
bool IsRefusal(vqJson& reply) {
    // A "result" that is there decides alone: {"result":0,"code":5} is accepted, {"code":5} is
    // refused, and a reply with neither is accepted.
    if (reply.findNode("result", false))
        return reply.getInt("result", 0) != 0;
    return reply.findNode("code", false) && reply.getInt("code", 0) != 0;
}

// The number from the key's first digit ("UKEYPADID000123" -> 123); 0 without one.
int UserIdOfKey(const char* key) {
    const char* digit = key;
    while (*digit && (*digit < '0' || *digit > '9'))
        ++digit;
    return *digit ? std::atoi(digit) : 0;
}

}  // namespace

// A keypad-id read on its way: the class it is for and the request to hand back. It holds a reference to
// the controller, let go once the read has ended, answered or not.
struct CCTControllerThread::LoadJob {
    CCTControllerThread* owner = nullptr;
    int classId = 0;
    CCTClassLoadRequest* request = nullptr;
};

// Frees a job whose reply handler does not run. OnKeypadIdsReply takes ownership of the same
// pointer, so a job may end in just one of the two.
void CCTControllerThread::DropLoadJob(void* userData) {
    std::unique_ptr<LoadJob> job(static_cast<LoadJob*>(userData));
    job->owner->EndLoad(job->request);
}

// The release comes last because it may drop the final reference and destroy this object; nothing
// may touch a member after it.
void CCTControllerThread::EndLoad(CCTClassLoadRequest* request) {
    CompleteLoadRequest(request);
    EndPendingRequest();
    release();
}

CCTControllerThread* CCTControllerThread::GetKeypadController(bool create) {
    std::lock_guard<std::mutex> hold(g_controllerLock);
    if (!g_controller && create) {
        // The thread owns the first reference and lets it go when its body has ended.
        g_controller = new CCTControllerThread(g_places ? *g_places : CCTKeypadPlaces::ForProgram());
        if (!g_controller->CThreadObject::Start(true)) {
            g_controller->release();
            g_controller = nullptr;
        }
    }
    // The reference is taken while the lock still keeps Run's end from clearing the pointer. Each
    // non-null result therefore needs one release by the caller.
    if (g_controller)
        g_controller->retain();
    return g_controller;
}

// A controller copies the places when it is made, so one that already runs keeps those it started
// with.
void CCTControllerThread::SetPlaces(CCTKeypadPlaces places) {
    std::lock_guard<std::mutex> hold(g_controllerLock);
    delete g_places;
    g_places = new CCTKeypadPlaces(std::move(places));
}

// m_places must stay declared before m_proxy: members are built in declaration order, and the
// proxy is given m_places.families, since the parameter has been moved from by then.
CCTControllerThread::CCTControllerThread(CCTKeypadPlaces places)
    : m_places(std::move(places)), m_proxy(*this, m_places.families) {}

CCTControllerThread::~CCTControllerThread() {
    // Join before taking g_controllerLock. Run takes that lock at its end, so joining with it held
    // would leave both threads waiting for each other.
    JoinThread();
    std::lock_guard<std::mutex> hold(g_controllerLock);
    // Run may have cleared the pointer already and a newer controller may have taken its place,
    // which must stay.
    if (g_controller == this)
        g_controller = nullptr;
}

// The base is asked first, so that the stop request is already visible when the woken wait in
// OpenReceiver tests IsStopRequested.
bool CCTControllerThread::Stop() {
    if (CThreadObject::Stop())
        return true;  // ended, and an auto-release object is gone
    // The open's wait checks the stop request under this lock, so the wake cannot slip in before it.
    std::lock_guard<std::mutex> hold(m_loadLock);
    m_loadDone.notify_all();
    return false;
}

bool CCTControllerThread::RequestMode(int mode) {
    CAutoLock hold(*this);
    // m_nPendingMode stays set while its request runs, so a request made meanwhile lands in the
    // queue. It is accepted there without the state test below.
    if (m_nPendingMode != 0 || m_bRequestRunning) {
        m_queuedModes.push_back(mode);
        WakeThread();
        return true;
    }
    // The hundreds digit groups the states: 101 to 103 give 1, 201 gives 2, 301 to 304 give 3 and
    // never opened gives 0. Only groups 1 and 2 accept anything but an open.
    const int tier = m_nState / 100;
    if (mode != kOpen && tier != 1 && tier != 2)
        return false;
    m_nPendingMode = mode;
    WakeThread();
    return true;
}

void CCTControllerThread::SetState(int state, int code) {
    {
        CAutoLock hold(*this);
        m_nState = state;
    }
    // Posted after the state is stored and the lock let go, so whoever handles the message already
    // reads the new state.
    if (code != 0)
        PostControllerMsg(code);
}

int CCTControllerThread::GetState() {
    CAutoLock hold(*this);
    return m_nState;
}

// Non-empty data wins over message; an empty string counts as no data. The message is copied
// because PollReceiver passes m_current, which the next poll fills again while this one may still
// be queued.
void CCTControllerThread::PostControllerMsg(int code, const char* data, const CCTControllerMsg* message) {
    auto* posted = new PostedMsg();
    if (data && *data) {
        posted->message.m_strData = data;
        posted->hasData = true;
    } else if (message) {
        posted->message.CopyFrom(*message);
    }
    // Set after the copy, so that the given code replaces the one copied from message.
    posted->message.m_nMsgCode = code;
    PostResult(kMsgResult, posted, nullptr, kDeleteData);
}

void CCTControllerThread::SendToPhones(const CCTControllerMsg& message, bool withMessage) {
    vqJson phone;
    phone.setInt("msg", message.m_nMsgCode);
    // A 2006 message tells the phones which device is ready. Its content comes from the
    // controller's current fields, read together under the lock, and not from the message.
    if (message.m_nMsgCode == 2006) {
        CAutoLock hold(*this);
        phone.setStdString("name", m_strDeviceName);
        phone.setStdString("type", m_strDeviceType);
        phone.setBool("is_manual", m_capacity.is_manual_keypad_id);
        phone.setInt("class", m_nCurrentClass);
        auto* capacity = new vqJson();
        m_capacity.WriteJson(capacity);
        phone.setObject("capacity", capacity, true);
    } else if (withMessage) {
        message.WriteJson(&phone);
        phone.setInt("msg", message.m_nMsgCode);
    }
    GetClassroomServices().SendToPhone(20, phone);
}

bool CCTControllerThread::OnEvent(int id, void* p1, void* p2) {
    // The hop posted by OpenReceiver. EndPendingRequest takes back the 1 counted for the hop
    // itself and must follow the load, which may add a count of its own; the other way round the
    // open would stop waiting too early.
    if (id == kLoadResult) {
        LoadClassMapping(nullptr);
        EndPendingRequest();
        return true;
    }
    if (id != kMsgResult || p1 == nullptr)
        return CThreadObject::OnEvent(id, p1, p2);
    auto* posted = static_cast<PostedMsg*>(p1);
    const int code = posted->message.m_nMsgCode;
    // Only 2011 and 2200 carry the message's fields to the phones; others except 2006 go as the
    // bare code.
    SendToPhones(posted->message, code == 2011 || code == 2200);
    CEventBridge::Get().Dispatch(&posted->message);
    return true;
}

void CCTControllerThread::SendRequestAck(int request) {
    vqJson ack;
    ack.setInt("request", request);
    GetClassroomServices().SendToPhone(100, ack);
}

bool CCTControllerThread::HandlePhoneCommand(vqJson& message) {
    switch (message.getInt("cmd", 0)) {
        // The acknowledgement goes out in each case. States 101 to 103 answer with the device info
        // at once; a closed or never opened receiver is opened, and a successful open posts the
        // same 2006. While opening (201) nothing more is sent.
        case 13: {
            SendRequestAck(13);
            const int state = GetState();
            if (state / 100 == 1)
                PostControllerMsg(2006);
            else if (state / 100 == 3 || state == kNeverOpened)
                RequestMode(kOpen);
            return true;
        }
        case 14:
            // The comma drops RequestMode's answer: true here means that the command was
            // recognised, not that the mode was accepted.
            return RequestMode(kCollect), true;
        case 15:
            return RequestMode(kStopCollect), true;
        case 27:
            if (vqJson* config = message.getObject("config", false))
                Execute(*config);
            return true;
        default:
            return false;
    }
}

// Queued commands are clones, so the caller may change or destroy its object afterwards;
// StartKeypadIdInput relies on this when it refills one object for two commands.
void CCTControllerThread::Execute(vqJson& command) {
    if (std::strcmp(command.getString("cmd", ""), "setting-change") == 0) {
        if (vqJson* params = command.getObject("params", false))
            ReadMappings(*params);
        return;
    }
    CAutoLock hold(*this);
    m_commands.emplace_back(command.clone());
    WakeThread();
}

// Replaces the whole list under one lock, so no reader sees it half filled. Without a device name
// nothing changes and the answer is false; with one, a missing "list" empties the mappings, and
// entries that cannot be read are skipped.
bool CCTControllerThread::ReadMappings(vqJson& json) {
    CAutoLock hold(*this);
    if (m_strDeviceName.empty())
        return false;
    m_mappings.clear();
    if (std::vector<vqJsonNode*>* list = json.getArray("list")) {
        for (vqJsonNode* node : *list) {
            CCTClassMapping mapping;
            vqJson* item = node ? node->getObject() : nullptr;
            if (item && mapping.ReadJson(item))
                m_mappings.push_back(std::move(mapping));
        }
    }
    return true;
}

void CCTControllerThread::WriteMappings(vqJson* out) {
    CAutoLock hold(*this);
    // Set first, so that "list" is there as an empty array when no class has a mapping.
    out->setEmptyArray("list");
    for (const CCTClassMapping& mapping : m_mappings) {
        auto* item = new vqJson();
        mapping.WriteJson(item);
        out->appendObjectToArray("list", item, true);
    }
}

std::vector<CCTClassMapping> CCTControllerThread::CopyMappings() {
    CAutoLock hold(*this);
    return m_mappings;
}

// Takes 0 as the current class. The pointer leads into m_mappings, so it holds only while the
// caller keeps the lock and until the vector is next changed.
CCTClassMapping* CCTControllerThread::MappingOf(int classId) {
    const int wanted = classId == 0 ? m_nCurrentClass : classId;
    for (CCTClassMapping& mapping : m_mappings) {
        if (mapping.GetClassId() == wanted)
            return &mapping;
    }
    return nullptr;
}

std::optional<CCTClassMapping> CCTControllerThread::FindClassMapping(int classId) {
    CAutoLock hold(*this);
    CCTClassMapping* mapping = MappingOf(classId);
    return mapping ? std::optional<CCTClassMapping>(*mapping) : std::nullopt;
}

void CCTControllerThread::PutClassMapping(const CCTClassMapping& mapping) {
    CAutoLock hold(*this);
    if (CCTClassMapping* held = MappingOf(mapping.GetClassId()))
        *held = mapping;
    else
        m_mappings.push_back(mapping);
}

bool CCTControllerThread::RemoveClassMapping(int classId) {
    CAutoLock hold(*this);
    CCTClassMapping* held = MappingOf(classId);
    if (!held)
        return false;
    // The held pointer minus the vector's start gives the index to erase: a mapping found in third
    // place gives 2.
    m_mappings.erase(m_mappings.begin() + (held - m_mappings.data()));
    return true;
}

// Only switches the class and tells whether its mapping is there; it starts no load.
bool CCTControllerThread::SetCurrentClass(int classId) {
    CAutoLock hold(*this);
    m_nCurrentClass = classId;
    return MappingOf(classId) != nullptr;
}

int CCTControllerThread::GetCurrentClass() {
    CAutoLock hold(*this);
    return m_nCurrentClass;
}

// The name is the type followed by the code: type "A" and code "7" give "A7". Null counts as
// empty. While the name is empty, ReadMappings and ApplyKeypadIds store nothing.
void CCTControllerThread::SetDeviceInfo(const char* code, const char* type) {
    CAutoLock hold(*this);
    m_strDeviceType = type ? type : "";
    m_strDeviceName = m_strDeviceType + (code ? code : "");
}

std::string CCTControllerThread::GetDeviceName() {
    CAutoLock hold(*this);
    return m_strDeviceName;
}

std::string CCTControllerThread::GetDeviceType() {
    CAutoLock hold(*this);
    return m_strDeviceType;
}

// The command must be queued before the mode request: Run empties the command queue again after
// taking a request, so the driver knows the user and keypad before pairing starts.
void CCTControllerThread::SetKeypadOfUser(int userId, const std::string& keypadId) {
    vqJson command;
    command.setString("cmd", "set-keyboard-id");
    command.setChildInt("params", "user_id", userId);
    command.setChildString("params", "keypad_id", keypadId.c_str());
    Execute(command);
    RequestMode(kPair);
}

void CCTControllerThread::StartKeypadIdInput(vqJson* out) {
    out->setString("cmd", "set-question-type");
    out->setChildInt("params", "qtype", 4);
    Execute(*out);
    // The same object goes again as the white-list switch.
    out->setString("cmd", "set-white-list");
    out->setChildBool("params", "enable", false);
    Execute(*out);
    RequestMode(kCollect);
}

bool CCTControllerThread::SupportsManualKeypadId() {
    CAutoLock hold(*this);
    return m_capacity.is_manual_keypad_id;
}

int CCTControllerThread::FindUserByKeypad(const std::string& keypadId) {
    // The driver's own list first; a stale entry there (below 0) names nobody.
    const int fromDriver = m_proxy.FindUserByKeypad(keypadId);
    // A driver answer of 42 gives 42 and -1 gives 0, both without a look at the mapping; only 0
    // goes on to the current class.
    if (fromDriver != 0)
        return fromDriver > 0 ? fromDriver : 0;
    CAutoLock hold(*this);
    CCTClassMapping* mapping = MappingOf(0);
    return mapping ? mapping->FindUser(keypadId) : 0;
}

int CCTControllerThread::ClassToLoad(CCTClassLoadRequest* request) {
    if (request)
        return request->classId;
    CAutoLock hold(*this);
    // Without a class of its own the controller takes the teaching tools' class.
    if (m_nCurrentClass == 0 && m_places.toolClassId)
        m_nCurrentClass = m_places.toolClassId();
    return m_nCurrentClass;
}

// Works in up to two asynchronous steps: the class's members are read if they are not cached, and
// OnMembersRead calls this again; then the keypad ids of those members are asked for. False covers
// a load under way as well as one that could not start.
bool CCTControllerThread::LoadClassMapping(CCTClassLoadRequest* request) {
    const int classId = ClassToLoad(request);
    {
        CAutoLock hold(*this);
        if (MappingOf(classId) != nullptr && classId != 0) {
            CompleteLoadRequest(request);
            return true;
        }
    }
    CGroupInfo* zone = m_places.findZone && classId != 0 ? m_places.findZone(classId) : nullptr;
    if (!zone) {
        CompleteLoadRequest(request);
        return false;
    }
    if (!zone->LoadMembersFromCache()) {
        // No second read is started while the zone is reading its members, nor with more than 64
        // reads in flight; the request goes straight back.
        if (zone->MembersReading() || m_memberReads.size() > 64) {
            CompleteLoadRequest(request);
            return false;
        }
        // The callback brings back only a number, so the token leads it to the request. The entry
        // and the reference are in place before the read starts and are undone below if it does
        // not start.
        const int token = m_nNextToken++;
        m_memberReads[token] = request;
        retain();
        if (zone->ReadMembers(this, (SEL_vqCallBack)(&CCTControllerThread::OnMembersRead), token, 0, false,
                              false)) {
            std::lock_guard<std::mutex> hold(m_loadLock);
            ++m_nPendingLoads;
            return false;
        }
        m_memberReads.erase(token);
        release();
        CompleteLoadRequest(request);
        return false;
    }
    std::vector<CGroupUserInfo*> members;
    zone->CollectMembersByRoleMask(0, &members);
    vqJson keys;
    keys.setEmptyArray("keys");
    std::vector<std::string> names;
    for (CGroupUserInfo* member : members)
        names.push_back("UKEYPADID" + std::to_string(member->m_nUserId));
    // The pointers are collected only once names is complete. Taken in the loop above, they could
    // dangle when the growing vector moves its strings.
    std::vector<const char*> texts;
    for (const std::string& name : names)
        texts.push_back(name.c_str());
    keys.addStringVector("keys", &texts);
    std::string keysText = keys.findNode("keys", false)->toString();
    CVQHttpClient* client = m_places.apiClient ? m_places.apiClient() : nullptr;
    if (texts.empty() || client == nullptr) {
        CompleteLoadRequest(request);
        return false;
    }
    vqHttpParams query;
    const std::string sign = m_places.sign ? m_places.sign() : std::string();
    query.addInt("app_id", kKeypadAppId);
    query.add("sign", sign.c_str());
    std::string url = std::string(kBatchReadPath) + "?" + query.toString(true);
    vqHttpParams form;
    form.add("keys", keysText.c_str());
    {
        // Count and reference are both taken before the post, because either way the read can end,
        // by reply or by drop, gives both back.
        std::lock_guard<std::mutex> hold(m_loadLock);
        ++m_nPendingLoads;
    }
    retain();
    // A read cancelled on its way (the client stopping at quit) still ends the load through the drop.
    client->PostFormOwned(url.c_str(), this, httpresponse_selector(CCTControllerThread::OnKeypadIdsReply),
                          new LoadJob{this, classId, request}, &CCTControllerThread::DropLoadJob, &form);
    return false;
}

void CCTControllerThread::OnMembersRead(int result, int token) {
    auto found = m_memberReads.find(token);
    // An unknown token has no request, count or reference to give back.
    if (found == m_memberReads.end())
        return;
    CCTClassLoadRequest* request = found->second;
    m_memberReads.erase(found);
    CGroupInfo* zone = nullptr;
    const int classId = ClassToLoad(request);
    if (result == 0 && m_places.findZone)
        zone = m_places.findZone(classId);
    // A read that brought no members ends the load rather than reading again.
    if (zone && zone->MembersLoaded())
        LoadClassMapping(request);
    else
        CompleteLoadRequest(request);
    // Must follow LoadClassMapping, which may have sent the keypad-id read: the count then goes
    // from 1 to 2, back to 1 here and to 0 with the reply. Lowering it first would touch 0 and
    // wake the open early.
    EndPendingRequest();
    release();
}

void CCTControllerThread::OnKeypadIdsReply(int status, vqHttpResponse* response, void* userData) {
    std::unique_ptr<LoadJob> job(static_cast<LoadJob*>(userData));
    // Any status but 200, a missing body or a refusal leaves the mappings as they were, yet the
    // load still ends below.
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (reply && !IsRefusal(*reply))
        ApplyKeypadIds(job->classId, *reply);
    EndLoad(job->request);
}

// A reply without usable pairs still stores a mapping with no students, after which
// LoadClassMapping treats the class as loaded.
void CCTControllerThread::ApplyKeypadIds(int classId, vqJson& reply) {
    CCTClassMapping mapping(classId);
    {
        CAutoLock hold(*this);
        if (m_strDeviceName.empty())
            return;
    }
    vqJsonNode* first = reply.getNodeAt(0);
    std::vector<vqJsonNode*>* pairs = first ? first->getArray() : nullptr;
    if (pairs) {
        // Keys and values alternate in one flat array: ["UKEYPADID123", "a", "UKEYPADID124", "b"]
        // gives users 123 and 124. The test on at + 1 leaves out a last key without a value.
        for (size_t at = 0; at + 1 < pairs->size(); at += 2) {
            vqJsonNode* key = (*pairs)[at];
            vqJsonNode* value = (*pairs)[at + 1];
            if (!key || !value || key->kind != vqJsonNode::kString || value->kind != vqJsonNode::kString ||
                !key->text || !value->text)
                continue;
            const int userId = UserIdOfKey(key->text);
            if (userId != 0)
                mapping.Add({userId, value->text});
        }
    }
    PutClassMapping(mapping);
    FetchMissingNames(mapping);
}

// Asks for a name when the local database has none or gives an update time of 0. Ids up to 999 are
// skipped.
void CCTControllerThread::FetchMissingNames(const CCTClassMapping& mapping) {
    for (const CCTStudentMapping& student : mapping.Students()) {
        if (student.userId <= 999)
            continue;
        std::string name;
        int64_t lastUpdate = 0;
        int64_t updateTime = 0;
        if (GetUserDatabaseServices().GetName(student.userId, false, &name, &lastUpdate, &updateTime) &&
            updateTime != 0)
            continue;
        GetNameServices().FetchIdInfo(student.userId, false, this,
                                      namefetched_selector(CCTControllerThread::OnNameFetched), nullptr);
    }
}

void CCTControllerThread::OnNameFetched(int status, cocos2d::CCObject* /*userData*/) {
    cocos2d::CCLog("%s %d", "CCTControllerThread::onQueryNicknameCallback", status);
}

// Takes ownership: the request is deleted here, so the caller must not use it afterwards. Null is
// normal, since the load made for an open has no request.
void CCTControllerThread::CompleteLoadRequest(CCTClassLoadRequest* request) {
    if (!request)
        return;
    std::unique_ptr<CCTClassLoadRequest> owned(request);
    if (owned->done)
        owned->done(owned->classId);
}

void CCTControllerThread::EndPendingRequest() {
    std::lock_guard<std::mutex> hold(m_loadLock);
    // The count stops at 0, as a load can end after OpenReceiver has set the count anew.
    if (m_nPendingLoads > 0)
        --m_nPendingLoads;
    if (m_nPendingLoads == 0)
        m_loadDone.notify_all();
}

bool CCTControllerThread::OpenReceiver() {
    if (!m_proxy.Open())
        return false;
    const int64_t opened = m_places.nowMs();
    {
        std::lock_guard<std::mutex> hold(m_loadLock);
        // Set before the hop is posted. If the UI thread ran first, its decrement would be lost
        // and the open would wait for its full time limit.
        m_nPendingLoads = 1;  // the hop to the UI thread, which reads the ids there
    }
    PostResult(kLoadResult, nullptr, nullptr, 0);
    {
        std::unique_lock<std::mutex> hold(m_loadLock);
        // Loaded, timed out or stopped, the open goes on from here; keypad ids that arrive later
        // are still stored.
        m_loadDone.wait_for(hold, std::chrono::milliseconds(m_places.loadWaitMs),
                            [this] { return m_nPendingLoads == 0 || IsStopRequested(); });
    }
    m_proxy.AfterOpen();
    CCTDeviceCapacity capacity;
    // The driver fills a local copy without the lock, which is then held just for the assignment.
    m_proxy.GetCapacity(capacity);
    {
        CAutoLock hold(*this);
        m_capacity = capacity;
    }
    const int64_t passed = m_places.nowMs() - opened;
    // Keeps at least 1000 ms between the driver's open and the ready state: after 300 ms it sleeps
    // another 700.
    if (passed < 1000)
        m_places.sleepMs(static_cast<int>(1000 - passed));
    // Comes after m_capacity is stored, because the 2006 message makes SendToPhones read it.
    SetState(kReady, 2006);
    return true;
}

bool CCTControllerThread::PollReceiver() {
    if (!m_proxy.Poll(m_current))
        return false;
    PostControllerMsg(2011, nullptr, &m_current);
    return true;
}

void CCTControllerThread::GetCapacity(CCTDeviceCapacity& out) {
    CAutoLock hold(*this);
    out = m_capacity;
}

// Leaves the mode in m_nPendingMode until FinishRequest, so that RequestMode sees the request as
// busy for as long as it runs.
int CCTControllerThread::TakePendingRequest() {
    CAutoLock hold(*this);
    if (m_nPendingMode == 0 && !m_queuedModes.empty()) {
        m_nPendingMode = m_queuedModes.front();
        m_queuedModes.pop_front();
    }
    const int mode = m_nPendingMode;
    if (mode != 0)
        m_bRequestRunning = true;
    return mode;
}

void CCTControllerThread::FinishRequest() {
    CAutoLock hold(*this);
    m_bRequestRunning = false;
    m_nPendingMode = 0;
}

// The results are not used here, and only an open sets a state in this class; an unknown mode does
// nothing but is still finished by Run.
void CCTControllerThread::RunRequest(int mode) {
    switch (mode) {
        case kOpen:
            OpenReceiver();
            break;
        case kCollect:
            m_proxy.Start();
            break;
        case kStopCollect:
            m_proxy.Stop();
            break;
        case kPair:
            m_proxy.PairKeypad();
            break;
        default:
            break;
    }
}

void CCTControllerThread::RunQueuedCommands() {
    for (;;) {
        std::unique_ptr<vqJson> command;
        {
            CAutoLock hold(*this);
            if (m_commands.empty())
                return;
            command = std::move(m_commands.front());
            m_commands.pop_front();
        }
        // Runs without the lock, so other threads can queue commands and read the state while the
        // driver is busy.
        m_proxy.Execute(*command);
    }
}

// A closed or lost receiver ends the thread only when nothing waits, so an open requested in time
// is still run. State 302 does not end it.
bool CCTControllerThread::ShouldLeave() {
    CAutoLock hold(*this);
    const bool closed = m_nState == kClosed || m_nState == kLost;
    return closed && m_nPendingMode == 0 && m_queuedModes.empty() && m_commands.empty();
}

void CCTControllerThread::Run() {
    int64_t beat = m_places.nowMs() / 1000;
    while (!IsStopRequested()) {
        RunQueuedCommands();
        if (const int mode = TakePendingRequest()) {
            // A command given before the request (the keypad to pair) may have come after the run above.
            RunQueuedCommands();
            RunRequest(mode);
            FinishRequest();
            continue;
        }
        if (ShouldLeave())
            break;
        const int state = GetState();
        if (state == kReady || state == kStopped) {
            PollReceiver();
            const int64_t now = m_places.nowMs() / 1000;
            // Whole seconds are compared: with beat at 10, second 11 does nothing and second 12
            // sends the heartbeat. The continue then looks for new work before any wait.
            if (now > beat + 1) {
                beat = now;
                m_proxy.Heartbeat();
                continue;
            }
            WaitForWork(10);
        } else if (state == kCollecting) {
            // While presses keep coming the loop polls again without a wait; it rests only after
            // an empty poll.
            if (!PollReceiver())
                WaitForWork(10);
        } else if (state != kClosed && state != kLost) {
            WaitForWork(10);
        }
    }
    m_proxy.Close();
    PostControllerMsg(2015);
    // Clearing the pointer lets the next GetKeypadController(true) start a new controller, even
    // while others still hold references to this one.
    std::lock_guard<std::mutex> hold(g_controllerLock);
    if (g_controller == this)
        g_controller = nullptr;
}
