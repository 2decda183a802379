#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class vqJson;

// One node of the cached question-bank catalogue: the root, a school stage, subject, publisher, volume
// (textbook), chapter, section, small or tiny section, or a knowledge point. It owns its children in
// reply order and knows where its cache file lies below the shared folder.
class vqOutlineBaseItem {
public:
    enum Type : int {
        kRoot = 1,
        kSchoolStage = 2,
        kSubject = 3,
        kPublisher = 4,
        kVolume = 5,
        kChapter = 6,
        kSection = 7,
        kSmallSection = 8,
        kTinySection = 9,
        kKnowledgeItem = 20,
    };
    // Cache files nested deeper than this are not read: the catalogue has at most ten levels.
    static constexpr int kMaxFileDepth = 12;
    // Nor files larger than this.
    static constexpr int64_t kMaxFileBytes = 16 * 1024 * 1024;
    // A level's children are fetched again this long after they were.
    static constexpr int64_t kLifetimeSeconds = 86400;

    // The root of an app's outline.
    static std::unique_ptr<vqOutlineBaseItem> CreateRoot(int appId);
    static bool IsKnownType(int type);

    uint64_t getId() const { return m_nId; }
    uint64_t getIndexId() const { return m_nIndexId; }
    const std::string& getName() const { return m_strName; }
    int getType() const { return m_nType; }
    int getAppId() const { return m_nAppId; }
    int64_t getUpdate() const { return m_nUpdate; }
    void setUpdate(int64_t update) { m_nUpdate = update; }
    vqOutlineBaseItem* getParent() const { return m_pParent; }
    const std::vector<std::unique_ptr<vqOutlineBaseItem>>& getChildren() const { return m_children; }

    // A new empty node of a known type below this one, not yet added; null for another type.
    std::unique_ptr<vqOutlineBaseItem> createChild(int type);
    // Appends a child made below this node (createChild); a node made elsewhere is refused.
    bool addChild(std::unique_ptr<vqOutlineBaseItem> child);
    // A new child of that type with its reply values, appended; null for an unknown type.
    vqOutlineBaseItem* addChild(int type, uint64_t id, uint64_t indexId, const std::string& name);
    void clearChildren() { m_children.clear(); }
    // The first child of that id, or null.
    vqOutlineBaseItem* findChild(uint64_t id) const;

    // The page's form: "id", "index_id" (when not 0), "name", and with children their forms in "data".
    std::unique_ptr<vqJson> toJson(bool withChildren) const;
    void appendChildrenJson(vqJson* json, bool withChildren) const;

    // The cache file's form: "id", "index", "name", "type", "update", and the children in "children",
    // deep (their own updates and children) or shallow (update 0, no children).
    void writeJson(vqJson* json, bool deep) const;
    void writeJsonShallow(vqJson* json) const;
    // Takes a cache file's form, replacing the children; children of an unknown type are skipped. False,
    // and nothing changed, for a form nested deeper than kMaxFileDepth.
    bool readJson(vqJson* json);

    // Below the shared folder: the root's folder "tkinfo/<app>/", another node's its parent's folder and
    // "<id>/"; the root's file "tkinfo/info.json", another node's its parent's folder and "<id>.json".
    std::string getFolderPath() const;
    std::string getFilePath() const;

    // Stamps the node with now and writes its cache file below the shared folder, its folders made first:
    // a volume's file holds its whole index, the chapter levels have no file of their own (they are kept in
    // their volume's). False when the file could not be written.
    bool save(const std::string& shareDir, int64_t now);
    // Whether the children are to be fetched: never fetched, fetched kLifetimeSeconds ago or more, or
    // stamped in the future. A node never fetched first reads its cache file, once in its life; a volume
    // reads none (its index is fetched once in each run), and the chapter levels never expire.
    bool isExpired(const std::string& shareDir, int64_t now);

    // One line per node of the subtree: depth tabs, id, tab, name, tab, index id, CR LF.
    std::string dump(int depth) const;

private:
    vqOutlineBaseItem(int type, vqOutlineBaseItem* parent, int appId);
    void readFields(vqJson* json);
    void readChildren(vqJson* json);
    void writeFields(vqJson* json, int64_t update) const;
    void dumpInto(int depth, std::string* out) const;

    vqOutlineBaseItem* m_pParent = nullptr;
    int m_nType = kRoot;
    int m_nAppId = 0;
    uint64_t m_nId = 0;
    uint64_t m_nIndexId = 0;
    std::string m_strName;
    int64_t m_nUpdate = 0;
    bool m_bFileRead = false;
    std::vector<std::unique_ptr<vqOutlineBaseItem>> m_children;
};
