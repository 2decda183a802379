#pragma once

#include "base/vqJson.h"
#include "engine/core/ccTypes.h"
#include "features/scores/vqScoreQueryTarget.h"
#include "features/scores/vqSelector.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <memory>

class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqScoreQueryDelegate;

// The score upload of one class for its teachers. Step 0 lists the class's exams ten at a time under the
// period and exam-kind filter, deletes the teacher's own exams and leads on with the exam tapped.
class vqScoreUploadScene : public CEasyScene, public vqSelectorDelegate {
public:
    static constexpr const char* kExamLayout = "ui/ScoreQuery/sccj01.json";
    static constexpr int kNewExamTag = 100;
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

    int GetStep() const { return step; }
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

    std::map<int, CLCBase*> stepPages;  // retained
    CLCBase* titleBar = nullptr;        // retained
    CLCBase* newExamBackdrop = nullptr;  // retained
    CLCBase* newExamButton = nullptr;    // retained
    CLCBase* examHeader = nullptr;        // retained
    CLCBase* emptyView = nullptr;         // retained
    CLCListView* examList = nullptr;      // retained
    vqSelector* filterBar = nullptr;      // retained
    CLCBase* listTopPanel = nullptr;      // retained
    CLCBase* examCellTemplate = nullptr;  // retained
    CLCBase* filterBarHost = nullptr;     // retained
    CLCListView* dropDownTemplate = nullptr;  // retained
    bool newExamMode = false;
    int pageIndex = 1;
    int shownExamCount = 0;
    cocos2d::CCPoint formPosition;
    vqJson* pendingDelete = nullptr;
    vqScoreQueryTarget queryTarget;
    std::unique_ptr<vqJson> filterDocument;
    vqJson examDocument;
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
