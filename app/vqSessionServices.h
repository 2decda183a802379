#pragma once

#include "runtime/vqServiceSlot.h"

// What a login and a logout ask of the per-user parts of the application that are built on top of the
// application object (own avatars, comment settings, app and organisation powers, policies, assets,
// department tree, upload notices, log upload). They register themselves at start-up; until then there
// is nothing to load and nothing to clear.
class vqSessionServices {
public:
    virtual ~vqSessionServices() = default;

    // After a login, in the order the application object calls them.
    virtual void RefreshOwnLogoImages() {}
    virtual void LoadCommentConfig(bool /*request*/) {}
    // Each loads its cache, then asks the server.
    virtual void LoadAppPrivileges() {}
    virtual void LoadOrganizePrivileges() {}
    // Makes sure the log-upload manager exists and runs.
    virtual void StartLogUpload() {}
    // After each refresh of the server table that follows a login: the app options and the adverts.
    virtual void RefreshAppOptionsAndAds() {}

    // A restored user's policies; false when they cannot be read.
    virtual bool LoadMetaPolicy() { return true; }
    virtual bool LoadPolicy() { return true; }

    // At logout: the meta policy and the four policy lists, and the asset list.
    virtual void ClearPolicies() {}
    virtual void ClearAssets() {}
    // The organisation department tree and the departments kept beside it.
    virtual void ClearDepartmentTree() {}
    virtual void ClearPendingUploadNotices() {}
};

inline vqSessionServices& GetSessionServices() {
    return vqServiceSlot<vqSessionServices>::get();
}
