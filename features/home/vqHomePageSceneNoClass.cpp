// The home page's prompt for users without a class, checked once the friend list has been saved.

#include "features/home/vqHomePageScene.h"

#include "app/public/CFriendUserInfo.h"
#include "features/home/vqNoClassPrompt.h"
#include "app/public/vqPopMsgServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqLoginServices.h"

namespace {

// Both sets of buttons share these ids, so kJoin also stands for binding a child.
enum NoClassButton { kJoin = 1000, kNotNow = 1001 };

// The caller must have checked user for null.
vqNoClassPrompt::Facts UserFacts(CUserLoginInfo* user) {
    vqNoClassPrompt::Facts facts;
    facts.role = user->m_nUserRole;
    facts.hasClass = GetSessionDataServices().HasClassZones();
    facts.schoolId = GetSessionDataServices().GetZoneListSchoolId();
    // Friends whose relation is of the class kind are taken as the user's children; null entries
    // are skipped.
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList())
        if (info && info->m_nRelMode == CFriendUserInfo::kRelModeClass)
            facts.children.push_back({info->m_strUserName, info->m_nClassId});
    return facts;
}

}  // namespace

// Arms the check and tries it at once. If the page is not running yet, the check stays armed for a
// later CheckNoClassPrompt call.
void vqHomePageScene::OnFriendListSaved(time_t now) {
    vqJson* settings = vqApp::GetUserSettings();
    const char* notice = settings ? settings->getChildString("setting", "varvar.notice.read", "") : "";
    // The notice shows once per page object. Its time is stored as the last prompt's, so the IsDue
    // test in the check below works with a prompt made at now.
    if (!noticeReadShown && notice && *notice) {
        noticeReadShown = true;
        GetPopMsgServices().ShowPopMsg(notice);
        lastNoClassPrompt = now;
    }
    noClassCheckArmed = true;
    CheckNoClassPrompt(now);
}

bool vqHomePageScene::CheckNoClassPrompt(time_t now) {
    if (!noClassCheckArmed || !isRunning())
        return false;
    // Disarmed before the other tests, so a check that finds no user or nothing due is not
    // repeated until it is armed again.
    noClassCheckArmed = false;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    vqJson* settings = vqApp::GetUserSettings();
    if (!user || noClassPromptShown || !vqNoClassPrompt::IsDue(settings, &lastNoClassPrompt, now))
        return false;
    vqNoClassPrompt::Choice choice;
    if (!vqNoClassPrompt::Choose(UserFacts(user), &choice))
        return false;
    // Recorded and saved before the box opens, so the prompt counts as made whichever button is
    // tapped.
    vqNoClassPrompt::Record(settings, &lastNoClassPrompt, now);
    vqApp::SaveUserSettings();
    noClassPromptShown = true;
    // The button handler reads the kind from here, as the box hands it no more than the button.
    noClassPromptKind = choice.kind;
    const std::vector<vqMsgBoxButton> buttons =
        choice.parentButtons
            ? std::vector<vqMsgBoxButton>{{"@btntxt_iknown", kNotNow}, {"@btntxt_BindChild", kJoin}}
            : std::vector<vqMsgBoxButton>{{"@btntxt_joinclass_nojoin", kNotNow},
                                          {"@btntxt_JoinClass", kJoin}};
    return GetDialogServices().ShowMessageBoxFor(choice.text.c_str(), buttons, this,
                                                 msgbox_selector(vqHomePageScene::OnNoClassPromptButton));
}

void vqHomePageScene::OnNoClassPromptButton(int, int buttonId, void*, void*) {
    GetDialogServices().CloseMsgBoxOf(this);
    if (buttonId != kJoin)
        return;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Two kinds lead to the join scene, which needs a user id. Other kinds, or a user who is gone
    // by now, leave next null and end in the log line.
    const bool joins =
        noClassPromptKind == vqNoClassPrompt::kStudent || noClassPromptKind == vqNoClassPrompt::kTeacherAlone;
    cocos2d::CCScene* next =
        joins && user ? GetLoginServices().CreateJoinClassScene(user->m_nUserID, 0, "", 0) : nullptr;
    if (next) {
        cocos2d::CCDirector::sharedDirector()->pushScene(next);
        return;
    }
    // The class, children and bind-child screens belong to features not built yet.
    cocos2d::CCLog("vqHomePageScene: no screen for the class prompt of kind %d yet", noClassPromptKind);
}
