#pragma once

#include "base/vqJson.h"
#include "engine/core/ccTypes.h"
#include "features/scores/vqScoreQueryDelegate.h"
#include "features/scores/vqScoreQueryTarget.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
class CCTouch;
class CCEvent;
namespace extension {
class CCScrollView;
}
}  // namespace cocos2d
class CLCBase;
class CLCCheckButton;
class CLCListView;
class CLCText;
class vqHttpResponse;
class vqScoreCache;
class vqSelector;
struct vqAppEntry;

// The exam scores (app 1074): one page per target (the pupil, each child of a parent, each class a
// teacher teaches, or the class a link names), side by side and changed by swiping or from the title's
// menu, each listing its exams ten at a time under the filter bar's period, kinds and subject.
class vqScoreQueryScene : public CEasyScene, public vqScoreQueryDelegate {
public:
    static constexpr int kAppId = 1074;
    static constexpr const char* kLayout = "ui/ScoreQuery/cjlb.json";
    static constexpr float kSwipeDecision = 50.0f;
    static constexpr float kFlick = 20.0f;
    static constexpr float kSpringBackSeconds = 0.1f;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kMenuSlideSeconds = 0.4f;
    // At most this many exams of a target are kept.
    static constexpr int kMaxShownExams = 1000;

    static vqScoreQueryScene* create();
    // A new scene holding a new screen; null when it cannot be made.
    static cocos2d::CCScene* scene();
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    ~vqScoreQueryScene() override;
    bool init() override;
    void onEnter() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    void requestReload() override;
    vqJson* getGradeClassCache() override;

    void switchToTarget(int index);
    // Shows the target's menu, or closes it.
    void toggleTargetMenu();
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    vqScoreQueryTarget* GetTarget(int index) const;
    int GetTargetCount() const { return static_cast<int>(m_targets.size()); }
    vqSelector* GetSelector() const { return m_pSelector; }
    CLCListView* GetMenu() const { return m_pMenu; }
    float GetPagerOffset() const;

    bool OnControlEvent(int id, void* p1, void* p2, void* userData);
    bool onExamListEvent(int id, void* p1, void* p2, void* userData);
    bool OnMenuEvent(int id, void* p1, void* p2, void* userData);
    bool onSelectorEvent(int id, void* p1, void* p2, void* userData);
    void OnSubjectsReply(int status, vqHttpResponse* response, void* userData);
    void OnExamTypesReply(int status, vqHttpResponse* response, void* userData);
    void onExamsReply(int status, vqHttpResponse* response, void* userData);

private:
    struct Request {
        vqScoreQueryTarget* target = nullptr;
        std::string listKey;
        int generation = 0;
        int pageIndex = 1;
    };

    vqScoreQueryScene() = default;
    void buildTargets();
    void addPupilTarget(int id, const std::string& name, int classId, int schoolId, int noClassFlag);
    bool initWidgets();
    void addPages();
    void showInitialPage();
    void showNotice(CLCListView* list, const char* key);
    void updateTitle();
    void updateButtons();
    vqJson* findSavedFilter(const std::string& key);
    void requestSubjects(vqScoreQueryTarget* target);
    void requestExamTypes(vqScoreQueryTarget* target);
    void requestExams(vqScoreQueryTarget* target, bool force);
    // The list of the key from the reply, stored for the target that asked.
    void takeList(int status, vqHttpResponse* response, void* userData, bool subjects);
    void addCells(vqScoreQueryTarget* target, float previousHeight, float previousOffset);
    CLCBase* makeCell(vqScoreQueryTarget* target, vqJson* entry);
    void openExam(int row);
    void openUpload();
    void slidePagerTo(int index, float seconds);
    void closeTargetMenu();
    int takeRequest(const Request& request);

    std::shared_ptr<vqScoreCache> m_cache;
    CLCListView* m_pPageListTemplate = nullptr;  // retained
    CLCBase* m_pEmptyTemplate = nullptr;         // retained
    CLCBase* m_pMenuRowTemplate = nullptr;       // retained
    CLCBase* m_pPupilCell = nullptr;             // retained
    CLCBase* m_pClassCell = nullptr;             // retained
    CLCBase* m_pSingleCell = nullptr;            // retained
    CLCBase* m_pTitlePanel = nullptr;
    CLCText* m_pTitleLabel = nullptr;
    CLCCheckButton* m_pMenuCheck = nullptr;
    CLCBase* m_pTrendButton = nullptr;
    CLCBase* m_pUploadButton = nullptr;
    CLCListView* m_pMenu = nullptr;
    cocos2d::CCNode* m_pMenuMask = nullptr;
    cocos2d::extension::CCScrollView* m_pPager = nullptr;
    vqSelector* m_pSelector = nullptr;
    float m_fPageWidth = 0;
    float m_fTopBarHeight = 0;
    std::map<std::string, std::unique_ptr<vqJson>> m_examTypeLists;
    std::map<std::string, std::unique_ptr<vqJson>> m_subjectLists;
    std::vector<std::unique_ptr<vqScoreQueryTarget>> m_targets;
    std::map<int, Request> m_requests;
    int m_nNextRequest = 1;
    int m_nCurrentIndex = -1;
    cocos2d::CCPoint m_touchStart;
    cocos2d::CCPoint m_touchLast;
    bool m_bTouching = false;
    bool m_bTitleTouch = false;
    bool m_bSwiping = false;
    bool m_bVerticalLock = false;
    int m_nScreenFlags = 0;
    bool m_bReloadOnEnter = false;
    std::unique_ptr<vqJson> m_gradeClassCache;
};
