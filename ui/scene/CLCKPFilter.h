#pragma once

#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <map>
#include <string>
#include <vector>

class CLCListView;
class vqHttpResponse;
class vqKpObject;

// A path in the textbook tree: course, book version, volume, chapter and section (-1: none).
struct CKPPathInfo {
    static constexpr int kLevels = 5;
    struct Level {
        int id = -1;
        std::string name;
    };
    Level levels[kLevels];
};

// The full-screen filter with which a list screen narrows its content to a knowledge-point path. It slides
// in from the right over a dimmed copy of the screen, shows the chosen levels as removable chips and lists
// the choices of the next level from the shared "kp.json", asking the resource service for what it lacks.
// Confirm writes the path into the caller's record and calls back with 1; a touch outside the panel calls
// back with 2. The panel's own scene holds it from Show until the scene is gone: the owner releases its
// reference after Show, never in the callback, which comes last.
class CLCKPFilter : public CLCLayout, public vqListViewCellDelegate {
public:
    enum Result { kConfirmed = 1, kCancelled = 2 };
    using Callback = void (*)(void* userData, int result);
    static constexpr const char* kLayout = "ui/common/groupselector/fanwei.json";
    static constexpr const char* kChipPicture = "ui/common/groupselector/xt3.png";
    static constexpr const char* kChipClosePicture = "ui/common/groupselector/xt2.png";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr int kZOrder = 200;

    CREATE_FUNC(CLCKPFilter);
    ~CLCKPFilter() override;

    // False, nothing shown, when the layout lacks a widget the panel needs.
    bool Show(CKPPathInfo* path, void* userData, Callback callback, const char* title);

    // What the user can do.
    void ChooseOption(int index);
    void RemoveChip(int level);
    void Reset();
    void Confirm();
    void Cancel();
    // The owner goes away while the panel is open: the panel writes no path and calls nobody back.
    void Detach();

    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 1; }
    cocos2d::CCNode* CreateCell(vqKpObject* object);
    bool OnListEvent(int id, void* node, void* owner, void* userData);
    bool OnResetButton(int id, void*, void*, void*);
    bool OnConfirmButton(int id, void*, void*, void*);
    void OnChipTouch(cocos2d::CCNode* chip, int phase);
    // The panel keeps the touches its parts leave: only those outside it close it.
    void OnPanelTouch(cocos2d::CCNode* node, int phase);
    void OnOutsideTouch(cocos2d::CCNode* node, int phase);
    void OnOptionsReply(int status, vqHttpResponse* response, void* userData);

    struct Option {
        std::string name;
        int id;
        int level;
    };
    const CKPPathInfo& GetWorkingPath() const { return working; }
    const std::vector<Option>& GetOptions() const { return options; }
    int GetLoadingLevel() const { return loadingLevel; }
    cocos2d::CCNode* GetChips() const { return chips; }
    CLCBase* GetPanel() const { return panel; }
    CLCListView* GetList() const { return list; }
    const std::string& GetTitle() const { return title; }

private:
    // A level request: what it was asked for, so that its reply is stored there whatever changed since.
    struct Request {
        int level;
        int ids[CKPPathInfo::kLevels];
    };
    bool TakeLayout();
    void MakeList(CLCBase* area);
    void RefreshChips();
    CLCBase* MakeChip(int level, float rowWidth);
    void LoadOptions();
    void ShowCourses();
    void RequestLevel(int level);
    void FillList();
    void ReplaceOptions(const std::vector<Option>& fresh);
    // Deeper choices stay only while the catalogue still finds them under the levels above.
    void DropLostLevels();
    void ClearFrom(int level);
    // The ids below the course as the catalogue takes them.
    void CatalogueIds(int ids[4]) const;
    int LeadingLevels() const;
    void Close(int result);

    CLCBase* root = nullptr;           // "huac", retained
    CKPPathInfo* callerPath = nullptr;  // not owned
    Callback callback = nullptr;
    void* userData = nullptr;
    CLCBase* optionTemplate = nullptr;   // "di1", retained
    CLCBase* headingTemplate = nullptr;  // "wod1", retained
    CLCBase* panel = nullptr;            // "bai"
    CLCListView* list = nullptr;
    cocos2d::CCPoint shownPosition;
    cocos2d::CCPoint hiddenPosition;
    CKPPathInfo working;
    int stageMask = 0;
    std::vector<Option> options;
    CLCBase* chips = nullptr;         // "jie"
    CLCBase* rowTemplate = nullptr;   // "kuan", retained
    CLCBase* chipTemplate = nullptr;  // "xuanz", retained
    int loadingLevel = 1;
    std::string title;
    std::map<intptr_t, Request> pending;
    intptr_t nextRequest = 1;
    bool closed = false;
};
