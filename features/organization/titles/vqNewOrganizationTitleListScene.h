#pragma once

#include "features/organization/vqOrgChangedFlag.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;

// The school's job titles, where a manager adds, renames and deletes them; every change rebuilds the
// list from the definition the platform answers with and marks the opener.
class vqNewOrganizationTitleListScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/shezhiwu.json";

    static vqNewOrganizationTitleListScene* create();
    static cocos2d::CCScene* scene();
    ~vqNewOrganizationTitleListScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;

    const std::vector<CLCBase*>& GetTitleRows() const { return titleRows; }
    CLCBase* GetPopup() const { return titlePopup; }

    CLCListView* titleList = nullptr;
    CLCBase* headRow = nullptr;      // retained
    CLCBase* rowTemplate = nullptr;  // retained
    CLCBase* addRow = nullptr;       // retained
    std::vector<CLCBase*> titleRows;  // held by the list
    CLCBase* titlePopup = nullptr;    // retained
    bool renameMode = false;
    int renameTitleId = 0;
    vqOrgChangedFlag changedFlag;

    void OnChangeReply(int status, vqHttpResponse* response, void* userData);

private:
    vqNewOrganizationTitleListScene() = default;
    void fill();
    void openPopup(bool rename, int titleId, const std::string& name);
    void send(const char* path, bool withName, int titleId);
    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onAdd(int id, void* p1, void* p2, void* userData);
    bool onRename(int id, void* p1, void* p2, void* userData);
    bool onDelete(int id, void* p1, void* p2, void* userData);
    bool onPopupButton(int id, void* p1, void* p2, void* userData);
};
