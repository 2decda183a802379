#pragma once

#include <string>
#include <vector>

// A newer client offered by the server's version record, and the rules a download of it must pass. The
// installer is never started: a classroom device only learns where it was saved.
struct vqUpgradeOffer {
    int version = 0;
    std::string url;
    // Lower-case hex SHA-256 of the installer; empty when the record gives none.
    std::string sha256;

    // The record's offer when it names a version above clientVersion; false for anything else (no JSON,
    // no newer version).
    static bool Parse(const char* record, int clientVersion, vqUpgradeOffer* out);
};

// Where an installer may come from: https from one of the configured platform hosts. Plain http passes
// only when allowed for a deployment on this machine and the host is a loopback address.
class vqUpgradeSource {
public:
    // hosts: the configured server entries ("https://name" or a bare name; a port of their own is ignored).
    vqUpgradeSource(std::vector<std::string> hosts, bool allowLoopbackHttp);

    bool Accepts(const std::string& url) const;
    // True when the file's SHA-256 is expected (lower or upper case hex), or when none is expected.
    static bool Matches(const std::string& path, const std::string& expectedSha256);

private:
    std::vector<std::string> m_hosts;
    bool m_bAllowLoopbackHttp;
};
