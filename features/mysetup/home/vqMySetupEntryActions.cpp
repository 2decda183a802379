/*
 * Maps an action name to the scene it opens through a table of name, sign-in need and maker
 * function. SceneFor walks the table, checks the need before it calls the maker, and reports a
 * null scene to the user itself. The return value says only whether the name was found, so a
 * caller must still expect a null scene with true.
 */
#include "features/mysetup/home/vqMySetupEntryActions.h"

#include "features/mysetup/assets/vqMySetupVqCoinScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCScene.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/popups/vqMySetupServices.h"

using namespace cocos2d;

namespace {

enum class Needs { Nothing, SignedInUser };

struct Action {
    const char* name;
    Needs needs;
    // The page's scene for the signed-in user (null when nobody is), or null when it is not built.
    CCScene* (*make)(CUserLoginInfo* user);
};

// Keeps a known action in the table without a page: SceneFor finds it, gets null and tells the
// user.
CCScene* notBuilt(CUserLoginInfo*) {
    return nullptr;
}

// Reads user without a test, so its table entry must need a signed-in user; the same holds for
// joinClass.
CCScene* personalInfo(CUserLoginInfo* user) {
    return GetLoginServices().CreatePersonalInfoScene(user->m_nUserID, user->m_strUserName, user->m_strLoginName);
}

CCScene* joinClass(CUserLoginInfo* user) {
    return GetLoginServices().CreateJoinClassScene(user->m_nUserID, 0, user->m_strUserName, 0);
}

CCScene* findPassword(CUserLoginInfo*) {
    return GetLoginServices().CreateFindPasswordScene(0);
}

CCScene* goldCoins(CUserLoginInfo*) {
    return GetMySetupServices().CreateGoldCoinScene();
}

CCScene* coins(CUserLoginInfo*) {
    return vqMySetupVqCoinScene::scene();
}

// In the order they are compared.
constexpr Action kActions[] = {
    {"goldcoin", Needs::Nothing, goldCoins},
    {"vexcoin", Needs::Nothing, coins},
    {"supplement", Needs::SignedInUser, personalInfo},
    {"child", Needs::Nothing, notBuilt},
    {"bind_child", Needs::Nothing, notBuilt},
    {"class", Needs::Nothing, notBuilt},
    {"join_class", Needs::SignedInUser, joinClass},
    {"register", Needs::Nothing, notBuilt},
    {"register_classid", Needs::Nothing, notBuilt},
    // The scanned class is not handed on yet: the join-class page starts without one.
    {"register_scan", Needs::SignedInUser, joinClass},
    {"findpassword", Needs::SignedInUser, findPassword},
};

}  // namespace

bool vqMySetupEntryActions::SceneFor(const std::string& action, CCScene** scene) {
    for (const Action& entry : kActions) {
        // Whole names are compared, with case: "class" does not match "join_class", and an empty
        // action matches nothing.
        if (action != entry.name)
            continue;
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        // The empty scene with true keeps the caller from opening the settings home instead.
        if (entry.needs == Needs::SignedInUser && !user) {
            *scene = CCScene::create();
            return true;
        }
        *scene = entry.make(user);
        if (!*scene)
            vqAppEntryFactories::TellNotInThisVersion(GetMsgString("@msg_homepage_mysetup", ""));
        return true;
    }
    return false;
}
