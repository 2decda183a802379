// Red flowers for homework: a teacher of a class gives one to a pupil of the class for a homework the
// class was given; members of the class see who has one.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int kDone = 200;
constexpr int kRefused = 600;
constexpr int kHomeworkApp = 1146;
// The reasons of a flower for a homework: read it, watched its micro-lesson, handed it in, answered it right.
constexpr int kFirstHomeworkReason = 1;
constexpr int kLastHomeworkReason = 4;
constexpr size_t kMaxPupils = 100;
constexpr size_t kMaxIdDigits = 18;

void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

bool isHomeworkReason(int reason) {
    return reason >= kFirstHomeworkReason && reason <= kLastHomeworkReason;
}

// What a flower is for: the homework (0) for the homework's own reasons, one of its questions (the item id)
// for a question's reason; none for any other reason.
std::optional<int64_t> flowerItem(DemoContext& context, int64_t homework, int reason) {
    if (isHomeworkReason(reason))
        return 0;
    vqJson items;
    const std::string text =
        context.db.selectOne("SELECT items FROM homework WHERE id = ?", {homework}, "[]");
    if (reason <= 0 || !items.parse(("{\"a\":" + text + "}").c_str()) || !items.getArray("a"))
        return std::nullopt;
    for (vqJsonNode* node : *items.getArray("a")) {
        vqJson* item = node ? node->getObject() : nullptr;
        if (item && item->getInt64("item_id", 0) == reason)
            return reason;
    }
    return std::nullopt;
}

std::optional<int64_t> homeworkId(const std::string& text) {
    if (text.empty() || text.size() > kMaxIdDigits || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// "1,2,3": at most kMaxPupils ids above 0.
std::optional<std::vector<int64_t>> pupilIds(const std::string& text) {
    std::vector<int64_t> ids;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string id = text.substr(start, end - start);
        if (id.empty() || id.size() > kMaxIdDigits || id.find_first_not_of("0123456789") != std::string::npos ||
            ids.size() == kMaxPupils)
            return std::nullopt;
        ids.push_back(std::stoll(id));
        start = end + 1;
    }
    return ids;
}

// The pupil is in a class that was given the homework and that the teacher teaches.
bool teachesPupil(DemoContext& context, int64_t homework, int64_t pupil) {
    return !context.db
                .selectOne("SELECT 1 FROM users u JOIN teaching t ON t.class_id = u.class_id JOIN homework_classes c "
                           "ON c.class_id = u.class_id WHERE u.id = ? AND u.role = 1 AND t.teacher_id = ? AND "
                           "c.homework_id = ?",
                           {pupil, context.userId, homework})
                .empty();
}

// v1: the gift, v2: the pupils. Every pupil must be the asker's, or nothing is given.
void sendGifts(vqJson& args, vqJson& reply, DemoContext& context) {
    vqJson* gift = args.getObject("v1", false);
    std::vector<int64_t> pupils;
    const std::optional<int64_t> homework = gift ? homeworkId(gift->getString("itemid", "")) : std::nullopt;
    const std::optional<int64_t> item =
        homework ? flowerItem(context, *homework, gift->getInt("reasonid", 0)) : std::nullopt;
    if (!item || gift->getInt("subid", 0) != kHomeworkApp || !args.getInt64Vector("v2", &pupils) ||
        pupils.empty() || pupils.size() > kMaxPupils) {
        refuse(reply, "A flower names one homework and up to 100 pupils.");
        return;
    }
    for (int64_t pupil : pupils) {
        if (!teachesPupil(context, *homework, pupil)) {
            refuse(reply, "Flowers go to pupils of your classes for their homework.");
            return;
        }
    }
    const bool stored = context.db.transaction([&] {
        for (int64_t pupil : pupils) {
            const bool given =
                *item ? context.db.run(
                            "INSERT OR IGNORE INTO homework_item_flowers (homework_id, item_id, user_id) "
                            "VALUES (?, ?, ?)",
                            {*homework, *item, pupil})
                      : context.db.run(
                            "INSERT OR IGNORE INTO homework_flowers (homework_id, user_id) VALUES (?, ?)",
                            {*homework, pupil});
            if (!given)
                return false;
        }
        return true;
    });
    if (!stored) {
        refuse(reply, "The flower could not be given.");
        return;
    }
    reply.setInt("c", kDone);
    reply.setString("msg", "");
    reply.getObject("v", true)->setBool("v1", true);
}

// Whether each pupil of the class has a flower for the homework; only for members of the class (its
// pupils, their parents and its teachers) and a homework the class was given.
void queryStuGifts(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::optional<int64_t> homework = homeworkId(args.getString("itemid", ""));
    const int64_t classId = args.getInt64("classzoneid", 0);
    const std::optional<std::vector<int64_t>> pupils = pupilIds(args.getString("stuIds", ""));
    const std::optional<int64_t> item =
        homework ? flowerItem(context, *homework, args.getInt("reasonid", 0)) : std::nullopt;
    if (!item || !pupils || classId <= 0 || args.getInt("appid", 0) != kHomeworkApp) {
        refuse(reply, "The query names the homework, its class and up to 100 pupils.");
        return;
    }
    const bool member =
        !context.db
             .selectOne("SELECT 1 FROM homework_classes WHERE homework_id = ?1 AND class_id = ?2 AND ("
                        "EXISTS(SELECT 1 FROM users WHERE id = ?3 AND class_id = ?2) OR "
                        "EXISTS(SELECT 1 FROM teaching WHERE teacher_id = ?3 AND class_id = ?2) OR "
                        "EXISTS(SELECT 1 FROM parents p JOIN users u ON u.id = p.child_id WHERE p.parent_id = ?3 "
                        "AND u.class_id = ?2))",
                        {*homework, classId, context.userId})
             .empty();
    if (!member) {
        refuse(reply, "Only the class sees its flowers.");
        return;
    }
    reply.setInt("c", kDone);
    reply.setString("msg", "");
    reply.setEmptyArray("v");
    for (int64_t pupil : *pupils) {
        const DbRows given =
            *item ? context.db.select(
                        "SELECT EXISTS(SELECT 1 FROM homework_item_flowers WHERE homework_id = ? AND "
                        "item_id = ? AND user_id = u.id) FROM users u WHERE u.id = ? AND u.class_id = ?",
                        {*homework, *item, pupil, classId})
                  : context.db.select(
                        "SELECT EXISTS(SELECT 1 FROM homework_flowers WHERE homework_id = ? AND "
                        "user_id = u.id) FROM users u WHERE u.id = ? AND u.class_id = ?",
                        {*homework, pupil, classId});
        if (given.empty())
            continue;
        auto* entry = new vqJson();
        entry->setInt64("stuid", pupil);
        entry->setBool("result", DemoDatabase::toInt(given[0][0]) != 0);
        reply.appendObjectToArray("v", entry, true);
    }
}

}  // namespace

void AddHomeworkGiftRoutes(DemoRouter& router) {
    router.addRemoteCall("/gift/gift.ashx", "send_gifts", sendGifts);
    router.addRemoteCall("/gift/gift.ashx", "query_stu_gifts", queryStuGifts);
}

}  // namespace demo
