#pragma once

#include "app/public/vqAppRecordEnv.h"
#include "app/public/vqWebPackageCheck.h"
#include "runtime/CReminderObject.h"

#include <cstdint>
#include <string>

class vqJson;

// One app of the user's app list: its name and versions, the URI that opens it, its web package, why it
// cannot open now, and its tile's unread count.
class CAppInfo : public CReminderObject {
public:
    static constexpr int kLobbyId = 11;
    // CheckPackage answers.
    enum PackageState {
        kPackageReady = 0,
        kPackageUnreadable = 1,
        kPackageMismatch = 2,
        kPackageMissing = 3,
        kNoPackage = 4,
        kPackageNotLocal = 5
    };

    static CAppInfo* create();

    int GetCount() override { return m_nCount; }
    // One more, kept in "noticecount.json" with the time.
    void Increase() override;
    void Reset() override;
    // Without keeping it.
    void SetCount(int count) { m_nCount = count; }

    // False rejects the entry: no id, no name, closed for good, a missing dependency the server wants
    // hidden, no usable launch URI.
    bool ParseJson(vqJson* json, const vqAppRecordEnv& env);
    // Takes over the running state of the record it replaces (same id only).
    void CopyStateFrom(CAppInfo* other);
    // A shell URI ("vqshell://...") or an old "param=" form becomes the client's launch URI.
    bool ParseLaunchURI();
    // New URIs from the server: a changed install URI replaces the old one; a new launch URI is derived
    // again. False for a lobby record left without an install URI.
    bool SetURIs(const char* uri, const char* installUri);
    bool ResolveURI();
    // The "@" key of the reason the app cannot open now, the block message, or null.
    const char* GetBlockedReason() const;
    // "reactapp:<address>/<path>/<digest>.dat", or "" without a usable web package.
    std::string GetPackageResName() const;
    // The PackageState of the web package: a missing one is first copied from the program's own packages.
    int CheckPackage() const;
    void SetTempState(int blocked, const char* message, int seconds);
    // A temporary block with a lifetime that has not run out yet.
    bool IsTempBlockLive() const;

    // The launch URI with the user's values filled in; the record keeps it unfilled, so a log shows no
    // token and a new login is never stale.
    std::string GetLaunchURI(const vqAppIdentity& identity) const;
    const std::string& GetRawLaunchURI() const { return m_strURI; }

    int m_nAppId = 0;
    std::string m_strName;
    int m_nAppType = 0;
    int m_nVersion = 0;
    int m_nReactWeb = 0;
    std::string m_strReactMD5;
    int m_nMinVersion = 0;
    int m_nMinShellVersion = 0;
    int m_nGrantPower = 0;
    int m_nPriority = 0;
    int m_nProviderId = 0;
    int m_nStatus = 0;
    int m_nMode = 0;
    std::string m_strPackage;
    std::string m_strPName;
    std::string m_strRawURI;
    std::string m_strInstallURI;
    bool m_bInShell = false;
    int64_t m_nUpdateTime = 0;
    int m_nPluginMinVer = 0;
    int m_nPluginCurVer = 0;
    std::string m_strPluginUrl;
    bool m_bDownloading = false;
    bool m_bAvailable = false;
    bool m_bPackageGiven = false;
    int m_nDepend = 0;
    int m_nTagOpen = 0;
    bool m_bAutoInstall = true;
    bool m_bBackgroundDownload = false;
    int m_nTempBlocked = 0;
    int64_t m_nBlockExpiry = 0;
    std::string m_strBlockMessage;

private:
    void ReadOverrides(const vqAppRecordEnv& env, std::string* digestOverride);
    void ApplyDigestOverride(const std::string& digest);
    bool ReadDependency(vqJson* json, const vqAppRecordEnv& env);
    bool ParseOldLaunchURI();
    void StoreUnread();

    int m_nCount = 0;
    std::string m_strURI;
    std::string m_strScheme;
    std::string m_strPackageId;
    std::string m_strShareDir;
    std::function<int64_t()> m_now;
    vqPartnerReader m_partnerReader;
    vqWebPackageCheck::Options m_packageOptions;
    std::function<bool()> m_updatesAllowedNow;
    bool m_bHasClass = false;
    bool m_bHasChild = false;
};
