// Publishing live lessons: only teachers publish, only the owner of a lesson not started changes it. The
// form is checked as the real service checks it: a name of at most 30 characters, times that fit and last
// 5 minutes to 8 hours, at most 100 parts, prices from 0 to the limits, a few introductions and courseware
// lists of known kinds.

#include "tools/demo-server/routes/DemoLivePublish.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSmsCodes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace demo {
namespace {

constexpr int kDone = 200;
constexpr int kRefused = 600;
constexpr int kTeacherRole = 3;
constexpr int kCourse = 1;
constexpr int kMeeting = 2;
constexpr int kSeries = 4;
constexpr size_t kMaxNameBytes = 90;  // 30 characters of three bytes
constexpr size_t kMaxIntroduceBytes = 64 * 1024;
constexpr size_t kMaxParts = 100;
constexpr int64_t kMinLength = 5 * 60;
constexpr int64_t kMaxLength = 8 * 3600;
constexpr int64_t kMaxPrice = 1000000;
constexpr const char* kPublishCodePurpose = "publive";
constexpr size_t kMobileDigits = 11;
constexpr int64_t kLiveApp = 1068;
// The kinds of attachment a form may carry: introductions (2 course, 3 teacher, 6 meeting) and courseware
// (4 course, 7 meeting).
constexpr int kAttachmentKinds[] = {2, 3, 4, 6, 7};
constexpr size_t kMaxAttachments = 8;
constexpr size_t kMaxRecordingBytes = 200;

struct Span {
    std::string name;
    int64_t begin = 0;
    int64_t end = 0;
};

void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

bool validSpan(const Span& span) {
    return !span.name.empty() && span.name.size() <= kMaxNameBytes && span.begin > 0 &&
           span.end - span.begin >= kMinLength && span.end - span.begin <= kMaxLength;
}

Span spanOf(vqJson* json) {
    return {json->getString("name", ""), json->getInt64("begin_t", 0), json->getInt64("end_t", 0)};
}

// The parts of a series; false when there are none, too many, or one is not a valid span.
bool readParts(vqJson& form, std::vector<Span>* parts) {
    std::vector<vqJsonNode*>* list = form.getArray("sub_live");
    if (!list || list->empty() || list->size() > kMaxParts)
        return false;
    for (vqJsonNode* node : *list) {
        vqJson* part = node ? node->getObject() : nullptr;
        if (!part || !validSpan(spanOf(part)))
            return false;
        parts->push_back(spanOf(part));
    }
    return true;
}

// A new lesson's id, or the caller's own lesson that has not started; empty when the caller may not.
std::string lessonId(vqJson* tag, DemoContext& context) {
    const std::string id = tag->getString("id", "");
    if (id.empty())
        return "N" + context.db.selectOne("SELECT COALESCE(MAX(rowid), 0) + 1 FROM live_lessons", {}, "1");
    const DbRows rows =
        context.db.select("SELECT owner, live_state FROM live_lessons WHERE id = ? AND del = 0", {id});
    if (rows.empty() || DemoDatabase::toInt(rows[0][0]) != context.userId ||
        DemoDatabase::toInt(rows[0][1]) > 1)
        return "";
    return id;
}

// A recorded broadcast's resource name, as the client's upload named it; empty for a live lesson.
std::string recordingOf(vqJson& form) {
    return form.getInt("is_rec", 0) > 0 ? std::string(form.getString("rec_url", "")) : std::string();
}

// A recording is named, never given as an address or a path.
bool validRecording(vqJson& form) {
    const std::string name = recordingOf(form);
    return name.size() <= kMaxRecordingBytes && name.find_first_of("/\\:") == std::string::npos;
}

// A new row never replaces another lesson; a change replaces the caller's own row.
bool store(DemoContext& context, const std::string& id, int type, const Span& span, vqJson& form,
           const std::string& seriesId, int subId, bool change) {
    int64_t grade = 0;
    std::vector<int> grades;
    form.getIntVector("grade", &grades);
    if (!grades.empty())
        grade = grades.front();
    vqJson* tag = form.getObject("basic_tag", true);
    const std::string insert = change ? "INSERT OR REPLACE" : "INSERT";
    return context.db.run(
        (insert + " INTO live_lessons(id, live_type, name, owner, teacher_name, begin_t, end_t, live_state, "
                  "is_review, live_price, grade, subject, introduce, series_id, sub_id, rec_url) "
                  "VALUES(?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)")
            .c_str(),
        {id, int64_t{type}, span.name, context.userId, std::string(form.getString("teacher_name", "")),
         span.begin, span.end, int64_t{form.getInt("is_review", 0) ? 1 : 0}, form.getInt64("live_price", 0),
         grade, form.getInt64("subject", 0), std::string(tag->getString("introduce", "")), seriesId,
         int64_t{subId}, recordingOf(form)});
}

// The form's "att_tag" entries by kind; false when one is of another kind or too large, or there are too
// many. A form without any has none.
bool readAttachments(vqJson& form, std::vector<std::pair<int, std::string>>* attachments) {
    std::vector<vqJsonNode*>* list = form.getArray("att_tag");
    if (!list)
        return true;
    if (list->size() > kMaxAttachments)
        return false;
    for (vqJsonNode* node : *list) {
        vqJson* entry = node ? node->getObject() : nullptr;
        const int kind = entry ? entry->getInt("att_type", 0) : 0;
        const std::string value = entry ? entry->getString("att_value", "") : "";
        if (std::find(std::begin(kAttachmentKinds), std::end(kAttachmentKinds), kind) ==
                std::end(kAttachmentKinds) ||
            value.size() > kMaxIntroduceBytes)
            return false;
        attachments->emplace_back(kind, value);
    }
    return true;
}

bool storeAttachments(DemoContext& context, const std::string& id,
                      const std::vector<std::pair<int, std::string>>& attachments) {
    bool stored = context.db.run("DELETE FROM live_attachments WHERE live_id = ?", {id});
    for (const auto& [kind, value] : attachments)
        stored = stored && context.db.run(
                               "INSERT OR REPLACE INTO live_attachments(live_id, att_type, att_value) "
                               "VALUES(?, ?, ?)",
                               {id, int64_t{kind}, value});
    return stored;
}

// The channel a first-design course is published into; a lesson without one stays in the live lessons'.
bool storeChannel(DemoContext& context, const std::string& id, vqJson& form) {
    vqJson* channel = form.getObject("additionalContext", false);
    if (!channel)
        return true;
    return context.db.run("INSERT OR REPLACE INTO live_channels(live_id, app_id, sub_tag) VALUES(?, ?, ?)",
                          {id, channel->getInt64("channelAppid", kLiveApp), channel->getInt64("subtag", 0)});
}

void publish(vqJson& args, vqJson& reply, DemoContext& context, bool meeting, int64_t lengthWithoutEnd) {
    const bool teacher = DemoDatabase::toInt(context.db.selectOne("SELECT role FROM users WHERE id = ?",
                                                                  {context.userId}, "0")) == kTeacherRole;
    vqJson* form = args.getObject("v1", false);
    vqJson* tag = form ? form->getObject("basic_tag", false) : nullptr;
    if (!teacher || !tag) {
        refuse(reply, teacher ? "The lesson form is missing." : "Only teachers publish live lessons.");
        return;
    }
    const bool series = !meeting && form->findNode("sub_live", false);
    std::vector<Span> parts;
    Span lesson = spanOf(tag);
    if (lengthWithoutEnd > 0 && !tag->findNode("end_t", false))
        lesson.end = lesson.begin + lengthWithoutEnd;
    if (series && readParts(*form, &parts)) {
        lesson.begin = parts.front().begin;
        lesson.end = parts.back().end;
    }
    const int64_t price = form->getInt64("live_price", 0);
    const bool priced = price >= -1 && price <= kMaxPrice;
    const bool timed = series ? !parts.empty() && !lesson.name.empty() && lesson.name.size() <= kMaxNameBytes
                              : validSpan(lesson);
    std::vector<std::pair<int, std::string>> attachments;
    if (!timed || !priced || std::string(tag->getString("introduce", "")).size() > kMaxIntroduceBytes ||
        !validRecording(*form) || !readAttachments(*form, &attachments)) {
        refuse(reply, "The lesson's name, times, prices, recording or attachments are not valid.");
        return;
    }
    const std::string id = lessonId(tag, context);
    if (id.empty()) {
        refuse(reply, "Only the lesson's creator may change it before it starts.");
        return;
    }
    const int type = meeting ? kMeeting : series ? kSeries : kCourse;
    const bool change = !std::string(tag->getString("id", "")).empty();
    bool stored = store(context, id, type, lesson, *form, "", 0, change) &&
                  storeChannel(context, id, *form) && storeAttachments(context, id, attachments);
    if (series) {
        stored = stored && context.db.run("DELETE FROM live_lessons WHERE series_id = ?", {id});
        for (size_t i = 0; stored && i < parts.size(); ++i)
            stored = store(context, id + "-" + std::to_string(i + 1), kCourse, parts[i], *form, id,
                           static_cast<int>(i + 1), true);
    }
    if (!stored) {
        refuse(reply, "The lesson could not be stored.");
        return;
    }
    vqJson* v = reply.getObject("v", true);
    v->setBool("v1", true);
    v->setString("v2", "");
    reply.setInt("c", kDone);
}

// The 11 digits of a mobile number written alone or after "+86", "0086" or "0"; empty otherwise.
std::string MobileDigits(const std::string& shown) {
    for (const char* prefix : {"", "+86", "0086", "0"}) {
        const std::string start(prefix);
        if (shown.size() != start.size() + kMobileDigits || shown.compare(0, start.size(), start) != 0)
            continue;
        const std::string digits = shown.substr(start.size());
        if (digits[0] == '1' && digits.find_first_not_of("0123456789") == std::string::npos)
            return digits;
    }
    return "";
}

// The meeting author's code check: the number must be the signed-in account's own, and the code the one
// sent to it for publishing ("v1" 1); a wrong code answers 0 and counts against the code.
void checkNumber(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string digits = MobileDigits(args.getString("v1", ""));
    const bool own = !digits.empty() &&
                     !context.db
                          .selectOne("SELECT 1 FROM users WHERE id = ? AND (login_name = ? OR phone = ?)",
                                     {context.userId, digits, digits})
                          .empty();
    if (!own) {
        refuse(reply, "v1 is not the signed-in account's mobile number.");
        return;
    }
    const bool taken = DemoSmsCodes::Take(context, digits, kPublishCodePurpose, args.getString("v2", ""));
    reply.getObject("v", true)->setInt("v1", taken ? 1 : 0);
    reply.setInt("c", kDone);
}

}  // namespace

void AddLivePublishRoutes(DemoRouter& router, const char* path, int64_t lengthWithoutEnd) {
    router.addRemoteCall(path, "newlive", [lengthWithoutEnd](vqJson& a, vqJson& r, DemoContext& c) {
        publish(a, r, c, false, lengthWithoutEnd);
    });
    router.addRemoteCall(path, "newmeeting", [lengthWithoutEnd](vqJson& a, vqJson& r, DemoContext& c) {
        publish(a, r, c, true, lengthWithoutEnd);
    });
    router.addRemoteCall(path, "checknum", checkNumber);
}

}  // namespace demo
