#pragma once

// The student program's identity over an application object: its package id, scheme, data folder,
// user-default file and client kind. The parent program keeps the base's answers.
template <class App>
class vqStudentIdentity : public App {
public:
    static constexpr const char* kIdentifier = "dar.od.vqshell.student";

    const char* GetAppIdentifier() override { return kIdentifier; }
    const char* GetAppShortName() override { return "vqstudent"; }
    const char* GetDataFolderName() override { return "vqstudent"; }
    const char* GetUserDefaultFileName() override { return "vqstudent.xml"; }
    int GetClientType() override { return 2; }
};
