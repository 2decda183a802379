#pragma once

#include "ui/scene/CCommonScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDownloadTask;
class CTTBoardResourceFetch;
class CNDFileInfo;
class CSelectTheme;
class CSelectWBFile;
class CTTDrawInfo;
class CTTWhiteBoardParam;
class CTTWhiteBoardTheme;
class CTTWhiteBoardView;
class CTouchLayerColor;
class vqJson;
namespace cocos2d {
class CCArray;
}

// The whiteboard screen: an ordered set of boards, one shown at a time, with the 17 built-in themes. It
// pages, grows and clears the set, opens the theme picker, reads and writes the whiteboard file and keeps
// the set in "wbdata.json" across runs when "autosave" is on. Opened with "whiteboard_param" it runs in
// picture mode: one board per picture as its fixed background, no themes, no autosave, no new boards.
class CTTWhiteBoardScene : public CCommonScene {
public:
    // "VQWB", high byte first.
    static constexpr int kSignature = ('V' << 24) | ('Q' << 16) | ('W' << 8) | 'B';
    static constexpr int kVersion = 1;
    // A whiteboard file is outside input: boards beyond this count are skipped.
    static constexpr size_t kMaxBoards = 500;
    static constexpr int kBoardZOrder = 100;
    static constexpr const char* kAutosaveName = "wbdata.json";
    static constexpr const char* kParamName = "whiteboard_param";

    static CTTWhiteBoardScene* create();
    // "ver" and "sign" as this system writes them.
    static bool IsWhiteboardFile(vqJson* file);
    ~CTTWhiteBoardScene() override;
    bool init() override;
    // A whiteboard already open takes the pictures of "whiteboard_param" as pictures on its boards. While
    // it is on screen the board shown takes the teaching-tool menu's commands.
    void onEnter() override;
    void onExit() override;
    // Each picture onto a board of its own (the only board while it is empty), as a picture object; the
    // first of them is shown.
    bool AddPictureBoards(CTTWhiteBoardParam* param);

    // False, with the set as it was, for a file that is not a whiteboard file or holds no usable board.
    bool ReadBoardFile(const std::string& path, bool append);
    // The pictures the file names are fetched first, under the waiting box; the boards are read once
    // every download has answered, and whenRead hears that read's outcome. False at once for a file that
    // is not a whiteboard file. A later read or board-file download cancels the fetch.
    bool ReadBoardFileWithResources(const std::string& path, bool append, std::function<void(bool)> whenRead);
    size_t GetPendingResourceCount() const;
    // False when the file could not be written in full; the file at the path then stays as it was. With
    // resources, the references of the pictures the boards use are added to it and listed in the file.
    bool WriteBoardFile(const std::string& path, std::vector<std::string>* resources);
    bool LoadAutosave();
    bool SaveAutosave();
    static std::string AutosavePath();

    // A null theme takes the default one; a record is read with its view restored.
    bool AddBoard(CTTWhiteBoardTheme* theme, vqJson* record);
    bool ShowBoard(int index);
    // The shown board's place and the count on the menu's page item.
    void ShowPageNumber();
    CTTWhiteBoardTheme* FindTheme(const char* name) const;
    bool AllBoardsEmpty() const;
    // The board views' commands for the set (2000 with 2008, 2005, 2500, 2501, 3031, 7008).
    bool OnBoardCommand(int command, void* argument, void* p2, void* userData);
    void OnQuitting(int id, void* p1, void* p2, void* userData);

    const std::vector<CTTWhiteBoardView*>& GetBoards() const { return m_boards; }
    CTTWhiteBoardView* GetCurrentBoard() const { return m_pCurrent; }
    int GetCurrentIndex() const;
    const std::vector<CTTWhiteBoardTheme*>& GetThemes() const { return m_themes; }
    bool IsNormalMode() const { return m_bNormalMode; }
    CSelectTheme* GetThemePicker() const { return m_pThemePicker; }
    // The one whiteboard opened from the teaching-tool menu, or null.
    static CTTWhiteBoardScene* GetNormalScene();

    // The board set leaving the board (9013, 9023, 9012, 9022): a local whiteboard file, the network disk
    // and its file picker. Each needs the teaching-tool menu's settings and answers false without them.
    enum OpenMode { kOpenReplace = 1, kOpenShowFile = 2, kOpenAppend = 3 };
    bool ExportToLocalFile();
    bool ImportFromLocalFile();
    bool SaveToNetDisk();
    bool OpenFromNetDisk();
    bool OnNetFileList(int event, void* task, void* list, void* userData);
    // The picker's events: 1000 open (replace), 1001 remove, 1002 show the file, 1003 append, 10003 closed.
    bool OnFilePickerEvent(int id, void* entry, void* picker, void* userData);
    bool OnNetFileRemoved(int result, void* task, void* data, void* entry);
    // A download still running is cancelled.
    bool DownloadBoardFile(const std::string& reference, int mode);
    // The network-disk file the boards were read from in replace mode or last saved to: the next save
    // replaces it. Empty for a set that came from nowhere on the disk.
    const std::string& GetNetFileRef() const { return *m_netFileRef; }
    CSelectWBFile* GetFilePicker() const { return m_pFilePicker; }
    static constexpr int kPickerClosed = 10003;

private:
    // The board shown takes the commands the menu does not run itself; none once the scene is off screen.
    void ListenToMenu(bool listen);
    CTTWhiteBoardScene() = default;
    CTTWhiteBoardTheme* DefaultTheme() const;
    CTTWhiteBoardView* MakeBoard(CTTWhiteBoardTheme* theme, vqJson* record);
    bool InitPictureMode(CTTWhiteBoardParam* param);
    void SelectPen();
    static void ListResources(vqJson* file, cocos2d::CCArray* used, std::vector<std::string>* resources);
    void ClearBoards();
    void NewSet();
    void ToggleThemePicker();
    void CloseThemePicker();
    bool OnThemePickerEvent(int id, void* p1, void* p2, void* userData);
    void OnModalTouch(cocos2d::CCNode* node, int phase);
    // A modal layer over the running scene holding the picker, which it closes on a touch outside.
    CTouchLayerColor* OpenModal(cocos2d::CCNode* picker, const cocos2d::CCSize& pickerSize);
    static void CloseModal(CTouchLayerColor** layer);
    void CloseFilePicker();
    bool OnDownloadEvent(int state, void* p1, void* p2, void* userData);
    void OpenDownloaded(const std::string& path);
    void ReleaseDownload();
    void CancelResourceFetch();
    static CTTDrawInfo* DrawInfo();

    std::vector<CTTWhiteBoardTheme*> m_themes;  // retained
    std::vector<CTTWhiteBoardView*> m_boards;   // retained
    CTTWhiteBoardView* m_pCurrent = nullptr;
    CTouchLayerColor* m_pThemeLayer = nullptr;  // retained while open
    CSelectTheme* m_pThemePicker = nullptr;     // a child of the layer
    bool m_bNormalMode = true;
    CTouchLayerColor* m_pFileLayer = nullptr;  // retained while open
    CSelectWBFile* m_pFilePicker = nullptr;    // a child of the layer
    CDownloadTask* m_pDownload = nullptr;      // retained while it runs
    CTTBoardResourceFetch* m_pFetch = nullptr;  // retained once made
    std::string m_strDownloadRef;
    int m_nDownloadMode = 0;
    // Shared with the network disk's save answer, which outlives the scene at times.
    std::shared_ptr<std::string> m_netFileRef = std::make_shared<std::string>();
};
