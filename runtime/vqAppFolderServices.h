#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

// The application object's data folders: the shared and per-login folders, temporary names in the user's
// temporary folder and copies into the download folder. Empty folders and no copies until a provider is
// registered.
class vqAppFolderServices {
public:
    static constexpr const char* kServiceName = "vqAppFolderServices";
    virtual ~vqAppFolderServices() = default;

    // The per-login temporary folder (ends with '/'); empty before a login.
    virtual std::string GetUserTmpDir() { return std::string(); }
    // The per-login data and download folders (each ends with '/'); empty before a login.
    virtual std::string GetUserDataDir() { return std::string(); }
    virtual std::string GetDownloadDir() { return std::string(); }
    virtual void ReturnTempName(const std::string& /*name*/) {}
    // A new temporary file name with the extension (".jpg") in the user's temporary folder; "" when unknown.
    virtual std::string MakeTempName(const char* /*extension*/) { return std::string(); }
    // Copies a file into the user's download folder as a resource of the kind ("imfile" for uploads) and
    // writes the copy's resource name; false when it cannot.
    virtual bool DupFileToDownloadDir(const std::string& /*srcPath*/, std::string* /*outName*/,
                                      int* /*ioSize*/, const char* /*kind*/, bool /*useGivenName*/) {
        return false;
    }
    // Stores bytes in the download folder under a name made from their content with the extension (".png");
    // outName gets the resource name. False when they cannot be stored.
    virtual bool DupDataToDownloadDir(const std::string& /*bytes*/, const std::string& /*extension*/,
                                      const char* /*kind*/, std::string* /*outName*/) {
        return false;
    }
    // The folder shared by every user of the program; empty when unknown.
    virtual std::string GetShareDir() { return std::string(); }
    // The signed-in user's own folder in it; empty before a login.
    virtual std::string GetUserShareDir() { return std::string(); }
};

inline vqAppFolderServices& GetAppFolderServices() {
    return vqServiceSlot<vqAppFolderServices>::get();
}
