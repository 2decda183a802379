#pragma once

#include "app/public/vqClassroomServices.h"
#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDownloadTask;
class CDrawPainter;
class CGroupInfo;
namespace cocos2d {
class CCScene;
}
class CTTMenuBar;
class CTTEraseMenu;
class CTTExitMenu;
class CTTInsertMenu;
class CTTMenuItem;
class CTTPenMenu;
class CTTSaveMenuNoNetdisk;
class CTTSideMenuBar;
class CTeachToolRootScene;
class CTTDrawInfo;
class CWinForDraw;
class vqJson;
class vqClassSituationPage;
class vqTeachToolHandOver;

// The floating teaching-tool menu of the process: it owns the teaching-tool settings, the phone link
// (while the menu has a class and a user is signed in) and the channel on which another process hands
// over a class test. The one menu is the current menu from its construction to its destruction. The screen
// that shows (the whiteboard, the class book) listens on the menu's own event: an item's command the menu
// does not run reaches it as 2000 with the id and the bar.
class CTeachToolMenu : public cocos2d::CCObject, public vqPhoneLinkListener, public CVQEvent {
public:
    static constexpr int kSendToPhoneEvent = 1068;
    static constexpr int kClassChangedEvent = 1072;
    static constexpr int kClassTestFromResource = 3102;
    static constexpr int kClassWebPage = 3103;
    static constexpr int kChangeUserItem = 4100;
    // The class items of the user and class menus: 4200 and the class's place among the user's classes.
    static constexpr int kFirstClassItem = 4200;
    static constexpr size_t kMaxClassItems = 100;

    CTeachToolMenu();
    ~CTeachToolMenu() override;

    static CTeachToolMenu* GetCurrent();

    bool Init();
    // Lets go of the scheduler, the listeners and the phone link, so that the last release frees it.
    void Close();
    int GetClassId() const;
    // One classroom action record with the time and the current class.
    bool LogAction(int action, int value, const char* text);
    CTTDrawInfo& GetDrawInfo() { return *m_pDrawInfo; }

    // The commands of the menu's items that are built: 3103, the class's web page, the desktop drawing
    // commands (2000 mouse, 2001 pen, 2002 eraser, 7005 undo, 7006 redo, 7007 clear, 9001 to 9003 the
    // saves), 5004 half-screen mode, 1006 the spotlight and the plain commands below. False for the
    // others, and for every command but 1011 while a full-screen video shows. Performed commands are
    // written to the class log as the table of each says.
    bool DoCommand(int id);
    // The desktop drawing window, made on first use with the primary screen's size.
    bool EnsureDrawWindow();
    CWinForDraw* GetDrawWindow() const { return m_pDrawWindow; }
    bool OnDrawWindowEvent(int event, void* out, void* point, void* userData);
    // The settings' pen kind, colour, width and eraser size for the stroke that begins.
    void PrepareDesktopStroke(CDrawPainter* painter);
    // The eraser's side for the settings' "erase" code.
    static float EraserSize(int code);
    // The class page's authorisation code is on its way.
    bool IsClassPageRequested() const;

    bool StartPhoneLink();
    bool StopPhoneLink();
    // Event 1068: a tool's news for the phones, by kind; false when nothing went.
    bool SendToPhone(int kind, void* data);
    bool SetClass(int classId);
    // A class item (4200 to 4299) makes its class current, logs it and tells the tools (1072); false when
    // no item has the id.
    bool SwitchClass(int itemId);
    // The whiteboard's page text "current/total" on the page item; false without the bottom bar.
    bool ShowPageNumber(int current, int total);
    // The user menu of the item 1001 (change of user, then the classes when there are two or more) and the
    // class list of 5008, made again for the signed-in user and the current class; signed out there are
    // none.
    void RebuildUserMenus(bool signedIn = true);
    CTTMenuBar* GetUserMenu() const { return m_pUserMenu; }
    CTTMenuBar* GetClassMenu() const { return m_pClassMenu; }
    // One phone command; false for codes that are not handled.
    bool HandlePhoneCommand(vqJson& message, const std::vector<uint8_t>& payload);
    // The hand-over's request 1224: the class test, from the resource centre.
    void OnClassTestRequest();
    // Command 3102: the class test, from the resource centre while "from_resource" is set.
    bool OpenClassTest();

    // The screens above the root of the modes that keep theirs (4 lesson preparation, 5 homework, 6 class
    // test, 10 exam report, 11 exam, 13), taken for the current mode; false in other modes or with no
    // screen above the root (the mode keeps what it had).
    bool RememberSceneStack();
    // The screen over the root unless it already runs; the screens it covered are remembered first.
    bool ShowScene(cocos2d::CCScene* scene);
    int GetRememberedStackSize(int mode) const;

    // The class book screen came on (its scene's user object is the screen): its scene is kept to come
    // back to, and its book is stored as the settings' "bookid".
    void EnterClassBook(cocos2d::CCScene* scene);
    // The kept class book closes: its scene is let go and the menu takes the mode of what the book lay over,
    // the book list or the desktop; the book's id stays. Another scene changes nothing.
    void LeaveClassBook(cocos2d::CCScene* scene);
    // Keeps the class book's scene (letting go of the one before), shows the book's items with 1003 and
    // the mouse tool marked and remembers its book.
    void SetBookScene(cocos2d::CCScene* scene);
    // The book the class book showed last (0 for none); it stays after the book closes.
    uint64_t GetLastBookId() const;
    // A class book on that book is kept.
    bool IsShowingBook(uint64_t bookId) const;
    // The index id of the chapter the kept class book shows; 0 without one.
    uint64_t GetCurrentIndexId() const;
    // Hides the items and lays the bars out again.
    void HideItems(const std::vector<int>& ids);
    // The mouse tool made current without a class-log record, and marked.
    void SelectMouseToolQuietly();

    // The bars' and the root screen's events: item clicks run their command; entering the root screen
    // hides the program's window and shows the bars in mode 1, a screen over it shows the window again.
    bool OnMenuEvent(int event, void* value, void* bar, void* userData);
    // The mode decides the bottom bar's items; open shows it opened. False for modes outside 1 to 13 and
    // for 12 (which only changes the stored mode).
    bool SetMenuMode(int mode, bool open);
    int GetMenuMode() const { return m_nMode; }
    // The item shown selected in the three side bars, the others of its bar back to normal.
    void MarkSelected(int id);
    // The first item of that id in any bar, or null.
    CTTMenuItem* FindItem(int id) const;
    void SetItemState(int id, int state);
    // Undo, redo, clear and save follow the desktop drawing's strokes.
    void RefreshDrawingItems();
    void HideBars();
    // The three side bars shown again where they were.
    void ShowSideBars();
    CTTSideMenuBar* GetSideBar(int side) const;
    // The bars' scale for a screen: at most 1, smaller on screens below 1920 x 1080.
    static float BarScale(float screenWidth, float screenHeight);

    // Every desktop bar made while this menu is current, for hit tests and item look-ups.
    void RegisterBar(CTTMenuBar* bar);
    void RetireBar(CTTMenuBar* bar);
    // The shown bar under a screen point, or null.
    CTTMenuBar* BarAt(int screenX, int screenY) const;
    // An open whiteboard picker hears of every press on a bar (10003).
    void SetPickerEvent(CVQEvent* event) { m_pPickerEvent = event; }
    CVQEvent* GetPickerEvent() const { return m_pPickerEvent; }

    void OnPhoneConnected(const std::string& clientId) override;
    void OnPhoneCommand(vqJson& message, const std::vector<uint8_t>& payload) override {
        HandlePhoneCommand(message, payload);
    }
    void OnPhoneScreenClose() override;

private:
    bool EnsureRootScene();
    bool BuildBars();
    // The bars' own commands: the quit confirmation (5005, 5013) and its answers (5100 to 5102).
    bool DoBarCommand(int id, bool* done);
    static bool RunsInOwnProcess();
    // The commands that need no screen of their own: sign-in (1001), the switches without a screen,
    // those that do nothing, back to the root screen (2009), the single tools in a process of their own
    // (4000, 4001, 5000), the class list once per entry (5011), a change of user (4100) and starting
    // with the desktop session (5003) and the lesson statistics begun (1012).
    bool DoPlainCommand(int id, bool* done);
    void ToggleAutoStart();
    void BeginLessonStats();
    // A switch brings the program's window forward over its screens; hideDrawing also hides the desktop
    // drawing window.
    void AfterSwitch(bool hideDrawing);
    // The bars above every window of the program, to be reached over a full screen.
    void RaiseBars();
    // A full-screen video is showing above the root screen.
    static bool IsFullScreenVideoShowing();
    // The commands of the modes with screens: the whiteboard (1002) and homework (1008).
    bool DoScreenCommand(int id, bool* done);
    bool OpenWhiteBoard();
    // The book (1003): the kept class book back on screen, else the book list; 3000 the book list.
    bool OpenBook();
    bool OpenBookList();
    bool ShowBookList();
    bool EnsureBookListScene();
    void ForgetBookScenes();
    bool OpenHomework();
    // Lesson preparation (1004) and the exam tools (3100 report, 3101 exam, 3102 class test): each brings
    // back the screens its mode kept, else opens its home.
    bool OpenLessonPreparation();
    bool OpenExamMode(int command, int mode, const int (&others)[2]);
    // Signed in, with a school and not yet in the mode; otherwise the sign-in or "@ct_noschool" says why.
    bool CanOpenSchoolMode(int mode);
    // Makes the mode's remembered screens current and puts them back over the root; false when it has none.
    bool RestoreSceneStack(int mode);
    // The mode's remembered screens, made current, over the root; false when it has none.
    bool PushSceneStack(int mode);
    void ForgetSceneStack(int mode);
    void ForgetSceneStacks();
    bool ShowExitMenu();
    // The three side bars: left and bottom closed, right open. Without a desktop (no display) the menu
    // runs without them.
    void ShowBars();
    CTTSideMenuBar* MakeSideBar(int side, const char* name, int popUpSide);
    CTTMenuBar* MakePopUpMenu(int itemsPerRow, std::initializer_list<int> ids);
    void AddMainItems(CTTSideMenuBar* bar);
    void AddBottomItems();
    // A pop-up menu of the bars: not draggable, on the nine-patch background, retained.
    CTTMenuBar* MakeMenuBar(int itemsPerRow);
    void LabelExamItems();
    bool AddLabelledItem(CTTMenuBar* menu, int id, const char* picture, const std::string& label,
                         bool current, int userData);
    void AddClassItems(CTTMenuBar* menu, const std::vector<CGroupInfo*>& classes);
    void ForgetUserMenus();
    // The user item shows the signed-in user's avatar in its frame, fetched first when it is not here
    // yet; signed out, the plain picture.
    void ShowAvatar(bool signedIn);
    bool OnAvatarEvent(int state, void* p1, void* p2, void* userData);
    void ReleaseBars();
    void OnRootEntered();
    void RefreshViewOptions();
    void OnGlobal(int id, void* p1, void* p2, void* userData);
    bool DoDesktopCommand(int id);
    bool RunDesktopCommand(int id);
    bool DesktopDrawingAllowed() const;
    void ReleaseDrawWindow();
    void CheckHandOver(float dt);
    bool ShowAward(vqJson& message);
    bool ToggleMainWindow();
    // "@ct_nologin", "@ct_cur_noclass" or "@ct_cur_class" with the class's name. Every start tells it: until
    // the desktop bars are there it is all a start shows.
    void ShowClassHint();

    // Nobody signed in: the window comes forward on the login screen.
    void SignInFallback();

    CTTDrawInfo* m_pDrawInfo;
    CWinForDraw* m_pDrawWindow = nullptr;  // retained
    bool m_bEraser = false;
    vqClassSituationPage* m_pSituation;
    std::unique_ptr<vqTeachToolHandOver> m_handOver;
    std::vector<std::string> m_announcedPhones;
    std::vector<CTTMenuBar*> m_bars;  // not retained: a bar leaves the list when it goes
    CVQEvent* m_pPickerEvent = nullptr;
    bool m_bClassAppOpened = false;  // 5011 since the root screen's last entry
    std::map<int, std::vector<cocos2d::CCScene*>> m_rememberedStacks;  // retained screens, bottom first
    int m_nCurrentStack = 0;                                           // the mode whose stack is current
    cocos2d::CCScene* m_pWhiteBoardScene = nullptr;                    // retained
    cocos2d::CCScene* m_pClassBookScene = nullptr;                     // retained, as is the list
    cocos2d::CCScene* m_pBookListScene = nullptr;
    float m_fScale = 1.0f;
    int m_nMode = 0;
    CTTSideMenuBar* m_pLeftBar = nullptr;  // retained, as are the bars below
    CTTSideMenuBar* m_pRightBar = nullptr;
    CTTSideMenuBar* m_pBottomBar = nullptr;
    CTTMenuBar* m_pExamMenu = nullptr;
    CTTMenuBar* m_pToolMenu = nullptr;
    CTTMenuBar* m_pMoreMenu = nullptr;
    CTTMenuBar* m_pBookMoreMenu = nullptr;
    CTTEraseMenu* m_pEraseMenu = nullptr;
    CTTPenMenu* m_pPenMenu = nullptr;
    CTTInsertMenu* m_pInsertMenu = nullptr;
    CTTSaveMenuNoNetdisk* m_pSaveMenu = nullptr;
    CTTExitMenu* m_pExitMenu = nullptr;  // made on first use
    CTTMenuBar* m_pUserMenu = nullptr;   // retained, as is the class menu
    CTTMenuBar* m_pClassMenu = nullptr;
    CDownloadTask* m_pAvatarTask = nullptr;  // retained while the avatar is fetched
};
