/*
 * Takes the lesson a page is opened for out of a global parameter, words it for display and sends
 * the look-up about it to the server. Days count from 0 in the record and from 1 in both the text
 * and the request. The morning and evening sections have special values, which are mapped
 * separately for the two uses.
 */
#include "features/bureaumanage/older/vqLessonLookup.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "features/bureaumanage/older/vqOlderMngCells.h"
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "features/classtools/public/CScheduleLessonPages.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTextUtilities.h"
#include "ui/layers/CTouchClearMsg.h"

namespace vqLessonLookup {

namespace {

constexpr cocos2d::ccColor3B kMessageText = {255, 255, 255};
constexpr cocos2d::ccColor3B kMessageGround = {3, 157, 149};

std::string SectionText(int section) {
    if (section == CScheduleLessonInfo::kMorningSection)
        return GetRscString("@schedule_morning_section", "");
    if (section == CScheduleLessonInfo::kEveningSection)
        return GetRscString("@schedule_evening_section", "");
    // An ordinary section is looked up by its number as text, so section 3 uses the text of digit
    // 3.
    return GetRscString(GetDigitText(static_cast<unsigned>(section)), "");
}

}  // namespace

int WireSection(int section) {
    if (section == CScheduleLessonInfo::kMorningSection)
        return CScheduleLessonInfo::kMorningWire;
    if (section == CScheduleLessonInfo::kEveningSection)
        return CScheduleLessonInfo::kEveningWire;
    return section;
}

// The caller owns the reference returned and must release it. A second call finds no parameter and
// returns null.
CScheduleLessonInfo* TakeLesson() {
    auto* lesson = static_cast<CScheduleLessonInfo*>(GetGlobalParam(CScheduleLessonPages::kLessonParam));
    RemoveGlobalParam(CScheduleLessonPages::kLessonParam);
    CC_SAFE_RETAIN(lesson);
    return lesson;
}

std::string InfoText(const char* format, const CScheduleLessonInfo& lesson) {
    std::string text;
    // Day 0 is looked up as digit 1. The strings behind the c_str() pointers are temporaries,
    // which live until this call has ended.
    FormatRscString(&text, format, vqOlderMngCells::DisplayName(lesson.teacherId, false).c_str(),
                    GetRscString(GetDigitText(static_cast<unsigned>(lesson.day + 1)), ""),
                    SectionText(lesson.section).c_str(), lesson.courseName.c_str());
    return text;
}

bool Send(const char* method, const CScheduleLessonInfo& lesson, cocos2d::CCObject* target,
          SEL_HttpResponse callback) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    // Without a server or its client nothing is sent, and the callback does not run.
    if (!client)
        return false;
    vqJson values;
    values.setInt("range", kRange);
    values.setInt("course_seq_id", WireSection(lesson.section));
    values.setInt("week_id", lesson.day + 1);
    values.setInt("teacher_id", lesson.teacherId);
    return client->CallRpc(kPath, method, &values, target, callback, nullptr);
}

void TellNothingFound(const char* key, cocos2d::CCObject* target, SEL_EventHandler closed) {
    ShowTouchClearMsg(GetMsgString(key, ""), kMessageText, kMessageGround, target, closed);
}

}  // namespace vqLessonLookup
