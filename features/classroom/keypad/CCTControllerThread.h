#pragma once

#include "features/classroom/keypad/CCTClassMapping.h"
#include "features/classroom/keypad/CCTControllerMsg.h"
#include "features/classroom/keypad/CCTDeviceCapacity.h"
#include "features/classroom/keypad/CCTDeviceControllerProxy.h"
#include "features/classroom/keypad/CCTKeypadPlaces.h"
#include "runtime/CThreadObject.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class vqHttpResponse;
class vqJson;

// A wish to have a class's keypad mapping; handed back exactly once, also when nothing was loaded.
struct CCTClassLoadRequest {
    int classId = 0;
    // Called on the UI thread with the class asked for.
    std::function<void(int classId)> done;
};

// The one keypad controller of the process: a thread that opens the plugged-in receiver, runs the
// ready / collecting / stopped / lost states, turns presses into controller messages and hands each to
// the keypad listener slot and to the teacher's phones on the UI thread. It keeps the keypad-to-student
// mappings per class; every read and change of them, of the current class and of the device name holds
// the thread's lock. Driver commands given on the UI thread run on the controller thread, in order,
// before the next mode request. Mode requests run the receiver's open, start, stop and pairing; the
// thread's own Start and Stop are the worker's.
class CCTControllerThread : public CThreadObject {
public:
    enum State {
        kNeverOpened = 0,
        kReady = 101,
        kCollecting = 102,
        kStopped = 103,
        kOpening = 201,
        kClosed = 301,
        kStartStopFailed = 302,
        kLost = 304,
    };
    enum Mode { kOpen = 1, kCollect = 2, kStopCollect = 3, kPair = 4 };
    static constexpr int kMsgResult = 1;
    static constexpr int kLoadResult = 2;
    static constexpr const char* kBatchReadPath = "/ssp/kv/pgets.ashx";
    static constexpr int kKeypadAppId = 1171;

    // The current controller, retained for the caller (who releases it); with create, a new one is made
    // and started when none runs. Null otherwise.
    static CCTControllerThread* GetKeypadController(bool create);
    // What the controllers made from now on reach; tests set their own.
    static void SetPlaces(CCTKeypadPlaces places);

    ~CCTControllerThread() override;
    // Also ends an open that waits for the class's keypad ids.
    bool Stop() override;

    // Any thread. False for a collect, stop or pair request before the receiver was opened or after it
    // closed; one made while another waits is queued.
    bool RequestMode(int mode);
    // Controller thread (drivers) or UI thread.
    void SetState(int state, int code);
    int GetState();
    // Posts a controller message for the UI thread: data when given, else a copy of message.
    void PostControllerMsg(int code, const char* data = nullptr, const CCTControllerMsg* message = nullptr);
    // UI thread. Phone codes 13, 14, 15 and 27; false for others.
    bool HandlePhoneCommand(vqJson& message);
    void SendRequestAck(int request);

    // UI thread. "setting-change" replaces the mappings at once; other commands go to the driver on the
    // controller thread.
    void Execute(vqJson& command);
    bool ReadMappings(vqJson& json);
    void WriteMappings(vqJson* out);
    // A copy of the class's mapping (0: the current class).
    std::optional<CCTClassMapping> FindClassMapping(int classId);
    // Copies of every class's mapping, in the order they were added.
    std::vector<CCTClassMapping> CopyMappings();
    void PutClassMapping(const CCTClassMapping& mapping);
    // False when the class had no mapping.
    bool RemoveClassMapping(int classId);
    // True when a mapping for the class exists.
    bool SetCurrentClass(int classId);
    int GetCurrentClass();
    void SetDeviceInfo(const char* code, const char* type);
    std::string GetDeviceName();
    std::string GetDeviceType();
    void SetKeypadOfUser(int userId, const std::string& keypadId);
    // Every keypad is heard, as its id, whoever holds it: the answer type for keypad ids, the white list
    // off, collecting. The white-list command sent goes to out.
    void StartKeypadIdInput(vqJson* out);
    bool SupportsManualKeypadId();
    // The driver's own list first, then the current class's mapping; 0 for nobody.
    int FindUserByKeypad(const std::string& keypadId);

    // UI thread. Reads the class's keypad ids when its mapping is missing; the request (may be null)
    // comes back exactly once. True when the mapping is already there.
    bool LoadClassMapping(CCTClassLoadRequest* request);
    void OnKeypadIdsReply(int status, vqHttpResponse* response, void* userData);
    void CompleteLoadRequest(CCTClassLoadRequest* request);
    void EndPendingRequest();

    // The receiver's capacity as the last opening found it.
    void GetCapacity(CCTDeviceCapacity& out);

    void Run() override;
    bool OnEvent(int id, void* p1, void* p2) override;

    const CCTKeypadPlaces& Places() const { return m_places; }

private:
    struct LoadJob;
    static void DropLoadJob(void* userData);
    void EndLoad(CCTClassLoadRequest* request);
    explicit CCTControllerThread(CCTKeypadPlaces places);

    // Controller thread: the next accepted request, once the one before it has returned.
    int TakePendingRequest();
    int ClassToLoad(CCTClassLoadRequest* request);
    void FinishRequest();
    void RunRequest(int mode);
    // Controller thread: the receiver operations behind the mode requests.
    bool OpenReceiver();
    bool PollReceiver();
    void RunQueuedCommands();
    bool ShouldLeave();
    void SendToPhones(const CCTControllerMsg& message, bool withMessage);
    void OnMembersRead(int result, int token);
    void OnNameFetched(int status, cocos2d::CCObject* userData);
    void FetchMissingNames(const CCTClassMapping& mapping);
    void ApplyKeypadIds(int classId, vqJson& reply);
    CCTClassMapping* MappingOf(int classId);  // under the lock

    CCTKeypadPlaces m_places;
    CCTDeviceControllerProxy m_proxy;
    CCTDeviceCapacity m_capacity;  // guarded by the lock
    // Guarded by the lock.
    int m_nState = kNeverOpened;
    int m_nPendingMode = 0;
    bool m_bRequestRunning = false;
    std::deque<int> m_queuedModes;
    std::deque<std::unique_ptr<vqJson>> m_commands;
    int m_nCurrentClass = 0;
    std::vector<CCTClassMapping> m_mappings;
    std::string m_strDeviceName;
    std::string m_strDeviceType;
    // Loads the opening waits for.
    std::mutex m_loadLock;
    std::condition_variable m_loadDone;
    int m_nPendingLoads = 0;
    // UI thread: member reads in flight by their token.
    std::map<int, CCTClassLoadRequest*> m_memberReads;
    int m_nNextToken = 1;
    CCTControllerMsg m_current;
};
