#pragma once

#include "features/login/teacher/CSelectionScene.h"
#include "features/login/teacher/CTeacherInviteInfo.h"
#include "features/login/teacher/vqTeacherRoad.h"
#include "runtime/CVQHttpClient.h"
#include "features/login/teacher/CSelectionAreaTree.h"
#include "features/login/teacher/vqTeacherInviteStep.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class vqHttpResponse;

// Where the new teacher teaches: province, city and county of the invitation, each changed on its own
// alphabetical list. The areas are asked for once per run.
class CSelectionRegionScene : public vqTeacherInviteStep, public CSelectionSceneDelegate {
public:
    static constexpr const char* kLayout = "ui/TeacherRegister/choose_address.json";
    static constexpr const char* kListLayout = "ui/TeacherRegister/choose_region.json";
    // The province shown while the invitation names none.
    static constexpr int32_t kDefaultProvince = 110000;

    CREATE_FUNC(CSelectionRegionScene);
    // Pushes the screen for a copy of the invitation and shows its place.
    static void Open(const CTeacherInviteInfo* invite);

    void RefreshRegion();
    void StartStep() override { RefreshRegion(); }
    void OpenAreaList(int level);
    void OnAreaSelected(int level, const std::string* name, int id) override;
    virtual void OnNext();
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

protected:
    enum ButtonKind { kBack = 1, kNext, kSkip };
    struct Family {
        const char* layout;
        const char* listLayout;
        const char* listArea;
        std::vector<vqTeacherRoad::Button> buttons;
    };

    CSelectionRegionScene() = default;
    bool init() override;
    // The layouts, the list's place and the buttons with what they do.
    virtual const Family& GetFamily() const;
    virtual CSelectionAreaTree& AreaTree() const;
    // After the place was shown.
    virtual void OnRegionShown(const std::string* /*names*/) {}
    virtual void OnSkip();

private:
    void RequestAreas();
    void OnAreasReply(int status, vqHttpResponse* response, void* userData);
    void OnPanelTouched(cocos2d::CCNode* node, int phase);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void ShowName(const char* label, const std::string& name);
};
