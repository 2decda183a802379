#pragma once

#include "engine/core/CCRetained.h"
#include "features/training/detail/CTrainingHelper.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/vqTrainingScreens.h"
#include "ui/scene/CCommonScene.h"

#include <utility>
#include <vector>

namespace cocos2d {
class CCArray;
class CCScene;
}
class CListView;
class CMoocType;
class CTrainingLessonInfo;
class CTrainingTeacherInfo;
class vqHttpResponse;

// One institution in full: posters, name, rating, opening time, address, phones, gifts, its lessons grouped
// by kind, its teachers, its introduction and below them its comments; the bottom bar of the detail pages,
// and for those who manage it a menu to edit, clone, delete, manage and audit it. The page is built on the
// first entry and again on an entry after the record changed.
class CTrainingShow : public CCommonScene {
public:
    enum Command { kManage = 2002 };
    enum ManageValue { kAudit = 1, kAuditFail = 2, kDelete = 3, kEdit = 2003, kClone = 2012, kMng = 2009 };
    static constexpr int kManageApp = 1188;

    static CTrainingShow* create(CTrainingInfo* record, const vqTrainingScreens::TypeList* types);
    static cocos2d::CCScene* scene(CTrainingInfo* record, const vqTrainingScreens::TypeList* types);
    ~CTrainingShow() override;

    bool init() override;
    void onEnter() override;
    bool OnCommand(int id, void* p1, void* p2, void* userData) override;

    // The manage menu's entries (text key, value) for the signed-in user.
    static std::vector<std::pair<const char*, int>> ManageMenuItems(const CTrainingInfo& record);
    // The tag an institution gets when the action succeeds.
    static int TagAfter(int action, int tag);

    void BuildPage();
    void ShowManageMenu(cocos2d::CCNode* anchor);
    void OnManagePicked(int value);
    void ConfirmManageAction(int action, int tag);
    void OpenEditor(bool copy);
    void OpenLesson(CTrainingLessonInfo* lesson);
    void OpenTeacher(CTrainingTeacherInfo* teacher);

    CListView* GetListView() const { return m_list; }
    CTrainingHelper* GetHelper() const { return m_helper.get(); }
    CTrainingInfo* GetRecord() const { return m_record.get(); }
    int GetPendingAction() const { return m_pendingAction; }
    int GetPendingTag() const { return m_pendingTag; }

private:
    CTrainingShow(CTrainingInfo* record, const vqTrainingScreens::TypeList* types);
    void addRatingRow(cocos2d::CCArray* rows);
    void AddInfoRow(cocos2d::CCArray* rows, const char* icon, const std::string& text, int action, bool separator);
    void AddGiftRow(cocos2d::CCArray* rows, const char* badge, const std::string& text, const char* button, int action);
    void addLessons(cocos2d::CCArray* rows);
    void AddLessonRow(cocos2d::CCArray* rows, CTrainingLessonInfo* lesson);
    void addTeachers(cocos2d::CCArray* rows);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    bool onRowEvent(int id, void* p1, void* p2, void* userData);
    bool OnManageMenuResult(int id, void* p1, void* p2, void* userData);
    void OnManageConfirm(int eventId, int buttonId, void* box, void* sender);
    void OnUpdateTagReply(int status, vqHttpResponse* response, void* userData);

    vqTrainingScreens::TypeList m_types;
    cocos2d::CCRetained<CTrainingInfo> m_record;
    cocos2d::CCRetained<CTrainingHelper> m_helper{CTrainingHelper::create()};
    int m_pendingAction = 0;
    int m_pendingTag = 0;
    float m_scale = 1;
    float m_font = 35;
    CListView* m_list = nullptr;
    int m_seen = 0;
    bool m_entered = false;
};
