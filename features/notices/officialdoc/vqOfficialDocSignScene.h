#pragma once

#include "features/notices/officialdoc/vqOfficialDocInfo.h"
#include "ui/scene/CEasyScene.h"

#include <memory>

class CLCBase;
class CLCListView;
class CLCText;

// Who has and who has not dealt with a document: in sign mode its receiving institutions, in read mode
// its receiving users, each as a name tag in two sections (not yet, done) that flow into rows. It holds
// the document it shows and sends nothing.
class vqOfficialDocSignScene : public CEasyScene {
public:
    // Leaves as the back button does.
    void keyBackClicked() override;
    static constexpr const char* kLayout = "ui/OfficialDoc/panel_4.json";

    static cocos2d::CCScene* scene(std::shared_ptr<const vqOfficialDocInfo> doc, bool readMode);
    ~vqOfficialDocSignScene() override;

    CLCListView* GetList() const { return list; }

private:
    vqOfficialDocSignScene(std::shared_ptr<const vqOfficialDocInfo> doc, bool readMode);
    bool init() override;
    bool TakeTemplates();
    void AddSection(bool done, int count);
    void NewRow();
    void AddTag(int id);
    bool OnBackButtonClicked(int id, void* p1, void* p2, void* userData);

    std::shared_ptr<const vqOfficialDocInfo> doc;
    bool readMode = false;
    CLCListView* list = nullptr;
    CLCBase* rowTemplate = nullptr;    // retained
    CLCText* noneTemplate = nullptr;   // retained
    CLCBase* headerTemplate = nullptr;  // retained
    CLCBase* separatorTemplate = nullptr;  // retained
    CLCText* tagTextTemplate = nullptr;  // retained
    cocos2d::ccColor3B tagColor = {230, 236, 245};
    cocos2d::GLubyte tagOpacity = 255;
    float tagHeight = 60;
    float tagPadding = 16;
    float margin = 20;
    float rowY = 10;
    CLCBase* row = nullptr;
    float x = 0;
};
