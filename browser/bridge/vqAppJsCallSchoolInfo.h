#pragma once

#include "browser/bridge/vqAppJSDelayCallObject.h"

#include <string>

class vqAppJsCallObject;

// theAppObject.getMySchoolInfo on the next frame: the user's school with its region, grades and classes,
// at once when the school's lists are there, else once they are loaded. It holds its worker until it has
// answered.
class vqAppJsCallSchoolInfo : public vqAppJSDelayCallObject {
public:
    static vqAppJsCallSchoolInfo* create(vqAppJsCallObject* worker, const std::string& callback);
    ~vqAppJsCallSchoolInfo() override;
    bool Run() override;
    // Sends {"result": code, "msg": message} with the school's members for code 0.
    void SendSchoolInfo(int code, const char* message);

private:
    vqAppJsCallSchoolInfo(vqAppJsCallObject* worker, const std::string& callback);

    vqAppJsCallObject* m_pWorker;  // retained
    std::string m_strCallback;
};
