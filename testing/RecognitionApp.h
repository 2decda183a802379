#pragma once

#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqResourcePlaceServices.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "ui/common/vqSettingsDocumentServices.h"

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace vqtest {

// The recognition's settings, its client for outside hosts (no platform session) and the download
// folder the recorded file is copied into.
class RecognitionApp : public vqtest::RecordingWebPageApp, public vqApiServerServices, public vqSettingsDocumentServices, public vqAppFolderServices, public vqResourcePlaceServices {
public:
    RecognitionApp() {
        outside = CVQHttpClient::create();
        outside->retain();
        // One connection: replies come back in the order the chunks went out.
        outside->Start("", "", 0, 1);
    }
    ~RecognitionApp() override {
        StopClient();
        outside->release();
    }
    // The client's workers call the application object: a test stops them before the object goes.
    void StopClient() {
        outside->CancelRequestsOf(nullptr);
        outside->Stop();
        outside->WaitForWorkers();
    }
    CVQHttpClient* GetOutsidePageClient() override { return outside; }
    vqJson* GetSettingsDocument() override { return &settings; }
    bool DupFileToDownloadDir(const std::string& source, std::string* outName, int*, const char* kind,
                              bool) override {
        const std::filesystem::path name = std::filesystem::path(source).filename();
        std::error_code error;
        std::filesystem::copy_file(source, download / name, std::filesystem::copy_options::overwrite_existing, error);
        *outName = std::string(kind) + ":" + name.string();
        return !error;
    }
    // "imfile:<name>" is the file of that name in the download folder.
    bool LocateDownload(const std::string& reference, const std::string&, int, vqDownloadPlace* place) override {
        if (reference.rfind("imfile:", 0) != 0)
            return false;
        place->localPath = (download / reference.substr(7)).string();
        return true;
    }
    void speech(const char* key, const std::string& value) {
        vqJson* section = settings.getObject("speech", true);
        section->setStdString(key, value);
    }
    CVQHttpClient* outside = nullptr;
    vqJson settings;
    std::filesystem::path download;
};

// The platform recorder and permissions: the test feeds its data callback from a thread of its own, as the capture
// thread does, and scripts how the recorded file's encoding goes.
class RecorderPlatform : public vqtest::RecordingWebWindows {
public:
    bool StartVoiceRecord(int channels, int rate, int bits, bool, int, void (*callback)(void*, int, const void*, int),
                          void* userData) override {
        format = std::to_string(channels) + "/" + std::to_string(rate) + "/" + std::to_string(bits);
        m_callback = callback;
        m_userData = userData;
        return true;
    }
    bool StopVoiceRecord(std::string*) override {
        stops += 1;
        return true;
    }
    // Granted at once unless the test answers the platform's question itself.
    std::map<std::string, bool> RequestPermissions(const std::vector<std::string>& names) override {
        std::map<std::string, bool> granted;
        for (const std::string& name : names)
            granted[name] = grantAtOnce;
        return granted;
    }
    void CheckAuthPermission(int requestId, const std::vector<std::string>&) override {
        permissionRequests.push_back(requestId);
    }
    bool CancelVoiceRecord() override {
        cancels += 1;
        return true;
    }
    bool GetVoiceEncodeProgress(int* percent, std::string* path, float* duration) override {
        *percent = encodePercent;
        *path = encodePercent >= 100 ? encodedPath : "";
        *duration = 2.5f;
        return true;
    }
    void feed(int kind, const std::string& bytes = std::string()) {
        std::thread recorder([&] { m_callback(m_userData, kind, bytes.data(), static_cast<int>(bytes.size())); });
        recorder.join();
    }

    bool grantAtOnce = true;
    std::vector<int> permissionRequests;
    std::string format;
    int stops = 0;
    int cancels = 0;
    int encodePercent = 50;
    std::string encodedPath;

private:
    void (*m_callback)(void*, int, const void*, int) = nullptr;
    void* m_userData = nullptr;
};

}  // namespace vqtest
