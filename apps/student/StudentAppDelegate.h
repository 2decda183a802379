#pragma once

#include "app/AppDelegateBase.h"

// The student client's application object: its identity and client type.
class StudentAppDelegate : public AppDelegateBase {
public:
    static constexpr const char* kIdentifier = "dar.od.vqshell.student";

    StudentAppDelegate();

    const char* GetAppIdentifier() override { return kIdentifier; }
    const char* GetAppShortName() override { return "vqstudent"; }
    const char* GetDataFolderName() override { return "vqstudent"; }
    const char* GetUserDefaultFileName() override { return "vqstudent.xml"; }
    int GetClientType() override { return 2; }
    const char* GetAppNameById(int appId) override;
};
