#pragma once

#include "browser/bridge/vqAppJSDelayCallObject.h"

#include <string>

class vqAppJsCallObject;

// Opens a page's document on the next frame: the name is resolved again then, and only a file that still
// exists is handed to the desktop's program.
class vqAppJSOpenDocCallObject : public vqAppJSDelayCallObject {
public:
    static vqAppJSOpenDocCallObject* create(vqAppJsCallObject* worker, const std::string& name);
    ~vqAppJSOpenDocCallObject() override;
    bool Run() override;

private:
    vqAppJSOpenDocCallObject(vqAppJsCallObject* worker, std::string name);

    vqAppJsCallObject* m_pWorker;  // retained
    std::string m_strName;
};
