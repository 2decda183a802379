#pragma once

#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/vqKpCatalogue.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class vqHttpResponse;
class vqJson;
class vqJsonNode;
class vqKpCatalogue;

// What the knowledge-point pickers share: the selection of course, book version, volume, chapter and
// section, the shared catalogue, the remembered choices, and the menus of the levels below the course,
// loaded from the resource service when the catalogue lacks them. Choices fire 3001 (course) to 3004
// (chapter and section) with (the chosen label, the id).
class CLCSelectKPBase : public CLCClickList {
public:
    enum Level { kCourse = 0, kVersion = 1, kVolume = 2, kChapter = 3, kSection = 4 };
    static constexpr int kEventCourse = 3001;

    CLCSelectKPBase();
    ~CLCSelectKPBase() override;

    // A tree picker for the template courses, else a textbook picker; the ids as given.
    static CLCSelectKPBase* Create(const char* pathFormat, int courseId, float fontSize, int versionId,
                                   int volumeId, int chapterId, int sectionId);
    // An editable picker that says "all" for nothing chosen and remembers its choices under the section;
    // null when it cannot be set up.
    static CLCSelectKPBase* CreateForSelect(const char* settingsSection, int courseId, float fontSize);

    virtual bool Setup(const char* settingsSection, float fontSize, float width);
    bool SaveToJson(vqJson* json, const char* key) override;
    bool IsEmpty() override;
    // The selected ids and the not-selected text become "all".
    void ResetAllLabel();
    void SetPathFormat(const char* format);

    // The level's id: 0 course to 4 section.
    int& LevelId(int level);
    vqJson* FindNode(int versionId, int volumeId, int chapterId, int sectionId);
    std::string GetCourseName();
    // The "name" of the selected node of the level (1 to 4), else the not-selected text.
    std::string GetLevelName(int level);
    std::string GetVersionName() { return GetLevelName(kVersion); }
    std::string GetVolumeName() { return GetLevelName(kVolume); }
    std::string GetSelectedName();
    bool IsSelectionValid();
    int GetGradeMask();
    // -1 when nothing is remembered for the level under the levels above it.
    int ReadSaved(int level);

    // A level's menu (1 to 4) from the catalogue; when the catalogue lacks it and request is set, it is
    // asked for under the waiting box.
    virtual void ShowLevelMenu(int level, bool request);
    bool OnLevelSelected(int id, void* select, void* node, void* userData);
    void OnLevelReply(int status, vqHttpResponse* response, void* userData);

    // The remembered choices of the settings section are written and the settings saved.
    void SaveSelection();

    bool manage = false;
    bool prefetchPending = false;
    int catalogueVersion = 0;
    int pathStartLevel = 0;
    int courseId = -1;
    int versionId = -1;
    int volumeId = -1;
    int chapterId = -1;
    int sectionId = -1;
    std::string settingsSection;
    std::string notSelectedText;
    std::string pathFormat;

protected:
    // A level request: what it was asked for, so its reply is stored there whatever changed since.
    struct LevelRequest {
        int level = 0;
        int course = -1;
        int ids[4] = {-1, -1, -1, -1};
        bool prefetch = false;
    };
    // The catalogue the picker reads and fills.
    virtual vqKpCatalogue& Catalogue();
    // The level shown in the first row.
    virtual int FirstRowLevel() { return kCourse; }
    virtual std::string RowText(int level);
    // The one-line text shown when the picker is not edited.
    virtual std::string ShownText() = 0;
    // Whether the background check looks for the level's node.
    virtual bool IsChecked(int level) { return LevelId(level) >= 0; }
    // A level the server has no nodes for.
    virtual void OnLevelMissing(const LevelRequest& request);
    // A choice of a value other than the level's id.
    virtual void OnLevelChosen(int level, int value, cocos2d::CCNode* node);
    virtual std::string LevelUrl(int level);

    // What both pickers' Setup start with: the click list, the row colour, the catalogue's version and
    // the settings section when one is given.
    void BeginSetup(const char* section, float fontSize, float width);
    // The text through the path format, when there is one.
    std::string FormatPath(const std::string& text);
    // The rows show the selection again, the owning list lays out and the choices are remembered.
    void RefreshRows();
    // The row of the level; null when the row is not there.
    cocos2d::CCNode* RowNode(int level);
    // False while a background check of the selected levels runs or was just sent.
    bool CheckSelectedLevels();
    // The rows while editing once the check is done, else one label: the shown text or "reading".
    bool BuildRowsOrText(bool ready);
    // The not-selected entry and the nodes of the level.
    std::vector<std::pair<std::string, int>> MenuEntries(const std::vector<vqKpCatalogue::Node>& nodes);
    // The ids below the course, as the catalogue takes them.
    void CurrentIds(int ids[4]);
    bool SendLevelRequest(int level, bool prefetch);
    bool IsCurrent(const LevelRequest& request);
    // Every level below reads its remembered id.
    void ReadDeeperLevels(int level);
    // A menu of labels (value in user data) shown at the anchor.
    void ShowMenu(cocos2d::CCObject* target, const std::vector<std::pair<std::string, int>>& entries,
                  int level, cocos2d::CCNode* anchor);
    static void ShowNotice(const char* key);
    // A reply's "ver" changed the catalogue: it is emptied once and the version kept. True when it did.
    bool TakeVersion(vqJson* reply);
    void OnPrefetchReply(const LevelRequest& request, int status, vqHttpResponse* response);
    void SendRequestUnderWaitingBox(int level);

    std::map<intptr_t, LevelRequest> pending;
    intptr_t nextRequest = 1;

private:
    // The ids of the selection a background check last failed for: not tried again until it changes.
    std::vector<int> failedSelection;
    std::vector<int> SelectionKey();
};
