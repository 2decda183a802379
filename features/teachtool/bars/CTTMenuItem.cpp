/*
 * Makes and keeps up to three state pictures for one button of a bar. A picture is built at the
 * first paint that needs it, in PictureForState, and kept until FreePictures drops it. SetLabel,
 * SetPicture and UseFilePictures change what the pictures are made from, so they drop all three. A
 * picture given by the caller takes the place of the files' in each state.
 */
#include "features/teachtool/bars/CTTMenuItem.h"

#include "features/teachtool/bars/CTTMenuBar.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"

CTTMenuItem* CTTMenuItem::create(int id, const std::string& image, const std::string& selectedImage,
                                 const std::string& disabledImage, float scale) {
    auto* item = new CTTMenuItem();
    item->autorelease();
    item->m_nId = id;
    item->m_strImage[0] = image;
    item->m_strImage[1] = selectedImage;
    item->m_strImage[2] = disabledImage;
    item->m_fScale = scale;
    return item;
}

bool CTTMenuItem::MakeNormalPicture() {
    if (!MakePicture(kNormal))
        return false;
    m_nWidth = m_pictures[0].width;
    m_nHeight = m_pictures[0].height;
    return true;
}

CTTMenuItem::~CTTMenuItem() {
    SetSubMenu(nullptr);
}

void CTTMenuItem::SetSubMenu(CTTMenuBar* subMenu) {
    // The new menu is retained before the old one is released, so setting the same menu again
    // cannot destroy it in between.
    if (subMenu)
        subMenu->retain();
    if (m_pSubMenu)
        m_pSubMenu->release();
    m_pSubMenu = subMenu;
}

bool CTTMenuItem::MakePicture(int state) {
    const int slot = state - 1;
    // Set before the load, so PictureForState tries an unreadable file once and not at each paint.
    m_made[slot] = true;
    vqBarPicture& picture = m_pictures[slot];
    picture = vqBarPicture();
    // A picture of the caller's is taken as it is: no event, no label and no contrast step.
    if (m_bOwnPicture) {
        picture = m_ownPicture;
        return true;
    }
    if (!picture.Load(m_strImage[slot], m_fScale))
        return false;
    // The handler may change the whole picture, so it runs before the label is written on it.
    Fire(state, this, &picture);
    if (!m_strLabel.empty())
        vqDrawItemLabel(&picture, m_strLabel, m_labelColour);
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->GetDrawInfo().EnhanceIconContrast(picture.pixels.data(), picture.width, picture.height);
    return true;
}

const vqBarPicture* CTTMenuItem::PictureForState() {
    if (m_nState == kHidden)
        return nullptr;
    // State 2 uses slot 1 and state 3 slot 2; other visible states use slot 0.
    const int state = m_nState == kSelected || m_nState == kDisabled ? m_nState : kNormal;
    if (!m_made[state - 1])
        MakePicture(state);
    if (!m_pictures[state - 1].pixels.empty())
        return &m_pictures[state - 1];
    if (!m_made[0])
        MakePicture(kNormal);
    return m_pictures[0].pixels.empty() ? nullptr : &m_pictures[0];
}

void CTTMenuItem::SetLabel(const std::string& text, vqBarColour colour) {
    m_strLabel = text;
    m_labelColour = colour;
    FreePictures();
}

void CTTMenuItem::SetPicture(const vqBarPicture& picture) {
    m_ownPicture = picture;
    m_bOwnPicture = true;
    m_nWidth = picture.width;
    m_nHeight = picture.height;
    FreePictures();
}

void CTTMenuItem::UseFilePictures() {
    if (!m_bOwnPicture)
        return;
    m_bOwnPicture = false;
    m_ownPicture = vqBarPicture();
    FreePictures();
    MakeNormalPicture();
}

void CTTMenuItem::FreePictures() {
    for (int slot = 0; slot < 3; ++slot) {
        m_pictures[slot] = vqBarPicture();
        m_made[slot] = false;
    }
}
