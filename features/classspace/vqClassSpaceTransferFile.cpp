/*
 * Converts the transfer lists to and from their JSON file. Read loads the text and passes it to
 * Parse, which checks records one by one and moves the good ones into Contents, counting the
 * rejected ones in dropped. Write does the reverse, and both directions share the helpers for the
 * members that downloads and uploads have in common. The key names in the reading and writing
 * halves must stay the same, or saved transfers are lost on the next load.
 */
#include "features/classspace/vqClassSpaceTransferFile.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "features/classspace/vqClassSpacePaths.h"

#include <cstdlib>

namespace {

constexpr int64_t kMaxDocumentBytes = 64 * 1024 * 1024;

// A missing array counts as an empty one. Elements that are null or no objects are passed over
// here, before the visitor runs, so they do not show up in dropped.
template <class Visit>
void ForEachElement(vqJson& document, const char* key, Visit visit) {
    std::vector<vqJsonNode*>* elements = document.getArray(key);
    if (!elements)
        return;
    for (vqJsonNode* node : *elements) {
        if (node && node->kind == vqJsonNode::kObject && node->value.object)
            visit(*node->value.object);
    }
}

// A state outside the known range becomes paused, so a damaged value costs the user a restart of
// the transfer and not the record.
int StateOf(vqJson& element) {
    const int state = element.getInt("nState", 0);
    return state < kTransferPaused || state > kTransferFinished ? kTransferPaused : state;
}

// The members downloads and uploads share; false for a record that cannot be one.
template <class Record>
bool ReadTransferMembers(vqJson& element, Record* record) {
    record->fileId = element.getString("fild_id", "");
    record->fileName = element.getString("file_name", "");
    record->fileDir = element.getString("file_dir", "");
    record->zoneId = element.getInt("zone_id", 0);
    record->folderId = element.getInt("folder_id", 0);
    record->taskNo = element.getInt("nTaskNo", 0);
    record->fileSize = element.getInt64("nFileSize", 0);
    record->state = StateOf(element);
    // The record is filled in even when this is false; the caller is the one that discards it.
    // Size 0 is accepted, a negative size is not.
    return record->fileSize >= 0 && !record->fileId.empty() && !record->fileName.empty();
}

// The members downloads and uploads share, in the order the file has them.
template <class Record>
vqJson* TransferElement(const Record& record) {
    // Returned as a raw pointer for the caller to pass on, as Write does with appendObjectToArray.
    auto* element = new vqJson();
    element->setStdString("fild_id", record.fileId);
    element->setStdString("file_name", record.fileName);
    element->setStdString("file_dir", record.fileDir);
    element->setInt("zone_id", record.zoneId);
    element->setInt("folder_id", record.folderId);
    // A paused transfer has no live task, so its number is saved as 0. Other states keep theirs.
    element->setInt("nTaskNo", record.state == kTransferPaused ? 0 : record.taskNo);
    element->setInt64("nFileSize", record.fileSize);
    element->setInt("nState", record.state);
    return element;
}

}  // namespace

// For zone 7, "7/notes/" fits; "7/notes" lacks the closing slash and "8/notes/" names another
// zone. The first part is looked at only after the split has succeeded.
bool vqClassSpaceTransferFile::IsSafeDirectory(const std::string& directory, int zoneId) {
    std::vector<std::string> parts;
    // The directory starts with its zone's folder; the names below it are made safe one by one.
    return !directory.empty() && directory.back() == '/' &&
           vqClassSpacePaths::SplitRelative(directory, "", &parts) && parts.front() == std::to_string(zoneId);
}

// Appends to out and adds to its dropped count without clearing either, so pass a fresh Contents.
// A bad record does not make the result false; only null or unparsable text does.
bool vqClassSpaceTransferFile::Parse(const char* text, Contents* out) {
    vqJson document;
    if (!text || !document.parse(text))
        return false;
    // Counts a rejected record and returns the verdict unchanged, so that each visitor tests and
    // counts in one step.
    auto keep = [out](bool ok) {
        if (!ok)
            ++out->dropped;
        return ok;
    };
    ForEachElement(document, "uploadtask", [&](vqJson& element) {
        auto record = std::make_unique<CClassSpaceUploadInfo>();
        if (keep(ReadTransferMembers(element, record.get())))
            out->uploads.push_back(std::move(record));
    });
    ForEachElement(document, "downloadtask", [&](vqJson& element) {
        auto record = std::make_unique<CClassSpaceDownloadInfo>();
        // -1 marks a download that belongs to no folder task; the transfer list shows just those
        // as rows of their own.
        record->folderTaskId = element.getInt("folder_task_id", -1);
        const bool ok =
            ReadTransferMembers(element, record.get()) && IsSafeDirectory(record->fileDir, record->zoneId);
        if (keep(ok))
            out->downloads.push_back(std::move(record));
    });
    ForEachElement(document, "downloadfoldertask", [&](vqJson& element) {
        // Folder records have no file id or task number, so they are read and checked here and not
        // by ReadTransferMembers.
        auto record = std::make_unique<CClassSpaceFolderDownloadInfo>();
        record->fileName = element.getString("file_name", "");
        record->fileDir = element.getString("file_dir", "");
        record->zoneId = element.getInt("zone_id", 0);
        record->folderId = element.getInt("folder_id", 0);
        record->folderSize = element.getInt64("nFolderSize", 0);
        record->state = StateOf(element);
        // Files written before this member existed read as complete.
        record->incomplete = element.getInt("nIncomplete", 0) != 0;
        const bool ok = record->folderSize >= 0 && !record->fileName.empty() &&
                        IsSafeDirectory(record->fileDir, record->zoneId);
        if (keep(ok))
            out->folders.push_back(std::move(record));
    });
    return true;
}

bool vqClassSpaceTransferFile::Read(const std::string& path, Contents* out) {
    if (!vq_file_exists(path.c_str()))
        return false;
    int64_t size = 0;
    // Asks for one byte more than the limit: a file of exactly 67108864 bytes passes, and a longer
    // one shows itself by a size above the limit.
    char* text = vq_read_file(path.c_str(), &size, 0, 1, 0, kMaxDocumentBytes + 1);
    // The size is tested before Parse, so an oversized text never reaches the parser and out stays
    // untouched.
    const bool parsed = text && size <= kMaxDocumentBytes && Parse(text, out);
    std::free(text);
    // Moving the file aside keeps the next Write from replacing it. An empty file has nothing
    // worth keeping and stays where it is, though the result is still false.
    if (!parsed && size > 0) {
        cocos2d::CCLog("class space: %s cannot be read; kept as .bad", path.c_str());
        vq_rename(path.c_str(), (path + ".bad").c_str());
    }
    if (out->dropped > 0)
        cocos2d::CCLog("class space: dropped %d damaged transfer records", out->dropped);
    return parsed;
}

bool vqClassSpaceTransferFile::Write(const std::string& path, const Contents& contents) {
    return Write(path, contents.downloads, contents.uploads, contents.folders);
}

// Takes the lists by reference because their records are held by unique_ptr and cannot be copied
// into a Contents just for saving.
bool vqClassSpaceTransferFile::Write(
    const std::string& path, const std::vector<std::unique_ptr<CClassSpaceDownloadInfo>>& downloads,
    const std::vector<std::unique_ptr<CClassSpaceUploadInfo>>& uploads,
    const std::vector<std::unique_ptr<CClassSpaceFolderDownloadInfo>>& folders) {
    vqJson document;
    // Creating the arrays up front fixes their order in the document and keeps them present when a
    // list is empty.
    document.setEmptyArray("downloadtask");
    document.setEmptyArray("uploadtask");
    document.setEmptyArray("downloadfoldertask");
    for (const auto& record : downloads) {
        vqJson* element = TransferElement(*record);
        element->setInt("folder_task_id", record->folderTaskId);
        document.appendObjectToArray("downloadtask", element, true);
    }
    for (const auto& record : uploads) {
        vqJson* element = TransferElement(*record);
        document.appendObjectToArray("uploadtask", element, true);
    }
    for (const auto& record : folders) {
        auto* element = new vqJson();
        element->setStdString("file_name", record->fileName);
        element->setStdString("file_dir", record->fileDir);
        element->setInt("zone_id", record->zoneId);
        element->setInt("folder_id", record->folderId);
        element->setInt64("nFolderSize", record->folderSize);
        element->setInt("nState", record->state);
        // Written only when set; its absence reads back as false.
        if (record->incomplete)
            element->setInt("nIncomplete", 1);
        document.appendObjectToArray("downloadfoldertask", element, true);
    }
    return document.saveToFile(path.c_str());
}
