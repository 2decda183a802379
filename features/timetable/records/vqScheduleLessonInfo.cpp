/*
 * Reads a lesson from either of two reply forms and builds the texts shown for it. The class form
 * fills classId, className and subject, while the "ClassInfo" form fills the classes list and
 * leaves those three alone. GetOwnerName, GetClassNamesText and GetSubjectsText build their text
 * on first use and keep it in a member, so a later change of the source fields shows only after
 * that member is emptied.
 */
#include "features/timetable/records/vqScheduleLessonInfo.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "runtime/vqNameServices.h"

#include <vector>

namespace {

// A cell shows a few characters of a name; what a reply may send beyond this is not kept.
constexpr size_t kMaxTextBytes = 256;

// The reply's text: a string member, else "" (a number is never read as a name), cut on a character
// boundary.
std::string TextOf(vqJson& item, const char* key) {
    return vq_utf8_cut_bytes(item.getString(key, ""), kMaxTextBytes);
}

bool IsWeekDay(int week) {
    return week >= vqScheduleLessonInfo::kFirstWeekDay && week <= vqScheduleLessonInfo::kLastWeekDay;
}

// Section 0 is valid, so a reply without "Section" passes, whereas a missing "Week" reads as 0 and
// is refused.
bool IsSection(int section) {
    return section >= 0 && section <= vqScheduleLessonInfo::kLastSection;
}

}  // namespace

vqScheduleLessonInfo* vqScheduleLessonInfo::create() {
    auto* lesson = new vqScheduleLessonInfo();
    lesson->autorelease();
    return lesson;
}

vqScheduleLessonInfo* vqScheduleLessonInfo::copy() const {
    // The fields are assigned one by one, so a field added to the class needs a line here too. The
    // caller has to retain the result to keep it.
    vqScheduleLessonInfo* other = create();
    other->classId = classId;
    other->teacherId = teacherId;
    other->week = week;
    other->section = section;
    other->subject = subject;
    other->startTime = startTime;
    other->endTime = endTime;
    other->ownerName = ownerName;
    other->className = className;
    other->teacherName = teacherName;
    other->classNamesText = classNamesText;
    other->subjectsText = subjectsText;
    other->classes = classes;
    other->selected = selected;
    other->exists = exists;
    other->readOnly = readOnly;
    return other;
}

bool vqScheduleLessonInfo::ParseJson(const vqJson& item) {
    // The getters only look members up; the document itself is not changed.
    vqJson& reader = const_cast<vqJson&>(item);
    return reader.getArray("ClassInfo") ? ParseClassInfoForm(reader) : ParseClassForm(reader);
}

bool vqScheduleLessonInfo::ParseClassForm(vqJson& item) {
    classId = item.getInt("ClassId", 0);
    teacherId = item.getInt("TeacherId", 0);
    teacherName = TextOf(item, "TeacherName");
    readOnly = item.getBool("ReadOnly", false);
    // On false the fields read so far stay set: here the teacher and the read-only flag, but not
    // yet the day or section.
    if (classId == 0)
        return false;
    subject = TextOf(item, "Subject");
    week = item.getInt("Week", 0);
    if (!IsWeekDay(week))
        return false;
    section = item.getInt("Section", 0);
    className = TextOf(item, "ClassName");
    return IsSection(section);
}

bool vqScheduleLessonInfo::ParseClassInfoForm(vqJson& item) {
    for (const vqJsonNode* element : *item.getArray("ClassInfo")) {
        // Elements that are not objects are skipped and do not make the lesson fail; the list may
        // even end up empty.
        if (element->kind != vqJsonNode::kObject || !element->value.object)
            continue;
        vqJson& entry = *element->value.object;
        classes.push_back({entry.getInt("ClassId", 0), TextOf(entry, "ClassName"), TextOf(entry, "Subject")});
    }
    teacherId = item.getInt("TeacherId", 0);
    teacherName = TextOf(item, "TeacherName");
    readOnly = item.getBool("ReadOnly", false);
    week = item.getInt("Week", 0);
    if (!IsWeekDay(week))
        return false;
    section = item.getInt("Section", 0);
    return IsSection(section);
}

const char* vqScheduleLessonInfo::GetOwnerName() {
    if (ownerName.empty()) {
        // A lesson with a class is named after the class, one without after its teacher, as
        // happens after the "ClassInfo" form, which sets no classId.
        const bool isClass = classId != 0;
        const int id = isClass ? classId : teacherId;
        bool stale = false;
        ownerName = GetNameServices().GetDisplayName(id, isClass, true, &stale);
        if ((ownerName.empty() || stale) && id > 0)
            GetNameServices().FetchIdInfo(id, isClass, nullptr, nullptr, nullptr);
    }
    return ownerName.c_str();
}

const char* vqScheduleLessonInfo::GetClassNamesText() {
    if (classNamesText.empty()) {
        for (size_t i = 0; i < classes.size(); ++i) {
            if (i > 0)
                classNamesText += ",";
            classNamesText += classes[i].className;
        }
    }
    return classNamesText.c_str();
}

const char* vqScheduleLessonInfo::GetSubjectsText() {
    if (subjectsText.empty()) {
        for (size_t i = 0; i < classes.size(); ++i) {
            subjectsText += classes[i].subject;
            // The comma follows a non-empty subject that is not the last: "Maths", "" and "Art"
            // give "Maths,Art".
            if (!classes[i].subject.empty() && i + 1 < classes.size())
                subjectsText += ",";
        }
        // Lessons read in the class form have no list, so their single subject is used.
        if (subjectsText.empty())
            subjectsText = subject;
    }
    return subjectsText.c_str();
}

const char* vqScheduleLessonInfo::GetFirstSubject() const {
    return classes.empty() ? subject.c_str() : classes.front().subject.c_str();
}
