#pragma once

#include "browser/vqExportJSBaseObject.h"

// The page module "vqTaobao": signs the user in to and out of the shop and opens a trade page through
// the platform, which on this system answers as on Windows (sign-in and sign-out an inner error, a
// trade page done).
class vqExportJSTaobaoObject : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override;

    vqJson* login(vqJson* params, const char* callback);
    vqJson* logout(vqJson* params, const char* callback);
    // {"url"}.
    vqJson* openTrade(vqJson* params, const char* callback);
};
