#include "browser/bridge/vqAppJsUploadFilesInfo.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqMediaProbe.h"
#include "runtime/vqResourcePlaceServices.h"

#include <strings.h>

#include <utility>

namespace {

void log(const std::string& line) {
    if (!GetAppLogServices().IsLogEnabled())
        return;
    const std::string text = "-----upload files----- " + line + "\n";
    GetAppLogServices().WriteRawLog(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

vqAppJsUploadFilesInfo::vqAppJsUploadFilesInfo(vqAppJsCallObject* worker, int sequence, std::string callback)
    : m_pWorker(worker), m_nSequence(sequence), m_strCallback(std::move(callback)) {
    m_pWorker->retain();
}

vqAppJsUploadFilesInfo::~vqAppJsUploadFilesInfo() {
    for (const auto& item : m_items) {
        if (item->task) {
            item->task->ClearHandler();
            item->task->release();
        }
    }
    m_pWorker->release();
}

bool vqAppJsUploadFilesInfo::AddItems(vqJson* params) {
    m_nTotal = 0;
    vqJsonNode* top = params ? params->getNodeAt(0) : nullptr;
    if (!top || top->key || top->kind != vqJsonNode::kArray)
        return true;
    log("  add upload items from js thread....");
    for (vqJsonNode* element : *top->getArray()) {
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        auto item = std::make_unique<Item>();
        if (object) {
            item->resource = object->getString("res", "");
            item->appId = object->getInt("appid", 0);
            item->appSubId = object->getInt("appsubid", 0);
            item->localPath = m_pWorker->ResolveUploadSource(item->resource);
        }
        if (!object || item->localPath.empty()) {
            log("add item error!!!!!");
            return false;
        }
        item->size = std::max<int64_t>(0, vq_file_size(item->localPath.c_str()));
        const char* type = object->getString("type", "");
        if (strcasecmp(type, "video") == 0) {
            item->kind = kVideo;
            vqMediaFacts facts;
            if (vqProbeMedia(item->localPath, &facts)) {
                item->width = facts.width;
                item->height = facts.height;
                item->duration = static_cast<float>(facts.durationSeconds);
            }
        }
        else if (strcasecmp(type, "image") == 0)
            item->kind = kImage;
        m_nTotal += item->size;
        log("  add upload items " + item->resource + "[" + std::to_string(item->size) + "]");
        m_items.push_back(std::move(item));
    }
    return true;
}

int vqAppJsUploadFilesInfo::StartNext() {
    ++m_nIndex;
    if (m_nIndex >= static_cast<int>(m_items.size())) {
        log("success count=" + std::to_string(m_nIndex));
        return 0;
    }
    Item& item = *m_items[static_cast<size_t>(m_nIndex)];
    if (!item.task) {
        item.task = CUploadTask::create();
        item.task->retain();
    }
    m_bStarting = true;
    const bool ready =
        item.task->Init(item.resource.c_str(), item.appId, item.appSubId, "", 0, item.width, item.height);
    if (!ready) {
        m_bStarting = false;
        log("upload init Item error " + item.resource);
        return -1;
    }
    log("start upload " + item.resource);
    if (item.kind == kImage)
        item.task->uploadType = CUploadTask::kPicture;
    else if (item.kind == kVideo)
        item.task->uploadType = CUploadTask::kVideo;
    item.task->duration = item.duration;
    m_pWorker->WatchUpload(item.task, this);
    const bool started = item.task->Start();
    m_bStarting = false;
    return started ? 1 : -1;
}

int vqAppJsUploadFilesInfo::GetPercent(int itemPercent) const {
    if (m_nTotal <= 0 || m_nIndex < 0 || m_nIndex >= static_cast<int>(m_items.size()))
        return 0;
    int64_t done = 0;
    for (int index = 0; index < m_nIndex; ++index)
        done += m_items[static_cast<size_t>(index)]->size;
    const int64_t current = m_items[static_cast<size_t>(m_nIndex)]->size * itemPercent / 100;
    return static_cast<int>((done + current) * 100 / m_nTotal);
}

void vqAppJsUploadFilesInfo::AddUrls(vqJson* answer) {
    for (const auto& item : m_items) {
        if (item->kind == kVideo && item->task)
            m_pWorker->RegisterUploadedVideo(item->task, item->resource);
        vqDownloadPlace place;
        GetResourcePlaceServices().LocateDownload(item->resource, "", 0, &place);
        auto* entry = new vqJson();
        entry->setStdString("rscname", item->resource);
        entry->setStdString("local", item->localPath);
        entry->setStdString("url", place.url);
        answer->appendObjectToArray("urls", entry, true);
    }
}
