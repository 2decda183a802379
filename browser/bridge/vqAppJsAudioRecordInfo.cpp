#include "browser/bridge/vqAppJsAudioRecordInfo.h"

#include "base/vqFile.h"
#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqAppFolderServices.h"

#include <memory>

namespace {

constexpr float kReportSeconds = 0.1f;
constexpr int kChannels = 1;
constexpr int kSampleRate = 8000;
constexpr int kBits = 16;

std::unique_ptr<vqJson> answer(int code, const char* message) {
    auto result = std::make_unique<vqJson>();
    result->setInt("code", code);
    result->setString("msg", message);
    return result;
}

// {"code":3,"msg":error} until the platform did it, then the success with the status.
std::unique_ptr<vqJson> outcome(bool done, const char* error, const char* status) {
    if (!done)
        return answer(3, error);
    std::unique_ptr<vqJson> result = answer(0, "success");
    result->setString("status", status);
    return result;
}

}  // namespace

vqAppJsAudioRecordInfo::vqAppJsAudioRecordInfo(vqAppJsCallObject* worker, std::string callback)
    : m_pWorker(worker), m_strCallback(std::move(callback)) {}

void vqAppJsAudioRecordInfo::Start(bool granted) {
    if (!granted) {
        std::unique_ptr<vqJson> denied = answer(3, "denied!");
        denied->setString("status", "start");
        Send(denied.get());
        return;
    }
    if (GetPlatformInterface().StartVoiceRecord(kChannels, kSampleRate, kBits, true, 1, nullptr, nullptr))
        Send(outcome(true, "", "start").get());
    else
        Send(answer(2, "audio record start error!").get());
}

bool vqAppJsAudioRecordInfo::Report(bool done, const char* error, const char* status) {
    Send(outcome(done, error, status).get());
    return true;
}

bool vqAppJsAudioRecordInfo::Pause() {
    std::string path;
    const bool done = GetPlatformInterface().PauseVoiceRecord(&path);
    std::unique_ptr<vqJson> result = outcome(done, "audio record pause error!", "pause");
    if (done) {
        result->setStdString("name", path);
        result->setStdString("showname", path);
        result->setStdString("url", m_pWorker->MakeLocalUrl("", path, vqAppJsCallObject::PathFrom::Client));
    }
    Send(result.get());
    return true;
}

bool vqAppJsAudioRecordInfo::Resume() {
    m_fTimer = 0;
    return Report(GetPlatformInterface().ResumeVoiceRecord(), "audio record resume error!", "resume");
}

bool vqAppJsAudioRecordInfo::Stop() {
    m_bStopping = true;
    std::string path;
    return Report(GetPlatformInterface().StopVoiceRecord(&path), "audio record stop error!", "stop");
}

bool vqAppJsAudioRecordInfo::Cancel() {
    return Report(GetPlatformInterface().CancelVoiceRecord(), "audio record cancel error!", "cancel");
}

bool vqAppJsAudioRecordInfo::Reset() {
    m_fTimer = 0;
    return Report(GetPlatformInterface().ResetVoiceRecord(), "audio record reset error!", "reset");
}

bool vqAppJsAudioRecordInfo::SetPosition(float seconds) {
    return Report(GetPlatformInterface().SetVoiceRecordPosition(seconds), "audio setposition  error!", "position");
}

bool vqAppJsAudioRecordInfo::Step(float dt) {
    return m_bStopping ? StepEncoding(dt) : StepRecording(dt);
}

bool vqAppJsAudioRecordInfo::StepRecording(float dt) {
    std::unique_ptr<vqJson> result = answer(0, "success");
    m_fTimer += dt;
    while (m_fTimer > kReportSeconds) {
        m_fTimer -= kReportSeconds;
        result->setString("status", "onupdate");
        float seconds = 0;
        int volume = -1;
        GetPlatformInterface().GetVoiceRecordLevel(&seconds, &volume);
        // Without a new level (a failed start, a pause) nothing is reported.
        if (volume >= 0) {
            result->setInt("volume", volume);
            result->setDouble("duration", seconds);
            Send(result.get());
        }
    }
    return false;
}

bool vqAppJsAudioRecordInfo::StepEncoding(float dt) {
    std::unique_ptr<vqJson> result = answer(0, "success");
    result->setString("status", "onpercent");
    int percent = -1;
    std::string path;
    float seconds = 0;
    GetPlatformInterface().GetVoiceEncodeProgress(&percent, &path, &seconds);
    const int milliseconds = static_cast<int>(seconds * 1000);
    if (percent < 0) {
        result = answer(100, "encode error!");
        result->setString("status", "onpercent");
        if (!path.empty())
            vq_remove(path.c_str());
        Send(result.get());
        return true;
    }
    if (percent >= 100) {
        result->setInt("percent", 100);
        result->setInt("duration", milliseconds);
        std::string name;
        int size = 0;
        if (GetAppFolderServices().DupFileToDownloadDir(path, &name, &size, "imfile", false)) {
            result->setStdString("url", m_pWorker->MakeLocalUrl("imfile", name, vqAppJsCallObject::PathFrom::Client));
            result->setStdString("name", name);
            result->setStdString("showname", name);
        }
        vq_remove(path.c_str());
        Send(result.get());
        return true;
    }
    m_fTimer += dt;
    if (m_fTimer < kReportSeconds)
        return false;
    m_fTimer -= kReportSeconds;
    result->setInt("percent", percent);
    result->setInt("duration", milliseconds);
    Send(result.get());
    return false;
}

void vqAppJsAudioRecordInfo::Send(vqJson* result) {
    m_pWorker->ReturnResult(m_strCallback, result);
}
