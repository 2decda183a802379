#include "app/launch/vqClassShowAttendance.h"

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

bool vqClassShowAttendance::Add(vqClassShowAttendanceRecord record) {
    if (m_records.size() >= kMaxRecords)
        return false;
    record.serial = m_nNextSerial++;
    m_records.push_back(std::move(record));
    return true;
}

bool vqClassShowAttendance::Remove(int64_t serial) {
    auto at = std::find_if(m_records.begin(), m_records.end(),
                           [&](const vqClassShowAttendanceRecord& r) { return r.serial == serial; });
    if (at == m_records.end())
        return false;
    m_records.erase(at);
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
