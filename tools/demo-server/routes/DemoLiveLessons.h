#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <cstdint>
#include <string>

class vqJson;

namespace demo {

struct DemoContext;

// What both designs' lesson servers share of the seeded live lessons.
inline constexpr const char* kLiveLessonColumns =
    "id, live_type, name, owner, teacher_name, begin_t, end_t, live_state, is_review, live_price, grade, "
    "subject, introduce, sub_id";
// One lesson (a row of kLiveLessonColumns) as the lists and the detail write it.
vqJson* LiveLessonOf(const DbRow& row, int64_t userId, bool bought);
bool LiveIsMember(DemoContext& context, const std::string& liveId);
// The introductions and courseware its form attached, as "att_tag".
void LiveAddAttachments(DemoContext& context, const std::string& liveId, vqJson* lesson);
// A lesson on air plays the stream of its seeded video at every quality, and names its chat room and the
// user's ticket into it to a user allowed in.
void LiveAddStream(DemoContext& context, const DbRow& row, vqJson* lesson);
// A lesson whose end has passed has ended, whatever state it was left in: the lists and the detail say so.
void LiveEndPastLessons(DemoContext& context);
// "AND column IN (?, ...)" for the integers of the list; false when it is not a short integer list.
bool LiveAddInFilter(vqJson& args, const char* key, const char* column, std::string* sql, DbValues* values);
// "AND" the user's own lessons ("v3" 1: those the user owns, else also those the user joined), then the
// newest first and the page; the column names take the prefix (the table's alias and a dot, or nothing).
void LiveAddOwnAndPage(vqJson& args, DemoContext& context, bool mine, const std::string& prefix, int64_t page,
                       int64_t size, std::string* sql, DbValues* values);
// Grades, subjects and states to filter by, and what the user may create.
void LiveFilterKeys(vqJson& args, vqJson& reply, DemoContext& context);
// Deletion by the lesson's creator only.
void LiveDeleteLesson(vqJson& args, vqJson& reply, DemoContext& context);
// A viewer entering a meeting's room joins its members.
void LiveAddMeetingUser(vqJson& args, vqJson& reply, DemoContext& context);
// A ticket: a free lesson is booked at once (v2 2), a priced one answers its order text (v2 1).
void LiveBuy(vqJson& args, vqJson& reply, DemoContext& context);

}  // namespace demo
