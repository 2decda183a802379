// A pupil's latest exam results, as the score query asks for them: only one's own.

#include "base/vqJson.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdlib>

namespace demo {
namespace {

// These codes travel in the reply's "c" field, where the client reads the outcome.
constexpr int kFound = 200;
constexpr int kRefused = 600;
constexpr int kNoResult = 700;
constexpr int kPupil = 1;
// More than any pupil's term holds.
constexpr int kMaxExams = 100;

// Only fills in the reply; the caller must return right after it, or later code would go on
// writing to the same reply.
void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

void queryStuScore(vqJson& args, vqJson& reply, DemoContext& context) {
    // The name in "v1" must belong to the session's user: both conditions apply to one row, so
    // another pupil's login name finds nothing.
    const DbRows asker = context.db.select("SELECT role, name FROM users WHERE id = ? AND login_name = ?",
                                           {context.userId, std::string(args.getString("v1", ""))});
    if (asker.empty()) {
        refuse(reply, "You can only look up your own results.");
        return;
    }
    if (DemoDatabase::toInt(asker[0][0]) != kPupil) {
        refuse(reply, "Exam results are kept for pupils only.");
        return;
    }
    // The newest rows by id come first, so with 130 stored exams the oldest 30 are left out.
    const DbRows exams = context.db.select(
        "SELECT grade, exam_no, resc, xnmc, subjects FROM exam_scores WHERE user_id = ? ORDER BY id DESC "
        "LIMIT ?",
        {context.userId, int64_t{kMaxExams}});
    if (exams.empty()) {
        reply.setInt("c", kNoResult);
        reply.setString("msg", "No results yet.");
        return;
    }
    reply.setInt("c", kFound);
    reply.setString("msg", "");
    reply.setEmptyArray("v");
    for (const DbRow& row : exams) {
        auto* exam = new vqJson();
        // Seeded subject values; a row whose text does not parse still shows its header.
        exam->parse(row[4].c_str());
        // The stored subjects are parsed into the object first and these fields set afterwards, so
        // the header comes from the row's own columns.
        exam->setInt("grade", static_cast<int>(DemoDatabase::toInt(row[0])));
        exam->setStdString("name", asker[0][1]);
        exam->setStdString("exam_no", row[1]);
        // Text that does not start with a number becomes 0.
        exam->setDouble("resc", std::strtod(row[2].c_str(), nullptr), 1);
        exam->setStdString("xnmc", row[3]);
        reply.appendObjectToArray("v", exam, true);
    }
}

}  // namespace

void AddScoreQueryRoutes(DemoRouter& router) {
    // Unlike a plain route, this handler is registered under a call name as well as a path, and it
    // fills the given reply instead of returning one.
    router.addRemoteCall("/gift/gift.ashx", "query_stu_score", queryStuScore);
}

}  // namespace demo
