#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

class vqHttpResponse;

namespace vqLiveVideoV2 {

class vqLiveItemInfo;
class vqLiveItemListView;
class vqLivePopMenuScene;

// Who starts the broadcast and where the broadcaster reaches the lesson server.
struct vqLiveBroadcaster {
    int userId = 0;
    std::string nickname;
    int userType = 0;
    // The lesson server's address of the lesson path.
    std::string addr;
    std::string cookie;
};

// The signed-in user, the lesson server's address of `lessonPath` and the login cookie.
vqLiveBroadcaster CurrentBroadcaster(const char* lessonPath);

// The values handed to the outside broadcaster, as a JSON object in the order it reads them. A series
// takes the stream and room values of its current part, and none of them without one.
std::string BuildBroadcastParams(const vqLiveItemInfo& record, bool asAide, const vqLiveBroadcaster& who);

// One start of the outside broadcaster from a card's start button: the role (host or aide) when the user
// may be either, the platform's and the program's checks, at most one attempt every 2 seconds in the whole
// program, the lesson read again, then the hand-over. The list remembers the lesson it handed over.
class vqLiveBroadcastStart : public cocos2d::CCObject {
public:
    static constexpr double kGuardSeconds = 2;

    // The list is not retained: a list that goes first is let go of (`listGone`).
    static void Start(vqLiveItemListView* list, vqLiveItemInfo* record);
    // Seconds of a steady clock; tests give their own (null puts the program's back).
    static void SetClock(std::function<double()> clock);
    // Forgets the last attempt.
    static void ResetGuard();
    // The list this start reports to went away.
    void listGone();

private:
    vqLiveBroadcastStart(vqLiveItemListView* list, vqLiveItemInfo* record);
    ~vqLiveBroadcastStart() override;
    void askRole();
    void onRoleChosen(vqLivePopMenuScene* menu, int index);
    void check();
    void onChecked(int result, int userData);
    void onRefreshed(int status, vqHttpResponse* response, void* userData);

    vqLiveItemListView* m_pList;
    vqLiveItemInfo* m_pRecord;
    bool m_bAsAide = false;
};

}  // namespace vqLiveVideoV2
