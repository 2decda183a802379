/*
 * Recognises speech through a cloud service, either from a finished file in one signed request or
 * live while the recorder runs. In live use the recorder callback queues states and audio under
 * m_lock, OnTimer takes them up and posts full chunks, and OnChunkReply matches replies to chunks,
 * retries failed ones and reports text. Stop either drops everything or sends the last audio and
 * then polls until the recorded file is written. Results reach the owner through Report, and
 * m_nNextSequence below zero marks a live recording that has failed.
 */
#include "browser/vqJSSpeechRecognition.h"

#include "base/vqBase64.h"
#include "base/vqCloudApiSigner.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqIds.h"
#include "ui/common/vqSettingsDocumentServices.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

constexpr const char* kSentenceVersion = "2018-05-22";
// Replies above this size are not read.
constexpr size_t kMaxReplyBytes = 1 << 20;

// A plain pointer without a reference: create() points it at the newest object, and the destructor
// clears it.
vqJSSpeechRecognition*& current() {
    static vqJSSpeechRecognition* recognition = nullptr;
    return recognition;
}

std::string setting(const char* key) {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    vqJson* speech = settings ? settings->getObject("speech", false) : nullptr;
    return speech ? speech->getString(key, "") : "";
}

// A base URL of the settings, https when it names no scheme, without a trailing "/"; its host name
// (without the port) is what the requests are signed for.
struct Endpoint {
    std::string base;
    std::string host;
};

bool endpointOf(const char* key, Endpoint* out) {
    std::string url = setting(key);
    if (url.empty())
        return false;
    if (url.find("://") == std::string::npos)
        url = "https://" + url;
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    const size_t hostAt = url.find("://") + 3;
    const size_t end = url.find_first_of(":/", hostAt);
    out->host = url.substr(hostAt, end == std::string::npos ? std::string::npos : end - hostAt);
    out->base = url;
    return !out->host.empty();
}

// The application id goes into the request path unescaped, so PostChunk and StartLive accept
// digits only.
bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The file as Base64 and its byte count; false for an empty, unreadable or too large file.
bool readFileBase64(const std::string& path, std::string* data, std::string* length) {
    VQFILE* file = vq_fopen(path.c_str(), "rb");
    if (!file) {
        *length += "0";
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char block[64 * 1024];
    bool tooLarge = false;
    while (true) {
        const int64_t got = vq_fread(block, 1, sizeof(block), file);
        if (got <= 0)
            break;
        // Tested before the block is added, so the buffer never grows beyond the limit.
        if (static_cast<int64_t>(bytes.size()) + got > vqJSSpeechRecognition::kMaxFileBytes) {
            tooLarge = true;
            break;
        }
        bytes.insert(bytes.end(), block, block + got);
    }
    vq_fclose(file);
    if (tooLarge || bytes.empty())
        return false;
    // Goes in as the raw byte count and comes back as the length of the Base64 text. The reported
    // length stays the raw count: 3 bytes give "3" beside 4 characters of data.
    int size = static_cast<int>(bytes.size());
    char* encoded = vq_base64_encode(bytes.data(), &size);
    if (!encoded)
        return false;
    data->append(encoded, static_cast<size_t>(size));
    std::free(encoded);
    *length += std::to_string(bytes.size());
    return true;
}

// A reply that is missing, empty or above 1048576 bytes is refused before any parsing.
bool parseReply(vqHttpResponse* response, vqJson* out) {
    return response && !response->body.empty() && response->body.size() <= kMaxReplyBytes &&
           out->parse(response->body.c_str());
}

cocos2d::CCScheduler* scheduler() {
    return cocos2d::CCDirector::sharedDirector()->getScheduler();
}

}  // namespace

vqJSSpeechRecognition* vqJSSpeechRecognition::create() {
    auto* recognition = new vqJSSpeechRecognition();
    // The caller must retain the object to keep it beyond the next drain of the pool.
    recognition->autorelease();
    current() = recognition;
    return recognition;
}

vqJSSpeechRecognition::~vqJSSpeechRecognition() {
    // The recorder, the scheduler and the HTTP client may each hold this object's address as their
    // target, so all three are told to let go before the memory is freed.
    Stop(true);
    scheduler()->unscheduleAllForTarget(this);
    if (CVQHttpClient* client = GetApiServerServices().GetOutsidePageClient())
        client->CancelRequestsOf(this);
    // A newer object may have become the current one; it must stay.
    if (current() == this)
        current() = nullptr;
}

vqJSSpeechRecognition* vqJSSpeechRecognition::GetCurrent() {
    return current();
}

void vqJSSpeechRecognition::TakeOwner(cocos2d::CCObject* owner, ResultCallback callback) {
    // The new owner is retained before the old one is released: when both are the same object,
    // releasing first could destroy it.
    if (owner)
        owner->retain();
    ReleaseOwner();
    m_pOwner = owner;
    m_callback = std::move(callback);
    // Each utterance gets a new id of 16 characters, by which OnChunkReply tells its replies from
    // those of an earlier one.
    m_strVoiceId = MakeRandomMd5Id().substr(0, 16);
}

void vqJSSpeechRecognition::ReleaseOwner() {
    if (m_pOwner)
        m_pOwner->release();
    m_pOwner = nullptr;
    m_callback = nullptr;
}

void vqJSSpeechRecognition::Report(int code, const std::string& text) {
    // Only this object still holds the owner: nobody is left to hear it.
    if (!m_pOwner || !m_callback || m_pOwner->retainCount() <= 1)
        return;
    // The callback may start or stop a recognition, which replaces m_callback, or let go of this
    // object. The copy and the extra reference keep both alive until it returns.
    ResultCallback callback = m_callback;
    retain();
    callback(code, text);
    release();
}

bool vqJSSpeechRecognition::RecogniseFile(const std::string& path, cocos2d::CCObject* owner, ResultCallback callback) {
    Endpoint endpoint;
    const std::string secretId = setting("cloud_secret_id");
    const std::string secretKey = setting("cloud_secret_key");
    CVQHttpClient* client = GetApiServerServices().GetOutsidePageClient();
    // Checked before TakeOwner, so a refusal here leaves the present owner and utterance as they
    // were. Later failures release the new owner again.
    if (!client || secretId.empty() || secretKey.empty() || !endpointOf("recognition_endpoint", &endpoint))
        return false;
    TakeOwner(owner, std::move(callback));
    vqCloudApiSigner::Params params{{"Action", "SentenceRecognition"}, {"Version", kSentenceVersion},
                                    {"ProjectId", "0"},   {"Region", "ap-beijing"},
                                    {"SubServiceType", "2"}, {"EngSerViceType", "8k"},
                                    {"SourceType", "1"},  {"VoiceFormat", "mp3"},
                                    {"UsrAudioKey", m_strVoiceId}};
    // The audio has to be in the map before Sign, so that the signature can cover it.
    if (!readFileBase64(path, &params["Data"], &params["DataLen"])) {
        ReleaseOwner();
        return false;
    }
    vqCloudApiSigner::Sign("POST", endpoint.host, secretId, secretKey, static_cast<int64_t>(std::time(nullptr)),
                           &params);
    // Encoded after Sign, which gets the map by pointer and can add to it.
    const std::string body = vqCloudApiSigner::Encode(params);
    vqHttpRequest* request = client->NewRequest((endpoint.base + "/").c_str());
    if (!request) {
        ReleaseOwner();
        return false;
    }
    request->method = vqHttpRequest::POST;
    request->setHeader("Content-Type", "application/x-www-form-urlencoded");
    request->setRawBody(body.data(), static_cast<int>(body.size()));
    request->hideData = true;
    request->sessionCookie = false;
    request->wantResponse = true;
    if (!client->Enqueue(request, this, httpresponse_selector(vqJSSpeechRecognition::OnSentenceReply), nullptr,
                         CVQHttpClient::kQueueNormal, false)) {
        ReleaseOwner();
        return false;
    }
    return true;
}

void vqJSSpeechRecognition::OnSentenceReply(int status, vqHttpResponse* response, void*) {
    if (status != 200) {
        // The error body is passed on as the text, cut to kMaxReplyBytes; without a response the
        // text is empty.
        Report(kFailed, response ? response->body.substr(0, kMaxReplyBytes) : std::string());
        return;
    }
    vqJson reply;
    vqJson* answer = parseReply(response, &reply) ? reply.getObject("Response", false) : nullptr;
    if (!answer) {
        Report(kFailed, "bad result format!");
        return;
    }
    Report(kFinal, answer->getString("Result", ""));
}

bool vqJSSpeechRecognition::StartLive(cocos2d::CCObject* owner, ResultCallback callback) {
    Endpoint endpoint;
    // Tests the settings before the recorder is started. The values are not kept: PostChunk reads
    // them again for each chunk.
    if (setting("cloud_secret_id").empty() || setting("cloud_secret_key").empty() ||
        !isDigits(setting("cloud_app_id")) || !endpointOf("recognition_stream_endpoint", &endpoint)) {
        return false;
    }
    {
        // Emptied before the recorder starts, because its callback appends to both queues and
        // numbers chunks from m_nNextSequence.
        CAutoLock lock(m_lock);
        m_recorderStates.clear();
        m_chunks.clear();
        m_nNextSequence = 0;
    }
    TakeOwner(owner, std::move(callback));
    m_nHighestAnswered = -1;
    if (!GetPlatformInterface().StartVoiceRecord(1, 8000, 16, true, 1, &vqJSSpeechRecognition::OnRecorderData, this)) {
        ReleaseOwner();
        return false;
    }
    m_bRecording = true;
    scheduler()->scheduleSelector(schedule_selector(vqJSSpeechRecognition::OnTimer), this, kTickSeconds, false);
    return true;
}

// Only files the state and the bytes under the lock; reports and requests are left to OnTimer,
// which the scheduler runs.
void vqJSSpeechRecognition::OnRecorderData(void* self, int kind, const void* data, int length) {
    auto* recognition = static_cast<vqJSSpeechRecognition*>(self);
    CAutoLock lock(recognition->m_lock);
    recognition->m_recorderStates.push_back(kind);
    if (kind == 3 && recognition->m_bStreamWhileRecording && data && length > 0)
        recognition->AppendAudio(static_cast<const unsigned char*>(data), length);
}

void vqJSSpeechRecognition::AppendAudio(const unsigned char* data, int length) {
    // Under the lock. After an error nothing more is collected.
    if (m_nNextSequence < 0)
        return;
    // Audio is cut at chunk borders: if the last chunk has room for 100 bytes and 150 arrive, 100
    // fill it and 50 open the next. A chunk is opened only while bytes remain, so none is queued
    // empty.
    while (length > 0) {
        if (m_chunks.empty() || static_cast<int>(m_chunks.back().bytes.size()) >= kChunkBytes) {
            Chunk chunk;
            chunk.sequence = m_nNextSequence++;
            chunk.bytes.reserve(kChunkBytes);
            m_chunks.push_back(std::move(chunk));
        }
        std::vector<unsigned char>& bytes = m_chunks.back().bytes;
        const int room = kChunkBytes - static_cast<int>(bytes.size());
        const int taken = length < room ? length : room;
        bytes.insert(bytes.end(), data, data + taken);
        data += taken;
        length -= taken;
    }
}

void vqJSSpeechRecognition::OnTimer(float) {
    // With no state waiting the tick counts as state 3, so full chunks still go out. At most one
    // state is taken per tick, which keeps their order.
    int state = 3;
    bool sending = false;
    {
        CAutoLock lock(m_lock);
        if (!m_recorderStates.empty()) {
            state = m_recorderStates.front();
            m_recorderStates.erase(m_recorderStates.begin());
        }
        sending = m_nNextSequence >= 0;
    }
    if (state == kStarted || state == kFailed) {
        if (state == kFailed) {
            CAutoLock lock(m_lock);
            // From here on AppendAudio collects nothing and the timer sends nothing.
            m_nNextSequence = -1;
        }
        Report(state, std::string());
    } else if (state == 2) {
        // The recorder ended on its own (another recording took it): what was heard is the sentence.
        m_bRecording = false;
        scheduler()->unscheduleSelector(schedule_selector(vqJSSpeechRecognition::OnTimer), this);
        if (m_bStreamWhileRecording && sending)
            SendNextChunk(true);
    } else if (state == 3 && m_bStreamWhileRecording && sending) {
        SendNextChunk(false);
    }
}

// Without final, only a full front chunk is sent. With final, all waiting audio goes out as one
// chunk under the first one's number: waiting chunks 4 and 5 become a single last chunk 4.
void vqJSSpeechRecognition::SendNextChunk(bool final) {
    std::unique_ptr<Chunk> taken;
    {
        CAutoLock lock(m_lock);
        if (!m_chunks.empty() && (final || static_cast<int>(m_chunks.front().bytes.size()) >= kChunkBytes)) {
            // Moved out of the queue so that the request is built and posted without holding the
            // lock the recorder callback needs.
            taken = std::make_unique<Chunk>(std::move(m_chunks.front()));
            m_chunks.pop_front();
            if (final) {
                taken->final = true;
                for (Chunk& rest : m_chunks)
                    taken->bytes.insert(taken->bytes.end(), rest.bytes.begin(), rest.bytes.end());
                m_chunks.clear();
            }
        }
    }
    if (taken) {
        // Read now, because the chunk is moved away in the next statement.
        const bool wasFinal = taken->final;
        if (!PostChunk(std::move(*taken)) && wasFinal)
            Report(kFailed, std::string());
    } else if (final) {
        // Nothing is left to post, so no reply would bring the closing result; an empty one is
        // reported instead.
        Report(kFinal, std::string());
    }
}

bool vqJSSpeechRecognition::PostChunk(Chunk chunk) {
    Endpoint endpoint;
    const std::string secretId = setting("cloud_secret_id");
    const std::string secretKey = setting("cloud_secret_key");
    const std::string appId = setting("cloud_app_id");
    CVQHttpClient* client = GetApiServerServices().GetOutsidePageClient();
    if (!client || secretId.empty() || secretKey.empty() || !isDigits(appId) ||
        !endpointOf("recognition_stream_endpoint", &endpoint)) {
        return false;
    }
    const unsigned now = static_cast<unsigned>(std::time(nullptr));
    char query[1024];
    // The names stand in alphabetical order, and this exact text is both signed and sent. The
    // request expires 3600 seconds after its timestamp, and the nonce is padded to four digits, so
    // 42 becomes 0042.
    std::snprintf(query, sizeof(query),
                  "end=%u&engine_model_type=8k_0&expired=%u&nonce=%04u&res_type=0&result_text_format=0&secretid=%s"
                  "&seq=%u&source=0&sub_service_type=1&timeout=2000&timestamp=%u&voice_format=1&voice_id=%s",
                  chunk.final ? 1u : 0u, now + 3600u, static_cast<unsigned>(vqCloudApiSigner::Nonce()) % 10000u,
                  vq_url_encode_rfc3986(secretId).c_str(), static_cast<unsigned>(chunk.sequence), now,
                  m_strVoiceId.c_str());
    const std::string path = "/asr/v1/" + appId + "?" + query;
    // The signed text is the method, the bare host name and the path with its query. Path and
    // query must match the requested URL character for character.
    const std::string signature = vqCloudApiSigner::HmacSha1Base64("POST" + endpoint.host + path, secretKey);
    const std::string header = "Authorization: " + signature;
    // Identifies this posting in m_sent and travels as the user data. The sequence number would
    // not do, since retries and later recordings use the same ones again.
    const int number = ++m_nRequestCounter;
    chunk.attempts += 1;
    const std::vector<unsigned char>& bytes = chunk.bytes;
    const bool queued = client->RequestWithHeaders((endpoint.base + path).c_str(), this,
                                                   reinterpret_cast<void*>(static_cast<intptr_t>(number)),
                                                   header.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    // Moved only now, because bytes refers into the chunk until the request has been made.
    if (queued)
        m_sent.emplace(number, std::move(chunk));
    return queued;
}

void vqJSSpeechRecognition::OnChunkReply(int status, vqHttpResponse* response, void* userData) {
    // Stop empties m_sent when it cancels, so replies that come after that end here.
    const auto found = m_sent.find(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    if (found == m_sent.end())
        return;
    Chunk chunk = std::move(found->second);
    m_sent.erase(found);
    vqJson reply;
    const bool parsed = status == 200 && parseReply(response, &reply);
    // A reply for an utterance this object no longer recognises only frees its chunk.
    if (m_strVoiceId.empty() || (parsed && reply.findNode("voice_id", false) &&
                                 m_strVoiceId != reply.getString("voice_id", ""))) {
        return;
    }
    if (status != 200) {
        // A failed last chunk is reported at once; others go back to the queue until RequeueChunk
        // refuses them, which ends the whole recording.
        if (chunk.final) {
            Report(kFailed, std::string());
        } else if (!RequeueChunk(std::move(chunk))) {
            {
                CAutoLock lock(m_lock);
                m_nNextSequence = -1;
                m_chunks.clear();
            }
            Report(kFailed, std::string());
        }
        return;
    }
    const int code = parsed ? reply.getInt("code", -1) : -1;
    int result = kFailed;
    std::string text;
    // Stands above ordinary sequence numbers: after an error reply, later partial results rank
    // lower and are not reported.
    int sequence = 65535;
    if (code == 0) {
        result = chunk.final ? kFinal : kPartial;
        text = reply.getString("text", "");
        sequence = reply.getInt("seq", 65535);
    }
    const bool ignorable = code == 101 || code == 112;
    // These two codes leave the highest number alone and are reported only for the last chunk, as
    // kFailed.
    if (ignorable)
        sequence = -1;
    if (sequence > m_nHighestAnswered)
        m_nHighestAnswered = sequence;
    // Partial results that arrive late are dropped: after the reply for 2, one for 1 is not
    // reported. The last chunk's reply is reported whatever its number.
    if (chunk.final || (!ignorable && sequence >= m_nHighestAnswered))
        Report(result, text);
}

bool vqJSSpeechRecognition::RequeueChunk(Chunk chunk) {
    // A missing or non-numeric setting reads as 0 and gives the default. With a limit of 3, a
    // chunk is queued again after its first and second posting and refused after the third.
    int attempts = std::atoi(setting("recognition_chunk_attempts").c_str());
    if (attempts <= 0)
        attempts = kDefaultChunkAttempts;
    if (chunk.attempts >= attempts)
        return false;
    CAutoLock lock(m_lock);
    // The recording has already failed: the chunk is dropped, and true keeps the caller from
    // reporting a second failure.
    if (m_nNextSequence < 0)
        return true;
    // Goes back in sequence order: with 5 and 6 waiting, chunk 4 returns to the front and is the
    // next one sent. It is already full, so AppendAudio adds nothing to it.
    auto at = m_chunks.begin();
    while (at != m_chunks.end() && at->sequence < chunk.sequence)
        ++at;
    m_chunks.insert(at, std::move(chunk));
    return true;
}

bool vqJSSpeechRecognition::Stop(bool cancel) {
    // Noted before the flag is cleared: stopping without a running recording takes the same path
    // as a cancel.
    const bool wasRecording = m_bRecording;
    if (m_bRecording) {
        CPlatformInterface& platform = GetPlatformInterface();
        if (cancel) {
            platform.CancelVoiceRecord();
        } else {
            std::string path;
            platform.StopVoiceRecord(&path);
        }
        scheduler()->unscheduleSelector(schedule_selector(vqJSSpeechRecognition::OnTimer), this);
    }
    m_bRecording = false;
    if (cancel || !wasRecording) {
        scheduler()->unscheduleSelector(schedule_selector(vqJSSpeechRecognition::OnRecordFinished), this);
        {
            CAutoLock lock(m_lock);
            m_chunks.clear();
            m_recorderStates.clear();
        }
        m_sent.clear();
        ReleaseOwner();
        // With an empty id, OnChunkReply ignores whatever still arrives.
        m_strVoiceId.clear();
    } else {
        // Owner, voice id and m_sent stay in place on this path, because the last chunk's reply
        // and the file are still to be reported.
        bool sending = false;
        {
            CAutoLock lock(m_lock);
            sending = m_nNextSequence >= 0;
        }
        if (m_bStreamWhileRecording && sending)
            SendNextChunk(true);
        scheduler()->scheduleSelector(schedule_selector(vqJSSpeechRecognition::OnRecordFinished), this,
                                      kFileTickSeconds, false);
    }
    {
        // Reset only after the last chunk is handled, since the failure mark was needed to decide
        // whether to send it.
        CAutoLock lock(m_lock);
        m_nNextSequence = 0;
    }
    m_nHighestAnswered = -1;
    return true;
}

void vqJSSpeechRecognition::OnRecordFinished(float) {
    int percent = -1;
    std::string path;
    float seconds = 0;
    if (!GetPlatformInterface().GetVoiceEncodeProgress(&percent, &path, &seconds))
        percent = -1;
    // From 0 to 99 the file is still being written: progress is reported and the next tick asks
    // again. A failed query counts as -1 and ends the polling with kFileFailed.
    if (percent >= 0 && percent < 100) {
        ReportFile(kFileWriting, std::string(), 0);
        return;
    }
    scheduler()->unscheduleSelector(schedule_selector(vqJSSpeechRecognition::OnRecordFinished), this);
    std::string name;
    int code = kFileFailed;
    if (percent >= 100 && !path.empty()) {
        int size = 0;
        if (GetAppFolderServices().DupFileToDownloadDir(path, &name, &size, "imfile", false))
            code = kFileCopied;
    }
    // The recorder's file is removed whether or not the copy was made.
    if (!path.empty())
        vq_remove(path.c_str());
    ReportFile(code, code == kFileCopied ? name : std::string(), seconds);
}

void vqJSSpeechRecognition::ReportFile(int code, const std::string& name, float seconds) {
    vqJson file;
    file.setStdString("res", name);
    file.setStdString("name", name);
    // Without a name the two numbers are left out. The duration is in milliseconds, so 2.5 seconds
    // become 2500.
    if (!name.empty()) {
        file.setInt("length", 0);
        file.setInt("duration", static_cast<int>(seconds * 1000));
    }
    std::string text;
    file.toString(&text);
    Report(code, text);
}
