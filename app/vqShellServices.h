#pragma once

#include "runtime/vqServiceSlot.h"

// What the shell's application object and its launch modes ask of the home-page subsystem (app
// dispatch, home page, messaging connections) and of the teaching tools. Those subsystems register
// their implementation at start-up; until then each default does nothing and says so in the log.
class vqShellServices {
public:
    virtual ~vqShellServices() = default;

    // Runs an internal URI (an app, a command, a web page); false when it was not run.
    virtual bool RunURI(const char* uri);
    // Opens the teaching tool that the teacher modes hand over to at the end of the launch.
    virtual void LaunchTeachTool();
    // The board's home page, opened at the end of its launch when it is due.
    virtual void OpenBoardHome();
    // The shell's own data (app list, counters) before the start-up services.
    virtual void PrepareShellData() {}
    // Builds and shows the home page; false when it could not.
    virtual bool ShowHomePage();
    // The notice socket, the message service and the local web server of a session.
    virtual void OpenSessionConnections() {}
    virtual void CloseSessionConnections() {}
    // Ends the background app download and lets the cached home scenes go.
    virtual void ResetShellSession() {}
};

inline vqShellServices& GetShellServices() {
    return vqServiceSlot<vqShellServices>::get();
}
