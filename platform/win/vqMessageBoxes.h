#pragma once

#include <map>
#include <memory>
#include <string>

class CVQMessageBox;
class CVQPromoteBox;
namespace os {
class GtkCoverWindow;
}

// The open native message boxes and promote boxes under their ids and the cover that dims the main
// window while a message box or a floating promote box is open: made by the first, gone with the last.
// Attached promote boxes keep their place over the visible web window. Boxes and cover follow the main window
// when it moves, hide with it and come back with it. A pressed button posts a result of kind 22 under the
// box's id and closes the box. UI thread only.
class vqMessageBoxes {
public:
    static constexpr int kResultKind = 22;
    static constexpr int kPromoteActionKind = 4200;

    vqMessageBoxes();
    ~vqMessageBoxes();
    vqMessageBoxes(const vqMessageBoxes&) = delete;
    vqMessageBoxes& operator=(const vqMessageBoxes&) = delete;

    // False for a description that is no JSON object, or without a display.
    bool Show(int id, const std::string& description);
    // Unknown ids are ignored.
    void SetPercent(int id, int percent);
    void Close(int id);
    bool IsOpen(int id) const { return m_boxes.count(id) != 0 || m_promotes.count(id) != 0; }
    // False for an empty or unparsable description, or a window that could not be made. A clicked action
    // posts kind 4200 with its text under the box's id.
    bool ShowPromote(int id, const std::string& description);
    const CVQPromoteBox* Promote(int id) const;
    // The X11 windows of the cover (0 without one) and of a box (0 for an unknown id).
    unsigned long CoverWindow() const;
    unsigned long BoxWindow(int id) const;
    // Moves, hides and shows everything with the main window; also called by a timer while boxes are open.
    void FollowMainWindow();

private:
    class Ticker;
    bool EnsureCover();
    void EnsureTicker();
    void OnPressed(int id, int buttonId, const std::string& editText);
    void Forget(int id);
    // Drops the cover and the timer once nothing needs them.
    void Tidy();

    std::map<int, std::unique_ptr<CVQMessageBox>> m_boxes;
    std::map<int, std::unique_ptr<CVQPromoteBox>> m_promotes;
    std::unique_ptr<os::GtkCoverWindow> m_pCover;
    int m_nMainX = 0, m_nMainY = 0;
    bool m_bMainShown = true;
    Ticker* m_pTicker;  // retained
};
