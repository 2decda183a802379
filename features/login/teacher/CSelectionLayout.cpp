/*
 * Clones a row and a header template, which Setup takes out of the screen's layout, into a
 * scrolling list with a letter bar beside it. Setup has to run first, because Rebuild returns at
 * once without a list. Rebuild drops the old widgets, works out and sorts the initials, then adds
 * headers, bar letters and rows in a single pass. Tags link widgets to data: a row's tag is its
 * index in the sorted items, a bar letter's tag is the letter itself. Row taps end in SelectItem
 * and the delegate, bar touches in TouchIndexAt and a new list offset.
 */
#include "features/login/teacher/CSelectionLayout.h"

#include "engine/core/CCCommon.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextUtilities.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/layers/vqTouchState.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cctype>

using namespace cocos2d;

namespace {

constexpr const char* kRowTemplate = "Button_Friend";
constexpr const char* kHeaderTemplate = "Panel_48";
constexpr const char* kLetterPicture = "Image_50";
constexpr const char* kPictureParam = "Image_50_Widget_ImageName";
// In cocos2d-x a lower priority value is asked first, so a touch on the index bar comes ahead of
// the list beside it.
constexpr int kListPriority = -1;
constexpr int kIndexPriority = -1000;
// Names without any pinyin initial sort before the letters.
constexpr char kNoInitial = '#';

bool IsIndexLetter(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

char FirstInitial(const CSelectItem& item) {
    return item.initials.empty() ? kNoInitial : item.initials[0];
}

float VerticalScale() {
    return GetScreenStateServices().GetDesignScales().y;
}

// The control's picture file, if it shows one.
std::string PictureOf(CLCBase* control) {
    auto* image = dynamic_cast<CLCImage*>(control);
    return image ? image->GetTypeText() : std::string();
}

}  // namespace

CSelectionLayout::~CSelectionLayout() {
    // Only the templates are held by a reference of their own; the list and the bar go with their
    // parent. The macro skips null, so a Setup that stopped halfway is covered too.
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pHeaderTemplate);
}

bool CSelectionLayout::Setup(CEasyScene* screen, float indexWidth, CSelectLayoutDelegate* delegate,
                             const CCPoint& position, const CCSize& size) {
    // Kept as a bare pointer, so the delegate has to outlive the taps on this list.
    m_pDelegate = delegate;
    m_pRowTemplate = CLCBase::TakeOut(CLCBase::AsControl(screen->FindControl(kRowTemplate)));
    m_pHeaderTemplate = CLCBase::TakeOut(CLCBase::AsControl(screen->FindControl(kHeaderTemplate)));
    CLCBase* picture = m_pHeaderTemplate ? m_pHeaderTemplate->FindByName(kLetterPicture) : nullptr;
    if (!m_pRowTemplate || !m_pHeaderTemplate || !picture ||
        !InitWithSize(size, position, ccc3(255, 255, 255)))
        return false;
    // The letter pictures are looked for beside the template's own picture: "a/b/x.png" gives
    // "a/b/", a path without a slash gives an empty folder.
    const std::string path = PictureOf(picture);
    const size_t slash = path.find_last_of("/\\");
    m_strLetterFolder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    setOpacity(0);
    m_pList = CLCListView::create();
    if (!m_pList || !m_pList->InitList(1, 0, "list", CCPointZero,
                                       CCSize(m_pRowTemplate->getContentSize().width, size.height)))
        return false;
    m_pList->EnsureTouchPriority(kListPriority);
    addChild(m_pList);
    m_pIndexBar = CLCLayout::create();
    // Two thirds of the height starting at one sixth centres the bar: for a height of 900 it is
    // 600 tall from y 150. Rebuild sizes it anew once there are letters.
    m_pIndexBar->InitWithSize(CCSize(indexWidth, size.height * 2 / 3),
                              CCPoint(size.width - indexWidth, size.height / 6), ccc3(255, 255, 255));
    m_pIndexBar->setOpacity(0);
    addChild(m_pIndexBar);
    EnsureTouchPriority(kIndexPriority);
    AddTouchNode(m_pIndexBar, this, touchnode_selector(CSelectionLayout::OnIndexTouch), false);
    return true;
}

// A shorter initials text comes before a longer one it begins: a prefix alone would make the order no
// ordering at all, which sorting may not be given.
bool CSelectionLayout::CompareSelectItems(const CSelectItem& a, const CSelectItem& b) {
    const size_t shorter = std::min(a.initials.size(), b.initials.size());
    for (size_t i = 0; i < shorter; ++i) {
        // The sign '#' (35) and the digits (48 to 57) are below 'A' (65), which puts names without
        // a letter ahead of the first header.
        const auto left = static_cast<signed char>(a.initials[i]);
        const auto right = static_cast<signed char>(b.initials[i]);
        if (left != right)
            return left < right;
    }
    return a.initials.size() < b.initials.size();
}

void CSelectionLayout::ClearList() {
    if (m_pList && m_pList->listView)
        m_pList->listView->RemoveAllCells();
    for (CLCBase* row : m_rows)
        m_pList->RemoveTouchNode(row);
    // Bar letters are children of the index bar, not of the list, so emptying the list does not
    // take them away.
    for (CLCBase* letter : m_letters)
        letter->removeFromParent();
    m_rows.clear();
    m_rowLetters.clear();
    m_headers.clear();
    m_headerLetters.clear();
    m_letters.clear();
}

void CSelectionLayout::Rebuild() {
    if (!m_pList)
        return;
    ClearList();
    if (m_items.empty())
        return;
    // Initials are worked out anew for each item, so whatever the owner put there is overwritten.
    for (CSelectItem& item : m_items) {
        item.initials =
            item.name.empty() ? std::string(1, kNoInitial) : GetPinyinInitialsUtf8(item.name, kNoInitial);
        std::transform(item.initials.begin(), item.initials.end(), item.initials.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    // Rebuild relies on this order to give each letter one header. Items with equal initials keep
    // the order the owner gave them.
    std::stable_sort(m_items.begin(), m_items.end(), CompareSelectItems);
    char current = FirstInitial(m_items[0]);
    if (IsIndexLetter(current)) {
        AddHeader(current);
        AddIndexLetter(current);
    }
    // With initials "#", "BJ", "BX", "SH" this adds row 0, header B, rows 1 and 2, header S, row
    // 3. The first header is added before the loop only if the first item already begins with a
    // letter.
    for (size_t i = 0; i < m_items.size(); ++i) {
        const char letter = FirstInitial(m_items[i]);
        if (letter != current && IsIndexLetter(letter)) {
            AddHeader(letter);
            AddIndexLetter(letter);
            current = letter;
        }
        AddRow(i);
    }
    // AddIndexLetter placed the letters by the old bar height; now that their number is known they
    // are placed again. Three letters at scale 1 make a bar of 4 * 60 = 240 with letters at y 180,
    // 120 and 60, leaving one slot free at the bottom.
    if (!m_letters.empty()) {
        const float h = VerticalScale() * kLetterHeight;
        const float barHeight = h * static_cast<float>(m_letters.size() + 1);
        const float barWidth = m_pIndexBar->getContentSize().width;
        m_pIndexBar->setContentSize(CCSize(barWidth, barHeight));
        for (size_t i = 0; i < m_letters.size(); ++i)
            m_letters[i]->setPosition(CCPoint((barWidth - m_letters[i]->getContentSize().width) / 2,
                                              barHeight - h * static_cast<float>(i + 1)));
        m_pIndexBar->setPositionY((getContentSize().height - barHeight) / 2);
    }
    m_pList->Relayout(0);
    if (m_pList->listView)
        m_pList->listView->ScrollToBeginning(false);
}

std::string CSelectionLayout::LetterPicture(char letter) const {
    return m_strLetterFolder + static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) + ".png";
}

void CSelectionLayout::AddHeader(char letter) {
    const std::string picture = LetterPicture(letter);
    // The parameter points into the local string, so it is removed right after the clone, before
    // the early return and while the string still lives.
    SetGlobalParam(kPictureParam, const_cast<char*>(picture.c_str()));
    CLCBase* header = CLCBase::Clone(m_pHeaderTemplate);
    RemoveGlobalParam(kPictureParam);
    if (!header)
        return;
    header->setVisible(true);
    m_pList->AddItem(header, -1);
    m_headers.push_back(header);
    m_headerLetters.push_back(letter);
}

void CSelectionLayout::AddIndexLetter(char letter) {
    if (!IsIndexLetter(letter) || !m_pIndexBar)
        return;
    const std::string picture = LetterPicture(letter);
    SetGlobalParam(kPictureParam, const_cast<char*>(picture.c_str()));
    CLCBase* image = CLCBase::Clone(m_pHeaderTemplate->FindByName(kLetterPicture));
    RemoveGlobalParam(kPictureParam);
    if (!image)
        return;
    const float h = VerticalScale() * kLetterHeight;
    const float barWidth = m_pIndexBar->getContentSize().width;
    image->setVisible(true);
    image->setAnchorPoint(CCPointZero);
    image->setPosition(
        CCPoint((barWidth - image->getContentSize().width) / 2,
                m_pIndexBar->getContentSize().height - h * static_cast<float>(m_letters.size() + 1)));
    // TouchIndexAt reads the letter back from this tag.
    image->setTag(letter);
    m_pIndexBar->addChild(image);
    m_letters.push_back(image);
}

void CSelectionLayout::AddRow(size_t index) {
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (!row)
        return;
    row->setVisible(true);
    if (auto* name = dynamic_cast<CLCText*>(row->FindByName("Label_name")))
        name->SetText(m_items[index].name.c_str());
    if (auto* box = dynamic_cast<CLCCheckButton*>(row->FindByName("CheckBox_52")))
        box->SetChecked(false);
    // The tag, not the place in m_rows, identifies the item, so a row that could not be cloned
    // does not shift the others.
    row->setTag(static_cast<int>(index));
    m_pList->AddTouchNode(row, this, touchnode_selector(CSelectionLayout::OnItemTouch), false);
    m_pList->AddItem(row, -1);
    m_rows.push_back(row);
    m_rowLetters.push_back(FirstInitial(m_items[index]));
}

void CSelectionLayout::OnItemTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped)
        SelectItem(CLCBase::AsControl(node), node ? node->getTag() : -1);
}

void CSelectionLayout::SelectItem(CLCBase* cell, int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return;
    // Checking the tapped row and clearing the rest makes the boxes behave like radio buttons.
    for (CLCBase* row : m_rows) {
        if (auto* box = dynamic_cast<CLCCheckButton*>(row->FindByName("CheckBox_52")))
            box->SetChecked(row == cell);
    }
    // A copy, so the name passed on stays valid even if the delegate replaces the items during the
    // call.
    const CSelectItem chosen = m_items[static_cast<size_t>(index)];
    if (m_pDelegate)
        m_pDelegate->OnItemSelected(chosen.id, &chosen.name, cell);
}

// While a finger is on the bar the list does not scroll under it.
void CSelectionLayout::OnIndexTouch(CCNode*, int phase) {
    // Every other phase, such as the release, turns the list's scrolling on again.
    const bool pressing = phase == kTouchNodeBegan || phase == kTouchNodeMovedInside;
    if (m_pList && m_pList->listView)
        m_pList->listView->setTouchEnabled(!pressing);
    if (pressing)
        TouchIndexAt(g_lastTouchLocation);
}

void CSelectionLayout::TouchIndexAt(const CCPoint& worldPoint) {
    if (m_letters.empty() || !m_pIndexBar)
        return;
    const CCPoint local = m_pIndexBar->convertToNodeSpace(worldPoint);
    const CCSize bar = m_pIndexBar->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > bar.width || local.y > bar.height)
        return;
    const float h = VerticalScale() * kLetterHeight;
    // With a bar of 240 and h of 60, y 200 gives 10 / 60, index 0, and y 120 gives 90 / 60, index
    // 1. The cast cuts towards zero, so the top half slot still means the first letter; y 30 and
    // below gives 3, which is beyond three letters and ignored.
    const int index = static_cast<int>((bar.height - local.y - h / 2) / h);
    if (index < 0 || static_cast<size_t>(index) >= m_letters.size())
        return;
    const char letter = static_cast<char>(m_letters[static_cast<size_t>(index)]->getTag());
    for (size_t i = 0; i < m_headers.size(); ++i) {
        if (m_headerLetters[i] != letter)
            continue;
        const CCPoint cell = m_headers[i]->getPosition();
        // Brings the header to four fifths of the view's height: in a view of 1000, a header at y
        // 3000 needs the offset 800 - 3000 = -2200.
        m_pList->SetContentOffset(CCPoint(cell.x, m_pList->GetViewSize().height * 4 / 5 - cell.y), false);
        return;
    }
}
