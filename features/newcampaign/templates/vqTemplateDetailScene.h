#pragma once

#include "features/newcampaign/templates/vqTemplateViewList.h"
#include "ui/scene/CEasyScene.h"

class CLCListView;
class vqTemplateData;

// One campaign template in full: name, poster, content and its counts, with the button that uses it.
// What using it does is the host's. UI thread only.
class vqTemplateDetailScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewCampaign/template.json";

    // Null when the screen cannot be made (no template, a layout without its bars).
    static cocos2d::CCScene* scene(vqTemplateData* templateData);
    static vqTemplateDetailScene* screenOf(cocos2d::CCScene* scene);
    ~vqTemplateDetailScene() override;
    bool init() override;
    void onEnter() override;

    void setHost(vqTemplateViewList::vqTemplateViewListDelegate* host) { m_pHost = host; }
    vqTemplateData* templateData() const { return m_pTemplate; }
    CLCListView* contentList() const { return m_pList; }
    bool onPreviewClicked(int event, void* p1, void* p2, void* userData);

private:
    vqTemplateDetailScene();
    void fillContent();

    vqTemplateData* m_pTemplate = nullptr;  // retained
    CLCListView* m_pList = nullptr;
    vqTemplateViewList::vqTemplateViewListDelegate* m_pHost = nullptr;
};
