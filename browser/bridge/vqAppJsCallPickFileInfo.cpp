#include "browser/bridge/vqAppJsCallPickFileInfo.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CSha1BackgroundWorker.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqReturnRecord.h"
#include "ui/common/vqVideoPlayerServices.h"
#include "ui/drawing/views/vqPickedImages.h"
#include "ui/scene/CMultiPictureThread.h"

#include <algorithm>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

void setFailure(vqJson* answer, int code, const char* message) {
    answer->setInt("code", code);
    answer->setString("msg", message);
}

// Zero-ended paths up to an empty one or the end of the data; nothing when a path runs past the end.
std::optional<std::vector<std::string>> pathsOf(const std::string& data) {
    std::vector<std::string> paths;
    size_t at = 0;
    while (at < data.size()) {
        const size_t end = data.find('\0', at);
        if (end == std::string::npos)
            return std::nullopt;
        if (end == at)
            break;
        paths.push_back(data.substr(at, end - at));
        at = end + 1;
    }
    return paths;
}

// One path: the data up to its first zero byte.
std::string onePath(const std::string& data) {
    return data.substr(0, data.find('\0'));
}

std::string showNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file copied into the download folder; its resource reference, "" when the copy failed.
std::string copyToDownloads(const std::string& path, int* size) {
    std::string name;
    return GetAppFolderServices().DupFileToDownloadDir(path, &name, size, "imfile", false) ? "imfile:" + name
                                                                                           : std::string();
}

vqJson* imageEntry(const std::string& name, int width, int height, int64_t length) {
    auto* entry = new vqJson();
    entry->setStdString("name", name);
    entry->setInt("width", width);
    entry->setInt("height", height);
    entry->setInt64("length", length);
    entry->setString("type", "image");
    return entry;
}

vqJson* fileEntry(const std::string& name, const std::string& path, int64_t length, const char* type) {
    auto* entry = new vqJson();
    entry->setStdString("name", name);
    const std::string showName = showNameOf(path);
    if (!showName.empty())
        entry->setStdString("showname", showName);
    entry->setInt64("length", length);
    entry->setString("type", type);
    return entry;
}

// An encoded picture stored as an "imfile" resource; null when it could not be stored.
vqJson* storeEncodedImage(const char* data, int length) {
    int width = 0, height = 0;
    std::string key;
    if (length <= 0 || !PrepareImageForUpload(data, &width, &height, &key, &length))
        return nullptr;
    return imageEntry("imfile:" + key + ".jpg", width, height, length);
}

int32_t readInt32(const std::string& data, size_t at) {
    int32_t value = 0;
    std::memcpy(&value, data.data() + at, sizeof value);
    return value;
}

}  // namespace

vqAppJsCallPickFileInfo* vqAppJsCallPickFileInfo::create(vqAppJsCallObject* worker, const std::string& type,
                                                         int value, const std::string& param,
                                                         const std::string& callback) {
    auto* pick = new vqAppJsCallPickFileInfo(worker, type, value, param, callback);
    pick->autorelease();
    return pick;
}

vqAppJsCallPickFileInfo::vqAppJsCallPickFileInfo(vqAppJsCallObject* worker, std::string type, int value,
                                                 std::string param, std::string callback)
    : m_pWorker(worker),
      m_strType(std::move(type)),
      m_nValue(value),
      m_strParam(std::move(param)),
      m_strCallback(std::move(callback)) {}

vqAppJsCallPickFileInfo::~vqAppJsCallPickFileInfo() {
    // A request that goes before its pictures are ready answers nothing.
    CMultiPictureThread::Discard(&m_pPictureWorker);
    if (cocos2d::CCDirector::hasSharedDirector())
        cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    if (m_pPlayer)
        m_pPlayer->Close();
}

bool vqAppJsCallPickFileInfo::OnReturnBuf(const vqReturnRecord& buf) {
    if (buf.id != m_nValue)
        return false;
    std::unique_ptr<vqJson> answer(new vqJson());
    setFailure(answer.get(), 1, "failed!");
    if (!buf.hasData || buf.data.empty()) {
        if (buf.type == kOneFile || buf.type == kFiles)
            setFailure(answer.get(), 3, "file is null");
        else if (buf.type == kVideo)
            setFailure(answer.get(), 3, "file is null!");
        else if (buf.type == kImages)
            setFailure(answer.get(), 1, "failed");
        SendAnswer(answer.get());
        return true;
    }
    switch (buf.type) {
        case kImageList:
        case kOneImage:
        case kImages:
            if (StartImageList(buf))
                return true;
            setFailure(answer.get(), 1, "failed");
            break;
        case kEncodedImage:
        case kEncodedPhoto:
        case kEncodedPng:
            AnswerEncodedImage(buf, answer.get());
            break;
        case kOneFile:
            AnswerOneFile(buf, answer.get());
            break;
        case kVideo:
        case kCopiedVideo: {
            std::string path = onePath(buf.data);
            if (buf.type == kCopiedVideo) {
                std::string name;
                vqDownloadPlace place;
                if (!GetAppFolderServices().DupFileToDownloadDir(path, &name, nullptr, "imfile", false) ||
                    !GetResourcePlaceServices().LocateDownload("imfile:" + name, "", 0, &place))
                    break;
                path = place.localPath;
            }
            if (path.empty()) {
                setFailure(answer.get(), 3, "file is null!");
                break;
            }
            // Answered by the video path.
            OpenVideo(path);
            return true;
        }
        case kPackedImages:
            AnswerPackedImages(buf, answer.get());
            break;
        case kFiles:
            AnswerFiles(buf, answer.get());
            break;
        case kFolder:
        case kSavePath:
            AnswerPath(buf, answer.get());
            break;
        case kImageFile:
            AnswerImageFile(buf, answer.get());
            break;
        default:
            break;
    }
    SendAnswer(answer.get());
    return true;
}

void vqAppJsCallPickFileInfo::SendAnswer(vqJson* answer) {
    // The worker may hold the last reference.
    retain();
    if (!m_strCallback.empty())
        m_pWorker->ReturnResult(m_strCallback, answer);
    m_strCallback.clear();
    m_pWorker->DropPickFile(this);
    release();
}

bool vqAppJsCallPickFileInfo::StartImageList(const vqReturnRecord& buf) {
    auto* worker = new CMultiPictureThread();
    if (!worker->Start(buf.data)) {
        worker->release();
        return false;
    }
    worker->SetHandler(this, event_selector(vqAppJsCallPickFileInfo::OnPictureEvent), nullptr);
    m_pPictureWorker = worker;
    m_pPictureAnswer.reset(new vqJson());
    setFailure(m_pPictureAnswer.get(), 0, "success");
    return true;
}

bool vqAppJsCallPickFileInfo::OnPictureEvent(int code, void* data, void*, void*) {
    if (code == CMultiPictureThread::kPicture) {
        CPictureInfo info;
        if (m_pPictureAnswer && CMultiPictureThread::TakePicture(data, &info)) {
            auto* entry = new vqJson();
            entry->setStdString("name", "imfile:" + info.uploadPath);
            entry->setStdString("showname", info.fileName);
            entry->setInt("width", info.width);
            entry->setInt("height", info.height);
            entry->setInt("length", 0);
            entry->setString("type", "image");
            m_pPictureAnswer->appendObjectToArray("files", entry, true);
        }
        return true;
    }
    if (code != CMultiPictureThread::kFinished)
        return false;
    CMultiPictureThread::Discard(&m_pPictureWorker);
    if (std::unique_ptr<vqJson> answer = std::move(m_pPictureAnswer))
        SendAnswer(answer.get());
    return true;
}

bool vqAppJsCallPickFileInfo::AnswerEncodedImage(const vqReturnRecord& buf, vqJson* answer) {
    vqJson* entry = storeEncodedImage(buf.data.data(), static_cast<int>(buf.data.size()));
    if (!entry) {
        setFailure(answer, 1, "write image file error!");
        return false;
    }
    setFailure(answer, 0, "success");
    answer->appendObjectToArray("files", entry, true);
    return true;
}

bool vqAppJsCallPickFileInfo::AnswerOneFile(const vqReturnRecord& buf, vqJson* answer) {
    const std::string path = onePath(buf.data);
    if (vq_file_size(path.c_str()) <= 0) {
        setFailure(answer, 3, "file is null");
        return false;
    }
    const std::string name = copyToDownloads(path, nullptr);
    if (name.empty())
        return false;
    // The type is compared exactly: "Audio" gives a document.
    const bool audio = m_strType == "audio";
    vqJson* entry = fileEntry(name, path, vq_file_size(path.c_str()), audio ? "audio" : "document");
    if (audio) {
        const int duration = GetPlatformInterface().GetMediaDuration(path);
        if (duration > 0)
            entry->setInt("duration", duration);
    }
    setFailure(answer, 0, "success");
    answer->appendObjectToArray("files", entry, true);
    return true;
}

// Count at 0; from 8, records of 32 bytes (width at 0, height at 8, length at 16); then the pictures.
bool vqAppJsCallPickFileInfo::AnswerPackedImages(const vqReturnRecord& buf, vqJson* answer) {
    constexpr size_t kRecords = 8, kRecordBytes = 32, kLengthAt = 16;
    const std::string& data = buf.data;
    if (data.size() < kRecords)
        return false;
    const int32_t count = readInt32(data, 0);
    if (count < 0 || static_cast<uint64_t>(count) > (data.size() - kRecords) / kRecordBytes)
        return false;
    size_t picture = kRecords + static_cast<size_t>(count) * kRecordBytes;
    std::vector<std::pair<size_t, int32_t>> pictures;
    for (int32_t index = 0; index < count; ++index) {
        const int32_t length = readInt32(data, kRecords + static_cast<size_t>(index) * kRecordBytes + kLengthAt);
        if (length < 0 || static_cast<size_t>(length) > data.size() - picture)
            return false;
        pictures.emplace_back(picture, length);
        picture += static_cast<size_t>(length);
    }
    if (count == 1) {
        vqJson* entry = storeEncodedImage(data.data() + pictures[0].first, pictures[0].second);
        if (!entry)
            return false;
        setFailure(answer, 0, "success");
        answer->appendObjectToArray("files", entry, true);
        return true;
    }
    setFailure(answer, 0, "success");
    for (const auto& [at, length] : pictures) {
        if (vqJson* entry = storeEncodedImage(data.data() + at, length))
            answer->appendObjectToArray("files", entry, true);
    }
    return true;
}

bool vqAppJsCallPickFileInfo::AnswerFiles(const vqReturnRecord& buf, vqJson* answer) {
    const std::optional<std::vector<std::string>> paths = pathsOf(buf.data);
    if (!paths)
        return false;
    bool empty = false;
    bool stored = false;
    for (const std::string& path : *paths) {
        const int64_t size = vq_file_size(path.c_str());
        if (size <= 0) {
            empty = true;
            continue;
        }
        const std::string name = copyToDownloads(path, nullptr);
        if (name.empty())
            continue;
        stored = true;
        answer->appendObjectToArray("files", fileEntry(name, path, size, "document"), true);
    }
    if (empty && !stored) {
        setFailure(answer, 3, "file is null");
        return false;
    }
    setFailure(answer, 0, "success");
    return true;
}

bool vqAppJsCallPickFileInfo::AnswerPath(const vqReturnRecord& buf, vqJson* answer) {
    const std::string path = onePath(buf.data);
    if (path.empty())
        return false;
    m_pWorker->GrantChosenPath(path);
    auto* entry = new vqJson();
    entry->setStdString("name", path);
    entry->setString("type", "path");
    setFailure(answer, 0, "success");
    answer->appendObjectToArray("files", entry, true);
    return true;
}

bool vqAppJsCallPickFileInfo::AnswerImageFile(const vqReturnRecord& buf, vqJson* answer) {
    const std::string path = onePath(buf.data);
    const std::string name = copyToDownloads(path, nullptr);
    if (name.empty())
        return false;
    setFailure(answer, 0, "success");
    answer->appendObjectToArray("files", imageEntry(name, 0, 0, vq_file_size(path.c_str())), true);
    return true;
}

void vqAppJsCallPickFileInfo::OpenVideo(const std::string& path) {
    m_pPlayer = GetVideoPlayerServices().CreateVideoPlayer();
    if (!m_pPlayer || !m_pPlayer->Open(path)) {
        m_pPlayer.reset();
        m_nStatus = 5;
        vqJson failure;
        failure.setString("msg", "can't open video!");
        failure.setInt("code", 5);
        SendAnswer(&failure);
        return;
    }
    // Both held until the hash answers: a closed web view or a new pick does not end the video path.
    retain();
    m_pWorker->retain();
    m_strVideoPath = path;
    m_nStatus = 0;
    m_nFrames = 0;
    m_fWaited = 0;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(vqAppJsCallPickFileInfo::OnVideoFrameTick), this, 1.0f / 30, false);
}

void vqAppJsCallPickFileInfo::OnVideoFrameTick(float seconds) {
    if (!m_pPlayer)
        return;
    if (!m_pPlayer->HasError()) {
        if (m_pPlayer->IsAtEnd()) {
            m_nStatus = 3;
            m_strText = "video is end!";
            FinishVideo();
            return;
        }
        vqVideoFrame frame;
        if (m_pPlayer->FetchVideoFrame(&frame)) {
            if (++m_nFrames < kPosterFrame)
                return;
            m_nWidth = frame.width;
            m_nHeight = frame.height;
            m_fDuration = static_cast<float>(m_pPlayer->GetDuration());
            if (!SavePoster(frame)) {
                m_nStatus = 6;
                m_strText = "video pixel format error!";
            }
            FinishVideo();
            return;
        }
        m_fWaited += seconds;
        if (m_fWaited <= kMaxFrameWait)
            return;
    }
    m_nStatus = 4;
    m_strText = "open video error!";
    FinishVideo();
}

// The frame's YUV 4:2:0 planes as a JPEG in the download folder; the poster's reference goes to the text.
bool vqAppJsCallPickFileInfo::SavePoster(const vqVideoFrame& frame) {
    const int width = frame.width, height = frame.height;
    const auto fits = [&](int plane, int rows, int columns) {
        return frame.lineSizes[plane] >= columns &&
               frame.planes[plane].size() >= static_cast<size_t>(frame.lineSizes[plane]) * rows;
    };
    if (width < 1 || height < 1 || !fits(0, height, width) || !fits(1, (height + 1) / 2, (width + 1) / 2) ||
        !fits(2, (height + 1) / 2, (width + 1) / 2)) {
        return false;
    }
    cocos2d::image::Pixels pixels{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    const auto at = [&](int plane, int x, int y) {
        return static_cast<unsigned char>(frame.planes[plane][static_cast<size_t>(y) * frame.lineSizes[plane] + x]);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float luma = 1.164f * (at(0, x, y) - 16);
            const float u = at(1, x / 2, y / 2) - 128.0f, v = at(2, x / 2, y / 2) - 128.0f;
            const float rgb[3] = {luma + 1.596f * v, luma - 0.392f * u - 0.813f * v, luma + 2.017f * u};
            uint8_t* out = &pixels.rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int channel = 0; channel < 3; ++channel)
                out[channel] = static_cast<uint8_t>(std::clamp(rgb[channel], 0.0f, 255.0f));
            out[3] = 255;
        }
    }
    std::vector<uint8_t> jpeg;
    const std::string temporary = GetAppFolderServices().MakeTempName(".jpg");
    std::string name;
    const bool saved =
        !temporary.empty() && cocos2d::image::encodeJpeg(pixels, 85, jpeg) &&
        vq_write_file(temporary.c_str(), jpeg.data(), static_cast<int64_t>(jpeg.size())) &&
        GetAppFolderServices().DupFileToDownloadDir(temporary, &name, nullptr, "imfile", false);
    if (!temporary.empty()) {
        vq_remove(temporary.c_str());
        GetAppFolderServices().ReturnTempName(temporary);
    }
    if (saved)
        m_strText = "imfile:" + name;
    return saved;
}

void vqAppJsCallPickFileInfo::FinishVideo() {
    if (m_pPlayer) {
        m_pPlayer->Close();
        m_pPlayer.reset();
    }
    if (m_strVideoPath.empty())
        return;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(vqAppJsCallPickFileInfo::OnVideoFrameTick), this);
    if (!CSha1BackgroundWorker::Start(m_strVideoPath, this, sha1digest_selector(vqAppJsCallPickFileInfo::OnVideoHashed),
                                      nullptr)) {
        OnVideoHashed(nullptr, nullptr);
    }
}

void vqAppJsCallPickFileInfo::OnVideoHashed(const char* digest, void*) {
    if (!digest) {
        m_nStatus = 200;
        m_strText = "failed";
    }
    vqJson answer;
    if (m_nStatus != 0) {
        answer.setStdString("msg", m_strText);
        answer.setInt("code", m_nStatus);
    } else {
        const size_t dot = m_strVideoPath.rfind('.');
        const size_t slash = m_strVideoPath.rfind('/');
        const std::string extension =
            dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : m_strVideoPath.substr(dot);
        auto* entry = new vqJson();
        entry->setStdString("name", std::string(digest) + extension + "?local=" + m_strVideoPath);
        const std::string showName = showNameOf(m_strVideoPath);
        if (!showName.empty())
            entry->setStdString("showname", showName);
        entry->setString("type", "video");
        entry->setStdString("poster", m_strText);
        entry->setInt("duration", static_cast<int>(m_fDuration * 1000));
        entry->setInt("width", m_nWidth);
        entry->setInt("height", m_nHeight);
        entry->setInt64("length", vq_file_size(m_strVideoPath.c_str()));
        answer.setString("msg", "success!");
        answer.appendObjectToArray("files", entry, true);
        answer.setInt("code", 0);
    }
    m_strVideoPath.clear();
    m_nStatus = 0;
    vqAppJsCallObject* worker = m_pWorker;
    SendAnswer(&answer);
    worker->release();
    release();
}
