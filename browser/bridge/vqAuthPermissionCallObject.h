#pragma once

#include "browser/bridge/vqAppJSDelayCallObject.h"

#include <string>

class vqJson;

// theAppObject.checkAuthPermission on the next frame: answers whether the permission is granted, or asks
// for it first (cancelling any request still pending in the process) and answers with the user's
// decision. Each answer finds the web view again by browser id.
class vqAuthPermissionCallObject : public vqAppJSDelayCallObject {
public:
    // request: {"callback","webID","param":{"name","onlycheck"}}; null gives an empty request.
    static vqAuthPermissionCallObject* create(const vqJson* request);
    bool Run() override;
    void OnPermissionAnswer(bool granted);

private:
    explicit vqAuthPermissionCallObject(const vqJson* request);
    std::string m_strRequest;
};
