/*
 * Runs a set of whiteboards of which one at a time is shown, and handles the commands that board
 * sends. The scene starts in picture mode, with a fixed board per picture, or in normal mode, with
 * themes, autosave and boards added on demand. m_boards holds a reference to every board, so a
 * board can leave the node tree and come back; ShowBoard is what switches m_pCurrent and moves the
 * handler and the menu connection along. Files are written from m_boards and read into a separate
 * list before the set is replaced. The pickers open as modal layers over the running scene.
 */
#include "features/teachtool/board/scene/CTTWhiteBoardScene.h"

#include "app/public/vqAppFolders.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCString.h"
#include "engine/core/CCSprite.h"
#include "features/teachtool/board/objects/vqDrawObjectSettings.h"
#include "features/teachtool/board/files/CSelectWBFile.h"
#include "features/teachtool/board/scene/CTTBoardResourceFetch.h"
#include "features/teachtool/board/scene/CTTWhiteBoardParam.h"
#include "features/teachtool/board/themes/CSelectTheme.h"
#include "features/teachtool/board/themes/CTTWhiteBoardTheme.h"
#include "features/teachtool/board/view/CTTWhiteBoardView.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/vqTouchState.h"

#include <algorithm>
#include <cstdint>

namespace {

// Command numbers as OnBoardCommand receives them, except kLeaveArgument, which is the argument
// kLeave has to carry.
enum Command {
    kLeave = 2000,
    kLeaveArgument = 2008,
    kThemePicker = 2005,
    kPreviousBoard = 2500,
    kNextBoard = 2501,
    kNewSet = 3031,
    kClearAll = 7008,
    kSaveToDisk = 9012,
    kExport = 9013,
    kOpenFromDisk = 9022,
    kImport = 9023,
};

constexpr int kModalZOrder = 10;
constexpr int kModalPriority = -49;
constexpr unsigned char kModalOpacity = 80;

// The first normal-mode scene still alive. It is not retained, so the destructor has to reset it.
CTTWhiteBoardScene* g_normalScene = nullptr;
// The menu's modes for one picture and for several.
constexpr int kPictureMenuMode = 8;
constexpr int kPicturesMenuMode = 9;
constexpr int kPenItem = 2001;

// Decides which boards are left out of a file and whether a lone board can be reused for an
// inserted picture.
bool IsEmpty(const CTTWhiteBoardView* board) {
    return board->GetStrokePanels().empty() && board->GetObjects().empty();
}

}  // namespace

bool CTTWhiteBoardScene::IsWhiteboardFile(vqJson* file) {
    return file->getInt("ver", 0) == kVersion && file->getInt("sign", 0) == kSignature;
}

CTTWhiteBoardScene* CTTWhiteBoardScene::create() {
    auto* scene = new CTTWhiteBoardScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

CTTWhiteBoardScene* CTTWhiteBoardScene::GetNormalScene() {
    return g_normalScene;
}

CTTWhiteBoardScene::~CTTWhiteBoardScene() {
    // Saving comes first because it writes m_boards, which ClearBoards empties further down. In
    // picture mode it does nothing.
    SaveAutosave();
    CGlobalEvent::RemoveListenersOf(this);
    if (g_normalScene == this)
        g_normalScene = nullptr;
    CloseThemePicker();
    CloseFilePicker();
    ReleaseDownload();
    CancelResourceFetch();
    if (m_pFetch)
        m_pFetch->release();
    ClearBoards();
    for (CTTWhiteBoardTheme* theme : m_themes)
        theme->release();
}

bool CTTWhiteBoardScene::init() {
    if (!CCommonScene::init())
        return false;
    RemoveTopBar();
    // With a param published the scene leaves init here, so a picture-mode scene never becomes the
    // normal scene, loads no themes and does not listen for quitting.
    if (auto* param = static_cast<CTTWhiteBoardParam*>(GetGlobalParam(kParamName)))
        return InitPictureMode(param);
    if (!g_normalScene)
        g_normalScene = this;
    CGlobalEvent::AddListener(vqEvents::kQuitting, 0, this,
                              globalevent_selector(CTTWhiteBoardScene::OnQuitting), nullptr);
    // The themes must exist before the autosave is read, since each restored board looks its theme
    // up by name in m_themes.
    m_themes = CTTWhiteBoardTheme::CreateBuiltIn(mainSize.width);
    for (CTTWhiteBoardTheme* theme : m_themes)
        theme->retain();
    // Fails when autosave is off, the file is missing or no board in it can be used; the scene
    // then starts with one new board.
    if (LoadAutosave())
        return true;
    return AddBoard(nullptr, nullptr) && ShowBoard(0);
}

bool CTTWhiteBoardScene::InitPictureMode(CTTWhiteBoardParam* param) {
    // This flag also switches off autosave and the adding of boards in later calls.
    m_bNormalMode = false;
    for (cocos2d::CCNode* picture : param->GetPictures()) {
        picture->setScale(param->FitScale(picture, mainSize.width, mainSize.height));
        CTTWhiteBoardView* board = CTTWhiteBoardView::create();
        if (!board || !board->InitBoard(mainSize, nullptr, picture))
            continue;
        board->retain();
        m_boards.push_back(board);
    }
    // When no picture gave a board, this fails, and create returns null.
    if (!ShowBoard(0))
        return false;
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->SetMenuMode(m_boards.size() > 1 ? kPicturesMenuMode : kPictureMenuMode, true);
    if (param->selectPen)
        SelectPen();
    return true;
}

void CTTWhiteBoardScene::SelectPen() {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->MarkSelected(kPenItem);
    if (m_pCurrent)
        m_pCurrent->UsePenTool();
}

void CTTWhiteBoardScene::onEnter() {
    CCommonScene::onEnter();
    auto* param = static_cast<CTTWhiteBoardParam*>(GetGlobalParam(kParamName));
    // A picture-mode scene took its pictures in init and is not g_normalScene, so only the normal
    // scene gets here, adding the pictures to the boards it already has.
    if (param && g_normalScene == this)
        AddPictureBoards(param);
    ListenToMenu(true);
    ShowPageNumber();
}

void CTTWhiteBoardScene::onExit() {
    // Undoes the connection made in onEnter, so the menu is not left holding a board of a scene
    // that is off screen.
    ListenToMenu(false);
    CCommonScene::onExit();
}

void CTTWhiteBoardScene::ListenToMenu(bool listen) {
    if (m_pCurrent)
        m_pCurrent->ListenToMenu(listen);
}

// The first picture goes onto the only board while that is empty, every other onto a new board.
bool CTTWhiteBoardScene::AddPictureBoards(CTTWhiteBoardParam* param) {
    if (!param || !m_bNormalMode)
        return false;
    // Index of the first board that gets a picture. Two pictures added to three boards go to
    // indexes 3 and 4, and 3 is shown. If a lone empty board is reused, this becomes 0, which also
    // keeps the next picture from reusing it.
    size_t firstShown = m_boards.size();
    for (cocos2d::CCNode* node : param->GetPictures()) {
        auto* picture = dynamic_cast<cocos2d::CCSprite*>(node);
        if (!picture)
            continue;
        const bool reuse = firstShown == 1 && m_boards.size() == 1 && IsEmpty(m_boards[0]);
        if (reuse)
            firstShown = 0;
        else if (!AddBoard(nullptr, nullptr))
            continue;
        CTTWhiteBoardView* board = m_boards.back();
        board->ResetInsertionPoint();
        picture->setScale(param->FitScale(picture, mainSize.width, mainSize.height));
        board->InsertPictureNode(picture);
    }
    // If no picture was added, firstShown still equals the size and the current board stays.
    if (firstShown < m_boards.size())
        ShowBoard(static_cast<int>(firstShown));
    return true;
}

std::string CTTWhiteBoardScene::AutosavePath() {
    const std::string folder = vqApp::GetUserShareDir();
    if (folder.empty())
        return "";
    // The separator is added only when the folder does not already end in one. An empty path tells
    // the callers that autosave has nowhere to go.
    return folder + (folder.back() == '/' ? "" : "/") + kAutosaveName;
}

bool CTTWhiteBoardScene::LoadAutosave() {
    const std::string path = AutosavePath();
    if (!m_bNormalMode || !GetAutoSaveOption() || path.empty())
        return false;
    return ReadBoardFile(path, false);
}

bool CTTWhiteBoardScene::SaveAutosave() {
    const std::string path = AutosavePath();
    if (!m_bNormalMode || !GetAutoSaveOption() || path.empty())
        return false;
    // Without a resource list the pictures in use are not collected and the file gets no
    // "rsclist".
    return WriteBoardFile(path, nullptr);
}

void CTTWhiteBoardScene::OnQuitting(int id, void*, void*, void*) {
    if (id == vqEvents::kQuitting)
        SaveAutosave();
}

CTTWhiteBoardTheme* CTTWhiteBoardScene::DefaultTheme() const {
    if (m_themes.empty())
        return nullptr;
    const int index = GetDefaultThemeIndex();
    // A stored index that no longer fits falls back to the first theme: with five themes, both 7
    // and -1 give theme 0.
    return index >= 0 && static_cast<size_t>(index) < m_themes.size() ? m_themes[static_cast<size_t>(index)]
                                                                      : m_themes.front();
}

CTTWhiteBoardTheme* CTTWhiteBoardScene::FindTheme(const char* name) const {
    if (!name || !*name)
        return nullptr;
    for (CTTWhiteBoardTheme* theme : m_themes) {
        if (theme->name == name)
            return theme;
    }
    return nullptr;
}

// A null theme means the default one, so a record naming an unknown theme still gets a board. The
// board is returned without a reference for the caller, who must retain it to keep it.
CTTWhiteBoardView* CTTWhiteBoardScene::MakeBoard(CTTWhiteBoardTheme* theme, vqJson* record) {
    CTTWhiteBoardView* board = CTTWhiteBoardView::create();
    if (!board || !board->InitBoard(mainSize, theme ? theme : DefaultTheme(), nullptr))
        return nullptr;
    if (record)
        board->ReadBoard(record, true);
    return board;
}

bool CTTWhiteBoardScene::AddBoard(CTTWhiteBoardTheme* theme, vqJson* record) {
    CTTWhiteBoardView* board = MakeBoard(theme, record);
    if (!board)
        return false;
    board->retain();
    m_boards.push_back(board);
    return true;
}

// Gives -1 while no board is shown, which ShowPageNumber turns into page 0.
int CTTWhiteBoardScene::GetCurrentIndex() const {
    for (size_t i = 0; i < m_boards.size(); ++i) {
        if (m_boards[i] == m_pCurrent)
            return static_cast<int>(i);
    }
    return -1;
}

bool CTTWhiteBoardScene::ShowBoard(int index) {
    // An index out of range leaves the current board in place, which the previous and next
    // commands rely on at the ends of the set.
    if (index < 0 || static_cast<size_t>(index) >= m_boards.size())
        return false;
    if (m_pCurrent) {
        m_pCurrent->ClearHandler();
        // This does not destroy the board, because m_boards still holds a reference.
        m_pCurrent->removeFromParent();
    }
    const bool shown = isRunning();
    // ListenToMenu acts on m_pCurrent, so the old board is disconnected before the pointer changes
    // and the new one connected after. While the scene is not running neither happens, and onEnter
    // makes the connection.
    if (shown)
        ListenToMenu(false);
    m_pCurrent = m_boards[static_cast<size_t>(index)];
    m_pCurrent->setPosition(mainPosition);
    m_pCurrent->SetHandler(this, event_selector(CTTWhiteBoardScene::OnBoardCommand), nullptr);
    addChild(m_pCurrent, kBoardZOrder);
    if (shown)
        ListenToMenu(true);
    ShowPageNumber();
    return true;
}

void CTTWhiteBoardScene::ShowPageNumber() {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->ShowPageNumber(GetCurrentIndex() + 1, static_cast<int>(m_boards.size()));
}

void CTTWhiteBoardScene::ClearBoards() {
    if (m_pCurrent) {
        // The menu holds the board without retaining it.
        ListenToMenu(false);
        m_pCurrent->ClearHandler();
        m_pCurrent->removeFromParent();
        m_pCurrent = nullptr;
    }
    // Gives back the reference taken when each board was added. The set is empty afterwards and
    // m_pCurrent is null, so a caller has to add and show a board again.
    for (CTTWhiteBoardView* board : m_boards)
        board->release();
    m_boards.clear();
}

bool CTTWhiteBoardScene::AllBoardsEmpty() const {
    return std::all_of(m_boards.begin(), m_boards.end(), IsEmpty);
}

bool CTTWhiteBoardScene::WriteBoardFile(const std::string& path, std::vector<std::string>* resources) {
    vqJson file;
    file.setInt("ver", kVersion);
    file.setInt("sign", kSignature);
    // The pictures the objects use, for the caller to send along with the file.
    cocos2d::CCArray* used = resources ? cocos2d::CCArray::create() : nullptr;
    // Counts only the boards written, so "no" refers to positions in the file. With an empty first
    // board and the third one shown, the second gets 0 and the third 1, and "no" is 1. If the
    // shown board is itself empty, "no" stays 0.
    int written = 0;
    int shown = 0;
    for (CTTWhiteBoardView* board : m_boards) {
        if (IsEmpty(board))
            continue;
        auto* record = new vqJson();
        if (!board->WriteBoard(record, used)) {
            // A record that could not be filled never reaches the file, so it is deleted here.
            delete record;
            continue;
        }
        if (board == m_pCurrent)
            shown = written;
        file.appendObjectToArray("boards", record, true);
        ++written;
    }
    file.setInt("no", shown);
    if (resources)
        ListResources(&file, used, resources);
    return file.saveToFile(path.c_str());
}

// Appends the references in used to the caller's list, skipping those already there, then writes
// the whole list to "rsclist", including entries the caller put in beforehand.
void CTTWhiteBoardScene::ListResources(vqJson* file, cocos2d::CCArray* used,
                                       std::vector<std::string>* resources) {
    for (unsigned i = 0; i < used->count(); ++i) {
        const std::string reference = static_cast<cocos2d::CCString*>(used->objectAtIndex(i))->getCString();
        if (std::find(resources->begin(), resources->end(), reference) == resources->end())
            resources->push_back(reference);
    }
    for (const std::string& reference : *resources) {
        auto* node = new vqJsonNode();
        node->setString(reference.c_str());
        file->appendArrayNode("rsclist", node);
    }
}

bool CTTWhiteBoardScene::ReadBoardFile(const std::string& path, bool append) {
    // Done before the file is even opened, so a pending fetch is dropped also when the new file
    // turns out to be unusable.
    CancelResourceFetch();
    vqJson file;
    if (!file.loadFromFile(path.c_str()) || !IsWhiteboardFile(&file))
        return false;
    std::vector<vqJsonNode*>* records = file.getArray("boards");
    // The boards are read aside first: a file without a usable board leaves the set as it was.
    std::vector<CTTWhiteBoardView*> read;
    std::vector<size_t> positions;
    for (size_t i = 0; records && i < records->size(); ++i) {
        // The limit counts boards actually made; entries that are skipped do not use it up.
        if (read.size() >= kMaxBoards) {
            cocos2d::CCLog("whiteboard: %s holds more than %zu boards; the rest is skipped", path.c_str(),
                           kMaxBoards);
            break;
        }
        vqJsonNode* node = (*records)[i];
        if (!node || node->kind != vqJsonNode::kObject)
            continue;
        vqJson* record = node->getObject();
        CTTWhiteBoardView* board = MakeBoard(FindTheme(record->getString("name", "")), record);
        if (!board)
            continue;
        // This reference passes to m_boards along with the pointer, so neither branch below
        // retains again.
        board->retain();
        read.push_back(board);
        // Remembers where each board stood in the file, because skipped entries shift the indexes.
        // If entry 1 of four is skipped, positions is 0, 2, 3, and a "no" of 2 shows board 1 of
        // the set.
        positions.push_back(i);
    }
    if (read.empty())
        return false;
    if (!append) {
        ClearBoards();
        m_boards = read;
        // "no" counts among the stored boards; one that was not read shows the first board.
        const int64_t no = file.getInt("no", 0);
        size_t shown = 0;
        for (size_t i = 0; i < positions.size(); ++i) {
            if (static_cast<int64_t>(positions[i]) == no)
                shown = i;
        }
        return ShowBoard(static_cast<int>(shown));
    }
    // Appending keeps the shown board; only the page count changes.
    m_boards.insert(m_boards.end(), read.begin(), read.end());
    ShowPageNumber();
    return true;
}

void CTTWhiteBoardScene::NewSet() {
    ClearBoards();
    if (AddBoard(nullptr, nullptr))
        ShowBoard(0);
}

// Receives the commands of the shown board, as ShowBoard sets the handler on that board alone.
// Returns false for commands it leaves unhandled.
bool CTTWhiteBoardScene::OnBoardCommand(int command, void* argument, void*, void*) {
    const int index = GetCurrentIndex();
    switch (command) {
        case kLeave:
            // Leaving needs the matching argument; kLeave with any other one counts as unhandled.
            if (reinterpret_cast<intptr_t>(argument) != kLeaveArgument)
                return false;
            cocos2d::CCDirector::sharedDirector()->popScene();
            return true;
        case kThemePicker:
            ToggleThemePicker();
            return true;
        case kPreviousBoard:
            if (index > 0)
                ShowBoard(index - 1);
            return true;
        case kNextBoard:
            // Going on from the last board adds one in normal mode: with three boards and index 2,
            // a fourth is made and index 3 shown. In picture mode nothing is added, and ShowBoard
            // refuses the index, so the last board stays.
            if (index + 1 >= static_cast<int>(m_boards.size()) && m_bNormalMode)
                AddBoard(nullptr, nullptr);
            ShowBoard(index + 1);
            return true;
        case kNewSet:
            NewSet();
            return true;
        case kClearAll:
            for (CTTWhiteBoardView* board : m_boards)
                board->ClearBoard(false);
            return true;
        case kSaveToDisk:
            SaveToNetDisk();
            return true;
        case kExport:
            ExportToLocalFile();
            return true;
        case kOpenFromDisk:
            OpenFromNetDisk();
            return true;
        case kImport:
            ImportFromLocalFile();
            return true;
        default:
            return false;
    }
}

void CTTWhiteBoardScene::ToggleThemePicker() {
    // The same command opens and closes the picker, and a set layer pointer is what marks it as
    // open.
    if (m_pThemeLayer) {
        CloseThemePicker();
        return;
    }
    if (!m_pCurrent)
        return;
    const cocos2d::CCSize size = cocos2d::CCDirector::sharedDirector()->getWinSize();
    CSelectTheme* picker = CSelectTheme::create();
    const cocos2d::CCSize pickerSize(0.7f * size.width, 0.715f * size.height);
    if (!picker || !picker->InitPicker(m_pCurrent->GetTheme(), m_themes, pickerSize))
        return;
    m_pThemeLayer = OpenModal(picker, pickerSize);
    if (!m_pThemeLayer)
        return;
    picker->SetHandler(this, event_selector(CTTWhiteBoardScene::OnThemePickerEvent), nullptr);
    // Kept without a reference of its own: the picker lives as a child of the layer, which
    // OpenModal retained. Both pointers therefore have to be cleared together.
    m_pThemePicker = picker;
}

// Puts the picker on a dimmed layer as large as the window, added to the running scene and not to
// this one. The returned layer carries a reference that CloseModal gives back, so the member
// pointer stays valid even if the scene drops the layer. Returns null when no scene is running.
CTouchLayerColor* CTTWhiteBoardScene::OpenModal(cocos2d::CCNode* picker, const cocos2d::CCSize& pickerSize) {
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    CTouchLayerColor* layer = running ? CTouchLayerColor::create() : nullptr;
    if (!layer)
        return nullptr;
    const cocos2d::CCSize size = cocos2d::CCDirector::sharedDirector()->getWinSize();
    layer->setColor(cocos2d::ccColor3B{0, 0, 0});
    layer->setOpacity(kModalOpacity);
    layer->setContentSize(size);
    layer->EnsureTouchPriority(kModalPriority);
    // The layer registers itself as its touch node, so taps anywhere in the window reach
    // OnModalTouch, and the node passed there tells which modal was hit.
    layer->AddTouchNode(layer, this, touchnode_selector(CTTWhiteBoardScene::OnModalTouch), false);
    // Centred across but set a little low: in a window 1000 high, a picker 715 high leaves 285, of
    // which 285 / 2.5 = 114 lies below it and 171 above.
    picker->setPosition(
        cocos2d::CCPoint((size.width - pickerSize.width) / 2, (size.height - pickerSize.height) / 2.5f));
    layer->addChild(picker);
    running->addChild(layer, kModalZOrder);
    layer->retain();
    return layer;
}

// Expects an open layer, so callers check for null first. It takes the address of the member to
// clear it, and drops the reference from OpenModal last, after the layer has left the scene.
void CTTWhiteBoardScene::CloseModal(CTouchLayerColor** layer) {
    (*layer)->RemoveAllTouchNodes();
    (*layer)->removeFromParent();
    (*layer)->release();
    *layer = nullptr;
}

void CTTWhiteBoardScene::CloseThemePicker() {
    if (!m_pThemeLayer)
        return;
    // The picker is detached from this scene while it is sure to exist; closing the layer may
    // destroy it.
    m_pThemePicker->ClearHandler();
    CloseModal(&m_pThemeLayer);
    m_pThemePicker = nullptr;
}

bool CTTWhiteBoardScene::OnThemePickerEvent(int id, void* p1, void*, void*) {
    if (id == CSelectTheme::kEventChosen) {
        auto* cell = static_cast<cocos2d::CCNode*>(p1);
        // The chosen cell carries its theme as user data. Without a cell or a theme the board
        // keeps its look, and the picker closes all the same.
        auto* theme = cell ? static_cast<CTTWhiteBoardTheme*>(cell->getUserData()) : nullptr;
        if (theme && m_pCurrent)
            m_pCurrent->SetTheme(theme);
        CloseThemePicker();
        return true;
    }
    if (id == CSelectTheme::kEventClose) {
        CloseThemePicker();
        return true;
    }
    return false;
}

// Serves both the theme picker and the file picker, telling them apart by the layer that was
// touched.
void CTTWhiteBoardScene::OnModalTouch(cocos2d::CCNode* node, int phase) {
    // A touch that ends outside the picker closes it.
    cocos2d::CCNode* picker = node == m_pFileLayer ? static_cast<cocos2d::CCNode*>(m_pFilePicker)
                                                   : static_cast<cocos2d::CCNode*>(m_pThemePicker);
    if (phase != kTouchNodeTapped || !picker)
        return;
    // The touch is converted to the picker's own space, where its area runs from (0, 0) to its
    // size. The edge counts as inside: on a picker 700 wide, x = 700 keeps it open and x = 710
    // closes it.
    const cocos2d::CCPoint at = picker->convertToNodeSpace(g_lastTouchLocation);
    const cocos2d::CCSize size = picker->getContentSize();
    if (at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height)
        return;
    if (picker == m_pFilePicker)
        CloseFilePicker();
    else
        CloseThemePicker();
}
