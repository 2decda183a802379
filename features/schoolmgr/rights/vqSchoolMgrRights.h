#pragma once

#include "app/public/vqSchoolMgrRightsServices.h"

// The rule that says how far the signed-in user manages the organisation of a management app: mode 2 the
// user's school (app 1130), mode 1 the user's bureau (app 1138). 0 full administrator: the lobby app's
// power, or an admin list that names the managed organisation or an area holding it; 1 administrator of
// the opened app; 2 no right (also for any other mode and for power tables or zones not loaded yet).
class vqSchoolMgrRights : public vqSchoolMgrRightsServices {
public:
    static constexpr int kBureauMode = 1;
    static constexpr int kSchoolMode = 2;
    static constexpr int kAppAdministrator = 1;
    static constexpr int kLobbyAppId = 11;
    static constexpr int kSchoolManagerAppId = 1130;
    static constexpr int kBureauManagerAppId = 1138;
    static constexpr int kBureauForm = 103;

    int GetAccessLevel(int mode) override;
};
