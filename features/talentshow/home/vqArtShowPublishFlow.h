#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "ui/widgets/popups/vqBottomButtonMenu.h"

#include <vector>

class CCommonEditParamInfo;

// The home's road to a new work: the kind menu, the media menu of the kind, the common editor of the
// picked medium, then the publishing editor with "ArtShowType" and "CommonEditParam". UI thread only.
class vqArtShowPublishFlow : public cocos2d::CCObject {
public:
    static vqArtShowPublishFlow* create();
    ~vqArtShowPublishFlow() override;

    // The media menu's item ids a kind offers, in menu order.
    static std::vector<int> MediaOf(int type);

    bool Start();
    // False when no menu was open.
    bool CloseMenu();
    void OnPublishTypePicked(int type);
    void OnPublishMediaPicked(int media);
    void CheckEditResult(float dt);
    int GetPublishType() const { return publishType; }
    CCommonEditParamInfo* GetEditParam() const { return editParam; }

private:
    vqArtShowPublishFlow() = default;
    void StopChecking();
    void OpenEditor(int type);

    cocos2d::CCRetained<vqBottomButtonMenu> bottomMenu;
    int publishType = 0;
    CCommonEditParamInfo* editParam = nullptr;  // retained
};
