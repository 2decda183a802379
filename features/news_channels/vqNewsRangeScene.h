#pragma once

#include "features/news_channels/vqNewsChooserScene.h"
#include "features/news_channels/vqNewsEditScene.h"

namespace cocos2d {
class CCScene;
}  // namespace cocos2d

// The school levels an article is meant for, under the readers of its column. OK with at least one level
// checked hands the levels to the editor.
class vqNewsEditScene::vqNewsRangeScene : public vqNewsChooserScene {
public:
    enum RowOrder { kReadersHeader = 1, kReadersRow = 2, kLevelsHeader = 3, kLevelRow = 4 };

    static vqNewsRangeScene* create();
    static cocos2d::CCScene* sceneWithEditor(vqNewsEditScene* editor);
    void onEnter() override;
    // The sum of the checked levels' bits.
    int checkedMask() const;

protected:
    void onOkClicked() override;
    void onRowTapped(CLCBase* row) override;

private:
    vqNewsRangeScene() = default;
};
