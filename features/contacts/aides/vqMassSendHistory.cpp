/*
 * Reads and changes the stored group sends, with the file as the only state. Every public
 * operation loads the whole document anew and works on its "list" array; the two that change it
 * write the whole document back. Nothing is kept between calls, so a position is valid only until
 * the next change of the list.
 */
#include "features/contacts/aides/vqMassSendHistory.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <memory>

namespace {

constexpr const char* kList = "list";

// The file's document; null when there is none or it does not parse (then it is kept beside).
std::unique_ptr<vqJson> Load() {
    const std::string file = vqMassSendHistory::File();
    auto document = std::make_unique<vqJson>();
    // An empty path means there is no user folder, and it is checked before the file system is
    // asked.
    if (file.empty() || !vq_file_exists(file.c_str()))
        return nullptr;
    if (document->loadFromFile(file.c_str()))
        return document;
    // Moved out of the way because the next Append starts a new document under the same name and
    // would overwrite the unreadable one.
    vq_rename(file.c_str(), (file + ".bad").c_str());
    return nullptr;
}

// The element belongs to the document, so it may be used only while the document lives. Null
// covers a missing document or list, a position out of range and an element that is not an object.
vqJson* ElementAt(vqJson* document, int index) {
    std::vector<vqJsonNode*>* list = document ? document->getArray(kList) : nullptr;
    if (!list || index < 0 || index >= static_cast<int>(list->size()))
        return nullptr;
    return (*list)[static_cast<size_t>(index)]->getObject();
}

bool Save(vqJson* document) {
    const std::string file = vqMassSendHistory::File();
    return !file.empty() && document->saveToFile(file.c_str());
}

}  // namespace

std::string vqMassSendHistory::File() {
    const std::string folder = vqApp::GetUserShareDir();
    // No separator is put in between, so the folder has to end with one.
    return folder.empty() ? std::string() : folder + "masssend.json";
}

vqMassSendHistory::State vqMassSendHistory::Read(std::vector<Entry>* entries) {
    entries->clear();
    std::unique_ptr<vqJson> document = Load();
    std::vector<vqJsonNode*>* list = document ? document->getArray(kList) : nullptr;
    // Missing means no document or no "list" array; an array without elements is still Listed.
    if (!list)
        return State::Missing;
    for (size_t i = 0; i < list->size(); ++i) {
        vqJson* element = (*list)[i]->getObject();
        if (!element)
            continue;
        Entry entry;
        // The position in the array, not in the result, because ReceiversOf and Remove count the
        // skipped elements as well.
        entry.index = static_cast<int>(i);
        entry.time = element->getString("send_time", "");
        entry.content = element->getString("send_content", "");
        element->getIntVector("list_user", &entry.users);
        entries->push_back(std::move(entry));
    }
    return State::Listed;
}

bool vqMassSendHistory::ReceiversOf(int index, std::vector<int>* users) {
    users->clear();
    std::unique_ptr<vqJson> document = Load();
    vqJson* element = ElementAt(document.get(), index);
    if (!element)
        return false;
    element->getIntVector("list_user", users);
    return true;
}

bool vqMassSendHistory::Remove(int index) {
    std::unique_ptr<vqJson> document = Load();
    // The order matters: the file is written only after an object was found at the position and
    // taken out, so a wrong index leaves it untouched.
    return ElementAt(document.get(), index) && document->removeArrayItem(kList, index) &&
           Save(document.get());
}

bool vqMassSendHistory::Append(const std::string& time, const std::string& content,
                               const std::vector<int>& users) {
    std::unique_ptr<vqJson> document = Load();
    if (!document)
        document = std::make_unique<vqJson>();
    // A document that parses but has no "list" gets one, and its other content stays.
    if (!document->getArray(kList))
        document->setEmptyArray(kList);
    auto* entry = new vqJson();
    entry->setStdString("send_time", time);
    entry->setStdString("send_content", content);
    entry->addIntVector("list_user", &users);
    // The entry is handed to the document here and is not deleted in this method.
    document->appendObjectToArray(kList, entry, true);
    return Save(document.get());
}
