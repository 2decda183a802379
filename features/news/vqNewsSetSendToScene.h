#pragma once

#include "features/news/vqNewsEditPicker.h"
#include "features/news/vqNewsVqzoEditScene.h"

#include <optional>

// The column the article is sent to: the portal's columns, those open to contributions only for holders
// of the audit right, with the user kinds each is open to; OK needs a choice.
class vqNewsVqzoEditScene::vqNewsSetSendToScene : public vqNewsEditPicker {
public:
    static vqNewsSetSendToScene* create(vqNewsVqzoEditScene* owner);
    static cocos2d::CCScene* scene(vqNewsVqzoEditScene* owner);

private:
    explicit vqNewsSetSendToScene(vqNewsVqzoEditScene* owner) : vqNewsEditPicker(owner) {}
    const char* TitleKey() const override { return "@news_select_channle"; }
    void BuildRows() override;
    void onOkClicked() override;
    void onRowTouched(size_t index) override;

    std::vector<int> m_columnIds;  // of the choice rows
    std::optional<int> m_chosen;
};
