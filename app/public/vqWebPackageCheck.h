#pragma once

#include <string>

// Whether a web app's package file may be used: present (or copied from the program's own packages), readable
// and holding the content its digest names. A package is checked against a digest before it is first
// used; the digest it was accepted with is kept beside it ("<file>.sha1"), so that while package updates
// are not allowed a package the list no longer names can still be used, but only as it was accepted.
class vqWebPackageCheck {
public:
    struct Options {
        // The client's version lies within the server's update range: packages are checked and replaced.
        bool updatesAllowed = true;
        // "enablelog": a bad package is shown and kept for diagnosis instead of being deleted.
        bool diagnosticLog = false;
    };

    // The CAppInfo::PackageState of the file at path for the digest (40 hex digits); bundled names the
    // program's own copy ("app/<id>.dat").
    static int Check(const std::string& path, const std::string& digest, const std::string& bundled,
                     const Options& options);
};
