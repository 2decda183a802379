#pragma once

#include "runtime/CReminderObject.h"

#include <vector>

class CAppInfo;
class CLCBase;
class CReminderNode;

namespace cocos2d {
class CCNode;
class CCProgressTimer;
}

// The controller of one app icon cell of the home grid and the all-apps screen: the app's name, its
// unread dot and the marks of the all-apps edit mode. A cell without app is the all-apps tile, whose dot
// counts the apps that are not on the home grid. UI thread only.
class vqNewAppCell : public cocos2d::CCObject {
public:
    // The dot's count: the app's, or for the all-apps tile the apps off the home grid; the changes go to
    // the app.
    class CAppCellReminderObject : public CReminderObject {
    public:
        explicit CAppCellReminderObject(vqNewAppCell* cell) : cell(cell) {}
        int GetCount() override;
        void Decrease() override;
        void Increase() override;
        void Reset() override;
        // The badge may outlive the cell: it then counts nothing.
        void Detach() { cell = nullptr; }

    private:
        CAppInfo* App() const { return cell ? cell->app : nullptr; }

        vqNewAppCell* cell;  // owns this object
    };

    enum class Mark { None, Add, Remove, Locked };

    ~vqNewAppCell() override;
    // Null when the layout is missing.
    static vqNewAppCell* create(CLCBase* layout, CAppInfo* app);
    bool Init(CLCBase* layout, CAppInfo* app);

    CAppInfo* GetApp() const { return app; }
    CLCBase* GetLayout() const { return layout; }
    CReminderNode* GetReminderNode() const { return reminderNode; }
    // The edit mark; any mark hides the unread dot, none shows it again.
    void ShowMark(Mark mark);
    Mark GetMark() const { return mark; }
    // The little wobble that answers a tap in edit mode.
    void Shake();
    // A package download of the app: type 1 progress (value 0-100) under a shrinking shadow over the
    // icon, 2 done, 3 failed (a box unless quiet); a value below 0 ends it.
    void OnDownloadEvent(int type, int value, bool quiet);
    cocos2d::CCProgressTimer* GetDownloadOverlay() const { return overlayTimer; }

    // The ids the home grid shows, replaced whenever it is rebuilt.
    static void SetHomeAppIds(std::vector<int> ids);
    static const std::vector<int>& GetHomeAppIds();

private:
    CLCBase* layout = nullptr;                      // retained
    CAppInfo* app = nullptr;                        // retained; null for the all-apps tile
    CAppCellReminderObject* reminder = nullptr;     // retained
    CReminderNode* reminderNode = nullptr;          // a child of the layout
    Mark mark = Mark::None;
    cocos2d::CCNode* overlay = nullptr;               // a child of the icon's parent
    cocos2d::CCProgressTimer* overlayTimer = nullptr;  // a child of overlay

    void ShowDownloadProgress(int percent);
    void TellInstallerSaved();
    void RemoveDownloadOverlay();
    // The downloading flag of this cell's record and of the app list's record of the same app.
    void ClearDownloading();
};
