/*
 * Measures the control bar once in its home panel, lays it out for any other width from those
 * measurements, and puts the borrowed parts back. Positions are kept as distances from the right
 * edge, so capture has to run before placeBar or takeBack has anything true to work from.
 */
#include "features/live/vqLiveLentParts.h"

#include "features/live/vqLiveLivingScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCVideo.h"

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr const char* kExitButton = "Button_43";
constexpr const char* kEnterButton = "Button_103";
constexpr const char* kQualityButton = "Button_110";
constexpr const char* kQualityList = "Image_111";
constexpr const char* kBarrageCheck = "CheckBox_109";

}  // namespace

void vqLiveLentParts::capture(CLCBase* controlBar, float panelWidth) {
    if (!controlBar)
        return;
    m_barOrigin = controlBar->getPosition();
    const struct {
        const char* name;
        float* offset;
    } placed[] = {{kExitButton, &m_fFullScreenOffset},
                  {kQualityButton, &m_fQualityOffset},
                  {kQualityList, &m_fQualityListOffset},
                  {kBarrageCheck, &m_fBarrageCheckOffset}};
    // A control at x 360 in a panel 400 wide gets the offset 40, and placeBar at width 800 then
    // sets it at 760. A control the bar lacks keeps the offset 0.
    for (const auto& control : placed)
        if (CLCBase* node = controlBar->FindByName(control.name))
            *control.offset = panelWidth - node->getPositionX();
}

void vqLiveLentParts::placeBar(CLCBase* controlBar, float width, bool fullScreen) const {
    if (!controlBar)
        return;
    controlBar->SetSize(CCSize(width, controlBar->getContentSize().height));
    if (CLCBase* exit = controlBar->FindByName(kExitButton)) {
        exit->setVisible(fullScreen);
        exit->setPositionX(width - m_fFullScreenOffset);
    }
    if (CLCBase* enter = controlBar->FindByName(kEnterButton))
        enter->setVisible(!fullScreen);
    const struct {
        const char* name;
        float offset;
    } placed[] = {{kQualityButton, m_fQualityOffset},
                  {kQualityList, m_fQualityListOffset},
                  {kBarrageCheck, m_fBarrageCheckOffset}};
    for (const auto& control : placed)
        if (CLCBase* node = controlBar->FindByName(control.name))
            node->setPositionX(width - control.offset);
    if (CLCBase* list = controlBar->FindByName(kQualityList))
        list->setVisible(false);
}

// The picture area must be given with a video, and the panel with a bar, as neither is tested for
// null. The caller must hold its own reference to both parts, because removeFromParent drops the
// parent's.
void vqLiveLentParts::takeBack(CLCVideo* video, CLCBase* pictureArea, CLCBase* controlBar, CLCBase* panel,
                               int barZ) const {
    if (video && video->getParent() != pictureArea) {
        video->removeFromParent();
        vqLiveLivingScene::FitVideo(video, pictureArea->getContentSize());
        video->setPosition(CCPointZero);
        pictureArea->addChild(video);
    }
    // The bar gets back only its place here; its width and buttons stay as placeBar last left
    // them.
    if (controlBar && controlBar->getParent() != panel) {
        controlBar->removeFromParent();
        controlBar->setPosition(m_barOrigin);
        panel->addChild(controlBar, barZ);
    }
}

}  // namespace vqLiveVideoV2
