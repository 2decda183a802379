#pragma once

#include "features/news_channels/vqNewsColumnHomeScene.h"
#include "ui/scene/vqRowOrderScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}

// The screen on which the user puts a channel's columns in the order its column home shows them as tabs;
// each row put down stores the order at once.
class vqNewsColumnHomeScene::vqColumnListScene : public vqRowOrderScene {
public:
    static constexpr const char* kLayout = "ui/NewsScene/ggwzfblm.json";

    // The columns in the column home's tab order; the current column keeps the template's colour.
    static cocos2d::CCScene* scene(int channelId, std::vector<Entry> columns, int currentColumnId);

    bool init() override;

private:
    vqColumnListScene(int channelId, std::vector<Entry> columns, int currentColumnId)
        : vqRowOrderScene(std::move(columns), currentColumnId, kLayout, "@news_choose_column"),
          m_nChannelId(channelId) {}
    void OnRowPutDown() override;

    int m_nChannelId;
};
