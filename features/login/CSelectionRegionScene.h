#pragma once

#include "features/login/CSelectionScene.h"
#include "features/login/CTeacherInviteInfo.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

class vqHttpResponse;

// Where the new teacher teaches: province, city and county of the invitation, each changed on its own
// alphabetical list. The areas are asked for once per run.
class CSelectionRegionScene : public CEasyScene, public CSelectionSceneDelegate {
public:
    static constexpr const char* kLayout = "ui/TeacherRegister/choose_address.json";
    static constexpr const char* kListLayout = "ui/TeacherRegister/choose_region.json";
    // The province shown while the invitation names none.
    static constexpr int32_t kDefaultProvince = 110000;

    CREATE_FUNC(CSelectionRegionScene);
    // Pushes the screen for a copy of the invitation and shows its place.
    static void Open(const CTeacherInviteInfo* invite);

    void SetInviteInfo(const CTeacherInviteInfo* invite);
    const CTeacherInviteInfo& GetInviteInfo() const { return m_invite; }
    void RefreshRegion();
    void OpenAreaList(int level);
    void OnAreaSelected(int level, const std::string* name, int id) override;
    void OnNext();
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

private:
    CSelectionRegionScene() = default;
    bool init() override;
    void RequestAreas();
    void OnAreasReply(int status, vqHttpResponse* response, void* userData);
    void OnPanelTouched(cocos2d::CCNode* node, int phase);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void ShowName(const char* label, const std::string& name);

    CTeacherInviteInfo m_invite;
};
