#include "features/live/vqLiveVisitFlags.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "runtime/vqGlobalParams.h"

namespace vqLiveVideoV2 {
namespace {

struct VisitState {
    bool supervising = false;
    bool patrol = false;
    // The user the flags were set for; another user reads them as off.
    int userId = 0;
    int hubs = 0;
};

VisitState& State() {
    static VisitState state;
    return state;
}

void ForgetOtherUser() {
    VisitState& state = State();
    if (state.userId != LiveLoginUserId()) {
        state.supervising = false;
        state.patrol = false;
        state.userId = LiveLoginUserId();
    }
}

}  // namespace

int LiveLoginUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

bool vqLiveVisitFlags::IsSupervising() {
    ForgetOtherUser();
    return State().supervising;
}

void vqLiveVisitFlags::SetSupervising(bool on) {
    ForgetOtherUser();
    State().supervising = on;
}

bool vqLiveVisitFlags::HasPatrolPermission() {
    ForgetOtherUser();
    return State().patrol;
}

void vqLiveVisitFlags::SetPatrolPermission(bool on) {
    ForgetOtherUser();
    State().patrol = on;
}

void vqLiveVisitFlags::HubCreated() {
    ++State().hubs;
}

void vqLiveVisitFlags::HubDestroyed() {
    VisitState& state = State();
    if (--state.hubs <= 0) {
        state = VisitState{};
        RemoveGlobalParam(kIgnoreSmsCheck);
    }
}

}  // namespace vqLiveVideoV2
