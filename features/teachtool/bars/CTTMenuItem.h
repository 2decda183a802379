#pragma once

#include "engine/core/CCObject.h"
#include "features/teachtool/bars/vqBarLabel.h"
#include "features/teachtool/bars/vqBarPicture.h"
#include "runtime/CVQEvent.h"

#include <string>

class CTTMenuBar;

// One picture button of a desktop bar. Its pictures are made on demand from the files of its states; a
// state without a picture of its own shows the normal one. Before a picture is kept the item fires the
// state (1, 2 or 3) with p1 the item and p2 the vqBarPicture, so that its bar can draw on it.
class CTTMenuItem : public cocos2d::CCObject, public CVQEvent {
public:
    enum State { kNormal = 1, kSelected = 2, kDisabled = 3, kHidden = 4 };

    static CTTMenuItem* create(int id, const std::string& image, const std::string& selectedImage,
                               const std::string& disabledImage, float scale);
    ~CTTMenuItem() override;

    // Makes the normal picture and takes its size; false when it cannot be read. The bar sets itself as
    // the item's handler first, so that it may draw on the picture.
    bool MakeNormalPicture();

    // The picture to paint in the item's state; null when hidden or when nothing could be made.
    const vqBarPicture* PictureForState();
    // Forgets the made pictures, so that the next paint makes them again.
    void FreePictures();
    void SetSubMenu(CTTMenuBar* subMenu);
    // A text written on every picture of the item (the class and user menus), in that colour.
    void SetLabel(const std::string& text, vqBarColour colour);
    const std::string& GetLabel() const { return m_strLabel; }
    // A picture made by the caller shown in every state instead of the files' (the page text); the
    // item takes its size.
    void SetPicture(const vqBarPicture& picture);
    // Back to the pictures of its files.
    void UseFilePictures();

    int m_nState = kNormal;
    int m_nId = 0;
    CTTMenuBar* m_pSubMenu = nullptr;  // retained
    bool m_bCloseOnClick = true;
    bool m_bSubMenuWhenSelected = false;
    bool m_bKeepSelected = false;
    std::string m_strImage[3];
    float m_fScale = 1.0f;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nX = 0;
    int m_nY = 0;
    int m_nUserData = 0;  // the class id of a class item

private:
    CTTMenuItem() = default;
    bool MakePicture(int state);

    vqBarPicture m_pictures[3];
    bool m_made[3] = {false, false, false};
    std::string m_strLabel;
    vqBarColour m_labelColour;
    bool m_bOwnPicture = false;
    vqBarPicture m_ownPicture;
};
