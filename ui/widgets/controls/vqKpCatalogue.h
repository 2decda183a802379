#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class vqJson;
class vqJsonNode;

// The textbook catalogue the knowledge-point pickers and the filter panel share: "kp.json" in the share
// folder, read on first use and written back atomically after every change. A course member (its id in
// decimal) holds the course's book versions; each node has "id", "name" and, once loaded, the "list" of
// its children. A file that does not parse starts an empty catalogue. UI thread.
class vqKpCatalogue {
public:
    static constexpr const char* kFileName = "kp.json";
    // The knowledge-point trees of the template courses, nested the same way (two levels).
    static constexpr const char* kTreeFileName = "kpext.json";
    // Levels below the course: 1 book versions, 2 volumes, 3 chapters, 4 sections.
    static constexpr int kLevels = 4;

    struct Node {
        int id;
        std::string name;
        int grade;  // -1 when the node tells none
    };
    // The usable nodes of a level's data: those with a numeric "id" and a text "name", each id once;
    // empty when data is not an array.
    static std::vector<Node> ValidNodes(vqJsonNode* data);

    // The catalogue of the share folder in use (read again when the folder changed).
    static vqKpCatalogue& Shared();
    static vqKpCatalogue& SharedTree();

    int GetVersion();
    // Empties the catalogue, keeps the version and saves it.
    void Reset(int version);
    bool Save();
    // The node that ids (version, volume, chapter, section) lead to, stopping at the first negative id;
    // null without a course, when the first id is negative, or when the way is missing.
    vqJson* FindNode(int course, const int ids[kLevels]);
    // The nodes of a level under the parent that the ids above it lead to; null when not loaded.
    std::vector<vqJsonNode*>* FindLevel(int course, const int ids[kLevels], int level);
    // The usable nodes of that level (see ValidNodes): the file may hold anything; nullopt when not loaded.
    std::optional<std::vector<Node>> LevelNodes(int course, const int ids[kLevels], int level);
    // Stores the level's nodes (those with a numeric "id" and a text "name", each id once) under the
    // parent the ids lead to and saves. False, nothing changed, when data is not an array or the parent
    // left the catalogue.
    bool StoreLevel(int course, const int ids[kLevels], int level, vqJsonNode* data);

private:
    explicit vqKpCatalogue(std::string path);
    static vqKpCatalogue& InShareFolder(std::unique_ptr<vqKpCatalogue>& held, const char* name);
    vqJson* ParentOf(int course, const int ids[kLevels], int level);
    vqJsonNode* LevelMember(int course, const int ids[kLevels], int level);

    std::string path_;
    std::unique_ptr<vqJson> document_;
};
