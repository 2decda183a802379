#pragma once

#include "features/news_channels/vqNewsChooserScene.h"
#include "features/news_channels/vqNewsEditScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class vqHttpResponse;

// The channel and column an article goes to: the home's channels, and the columns of the selected channel
// that take contributions. OK stores the column as the default and hands the channel to the editor.
class vqNewsEditScene::vqNewsSetSendToScene : public vqNewsChooserScene {
public:
    enum RowOrder { kChannelHeader = 1, kChannelRow = 2, kColumnHeader = 3, kColumnRow = 4 };
    static constexpr int kColumnPriority = -30;

    static vqNewsSetSendToScene* create();
    static cocos2d::CCScene* sceneWithEditor(vqNewsEditScene* editor, vqNewsChannelInfo* channel);
    void onEnter() override;
    int GetChannelId() const { return m_nChannelId; }
    bool IsAwaitingColumns() const { return m_bColumnsAsked; }

protected:
    void onOkClicked() override;
    void onRowTapped(CLCBase* row) override;

private:
    vqNewsSetSendToScene() = default;
    void onChannelRowTouch(CLCBase* row);
    void onColumnRowTouch(CLCBase* row);
    void requestColumns(int channelId);
    void onColumnListReply(int status, vqHttpResponse* response, void* userData);
    void CheckOnly(int order, CLCBase* row);

    vqNewsHomeScene* m_pHome = nullptr;
    // Named by id: the home may read its channels again meanwhile.
    int m_nChannelId = -1;
    std::vector<vqNewsColumnInfo> m_columns;
    int m_nColumn = -1;
    bool m_bColumnsAsked = false;
};
