#pragma once

#include "features/login/CSelectionLayout.h"
#include "features/login/CTeacherInviteInfo.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class vqHttpResponse;

// The schools of the chosen county, alphabetically, with a search by name; choosing one goes on to the
// grade and class choice.
class CSelectionSchoolScene : public CEasyScene, public CSelectLayoutDelegate {
public:
    static constexpr const char* kLayout = "ui/TeacherRegister/choose_school.json";

    CREATE_FUNC(CSelectionSchoolScene);
    // Pushes the screen for a copy of the invitation and asks for its county's schools.
    static void Open(const CTeacherInviteInfo* invite);

    void SetInviteInfo(const CTeacherInviteInfo* invite);
    void SearchSchools();
    void OnSearch();
    void OnNext();
    CSelectionLayout* GetLayout() const { return m_pLayout; }
    const std::vector<CSelectItem>& GetSchools() const { return m_schools; }
    void OnItemSelected(int id, const std::string* name, cocos2d::CCNode* cell) override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

private:
    CSelectionSchoolScene() = default;
    bool init() override;
    void OnSchoolsReply(int status, vqHttpResponse* response, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);

    CTeacherInviteInfo m_invite;
    CSelectionLayout* m_pLayout = nullptr;  // a child
    std::vector<CSelectItem> m_schools;
};
