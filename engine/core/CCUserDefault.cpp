/*
 * Keeps settings as strings in a map that is loaded from an XML file on construction and written
 * back whole after a change. The typed getters parse the string that find() returns, and the typed
 * setters format a string and pass it to set(), which flushes at once. The dirty_ flag marks
 * changes that have not reached the file, so flush() costs nothing when there are none.
 */
#include "engine/core/CCUserDefault.h"

#include "engine/core/CCApplication.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/FileAccess.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace cocos2d {
namespace {

constexpr const char* kRootElement = "userDefaultRoot";
constexpr const char* kEntryElement = "entry";
// 16 MiB, or 16777216 bytes, given to readAll() as its limit when the store is loaded.
constexpr std::size_t kMaxStoreBytes = 16u * 1024u * 1024u;

std::string fileName() {
    CCApplication* application = CCApplication::sharedApplication();
    const char* name = application != nullptr ? application->GetUserDefaultFileName() : nullptr;
    // A missing application, a null name and an empty name all fall back to the default.
    return name != nullptr && *name != '\0' ? name : "UserDefault.xml";
}

// Returns the owning pointer by reference, so that creating and purging work on the same instance.
std::unique_ptr<CCUserDefault>& sharedSlot() {
    static std::unique_ptr<CCUserDefault> instance;
    return instance;
}

}  // namespace

CCUserDefault::CCUserDefault(std::string filePath) : filePath_(std::move(filePath)) { load(); }

CCUserDefault* CCUserDefault::sharedUserDefault() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<CCUserDefault>(getXMLFilePath());
    return slot.get();
}

void CCUserDefault::purgeSharedUserDefault() {
    // Pointers from sharedUserDefault() are invalid after this. The next call to it builds a new
    // store from the file.
    if (auto& slot = sharedSlot()) slot->flush();
    sharedSlot().reset();
}

std::string CCUserDefault::getXMLFilePath() {
    // The two parts are joined as they are, so the writable path has to end with a separator.
    return CCFileUtils::sharedFileUtils()->getWritablePath() + fileName();
}

// Looks at the disk, not the loaded store: on a first run this is false until a value has been set
// and written.
bool CCUserDefault::isXMLFileExist() { return DiskFileAccess().exists(getXMLFilePath()); }

void CCUserDefault::load() {
    std::vector<std::uint8_t> bytes;
    // A file that cannot be read, as on a first run, leaves the store empty without a log line.
    if (!DiskFileAccess().readAll(filePath_, kMaxStoreBytes, bytes)) return;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
        CCLog("CCUserDefault: %s is not readable XML; starting empty", filePath_.c_str());
        return;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement(kRootElement);
    if (root == nullptr) return;
    for (const auto* e = root->FirstChildElement(kEntryElement); e != nullptr;
         e = e->NextSiblingElement(kEntryElement)) {
        const char* key = e->Attribute("key");
        const char* value = e->Attribute("value");
        // An entry without a key is skipped, one without a value counts as empty text, and the
        // last of several equal keys wins.
        if (key != nullptr) values_[key] = value != nullptr ? value : "";
    }
}

bool CCUserDefault::flush() {
    if (!dirty_) return true;
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement(kRootElement);
    doc.InsertEndChild(root);
    for (const auto& [key, value] : values_) {
        // Keys become attributes, not element names, so any key text stays valid XML.
        tinyxml2::XMLElement* entry = doc.NewElement(kEntryElement);
        entry->SetAttribute("key", key.c_str());
        entry->SetAttribute("value", value.c_str());
        root->InsertEndChild(entry);
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // CStrSize() counts the closing zero byte, which must not end up in the file.
    if (!makeParentFolders(filePath_) ||
        !writeFileAtomically(filePath_, printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1),
                             FileMode::Private)) {
        CCLog("CCUserDefault: cannot write %s", filePath_.c_str());
        // dirty_ stays true here, so a later flush() or changed value tries the write again.
        return false;
    }
    dirty_ = false;
    return true;
}

const std::string* CCUserDefault::find(const char* key) const {
    if (key == nullptr) return nullptr;
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void CCUserDefault::set(const char* key, std::string value) {
    if (key == nullptr) return;
    // try_emplace() gets a copy, so value is still whole for the comparison and the move. A new
    // key is written even when its value is empty; an existing key with an equal value causes no
    // write.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = std::move(value);
    dirty_ = true;
    flush();
}

bool CCUserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const std::string* v = find(key);
    // The default applies only to a missing key. Stored text other than exactly "true", such as
    // "1", reads as false.
    return v == nullptr ? defaultValue : *v == "true";
}

int CCUserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const std::string* v = find(key);
    // Stored text that does not start with a number gives 0, not the default; "12abc" gives 12.
    return v == nullptr ? defaultValue : std::atoi(v->c_str());
}

float CCUserDefault::getFloatForKey(const char* key, float defaultValue) {
    const std::string* v = find(key);
    return v == nullptr ? defaultValue : std::strtof(v->c_str(), nullptr);
}

double CCUserDefault::getDoubleForKey(const char* key, double defaultValue) {
    const std::string* v = find(key);
    return v == nullptr ? defaultValue : std::strtod(v->c_str(), nullptr);
}

std::string CCUserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    const std::string* v = find(key);
    return v == nullptr ? defaultValue : *v;
}

void CCUserDefault::setBoolForKey(const char* key, bool value) { set(key, value ? "true" : "false"); }
void CCUserDefault::setIntegerForKey(const char* key, int value) { set(key, std::to_string(value)); }

void CCUserDefault::setFloatForKey(const char* key, float value) {
    char text[32];
    // Nine significant digits are enough to read back the same float: 0.1f is stored as
    // 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    set(key, text);
}

void CCUserDefault::setDoubleForKey(const char* key, double value) {
    char text[40];
    // A double needs 17 significant digits for the same exact return, so 0.1 is stored as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    set(key, text);
}

void CCUserDefault::setStringForKey(const char* key, const std::string& value) { set(key, value); }

}  // namespace cocos2d
