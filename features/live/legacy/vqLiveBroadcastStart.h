#pragma once

#include "engine/core/CCObject.h"
#include "features/live/vqLiveBroadcastStart.h"

#include <string>

class vqHttpResponse;
class vqLiveHomeScene;
class vqLiveItemInfo;

// The values handed to the outside broadcaster for a first-design lesson, as a JSON object in the order
// this design's broadcaster reads them; "privilege" is the record's own.
std::string BuildLegacyBroadcastParams(const vqLiveItemInfo& record,
                                       const vqLiveVideoV2::vqLiveBroadcaster& who);

// One start of the outside broadcaster from a first-design cell: the platform's and the program's checks,
// the lesson read again, the hand-over, then the home watches the broadcast. No role is asked and no
// running broadcaster or quick second tap is refused here.
class vqLiveBroadcastStart : public cocos2d::CCObject {
public:
    // The home keeps the attempt; a home that goes first lets go of it (`homeGone`).
    static void Start(vqLiveHomeScene* home, vqLiveItemInfo* record);
    void homeGone() { m_pHome = nullptr; }

private:
    vqLiveBroadcastStart(vqLiveHomeScene* home, vqLiveItemInfo* record);
    ~vqLiveBroadcastStart() override;
    void check();
    void onChecked(int result, int userData);
    void refresh();
    void onRefreshed(int status, vqHttpResponse* response, void* userData);

    vqLiveHomeScene* m_pHome;
    vqLiveItemInfo* m_pRecord;
};
