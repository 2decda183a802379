// Red flowers from the class tools: a teacher gives flowers to pupils of a class the teacher teaches, or
// takes them away, with a reason. And the feedback any signed-in user sends the platform.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/ClassToolTimetableRoutes.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int kDone = 200;
// Travels in the reply's "c" field. A refused call is told apart by this number and its "msg",
// while success puts kDone there.
constexpr int kRefused = 600;
// Both "gift_id" and "gift_type" must equal this, so a gift with any other pair is refused.
constexpr int kFlowerGift = 1;
// Bounds the count on both sides of zero: 1 to 20 gives flowers, -20 to -1 takes them away, and 0
// is refused.
constexpr int kMaxFlowers = 20;
constexpr size_t kMaxPupils = 200;
constexpr size_t kMaxReasonBytes = 1024;
constexpr size_t kMaxSubKeyBytes = 256;
constexpr int64_t kFirstFeedbackKind = 1;
constexpr int64_t kLastFeedbackKind = 3;
constexpr size_t kMaxFeedbackBytes = 64 * 1024;

// The text is 19 characters, such as "2024-03-05 08:09:10", so it fits the 24-byte buffer with its
// terminator. It is the server's local time, and localtime_r fills the caller's struct rather than
// a shared static one.
std::string localNow() {
    std::time_t now = std::time(nullptr);
    std::tm at{};
    localtime_r(&now, &at);
    char text[24];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &at);
    return text;
}

void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

// The one class every pupil is in, when the asker teaches it; none otherwise.
std::optional<int64_t> taughtClassOf(DemoContext& context, const std::vector<int64_t>& pupils) {
    // Stays empty until the first pupil is found, so an empty list also ends in none. Pupils in
    // classes 7 and 7 give 7; pupils in 7 and 9 give none at the second pupil.
    std::optional<int64_t> classId;
    for (int64_t pupil : pupils) {
        const std::string found = context.db.selectOne(
            "SELECT u.class_id FROM users u WHERE u.id = ? AND u.role = 1 AND EXISTS(SELECT 1 FROM teaching t "
            "WHERE t.teacher_id = ? AND t.class_id = u.class_id)",
            {pupil, context.userId}, "");
        // The query yields the empty fallback for an unknown id, a user whose role is not 1, or a
        // class the asker does not teach. One such pupil is enough to refuse the whole list.
        if (found.empty() || (classId && std::to_string(*classId) != found))
            return std::nullopt;
        classId = std::stoll(found);
    }
    return classId;
}

// v1: the gift {"gift_id", "gift_type", "gift_num", "reason", "subid", "subkey"}, v2: the pupils.
void giveGifts(vqJson& args, vqJson& reply, DemoContext& context) {
    // Homework flowers get the first look at the call. When that function returns true the reply
    // stays as it left it, and none of the checks below run.
    if (GiveHomeworkFlowers(args, reply, context))
        return;
    vqJson* gift = args.getObject("v1", false);
    std::vector<int64_t> pupils;
    const int count = gift ? gift->getInt("gift_num", 0) : 0;
    const std::string reason = gift ? gift->getString("reason", "") : "";
    const std::string subKey = gift ? gift->getString("subkey", "") : "";
    // The order of these tests matters: the null check on gift comes before it is dereferenced,
    // and getInt64Vector has to fill pupils before the list is tested for being empty or too long.
    if (!gift || gift->getInt("gift_id", 0) != kFlowerGift || gift->getInt("gift_type", 0) != kFlowerGift ||
        count == 0 || count < -kMaxFlowers || count > kMaxFlowers || reason.empty() ||
        reason.size() > kMaxReasonBytes || subKey.size() > kMaxSubKeyBytes || !args.getInt64Vector("v2", &pupils) ||
        pupils.empty() || pupils.size() > kMaxPupils) {
        refuse(reply, "A gift is 1 to 20 flowers given or taken, with a reason, for up to 200 pupils.");
        return;
    }
    const std::optional<int64_t> classId = taughtClassOf(context, pupils);
    if (!classId) {
        refuse(reply, "Flowers go to pupils of one class you teach.");
        return;
    }
    // Given flowers are the records the red-flower lists read.
    const std::string now = localNow();
    // The lambda reports failure by returning false at the first insert that fails, and the
    // refusal below follows from that. All records of one call share the same time, since now is
    // taken once beforehand.
    const bool stored = context.db.transaction([&] {
        for (int64_t pupil : pupils) {
            // The count is stored with its sign, so taking three flowers away adds a record with
            // gift_num -3 and leaves earlier records untouched.
            if (!context.db.run("INSERT INTO flower_records (dest_user, src_user, class_id, gift_num, reason, remark, "
                                "add_time) VALUES (?, ?, ?, ?, ?, '', ?)",
                                {pupil, context.userId, *classId, static_cast<int64_t>(count), reason, now}))
                return false;
        }
        return true;
    });
    if (!stored) {
        refuse(reply, "The flowers could not be given.");
        return;
    }
    reply.setInt("c", kDone);
    reply.setString("msg", "");
    reply.getObject("v", true)->setInt("v1", 1);
}

// "type" 1 suggestion, 2 bug, 3 complaint; "content" the body's markup, naming stored files only.
DemoReply addFeedback(const DemoRequest& request, DemoContext& context) {
    const int64_t kind = request.intParam("type");
    const std::string content = request.param("content");
    // The size is counted in bytes, not characters: 65536 bytes pass and 65537 are refused.
    if (kind < kFirstFeedbackKind || kind > kLastFeedbackKind || content.empty() ||
        content.size() > kMaxFeedbackBytes)
        return ErrorReply(kResultBadRequest, "Feedback is a suggestion, a bug or a complaint of at most 64 KB.");
    // The author is the signed-in user from the context; no user id is read from the request.
    if (!context.db.run("INSERT INTO feedback (user_id, type, content, add_time) VALUES (?, ?, ?, ?)",
                        {context.userId, kind, content, localNow()}))
        return ErrorReply(kResultBadRequest, "The feedback could not be stored.");
    return OkReply();
}

}  // namespace

void AddClassToolRoutes(DemoRouter& router) {
    // Gifts are a remote call, answered through "c" and "msg" in the reply object, whereas
    // feedback is a plain POST route whose handler returns a DemoReply.
    router.addRemoteCall("/gift/gift.ashx", "give_gifts", giveGifts);
    router.add("POST", "/rest/feedback/add.ashx", DemoAccess::Session, addFeedback);
    AddClassToolTimetableRoutes(router);
}

}  // namespace demo
