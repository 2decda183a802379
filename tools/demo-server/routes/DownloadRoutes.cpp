// Seeded files by id, whole or by byte ranges, and their lengths alone (HEAD); then the pictures and files
// the users uploaded to the object store, at the paths the client downloads them from. Files are looked up
// in the database only: nothing in a request names a path on disk. The files of a video's stream are
// fetched by the player, which sends no session: they are served only under a valid access value of the
// stream's ("/rest/dl/<value>/<file>"), and wrong values count as failed sign-ins from the address.

#include "tools/demo-server/DemoOssObjects.h"
#include "tools/demo-server/DemoPersonalData.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/DemoSignInThrottle.h"
#include "tools/demo-server/DemoStreamAccess.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cctype>
#include <optional>
#include <utility>
#include <string>

namespace demo {
namespace {

constexpr const char* kPrefix = "/rest/dl/";
constexpr const char* kLogoPrefix = "/userlogo/";
// The client stores a download path's object under the same path, in the bucket of its kind.
constexpr const char* kFileBucket = "file-im";
constexpr const char* kLogoBucket = "zo-image";
constexpr size_t kMaxIdLength = 128;

bool validId(const std::string& id) {
    if (id.empty() || id.size() > kMaxIdLength)
        return false;
    for (char c : id) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            return false;
    }
    return true;
}

// Files of a class reach its pupils, its teachers and the parents of its pupils; a user's face picture
// reaches those who may see the user's data.
bool mayRead(const std::string& id, int64_t classId, const DemoRequest& request, DemoContext& context) {
    const std::string faceOf =
        context.db.selectOne("SELECT user_id FROM board_faces WHERE file_id = ?", {id});
    if (classId == 0 && faceOf.empty())
        return true;
    int64_t userId = context.sessions.userOf(request.cookie("sc1"));
    if (!faceOf.empty())
        return DemoPersonalData::MaySee(context.db, userId, DemoDatabase::toInt(faceOf));
    return userId != 0 && !context.db
                               .selectOne(
                                   "SELECT 1 FROM users WHERE id = ? AND class_id = ? UNION "
                                   "SELECT 1 FROM parents JOIN users ON users.id = parents.child_id "
                                   "WHERE parents.parent_id = ? AND users.class_id = ?",
                                   {userId, classId, userId, classId})
                               .empty();
}

const char* contentTypeOf(const std::string& name) {
    const std::string extension = name.substr(name.rfind('.') + 1);
    if (extension == "jpg" || extension == "jpeg")
        return "image/jpeg";
    return extension == "png" ? "image/png" : "application/octet-stream";
}

DemoReply uploaded(const char* prefix, const char* bucket, const DemoRequest& request, DemoContext& context) {
    const std::string id = request.path.substr(std::string(prefix).size());
    std::optional<std::string> bytes =
        validId(id) ? DemoOssObjects(context.db).load(bucket, request.path.substr(1)) : std::nullopt;
    if (!bytes)
        return ErrorReply(kResultNotFound, "No such file.", 404);
    DemoReply reply;
    reply.contentType = contentTypeOf(id);
    reply.headers.emplace_back("Accept-Ranges", "bytes");
    reply.body = std::move(*bytes);
    return reply;
}

DemoReply fileReply(DbRow& row) {
    DemoReply reply;
    reply.contentType = row[0];
    reply.headers.emplace_back("Accept-Ranges", "bytes");
    // The HTTP layer cuts a ranged request's part out of the whole file (206, or 416 when it does not fit).
    reply.body = std::move(row[2]);
    return reply;
}

// A file of a video's stream, for the holder of a value of a user still signed in.
DemoReply streamFile(const DemoRequest& request, DemoContext& context, const std::string& value,
                     const std::string& id) {
    DemoSignInThrottle throttle(context, request.remoteAddress);
    if (throttle.addressRefused())
        return ErrorReply(kResultNotAllowed, "Too many tries; please wait a while.", 429);
    const std::string videoId = StreamVideoOfFile(context.db, id);
    if (videoId.empty())
        return ErrorReply(kResultNotFound, "No such file.", 404);
    const int64_t userId =
        DemoStreamAccess::UserOf(value, DemoStreamAccess::Scope::Files, videoId, context.sessions.now());
    if (userId == 0 || !context.sessions.signedIn(userId)) {
        throttle.failed(0);
        return ErrorReply(kResultNotAllowed, "This stream is not yours to watch.", 403);
    }
    DbRows rows = context.db.select("SELECT content_type, class_id, data FROM files WHERE id = ?", {id});
    return rows.empty() ? ErrorReply(kResultNotFound, "No such file.", 404) : fileReply(rows[0]);
}

DemoReply download(const DemoRequest& request, DemoContext& context) {
    const std::string rest = request.path.substr(std::string(kPrefix).size());
    const size_t slash = rest.find('/');
    const std::string id = slash == std::string::npos ? rest : rest.substr(slash + 1);
    if (!validId(id))
        return ErrorReply(kResultNotFound, "No such file.", 404);
    if (slash != std::string::npos || !StreamVideoOfFile(context.db, id).empty())
        return streamFile(request, context,
                          slash == std::string::npos ? std::string() : rest.substr(0, slash), id);
    DbRows rows = context.db.select("SELECT content_type, class_id, data FROM files WHERE id = ?", {id});
    if (rows.empty())
        return uploaded(kPrefix, kFileBucket, request, context);
    if (!mayRead(id, DemoDatabase::toInt(rows[0][1]), request, context))
        return ErrorReply(kResultNotAllowed, "This file is not yours to read.", 403);
    return fileReply(rows[0]);
}

}  // namespace

void AddDownloadRoutes(DemoRouter& router) {
    router.addPrefix("GET", kPrefix, DemoAccess::Public, download);
    // The client's download cache asks for the length first; the HTTP layer sends HEAD answers without body.
    router.addPrefix("HEAD", kPrefix, DemoAccess::Public, download);
    for (const char* method : {"GET", "HEAD"}) {
        router.addPrefix(method, kLogoPrefix, DemoAccess::Public,
                         [](const DemoRequest& request, DemoContext& context) {
                             return uploaded(kLogoPrefix, kLogoBucket, request, context);
                         });
    }
}

}  // namespace demo
