#pragma once

#include "engine/core/CCObject.h"
#include "features/classroom/logs/CCTLogMng.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCTClassMapping;
class CGroupInfo;
class CCTControllerThread;
class CHWItemInfo;
class vqJson;

// What the class-test home reaches outside itself; tests give their own.
struct CClassTestPlaces {
    std::function<bool(const std::string& uri)> runUri;
    // Raises the native event on the page of that browser; false when it is gone.
    std::function<bool(int64_t browserId, vqJson& event)> raiseOnPage;
    // Answers a page's callback.
    std::function<void(int64_t browserId, const char* callback, vqJson& result)> answerPage;
    std::function<void(int classId, CHWItemInfo* item, const std::vector<CCTLogMng::Answer>& answers)>
        logProblem;
    // The signed-in user's user type; 1 and 2 run no class test.
    std::function<int()> userType;
    // The forms of the signed-in user's zones.
    std::function<std::vector<int>()> zoneForms;
    // The classes of forms 201, 202 and 601 to 799 the user teaches.
    std::function<std::vector<CGroupInfo*>()> taughtZones;
    std::function<int()> toolClassId;
    // Makes that class the teaching tools' class and tells the program (event 1072).
    std::function<void(int classId)> setToolClass;
    // The students (edu role 1, 2 or 4) of a class among the user's zones with loaded members.
    std::function<std::vector<int>(int classId)> classStudents;
    // Whether the page of that browser is still there.
    std::function<bool(int64_t browserId)> hasPage;
    // Opens the red-flower screen for these students of the class; false (the user told why) when it
    // cannot be shown.
    std::function<bool(int classId, const std::vector<int>& students, const char* reason)> giveFlowers;

    static CClassTestPlaces ForProgram();
};

// The native side of the class-test pages (web apps 1205 and 1289): opens the page, hands keypad
// messages to it through an event queue drained one event per 0.05 s once the page is ready, answers
// the page's events and logs every finished question as its own record.
class CClassTestHome2 : public cocos2d::CCObject {
public:
    static constexpr const char* kToNative = "__event_teach_tool_to_native__";
    static constexpr const char* kFromNative = "__event_teach_tool_from_native__";
    static constexpr float kDrainSeconds = 0.05f;
    static constexpr int kClassChanged = 1072;

    explicit CClassTestHome2(CClassTestPlaces places);
    ~CClassTestHome2() override;

    // The main page: root for mode 1; an index id of digits only is handed to the page.
    bool Show(int mode, const std::string& indexId, bool fromResourceCentre);
    // The keypad quiz page: kind 0 the report, 1 the exam.
    bool ShowKeypadApp(int kind);
    void Close();

    // The internal address of the main page, and of the keypad quiz page.
    static std::string HomeUri(bool root, bool fromResourceCentre, const std::string& indexId);
    static std::string KeypadAppUri(int kind);
    // Teachers of a class (form 201) or of a zone of forms 601 to 799; never pupils (1) or parents (2).
    static bool CanRunClassTest(int userType, const std::vector<int>& zoneForms);
    // A true/false question's "A" is 1 and "B" 0; otherwise capitals count from "A" as 0.
    static std::string MapRightAnswer(int qtype, const std::string& answer);

    void OnEventFromJS(int64_t browserId, const char* event, vqJson* data, const char* callback);
    bool OnKeypadMessage(int kind, void* message, void* unused, void* userData);
    // The program's class changed (1072): the receiver follows unless it collects answers.
    void OnGlobalEvent(int id, void* classId, void* unused, void* userData);
    // Queued while the page is not ready or when asked; the page gets it otherwise.
    void HandleTestEvent(int cmd, vqJson& event, bool queueIt);
    void PostEventToJS(const char* event, vqJson* params);

    bool IsPageReady() const { return m_bPageReady; }
    // The first history a page stored for the class in this run; empty when none.
    static std::string HistoryOf(int classId);
    int64_t GetBrowserId() const { return m_nBrowserId; }

private:
    bool MayRunClassTest() const;
    void Listen();
    void DrainEventQueue(float dt);
    void LogFinishedQuestions(float dt);
    void PostDeviceConnected();
    void Answer(const char* callback, int result, const char* message);
    // {"result", "msg" when given} to the callback of that page, if it is still there.
    static void AnswerPage(const CClassTestPlaces& places, int64_t browserId, const char* callback,
                           int result, const char* message);
    // The page's events by name (CClassTestPageEvents.cpp).
    void OnPageEvent(const std::string& name, vqJson* data, vqJson* params, const char* callback);
    void OnPageReady(vqJson* params, const char* callback);
    void ChangeClass(vqJson* params, const char* callback);
    void SetupAutoInput(const char* callback);
    void UnbindClass(vqJson* params, const char* callback);
    void QueryClassSettings(vqJson* params, const char* callback);
    void SetupExamination(vqJson* params, const char* callback);
    void BindCards(vqJson* params, const char* callback);
    // Writes the "UKEYPADID" entry of each student whose keypad changed between before and after (empty
    // for a removed one); the page's callback hears 0 once all were stored, else -4.
    void SaveStudentKeypads(const CCTClassMapping& before, const CCTClassMapping& after,
                            const char* callback);
    // Writes the controller's mappings as the receiver's entry; the page's callback hears 0 or -4.
    void SaveClassDevice(CCTControllerThread& controller, const char* callback);
    void QueryKeyboardStatus(vqJson* params, const char* callback);
    // The keypad set-up screens, pushed on the next frame; nothing without a running receiver.
    void OpenSetupScene(float dt);
    // The red flowers for the students the page named, on the next frame.
    void SendFlowers(float dt);
    // Gives the controller the class; its mapping is read first when missing.
    void SwitchControllerClass(CCTControllerThread& controller, int classId);
    // The receiver's white list becomes the controller's class.
    void WhiteListCurrentClass();
    int CurrentClass() const;
    // The first home's construction time, for the page.
    static int64_t SetupTime();
    // True until the first receiver was found or missed.
    static bool& FirstConnect();
    void QueueFinishedQuestion(vqJson& record);
    // Relay commands 16 to 19: the event for the teacher's phones.
    void RelayTestEvent(int cmd, const std::string& name, vqJson* params);
    // A command to the running receiver; false without a controller.
    bool SendToController(const char* cmd, vqJson* params);
    bool HasPage() const;

    CClassTestPlaces m_places;
    std::deque<std::unique_ptr<vqJson>> m_queue;
    bool m_bPageReady = false;
    bool m_bAutoInput = false;
    int64_t m_nBrowserId = 0;
    // Every finished question waits for the next frame as its own record.
    std::vector<std::unique_ptr<vqJson>> m_finished;
    std::vector<int> m_flowerReceivers;
};
