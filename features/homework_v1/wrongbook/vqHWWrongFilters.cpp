/*
 * Loads and stores menu choices as numbers in named sections of the user's settings. Reading
 * passes each value through ReadChoice or ReadId, so a missing section, a wrong type or an unknown
 * value ends as a usable default. Writing asks for the section to be created, sets the members and
 * saves the whole document at once.
 */
#include "features/homework_v1/wrongbook/vqHWWrongFilters.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Null when there are no settings or no name; the readers below accept that null as a section
// without members.
vqJson* Section(const char* name, bool create) {
    vqJson* settings = vqApp::GetUserSettings();
    return settings && name ? settings->getObject(name, create) : nullptr;
}

// A number member whose value is one the menus offer, else the default.
int ReadChoice(vqJson* section, const char* key, int def, std::initializer_list<int> allowed) {
    vqJsonNode* node = section ? section->findNode(key, false) : nullptr;
    if (node == nullptr || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return def;
    const int value = vqJson::IntOf(node, def);
    // A stored statdays of 45 is not in its list and reads as 30, while 90 is kept.
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end() ? value : def;
}

int ReadId(vqJson* section, const char* key) {
    vqJsonNode* node = section ? section->findNode(key, false) : nullptr;
    if (node == nullptr || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return 0;
    // Ids have no list to be checked against, so only negative ones are refused: -5 reads as 0,
    // the same as a missing id.
    return std::max(0, vqJson::IntOf(node, 0));
}

}  // namespace

vqHWOwnBookFilters vqHWOwnBookFilters::Read(const char* section) {
    vqJson* json = Section(section, false);
    vqHWOwnBookFilters filters;
    filters.user = ReadId(json, "user");
    filters.type = ReadChoice(json, "type", 2, {0, 1, 2, 3});
    filters.status = ReadChoice(json, "status", 1, {0, 1, 2, 3, 4, 5});
    // Stored as 0 or 1; a missing or different value reads as 1, so the answer is shown by
    // default.
    filters.answer = ReadChoice(json, "answer", 1, {0, 1}) != 0;
    return filters;
}

void vqHWOwnBookFilters::Write(const char* section, bool withAnswer) const {
    vqJson* json = Section(section, true);
    if (json == nullptr)
        return;
    json->setInt("user", user);
    json->setInt("type", type);
    json->setInt("status", status);
    // Without withAnswer the stored member is left as it was.
    if (withAnswer)
        json->setInt("answer", answer ? 1 : 0);
    vqApp::SaveUserSettings();
}

int vqHWClassBookFilter::ReadClass() {
    // Uses the own book's default section, so "class" lies beside "user", "type" and "status"
    // there.
    return ReadId(Section(vqHWOwnBookFilters::kSection, false), "class");
}

void vqHWClassBookFilter::WriteClass(int classId) {
    if (vqJson* json = Section(vqHWOwnBookFilters::kSection, true)) {
        json->setInt("class", classId);
        vqApp::SaveUserSettings();
    }
}

vqHWZoneFilters vqHWZoneFilters::Read() {
    vqJson* json = Section(kSection, false);
    vqHWZoneFilters filters;
    // These lists have to follow the choices of the menus: Write does not check, so a new choice
    // missing here would be saved and then read back as the default.
    filters.statDays = ReadChoice(json, "statdays", 30, {0, 7, 30, 90, 180, 365});
    filters.minSubmit = ReadChoice(json, "minsubmit", 10, {0, 10, 50, 100, 300, 500, 1000, 3000});
    filters.minWrongRate = ReadChoice(json, "minwrongrate", 40, {0, 20, 40, 60, 80, 100});
    return filters;
}

void vqHWZoneFilters::Write() const {
    vqJson* json = Section(kSection, true);
    if (json == nullptr)
        return;
    json->setInt("statdays", statDays);
    json->setInt("minsubmit", minSubmit);
    json->setInt("minwrongrate", minWrongRate);
    vqApp::SaveUserSettings();
}
