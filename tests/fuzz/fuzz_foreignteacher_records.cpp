// The lesson service's replies read by every foreign-teacher record: any reply gives records without a
// crash, classes stay in start order, a date map gives only real calendar slots; trimmed texts have no
// blank ends; encoding an address keeps everything up to its path.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/foreignteacher/records/CForeignTeacherAssessmentInfo.h"
#include "features/foreignteacher/records/CForeignTeacherStudentInfo.h"
#include "features/foreignteacher/records/vqForeignTeacherText.h"
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Aborts instead of using assert, so a broken rule still stops the fuzzer in builds that define
// NDEBUG.
void check(bool condition) {
    if (!condition)
        std::abort();
}

bool blank(char c) { return c == '\a' || c == '\t' || c == '\n' || c == '\r' || c == ' '; }

void ReadRecords(vqJson* json) {
    CForeignTeacherCourseInfo::CreateWithJson(json);
    CForeignTeacherLessonInfo::CreateWithJson(json);
    CForeignTeacherNoteInfo::CreateWithJson(json);
    CForeignTeacherTeacherInfo::CreateWithJson(json);
    if (CForeignTeacherAssessmentInfo* assessment = CForeignTeacherAssessmentInfo::CreateWithJson(json))
        assessment->InitDetailWithJson(json);
    cocos2d::CCRetainedList<CForeignTeacherTimeInfo> slots;
    CForeignTeacherTimeInfo::AppendFromDateMap(json, slots);
    for (CForeignTeacherTimeInfo* slot : slots)
        check(slot->date_time_slot != 0);
    cocos2d::CCRetainedList<CForeignTeacherCourseInfo> courses;
    cocos2d::CCRetainedList<CForeignTeacherClassInfo> classes;
    // Inserting the same reply three times must leave at most one class, so a repeat may not add a
    // second entry.
    for (int i = 0; i < 3; ++i)
        InsertClassSorted(&courses, classes, json);
    check(classes.size() <= 1);
    if (!classes.empty())
        classes[0]->GetLesson();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string trimmed = text;
    TrimText(trimmed);
    // The empty test comes first because front() and back() are undefined on an empty string,
    // which an all-blank input trims to.
    check(trimmed.empty() || (!blank(trimmed.front()) && !blank(trimmed.back())));
    std::string url = text;
    EncodeUrlFromHost(url);
    const size_t path = text.find('/', text.find("://") == std::string::npos ? 0 : text.find("://") + 3);
    check(url.compare(0, std::min(path, text.size()), text, 0, std::min(path, text.size())) == 0);
    vqJson reply;
    // Parsing stops at the first zero byte, while the trimming and address checks above see all
    // the bytes.
    if (reply.parse(text.c_str())) {
        ReadRecords(&reply);
        ReadRecords(reply.getObject("data", false));
        vqForeignTeacherErrorTexts::Shared().Fill(&reply);
        vqForeignTeacherErrorTexts::Shared().TextFor(reply.getInt("code", -1));
        // The shared table outlives this call, so it is emptied to keep one input's texts from
        // affecting the next.
        vqForeignTeacherErrorTexts::Shared().clear();
    }
    // Runs for refused texts too, releasing whatever was autoreleased so that objects do not pile
    // up across inputs.
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
