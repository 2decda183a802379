#pragma once

#include <string>

// A reference to a server resource: a type word, a colon and an id ("userlogo:1234"), an id alone
// ("abc.png") or a local path. It yields the resource's server URL, its place in object storage and the
// path of its cached copy in the download folder.
//
// References that come from outside (server replies, messages, content) are parsed as Outside: their
// "?local=" part and absolute paths are ignored, ids that could name another folder ('/', '\', "..", NUL,
// a drive prefix) are refused, and a cache path that would leave its cache folder is given as "". Only
// the program's own references may point at local files.
class CResourceRef {
public:
    enum class Origin { Program, Outside };

    CResourceRef() = default;
    explicit CResourceRef(const char* text, Origin origin = Origin::Program);
    // type null or empty means "imfile".
    CResourceRef(const char* type, const char* id);

    // False when an outside text was refused; the reference is then empty.
    bool Parse(const char* text, Origin origin = Origin::Program);
    // Ids of files and images are kept in lower case.
    void SetId(const char* id);
    void SetCacheFolder(const char* folder) { m_strCacheFolder = folder ? folder : ""; }

    const std::string& GetType() const { return m_strType; }
    const std::string& GetId() const { return m_strId; }
    bool IsEmpty() const { return m_strId.empty() && m_strLocalPath.empty(); }
    std::string ToString() const;
    int GetServerKind() const;
    // "" when the kind has no server.
    std::string GetRemoteUrl() const;
    // download (may be null) becomes true for the server's download paths.
    std::string GetRemotePath(int sizeLevel, bool* download) const;
    // The bucket; key receives the object key.
    std::string GetStorageLocation(std::string* key, int sizeLevel) const;
    const char* GetFileKind() const;
    std::string GetExtension() const;
    std::string GetLocalPath() const;
    std::string GetCachePath(int sizeLevel) const;

private:
    struct Kind;
    const Kind& kind() const;
    std::string sizedId(int sizeLevel) const;

    std::string m_strType;
    std::string m_strId;
    std::string m_strLocalPath;
    std::string m_strCacheFolder;
    bool m_bOutside = false;
};
