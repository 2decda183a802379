#pragma once

#include "features/homework/common/vqHomeworkNotifiers.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCLayout;
class CLCListView;
class CLCText;
class CMultiContentEdit;
class CNewRscInfo;
class vqDateObject;
class vqHWEditorOptions;
class vqHWEditorReceivers;
class vqHWEditorTopics;
class vqHWEditorExplanation;
class vqHWFlipItems;
class vqHWEditorLesson;
class vqHomework;
class vqJson;

// The teacher's screen for writing one homework: a new one of a kind, or a record handed in (a stored
// homework opened again, or a copy to send again). It edits the record in place: title, receivers, dates,
// options, requirement, content and answer forms; its bottom bar saves a draft, publishes or previews.
// The record uploads and sends; it reports back here (1000 publish, 1001 draft; 1 for success). After a
// publish the form gives way to the share note and the opener's notifier hears code 2.
class vqHWEditorScene : public CEasyScene, public vqEditorNotifier {
public:
    static constexpr const char* kLayout = "ui/NewHomeWork/zy_zuoye.json";
    static constexpr int kAppId = 1146;
    enum Action {
        kDraft = 1,
        kPublish = 2,
        kPreview = 3,
        kShareHidden = 4,
        kShareHidden2 = 5,
        kShareClose = 6,
        kAdd = 7
    };
    enum DateLabel { kStartLabel = 11, kDeadlineLabel = 12 };
    // Rows that take the requirement edit's height.
    static constexpr int kRequirementRowTag = 5555;
    static constexpr int kRequirementEditTag = 1111;
    static constexpr int kMaxRequirementChars = 2000;
    // A start time further in the past than this stops every action.
    static constexpr int kStartTimeSlackSeconds = 1800;
    static constexpr int kContentFirstOrder = 100000;

    // Null when the layout, a widget it binds or the record is missing.
    static vqHWEditorScene* create(int kind, vqHomework* homework, vqEditorNotifier* notifier);
    // The editor in its scene (also the scene's user data); null when it cannot be made.
    static cocos2d::CCScene* scene(int kind, vqHomework* homework, vqEditorNotifier* notifier);
    // A new flip-class homework made from a teaching resource, as the resource viewers open it; null for
    // no resource or one the record cannot take. The notifier hears of the publish.
    static vqHWEditorScene* createFromResource(CNewRscInfo* resource, vqEditorNotifier* notifier);
    static cocos2d::CCScene* sceneFromResource(CNewRscInfo* resource);
    ~vqHWEditorScene() override;

    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    // The item editors of a flip-class homework answer here.
    bool OnEditorChanged(int code, vqFlipClassItem* item) override;

    // What the bar's and the add bars' taps do.
    void RunAction(int action);
    // Opens the date picker for the start time (11) or the deadline (12).
    void OpenDatePicker(int which);

    int GetKind() const { return m_nKind; }
    vqHomework* GetHomework() const { return m_pHomework; }
    CLCListView* GetList() const { return m_pList; }
    CLCEdit* GetTitleEdit() const { return m_pTitleEdit; }
    CLCEdit* GetRequirementEdit() const { return m_pRequirementEdit; }
    vqHWEditorReceivers* GetReceivers() const { return m_pReceivers; }
    vqHWEditorOptions* GetOptions() const { return m_pOptions; }
    // Null but for an online exercise.
    vqHWEditorTopics* GetTopics() const { return m_pTopics; }
    // Null but for a subject homework.
    vqHWEditorExplanation* GetExplanation() const { return m_pExplanation; }
    // Null but for a micro-lesson.
    vqHWEditorLesson* GetLesson() const { return m_pLesson; }
    // Null but for a flip class.
    vqHWFlipItems* GetFlipItems() const { return m_pFlipItems; }
    vqDateObject* GetStartDate() const { return m_pStart; }
    vqDateObject* GetDeadline() const { return m_pDeadline; }
    const std::vector<CLCCheckButton*>& GetAnswerFormButtons() const { return m_answerForms; }
    CLCText* GetDeadlineLabel() const { return m_pDeadlineLabel; }
    CLCText* GetTopicCountLabel() const { return m_pTopicCountLabel; }
    bool IsSharePageShown() const { return m_bSharePage; }
    std::string GetDefaultTitle() const;
    // The list's row whose base name is name, null when none.
    CLCBase* FindRow(const char* name) const;

    bool OnControlEvent(int id, void* p1, void* p2, void* userData);
    bool OnHomeworkEvent(int id, void* p1, void* p2, void* userData);
    bool OnRequirementEvent(int id, void* p1, void* p2, void* userData);
    bool OnAnswerFormEvent(int id, void* p1, void* p2, void* userData);
    bool OnDatePicked(int id, void* p1, void* p2, void* userData);
    bool OnPreviewEvent(int id, void* p1, void* p2, void* userData);
    void OnDeadlineTouched(cocos2d::CCNode* node, int phase);
    void OnDropAnswered(int eventId, int buttonId, void* box, void* sender);
    void FinishFlight();

private:
    vqHWEditorScene(int kind, vqHomework* homework, vqEditorNotifier* notifier);
    bool init() override;
    bool PrepareRecord();
    void ApplyNewRecordDefaults();
    bool LoadLayoutTree();
    bool BindWidgets();
    bool BindButton(const char* name, int action);
    bool TakeTemplates();

    void OfferGuide();
    void TakeChosenResource();
    bool BuildRows();
    CLCLayout* AddRow(const char* name, int order);
    bool BuildTitleRow();
    bool BuildReceiverRows(bool range, int order);
    bool BuildDeadlineRow(int order);
    bool BuildAnswerFormRow(int order);
    bool BuildRequirementRows(int order);
    CLCEdit* ReplaceRequirementField(CLCLayout* row);
    bool BuildContentRows(int order);
    bool BuildExplanationRows();
    bool BindContentEditor();
    bool BindFlipItems(CMultiContentEdit* editor);
    void SortAndLayout();
    void SyncRequirementRows();
    void RefreshAnswerFormLabels();
    void ShowDate(int which);

    bool CheckTimes();
    bool StoreForm();
    void WriteBackRequirement();
    bool CheckRequirement();
    void OpenPreview();
    void OnPublished();
    bool ShowSharePage();
    void OnDraftSaved();
    void FlyAway();
    void Close();
    void PopEditor();

    int m_nKind;
    vqEditorNotifier* m_pNotifier;
    bool m_bReediting;
    vqHomework* m_pHomework;              // retained
    vqDateObject* m_pStart = nullptr;     // retained
    vqDateObject* m_pDeadline = nullptr;  // retained
    std::unique_ptr<vqJson> m_snapshot;
    vqHWEditorReceivers* m_pReceivers = nullptr;  // retained
    vqHWEditorOptions* m_pOptions = nullptr;      // retained
    vqHWEditorTopics* m_pTopics = nullptr;        // retained
    vqHWEditorExplanation* m_pExplanation = nullptr;  // retained
    vqHWEditorLesson* m_pLesson = nullptr;            // retained
    vqHWFlipItems* m_pFlipItems = nullptr;            // retained
    CNewRscInfo* m_pResource = nullptr;               // retained: the resource a new record is made from
    CLCListView* m_pList = nullptr;
    CLCBase* m_pOptionsButton = nullptr;
    CLCBase* m_pBottomBar = nullptr;
    CLCLayout* m_pSharePage = nullptr;              // retained
    std::map<std::string, CLCLayout*> m_templates;  // retained: the rows of the form's list, taken out
    CLCEdit* m_pTitleEdit = nullptr;
    CLCEdit* m_pRequirementEdit = nullptr;
    CLCText* m_pDeadlineLabel = nullptr;
    CLCText* m_pTopicCountLabel = nullptr;
    std::vector<CLCCheckButton*> m_answerForms;
    bool m_bWaitingForResource = false;
    cocos2d::CCScene* m_pPreviewScene = nullptr;  // while the preview is open
    bool m_bResourceReceived = false;
    bool m_bConfirmOnLeave = true;
    bool m_bSharePage = false;
};
