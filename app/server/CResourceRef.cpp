#include "app/public/CResourceRef.h"

#include "app/AppDelegateBase.h"
#include "app/public/vqApiSvr.h"
#include "base/vqDigest.h"
#include "base/vqFileSystem.h"
#include "base/vqText.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

struct CResourceRef::Kind {
    const char* type;
    int serverKind;
    const char* remotePath;  // %s is the id
    bool sizedRemote;
    bool download;
    const char* bucket;
    const char* key;
    bool sizedKey;
    bool image;
};

namespace {

std::string fill(const char* pattern, const std::string& id) {
    std::string text = pattern;
    size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, id);
    return text;
}

bool isWebType(const std::string& type) {
    return type == "http" || type == "https";
}

// An id that names one entry of a folder and nothing else.
bool isPlainId(const std::string& id) {
    if (id.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return false;
    if (id.find("..") != std::string::npos)
        return false;
    return !(id.size() >= 2 && std::isalpha(static_cast<unsigned char>(id[0])) && id[1] == ':');
}

// A web-app package is named by its app's path: plain segments only, so it stays inside the package folder.
bool isPlainPath(const std::string& id) {
    size_t start = 0;
    for (;;) {
        const size_t end = id.find('/', start);
        const std::string segment = id.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (segment.empty() || segment == "." || !isPlainId(segment))
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

// The file layer takes '\' as a separator too, so a name like "..\x" climbs a folder there.
std::filesystem::path asFileLayerPath(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return std::filesystem::path(text).lexically_normal();
}

// Whether path, taken lexically, stays inside folder; nothing stays inside a folder not known yet.
bool staysUnder(const std::string& path, const std::string& folder) {
    if (folder.empty())
        return false;
    std::filesystem::path root = asFileLayerPath(folder);
    std::filesystem::path inside = asFileLayerPath(path).lexically_relative(root);
    return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

}  // namespace

CResourceRef::CResourceRef(const char* text, Origin origin) {
    Parse(text, origin);
}

CResourceRef::CResourceRef(const char* type, const char* id) {
    m_strType = type && *type ? type : "imfile";
    SetId(id);
}

const CResourceRef::Kind& CResourceRef::kind() const {
    // The type words, compared case-sensitively; the last row stands for every other type.
    static constexpr Kind kKinds[] = {
        {"userlogo", 3, "/userlogo/%s_99.jpg", false, false, "zo-image", "userlogo/%s_99.jpg", false, true},
        {"grouplogo", 3, "/userlogo/%s_99.jpg", false, false, "zo-image", "userlogo/%s_99.jpg", false, true},
        {"applogo", 3, "/applogo/%s.png", false, false, "zo-image", "applogo/%s.png", false, true},
        {"userviplogo", 13, "/applogo/%s_vip.png", false, false, "zo-image", "applogo/%s_vip.png", false,
         true},
        {"applogov17", 3, "/applogo/%s_v17.png", false, false, "zo-image", "applogo/%s_v17.png", false, true},
        {"applogov18", 3, "/applogo/%s_v18.png", false, false, "zo-image", "applogo/%s_v18.png", false, true},
        {"applogov100", 3, "/applogo/%s_v100.png", false, false, "zo-image", "applogo/%s_v100.png", false,
         true},
        {"applogov101", 3, "/applogo/%s_v101.png", false, false, "zo-image", "applogo/%s_v101.png", false,
         true},
        {"arealogo", 3, "/arealogo/%s/1", false, false, "zo-image", "arealogo/%s_v16.png", false, true},
        {"emote", 3, "/emote/%s/99", false, false, "file-im", "%s", false, true},
        {"image", 6, "/rest/dl/%s", true, true, "file-im", "rest/dl/%s", true, true},
        {"imfile", 6, "/rest/dl/%s", true, true, "file-im", "rest/dl/%s", false, false},
        {"", 6, "/rest/dl/%s", true, true, "file-im", "rest/dl/%s", false, false},
        {"file", 4, "/rest/dl/%s", true, true, "file-im", "rest/dl/%s", false, false},
        {"video", 6, "/%s", false, false, "file-video", "rest/dl/%s", false, false},
        {"http", 8, "http:%s", false, false, "file-im", "%s", false, false},
        {"https", 8, "https:%s", false, false, "file-im", "%s", false, false},
        {"api", 2, "/%s", false, false, "file-im", "%s", false, false},
        {"main", 7, "/%s", false, false, "file-im", "%s", false, false},
        {"im", 5, "/%s", false, false, "file-im", "%s", false, false},
        {"reactapp", 14, "/%s", false, false, "file-im", "%s", false, false},
        {nullptr, 6, "/%s", false, false, "file-im", "%s", false, false},
    };
    for (const Kind& row : kKinds) {
        if (!row.type || m_strType == row.type)
            return row;
    }
    return kKinds[std::size(kKinds) - 1];
}

bool CResourceRef::Parse(const char* text, Origin origin) {
    m_bOutside = origin == Origin::Outside;
    m_strType.clear();
    std::string whole = text ? text : "";
    std::string reference = whole;
    m_strLocalPath.clear();
    size_t local = whole.find("?local=");
    if (local != std::string::npos) {
        reference = whole.substr(0, local);
        if (!m_bOutside)
            m_strLocalPath = whole.substr(local + 7);
    }
    if (vq_is_absolute_path(reference.c_str())) {
        if (m_bOutside) {
            m_strId.clear();
            return false;
        }
        m_strLocalPath = reference;
        m_strType = "local";
        return true;
    }
    size_t colon = reference.find(':');
    std::string id;
    if (colon != std::string::npos) {
        m_strType = reference.substr(0, colon);
        id = reference.substr(colon + 1);
    } else {
        const char* extension = vq_file_extension(reference.c_str());
        bool picture =
            extension && (strcasecmp(extension, ".jpg") == 0 || strcasecmp(extension, ".jpeg") == 0 ||
                          strcasecmp(extension, ".png") == 0);
        m_strType = picture ? "image" : "imfile";
        id = reference;
    }
    const bool plain = m_strType == "reactapp" ? isPlainPath(id) : isPlainId(id);
    if (m_bOutside && !isWebType(m_strType) && !plain) {
        m_strType.clear();
        m_strId.clear();
        return false;
    }
    SetId(id.c_str());
    return true;
}

void CResourceRef::SetId(const char* id) {
    m_strId = id ? id : "";
    if (m_strType.empty() || m_strType == "file" || m_strType == "imfile" || m_strType == "image")
        vq_to_lower(&m_strId);
}

std::string CResourceRef::ToString() const {
    if (m_strType.empty() || m_strType == "imfile" || m_strType == "image")
        return m_strId;
    return m_strType + ":" + m_strId;
}

int CResourceRef::GetServerKind() const {
    return kind().serverKind;
}

std::string CResourceRef::sizedId(int sizeLevel) const {
    if (sizeLevel <= 0)
        return m_strId;
    std::string mark = std::string("_").append(std::to_string(sizeLevel));
    size_t dot = m_strId.rfind('.');
    if (dot == std::string::npos)
        return m_strId + mark;
    return m_strId.substr(0, dot) + mark + m_strId.substr(dot);
}

std::string CResourceRef::GetRemotePath(int sizeLevel, bool* download) const {
    const Kind& row = kind();
    if (download)
        *download = row.download;
    return fill(row.remotePath, row.sizedRemote ? sizedId(sizeLevel) : m_strId);
}

std::string CResourceRef::GetRemoteUrl() const {
    int serverKind = GetServerKind();
    AppDelegateBase* app = GetAppDelegateBase();
    // Only kinds 2 to 14 name a server.
    bool hasServer = app && serverKind >= 2 && serverKind <= 14;
    const vqHostPort* server = hasServer ? app->GetServerEntries().GetServer(serverKind - 2, false) : nullptr;
    if (!server || server->host.empty())
        return std::string();
    // Like the request clients, a server named without a scheme is reached over https: what comes back
    // may be code (web-app packages) and must not be open to tampering on the way.
    std::string url = server->host;
    AppDelegateBase::vqApiSvr::DefaultToHttps(&url);
    if (server->port != 80)
        url.append(":").append(std::to_string(server->port));
    return url + GetRemotePath(0, nullptr);
}

std::string CResourceRef::GetStorageLocation(std::string* key, int sizeLevel) const {
    const Kind& row = kind();
    if (key)
        *key = fill(row.key, row.sizedKey ? sizedId(sizeLevel) : m_strId);
    return row.bucket;
}

const char* CResourceRef::GetFileKind() const {
    return kind().image ? "image" : "doc";
}

std::string CResourceRef::GetExtension() const {
    size_t dot = m_strId.rfind('.');
    return dot == std::string::npos ? "png" : m_strId.substr(dot + 1);
}

std::string CResourceRef::GetLocalPath() const {
    return m_strLocalPath.empty() ? GetCachePath(0) : m_strLocalPath;
}

std::string CResourceRef::GetCachePath(int sizeLevel) const {
    if (!m_strLocalPath.empty())
        return m_strLocalPath;
    CDirMng* dirs = CDirMng::Get();
    std::string download = dirs ? dirs->GetDownload() : std::string();
    std::string name = sizedId(sizeLevel);
    std::string root = download;
    std::string path;
    if (m_strType == "reactapp") {
        path = download + "react/" + name;
    } else if (!m_strCacheFolder.empty()) {
        root = m_strCacheFolder;
        char last = m_strCacheFolder.back();
        path = m_strCacheFolder + (last == '/' || last == '\\' ? "" : "/") + name;
    } else {
        path = download;
        if (!m_strType.empty())
            path += m_strType == "image" ? "image/" : "imfile/";
        path += std::to_string(vq_string_hash(name.c_str(), 0) % 255) + "/";
        if (!isWebType(m_strType)) {
            path += name;
        } else {
            char digest[33];
            vq_md5_hex(name.data(), static_cast<int>(name.size()), digest);
            std::string tail = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
            size_t dot = tail.rfind('.');
            std::string extension = dot == std::string::npos ? std::string() : tail.substr(dot + 1);
            // "." and ".." would name a folder, not a file.
            bool plainTail = tail != "." && tail != ".." && tail.find_first_of("?&=") == std::string::npos &&
                             tail.find('.', 1) != std::string::npos && extension.size() < 6 &&
                             std::all_of(extension.begin(), extension.end(),
                                         [](unsigned char c) { return std::isalnum(c) != 0; });
            path += plainTail ? std::string(digest) + "/" + tail : std::string(digest) + ".dat";
        }
    }
    if (m_bOutside && !staysUnder(path, root))
        return std::string();
    return path;
}
