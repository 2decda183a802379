// The speech server: the clip of a text read aloud, synthesised by flite on its first request and kept in
// the database, the clips by file name, and the preload list of clips to keep ready. Clip names are made
// here; a request names a clip only by a name that the table holds. Synthesis is for signed-in users (a class
// board's device account too) and bounded: a text is read aloud within a few seconds, and the clips made on
// request are a cache of a bounded size, the oldest giving way.

#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_slt(const char* voxdir);
}

#include <cstdint>
#include <mutex>
#include <string>

namespace demo {
namespace {

constexpr const char* kClipPrefix = "/rest/speech/";
// About two minutes of speech, some seconds of synthesis and a few megabytes of clip.
constexpr size_t kMaxTextBytes = 2000;
// The clips made on request together, unless the settings ("speech_store_bytes") say otherwise.
constexpr int64_t kDefaultStoreBytes = int64_t{64} << 20;
constexpr int kClipType = 1;

void appendLittleEndian(std::string* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The text read aloud as a 16-bit PCM WAV file; empty when the synthesiser made nothing.
std::string synthesise(const std::string& text) {
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    static cst_voice* voice = [] {
        flite_init();
        return register_cmu_us_slt(nullptr);
    }();
    cst_wave* wave = voice ? flite_text_to_wave(text.c_str(), voice) : nullptr;
    if (!wave || wave->num_samples <= 0) {
        delete_wave(wave);
        return std::string();
    }
    const uint32_t channels = static_cast<uint32_t>(wave->num_channels);
    const uint32_t rate = static_cast<uint32_t>(wave->sample_rate);
    const uint32_t dataBytes = static_cast<uint32_t>(wave->num_samples) * channels * 2;
    std::string file = "RIFF";
    appendLittleEndian(&file, 36 + dataBytes, 4);
    file += "WAVEfmt ";
    appendLittleEndian(&file, 16, 4);
    appendLittleEndian(&file, 1, 2);
    appendLittleEndian(&file, channels, 2);
    appendLittleEndian(&file, rate, 4);
    appendLittleEndian(&file, rate * channels * 2, 4);
    appendLittleEndian(&file, channels * 2, 2);
    appendLittleEndian(&file, 16, 2);
    file += "data";
    appendLittleEndian(&file, dataBytes, 4);
    file.append(reinterpret_cast<const char*>(wave->samples), dataBytes);
    delete_wave(wave);
    return file;
}

DemoReply clipReply(const std::string& text, const std::string& file) {
    vqJson body;
    body.setStdString("text", text);
    body.setStdString("audio", file);
    body.setInt("type", kClipType);
    return JsonReply(body);
}

// The oldest clips made on request give way until the newest of them fit the store; preloaded ones stay.
void keepWithinStore(DemoContext& context) {
    const std::string setting = context.db.meta("speech_store_bytes");
    const int64_t store = setting.empty() ? kDefaultStoreBytes : DemoDatabase::toInt(setting);
    context.db.run("DELETE FROM speech_clips WHERE rowid IN (SELECT rowid FROM (SELECT rowid, SUM(length(data)) "
                   "OVER (ORDER BY rowid DESC) AS kept FROM speech_clips WHERE preload = 0) WHERE kept > ?)",
                   {store});
}

DemoReply textVoice(const DemoRequest& request, DemoContext& context) {
    vqJson asked;
    const std::string text = asked.parse(request.body.c_str()) ? asked.getString("text", "") : "";
    if (text.empty() || text.size() > kMaxTextBytes)
        return ErrorReply(kResultBadRequest, "A text of 1 to 2000 bytes is read aloud.");
    std::string file = context.db.selectOne("SELECT file FROM speech_clips WHERE text = ?", {text});
    if (!file.empty())
        return clipReply(text, file);
    const std::string clip = synthesise(text);
    if (clip.empty())
        return ErrorReply(kResultBadRequest, "This text cannot be read aloud.");
    // Named after the text, so that two askers of one text meet in one clip.
    char digest[41] = {0};
    vq_sha1_hex(text.data(), static_cast<int>(text.size()), digest);
    file = "clip-" + std::string(digest, 20) + ".wav";
    if (!context.db.run("INSERT OR IGNORE INTO speech_clips(file, text, type, data) VALUES(?, ?, ?, ?)",
                        {file, text, int64_t{kClipType}, clip}))
        return ErrorReply(kResultBadRequest, "The clip could not be kept.");
    keepWithinStore(context);
    return clipReply(text, file);
}

DemoReply preloadList(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.setInt("version", static_cast<int>(DemoDatabase::toInt(context.db.meta("speech_preload_version"))));
    body.appendArrayNode("list", nullptr);
    AppendRows(&body, "list",
               context.db.select("SELECT text, file, type FROM speech_clips WHERE preload = 1 ORDER BY file"),
               {{"text"}, {"audio"}, {"type", DemoColumn::Int}});
    return JsonReply(body);
}

// A seeded preload clip is synthesised when it is first fetched.
DemoReply clip(const DemoRequest& request, DemoContext& context) {
    const std::string file = request.path.substr(std::string(kClipPrefix).size());
    DbRows rows = context.db.select("SELECT text, data FROM speech_clips WHERE file = ?", {file});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "No such clip.", 404);
    std::string data = std::move(rows[0][1]);
    if (data.empty()) {
        data = synthesise(rows[0][0]);
        if (data.empty() || !context.db.run("UPDATE speech_clips SET data = ? WHERE file = ?", {data, file}))
            return ErrorReply(kResultNotFound, "No such clip.", 404);
    }
    DemoReply reply;
    reply.contentType = "audio/wav";
    reply.headers.emplace_back("Accept-Ranges", "bytes");
    reply.body = std::move(data);
    return reply;
}

}  // namespace

void AddSpeechRoutes(DemoRouter& router) {
    router.add("POST", "/speech/voice/getTextVoice", DemoAccess::Session, textVoice);
    router.add("POST", "/speech/voice/getPreloadVoiceList", DemoAccess::Public, preloadList);
    router.addPrefix("GET", kClipPrefix, DemoAccess::Public, clip);
    router.addPrefix("HEAD", kClipPrefix, DemoAccess::Public, clip);
}

}  // namespace demo
