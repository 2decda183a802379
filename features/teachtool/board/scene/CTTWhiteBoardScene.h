#pragma once

#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

class CSelectTheme;
class CTTWhiteBoardParam;
class CTTWhiteBoardTheme;
class CTTWhiteBoardView;
class CTouchLayerColor;
class vqJson;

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
    ~CTTWhiteBoardScene() override;
    bool init() override;

    // False, with the set as it was, for a file that is not a whiteboard file or holds no usable board.
    bool ReadBoardFile(const std::string& path, bool append);
    // False when the file could not be written in full; the file at the path then stays as it was.
    bool WriteBoardFile(const std::string& path, const std::vector<std::string>* resources);
    bool LoadAutosave();
    bool SaveAutosave();
    static std::string AutosavePath();

    // A null theme takes the default one; a record is read with its view restored.
    bool AddBoard(CTTWhiteBoardTheme* theme, vqJson* record);
    bool ShowBoard(int index);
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

private:
    CTTWhiteBoardScene() = default;
    CTTWhiteBoardTheme* DefaultTheme() const;
    CTTWhiteBoardView* MakeBoard(CTTWhiteBoardTheme* theme, vqJson* record);
    bool InitPictureMode(CTTWhiteBoardParam* param);
    void ClearBoards();
    void NewSet();
    void ToggleThemePicker();
    void CloseThemePicker();
    bool OnThemePickerEvent(int id, void* p1, void* p2, void* userData);
    void OnModalTouch(cocos2d::CCNode* node, int phase);

    std::vector<CTTWhiteBoardTheme*> m_themes;  // retained
    std::vector<CTTWhiteBoardView*> m_boards;   // retained
    CTTWhiteBoardView* m_pCurrent = nullptr;
    CTouchLayerColor* m_pThemeLayer = nullptr;  // retained while open
    CSelectTheme* m_pThemePicker = nullptr;     // a child of the layer
    bool m_bNormalMode = true;
};
