#pragma once

#include "features/login/teacher/CSelectionLayout.h"
#include "features/login/teacher/CTeacherInviteInfo.h"
#include "features/login/teacher/vqTeacherRoad.h"
#include "runtime/CVQHttpClient.h"
#include "features/login/teacher/vqTeacherInviteStep.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class vqHttpResponse;

// The schools of the chosen county, alphabetically, with a search by name; choosing one goes on to the
// grade and class choice.
class CSelectionSchoolScene : public vqTeacherInviteStep, public CSelectLayoutDelegate {
public:
    static constexpr const char* kLayout = "ui/TeacherRegister/choose_school.json";

    CREATE_FUNC(CSelectionSchoolScene);
    // Pushes the screen for a copy of the invitation and asks for its county's schools.
    static void Open(const CTeacherInviteInfo* invite);

    void SearchSchools();
    void StartStep() override { SearchSchools(); }
    void OnSearch();
    virtual void OnNext();
    CSelectionLayout* GetLayout() const { return m_pLayout; }
    const std::vector<CSelectItem>& GetSchools() const { return m_schools; }
    void OnItemSelected(int id, const std::string* name, cocos2d::CCNode* cell) override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

protected:
    enum ButtonKind { kBack = 1, kNext, kSearch, kSkip };
    struct Family {
        const char* layout;
        const char* listWidget;
        std::vector<vqTeacherRoad::Button> buttons;
    };

    CSelectionSchoolScene() = default;
    bool init() override;
    // The layout, the list's place and the buttons with what they do.
    virtual const Family& GetFamily() const;
    virtual void OnSkip();

private:
    void OnSchoolsReply(int status, vqHttpResponse* response, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    // Enter in the search edit searches.
    bool OnSearchEdit(int id, void* p1, void* p2, void* userData);

    CSelectionLayout* m_pLayout = nullptr;  // a child
    std::vector<CSelectItem> m_schools;
};
