#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCListView;
class CLCText;
class CTouchLayerColor;
class vqHttpResponse;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;

// Chooses the parts of a series to buy: one row per part still to buy (live tickets before the series
// ended, replays after), the running total, and the purchase. A purchase that needs paying goes to the
// points payment; coming back from it closes this screen, so the detail screen below reloads what the
// server says was bought instead of offering the same rows again.
class vqLivePaySerieScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/related_select_courses.json";

    vqLivePaySerieScene(vqLiveData* hub, vqLiveItemInfo* series);
    ~vqLivePaySerieScene() override;
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* series);
    static void Register();

    bool init() override;
    void onEnter() override;

    const std::vector<CLCCheckButton*>& checks() const { return m_checks; }
    std::string totalText() const;
    void toggle(CLCCheckButton* check);

private:
    bool replayMode() const;
    void buildRows();
    void showTotal();
    bool onRowToggled(int id, void* sender, void* data, void* userData);
    void onRowTouched(cocos2d::CCNode* node, int phase);
    bool onPayClicked(int id, void* sender, void* data, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    // The back key leaves as "return" does.
    void keyBackClicked() override;
    void onBuyReply(int status, vqHttpResponse* response, void* userData);

    vqLiveData* m_pHub;
    vqLiveItemInfo* m_pSeries;
    CLCListView* m_pList = nullptr;
    CLCText* m_pTotal = nullptr;
    CLCBase* m_pRowTemplate = nullptr;
    CTouchLayerColor* m_pTouches = nullptr;
    std::vector<CLCCheckButton*> m_checks;
    std::vector<cocos2d::CCNode*> m_rows;
    bool m_bFirstEntry = true;
    bool m_bPaying = false;
};

}  // namespace vqLiveVideoV2
