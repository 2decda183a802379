#pragma once

#include "base/vqJson.h"

#include <string>

// The server entries of the settings section "setting", in their fixed order, with the share server and
// the sockets' timings; once read, the built-in endpoints stand for every entry the settings leave out or
// get wrong.
class vqServerEntries {
public:
    enum ServerEntry {
        kMainServer,
        kLoginServer,
        k3tpLoginServer,
        kApiServer,
        kFileServer,
        kFileServerUpload,
        kOssServerUpload,
        kReactAppDownload,
        kImageServer,
        kImageServerUpload,
        kPayServer,
        kAppServer,
        kOpenServer,
        kNoticeServer,
        kIMServer,
        kIMFileServer,
        kIMFileServerUpload,
        kServerEntryCount,
    };

    // Reads the section of the settings document; null reads as a document without one.
    void Load(vqJson* settings);
    const vqHostPort& Get(ServerEntry entry) const { return m_servers[entry]; }
    // The server of a kind (0 API, 2 file, 4 IM file, 5 main, 7 pay, 8 app, 9 open, 10 storage upload,
    // 12 web-app download, every other kind image); null for kinds 3 and 6, which have none.
    const vqHostPort* GetServer(int index, bool upload) const;
    int GetSocketTimeout() const { return m_nSocketTimeout; }
    int GetHeartBeatSeconds() const { return m_nHeartBeat; }
    // The share server as the settings name it ("ShareServer"), with or without a scheme.
    const std::string& GetShareServer() const { return m_strShareServer; }

private:
    vqHostPort m_servers[kServerEntryCount];
    std::string m_strShareServer;
    int m_nSocketTimeout = 20;
    int m_nHeartBeat = 60;
};
