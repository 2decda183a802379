#pragma once

#include "runtime/CVQEvent.h"
#include "runtime/CVQHttpClient.h"

#include <string>

class CScheduleLessonInfo;

// What the lesson exchange and replacement pages share: the lesson they are opened for, its line of text
// and the look-up they send about it on the school's remote-call path.
namespace vqLessonLookup {

constexpr const char* kPath = "/rest/school/client.ashx";
// Every look-up asks within this range of the school.
constexpr int kRange = 16;

// The server's number of a section: the morning row is 9, the evening row 10, lessons as they are.
int WireSection(int section);
// The lesson of the global parameter "ScheduleLessonInfo", retained and taken away; null without one.
CScheduleLessonInfo* TakeLesson();
// The format ("@...") with the teacher's name, the day, the section and the course.
std::string InfoText(const char* format, const CScheduleLessonInfo& lesson);
// The remote call with "range", "course_seq_id", "week_id" and "teacher_id"; false when it was not sent.
bool Send(const char* method, const CScheduleLessonInfo& lesson, cocos2d::CCObject* target,
          SEL_HttpResponse callback);
// The message that nothing was found; the handler hears its closing.
void TellNothingFound(const char* key, cocos2d::CCObject* target, SEL_EventHandler closed);

}  // namespace vqLessonLookup
