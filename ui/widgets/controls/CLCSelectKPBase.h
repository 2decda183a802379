#pragma once

#include "ui/widgets/controls/CLCClickList.h"

#include <map>
#include <string>

class vqHttpResponse;
class vqJson;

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
    void ShowLevelMenu(int level, bool request);
    bool OnLevelSelected(int id, void* select, void* node, void* userData);
    void OnLevelReply(int status, vqHttpResponse* response, void* userData);

    bool manage = false;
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
    virtual void RefreshRows() = 0;
    // Rows 1 to 4 show the levels; null when the row is not there.
    cocos2d::CCNode* RowNode(int row);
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
    virtual void OnPrefetchReply(const LevelRequest&, int, vqHttpResponse*) {}

    std::map<intptr_t, LevelRequest> pending;
    intptr_t nextRequest = 1;
};
