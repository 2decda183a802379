#pragma once

#include "app/popups/vqPopMsgProvider.h"
#include "app/preview/vqTransferNodeViewers.h"
#include "app/services/vqAppObjectServices.h"
#include "app/shell/vqShellObject.h"
#include "app/start/vqModalTouches.h"
#include "app/start/vqProgramEntry.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/userdb/vqUserListDB.h"
#include "app/video/vqVideoJobs.h"
#include "app/zones/vqSessionStoreSet.h"
#include "runtime/vqServiceSlot.h"

#include <functional>
#include <memory>

class AppDelegate;

// The application core's providers while they are registered, and the entry of the shell's program: its
// application object, the session's stores, the shell object, uploads, video jobs, the user database
// and attachment viewers.
class vqShellRegistration {
public:
    vqShellRegistration();
    // The program's entry: it makes the program's application object (of the shell's kind, named
    // `appIdentifier` for its single instance) over these services.
    vqProgramEntry ProgramEntry(const char* appIdentifier, std::function<AppDelegate*()> makeApp,
                                void (*installWindow)());
    // Ends the video jobs' runs and lets go of the application object's services once the program's loop
    // has ended.
    void Retire();

private:
    std::unique_ptr<vqAppObjectServices> m_appObject;
    vqAppObjectRegistration m_appObjectRegistration;
    vqRegisteredProvider<vqModalTouches, vqModalTouchServices> m_modalTouches;
    vqRegisteredProvider<vqPopMsgProvider, vqPopMsgServices> m_popMessages;
    vqRegisteredProvider<vqSessionStoreMaker, vqSessionPartsMaker> m_sessionStores;
    vqRegisteredProvider<vqShellObject, vqShellServices, vqAppLinkServices> m_shell;
    vqRegisteredProvider<vqUploadBatchProvider, vqUploadBatchServices> m_uploadBatches;
    vqRegisteredProvider<vqVideoJobs, vqVideoJobServices> m_videoJobs;
    vqRegisteredProvider<vqUserListDB, vqUserDatabaseServices> m_userList;
    vqRegisteredProvider<vqTransferNodeViewers, vqTransferNodeServices> m_attachmentViewers;
};
