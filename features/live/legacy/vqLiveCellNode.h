#pragma once

#include "features/live/legacy/vqLiveHomeScene.h"
#include "ui/widgets/base/CLCLayout.h"

class vqHttpResponse;
class vqLiveItemInfo;

// One lesson in the first design's home list: cover, title, owner, price, state pictures, the start or
// the time left, the counts, and the edit bar of the created lists. A tap (through the home) opens it.
class vqLiveHomeScene::vqLiveCellNode : public CLCLayout {
public:
    // Null when it cannot be made; the home then copies its template in and fills it.
    static vqLiveCellNode* create(vqLiveItemInfo* record, vqLiveHomeScene* home);
    ~vqLiveCellNode() override;

    void fill(bool grow, int homeMode);
    void onEnter() override;
    // A draft's preview; a room that is open takes whoever may enter, and asks others for a ticket;
    // everything else opens the detail screen.
    void openLesson();
    vqLiveItemInfo* record() const { return m_pRecord; }

private:
    vqLiveCellNode(vqLiveItemInfo* record, vqLiveHomeScene* home);
    void showPrice();
    void showState();
    void showTime();
    void showCounts();
    void showBroadcastButton();
    bool onBroadcastClicked(int id, void* sender, void* data, void* userData);
    void setUpEditBar(int homeMode);
    void onTicketAnswered(int boxId, int buttonId, void* box, void* userData);
    void onBuyReply(int status, vqHttpResponse* response, void* userData);
    bool onEditClicked(int id, void* sender, void* data, void* userData);
    bool onDeleteClicked(int id, void* sender, void* data, void* userData);
    void onDeleteAnswered(int boxId, int buttonId, void* box, void* userData);
    void onDeleteReply(int status, vqHttpResponse* response, void* userData);

    vqLiveItemInfo* m_pRecord;
    vqLiveHomeScene* m_pHome;
};
