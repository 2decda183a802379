#include "platform/win/devices/CVoiceRecordTest.h"

#include "base/vqJson.h"
#include "runtime/vqAppServices.h"

#include <mutex>
#include <set>

namespace {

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
    GetAppServices().PostReturnBuf(kEvaluationMessage, 0, 0, 0, static_cast<int>(json.size()), json.c_str());
}

void CVoiceRecordTest::NoteOwnRecording(const std::string& path) {
    if (path.empty())
        return;
    std::lock_guard<std::mutex> hold(recordingsLock());
    ownRecordings().insert(path);
}

bool CVoiceRecordTest::TakeOwnRecording(const std::string& path) {
    std::lock_guard<std::mutex> hold(recordingsLock());
    return ownRecordings().erase(path) > 0;
}
