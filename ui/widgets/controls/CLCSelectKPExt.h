#pragma once

#include "runtime/CVQHttpClient.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"

#include <map>
#include <string>

class CLCEdit;
class CPopListView;
class vqHttpParams;

// The knowledge-point picker of the template courses: a two-level tree the server keeps per course
// (level 2 in the book version id, level 3 in the volume id). Managers create, rename and delete nodes
// from the level menus; each change throws the cached tree away so that the next build loads it again.
// Fires no selection events: owners read the ids or the content JSON.
class CLCSelectKPExt : public CLCSelectKPBase {
public:
    // Menu entries that are not nodes.
    enum MenuValue { kCreate = -2, kRename = -3, kDelete = -4 };

    CREATE_FUNC(CLCSelectKPExt);
    ~CLCSelectKPExt() override;

    // False without a course.
    bool Setup(const char* settingsSection, float fontSize, float width) override;
    bool BuildContent() override;
    bool OnRowClicked(int row) override;
    void onExit() override;
    // Level 2 (kVersion) or level 3 (kVolume); "level 0" (loaded, no node) opens a menu too.
    void ShowLevelMenu(int level, bool request) override;
    // False while a background request runs or was just sent.
    bool EnsureTree() { return CheckSelectedLevels(); }

    // The box in which a node of the level is named: a new one for node 0, else a rename.
    void ShowNameBox(int level, int nodeId, const char* currentName);
    bool OnNameBoxButton(int id, void* buttonId, void* box, void* userData);
    void ConfirmDelete(int level, int nodeId, const char* name);
    bool OnDeleteConfirmed(int id, void* buttonId, void* box, void* userData);
    void OnSaveReply(int status, vqHttpResponse* response, void* userData);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);

    int editLevel = 0;
    int editNodeId = 0;
    // The open name box and its field; the box is held until the next one or until the picker leaves.
    CPopListView* nameBox = nullptr;
    CLCEdit* nameField = nullptr;

protected:
    vqKpCatalogue& Catalogue() override;
    int FirstRowLevel() override { return kVersion; }
    std::string ShownText() override;
    // Ids of 0 mean the level was loaded without nodes: there is nothing to look for.
    bool IsChecked(int level) override { return level <= kVolume && LevelId(level) > 0; }
    void OnLevelMissing(const LevelRequest& request) override;
    void OnLevelChosen(int level, int value, cocos2d::CCNode* node) override;
    std::string LevelUrl(int level) override;

private:
    // What a change was sent for: its reply acts on that, whatever happened since.
    struct Change {
        int level = 0;
        int nodeId = 0;
        int box = 0;  // the name box's serial; 0 for a delete
    };
    bool SendChange(const char* url, vqHttpParams* form, const Change& change, SEL_HttpResponse handler);
    // The reply's change, taken out of the pending ones; false when it is not one.
    bool TakeChange(void* userData, Change* change);
    void CloseNameBox();
    // The tree is loaded again from the server at the next build.
    void DropTree();

    std::map<intptr_t, Change> changes;
    int nameBoxSerial = 0;
};
