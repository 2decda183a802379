#include "features/classboard/vqClassShowAttendance.h"

#include "app/public/CResourceRef.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string pathIn(const std::string& folder) {
    return folder + "/" + vqClassShowAttendance::kFileName;
}

}  // namespace

std::string vqClassShowAttendance::PhotoReference(const char* text) {
    CResourceRef reference;
    if (!text || !*text || !reference.Parse(text, CResourceRef::Origin::Outside) || reference.IsEmpty())
        return std::string();
    return reference.GetType().empty() ? reference.GetId() : reference.GetType() + ":" + reference.GetId();
}

bool vqClassShowAttendance::Add(vqClassShowAttendanceRecord record) {
    if (m_records.size() >= kMaxRecords)
        return false;
    record.serial = m_nNextSerial++;
    m_records.push_back(std::move(record));
    return true;
}

bool vqClassShowAttendance::Remove(int64_t serial, std::string* image) {
    auto at = std::find_if(m_records.begin(), m_records.end(),
                           [&](const vqClassShowAttendanceRecord& r) { return r.serial == serial; });
    if (at == m_records.end())
        return false;
    if (image)
        *image = at->image;
    m_records.erase(at);
    return true;
}

void vqClassShowAttendance::AddImage(const std::string& image) {
    if (!image.empty() && m_images.size() < kMaxRecords)
        m_images.push_back({image, 0});
}

void vqClassShowAttendance::RemoveImage(const std::string& image) {
    auto at = std::find_if(m_images.begin(), m_images.end(),
                           [&](const vqClassShowPendingImage& pending) { return pending.image == image; });
    if (at != m_images.end())
        m_images.erase(at);
}

bool vqClassShowAttendance::ImageFailed(const std::string& image) {
    auto at = std::find_if(m_images.begin(), m_images.end(),
                           [&](const vqClassShowPendingImage& pending) { return pending.image == image; });
    if (at == m_images.end() || ++at->tries < kMaxImageTries)
        return false;
    m_images.erase(at);
    return true;
}

bool vqClassShowAttendance::Save(const std::string& folder) const {
    // Without a folder the name alone would land beside the file system's root.
    if (folder.empty())
        return false;
    vqJson file;
    file.setInt("count", static_cast<int>(m_records.size()) - 1);
    for (auto at = m_records.rbegin(); at != m_records.rend(); ++at) {
        auto* item = new vqJson();
        item->setStdString("card", at->card);
        item->setStdString("image", at->image);
        item->setInt64("time", at->time);
        file.appendObjectToArray("list", item, true);
    }
    for (const vqClassShowPendingImage& pending : m_images) {
        auto* item = new vqJson();
        item->setStdString("image", pending.image);
        item->setInt("tries", pending.tries);
        file.appendObjectToArray("pendingimages", item, true);
    }
    std::string text;
    return file.toString(&text) && vq_write_private_file(pathIn(folder).c_str(), text.data(),
                                                          static_cast<int64_t>(text.size()));
}

void vqClassShowAttendance::Load(const std::string& folder, const vqClassShowAttendanceRecord& board) {
    vqJson file;
    const std::string path = pathIn(folder);
    if (folder.empty() || !vq_file_exists(path.c_str()))
        return;
    if (!file.loadFromFile(path.c_str())) {
        cocos2d::CCLog("board: the attendance file does not read, no record is taken from it");
        return;
    }
    LoadImages(&file);
    std::vector<vqJsonNode*>* list = file.getArray("list");
    if (!list)
        return;
    // The file lists the newest record first.
    for (auto at = list->rbegin(); at != list->rend(); ++at) {
        vqJson* item = (*at)->kind == vqJsonNode::kObject ? (*at)->value.object : nullptr;
        const char* card = item ? item->getString("card", nullptr) : nullptr;
        if (!card || !*card)
            continue;
        vqClassShowAttendanceRecord record = board;
        record.card = card;
        record.image = item->getString("image", "");
        record.time = item->getInt64("time", 0);
        record.checkType = 100;
        if (!Add(std::move(record)))
            break;
    }
}

void vqClassShowAttendance::LoadImages(vqJson* file) {
    std::vector<vqJsonNode*>* images = file->getArray("pendingimages");
    for (size_t i = 0; images && i < images->size(); ++i) {
        vqJson* item = (*images)[i]->kind == vqJsonNode::kObject ? (*images)[i]->value.object : nullptr;
        // The file is read again as if from outside: no entry may name another file to upload or delete.
        const std::string image = PhotoReference(item ? item->getString("image", nullptr) : nullptr);
        if (!image.empty())
            m_images.push_back({image, std::clamp(item->getInt("tries", 0), 0, kMaxImageTries - 1)});
    }
}
