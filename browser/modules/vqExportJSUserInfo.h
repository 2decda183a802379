#pragma once

#include "browser/vqExportJSBaseObject.h"

#include <vector>

// The page module "UserInfo": who is signed in, in which classes, schools and groups, with which children,
// on which device, and which powers the user holds for an app; answered at once from the session's
// records, except names the page waits for.
class vqExportJSUserInfo : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override;

    // Turns stage bits into stage numbers (bit 1 -> 1, 2 -> 2, 4 -> 3, 8 -> 6, 16 -> 4, 32 -> 8), each
    // appended to stages (may be null) when not yet there; gives the number of the last bit present, 0 for
    // none.
    static int GetStagesOfMask(int mask, std::vector<int>* stages);

    vqJson* getUserInfo(vqJson* params, const char* callback);
    vqJson* getPrivilegeInfo(vqJson* params, const char* callback);
    vqJson* getUserNickname(vqJson* params, const char* callback);
    vqJson* getUserLogo(vqJson* params, const char* callback);
};
