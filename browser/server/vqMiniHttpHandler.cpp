/*
 * Answers the local server's requests, each from one snapshot of the settings. Handle checks the
 * host and then the token, taken from the query or the cookie, before it decodes the path; two
 * fixed paths are answered directly and the rest goes to serve. There a mapped prefix comes first,
 * then "/getlocal/", and what remains names a canned JSON reply below the root folder. Each of
 * these routes applies the denied list before it opens a file. The setters swap in a changed copy
 * of the state, so a request under way keeps the settings it started with.
 */
#include "browser/server/vqMiniHttpHandler.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqSafePath.h"
#include "base/vqText.h"
#include "base/vqUrl.h"

#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char kGetLocal[] = "/getlocal/";
constexpr const char kUpdateMarker[] = "&__update__=";

vqMiniHttpReply statusReply(int status, const char* reason) {
    vqMiniHttpReply reply;
    reply.status = status;
    reply.body = reason;
    return reply;
}

// Equal texts in a time that does not depend on where they differ.
bool sameSecret(const std::string& a, const std::string& b) {
    // An empty text matches nothing, not even another empty one, so a request without a token
    // fails even while no token is set.
    if (a.size() != b.size() || a.empty()) {
        return false;
    }
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

// The query without the token parameter; token gets its value ("" when absent).
std::string takeToken(const std::string& query, std::string* token) {
    token->clear();
    std::string rest;
    size_t from = 0;
    const std::string name = std::string(vqMiniHttpHandler::kTokenParam) + "=";
    // Pairs stay encoded and in order: with the token between a=1 and b=2 the rest is "a=1&b=2".
    // Empty pieces are dropped, and of several tokens the last one counts.
    while (from <= query.size()) {
        size_t end = query.find('&', from);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string pair = query.substr(from, end - from);
        if (pair.compare(0, name.size(), name) == 0) {
            *token = vq_url_decode(pair.substr(name.size()));
        } else if (!pair.empty()) {
            rest += (rest.empty() ? "" : "&") + pair;
        }
        from = end + 1;
    }
    return rest;
}

std::string cookieValue(const std::string& header, const std::string& name) {
    size_t from = 0;
    while (from < header.size()) {
        size_t end = header.find(';', from);
        if (end == std::string::npos) {
            end = header.size();
        }
        size_t start = header.find_first_not_of(' ', from);
        // The "=" is part of the comparison, so a longer name that begins alike does not match.
        // For "a=1; vqtoken_80=xy" the second piece starts at 5 and ends at 18; the value is the 2
        // characters from 16.
        if (start != std::string::npos && start < end && header.compare(start, name.size() + 1, name + "=") == 0) {
            return header.substr(start + name.size() + 1, end - start - name.size() - 1);
        }
        from = end + 1;
    }
    return std::string();
}

// Takes out every "&__update__=" followed by at least one digit.
std::string dropUpdateMarks(std::string path) {
    const size_t markLength = sizeof(kUpdateMarker) - 1;
    size_t at = 0;
    // After an erase the search resumes at the same place, where the following text has moved up.
    // A mark without digits is stepped over instead, or the loop would find it forever:
    // "/a&__update__=12&__update__=x" becomes "/a&__update__=x".
    while ((at = path.find(kUpdateMarker, at)) != std::string::npos) {
        size_t end = at + markLength;
        while (end < path.size() && std::isdigit(static_cast<unsigned char>(path[end]))) {
            ++end;
        }
        if (end > at + markLength) {
            path.erase(at, end - at);
        } else {
            at += markLength;
        }
    }
    return path;
}

// The extension a name is served by: its own, else the characters after its last '_', else "dat".
std::string contentTypeOf(const std::string& path) {
    if (const char* extension = vq_file_extension(path.c_str())) {
        return vq_mime_type(extension);
    }
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t underscore = path.rfind('_');
    // "pic_png" is typed as ".png". The underscore must lie inside the last path component and not
    // begin it, so "_png" and "my_dir/file" both end up as ".dat".
    if (underscore != std::string::npos && underscore > nameStart) {
        const size_t length = path.size() - underscore - 1;
        if (length >= 1 && length <= 4) {
            return vq_mime_type(("." + path.substr(underscore + 1)).c_str());
        }
    }
    return vq_mime_type(".dat");
}

bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Files that hold the platform session, settings, accounts or logs are never served.
bool isDeniedName(const std::string& name) {
    static const char* const kNames[] = {"ShareSettings.json", "ShareAnalysis.json", "UserSettings.json",
                                         "idlist.json", "socketraw.txt", "netlog.txt", "UserDefault.xml",
                                         "secret.key", "registry.json"};
    for (const char* denied : kNames) {
        if (strcasecmp(name.c_str(), denied) == 0) {
            return true;
        }
    }
    const size_t length = name.size();
    if (length > 4 && strcasecmp(name.c_str() + length - 4, ".log") == 0) {
        return true;
    }
    // More than 11 characters leaves at least one between "local_" (6) and ".json" (5).
    // "local_42.json" has 13, so the 2 characters from 6 are tested as digits.
    return length > 11 && strncasecmp(name.c_str(), "local_", 6) == 0 &&
           strcasecmp(name.c_str() + length - 5, ".json") == 0 && isDigits(name.substr(6, length - 11));
}

bool lexicallyInside(const fs::path& folder, const fs::path& path) {
    // Compares whole components, not characters: "/a/b" seen from "/a" is "b" and lies inside,
    // while "/ab" is "../ab" and does not. The folder itself gives "." and counts as inside. An
    // empty result means no relative path exists, as between an absolute and a relative one.
    const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

bool existsOnDisk(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself, so a dangling link counts as being on disk and still has to
    // pass the link-following check in isInside.
    return ::lstat(path.c_str(), &info) == 0;
}

// Whether the file lies inside the folder, links followed for what is on disk (a memory file has no
// links and is judged by its name).
bool isInside(const std::string& folder, const std::string& file) {
    return lexicallyInside(folder, file) && (!existsOnDisk(file) || vq_path_is_inside(folder, file));
}

bool isDenied(const vqLocalServerPlaces& places, const std::string& file) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(file, error);
    // Both the name as given and the resolved one are tested, so a link with a harmless name does
    // not hide a denied target. If resolving fails, the given name stands in for both.
    for (const fs::path& candidate : {fs::path(file), error ? fs::path(file) : resolved}) {
        if (isDeniedName(candidate.filename().string())) {
            return true;
        }
        for (const std::string& denied : places.deniedPaths) {
            // A denied entry covers itself and, when it is a folder, what lies below it.
            if (!denied.empty() && (lexicallyInside(denied, candidate) || isInside(denied, candidate.string()))) {
                return true;
            }
        }
    }
    return false;
}

// The file's path to open: links resolved, so the open refuses any link swapped in meanwhile.
std::string openPath(const std::string& file) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(file, error);
    // A file that is not on disk keeps the name it was given, since that is the name the memory
    // store is asked for.
    return error || !existsOnDisk(file) ? file : resolved.string();
}

vqMiniHttpReply fileReply(const std::string& file, const std::string& contentType) {
    int status = 404;
    std::shared_ptr<vqMiniHttpFile> opened = vqMiniHttpFile::Open(openPath(file), &status);
    if (!opened) {
        return statusReply(status, "Open failed");
    }
    vqMiniHttpReply reply;
    reply.contentType = contentType;
    reply.file = std::move(opened);
    return reply;
}

// Local files and canned replies are data, never a page of the client's origin: they run no script, get an
// origin of their own and are taken as the type they are served with.
vqMiniHttpReply inert(vqMiniHttpReply reply) {
    reply.headers.emplace_back("Content-Security-Policy", "sandbox");
    reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
    return reply;
}

// Types a browser would run or render as a document.
bool isActiveType(const std::string& type) {
    for (const char* active : {"html", "svg", "xml", "script"}) {
        // A substring is enough, so "image/svg+xml" and "application/xhtml+xml" count as well as
        // "text/html".
        if (type.find(active) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string withoutTrailingSlash(std::string folder) {
    // A lone "/" is kept; stripping it would turn the file system's root into an empty name, which
    // callers treat as no folder.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// The reply of a canned-reply file: a single document answers whatever the body; an array answers the
// element whose "param" shares the longest case-insensitive prefix with the body (the first on a tie).
vqMiniHttpReply cannedReply(const std::string& file, const std::string& body) {
    if (!vq_file_exists(file.c_str())) {
        return statusReply(405, "Method Not Allowed");
    }
    const int64_t size = vq_file_size(file.c_str());
    int64_t read = 0;
    // A negative size or one above the limit leaves text null, which ends in the parse error reply
    // below; free accepts null.
    char* text = size < 0 || size > vqMiniHttpHandler::kMaxCannedReplyBytes
                     ? nullptr
                     : vq_read_file(file.c_str(), &read, 0, 1, 0, vqMiniHttpHandler::kMaxCannedReplyBytes);
    std::unique_ptr<vqJson> document(new vqJson());
    const bool parsed = text != nullptr && document->parse(text);
    std::free(text);
    if (!parsed) {
        return statusReply(404, "file parse error");
    }
    vqJsonNode* only = document->getNodeAt(0);
    // Only a single top-level array without a key is searched by param. A document such as
    // {"list": [1]} has a key on its array and is sent back whole.
    const bool isArray = document->getNodeAt(1) == nullptr && only != nullptr && only->kind == vqJsonNode::kArray &&
                         (only->key == nullptr || *only->key == '\0');
    vqMiniHttpReply reply;
    if (!isArray) {
        document->toString(&reply.body);
        return reply;
    }
    vqJson* winner = nullptr;
    // Starting below zero lets the first element win even when it shares nothing with the body.
    // For the body "type=2&x", the param "type=1" scores 5 and "type=2" scores 6, so the second is
    // taken.
    int best = -1;
    for (vqJsonNode* element : *only->getArray()) {
        // An element that is not an object competes with an empty param; if it wins, winner is
        // null and the reply is the format error.
        vqJson* item = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        const char* param = item ? item->getString("param", "") : "";
        const int score = vq_common_prefix_length(body.c_str(), param, static_cast<int>(body.size()),
                                                  static_cast<int>(std::strlen(param)), false);
        if (score > best) {
            best = score;
            winner = item;
        }
    }
    vqJsonNode* data = winner ? winner->findNode("data", false) : nullptr;
    if (data == nullptr || data->kind != vqJsonNode::kObject) {
        return statusReply(404, "file format error");
    }
    reply.body = data->toString();
    return reply;
}

}  // namespace

// Starts with an empty state rather than a null pointer, because change() and the users of
// snapshot() dereference it unchecked.
vqMiniHttpHandler::vqMiniHttpHandler() : m_state(std::make_shared<State>()) {}

// The lock covers only the copying of the pointer. The caller then reads without it, and its
// reference keeps that state alive after a setter has replaced it.
vqMiniHttpHandler::Snapshot vqMiniHttpHandler::snapshot() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_state;
}

// Copying, applying and swapping happen under one lock, so two setters at once cannot lose each
// other's change. The apply function must not call snapshot() or another setter, which would lock
// the same mutex again.
template <typename Change>
void vqMiniHttpHandler::change(Change&& apply) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto next = std::make_shared<State>(*m_state);
    apply(*next);
    m_state = std::move(next);
}

void vqMiniHttpHandler::SetAddress(const std::string& host, int port, const std::string& token) {
    change([&](State& state) {
        state.host = host;
        state.port = port;
        state.token = token;
    });
}

void vqMiniHttpHandler::SetPlaces(const vqLocalServerPlaces& places) {
    change([&](State& state) { state.places = places; });
}

bool vqMiniHttpHandler::AddPathMapping(const std::string& prefix, const std::string& folder) {
    const std::string target = fs::path(folder).lexically_normal().string();
    change([&](State& state) {
        // A known prefix gets the new folder but keeps its place in the list, which matters
        // because serve takes the first prefix that matches.
        for (auto& mapping : state.mappings) {
            if (mapping.first == prefix) {
                mapping.second = target;
                return;
            }
        }
        state.mappings.emplace_back(prefix, target);
    });
    return true;
}

void vqMiniHttpHandler::AllowLocalFile(const std::string& path) {
    // Stored in normal form because serveLocal looks the file up that way: "/a/./b.png" is kept as
    // "/a/b.png". A grant stands in for the root and mapping checks only; the denied list still
    // applies.
    change([&](State& state) { state.grantedFiles.insert(fs::path(path).lexically_normal().string()); });
}

bool vqMiniHttpHandler::IsServable(const std::string& path) const {
    return isServable(*snapshot(), path);
}

// The denied list goes first and overrides the roots and mappings. Single granted files are not
// considered here; serveLocal looks them up itself.
bool vqMiniHttpHandler::isServable(const State& state, const std::string& file) {
    if (isDenied(state.places, file)) {
        return false;
    }
    for (const std::string& root : state.places.localRoots) {
        if (!root.empty() && isInside(withoutTrailingSlash(root), file)) {
            return true;
        }
    }
    for (const auto& mapping : state.mappings) {
        if (isInside(withoutTrailingSlash(mapping.second), file)) {
            return true;
        }
    }
    return false;
}

// Must build the same name that Handle looks for and sets.
std::string vqMiniHttpHandler::TokenCookieName() const {
    return "vqtoken_" + std::to_string(snapshot()->port);
}

vqMiniHttpReply vqMiniHttpHandler::Handle(const vqMiniHttpRequest& request) const {
    const Snapshot state = snapshot();
    // The listener's own address, or "localhost", which the web-app pages' addresses name; any other
    // name is a page that had its own name point here.
    const std::string port = ":" + std::to_string(state->port);
    // The port is part of the comparison, so a host given without it is refused.
    if (state->port <= 0 || (request.host != state->host + port && request.host != kLoopbackName + port)) {
        return statusReply(403, "Forbidden");
    }
    // Split before decoding, so an encoded "%3F" stays part of the path and does not begin a
    // query. Without a '?', mark is npos and the path is the whole target.
    const size_t mark = request.target.find('?');
    const std::string rawPath = request.target.substr(0, mark);
    std::string token;
    const std::string query = mark == std::string::npos ? std::string() : takeToken(request.target.substr(mark + 1), &token);
    const bool tokenInQuery = sameSecret(token, state->token);
    const std::string cookieName = "vqtoken_" + std::to_string(state->port);
    if (!tokenInQuery && !sameSecret(cookieValue(request.cookie, cookieName), state->token)) {
        return statusReply(403, "Forbidden");
    }
    const std::string path = vq_url_decode(rawPath);
    // Measured on the decoded path, while the query is measured still encoded and with the token
    // already taken out.
    if (path.size() > kMaxPathBytes || query.size() > kMaxPathBytes) {
        return statusReply(414, "URI Too Long");
    }
    // A lambda, so that its early returns still pass through the header steps below.
    vqMiniHttpReply reply = [&] {
        if (path == "/checkOnline") {
            return statusReply(200, "success");
        }
        if (path == "/getappinfo") {
            vqMiniHttpReply info;
            info.contentType = "text/plain;charset=utf-8";
            info.body = state->places.appInfo;
            return info;
        }
        // Update marks are dropped before routing, so neither the mapped prefixes nor the file
        // names see them.
        return serve(*state, dropUpdateMarks(path), query, request.body);
    }();
    if (reply.status == 200 || reply.file) {
        reply.headers.emplace_back("Cache-Control", "no-cache");
        for (const std::string& origin : state->places.allowedOrigins) {
            if (!request.origin.empty() && strcasecmp(origin.c_str(), request.origin.c_str()) == 0) {
                // The request's own spelling of the origin is sent back, as browsers compare it
                // exactly although the list is matched without regard to case. Vary tells caches
                // that the answer depends on it.
                reply.headers.emplace_back("Access-Control-Allow-Origin", request.origin);
                reply.headers.emplace_back("Vary", "Origin");
                break;
            }
        }
    }
    // A token that came in the query is handed back as a cookie, whatever the reply's status, so
    // later requests pass without it in their address. Cookies are not kept apart by port, hence
    // the port in the name.
    if (tokenInQuery) {
        reply.headers.emplace_back("Set-Cookie",
                                   cookieName + "=" + state->token + "; Path=/; HttpOnly; SameSite=Strict");
    }
    return reply;
}

vqMiniHttpReply vqMiniHttpHandler::serve(const State& state, const std::string& path, const std::string& query,
                                         const std::string& body) {
    for (const auto& [prefix, target] : state.mappings) {
        // The first matching prefix decides. A path refused there ends in 404 and is not tried
        // against later mappings or the routes below.
        if (path.compare(0, prefix.size(), prefix) == 0) {
            std::string relative;
            const std::string folder = withoutTrailingSlash(target);
            if (!vq_safe_relative_path(path.substr(prefix.size()), false, &relative, vqEmptySegments::Refuse) ||
                !isInside(folder, folder + relative) || isDenied(state.places, folder + relative)) {
                return statusReply(404, "Not Found");
            }
            // Not wrapped in inert, unlike the two routes below, so mapped pages keep their origin
            // and may run scripts.
            return fileReply(folder + relative, contentTypeOf(relative));
        }
    }
    if (path.compare(0, sizeof(kGetLocal) - 1, kGetLocal) == 0) {
        return serveLocal(state, path.substr(sizeof(kGetLocal) - 1), query);
    }
    std::string relative;
    const std::string root = withoutTrailingSlash(state.places.rootDir);
    if (root.empty() || !vq_safe_relative_path(path, false, &relative, vqEmptySegments::Refuse) ||
        relative.back() == '/') {
        return statusReply(404, "Not Found");
    }
    // The extension is added here, so a request for "/info" is answered from info.json in the root
    // folder, and the containment and denied checks must see the name with it.
    const std::string file = root + relative + ".json";
    if (!isInside(root, file) || isDenied(state.places, file)) {
        return statusReply(404, "Not Found");
    }
    return inert(cannedReply(file, body));
}

vqMiniHttpReply vqMiniHttpHandler::serveLocal(const State& state, const std::string& name, const std::string& query) {
    std::string parameters = query;
    std::string override;
    // For "path=/pics&ext=png" the type is looked up from "png" and "path=/pics" remains. The text
    // from the match on is cut off, so a path parameter behind it is not seen, and an ext that
    // opens the query lacks the "&" and is ignored.
    const char* ext = vq_find_text_nocase(parameters.c_str(), "&ext=", false, static_cast<int>(parameters.size()));
    if (ext != nullptr) {
        const size_t at = static_cast<size_t>(ext - parameters.c_str());
        const std::string type = vq_mime_type(parameters.substr(at + 5).c_str());
        // An unrecognised or active type is not taken from the query; contentTypeOf then chooses
        // by the file's name.
        if (type != "application/octet-stream" && !isActiveType(type)) {
            override = type;
        }
        parameters.resize(at);
    }
    std::string folder;
    bool found = false;
    // The first parameter named "path", in either case, ends the loop. An empty value still counts
    // as found and selects the root folder, while a query without the parameter gets 404.
    for (size_t from = 0; from <= parameters.size() && !found;) {
        size_t end = parameters.find('&', from);
        end = end == std::string::npos ? parameters.size() : end;
        const std::string pair = parameters.substr(from, end - from);
        const size_t equals = pair.find('=');
        if (equals != std::string::npos && strcasecmp(pair.substr(0, equals).c_str(), "path") == 0) {
            folder = vq_url_decode(pair.substr(equals + 1));
            found = true;
        }
        from = end + 1;
    }
    std::string relative;
    std::string base;
    // The folder is tested for zero bytes and backslashes here because an absolute one does not go
    // through vq_safe_relative_path below.
    if (!found || !vq_safe_relative_path(name, false, &relative, vqEmptySegments::Refuse) || relative.back() == '/' ||
        folder.find('\0') != std::string::npos || folder.find('\\') != std::string::npos) {
        return statusReply(404, "Not Found");
    }
    if (!folder.empty() && folder[0] == '/') {
        // Dots are resolved before the checks, so "/a/../b" is judged, and opened, as "/b".
        base = fs::path(folder).lexically_normal().string();
    } else if (!folder.empty() && vq_safe_relative_path(folder, false, &base, vqEmptySegments::Drop)) {
        base = withoutTrailingSlash(state.places.rootDir) + base;
    } else if (folder.empty()) {
        base = withoutTrailingSlash(state.places.rootDir);
    } else {
        return statusReply(404, "Not Found");
    }
    const std::string file = withoutTrailingSlash(base) + relative;
    // Needs the same normal form as AllowLocalFile, or a granted file would not be found in the
    // set.
    const bool granted = state.grantedFiles.count(fs::path(file).lexically_normal().string()) > 0;
    if (isDenied(state.places, file) || (!granted && !isServable(state, file))) {
        return statusReply(404, "Not Found");
    }
    return inert(fileReply(file, override.empty() ? contentTypeOf(relative) : override));
}
