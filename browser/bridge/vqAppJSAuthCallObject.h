#pragma once

#include "browser/bridge/vqAppJSDelayCallObject.h"

#include <string>

class vqAppJsCallObject;

// Asks the process-wide permission requester on the next frame for a permission a page's operation needs;
// the answer goes to the worker under the operation's kind. While another request is pending the
// requester refuses this one and the operation gets no answer.
class vqAppJSAuthCallObject : public vqAppJSDelayCallObject {
public:
    static vqAppJSAuthCallObject* create(vqAppJsCallObject* worker, const std::string& permission, int kind);
    ~vqAppJSAuthCallObject() override;
    bool Run() override;

private:
    vqAppJSAuthCallObject(vqAppJsCallObject* worker, std::string permission, int kind);

    vqAppJsCallObject* m_pWorker;  // retained
    std::string m_strPermission;
    int m_nKind;
};
