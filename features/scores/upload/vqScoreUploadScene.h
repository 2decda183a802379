#pragma once

#include "base/vqJson.h"
#include "engine/core/ccTypes.h"
#include "features/scores/vqScoreQueryTarget.h"
#include "features/scores/vqSelector.h"
#include "features/scores/upload/vqNewExamForm.h"
#include "features/scores/upload/vqScoreJob.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqPickerDelegate.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqCalendarNode;
class vqPickerScene;
class vqScoreCheckResult;
class vqScorePreviewTable;
class vqScoreQueryDelegate;

// The score upload of one class for its teachers. Step 0 lists the class's exams ten at a time under the
// period and exam-kind filter, deletes the teacher's own exams, or creates a new exam in its form; step 1
// shows the exam's facts, offers the template and uploads the picked workbook for the server's check;
// step 2 previews the checked sheet and saves it; step 3 goes on with another exam or back.
class vqScoreUploadScene : public CEasyScene, public vqSelectorDelegate, public vqPickerDelegate {
public:
    static constexpr const char* kExamLayout = "ui/ScoreQuery/sccj01.json";
    static constexpr const char* kUploadLayout = "ui/ScoreQuery/sccj02.json";
    static constexpr const char* kPreviewLayout = "ui/ScoreQuery/sccj03.json";
    static constexpr const char* kFinishLayout = "ui/ScoreQuery/sccj04.json";
    static constexpr int kNewExamTag = 100;
    static constexpr int kCreateExamTag = 102;
    static constexpr int kTemplateTag = 103;
    static constexpr int kChooseFileTag = 104;
    static constexpr int kUploadAgainTag = 105;
    static constexpr int kSaveTag = 106;
    static constexpr int kAnotherExamTag = 107;
    static constexpr int kBackToQueryTag = 108;
    static constexpr int kProgressCancel = 1001;
    // At most this many classes are read from the school's class list.
    static constexpr int kMaxClasses = 500;
    static constexpr int kDeleteConfirmFlags = 3;
    static constexpr int kOk = 1000;
    // At most this many exams of the class are kept, and this many records read from one reply.
    static constexpr int kMaxExams = 1000;
    static constexpr int kMaxReplyRecords = 100;

    // Null when the user may not upload (a pupil or a parent) or has no school.
    static vqScoreUploadScene* create(int classId);
    ~vqScoreUploadScene() override;
    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    void cleanup() override;

    bool gotoStep(int n);
    void showStep(int n);
    void onBackButton();
    void onButton(int tag);

    void getPopupSize(cocos2d::CCSize* size) override;
    void getPopupOrigin(cocos2d::CCPoint* origin) override;
    cocos2d::CCNode* getPopupParent() override;

    bool onExamListEvent(int id, void* p1, void* p2, void* userData);
    bool onSelectorEvent(int id, void* p1, void* p2, void* userData);
    bool onControlEvent(int id, void* p1, void* p2, void* userData);

    // The form: its drop-downs, calendar, option rows and range picker.
    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void ForgetNotifier(vqPickerNotifier* notifier) override;
    void requestClassList(cocos2d::CCObject* item);
    void addExam();
    // The picked workbook (CEasyScene's return of the file picker).
    void OnReturnDocument(const char* uploadPath, const char* fileName) override;
    void onUploadEvent(int code, void* userData);
    void registerJob(int kind);
    void pollJob(float dt);
    void updateProgress(int percent);
    void onProgressBoxButton(int eventId, int buttonId, void* box, void* sender);
    void onTableRowTapped(cocos2d::CCNode* row);
    bool onPreviewListEvent(int id, void* p1, void* p2, void* userData);

    int GetStep() const { return step; }
    bool IsNewExamMode() const { return newExamMode; }
    CLCBase* GetNewExamForm() const { return newExamForm; }
    CLCBase* GetUploadPage() const { return uploadPage; }
    CLCBase* GetFinishPage() const { return finishPage; }
    CLCBase* GetCounterPanel() const { return counterPanel; }
    CLCBase* GetErrorPanel() const { return errorPanel; }
    CLCBase* GetOptionPopup() const { return optionPopup; }
    vqCalendarNode* GetDatePicker() const { return datePicker; }
    vqScorePreviewTable* GetPreviewTable() const { return previewTable; }
    const std::string& GetChosenFile() const { return chosenFile; }
    const std::string& GetTemplateUrl() const { return templateUrl; }
    bool IsProgressShown() const { return progressShown; }
    // Whether the list page last asked for is still on its way.
    bool IsPageRequestOut() const { return pageRequestOut; }
    CLCListView* GetExamList() const { return examList; }
    CLCBase* GetEmptyView() const { return emptyView; }
    vqSelector* GetFilterBar() const { return filterBar; }
    vqJson* GetFilterDocument() { return filterDocument.get(); }
    vqJson* GetExamDocument() { return &examDocument; }

    vqScoreQueryDelegate* ownerDelegate = nullptr;

private:
    explicit vqScoreUploadScene(int classId) : classId(classId) {}
    bool buildExamStep();
    void showExamStep();
    void addListRows();
    void requestExamTypes();
    void onExamTypesReply(int status, vqHttpResponse* response, void* userData);
    void requestExamPage(int n);
    void onExamPageReply(int status, vqHttpResponse* response, void* userData);
    CLCBase* makeExamCell(vqJson* row);
    bool touchesDeleteButton(CLCBase* row, const cocos2d::CCPoint& location) const;
    void onDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onDeleteReply(int status, vqHttpResponse* response, void* userData);
    void showMessage(const char* text);
    void enableListTaps(float dt);

    // The new-exam form (vqScoreUploadSceneForm.cpp).
    bool buildExamForm();
    void showExamForm();
    void fillGradeAndClasses();
    void openNewExamForm();
    void onFormTouched(cocos2d::CCNode* node, int phase);
    void openDropList(const cocos2d::CCPoint& at);
    void closeDropList();
    void closeDropListLater(float dt);
    bool onDropListEvent(int id, void* p1, void* p2, void* userData);
    void toggleDatePicker(cocos2d::CCNode* image);
    void closeDatePicker();
    void closeDatePickerLater(float dt);
    bool onCalendarEvent(int id, void* p1, void* p2, void* userData);
    void showExamDate();
    void openRangePicker();
    void onClassListReply(int status, vqHttpResponse* response, void* userData);
    void onAddExamReply(int status, vqHttpResponse* response, void* userData);
    bool optionChecked(const char* row) const;

    // Step 1 and the jobs (vqScoreUploadSceneUpload.cpp).
    bool buildUploadStep();
    void requestExamScope();
    void onExamScopeReply(int status, vqHttpResponse* response, void* userData);
    void showExamFacts();
    void requestTemplatePath();
    void onTemplatePathReply(int status, vqHttpResponse* response, void* userData);
    void downloadTemplate();
    void chooseFile();
    void dropUploader(bool cancel);
    void onRegisterJobReply(int status, vqHttpResponse* response, void* userData);
    void onJobErrorReply(int status, vqHttpResponse* response, void* userData);
    void stopPolling();
    void closeProgress();

    // Steps 2 and 3 (vqScoreUploadScenePreview.cpp).
    bool buildPreviewStep();
    void preparePreview();
    void showCheckErrors();
    void buildPreviewTable(const vqScoreCheckResult& result);
    void showRowError(int row, const std::string& text);
    void saveScores();
    bool buildFinishStep();
    void backToQuery();
    void releasePreviewSteps();
    void releaseFormPieces();

    std::map<int, CLCBase*> stepPages;        // retained
    CLCBase* titleBar = nullptr;              // retained
    CLCBase* newExamBackdrop = nullptr;       // retained
    CLCBase* newExamButton = nullptr;         // retained
    CLCBase* examHeader = nullptr;            // retained
    CLCBase* emptyView = nullptr;             // retained
    CLCListView* examList = nullptr;          // retained
    vqSelector* filterBar = nullptr;          // retained
    CLCBase* listTopPanel = nullptr;          // retained
    CLCBase* examCellTemplate = nullptr;      // retained
    CLCBase* filterBarHost = nullptr;         // retained
    CLCListView* dropDownTemplate = nullptr;  // retained
    bool newExamMode = false;
    int pageIndex = 1;
    int shownExamCount = 0;
    cocos2d::CCPoint formPosition;
    // The id of the exam whose delete is being asked; 0 for none.
    int pendingDelete = 0;
    int listSerial = 0;
    vqScoreQueryTarget queryTarget;
    std::unique_ptr<vqJson> filterDocument;
    vqJson examDocument;

    // The new-exam form.
    CLCBase* newExamForm = nullptr;             // retained
    CLCListView* optionListTemplate = nullptr;  // retained
    CLCBase* optionRowTemplate = nullptr;       // retained
    vqCalendarNode* datePicker = nullptr;
    CLCBase* optionPopup = nullptr;
    int optionKind = 2;
    std::vector<std::pair<int, std::string>> optionItems;
    vqNewExamForm form;
    vqPickerNotifier* pickerNotifier = nullptr;
    bool gradeFilled = false;
    bool addExamOut = false;
    bool touchBeganWithPopup = false;

    // Step 1 and the jobs.
    CLCBase* uploadPage = nullptr;          // retained
    cocos2d::CCObject* uploader = nullptr;  // one reference of the screen's own
    std::string chosenFile;
    std::string templateUrl;
    bool templateAsked = false;
    vqScoreJob job;
    bool progressShown = false;
    // The job kind whose registration is on its way, for the exam and from the step it was asked at; 0 none.
    int registeringKind = 0;
    int registeringExam = 0;

    // Steps 2 and 3.
    CLCListView* previewList = nullptr;  // retained
    CLCBase* previewTopPanel = nullptr;  // retained
    CLCBase* counterPanel = nullptr;     // retained
    CLCBase* errorTemplate = nullptr;    // retained
    CLCBase* errorPanel = nullptr;
    CLCBase* spacerPanel = nullptr;               // retained
    CLCBase* headerRowTemplate = nullptr;         // retained
    CLCBase* dataRowTemplate = nullptr;           // retained
    CLCBase* bottomBar = nullptr;                 // retained
    CLCBase* finishPage = nullptr;                // retained
    vqScorePreviewTable* previewTable = nullptr;  // retained
    std::map<int, std::string> rowErrors;
    cocos2d::ccColor3B errorCountColor = {254, 101, 83};
    int classId = 0;
    int step = 0;
    bool standalonePage = false;
    // One list page on its way at a time.
    bool pageRequestOut = false;
    bool morePages = false;
    bool entered = false;
    // Set once the screen is taken down: its controls are cleared, so late replies find nothing to fill.
    bool closed = false;
};
