/*
 * Keeps an index of speech clips in memory as a vector sorted by hash and text, and converts it to
 * and from a small binary file. Load fills it through Parse; lookups and changes go through the
 * binary search in Find, and Save writes the result of Serialize. Changes set m_dirty, which
 * decides whether Save touches the disk. Parse and Serialize must agree on field order and widths.
 */
#include "platform/win/speech/vqSpeechVoiceCache.h"

#include "base/vqText.h"
#include "os/AtomicFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

constexpr int32_t kFormat = 1;
constexpr size_t kHeaderBytes = 16;
constexpr int64_t kKeepSeconds = 518400;  // six days
constexpr int64_t kTouchSeconds = 3600;

// The text breaks ties, so two texts with the same hash remain separate records.
bool Before(const vqVoiceClip& a, uint32_t hash, const std::string& text) {
    return a.hash != hash ? a.hash < hash : a.text < text;
}

uint32_t HashOf(const std::string& text) {
    return vq_string_hash(text.c_str(), static_cast<int>(text.size()));
}

// Reads little-endian values and NUL-ended strings, never past the end.
class Reader {
public:
    // Only a view is kept, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    template <typename T>
    bool Value(T* out) {
        // m_at never exceeds the size, so the subtraction cannot wrap.
        if (m_bytes.size() - m_at < sizeof(T))
            return false;
        // Assembled unsigned, lowest byte first: 01 02 00 00 gives 1 + 2 x 256 = 513.
        typename std::make_unsigned<T>::type v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<decltype(v)>(static_cast<unsigned char>(m_bytes[m_at + i])) << (8 * i);
        m_at += sizeof(T);
        *out = static_cast<T>(v);
        return true;
    }
    bool Text(std::string* out) {
        int32_t n = 0;
        // The stored length includes the NUL: "ab" has length 3 and an empty text 1, so 0 is
        // refused.
        if (!Value(&n) || n < 1 || static_cast<size_t>(n) > m_bytes.size() - m_at || m_bytes[m_at + n - 1] != '\0')
            return false;
        out->assign(m_bytes.data() + m_at, static_cast<size_t>(n - 1));
        m_at += static_cast<size_t>(n);
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    std::string_view m_bytes;
    size_t m_at = 0;
};

template <typename T>
void Put(std::string* out, T value) {
    auto v = static_cast<typename std::make_unsigned<T>::type>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutText(std::string* out, const std::string& text) {
    Put<int32_t>(out, static_cast<int32_t>(text.size() + 1));
    out->append(text);
    out->push_back('\0');
}

}  // namespace

vqSpeechVoiceCache::vqSpeechVoiceCache(Clock now) : m_now(std::move(now)) {}

bool vqSpeechVoiceCache::Parse(std::string_view bytes) {
    // Cleared before anything is read, so each failing return leaves an empty, unchanged cache.
    m_records.clear();
    m_version = 0;
    m_dirty = false;
    Reader reader(bytes);
    int32_t format = 0, version = 0, reserved1 = 0, reserved2 = 0;
    if (bytes.size() < kHeaderBytes || !reader.Value(&format) || !reader.Value(&version) ||
        !reader.Value(&reserved1) || !reader.Value(&reserved2) || format != kFormat || reserved1 != 0 ||
        reserved2 != 0)
        return false;
    const int64_t now = m_now();
    // Collected apart from m_records, so a record broken off halfway discards the whole file
    // rather than leaving part of it.
    std::vector<vqVoiceClip> records;
    while (!reader.AtEnd()) {
        vqVoiceClip clip;
        int32_t preload = 0, type = 0;
        if (!reader.Value(&clip.hash) || !reader.Text(&clip.text) || !reader.Text(&clip.file) ||
            !reader.Value(&preload) || !reader.Value(&type) || !reader.Value(&clip.created) ||
            !reader.Value(&clip.lastUsed))
            return false;
        clip.preload = preload;
        clip.type = type;
        // A clip used exactly 518400 seconds ago is kept. Dropping one does not set m_dirty, so it
        // stays in the file until another change is saved.
        if (clip.preload != 0 || clip.lastUsed >= now - kKeepSeconds)
            records.push_back(std::move(clip));
    }
    // Lookups search by hash and text: a file written in another order is put in order.
    std::sort(records.begin(), records.end(),
              [](const vqVoiceClip& a, const vqVoiceClip& b) { return Before(a, b.hash, b.text); });
    m_records = std::move(records);
    m_version = version;
    return true;
}

// The header is four 32-bit values, 16 bytes. A record with text "hi" and file "a" takes 4 + 7 + 6
// + 4 + 4 + 8 + 8 = 41 bytes.
std::string vqSpeechVoiceCache::Serialize() const {
    std::string out;
    Put<int32_t>(&out, kFormat);
    Put<int32_t>(&out, m_version);
    Put<int32_t>(&out, 0);
    Put<int32_t>(&out, 0);
    for (const vqVoiceClip& clip : m_records) {
        Put<uint32_t>(&out, clip.hash);
        PutText(&out, clip.text);
        PutText(&out, clip.file);
        Put<int32_t>(&out, clip.preload);
        Put<int32_t>(&out, clip.type);
        Put<int64_t>(&out, clip.created);
        Put<int64_t>(&out, clip.lastUsed);
    }
    return out;
}

bool vqSpeechVoiceCache::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields no bytes, which Parse refuses for lack of a header.
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return Parse(bytes);
}

bool vqSpeechVoiceCache::Save(const std::string& path) {
    if (!m_dirty)
        return true;
    std::error_code ignored;
    // A failure here is not reported by itself; the write below then fails and returns false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::string error;
    if (os::AtomicFile::write(path, Serialize(), 0600, os::AtomicFile::Replace::Always, &error) !=
        os::AtomicFile::Result::Written)
        return false;
    // Cleared only after a successful write, so a failed Save is tried again by the next one.
    m_dirty = false;
    return true;
}

// Gives the first record not ordered before the key, which may be another text or the end. Callers
// must compare hash and text; AddRecord also uses it as the insertion point.
std::vector<vqVoiceClip>::iterator vqSpeechVoiceCache::Find(uint32_t hash, const std::string& text) {
    return std::lower_bound(m_records.begin(), m_records.end(), std::make_pair(hash, &text),
                            [](const vqVoiceClip& a, const std::pair<uint32_t, const std::string*>& key) {
                                return Before(a, key.first, *key.second);
                            });
}

const vqVoiceClip* vqSpeechVoiceCache::Lookup(const std::string& text) {
    const uint32_t hash = HashOf(text);
    auto found = Find(hash, text);
    if (found == m_records.end() || found->hash != hash || found->text != text)
        return nullptr;
    const int64_t now = m_now();
    // Touching at most about once an hour keeps frequent lookups from forcing a rewrite each time.
    // With lastUsed 10000, a lookup at 13600 changes nothing and one at 13601 does.
    if (found->lastUsed < now - kTouchSeconds) {
        found->lastUsed = now;
        m_dirty = true;
    }
    // Points into m_records, so it is valid only until records are added, removed or parsed again.
    return &*found;
}

void vqSpeechVoiceCache::AddRecord(const std::string& text, const std::string& file, int type, bool preload) {
    const uint32_t hash = HashOf(text);
    auto found = Find(hash, text);
    const int64_t now = m_now();
    if (found != m_records.end() && found->hash == hash && found->text == text) {
        // An ordinary clip never replaces a known one, and between two preload clips the first
        // stays.
        if (!preload || found->preload != 0)
            return;
        found->file = file;
        found->type = type;
        found->preload = 1;
        found->created = now;
        found->lastUsed = now;
        m_dirty = true;
        return;
    }
    vqVoiceClip clip{hash, text, file, preload ? 1 : 0, type, now, now};
    // Inserting at the place Find gave keeps the order without sorting again.
    m_records.insert(found, std::move(clip));
    m_dirty = true;
}

void vqSpeechVoiceCache::RemoveRecord(const std::string& text) {
    const uint32_t hash = HashOf(text);
    auto found = Find(hash, text);
    if (found == m_records.end() || found->hash != hash || found->text != text)
        return;
    m_records.erase(found);
    m_dirty = true;
}

void vqSpeechVoiceCache::ReplacePreload(int version, const std::vector<vqVoiceClip>& list) {
    m_version = version;
    // The old preload records must go first, or AddRecord would keep their old file names for
    // texts that are also in the new list.
    std::erase_if(m_records, [](const vqVoiceClip& clip) { return clip.preload != 0; });
    // The hash and times in the list are not used; AddRecord works them out anew.
    for (const vqVoiceClip& clip : list)
        AddRecord(clip.text, clip.file, clip.type, true);
    m_dirty = true;
}
