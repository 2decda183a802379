#pragma once

#include "features/teachtool/bars/CTTMenuBar.h"

#include <string>

// A bar docked to one edge of the work area (1 left, 2 right, 3 top, 4 bottom): a small toggle with an
// open and a close arrow, and an inner bar with the real items. Closed, only the toggle shows, centred on
// its edge; open, the inner bar lies against the edge and the toggle beside it. Both drag together along
// the edge. Events to the owner: 2000 to 2002 from the inner bar unchanged, 3000 opened, 3001 closed.
class CTTSideMenuBar : public CTTMenuBar {
public:
    static constexpr int kOpenItem = 10090;
    static constexpr int kCloseItem = 10091;
    static constexpr int kOpened = 3000;
    static constexpr int kClosed = 3001;

    static CTTSideMenuBar* create();
    ~CTTSideMenuBar() override;

    // False for a side outside 1 to 4 (no window is made) or when a window cannot be made.
    bool Create(float scale, int side, const std::string& openImage, const std::string& closeImage);
    bool AddInnerItem(int id, const std::string& image, const std::string& selectedImage,
                      const std::string& disabledImage);
    // The toggle closed on its edge, centred, with the inner bar hidden.
    void Dock();
    void Open();
    void Close();
    bool IsOpen() const { return m_bOpen; }
    CTTMenuBar* GetInner() const { return m_pInner; }
    int GetEdge() const { return m_nEdge; }

    void Layout() override;
    bool OnItemClick(int id) override;
    void Show() override;
    void Hide() override;

private:
    using CTTMenuBar::Create;
    CTTSideMenuBar() = default;
    bool OnInnerEvent(int event, void* p1, void* p2, void* userData);
    void ShowOnlyToggle(int id);
    void SetDragLimits();

    int m_nEdge = 0;
    std::string m_strOpenImage;
    std::string m_strCloseImage;
    CTTMenuBar* m_pInner = nullptr;  // retained
    bool m_bOpen = false;
};
