#pragma once

#include "features/news/vqNewsEditPicker.h"
#include "features/news/vqNewsVqzoEditScene.h"

class CLCText;

// The publish range of the article: the portal's school segments, every one chosen at first for a new
// article; OK needs at least one and hands the editor the checked ones in list order.
class vqNewsVqzoEditScene::vqNewsRangeScene : public vqNewsEditPicker {
public:
    static vqNewsRangeScene* create(vqNewsVqzoEditScene* owner);
    static cocos2d::CCScene* scene(vqNewsVqzoEditScene* owner);

    CLCText* GetSelectAllLabel() const { return m_pSelectAll; }

private:
    explicit vqNewsRangeScene(vqNewsVqzoEditScene* owner) : vqNewsEditPicker(owner) {}
    const char* TitleKey() const override { return "@news_choose_range"; }
    void BuildRows() override;
    void onOkClicked() override;
    void onRowTouched(size_t index) override;
    void AddHeading(const char* key, int index);
    void AddSelectAll(CLCText* heading);
    void onSelectAllTouched(cocos2d::CCNode* node, int phase);

    std::vector<int> m_segmentIds;  // of the choice rows
    CLCText* m_pSelectAll = nullptr;
};
