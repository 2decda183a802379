/*
 * Holds what the evaluating recorders share: the request's parameters, the JSON messages posted to
 * the application, and a process-wide set of recording paths. A captured block goes through
 * RecordAndReport, which records it and posts its volume; FinalMessage builds the closing message
 * as text for the caller to post.
 */
#include "platform/win/devices/CVoiceRecordTest.h"

#include "base/vqJson.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <mutex>
#include <set>

namespace {

// A local static is built on first use, even when threads race for it.
std::mutex& recordingsLock() {
    static std::mutex lock;
    return lock;
}

std::set<std::string>& ownRecordings() {
    static std::set<std::string> paths;
    return paths;
}

}  // namespace

bool CVoiceRecordTest::Init(vqJson& /*params*/) {
    return true;
}

bool CVoiceRecordTest::SetParams(vqJson& params) {
    m_type = params.getString("type", "");
    m_language = params.getString("language", "");
    m_text = params.getString("text", "");
    return true;
}

void CVoiceRecordTest::PostEvaluationMessage(const std::string& json) {
    GetReturnBufServices().PostReturnBuf(kEvaluationMessage, 0, 0, 0, static_cast<int>(json.size()),
                                         json.c_str());
}

// An empty result leaves its key out; the other keys are always present.
std::string CVoiceRecordTest::FinalMessage(const std::string& result, int rettype, int code,
                                           const std::string& audioPath, const std::string& language) {
    vqJson message;
    if (!result.empty())
        message.setStdString("result", result);
    message.setInt("rettype", rettype);
    message.setInt("status", kFinal);
    message.setInt("code", code);
    message.setStdString("audio", audioPath);
    message.setString("audioType", "mp3");
    message.setStdString("language", language);
    std::string text;
    message.toString(&text);
    return text;
}

void CVoiceRecordTest::RecordAndReport(const uint8_t* block, int length) {
    // The qualified call skips virtual dispatch, so an override of OnBuffer can call this function
    // without recursing.
    CVoiceRecord::OnBuffer(block, length);
    float time = 0;
    int level = 0;
    GetLevel(&time, &level);
    // Integer division scales the level: 2550 gives 25, and the -1 of an empty queue gives 0.
    PostEvaluationMessage("{\"status\":0,\"code\":0,\"volume\":" + std::to_string(level / 100) + "}");
}

void CVoiceRecordTest::NoteOwnRecording(const std::string& path) {
    if (path.empty())
        return;
    std::lock_guard<std::mutex> hold(recordingsLock());
    ownRecordings().insert(path);
}

// The path is removed as it is found, so a second call for it returns false.
bool CVoiceRecordTest::TakeOwnRecording(const std::string& path) {
    std::lock_guard<std::mutex> hold(recordingsLock());
    return ownRecordings().erase(path) > 0;
}
