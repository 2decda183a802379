/*
 * Registers the application core's providers by holding them as members, and returns a program
 * entry whose application object gets its services attached as it is made. The entry's maker uses
 * this object, so it must run while the registration lives and before Retire.
 */
#include "app/shell/vqShellRegistration.h"

#include "app/shell/AppDelegate.h"
#include "app/start/CDirMng.h"

#include <utility>

// The download folder is looked up when the lambda runs, and is empty while there is no folder
// manager.
vqShellRegistration::vqShellRegistration()
    : m_appObject(std::make_unique<vqAppObjectServices>()),
      m_appObjectRegistration(m_appObject.get()),
      m_videoJobs([] { return CDirMng::Get() ? CDirMng::Get()->GetDownload() : std::string(); }) {}

vqProgramEntry vqShellRegistration::ProgramEntry(const char* appIdentifier,
                                                 std::function<AppDelegate*()> makeApp,
                                                 void (*installWindow)()) {
    vqProgramEntry entry;
    entry.appIdentifier = appIdentifier;
    entry.makeApp = [this, makeApp = std::move(makeApp)] {
        AppDelegate* app = makeApp();
        app->AttachServices(*m_appObject);
        return app;
    };
    entry.installWindow = installWindow;
    return entry;
}

void vqShellRegistration::Retire() {
    // The media subsystem's transcoder goes before the shell's parts: its runs end first.
    m_videoJobs.get().Close();
    vqAppObjectServices::Retire(std::move(m_appObject));
}
