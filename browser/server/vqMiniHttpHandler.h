#pragma once

#include "browser/server/vqMiniHttpFile.h"
#include "platform/vqWebPageAppServices.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One request as the local web-app server received it.
struct vqMiniHttpRequest {
    std::string method;
    std::string target;  // path and query as on the request line, not decoded
    std::string host;    // the Host header
    std::string origin;  // the Origin header, "" without one
    std::string cookie;  // the Cookie header
    std::string body;
};

// The answer: a status with a text or a body from memory, or a file the transport streams (with byte
// ranges); headers to add besides the content type.
struct vqMiniHttpReply {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::shared_ptr<vqMiniHttpFile> file;
    std::vector<std::pair<std::string, std::string>> headers;
};

// What the local web-app server answers, apart from the sockets: an online probe, the application
// information, files of mapped web-app folders, local files and canned JSON replies. Only requests for
// the loopback host (by its address or as "localhost") and port that carry the run's token (in the query,
// or in the cookie the server set after a page load with it) are answered; paths are decoded once and
// refused when they would leave their folder. Any thread: the settings are swapped whole under a lock, requests read a snapshot.
class vqMiniHttpHandler {
public:
    // Longest decoded path or query served; longer ones get 414.
    static constexpr size_t kMaxPathBytes = 2047;
    // Canned-reply files are read whole up to this size; larger ones count as unparsable.
    static constexpr int64_t kMaxCannedReplyBytes = 4 * 1024 * 1024;
    // The query parameter that carries the token.
    static constexpr const char* kTokenParam = "_vqtoken";
    // The host name the pages of unpacked web apps are addressed by.
    static constexpr const char* kLoopbackName = "localhost";

    vqMiniHttpHandler();

    void SetAddress(const std::string& host, int port, const std::string& token);
    void SetPlaces(const vqLocalServerPlaces& places);
    // A prefix registered again keeps its place and takes the new target folder.
    bool AddPathMapping(const std::string& prefix, const std::string& target);
    // A file this run handed to a page as a local URL: "/getlocal/" may serve it wherever it lies.
    void AllowLocalFile(const std::string& path);
    // Whether "/getlocal/" serves the file without a grant: inside a local root or a mapped folder, and
    // not denied.
    bool IsServable(const std::string& path) const;
    // The cookie that carries the token: one per port, so a second client never overwrites it.
    std::string TokenCookieName() const;

    vqMiniHttpReply Handle(const vqMiniHttpRequest& request) const;

private:
    struct State {
        std::string host;
        int port = 0;
        std::string token;
        vqLocalServerPlaces places;
        std::vector<std::pair<std::string, std::string>> mappings;
        std::set<std::string> grantedFiles;
    };
    using Snapshot = std::shared_ptr<const State>;

    static vqMiniHttpReply serve(const State& state, const std::string& path, const std::string& query,
                                 const std::string& body);
    // "/getlocal/<name>?path=<folder>[&ext=.png]".
    static vqMiniHttpReply serveLocal(const State& state, const std::string& name, const std::string& query);
    static bool isServable(const State& state, const std::string& file);

    Snapshot snapshot() const;
    template <typename Change>
    void change(Change&& apply);

    mutable std::mutex m_lock;
    Snapshot m_state;
};
