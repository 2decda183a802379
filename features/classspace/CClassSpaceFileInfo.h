#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One folder or file of a class space as a listing gives it. For a folder folder_id is its own id, for a
// file the id of the folder that holds it; the root of a zone is 0. path is the folder the listing came
// from ("<zone>/" and one "<name>/" per level, each name made one safe component), set by whoever asked
// for the listing.
struct CClassSpaceFileInfo {
    enum Type { kFolder = 1, kFile = 2 };

    int folder_id = 0;
    std::string res_id;
    std::string res_name;
    std::string path;
    int user_id = 0;
    int type = 0;
    int64_t in_time = 0;
    int oprate_role = 0;

    bool IsFolder() const { return type == kFolder; }
    bool IsFile() const { return type == kFile; }
    // A new root of the zone: folder 0 at "<zone>/".
    static CClassSpaceFileInfo Root(int zoneId);
    // The path below this folder: path + the name made one safe component + "/".
    std::string ChildPath() const;
};

// Roles of a user in a class space, sent as "role".
enum CClassSpaceRole { kClassSpacePupil = 1, kClassSpaceParent = 2, kClassSpaceTeacher = 3 };

// The permission bits of "oprate_role": three groups of three bits (teacher, parent, pupil).
class CClassSpaceRoleMask {
public:
    enum Group { kView = 0, kUpload = 8, kDownload = 16 };
    static constexpr int kDefaultMask = 0x70107;

    // Whether the role may act in the group on an entry of that mask; a mask of 0 means the default.
    static bool Allows(int mask, int role, Group group);
    // Masks bind only in spaces of these zone kinds; elsewhere everything is allowed.
    static bool IsEnforced(int zoneKind) { return zoneKind == 201 || zoneKind == 302; }
    static bool Permits(int zoneKind, int mask, int role, Group group) {
        return !IsEnforced(zoneKind) || Allows(mask, role, group);
    }
};

// One class of the class chooser.
struct CClassSpaceClassEntry {
    std::string name;
    int zoneId = 0;
    bool canManage = false;
};

// The entries of a listing reply ("total", "data") in array order, each given the path. A "total" below 1
// is an empty folder; missing keys read as 0 or "". Elements that are not objects are skipped, and at most
// kMaxEntries are taken.
struct CClassSpaceListing {
    static constexpr size_t kMaxEntries = 100000;
    static std::vector<CClassSpaceFileInfo> Parse(vqJson* reply, const std::string& path);
    static CClassSpaceFileInfo ParseEntry(vqJson* element);
};
