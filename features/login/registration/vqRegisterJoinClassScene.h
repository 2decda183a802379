#pragma once

#include "features/login/registration/vqJoinClassStep.h"

#include <string>

class CLCImage;

namespace cocos2d {
class CCScene;
}

// Where a signed-in pupil, or a parent for a child, starts joining a class: who joins, and the three ways
// to find the class (its number, its scanned code, its head teacher's phone). A class given in advance
// (a scanned link) is joined on the first entry.
class vqRegisterJoinClassScene : public vqJoinClassStep {
public:
    static constexpr const char* kLayout = "ui/Register/jrbj.json";
    static constexpr int kNoPresetClass = -1;

    // ownerId: the signed-in user; pupilId: the child who joins, 0 for the owner; displayText: the name
    // shown when nobody is signed in. Null when the layout cannot be loaded.
    static vqRegisterJoinClassScene* create(int ownerId, int pupilId, const std::string& displayText,
                                            int mode);
    static cocos2d::CCScene* scene(int ownerId, int pupilId, const std::string& displayText, int mode);
    ~vqRegisterJoinClassScene() override;

    void SetJoinInfo(int ownerId, int pupilId, const std::string& displayText, int mode);
    // The class of a scanned link, joined on the first entry once a session exists; 0 for a link that
    // named no class.
    void SetPresetClass(int classId) { m_nPresetClass = classId; }

    void onEnter() override;
    bool OnScanResult(int requestId, const char* text) override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // The avatar of who joins; null when there is nobody to show.
    CLCImage* GetAvatar() const { return m_pAvatar; }

private:
    vqRegisterJoinClassScene() : vqJoinClassStep(0, 0) {}
    bool initScreen();
    bool BindButton(const char* name, int way);
    bool OnWayButton(int id, void* data1, void* data2, void* userData);
    void ShowWhoJoins();
    void ShowAvatar(int userId);
    void ShowNotAClassLink();
    void OnNotAClassLinkClosed(int eventId, int buttonId, void* box, void* sender);

    int m_nOwnerId = 0;
    std::string m_strDisplayText;
    int m_nPresetClass = kNoPresetClass;
    CLCImage* m_pAvatar = nullptr;  // retained; in "Panel_44" at the place of "_userImage"
};
