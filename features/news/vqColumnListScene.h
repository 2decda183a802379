#pragma once

#include "features/news/vqNewsRecords.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "ui/scene/vqRowOrderScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}

// The screen on which the user puts the portal's columns in his own order; the confirm button stores the
// order that the portal's tabs follow. Back leaves without storing.
class vqNewsVqzoHomeScene::vqColumnListScene : public vqRowOrderScene {
public:
    static constexpr const char* kLayout = "ui/NewsVqzoScene/ggwzfblm.json";

    // The screen in its scene, ready to push; the selected column's name keeps the template's colour.
    static cocos2d::CCScene* scene(const std::vector<vqNewsColumnName>& columns, int selectedColumnId);

    bool init() override;

private:
    vqColumnListScene(std::vector<Entry> entries, int selectedColumnId)
        : vqRowOrderScene(std::move(entries), selectedColumnId, kLayout, "@news_sort_channel") {}
    bool OnConfirm(int id, void* p1, void* p2, void* userData);
};
