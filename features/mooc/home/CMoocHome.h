#pragma once

#include "engine/core/CCRetained.h"
#include "features/mooc/records/CMoocListParam.h"
#include "ui/scene/CCommonScene.h"

#include <memory>
#include <string>

class CListView;
class CMoocInfo;
class CMoocRecList;
class CMoocType;
class CLCBase;
class CSelectMoocTypeAndGrade;

// The online courses' screen: without a filter the app's home (the recommended courses, then one section
// of recommended courses per course type); with one, the paged list of the courses that match, titled
// after the filter. Loads on its first entry; a filtered list reloads when pulled down and pages on.
class CMoocHome : public CCommonScene {
public:
    static constexpr int kAddCourse = 3001;
    static constexpr int kMyCourses = 3002;
    static constexpr int kManagerMenu = 3003;
    static constexpr int kRecommendedCount = 4;

    // The app's entry: the top-level home, or the list a launch's item URI or special ids ask for.
    static cocos2d::CCScene* scene();
    // A filtered list of param, or the top-level home for null.
    static CMoocHome* create(const CMoocListParam* param);
    ~CMoocHome() override;

    bool init() override;
    void onEnter() override;
    bool OnCommand(int id, void* p1, void* p2, void* userData) override;
    // On a list of one type: the type-and-grade picker, whose choice filters the list anew.
    void OnTitleClicked(cocos2d::CCObject* sender, int event) override;
    bool OnPickerEvent(int code, void* picker, void* p2, void* userData);
    CSelectMoocTypeAndGrade* GetPicker() const { return m_picker.get(); }

    // A filtered list over this home's types; withManagerMenu offers the manager menu on it.
    void OpenSubList(int type, int tag, int gradeCode, bool withManagerMenu);
    // For holders of the app's power: the lists of courses by state (poster, recommended, waiting for
    // audit, audit failed, deleted, published).
    void ShowManagerMenu();
    bool OnManagerMenuEvent(int id, void* select, void* p2, void* userData);
    // The course's detail; in place of this list when it was asked for that one course.
    void OpenCourse(CMoocInfo* course);
    // The user's own courses are not in this version: the user is told so.
    void OpenMyCourses();
    void Reload();

    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnListViewEvent(int id, void* p1, void* p2, void* userData);
    bool OnCellEvent(int id, void* p1, void* p2, void* userData);
    bool OnSectionTitleEvent(int id, void* p1, void* p2, void* userData);
    void OnTypeListReply(int result, void* userData, const char* text);

    bool IsTopLevel() const { return !m_param; }
    int GetGradeCode() const { return m_gradeCode; }

private:
    void readLaunch();
    int userGradeStages() const;
    CMoocRecList* newList(const CMoocListParam& filter, int pageSize);
    void requestChannels();
    void OnRequestDone();
    void Rebuild();
    void showSingleCourse();
    void mixRecommended();
    void AddSection(CMoocRecList* list, size_t from, bool withTitle);
    void addControl(CLCBase* control);
    bool holdsPower() const;

    std::unique_ptr<CMoocListParam> m_param;
    cocos2d::CCRetained<CSelectMoocTypeAndGrade> m_picker;
    int m_gradeCode = 0;
    CListView* m_listView = nullptr;
    cocos2d::CCRetainedList<CMoocType> m_types;
    cocos2d::CCRetained<CMoocRecList> m_recommended;
    cocos2d::CCRetainedList<CMoocRecList> m_channels;
    int m_pending = 0;
    bool m_busy = false;
    bool m_paging = false;
    size_t m_loadedCount = 0;
    bool m_entered = false;
    float m_gap = 40;
};
