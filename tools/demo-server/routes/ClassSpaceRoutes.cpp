// The class space's file service: a folder tree per class with its files, listed, made, renamed, moved,
// deleted, permissioned, registered after an upload and counted when downloaded. Members of the class
// (its pupils, teachers and the parents of its pupils) list what their role may see; the class's
// teachers manage the tree; uploads go where the folder's mask lets the role upload. Every id and name
// is bounded and bound; nothing in a request names a path on disk.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Answers each request by working on rows of skydrive_folders and skydrive_files, where a file row
// holds its res_id and folder rather than any bytes. Most handlers first pass through member() or
// manager(), which turn the request's zone_id into an Asker, and then use that zone in every
// statement so that ids from the request cannot reach another zone. recordDownload gets no zone,
// so it asks roleIn() about the zone of each row it finds. Folders hang together by parent_id,
// with 0 as a root that has no row. A stored mask of 0 stands for kDefaultMask and is resolved in
// allows() when it is read.
constexpr int kTeacher = 3;
constexpr int kParent = 2;
constexpr int kPupil = 1;
// Read with allows(): bits 0 to 2 let teacher, parent and pupil view, and bit 8 lets the teacher
// upload. Bits 9 and 10 are clear, so parents and pupils upload nowhere until a folder gets a mask
// of its own, such as 0x70307, which adds bit 9 for parents.
constexpr int kDefaultMask = 0x70107;
// A group is the number of its lowest bit in the mask; allows() adds 0, 1 or 2 to it for the role.
constexpr int kViewGroup = 0;
constexpr int kUploadGroup = 8;
constexpr size_t kMaxName = 255;
constexpr size_t kMaxIds = 200;
constexpr size_t kMaxResId = 128;
constexpr int kMaxListed = 1000;
// The largest signed 32-bit value; ids above it are refused before they reach a statement.
constexpr int64_t kMaxId = 2147483647;
constexpr int kExists = 31;

// The role the asker has in the class, 0 when none.
int roleIn(DemoContext& context, int64_t zoneId) {
    // A user's own id is the zone of the user's personal disk, which only that user manages.
    if (zoneId == context.userId)
        return kTeacher;
    // Relies on selectOne giving an empty string when no row matches; a match gives the text of
    // the selected 1. The queries run from the strongest role to the weakest and the first match
    // wins, so a teacher who also has a child in the class is treated as a teacher.
    auto has = [&](const char* sql, DbValues values) { return !context.db.selectOne(sql, values).empty(); };
    if (has("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?", {context.userId, zoneId}))
        return kTeacher;
    // A profession space is a zone of teachers: each member keeps its files as a class's teacher does.
    if (has("SELECT 1 FROM space_members WHERE space_id = ? AND user_id = ?", {zoneId, context.userId}))
        return kTeacher;
    if (has("SELECT 1 FROM users WHERE id = ? AND class_id = ?", {context.userId, zoneId}))
        return kPupil;
    // A parent has no class of their own here: the role comes from any child whose class_id is the
    // zone.
    if (has("SELECT 1 FROM parents p JOIN users c ON c.id = p.child_id WHERE p.parent_id = ? AND c.class_id "
            "= ?",
            {context.userId, zoneId}))
        return kParent;
    // Callers must treat 0 as a refusal before they ask allows(), which has no case for it.
    return 0;
}

// Tests one bit of a mask, at group plus the role's place. The places run against the role
// numbers: teacher 3 is place 0, parent 2 is place 1, and anything else counts as a pupil at place
// 2. A parent's upload right is therefore bit 8 + 1 = 9, or 0x200, which the default 0x70107
// lacks.
bool allows(int64_t mask, int role, int group) {
    // New folders and files are stored with mask 0, so a change of kDefaultMask also changes the
    // rights of all rows that were never given a mask.
    if (mask == 0)
        mask = kDefaultMask;
    const int bit = role == kTeacher ? 0 : role == kParent ? 1 : 2;
    return (mask & (int64_t{1} << (group + bit))) != 0;
}

// The range starts at 0 because 0 names the root folder. Callers that need a real folder must rule
// out 0 themselves, as renameFolder() does.
std::optional<int64_t> number(const DemoRequest& request, const char* name) {
    return BoundedNumber(request.param(name), 0, kMaxId);
}

constexpr size_t kMaxContent = 4096;

// The length is counted in bytes, not characters, so a name of three-byte UTF-8 characters fits 85
// of them (85 * 3 = 255).
bool validName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxName &&
           name.find_first_of("\\/:*?\"<>|") == std::string::npos && name != "." && name != "..";
}

// Letters, digits, '-' and '_' only. This also keeps out '|', so an accepted id can be joined with
// others into a list that idList() splits again without loss.
bool validResId(const std::string& id) {
    if (id.empty() || id.size() > kMaxResId)
        return false;
    for (char c : id) {
        // The cast matters: std::isalnum is undefined for negative values, which a plain char can
        // hold for bytes above 127.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    }
    return true;
}

// The folder's mask, or nullopt when the zone has no such folder; the root is 0 with the default mask.
std::optional<int64_t> folderMask(DemoContext& context, int64_t zoneId, int64_t folderId) {
    // This 0 is a mask, not a failure. Callers that ask whether the folder exists must test the
    // optional itself, as !folderMask(...) does; testing the value would turn away the root and
    // every folder still on the default mask.
    if (folderId == 0)
        return 0;
    DbRows rows = context.db.select("SELECT role FROM skydrive_folders WHERE zone_id = ? AND id = ?",
                                    {zoneId, folderId});
    if (rows.empty())
        return std::nullopt;
    return DemoDatabase::toInt(rows[0][0]);
}

// "|"-joined ids, bounded; nullopt when any is not one.
std::optional<std::vector<std::string>> idList(const std::string& text) {
    // Empty text gives an empty list, which is valid and means nothing of that kind was named.
    // "a|b" gives two ids, while "a||b" and "a|" are refused because one piece is empty.
    std::vector<std::string> ids;
    size_t start = 0;
    // The comparison is <= so that a trailing '|' is noticed: for "a|" the second round starts at
    // 2, equal to the size, and takes the empty piece that causes the refusal.
    while (!text.empty() && start <= text.size()) {
        const size_t end = text.find('|', start);
        ids.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // Checked after each push, so an overlong list is dropped at its 201st id instead of being
        // split to the end.
        if (ids.size() > kMaxIds || ids.back().empty())
            return std::nullopt;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return ids;
}

// Made by member() only once a role was found, so the role in a returned Asker is 1, 2 or 3.
struct Asker {
    int64_t zoneId = 0;
    int role = 0;
};

// The zone of the request and the asker's role in it; nullopt (with the refusal) when not a member.
std::optional<Asker> member(const DemoRequest& request, DemoContext& context, DemoReply* refusal) {
    // The refusal is filled in exactly when nullopt is returned; the caller must then send it and
    // do nothing more. On success it is left untouched.
    const std::optional<int64_t> zone = number(request, "zone_id");
    if (!zone) {
        *refusal = ErrorReply(kResultBadRequest, "Which class?");
        return std::nullopt;
    }
    const int role = roleIn(context, *zone);
    if (role == 0) {
        *refusal = ErrorReply(kResultNotAllowed, "These are not your class's files.");
        return std::nullopt;
    }
    return Asker{*zone, role};
}

DemoReply list(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Asker> asker = member(request, context, &refusal);
    if (!asker)
        return refusal;
    const std::optional<int64_t> folder = number(request, "folder_id");
    // A folder id counts only together with the zone, so a folder of another class is answered as
    // not found, just like one that does not exist.
    if (!folder || !folderMask(context, asker->zoneId, *folder))
        return ErrorReply(kResultNotFound, "There is no such folder.");
    // The listing shows what the role may see; a teacher sees everything.
    const std::string search = request.param("res_name");
    if (search.size() > kMaxName)
        return ErrorReply(kResultBadRequest, "The search text is too long.");
    // Builds a "contains" pattern in which the user's own wildcards are taken literally. The
    // search 50%_a becomes %50\%\_a%, which works together with ESCAPE '\' in both queries. An
    // empty search becomes %%, which matches every name.
    std::string like = "%";
    for (char c : search) {
        if (c == '%' || c == '_' || c == '\\')
            like += '\\';
        like += c;
    }
    like += '%';
    vqJson reply;
    reply.setEmptyArray("data");
    int total = 0;
    // Appends one row to the reply if the asker may view it. Folders and files share this shape:
    // type 1 is a folder with its own id and an empty res_id, type 2 is a file with the id of the
    // folder it lies in.
    auto add = [&](int64_t folderId, const std::string& resId, const std::string& name, int type,
                   int64_t user, int64_t mask, int64_t made, const std::string& content) {
        // Teachers skip the mask, so a mask without the teacher's view bit cannot hide a row from
        // the people who manage it.
        if (asker->role != kTeacher && !allows(mask, asker->role, kViewGroup))
            return;
        auto* element = new vqJson();
        element->setInt64("folder_id", folderId);
        element->setStdString("res_id", resId);
        element->setStdString("res_name", name);
        element->setInt("type", type);
        element->setInt64("user_id", user);
        element->setInt64("oprate_role", mask);
        element->setInt64("in_time", made);
        if (!content.empty())
            element->setStdString("content", content);
        reply.appendObjectToArray("data", element, true);
        // Counts after the view test, so the total matches the elements sent and does not tell the
        // asker of hidden rows.
        ++total;
    };
    // Folders come before files, each sorted by name. The limit applies to each query by itself
    // and before the view test, so a reply holds at most 2000 elements, and a parent or pupil may
    // get fewer than the limit even when more rows exist.
    for (const DbRow& row : context.db.select("SELECT id, name, user_id, role, in_time FROM skydrive_folders "
                                              "WHERE zone_id = ? AND parent_id = ? "
                                              "AND name LIKE ? ESCAPE '\\' ORDER BY name LIMIT ?",
                                              {asker->zoneId, *folder, like, int64_t{kMaxListed}}))
        add(DemoDatabase::toInt(row[0]), "", row[1], 1, DemoDatabase::toInt(row[2]),
            DemoDatabase::toInt(row[3]), DemoDatabase::toInt(row[4]), "");
    for (const DbRow& row : context.db.select("SELECT res_id, name, user_id, role, in_time, content FROM "
                                              "skydrive_files WHERE zone_id = ? AND folder_id = ? "
                                              "AND name LIKE ? ESCAPE '\\' ORDER BY name LIMIT ?",
                                              {asker->zoneId, *folder, like, int64_t{kMaxListed}}))
        add(*folder, row[0], row[1], 2, DemoDatabase::toInt(row[2]), DemoDatabase::toInt(row[3]),
            DemoDatabase::toInt(row[4]), row[5]);
    reply.setInt("total", total);
    return JsonReply(reply);
}

// The asker teaches the class: only teachers change the tree.
std::optional<Asker> manager(const DemoRequest& request, DemoContext& context, DemoReply* refusal) {
    // Builds on member(), so an asker with no role gets that refusal, and only parents and pupils
    // get the one below.
    std::optional<Asker> asker = member(request, context, refusal);
    if (asker && asker->role != kTeacher) {
        *refusal = ErrorReply(kResultNotAllowed, "Only the class's teachers may change its files.");
        return std::nullopt;
    }
    return asker;
}

// Looks only among the folders directly under the same parent; the same name under another parent
// is not a clash.
bool folderNameTaken(DemoContext& context, int64_t zoneId, int64_t parent, const std::string& name) {
    return !context.db
                .selectOne("SELECT 1 FROM skydrive_folders WHERE zone_id = ? AND parent_id = ? AND name = ?",
                           {zoneId, parent, name})
                .empty();
}

DemoReply addFolder(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Asker> asker = manager(request, context, &refusal);
    if (!asker)
        return refusal;
    const std::optional<int64_t> parent = number(request, "pfolder");
    const std::string name = request.param("folder_name");
    if (!parent || !folderMask(context, asker->zoneId, *parent) || !validName(name))
        return ErrorReply(kResultBadRequest, "That folder cannot be made.");
    if (folderNameTaken(context, asker->zoneId, *parent, name))
        return ErrorReply(kResultBadRequest, "There is a folder of that name already.");
    int64_t id = 0;
    // The insert and the reading of its id belong together: last_insert_rowid() gives the
    // connection's latest insert, so no other insert may come between the two. Returning false,
    // when the insert fails or yields no id, makes the request end in a refusal.
    const bool made = context.db.transaction([&] {
        if (!context.db.run(
                "INSERT INTO skydrive_folders(zone_id, parent_id, name, user_id, role, in_time) "
                "VALUES(?, ?, ?, ?, 0, ?)",
                {asker->zoneId, *parent, name, context.userId, static_cast<int64_t>(std::time(nullptr))}))
            return false;
        id = DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0"));
        return id > 0;
    });
    if (!made)
        return ErrorReply(kResultBadRequest, "That folder cannot be made.");
    // The new folder's id, which a copy into this class needs for what goes inside it.
    vqJson reply;
    // The id is sent as text, for example "42", not as a JSON number.
    reply.setStdString("msg", std::to_string(id));
    return JsonReply(reply);
}

DemoReply renameFolder(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Asker> asker = manager(request, context, &refusal);
    if (!asker)
        return refusal;
    const std::optional<int64_t> folder = number(request, "folder_id");
    const std::string name = request.param("folder_name");
    // The root is ruled out by hand because folderMask() accepts 0, although no row exists that
    // could carry a new name.
    if (!folder || *folder == 0 || !folderMask(context, asker->zoneId, *folder) || !validName(name))
        return ErrorReply(kResultBadRequest, "That folder cannot be renamed.");
    context.db.run("UPDATE skydrive_folders SET name = ? WHERE zone_id = ? AND id = ?",
                   {name, asker->zoneId, *folder});
    return OkReply();
}

DemoReply renameFile(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Asker> asker = manager(request, context, &refusal);
    if (!asker)
        return refusal;
    const std::string resId = request.param("res_id");
    const std::string name = request.param("res_name");
    if (!validResId(resId) || !validName(name))
        return ErrorReply(kResultBadRequest, "That file cannot be renamed.");
    // A file is found by zone and res_id without its folder. Since addResource() lets one res_id
    // stand in several folders of a zone, all of those entries take the new name.
    context.db.run("UPDATE skydrive_files SET name = ? WHERE zone_id = ? AND res_id = ?",
                   {name, asker->zoneId, resId});
    return OkReply();
}

// Removes the folder's tree below it (bounded depth) and the folder.
void removeFolder(DemoContext& context, int64_t zoneId, int64_t folderId, int depth) {
    // Ends the recursion even if the parent links form a loop. The first call has depth 0, so 65
    // levels are handled; a folder deeper than that is left as it is.
    if (depth > 64)
        return;
    // Subfolders go first, because they can be found only through parent_id, and the folder's own
    // row goes last. The zone in each statement means that an id from another class matches
    // nothing.
    for (const DbRow& row : context.db.select(
             "SELECT id FROM skydrive_folders WHERE zone_id = ? AND parent_id = ?", {zoneId, folderId}))
        removeFolder(context, zoneId, DemoDatabase::toInt(row[0]), depth + 1);
    context.db.run("DELETE FROM skydrive_files WHERE zone_id = ? AND folder_id = ?", {zoneId, folderId});
    context.db.run("DELETE FROM skydrive_folders WHERE zone_id = ? AND id = ?", {zoneId, folderId});
}

DemoReply remove(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Asker> asker = manager(request, context, &refusal);
    if (!asker)
        return refusal;
    // Either list may be empty, so a request can name just folders or just files.
    const std::optional<std::vector<std::string>> folders = idList(request.param("folders"));
    const std::optional<std::vector<std::string>> files = idList(request.param("rscs"));
    if (!folders || !files)
        return ErrorReply(kResultBadRequest, "Which files?");
    for (const std::string& id : *folders) {
        // The range starts at 1 to keep out the root: removeFolder() with 0 would empty the zone's
        // whole tree.
        const std::optional<int64_t> folder = BoundedNumber(id, 1, kMaxId);
        if (!folder)
            return ErrorReply(kResultBadRequest, "Which folder?");
        removeFolder(context, asker->zoneId, *folder, 0);
    }
    for (const std::string& id : *files) {
        if (!validResId(id))
            return ErrorReply(kResultBadRequest, "Which file?");
        context.db.run("DELETE FROM skydrive_files WHERE zone_id = ? AND res_id = ?", {asker->zoneId, id});
    }
    return OkReply();
}

// Whether the folder is one of the folders or lies below one (walked up at most 64 levels; a longer
// chain counts as inside, so nothing is moved on a guess).
bool insideAny(DemoContext& context, int64_t zoneId, int64_t folder, const std::vector<int64_t>& folders) {
    // Walks from the folder up towards the root, testing the folder itself first. With 9 in 7 and
    // 7 in 5, a move of 5 into 9 looks at 9, 7 and then 5, and finds it. The root ends the walk at
    // once, so moving to the top level is allowed whatever is moved.
    for (int depth = 0; depth <= 64; ++depth) {
        if (folder == 0)
            return false;
        if (std::find(folders.begin(), folders.end(), folder) != folders.end())
            return true;
        // A folder with no row reads as parent 0, so the walk ends there as it does at the root.
        const std::string parent = context.db.selectOne(
            "SELECT parent_id FROM skydrive_folders WHERE zone_id = ? AND id = ?", {zoneId, folder}, "0");
        folder = DemoDatabase::toInt(parent);
    }
    return true;
}

DemoReply move(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Asker> asker = manager(request, context, &refusal);
    if (!asker)
        return refusal;
    const std::optional<int64_t> target = number(request, "target");
    const std::optional<std::vector<std::string>> folders = idList(request.param("folders"));
    const std::optional<std::vector<std::string>> files = idList(request.param("rscs"));
    if (!target || !folderMask(context, asker->zoneId, *target) || !folders || !files)
        return ErrorReply(kResultBadRequest, "That cannot be moved there.");
    // All ids are parsed and checked before the first update, so a refused request leaves every
    // folder and file where it was.
    std::vector<int64_t> moved;
    for (const std::string& id : *folders) {
        const std::optional<int64_t> folder = BoundedNumber(id, 1, kMaxId);
        if (!folder)
            return ErrorReply(kResultBadRequest, "Which folder?");
        moved.push_back(*folder);
    }
    // A folder never moves into itself or below itself.
    if (insideAny(context, asker->zoneId, *target, moved))
        return ErrorReply(kResultBadRequest, "That folder cannot be moved there.");
    if (!std::all_of(files->begin(), files->end(), validResId))
        return ErrorReply(kResultBadRequest, "Which file?");
    // Only the named folder's parent_id changes; its files and subfolders refer to its id and so
    // come along. The target was tested against every folder moved, so none of these updates can
    // close a loop in the tree.
    for (int64_t folder : moved)
        context.db.run("UPDATE skydrive_folders SET parent_id = ? WHERE zone_id = ? AND id = ?",
                       {*target, asker->zoneId, folder});
    for (const std::string& id : *files)
        context.db.run("UPDATE skydrive_files SET folder_id = ? WHERE zone_id = ? AND res_id = ?",
                       {*target, asker->zoneId, id});
    return OkReply();
}

DemoReply setRole(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<Asker> asker = manager(request, context, &refusal);
    if (!asker)
        return refusal;
    // A mask of 0 is accepted and puts the object back on kDefaultMask; it does not take all
    // rights away. To close a folder to parents and pupils, a nonzero mask without their bits is
    // needed, such as 0x101.
    const std::optional<int64_t> mask = BoundedNumber(request.param("role"), 0, 0x77777);
    const std::optional<int64_t> type = BoundedNumber(request.param("type"), 1, 2);
    const std::string object = request.param("obj_id");
    if (!mask || !type)
        return ErrorReply(kResultBadRequest, "Which permissions?");
    // The types are those list() sends: 1 for a folder, named by number, and 2 for a file, named
    // by res_id. The root has no row to hold a mask, so folder ids start at 1.
    if (*type == 1) {
        const std::optional<int64_t> folder = BoundedNumber(object, 1, kMaxId);
        if (!folder)
            return ErrorReply(kResultBadRequest, "Which folder?");
        context.db.run("UPDATE skydrive_folders SET role = ? WHERE zone_id = ? AND id = ?",
                       {*mask, asker->zoneId, *folder});
    } else {
        if (!validResId(object))
            return ErrorReply(kResultBadRequest, "Which file?");
        context.db.run("UPDATE skydrive_files SET role = ? WHERE zone_id = ? AND res_id = ?",
                       {*mask, asker->zoneId, object});
    }
    return OkReply();
}

// Registers an uploaded object as a file of the folder; a file already registered answers 31.
DemoReply addResource(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    // Uses member() and not manager(), because parents and pupils may upload where a folder's mask
    // lets them.
    const std::optional<Asker> asker = member(request, context, &refusal);
    if (!asker)
        return refusal;
    const std::optional<int64_t> folder = number(request, "folder_id");
    const std::string resId = request.param("res_id");
    const std::string name = request.param("res_name");
    // The file's description (a thumbnail's record), shown back in listings.
    const std::string content = request.param("content");
    // An unreadable folder id and an unknown folder both end as an empty mask, so once the mask is
    // known to be set, the folder can be read as well.
    const std::optional<int64_t> mask = folder ? folderMask(context, asker->zoneId, *folder) : std::nullopt;
    if (!mask || !validResId(resId) || !validName(name) || content.size() > kMaxContent)
        return ErrorReply(kResultBadRequest, "That file cannot be added.");
    // Parents and pupils are kept out of the root whatever the default mask says; elsewhere the
    // folder's upload bit decides. Teachers upload anywhere in the zone.
    if (asker->role != kTeacher && (*folder == 0 || !allows(*mask, asker->role, kUploadGroup)))
        return ErrorReply(kResultNotAllowed, "You may not upload into this folder.");
    // The check covers this folder only: the same res_id may be registered again in another folder
    // or another class.
    if (!context.db
             .selectOne("SELECT 1 FROM skydrive_files WHERE zone_id = ? AND folder_id = ? AND res_id = ?",
                        {asker->zoneId, *folder, resId})
             .empty())
        return ErrorReply(kExists, "The file is there already.");
    context.db.run(
        "INSERT INTO skydrive_files(res_id, zone_id, folder_id, name, user_id, role, in_time, content) "
        "VALUES(?, ?, ?, ?, ?, 0, ?, ?)",
        {resId, asker->zoneId, *folder, name, context.userId, static_cast<int64_t>(std::time(nullptr)), content});
    return OkReply();
}

// Counts a finished download; the reply names the file in "msg".
DemoReply recordDownload(const DemoRequest& request, DemoContext& context) {
    // Despite the plural key this is a single id; a '|'-joined list fails validResId().
    const std::string resId = request.param("rscs");
    if (!validResId(resId))
        return ErrorReply(kResultBadRequest, "Which file?");
    // One res_id can be registered in several zones, so each row's zone is checked and those where
    // the asker has no role are passed over.
    DbRows rows = context.db.select("SELECT zone_id FROM skydrive_files WHERE res_id = ?", {resId});
    bool counted = false;
    for (const DbRow& row : rows) {
        if (roleIn(context, DemoDatabase::toInt(row[0])) == 0)
            continue;
        context.db.run("UPDATE skydrive_files SET downloads = downloads + 1 WHERE res_id = ? AND zone_id = ?",
                       {resId, DemoDatabase::toInt(row[0])});
        counted = true;
    }
    // A file that exists only in other people's zones is answered like one that does not exist, so
    // the reply does not reveal it.
    if (!counted)
        return ErrorReply(kResultNotFound, "There is no such file.");
    vqJson reply;
    reply.setStdString("msg", resId);
    return JsonReply(reply);
}

}  // namespace

// Gives code outside this file a way to the handler, which the unnamed namespace hides. The
// request must carry the same parameters as on the route, and the teacher check runs all the same.
DemoReply SkyDriveAddFolder(const DemoRequest& request, DemoContext& context) {
    return addFolder(request, context);
}

DemoReply SkyDriveList(const DemoRequest& request, DemoContext& context) {
    return list(request, context);
}

// Each route asks for a session because the handlers take context.userId as the asker and base
// every role on it.
void AddClassSpaceRoutes(DemoRouter& router) {
    router.add("POST", "/rest/skydrive/getrsc.ashx", DemoAccess::Session, list);
    router.add("POST", "/rest/skydrive/addfolder.ashx", DemoAccess::Session, addFolder);
    router.add("POST", "/rest/skydrive/modifyfolder.ashx", DemoAccess::Session, renameFolder);
    router.add("POST", "/rest/skydrive/modifyrsc.ashx", DemoAccess::Session, renameFile);
    router.add("POST", "/rest/skydrive/removersc.ashx", DemoAccess::Session, remove);
    router.add("POST", "/rest/skydrive/moversc.ashx", DemoAccess::Session, move);
    router.add("POST", "/rest/skydrive/setrole.ashx", DemoAccess::Session, setRole);
    router.add("POST", "/rest/skydrive/addrsc.ashx", DemoAccess::Session, addResource);
    router.add("POST", "/rest/skydrive/recorddl.ashx", DemoAccess::Session, recordDownload);
}

}  // namespace demo
