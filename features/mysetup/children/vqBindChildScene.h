#pragma once

#include "features/mysetup/children/vqMySetupChildScene.h"

#include <vector>

class CLCCheckButton;
class CLCEdit;
class CVQHttpClient;
class vqHttpResponse;

// Linking a further child by the pupil's login name and password with the parent's relation (1 to 7) over
// the login server. Pupils are turned away; a refusal offers the customer service.
class vqMySetupChildScene::vqBindChildScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_bind_child.json";
    static constexpr int kRelationCount = 7;
    static constexpr int kMostPasswordChars = 15;

    static vqBindChildScene* create();
    static cocos2d::CCScene* scene();
    ~vqBindChildScene() override;
    bool init() override;
    void onEnter() override;

    bool onRelationClicked(int id, void* p1, void* p2, void* userData);
    bool onRegisterClicked(int id, void* p1, void* p2, void* userData);
    bool onSubmitClicked(int id, void* p1, void* p2, void* userData);
    void onBound(int status, vqHttpResponse* response, void* userData);
    void onBoundClosed(int eventId, int buttonId, void* box, void* sender);
    void onRefusalAnswered(int eventId, int buttonId, void* box, void* sender);
    void onWrongIdentityClosed(int eventId, int buttonId, void* box, void* sender);

    int GetRelation() const { return m_nRelation; }

private:
    vqBindChildScene() = default;
    const char* localCheck(const std::string& login, const std::string& password) const;

    std::vector<CLCCheckButton*> m_relations;
    int m_nRelation = -1;
    CLCEdit* m_pLogin = nullptr;
    CLCEdit* m_pPassword = nullptr;
    CVQHttpClient* m_pLoginClient = nullptr;
    bool m_bBusy = false;
};
