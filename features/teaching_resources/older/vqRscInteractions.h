#pragma once

#include "engine/core/CCObject.h"

#include <functional>

class CLCInteraction;
class CRscInfo;
class vqHttpResponse;

// The interaction requests of an older-library viewer (favourite, view, score, use) and the bar that
// shows their counters. Each request carries its own action, so that replies on their way together each
// change only their own counter of the record; the viewer hears which one did.
class vqRscInteractions : public cocos2d::CCObject {
public:
    enum Action { kFavourite = 2, kView = 3, kScore = 4, kUse = 5 };

    static vqRscInteractions* create(CRscInfo* record, std::function<void(int action)> applied);
    ~vqRscInteractions() override;

    // Sends one action; a favourite of a collected record cancels it. False when nothing went out.
    bool Send(int action, int score, bool showWaiting);
    // Sets the bar up with the record's counters.
    static void InitBar(CLCInteraction* bar, const CRscInfo& record, float width);

private:
    vqRscInteractions(CRscInfo* record, std::function<void(int)> applied);
    void OnReply(int status, vqHttpResponse* response, void* userData);

    CRscInfo* record;  // retained
    std::function<void(int)> applied;
};
