#pragma once

#include "features/mysetup/children/vqMySetupChildScene.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class CLCEdit;
class vqHttpResponse;

// The pop-up over the children list that sets a child's password: typed twice, the same exactly, under the
// password rule. It removes itself on success, on cancel and on the back key.
class vqMySetupChildScene::vqMdfPwdScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/MySetup/popupboxnewladel.json";
    static constexpr int kMostChars = 15;
    // A name of exactly this many characters gets a smaller prompt.
    static constexpr int kLongNameChars = 10;

    static vqMdfPwdScene* create(int childId, const std::string& childName);
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    bool onOkClicked(int id, void* p1, void* p2, void* userData);
    bool onCancelClicked(int id, void* p1, void* p2, void* userData);
    void onPasswordSet(int status, vqHttpResponse* response, void* userData);

private:
    vqMdfPwdScene() = default;
    void close();

    int m_nChildId = 0;
    std::string m_strChildName;
    CLCEdit* m_pFirst = nullptr;
    CLCEdit* m_pAgain = nullptr;
    bool m_bBusy = false;
};
