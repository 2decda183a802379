/*
 * Takes a snapshot of the user's identity and powers from the session; later changes there need a
 * new call of Current().
 */
#include "features/homework/wrongbook/older/vqWrongViewer.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "ui/common/vqSessionUserServices.h"

// Without a login the id and type stay 0, so the viewer is neither pupil nor parent; the powers
// are asked for all the same.
vqWrongViewer vqWrongViewer::Current() {
    vqWrongViewer viewer;
    if (CUserLoginInfo* user = vqApp::GetLoginUserInfo()) {
        viewer.userId = user->m_nUserID;
        viewer.userType = user->m_nUserRole;
    }
    viewer.firstPowerZone = GetSessionUserServices().GetFirstPowerZone(kAppId);
    vqSessionDataServices& session = GetSessionDataServices();
    viewer.globalLobbyPower = session.HasGlobalLobbyPower();
    viewer.schoolZoneId = session.GetSchoolZoneId();
    viewer.bookModulePower = session.HasAppModulePower();
    // -1 asks for any app: only organisation powers answer it.
    viewer.seesSchools =
        session.HoldsAppPower(kAppId) || session.HoldsAppPower(-1) || session.HoldsAppPower(kSchoolsApp);
    return viewer;
}
