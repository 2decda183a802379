#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One known clip of the speech server.
struct vqVoiceClip {
    uint32_t hash = 0;  // vq_string_hash of the text
    std::string text;
    std::string file;  // the clip's name on the server
    int preload = 0;   // 1 for clips of the preload list
    int type = 0;
    int64_t created = 0;
    int64_t lastUsed = 0;
};

// The index of the clips the speech server made ("speechvoice/settings.dat"), kept sorted by hash and
// then by the text's bytes. Time comes from the clock, in seconds since 1970.
class vqSpeechVoiceCache {
public:
    using Clock = std::function<int64_t()>;
    explicit vqSpeechVoiceCache(Clock now);

    // The file's bytes: format 1, little-endian. Records unused for more than six days are dropped
    // unless they are preload records. False for an unreadable file, which leaves the cache empty.
    bool Parse(std::string_view bytes);
    std::string Serialize() const;
    // A missing or unreadable file starts an empty cache.
    bool Load(const std::string& path);
    // Writes only when something changed; the old file stays when it cannot be written.
    bool Save(const std::string& path);

    // A record used more than an hour ago is touched.
    const vqVoiceClip* Lookup(const std::string& text);
    // A known text is replaced only by a preload clip, and only when it is not one already.
    void AddRecord(const std::string& text, const std::string& file, int type, bool preload);
    // A clip that cannot be played is forgotten.
    void RemoveRecord(const std::string& text);
    // A new preload list: every earlier preload record goes, the others stay.
    void ReplacePreload(int version, const std::vector<vqVoiceClip>& list);

    int Version() const { return m_version; }
    bool IsDirty() const { return m_dirty; }
    const std::vector<vqVoiceClip>& Records() const { return m_records; }

private:
    std::vector<vqVoiceClip>::iterator Find(uint32_t hash, const std::string& text);

    Clock m_now;
    std::vector<vqVoiceClip> m_records;
    int m_version = 0;
    bool m_dirty = false;
};
