/*
 * Keeps the host and port of each platform server along with the share server and the socket
 * timings. Load fills the table from the settings, putting a built-in endpoint where an entry is
 * missing or unusable. GetServer then translates the server kinds callers use into entries of that
 * table.
 */
#include "app/server/vqServerEntries.h"

#ifndef VQ_SERVER_DOMAIN
// The name is joined to the neighbouring texts at compile time, so a build that sets its own must
// define it as a quoted string literal.
#define VQ_SERVER_DOMAIN "quillan.invalid"
#endif

namespace {

// Row i describes ServerEntry i, since Load uses one index for both: a new server needs its row
// and its enum value at the same position.
struct ServerDefault {
    const char* key;
    const char* host;
    int port;
};

// The built-in endpoints; the settings section "setting" overrides each.
constexpr ServerDefault kServerDefaults[vqServerEntries::kServerEntryCount] = {
    {"MainServer", "www." VQ_SERVER_DOMAIN, 80},
    {"LoginServer", "https://login." VQ_SERVER_DOMAIN, 80},
    {"3tpLoginServer", "login3tp." VQ_SERVER_DOMAIN, 80},
    {"ApiServer", "api." VQ_SERVER_DOMAIN, 80},
    {"FileServer", "file." VQ_SERVER_DOMAIN, 80},
    {"FileServerUpload", "file." VQ_SERVER_DOMAIN, 80},
    {"OssServerUpload", "oss." VQ_SERVER_DOMAIN, 80},
    {"reactappdownload", "cdn." VQ_SERVER_DOMAIN, 80},
    {"ImageServer", "image." VQ_SERVER_DOMAIN, 80},
    {"ImageServerUpload", "image." VQ_SERVER_DOMAIN, 80},
    {"PayServer", "pay." VQ_SERVER_DOMAIN, 80},
    {"AppServer", "app." VQ_SERVER_DOMAIN, 80},
    {"openServer", "open." VQ_SERVER_DOMAIN, 80},
    {"NoticeServer", "notice." VQ_SERVER_DOMAIN, 8084},
    {"IMServer", "im." VQ_SERVER_DOMAIN, 8082},
    {"IMFileServer", "imfile." VQ_SERVER_DOMAIN, 80},
    {"IMFileServerUpload", "imfile." VQ_SERVER_DOMAIN, 80},
};

}  // namespace

void vqServerEntries::Load(vqJson* given) {
    vqJson empty;
    vqJson* settings = given ? given : &empty;
    for (int i = 0; i < kServerEntryCount; ++i) {
        const ServerDefault& entry = kServerDefaults[i];
        vqHostPort value;
        // Host and port fall back together: an entry with a good host but port 0 gets the built-in
        // host too, so the two never come from different sources.
        if (!settings->getChildHostPort("setting", entry.key, &value, entry.host, entry.port) ||
            value.host.empty() || value.port == 0) {
            value.host = entry.host;
            value.port = entry.port;
        }
        m_servers[i] = value;
    }
    m_strShareServer = settings->getChildString("setting", "ShareServer", "");
    m_nSocketTimeout = settings->getChildInt("setting", "SocketTimeout", 20);
    m_nHeartBeat = settings->getChildInt("setting", "HeartBeatSecond", 60);
}

// The kinds are not ServerEntry values: kind 2 is the file server, while entry 2 is the
// third-party login server. The pointer leads into m_servers, so a later Load changes what it
// shows.
const vqHostPort* vqServerEntries::GetServer(int index, bool upload) const {
    switch (index) {
        case 0:
            return &m_servers[kApiServer];
        case 2:
            return &m_servers[upload ? kFileServerUpload : kFileServer];
        case 3:
        case 6:
            return nullptr;
        case 4:
            return &m_servers[upload ? kIMFileServerUpload : kIMFileServer];
        case 5:
            return &m_servers[kMainServer];
        case 7:
            return &m_servers[kPayServer];
        case 8:
            return &m_servers[kAppServer];
        case 9:
            return &m_servers[kOpenServer];
        case 10:
            return &m_servers[kOssServerUpload];
        case 12:
            return &m_servers[kReactAppDownload];
        default:
            // Pictures are the common case: every other kind is served by the image server.
            return &m_servers[upload ? kImageServerUpload : kImageServer];
    }
}
