#pragma once

#include "features/homework/answering/vqHWAnswerKinds.h"
#include "features/homework/common/vqHomeworkNotifiers.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class CLCText;
class vqHWFirstReaders;
class vqHWHomeworkPage;
class vqHWQuestionPage;
class vqHWWorksPage;
class vqHomework;
class vqHttpResponse;
class vqStudentInfo;
class vqTopicAnswerEditor;
class vqTopicObject;

// One homework shown to a pupil, or to a parent or teacher looking at a pupil's work, in one of five page
// kinds chosen when the screen is made: the homework page, the online questions one by one, the pupil's
// own submitted answer, the plain content and the classmates' works.
//
// Openers make it with scene(mode), then call SetStudentInfo, SetHomework, optionally the status notifier
// and the flags, and push the scene. A shared homework link opens the homework page through OpenFromLink.
class vqHWTopicScene : public CEasyScene, public vqHWStatusNotifier, public vqHWAnswerKindChooser {
public:
    enum Mode { kModeHomework = 1, kModeQuestions = 2, kModeOwnAnswer = 3, kModeContent = 4, kModeWorks = 5 };
    // The page buttons' actions.
    enum Action {
        kActionAnswer = 0,
        kActionFinishItem = 1,
        kActionClassmates = 3,
        kActionOwnAnswer = 4,
        kActionContent = 5,
        kActionSubmit = 6,
        kActionNotKnown = 7,
        kActionPrevious = 8,
        kActionNext = 9,
    };
    static constexpr int kHomeworkAppId = 1146;
    static constexpr const char* kStudentHomeworkPath = "/hw3/rest/student/stuhw";
    static constexpr const char* kOpenPath = "/hw3/rest/student/openhw";
    // The homework's own rows on its page sort after its content.
    static constexpr int kHomeworkRowOrder = 2000;
    // The gap between navigator buttons, in design units.
    static constexpr float kNavGap = 16;

    // Null for a mode outside 1 to 5 or a layout that lacks a widget.
    static vqHWTopicScene* create(int mode);
    // A new engine scene holding the screen as its child and user data; null when the screen cannot be made.
    static cocos2d::CCScene* scene(int mode, vqHWTopicScene** made = nullptr);
    // Set by every opener just before it opens a page: the works page shows its sort tabs only when set.
    static void SetWorksTabsEnabled(bool enabled);
    static bool IsWorksTabsEnabled();
    // A pupil's tap on a shared homework link: asks for the homework and pushes its page with the reply.
    // A homework id that is not 1 to 64 letters, digits, "-" or "_", or a class id not above 0, opens
    // nothing. Always 0.
    static int OpenFromLink(const std::string& hwId, int classId);

    ~vqHWTopicScene() override;
    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // Copies the student's values; nothing for null.
    void SetStudentInfo(vqStudentInfo* info);
    // The homework is held while the screen lives and filled into the page; false for null or a page that
    // cannot be filled. The notifier is not held: the opener outlives the screen it pushed.
    bool SetHomework(vqHomework* homework, vqHomeworkStateNotifier* stateNotifier);
    void SetStatusNotifier(vqHWStatusNotifier* notifier) { statusNotifier = notifier; }
    // The teacher's scenes: the own-answer page loads the answer from the server.
    void SetFetchAnswers(bool on) { fetchAnswers = on; }
    // The classmates' button: the works page lists all students.
    void SetClassmates(bool on) { classmates = on; }

    // The one handler of the page buttons; the action is the user data each button was registered with.
    bool OnAction(int eventId, void* sender, void* p2, void* userData);
    // Runs an action on the homework (or flip-class item) it was given for.
    void RunAction(int action, vqHomework* item);

    // Starts answering the homework or a flip-class item: the question page for online questions, else
    // the answer editor with the one accepted kind or the kind picker.
    void StartAnswer(vqHomework* item);
    // Checks the answer and submits it; false when a check failed and nothing was sent.
    bool Submit(vqHomework* item);
    // A flip class takes an answer and each of its answerable items has one.
    bool IsFlipClassReady() const;
    // The answer kind picked (0 cancel); applied when the page shows again.
    void ChooseAnswerKind(int kind) override { chosenAnswerType = kind; }
    void ApplyAnswerKind();

    // Page parts the pages share.
    bool ShowTop5(CLCBase* row);
    void RequestTop5();
    // The pupil's checked results of the homework or item; the page shows them when they arrive.
    void RequestStudentItems(vqHomework* item);
    void OnItemResults(vqHomework* item);
    // The comment widget above the bar; false when the homework or the app takes no comments.
    bool AddCommentArea();
    // The counts and the percent of an online homework or item in its result row.
    void ShowOnlineResult(CLCBase* row, vqHomework* item);

    bool OnHomeworkSubmitted(bool success) override;
    bool OnTopicProgress(vqHomework* homework) override;

    void OnStudentHomeworkReply(int status, vqHttpResponse* response, void* userData);
    void OnOpenedReply(int status, vqHttpResponse* response, void* userData);
    void OnSaveOnQuitReply(int eventId, int buttonId, void* box, void* sender);
    void OnLeaveUnsentReply(int eventId, int buttonId, void* box, void* sender);
    bool OnSubmitResult(int eventId, void* p1, void* p2, void* userData);
    bool OnAnswerEditorChanged(int eventId, void* p1, void* p2, void* userData);
    bool OnNavigatorTapped(int eventId, void* p1, void* p2, void* userData);
    // The micro-lesson's video did something: the homework (the user data) reports the share watched.
    bool OnContentEvent(int eventId, void* p1, void* p2, void* userData);
    // A flip-class section's open button: its detail page (the user data is the section's index).
    bool OnOpenItem(int eventId, void* sender, void* p2, void* userData);

    int GetMode() const { return mode; }
    vqHomework* GetHomework() const { return homework; }
    vqStudentInfo* GetStudentInfo() const { return studentInfo; }
    vqHomeworkStateNotifier* GetStateNotifier() const { return stateNotifier; }
    vqHWStatusNotifier* GetStatusNotifier() const { return statusNotifier; }
    CLCListView* GetList() const { return listView; }
    // The answerable questions (item types above 1), in item order.
    const std::vector<vqTopicObject*>& GetTopics() const { return topics; }
    int GetCurrentTopic() const { return currentTopic; }
    const std::vector<int>& GetTopReaders() const;
    vqHWHomeworkPage* GetHomeworkPage() const { return homeworkPage.get(); }
    vqHWQuestionPage* GetQuestionPage() const { return questionPage.get(); }
    vqHWWorksPage* GetWorksPage() const { return worksPage; }
    vqHWAnswerKinds* GetKindPicker() const { return kindPicker; }
    int GetChosenAnswerType() const { return chosenAnswerType; }
    bool GetFetchAnswers() const { return fetchAnswers; }
    bool GetClassmates() const { return classmates; }
    const std::string& GetLinkHomeworkId() const { return linkHomeworkId; }
    int GetLinkClassId() const { return linkClassId; }

private:
    explicit vqHWTopicScene(int mode);
    // Loads the mode's layout and binds its widgets; false when one is missing.
    bool BindLayout();
    // Fills the page from the homework.
    bool BuildPage();
    void CollectTopics();
    void RestoreProgress();
    // False when the file could not be written; the answers then stay in memory.
    bool SaveProgress();
    void MarkOpened();
    void RequestStudentHomework();
    void ShowTopic(int index);
    // A flip-class item's questions are done: back to the homework page, or the open ones listed.
    void FinishItem(vqHomework* item);
    void OpenPage(int pageMode, bool classmatesFlag);
    bool HasAnswerInMemory() const;
    // The question's answer editor, made for the homework page when it has none; null without a question.
    vqTopicAnswerEditor* AnswerEditorFor(vqHomework* item);
    // The answer of text and pictures composed for the homework, kept on this computer until handed in.
    bool TakesDraft() const;
    std::string DraftKey() const;
    void KeepDraft();
    void RestoreDraft();
    bool HasUnsentAnswer() const;
    std::string ProgressKey() const;

    const int mode;
    vqHomework* homework = nullptr;        // retained
    vqHomework* answeringItem = nullptr;   // the homework or one of its flip-class items
    vqStudentInfo* studentInfo = nullptr;  // retained
    vqHomeworkStateNotifier* stateNotifier = nullptr;
    vqHWStatusNotifier* statusNotifier = nullptr;
    CLCListView* listView = nullptr;
    CLCText* title = nullptr;
    std::vector<vqTopicObject*> topics;  // the homework's items, held by it
    vqHWFirstReaders* firstReaders = nullptr;  // retained
    CLCBase* commentBlock = nullptr;           // a child of the screen
    vqHWAnswerKinds* kindPicker = nullptr;     // retained
    vqHWWorksPage* worksPage = nullptr;        // retained
    std::unique_ptr<vqHWHomeworkPage> homeworkPage;
    std::unique_ptr<vqHWQuestionPage> questionPage;
    int chosenAnswerType = -1;
    int currentTopic = -1;
    bool fetchAnswers = false;
    bool classmates = false;
    bool quitAsked = false;
    bool restoringDraft = false;
    std::string topicFile;
    std::string linkHomeworkId;
    int linkClassId = 0;
};
