/*
 * Keeps start and end times per section id in two maps and checks a new range against them. The
 * getters return null for a section that was never entered, while an entered one with an empty
 * start counts as having no time and is left out of the overlap check.
 */
#include "features/timetable/records/vqSectionTimeGaps.h"

#include "base/vqJson.h"

namespace {

// The pointer refers to the text inside the map, so it holds only until that entry is changed or
// removed.
const char* Lookup(const std::map<int, std::string>& times, int section) {
    const auto found = times.find(section);
    return found == times.end() ? nullptr : found->second.c_str();
}

}  // namespace

vqSectionTimeGaps* vqSectionTimeGaps::create() {
    auto* gaps = new vqSectionTimeGaps();
    gaps->autorelease();
    return gaps;
}

void vqSectionTimeGaps::Clear() {
    startTimes.clear();
    endTimes.clear();
}

bool vqSectionTimeGaps::ParseSections(const vqJson& data) {
    // Cleared before the lookup, so a reply without "Sections" leaves no times and still succeeds.
    Clear();
    const std::vector<vqJsonNode*>* sections = const_cast<vqJson&>(data).getArray("Sections");
    if (!sections)
        return true;
    for (const vqJsonNode* element : *sections) {
        if (element->kind != vqJsonNode::kObject || !element->value.object)
            continue;
        vqJson& section = *element->value.object;
        const std::string start = section.getString("StartTime", "");
        if (start.empty())
            continue;
        const int id = section.getInt("Id", 0);
        startTimes[id] = start;
        endTimes[id] = section.getString("EndTime", "");
    }
    return true;
}

bool vqSectionTimeGaps::EnsureSection(int section) {
    // try_emplace adds only what is missing; times already set stay.
    endTimes.try_emplace(section, kClearedEnd);
    startTimes.try_emplace(section, "");
    return true;
}

const char* vqSectionTimeGaps::GetStartTime(int section) const {
    return Lookup(startTimes, section);
}

const char* vqSectionTimeGaps::GetEndTime(int section) const {
    return Lookup(endTimes, section);
}

void vqSectionTimeGaps::SetTimes(int section, const std::string& start, const std::string& end) {
    startTimes[section] = start;
    endTimes[section] = end;
}

void vqSectionTimeGaps::RemoveSection(int section) {
    startTimes.erase(section);
    endTimes.erase(section);
}

bool vqSectionTimeGaps::IsOverlapping(int section, const std::string& start, const std::string& end) const {
    for (const auto& [other, otherStart] : startTimes) {
        if (other == section || otherStart.empty())
            continue;
        const char* otherEnd = Lookup(endTimes, other);
        // Texts are compared, which follows the clock only for equally padded times. Against 08:00
        // to 08:45, a range of 08:45 to 09:30 is free because "08:45" < "08:45" is false, while
        // 08:40 to 09:20 overlaps. A missing end counts as "" and never overlaps.
        if (otherStart < end && start < std::string(otherEnd ? otherEnd : ""))
            return true;
    }
    return false;
}
