#pragma once

#include "os/gtk/GtkPictureWindow.h"
#include "platform/win/vqPictureDownload.h"
#include "platform/win/vqPromoteBoxLayout.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One promotion: its picture (a GIF plays its frames) in a popup over the dimmed main window with a close
// button below it, or attached to the visible web window; a click on an action area reports the area's
// action. Pictures are local files (an absolute path or a file of the program's resources) or server
// references, fetched in the background and shown once they are there; all are decoded by the engine
// within its limits, and one that cannot be had leaves its area empty. UI thread only.
class CVQPromoteBox {
public:
    // A clicked action, then whether the box wants to be closed.
    using Action = std::function<void(int boxId, const std::string& action)>;
    using Close = std::function<void(int boxId)>;
    static constexpr const char* kClosePicture = "ui/ad/win32/close.png";

    // Over the parent's screen rectangle; null when no window could be made.
    static std::unique_ptr<CVQPromoteBox> Create(int id, const vqPromoteBoxDescription& description,
                                                 const vqPromoteBoxLayout::Rect& parent, Action action,
                                                 Close close);
    ~CVQPromoteBox();
    CVQPromoteBox(const CVQPromoteBox&) = delete;
    CVQPromoteBox& operator=(const CVQPromoteBox&) = delete;

    // Every frame of a GIF (each with its delay, one below 20 ms played at 100 ms), or the one picture of
    // any other file; none for what cannot be read or lies beyond the engine's limits.
    static std::vector<os::GtkPictureWindow::Frame> LoadFrames(const std::string& reference);

    bool IsAttached() const { return m_description.type == vqPromoteBoxDescription::kAttached; }
    // Placed again over the parent's new rectangle, at the same offsets.
    void Follow(const vqPromoteBoxLayout::Rect& parent);
    void MoveBy(int dx, int dy);
    void SetVisible(bool visible);
    unsigned long X11Window() const;
    int FrameIndex() const;

private:
    CVQPromoteBox(int id, vqPromoteBoxDescription description);
    void OnClick(int x, int y);
    // The content's frames: the picture area takes their proportions.
    void ShowContent(std::vector<os::GtkPictureWindow::Frame> frames);
    void ShowMask(std::vector<os::GtkPictureWindow::Frame> mask);
    // A local picture at once, a server one once fetched.
    void Load(const std::string& reference, void (CVQPromoteBox::*show)(std::vector<os::GtkPictureWindow::Frame>),
              vqPictureDownload** download);

    int m_nId;
    vqPromoteBoxDescription m_description;
    vqPromoteBoxLayout m_layout;
    vqPromoteBoxLayout::Rect m_area;  // the picture's area inside the box
    int m_nPictureWidth = 0, m_nPictureHeight = 0;
    Action m_action;
    Close m_close;
    std::unique_ptr<os::GtkPictureWindow> m_pWindow;
    std::unique_ptr<os::GtkPictureWindow> m_pCloseButton;
    vqPictureDownload* m_pContentDownload = nullptr;  // retained while it runs
    vqPictureDownload* m_pMaskDownload = nullptr;
};
