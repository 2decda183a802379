#pragma once

#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCButton;
class CLCText;
class CListView;
class vqHttpResponse;
class vqJson;
class vqScheduleData;
class vqScheduleEntryMenu;
class vqScrollStrips;
class vqSectionTimeGaps;

// An empty class or pupil timetable takes over another pupil's lessons: the candidates' timetables are
// previewed one at a time (Monday to Friday, sections 1 to 8, read-only), chosen from the title's drop-down
// list, and the shown one is copied on the reference button. The preview fills the document's lessons; the
// grid reads its own timetable again when it is shown next. UI thread only.
class vqScheduleReferenceScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewScheduleScene/reference.json";
    static constexpr int kDays = 5;
    static constexpr int kSections = 8;
    static constexpr int kSubjectChars = 6;

    // A new scene for the document; null when it cannot be made.
    static cocos2d::CCScene* scene(vqScheduleData* data);
    ~vqScheduleReferenceScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    // A sideways drag over the rows moves the header's days and every row's together and glides on.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    int CurrentCandidate() const { return m_current; }
    // Whether the preview shows the current candidate's timetable (its load answered).
    bool ShowsCurrent() const { return m_shownLoad == m_load && m_load > 0; }
    CLCButton* CellAt(int week, int section) const;
    CLCBase* Header() const { return m_header; }
    vqScheduleEntryMenu* Menu() const { return m_menu.get(); }
    vqScrollStrips* DayStrips() const { return m_strips; }

    void ChooseCandidate(int index);
    void OnTimetableReply(int status, vqHttpResponse* response, void* userData);
    void OnReferenceReply(int status, void* userData);
    void OnReferenceDone(int eventId, int buttonId, void* box, void* sender);
    void OnTitleTouch(cocos2d::CCNode* node, int phase);
    bool OnCellClicked(int id, void* p1, void* p2, void* userData);
    bool OnReferenceButton(int id, void* p1, void* p2, void* userData);

private:
    explicit vqScheduleReferenceScene(vqScheduleData* data);
    bool BindLayout();
    void MakeHeader();
    void LoadCandidate();
    void ShowTimetable(vqJson& reply);
    void BuildGrid();
    CLCBase* MakeRow(int section);
    void ShowMessage(const char* key);
    float DayViewWidth() const;
    bool InBody(const cocos2d::CCPoint& point) const;

    vqScheduleData* data;  // retained
    vqSectionTimeGaps* sectionTimes;
    CLCBase* m_weekTemplate = nullptr;  // the templates, retained
    CLCBase* m_rowTemplate = nullptr;
    CLCBase* m_cellTemplate = nullptr;
    CLCBase* m_cellLabel = nullptr;
    CLCBase* m_header = nullptr;  // on the screen
    CListView* m_body = nullptr;
    CLCText* m_title = nullptr;
    CLCBase* m_arrow = nullptr;
    std::unique_ptr<vqScheduleEntryMenu> m_menu;
    std::vector<std::vector<CLCButton*>> m_cells;  // by section, then day
    int m_current = -1;
    // Every candidate load is numbered; only the current one's reply fills the preview.
    intptr_t m_load = 0;
    intptr_t m_shownLoad = 0;
    bool m_referencing = false;
    vqScrollStrips* m_strips;  // retained
};
