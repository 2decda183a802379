/*
 * Lets the user pick several pictures, up to a maximum, from a list of folders, a grid of tiles or
 * a full-screen preview. init takes the picture list and the maximum from named parameters, groups
 * the pictures into folders and shows the folder list; a tapped folder swaps it for a grid. The
 * choice lives in m_pSelection and in each picture's m_bSelected, which must agree:
 * UpdateSelection rebuilds both from the grid's ticks, and TakePreviewMarks merges the marks when
 * the viewer has closed. Finish leaves the chosen paths in a named parameter and closes the scene.
 */
#include "ui/scene/viewers/CSelectMultiImage.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/CheckBox.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/drawing/views/CImageInfoForPickPicture.h"
#include "ui/drawing/views/CThumbnailNode.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/scene/viewers/CImageViewScene.h"
#include "ui/scene/viewers/vqWindowSpread.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/views/CGridView.h"
#include "ui/widgets/views/CImageListView.h"

#include <algorithm>
#include <cstdint>
#include <strings.h>
#include <vector>

using namespace cocos2d;

namespace {

constexpr char kLayout[] = "ui/CommonScene/SelectMultiImage.json";
constexpr char kMaxSelectParam[] = "maxselect";
constexpr int kListZ = 100;
constexpr float kTile = 256;
constexpr float kMargin = 40;
constexpr float kGap = 10;
const ccColor3B kTileColor{211, 211, 211};
enum PickerButton { kBack = 1, kFolders, kOk };

float DesignScale() {
    return GetScreenStateServices().GetDesignScale();
}

// Copies the pointers without retaining them, so the array must keep the pictures alive. Callers
// can change the array while they walk the copy. A null array gives an empty list.
std::vector<CImageInfoForPickPicture*> PicturesOf(CCArray* array) {
    std::vector<CImageInfoForPickPicture*> pictures;
    for (unsigned i = 0; array && i < array->count(); ++i)
        pictures.push_back(static_cast<CImageInfoForPickPicture*>(array->objectAtIndex(i)));
    return pictures;
}

// Newest first.
void SortByTime(CCArray* pictures) {
    std::vector<CImageInfoForPickPicture*> sorted = PicturesOf(pictures);
    // A stable sort keeps pictures of equal time in their incoming order: times 5, 9, 5 become 9,
    // 5, 5 with the two fives as they were.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto* a, auto* b) { return a->m_nTime > b->m_nTime; });
    // The second array holds a reference to each picture while the first is emptied; without it
    // removeAllObjects could free pictures that are about to be added again.
    CCArray* keep = CCArray::create();
    keep->addObjectsFromArray(pictures);
    pictures->removeAllObjects();
    for (auto* picture : sorted)
        pictures->addObject(picture);
}

CThumbnailNode* MakeTile(CImageInfoForPickPicture* picture, extension::CCScrollView* holder, float side) {
    CThumbnailNode* tile = CThumbnailNode::create();
    tile->setContentSize(CCSize(side, side));
    tile->setColor(kTileColor);
    tile->SetPicture(picture);
    tile->SetScrollView(holder);
    // The user data ties the tile to its picture. The grid's ticks, the preview's start page and
    // the merge after the preview all find the picture through it.
    tile->setUserData(picture);
    return tile;
}

}  // namespace

CSelectMultiImage::~CSelectMultiImage() {
    // These four are retained by hand, so they are released here. init may have failed before some
    // were created, and m_pPreviewList is set only between opening a preview and coming back from
    // it. The grid is just a child and needs no release.
    for (CCObject* held : {static_cast<CCObject*>(m_pSelection), static_cast<CCObject*>(m_pFolders),
                           static_cast<CCObject*>(m_pFolderList), static_cast<CCObject*>(m_pPreviewList)}) {
        if (held)
            held->release();
    }
}

bool CSelectMultiImage::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !FindControl("main"))
        return false;
    CCNode* folderButton = FindControl("folder");
    // Both parameters must be set before the scene is created; without either of them, or without
    // the folder button, init fails.
    auto* maximum = static_cast<int*>(GetGlobalParam(kMaxParam));
    if (!folderButton || !maximum || !GetGlobalParam(kListParam))
        return false;
    m_folderButton.Bind(folderButton);
    // Has to come before MainArea is read below, because it enlarges the "main" control that gives
    // the list its size.
    SpreadOverWindow();
    m_nMaximum = *maximum;
    m_pSelection = CCArray::create();
    m_pSelection->retain();
    m_pFolders = CCArray::create();
    m_pFolders->retain();
    if (!ReadPictures())
        return false;
    const std::pair<const char*, PickerButton> buttons[] = {{"back", kBack}, {"folder", kFolders}, {"ok", kOk}};
    for (const auto& [name, action] : buttons) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(CSelectMultiImage::OnButton),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(action)));
    }
    const CCRect main = MainArea();
    m_pFolderList = CListView::create();
    // OpenFolder takes the list off the scene and ShowFolders puts it back. This reference keeps
    // it alive in between, along with its cells.
    m_pFolderList->retain();
    m_pFolderList->InitWithViewSize(main.size, CListView::kDirectionVertical, 20 * DesignScale());
    m_pFolderList->setPosition(main.origin);
    m_pFolderList->SetHandler(this, event_selector(CSelectMultiImage::OnListEvent), nullptr);
    addChild(m_pFolderList, kListZ);
    AddFolderCells();
    // The folder list is already on show, so there is nowhere for the button to lead yet.
    m_folderButton.Hide();
    UpdateTitle();
    return true;
}

// The top bar keeps to the window's top; the list and grid area fills the rest.
void CSelectMultiImage::SpreadOverWindow() {
    const CCPoint grow = WindowGrowth(rootControl);
    WidenToWindow(FindControl("top"));
    ShiftNode(FindControl("top"), 0, grow.y);
    ShiftNode(FindControl("title"), grow.x / 2, 0);
    ShiftNode(FindControl("ok"), grow.x, 0);
    if (CCNode* main = FindControl("main"))
        main->setContentSize(main->getContentSize() + CCSize(grow.x, grow.y));
    rootControl->setContentSize(CCDirector::sharedDirector()->getWinSize());
}

// The list and the grid are children of the scene while "main" lies inside the layout, so its
// place is converted to world coordinates first.
CCRect CSelectMultiImage::MainArea() {
    CCNode* main = FindControl("main");
    const CCPoint origin = main->getParent()->convertToWorldSpace(main->getPosition());
    return CCRect(origin.x, origin.y, main->getContentSize().width, main->getContentSize().height);
}

// Takes over the buffer left under kListParam, parses it and fills m_pFolders. The first entry is
// a folder with all the pictures; the others follow by cover time, newest first. A list that can't
// be parsed or is empty gives false, which ends init.
bool CSelectMultiImage::ReadPictures() {
    auto* buffer = static_cast<std::vector<unsigned char>*>(GetGlobalParam(kListParam));
    // The parameter goes first, so no one can fetch the buffer after it is deleted. The delete
    // comes before the check of the result, so a failed parse frees it too.
    RemoveGlobalParam(kListParam);
    CCArray* pictures = ParsePictureList(buffer->data(), buffer->size());
    delete buffer;
    if (!pictures || pictures->count() == 0)
        return false;
    CImageFolderInfo* all = CImageFolderInfo::create(GetRscString("@selectmultiimage_allimagefolder", ""));
    std::vector<CImageFolderInfo*> folders;
    for (CImageInfoForPickPicture* picture : PicturesOf(pictures)) {
        all->AddPicture(picture);
        // Folder names are compared without regard to case: "Trip" and "trip" make one folder,
        // which keeps the name met first.
        auto same = std::find_if(folders.begin(), folders.end(), [picture](CImageFolderInfo* folder) {
            return strcasecmp(folder->m_strName.c_str(), picture->m_strFolder.c_str()) == 0;
        });
        if (same == folders.end()) {
            folders.push_back(CImageFolderInfo::create(picture->m_strFolder));
            // push_back may move the vector's storage and invalidate older iterators, so the new
            // folder's position is taken afresh.
            same = folders.end() - 1;
        }
        (*same)->AddPicture(picture);
    }
    std::stable_sort(folders.begin(), folders.end(),
                     [](CImageFolderInfo* a, CImageFolderInfo* b) { return a->m_nCoverTime > b->m_nCoverTime; });
    m_pFolders->addObject(all);
    for (CImageFolderInfo* folder : folders)
        m_pFolders->addObject(folder);
    // The arrays are sorted in place. AddFolderCells relies on it when it takes the first picture,
    // the newest, as the folder's tile.
    for (unsigned i = 0; i < m_pFolders->count(); ++i)
        SortByTime(static_cast<CImageFolderInfo*>(m_pFolders->objectAtIndex(i))->GetPictures());
    return true;
}

void CSelectMultiImage::AddFolderCells() {
    const float ds = DesignScale();
    const float width = m_pFolderList->getViewSize().width;
    for (unsigned i = 0; i < m_pFolders->count(); ++i) {
        auto* folder = static_cast<CImageFolderInfo*>(m_pFolders->objectAtIndex(i));
        CCLayerColor* cell = CCLayerColor::create(ccc4(255, 255, 255, 255), width, (kTile + 2 * kMargin) * ds);
        // OnListEvent reads the folder back from here. The cell holds no reference to it;
        // m_pFolders keeps it alive.
        cell->setUserData(folder);
        std::vector<CImageInfoForPickPicture*> pictures = PicturesOf(folder->GetPictures());
        if (!pictures.empty()) {
            CThumbnailNode* tile = MakeTile(pictures.front(), m_pFolderList, kTile * ds);
            tile->setPosition(CCPoint(kMargin * ds, kMargin * ds));
            cell->addChild(tile);
        }
        std::string count;
        FormatRscString(&count, "@selectmultiimage_label_count", static_cast<int>(pictures.size()));
        CCLabelTTF* name = CCLabelTTF::create(folder->m_strName.c_str(), "宋体",
                                              35 * ds * GetScreenStateServices().GetFontScale());
        CCLabelTTF* number =
            CCLabelTTF::create(count.c_str(), "宋体", 30 * ds * GetScreenStateServices().GetFontScale());
        name->setColor(ccc3(32, 32, 32));
        number->setColor(ccc3(166, 166, 166));
        // The text starts after margin, tile and margin: 40 + 256 + 40 = 336 units times the
        // design scale, which is also the cell's height.
        const float x = (kTile + 2 * kMargin) * ds;
        const float block = name->getContentSize().height + kMargin * ds + number->getContentSize().height;
        // Centres the two lines and the gap between them as one block. At scale 1, with a name 40
        // high and a count 34 high, the block is 114, the count sits at (336 - 114) / 2 = 111 and
        // the name at 111 + 34 + 40 = 185.
        const float bottom = (cell->getContentSize().height - block) / 2;
        for (CCLabelTTF* label : {name, number})
            label->setAnchorPoint(CCPointZero);
        number->setPosition(CCPoint(x, bottom));
        name->setPosition(CCPoint(x, bottom + number->getContentSize().height + kMargin * ds));
        cell->addChild(name);
        cell->addChild(number);
        m_pFolderList->AddNode(cell);
    }
    m_pFolderList->Reload();
}

bool CSelectMultiImage::OnListEvent(int id, void* node, void*, void*) {
    if (id != CListView::kRowTapped || !node)
        return false;
    if (auto* folder = static_cast<CImageFolderInfo*>(static_cast<CCNode*>(node)->getUserData()))
        OpenFolder(folder);
    return true;
}

// Replaces the folder list, or an earlier grid, with a new grid of this folder's pictures. Choices
// made in other folders stay in m_pSelection.
void CSelectMultiImage::OpenFolder(CImageFolderInfo* folder) {
    const float ds = DesignScale();
    const CCRect main = MainArea();
    m_pFolderList->removeFromParent();
    if (m_pGrid)
        m_pGrid->removeFromParent();
    m_pCurrentFolder = folder;
    m_pGrid = CGridView::create();
    m_pGrid->ShowCheckBoxes(true);
    m_pGrid->SetStrictCheckArea(true);
    m_pGrid->SetCheckBoxAlignment(0);
    m_pGrid->SetCheckBoxScale(ds * 72 / 96);
    m_pGrid->SetCheckBoxOffset(CCPoint(10 * ds, -10 * ds));
    const float side = kTile * ds;
    const float width = main.size.width;
    // Fits as many columns as leave the smallest gap beside each tile, and at least one. At scale
    // 1 a width of 1080 gives 1080 / 266 = 4 columns.
    const int columns = std::max(1, static_cast<int>(width / (kGap * ds + side)));
    // The spare width is shared among the spaces between the tiles and at both edges: for 1080
    // that is (1080 - 1024) / 5 = 11.2.
    float gap = (width - columns * side) / (columns + 1);
    // The column count allows one gap per tile, but there is one space more than tiles. At 1070
    // four columns would leave 46 / 5 = 9.2, under the minimum of 10, so the gap is worked out for
    // three: (1070 - 768) / 4 = 75.5.
    if (gap < kGap * ds)
        gap = (width - (columns - 1) * side) / columns;
    m_pGrid->Init(main.size, CGridView::kDirectionVertical, CCSize(side, side), gap, gap);
    m_pGrid->SetCheckBoxImages("ui/CommonScene/check.png", "ui/CommonScene/uncheck.png");
    m_pGrid->SetCentreRows(true);
    m_pGrid->SetHandler(this, event_selector(CSelectMultiImage::OnGridEvent), nullptr);
    m_pGrid->setPosition(main.origin);
    addChild(m_pGrid, kListZ);
    for (CImageInfoForPickPicture* picture : PicturesOf(folder->GetPictures()))
        m_pGrid->AddCell(MakeTile(picture, m_pGrid, side), 0);
    m_pGrid->Layout();
    m_pGrid->ScrollToTop();
    m_folderButton.Show();
    // The new check boxes take their state from the pictures, so earlier choices show again when a
    // folder is reopened. UpdateSelection reads the ticks as the truth for this folder, so a box
    // left blank here would drop its picture at the next change.
    for (unsigned i = 0; i < m_pGrid->GetCells()->count(); ++i) {
        CGridViewCellInfo* cell = m_pGrid->CellAt(static_cast<int>(i));
        auto* picture = static_cast<CImageInfoForPickPicture*>(cell->m_pNode->getUserData());
        cell->m_pCheckBox->setSelectedState(picture->m_bSelected);
    }
}

void CSelectMultiImage::ShowFolders() {
    if (m_pGrid)
        m_pGrid->removeFromParent();
    // The removed grid may be destroyed. A null pointer tells UpdateSelection and TakePreviewMarks
    // that there are no check boxes to read or set.
    m_pGrid = nullptr;
    m_pCurrentFolder = nullptr;
    // A node may have only one parent in cocos2d, so the list is added only when it is off the
    // scene.
    if (!m_pFolderList->getParent())
        addChild(m_pFolderList, kListZ);
    m_folderButton.Hide();
}

bool CSelectMultiImage::OnGridEvent(int id, void* p1, void*, void*) {
    if (id == CGridView::kEventCellTapped)
        Preview(static_cast<CCNode*>(p1));
    else if (id == CGridView::kEventCheckChanged)
        UpdateSelection();
    else
        return false;
    return true;
}

// Rebuilds the selection after a tick changes. Pictures from outside the open folder stay, in
// their order; those of the folder are cleared and added again from the ticks, in grid order.
// Finish writes the paths in this same order.
void CSelectMultiImage::UpdateSelection() {
    if (!m_pGrid)
        return;
    std::vector<CImageInfoForPickPicture*> kept;
    for (CImageInfoForPickPicture* picture : PicturesOf(m_pSelection)) {
        const bool inFolder = m_pCurrentFolder->GetPictures()->containsObject(picture);
        if (inFolder)
            picture->m_bSelected = false;
        else
            kept.push_back(picture);
    }
    std::vector<CGridViewCellInfo*> ticked;
    for (unsigned i = 0; i < m_pGrid->GetCells()->count(); ++i) {
        if (m_pGrid->IsChecked(static_cast<int>(i)))
            ticked.push_back(m_pGrid->CellAt(static_cast<int>(i)));
    }
    m_pSelection->removeAllObjects();
    for (CImageInfoForPickPicture* picture : kept)
        m_pSelection->addObject(picture);
    bool tooMany = false;
    for (CGridViewCellInfo* cell : ticked) {
        auto* picture = static_cast<CImageInfoForPickPicture*>(cell->m_pNode->getUserData());
        // Ticks beyond the maximum are taken back. With a maximum of 5, three pictures kept from
        // other folders and four ticks here, the first two ticks in grid order are accepted and
        // the other two are cleared, with one toast for both.
        if (static_cast<int>(m_pSelection->count()) >= m_nMaximum) {
            cell->m_pCheckBox->setSelectedState(false);
            tooMany = true;
            continue;
        }
        picture->m_bSelected = true;
        m_pSelection->addObject(picture);
    }
    if (tooMany) {
        std::string text;
        FormatMsgString(&text, "@selectmultiimage_toomanyimage", m_nMaximum);
        GetDialogServices().ShowAutoClearToast(text.c_str(), 0, 3, ccWHITE, ccBLACK);
    }
    UpdateTitle();
}

void CSelectMultiImage::UpdateTitle() {
    std::string text;
    FormatRscString(&text, "@selectmultiimage_title", static_cast<int>(m_pSelection->count()), m_nMaximum);
    if (auto* title = dynamic_cast<CLCText*>(FindControl("title")))
        title->SetText(text.c_str());
}

void CSelectMultiImage::Preview(CCNode* tile) {
    if (!m_pCurrentFolder || !tile)
        return;
    std::vector<CImageInfoForPickPicture*> pictures = PicturesOf(m_pCurrentFolder->GetPictures());
    // The viewer counts only the marks in its own list, so its limit is what the other folders
    // leave over. With a maximum of 9 and 4 chosen, 1 of them in this folder, it gets 9 - 4 + 1 =
    // 6: the one already marked and five more.
    int remaining = m_nMaximum - static_cast<int>(m_pSelection->count());
    for (CImageInfoForPickPicture* picture : pictures)
        remaining += picture->m_bSelected ? 1 : 0;
    // The parameter points to a local variable, which is enough because the viewer's init copies
    // the value during create. It is removed right after, so that no pointer to this variable
    // remains even if init failed before reading it.
    SetGlobalParam(kMaxSelectParam, &remaining);
    CImageViewScene* viewer = CImageViewScene::create();
    RemoveGlobalParam(kMaxSelectParam);
    if (!viewer)
        return;
    viewer->SetMode(CImageViewScene::kModeSelect);
    CImageListView* list = viewer->GetListView();
    int start = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        CImageInfoForPickPicture* picture = pictures[i];
        list->AddLocalImage(picture->GetPath().c_str(), picture->m_nPictureId, picture->m_bSelected ? 1 : 0, false, 0, 0);
        // The index of the tapped tile's picture becomes the first page, as the pages are added in
        // the order of the folder.
        if (picture == tile->getUserData())
            start = static_cast<int>(i);
    }
    list->reloadData();
    if (!list->ScrollToPage(start, false))
        return;
    if (m_pPreviewList)
        m_pPreviewList->release();
    // The records must outlive the viewer: it is popped before onEnter reads the marks, so they
    // are retained here. A list left from an earlier preview is released first.
    m_pPreviewList = list->GetRecords();
    m_pPreviewList->retain();
    CCScene* holder = CCScene::create();
    // The viewer has to be a direct child of the pushed scene, because its Close compares its
    // parent with the running scene before popping.
    holder->addChild(viewer);
    holder->setUserData(viewer);
    CCDirector::sharedDirector()->pushScene(holder);
}

void CSelectMultiImage::onEnter() {
    CEasyScene::onEnter();
    // onEnter also runs when the picker first appears. Only a return from a preview has a list to
    // merge, and it is dropped afterwards so that it is merged once.
    if (!m_pPreviewList)
        return;
    TakePreviewMarks();
    m_pPreviewList->release();
    m_pPreviewList = nullptr;
    UpdateTitle();
}

// A path compares exactly: these are files of this computer.
void CSelectMultiImage::TakePreviewMarks() {
    // Finds the open grid's check box for a picture, or null when there is no grid or the picture
    // is not in it.
    auto checkBoxOf = [this](CImageInfoForPickPicture* picture) -> ui::CheckBox* {
        for (unsigned i = 0; m_pGrid && i < m_pGrid->GetCells()->count(); ++i) {
            CGridViewCellInfo* cell = m_pGrid->CellAt(static_cast<int>(i));
            if (cell->m_pNode->getUserData() == picture)
                return cell->m_pCheckBox;
        }
        return nullptr;
    };
    for (unsigned i = 0; i < m_pPreviewList->count(); ++i) {
        auto* record = static_cast<CImageCellInfo*>(m_pPreviewList->objectAtIndex(i));
        const bool marked = record->selected != 0;
        // Read again for each record, because earlier rounds may have added or removed pictures.
        std::vector<CImageInfoForPickPicture*> selected = PicturesOf(m_pSelection);
        auto chosen = std::find_if(selected.begin(), selected.end(),
                                   [record](auto* picture) { return picture->GetPath() == record->path; });
        // A picture already chosen takes the viewer's mark, and leaves the selection when it was
        // unmarked there. Flag, check box and selection change together.
        if (chosen != selected.end()) {
            (*chosen)->m_bSelected = marked;
            if (ui::CheckBox* box = checkBoxOf(*chosen))
                box->setSelectedState(marked);
            if (!marked)
                m_pSelection->removeObject(*chosen);
            continue;
        }
        // An unmarked picture that was not chosen needs nothing. A newly marked one is looked up
        // by path in the open folder, the one the preview was filled from. The maximum is not
        // checked here, since the viewer was given the remaining number as its limit.
        if (!marked || !m_pCurrentFolder)
            continue;
        for (CImageInfoForPickPicture* picture : PicturesOf(m_pCurrentFolder->GetPictures())) {
            if (picture->GetPath() != record->path)
                continue;
            picture->m_bSelected = true;
            if (ui::CheckBox* box = checkBoxOf(picture))
                box->setSelectedState(true);
            m_pSelection->addObject(picture);
            break;
        }
    }
}

bool CSelectMultiImage::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (static_cast<PickerButton>(reinterpret_cast<intptr_t>(userData))) {
        case kBack: OnBackClicked(nullptr, 0); break;
        case kFolders: ShowFolders(); break;
        case kOk: Finish(); break;
    }
    return true;
}

void CSelectMultiImage::Finish() {
    // With nothing chosen a message appears, and the scene stays open with no result stored.
    if (m_pSelection->count() == 0) {
        ShowTouchClearMsg(GetMsgString("@selectmultiimage_empty", ""), ccWHITE, ccBLACK, nullptr, nullptr);
        return;
    }
    // Each path ends with a zero byte and one more zero closes the list: "/a" and "/b" give 3 + 3
    // + 1 = 7 bytes. A reader must go by the string's size or look for the double zero, as a plain
    // C string would stop after the first path.
    auto* result = new std::string();
    for (CImageInfoForPickPicture* picture : PicturesOf(m_pSelection)) {
        result->append(picture->GetPath());
        result->push_back('\0');
    }
    result->push_back('\0');
    // The parameter holds an owned std::string, so an older result that nobody took is freed
    // before it is replaced. Deleting null does nothing.
    delete static_cast<std::string*>(GetGlobalParam(kResultParam));
    SetGlobalParam(kResultParam, result);
    OnBackClicked(nullptr, 0);
}

// Leaves without touching the result parameter, so after a plain back no new result is there.
// Finish stores its result first and then closes through here.
void CSelectMultiImage::OnBackClicked(CCObject*, int) {
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getSceneStackCount() > 1 && getParent() == static_cast<CCNode*>(director->getRunningScene()))
        director->popScene();
}
