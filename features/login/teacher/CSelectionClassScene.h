#pragma once

#include "engine/core/ui/CheckBox.h"
#include "features/login/teacher/CTeacherInviteInfo.h"
#include "runtime/CVQHttpClient.h"
#include "features/login/teacher/vqTeacherInviteStep.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class vqHttpParams;
class vqHttpResponse;
class vqTextEntry;

namespace cocos2d {
class CCScene;
namespace ui {
class Button;
class Widget;
}  // namespace ui
}  // namespace cocos2d

// The last screen of a teacher's registration: the grades of the invitation's school, the classes of the
// chosen grade, a class of one's own to add, and the join of the chosen class.
class CSelectionClassScene : public vqTeacherInviteStep {
public:
    static constexpr const char* kLayout = "ui/TeacherRegister/choose_class.json";
    static constexpr const char* kPopupLayout = "ui/TeacherRegister/popup_named.json";
    static constexpr int kPerRow = 5;

    struct Grade {
        int gradeId = 0;
        int stages = 0;
        std::string name;
    };
    struct Class {
        int zoneId = 0;
        std::string name;
    };

    CREATE_FUNC(CSelectionClassScene);
    static cocos2d::CCScene* scene();
    // Pushes the screen for the invitation's school and asks for its grades.
    static void Open(const CTeacherInviteInfo* invite);
    ~CSelectionClassScene() override;

    // Kept as a copy: the screen only reads it, and the road's record may be gone before the road ends.
    void RequestGrades();
    void StartStep() override { RequestGrades(); }
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    const std::vector<Grade>& GetGrades() const { return m_grades; }
    const std::vector<Class>& GetClasses() const { return m_classes; }
    const std::vector<cocos2d::ui::Button*>& GetGradeButtons() const { return m_gradeButtons; }
    const std::vector<cocos2d::ui::Button*>& GetClassButtons() const { return m_classButtons; }
    cocos2d::ui::Button* GetAddClassButton() const { return m_pAddClass; }
    cocos2d::ui::Widget* GetGradePanel() const { return m_pGradePanel; }
    cocos2d::ui::Widget* GetClassPanel() const { return m_pClassPanel; }
    cocos2d::ui::Widget* GetTitlePanel() const { return m_pTitlePanel; }
    cocos2d::ui::Widget* GetScroll() const { return m_pScroll; }
    cocos2d::ui::Widget* GetPopup() const { return m_pPopup; }
    int GetChosenClass() const { return m_nClassId; }

private:
    CSelectionClassScene() = default;
    bool init() override;
    bool Post(const char* path, vqHttpParams* form, SEL_HttpResponse callback);
    void OnGradesReply(int status, vqHttpResponse* response, void* userData);
    void BuildGradeButtons();
    void RequestClasses();
    void OnClassesReply(int status, vqHttpResponse* response, void* userData);
    void BuildClassButtons();
    // Lays the buttons out five to a row below the panel's heading; the panel grows to hold the rows.
    float PlaceButtons(cocos2d::ui::Widget* panel, cocos2d::ui::Widget* heading,
                       const std::vector<cocos2d::ui::Button*>& buttons, int slots);
    void LayoutPanels();
    cocos2d::ui::Button* MakeButton(cocos2d::ui::Button* templ, cocos2d::ui::Widget* panel,
                                    const std::string& title, int index, cocos2d::ui::SEL_TouchEvent handler);
    static void Highlight(const std::vector<cocos2d::ui::Button*>& buttons, cocos2d::ui::Button* chosen);
    void OnGradeClick(cocos2d::CCObject* sender, int type);
    void OnClassClick(cocos2d::CCObject* sender, int type);

    void OnAddClassClicked(cocos2d::CCObject* sender, int type);
    // A drag on the panels, their background or a button, moves them when they are taller than the view.
    void OnScrollTouch(cocos2d::CCObject* sender, int type);
    // Follows a touch on the source; true once it is a drag, which then chooses nothing.
    bool DragPanels(cocos2d::ui::Widget* source, int type);
    void ShowAddClassPopup();
    void ClosePopup();
    void OnNameModeToggle(cocos2d::CCObject* sender, cocos2d::ui::CheckBoxEventType type);
    void ShowNameMode(bool numbered);
    void OnClassNumberStep(cocos2d::CCObject* sender, int type);
    void OnAddClassPopupButton(cocos2d::CCObject* sender, int type);
    void CreateClass(const std::string& name);
    void OnCreateReply(int status, vqHttpResponse* response, void* userData);

    void OnCompleteClicked(cocos2d::CCObject* sender, int type);
    void OnComplete();
    void OnJoinReply(int status, vqHttpResponse* response, void* userData);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);

    int m_nGradeId = 0;
    int m_nClassId = 0;
    int m_nCreatedClassId = 0;
    cocos2d::ui::Widget* m_pScroll = nullptr;
    float m_fScrolled = 0;  // how far the panels are moved up from their top at the view's top
    float m_fDragY = 0;
    bool m_bDragging = false;
    cocos2d::ui::Widget* m_pGradePanel = nullptr;
    cocos2d::ui::Widget* m_pClassPanel = nullptr;
    cocos2d::ui::Widget* m_pTitlePanel = nullptr;
    cocos2d::ui::Button* m_pGradeTemplate = nullptr;  // retained, as the class template
    cocos2d::ui::Button* m_pClassTemplate = nullptr;
    cocos2d::ui::Button* m_pAddClass = nullptr;
    std::vector<cocos2d::ui::Button*> m_gradeButtons;
    std::vector<cocos2d::ui::Button*> m_classButtons;
    std::vector<Grade> m_grades;
    std::vector<Class> m_classes;

    cocos2d::ui::Widget* m_pPopup = nullptr;  // a child while shown
    vqTextEntry* m_pPopupName = nullptr;      // retained while the pop-up shows
    bool m_bNumberedName = true;
    bool m_bPopupShownBefore = false;
    std::string m_strLastName;
};
