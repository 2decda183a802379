/*
 * Picks the browser's profile folder below the user's data root, one per edition.
 */
#include "platform/win/vqBrowserProfile.h"

#include "base/vqEdition.h"
#include "os/UserFolders.h"

std::string vqBrowserProfileFolder() {
    const char* name = vqEdition::IsParent() ? "vqdata_cef3" : "vqshell_cef3";
    return (os::UserFolders::dataRoot() / name).string();
}
