/*
 * Shows a grid of textbooks in which the user opens a book or checks books to add to or remove
 * from the favourites. sceneFromApp makes a fresh screen when a "BookListParam" is set and
 * otherwise moves the one kept list into a new scene. onEnter requests the books, OnBooksReply
 * collects them and BuildList lays them out in rows, whose taps return through OnRowEvent. Child
 * screens are opened with m_pChildParam, and m_bReloadOnEnter makes this list load again
 * afterwards. The vectors m_books, m_preset and m_selected each hold their own reference to every
 * book in them.
 */
#include "features/ebook/list/CBookListScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCallBackParam.h"
#include "app/public/vqClassroomToolServices.h"
#include "app/public/vqTeachToolMenuServices.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/Widget.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/vqEbookApi.h"
#include "features/ebook/list/CBookListParam.h"
#include "features/ebook/list/CLCBookRow.h"
#include "features/ebook/range/CBookRangeSelection.h"
#include "features/ebook/range/CSetSelectBookRange.h"
#include "features/ebook/scene/CClassBookScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CStdButtonNode.h"
#include "ui/widgets/controls/vqItemFaces.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr float kCellDesignWidth = 320;
constexpr float kCellDesignGap = 40;
constexpr int kListZOrder = 100;
constexpr const char* kListParam = "BookListParam";
constexpr int kPhoneSyncBook = 23;
const ccColor3B kWhite{255, 255, 255};
const ccColor3B kGrey{121, 121, 121};
constexpr const char* kHeaderPicture = "ui/teachtool/btn1.png";
// The more menu's lists by their rows.
constexpr unsigned kMoreKinds[] = {CBookListParam::kWaitingAudit, CBookListParam::kRejected,
                                   CBookListParam::kAllBooks};
constexpr const char* kMoreTexts[] = {"@ctb_auditlist", "@ctb_rejectlist", "@ctb_alllist"};

// The list kept for the signed-in user and the user it was made for.
CBookListScene* g_keptList = nullptr;
int g_keptUserId = 0;
// Whether the kept list has opened the book the teaching-tool menu showed last.
bool g_menuBookReopened = false;

// Compares by index_id and not by pointer, because each reply creates new objects for books that
// may already be held.
bool Contains(const std::vector<CBookInfo*>& books, const CBookInfo* book) {
    return std::any_of(books.begin(), books.end(),
                       [book](const CBookInfo* other) { return other->index_id == book->index_id; });
}

void Retain(std::vector<CBookInfo*>* into, const std::vector<CBookInfo*>& books) {
    for (CBookInfo* book : books) {
        book->retain();
        into->push_back(book);
    }
}

void ReleaseAll(std::vector<CBookInfo*>* books) {
    for (CBookInfo* book : *books)
        book->release();
    books->clear();
}

int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// The parent program's book service knows pupils (1) and everyone else (2) only.
int RoleOfBooks(int userRole) {
    if (!vqEdition::IsParent())
        return userRole;
    // A role of 3 is sent as 2 in the parent program and stays 3 in the others.
    return userRole == 1 ? 1 : 2;
}

// The scene that holds the kept list at one entry; an entry after it takes the list away, and the emptied
// scene then leaves the stack when it shows again.
class CBookListSceneParent : public CCScene {
public:
    static CBookListSceneParent* create() {
        auto* scene = new CBookListSceneParent();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        CCScene::onEnter();
        if (getChildrenCount() == 0)
            CCDirector::sharedDirector()->popScene();
    }
};

}  // namespace

// The global parameter chooses the way: when it is set, as PushChildList does, a screen of its own
// is made each time; without it the entry shows the list kept for the signed-in user.
CCScene* CBookListScene::sceneFromApp(const vqAppEntry&) {
    if (GetGlobalParam(kListParam)) {
        CBookListScene* list = create();
        CCScene* scene = list ? CCScene::create() : nullptr;
        if (!scene)
            return nullptr;
        scene->addChild(list);
        scene->setUserData(list);
        scene->setUserObject(list);
        return scene;
    }
    const int user = SignedInUserId();
    if (user == 0)
        return nullptr;
    // The kept list read its favourites id and its books for one user, so another user needs a new
    // list.
    if (g_keptList && g_keptUserId != user)
        ForgetKeptList();
    if (!g_keptList) {
        g_keptList = create();
        if (!g_keptList)
            return nullptr;
        // This reference belongs to g_keptList and keeps the list alive while it moves between
        // scenes; ForgetKeptList gives it back.
        g_keptList->retain();
        g_keptUserId = user;
    }
    CBookListSceneParent* parent = CBookListSceneParent::create();
    if (!parent)
        return nullptr;
    // A node can have only one parent, so the list leaves its earlier scene first. Passing false
    // keeps its actions and schedules, since it goes on living in the new scene.
    if (g_keptList->getParent())
        g_keptList->removeFromParentAndCleanup(false);
    parent->addChild(g_keptList);
    parent->setUserData(g_keptList);
    parent->setUserObject(g_keptList);
    return parent;
}

// The globals are cleared before the release, because the release may run the destructor and
// nothing should reach the list through them by then.
void CBookListScene::ForgetKeptList() {
    if (!g_keptList)
        return;
    CBookListScene* list = g_keptList;
    g_keptList = nullptr;
    g_keptUserId = 0;
    g_menuBookReopened = false;
    list->release();
}

CBookListScene* CBookListScene::create() {
    auto* screen = new CBookListScene();
    // Until autorelease is called the object has only its first reference, so a failed init is
    // undone with a plain delete.
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Gives the largest count whose cells fit with a gap on both sides of each: n * 320 + (n + 1) * 40
// at scale 1. A width of 1280 gives 1600 / 360, cut to 4, less 1, so 3 books. The minimum of 1
// also matters to BuildList, which steps by this number and would never end with 0.
int CBookListScene::BooksPerRow(float width, float scale) {
    const int n =
        static_cast<int>((width + kCellDesignWidth * scale) / ((kCellDesignWidth + kCellDesignGap) * scale)) -
        1;
    return std::max(n, 1);
}

// Listeners and pending requests go first, so that no event or reply arrives while the books are
// being released. m_pOpening is still set when a book's details were being loaded.
CBookListScene::~CBookListScene() {
    CGlobalEvent::RemoveListenersOf(this);
    vqApp::CancelRequestsOf(this);
    ClearBooks();
    ReleaseAll(&m_preset);
    ReleaseAll(&m_selected);
    if (m_pOpening)
        m_pOpening->release();
    for (CBookListParam* param : {m_pParam, m_pChildParam})
        if (param)
            param->release();
}

void CBookListScene::ReadParam() {
    m_pParam = CBookListParam::create();
    m_pParam->retain();
    m_pChildParam = CBookListParam::create();
    // Lives as long as the screen, because onEnter reads the range back from it after a child has
    // closed.
    m_pChildParam->retain();
    auto* given = static_cast<CBookListParam*>(GetGlobalParam(kListParam));
    if (!given) {
        m_pParam->isVoice = GetGlobalParam("CClassPhoneTool") != nullptr;
        return;
    }
    m_pParam->CopyFrom(*given);
    // The opener owns that vector, so the pointer is not kept. The books themselves are retained
    // into this screen's own vectors below.
    m_pParam->books = nullptr;
    // The parent program has no book reader: its lists are always the plain grid of every subject.
    if (vqEdition::IsParent())
        m_pParam->readerMode = false;
    if (!given->books)
        return;
    // True for an empty vector as well, so SaveFavorites can still work out what was added to
    // nothing.
    m_bHasPreset = true;
    Retain(&m_preset, *given->books);
    // A removal list shows the given books themselves and starts with none selected; any other
    // list takes them as its first selection.
    Retain(m_pParam->removeMode ? &m_books : &m_selected, *given->books);
}

// ReadParam must come first, because the buttons, the title and the header all depend on m_pParam.
bool CBookListScene::init() {
    ReadParam();
    const bool menuRunning = GetTeachToolMenuServices().IsRunning();
    windowPolicy = menuRunning ? kWorkArea : kFirstWindow;
    // The more menu leads to the audit lists, so only an administrator's regular list without
    // voice offers it.
    if (!m_pParam->isVoice && (m_pParam->flags & CBookListParam::kRegular) && IsEbookAdmin())
        buttonOrder.push_back(kMore);
    if (!CCommonScene::init())
        return false;
    if (menuRunning)
        RemoveTopBar();
    CGlobalEvent::AddListener(kBooksChanged, 0, this, globalevent_selector(CBookListScene::OnBooksChanged),
                              nullptr);
    // Removal is tested before favourites. Lists opened through PrepareChild have a favoriteUserId
    // of 0, so they get the third title unless they remove.
    const char* title = m_pParam->removeMode       ? "@ctb_removebook"
                        : m_pParam->favoriteUserId ? "@ctb_selftitle"
                                                   : "@ctb_selbook";
    SetTitle(GetRscString(title, ""));
    m_fScale = GetScreenStateServices().GetDesignScale();
    m_fFontSize = 30 * GetScreenStateServices().GetFontScale();
    BuildHeader();
    m_pList = CListView::create();
    if (!m_pList || !m_pList->InitWithViewSize(mainSize, 1, 0))
        return false;
    m_pList->setPosition(mainPosition);
    addChild(m_pList, kListZOrder);
    const GLubyte shade = m_pParam->readerMode ? 245 : 255;
    // One step below the list, so that the cells are drawn over it.
    CCLayerColor* background =
        CCLayerColor::create(ccc4(shade, shade, shade, 255), mainSize.width, mainSize.height);
    background->setPosition(mainPosition);
    addChild(background, kListZOrder - 1);
    return true;
}

void CBookListScene::BuildHeader() {
    m_pHeader = CLCMultiNodeButton::create();
    m_pHeader->layoutWidth = mainSize.width;
    m_pHeader->designScale = m_fScale;
    m_pHeader->event.SetHandler(this, event_selector(CBookListScene::OnHeaderTap), nullptr);
    // The picture's text is half its height: scaled for that to match the standard buttons' titles.
    CCSprite* probe = CCSprite::create(kHeaderPicture);
    const float pictureHeight = probe ? probe->getContentSize().height : 0;
    // With a title size of 30, a design scale of 1 and a picture 80 high this gives 60 / 80 =
    // 0.75. A picture that is missing or has no height falls back to the design scale.
    const float pictureScale =
        pictureHeight > 0 ? 2 * kStdButtonTitleSize * m_fScale / pictureHeight : m_fScale;
    auto picture = [this, pictureScale](const char* text, int item) {
        m_pHeader->AddNode(MakeImageTextNode(kWhite, kHeaderPicture, text, pictureScale), item);
    };
    // A removal list offers only OK, a favourites list without single choice offers select and
    // remove, and any other offers OK and the range. The item values given here are what
    // OnHeaderCommand switches on.
    if (m_pParam->removeMode) {
        picture("@btntxt_ok", kHeaderSave);
    } else if (m_pParam->favoriteUserId && !m_pParam->singleSelect) {
        picture("@ctb_selbook", kHeaderSelect);
        m_pHeader->AddStdButton("@ctb_removebook", kGrey, 400, 2, kHeaderRemove);
    } else {
        picture("@btntxt_ok", kHeaderSave);
        m_pHeader->AddStdButton("@ctb_selrange", kGrey, 300, 2, kHeaderRange);
    }
    m_pHeader->AddBackArrow(kHeaderBack, ccc3(128, 128, 128), m_fScale);
    m_pHeader->Build();
    SetHeaderNode(8 * m_fScale, m_pHeader, ccc3(236, 236, 236), nullptr);
}

bool CBookListScene::OnHeaderTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped || !m_pHeader)
        return false;
    // p2 carries an index in the form of a pointer; GetItemValue turns it into the value the
    // button was added with.
    OnHeaderCommand(m_pHeader->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2))));
    return true;
}

void CBookListScene::OnHeaderCommand(int item) {
    switch (item) {
        case kHeaderBack:
            Close();
            break;
        case kHeaderSave:
            if (m_pParam->removeMode)
                RemoveFavorites();
            else
                SaveFavorites();
            break;
        case kHeaderSelect:
            OpenSelectList(m_pParam->flags, false);
            break;
        case kHeaderRemove:
            OpenRemoveList(m_pParam->flags);
            break;
        case kHeaderRange:
            // True asks for the range screen even when a complete range is saved.
            OpenSelectList(m_pParam->flags, true);
            break;
        default:
            break;
    }
}

void CBookListScene::onEnter() {
    CCommonScene::onEnter();
    // Set at each entry and not just once, because a child list of this class puts its own view
    // there when it is entered.
    SetGlobalParam("curlistview", m_pList);
    if (!m_bEntered) {
        m_bEntered = true;
        // A removal list already got its books in ReadParam, so it is built without a request.
        if (m_pParam->removeMode)
            BuildList();
        else
            RequestBooks();
        return;
    }
    // PrepareChild does not reset removeMode, so without this line a list opened for selecting
    // after a removal would come up as a removal list.
    m_pChildParam->removeMode = false;
    // Set by PushChildList and OnBooksChanged. The range now in m_pChildParam becomes this list's
    // own before the books are requested.
    if (m_bReloadOnEnter) {
        m_bReloadOnEnter = false;
        m_pParam->stageId = m_pChildParam->stageId;
        m_pParam->subjectId = m_pChildParam->subjectId;
        m_pParam->grade = m_pChildParam->grade;
        RequestBooks();
    }
}

// Only notes the change, since this list may lie under another screen; the request waits for the
// next onEnter.
void CBookListScene::OnBooksChanged(int, void*, void*, void*) {
    m_bReloadOnEnter = true;
}

void CBookListScene::ClearBooks() {
    ReleaseAll(&m_books);
}

std::string CBookListScene::BooksPath() const {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const std::string voice = m_pParam->isVoice ? "1" : "0";
    const std::string role = user ? "&role=" + std::to_string(RoleOfBooks(user->m_nUserRole)) : "";
    std::string path;
    // Only whether the id is zero matters here, its value is not sent. Favourites are asked for
    // without a range; stage 2, subject 3 and grade 7 without voice give
    // "stage_id=2&subject_id=3&grade=7&is_voice=0" on the other path.
    if (m_pParam->favoriteUserId)
        path = "/ebook/my_favorite?is_voice=" + voice + role;
    else
        path = "/ebook/stage_subject_grade_book?stage_id=" + std::to_string(m_pParam->stageId) +
               "&subject_id=" + std::to_string(m_pParam->subjectId) +
               "&grade=" + std::to_string(m_pParam->grade) + "&is_voice=" + voice + role;
    if (m_pParam->readerMode)
        path += "&app_id=" + std::to_string(kReaderApp);
    return path;
}

void CBookListScene::RequestBooks() {
    CVQHttpClient* client = EbookApiClient();
    // A call while a reply is still awaited is ignored; it would empty the list and collect the
    // books a second time.
    if (m_bLoading || !client)
        return;
    ClearBooks();
    // Preset books of the shown range go in first, and the reply adds the others. KeepBook then
    // drops the reply's copies of those already present.
    if ((m_pParam->flags & CBookListParam::kRegular) && m_bHasPreset) {
        for (CBookInfo* book : m_preset)
            if (book->stage_id == m_pParam->stageId && book->subject_id == m_pParam->subjectId &&
                book->grade == m_pParam->grade)
                KeepBook(book);
    }
    const SEL_HttpResponse reply = httpresponse_selector(CBookListScene::OnBooksReply);
    // Audit lists are asked for with a JSON body. The state is always in it, while a range value
    // of 0 is left out instead of being sent as 0.
    if (m_pParam->IsAuditKind() && !m_pParam->favoriteUserId) {
        vqJson body;
        body.setInt("state", m_pParam->AuditState());
        for (const auto& [name, value] :
             {std::pair{"stage_id", m_pParam->stageId}, std::pair{"subject_id", m_pParam->subjectId},
              std::pair{"grade", m_pParam->grade}})
            if (value)
                body.setInt(name, value);
        m_bLoading = client->RequestJsonBody("/ebook/booklist", this, reply, nullptr, true, &body);
    } else {
        m_bLoading = client->Request(BooksPath().c_str(), this, reply, nullptr);
    }
    // The box is shown only when a request went out, because OnBooksReply is what hides it.
    if (m_bLoading)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// The first object with an index_id keeps its place, so a book taken from m_preset is not replaced
// by the one in the reply.
void CBookListScene::KeepBook(CBookInfo* book) {
    if (Contains(m_books, book))
        return;
    book->retain();
    m_books.push_back(book);
}

// A failed reply leaves items null and adds no book, yet BuildList still runs and shows the preset
// books or the empty label.
void CBookListScene::OnBooksReply(int status, vqHttpResponse* response, void*) {
    m_bLoading = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true);
    std::vector<vqJsonNode*>* items = reply ? reply->getArray("data") : nullptr;
    for (size_t i = 0; items && i < items->size(); ++i) {
        CBookInfo* book = CBookInfo::create();
        // The book reader shows English books only.
        if (book->ParseJson((*items)[i]->getObject()) && (!m_pParam->readerMode || book->subject_id == 3))
            KeepBook(book);
    }
    BuildList();
}

void CBookListScene::ShowEmptyLabel() {
    const char* text = m_pParam->favoriteUserId ? "@ctb_emptybook" : "@ctb_emptybook1";
    CCLabelTTF* label = CCLabelTTF::create(GetRscString(text, ""), "宋体", 35 * m_fScale);
    if (!label)
        return;
    label->setColor(ccc3(166, 166, 166));
    label->setPosition(ccp(mainPosition.x + mainSize.width / 2, mainPosition.y + mainSize.height / 2));
    // The tag lets BuildList find and remove the label before the next build.
    addChild(label, kListZOrder + 1, kEmptyLabelTag);
}

// Gives each book 0 when the list has no marks, 1 when it is in m_selected and 2 when it is not.
// The marks are worked out afresh here, so a selection survives a reload that brings new objects
// for the same books.
void CBookListScene::MarkSelection() {
    const bool marks =
        ((m_pParam->flags & CBookListParam::kRegular) && m_bHasPreset) || m_pParam->singleSelect;
    for (CBookInfo* book : m_books)
        book->selection = !marks ? 0 : Contains(m_selected, book) ? 1 : 2;
}

void CBookListScene::BuildList() {
    m_pList->RemoveAllCells();
    // m_rows holds plain pointers to the cells just removed, so it has to be emptied with them;
    // ToggleCheck goes through it.
    m_rows.clear();
    removeChildByTag(kEmptyLabelTag);
    if (m_books.empty()) {
        ShowEmptyLabel();
        m_pList->Reload();
        return;
    }
    // Done before the rows are made, so that the marks are in place when RefreshChecks is called
    // on them.
    MarkSelection();
    const int n = BooksPerRow(mainSize.width, m_fScale);
    // With 8 books and n = 3 the rows start at 0, 3 and 6, and the min below cuts the last one to
    // two books.
    for (size_t first = 0; first < m_books.size(); first += static_cast<size_t>(n)) {
        CLCBookRow* row = CLCBookRow::create(this, mainSize.width, m_fScale, m_fFontSize);
        const auto end =
            m_books.begin() + static_cast<long>(std::min(m_books.size(), first + static_cast<size_t>(n)));
        row->SetBooks(std::vector<CBookInfo*>(m_books.begin() + static_cast<long>(first), end), n);
        row->Layout();
        row->RefreshChecks();
        m_pList->AddNode(row);
        m_rows.push_back(row);
    }
    m_pList->Reload();
    m_pList->ScrollToBeginning(false);
    ReopenMenusBook();
}

void CBookListScene::ReopenMenusBook() {
    vqTeachToolMenuServices& menu = GetTeachToolMenuServices();
    if (g_menuBookReopened || this != g_keptList || !menu.IsRunning() || !menu.GetLastBookId())
        return;
    // Set before the search, so a later rebuild does not try again, even when the book was not
    // among those shown this time.
    g_menuBookReopened = true;
    for (CBookInfo* book : m_books) {
        if (book->index_id == menu.GetLastBookId()) {
            OpenBookAfterLoad(book);
            return;
        }
    }
}

// A long press by someone who is not an administrator matches no branch and does nothing.
void CBookListScene::OnRowEvent(CLCBookRow*, int event, CBookInfo* book) {
    if (event == CLCBookRow::kBookTapped)
        OpenBookAfterLoad(book, Opening::Book);
    else if (event == CLCBookRow::kBookLongPressed && IsEbookAdmin())
        OpenBookAfterLoad(book, Opening::Editor);
    else if (event == CLCBookRow::kCheckTouched)
        ToggleCheck(book);
}

void CBookListScene::ToggleCheck(CBookInfo* book) {
    if (book->selection == 1) {
        book->selection = 2;
    } else {
        // One book at most stays checked, in whichever row it is.
        if (m_pParam->singleSelect)
            for (CBookInfo* other : m_books)
                if (other->selection == 1)
                    other->selection = 2;
        book->selection = 1;
    }
    // All rows are refreshed, since a single choice may have unchecked a book in a row other than
    // the one touched.
    for (CLCBookRow* row : m_rows)
        row->RefreshChecks();
    UpdateSelection();
}

// Brings m_selected in line with the marks of the books now shown. Selected books that are not in
// m_books are left alone, so a choice can reach over several ranges.
void CBookListScene::UpdateSelection() {
    for (CBookInfo* book : m_books) {
        const bool checked = book->selection != 2;
        if (checked && !Contains(m_selected, book)) {
            book->retain();
            m_selected.push_back(book);
        } else if (!checked) {
            // The search goes by index_id because m_selected may hold another object for the same
            // book; the reference released is therefore that entry's and not book's.
            auto it = std::find_if(m_selected.begin(), m_selected.end(), [book](const CBookInfo* other) {
                return other->index_id == book->index_id;
            });
            if (it != m_selected.end()) {
                (*it)->release();
                m_selected.erase(it);
            }
        }
    }
}

void CBookListScene::SaveFavorites() {
    // Without preset books there is nothing to compare with. A single choice is passed on as the
    // event's argument, and the screen closes without a request.
    if (!m_bHasPreset) {
        if (m_pParam->singleSelect && !m_selected.empty())
            CGlobalEvent::Fire(kBooksChanged, m_selected.front(), nullptr);
        Close();
        return;
    }
    // Only differences are sent, with 1 for added and 0 for removed. With books 1 and 2 preset and
    // 2 and 3 selected, the changes are (3, 1) and (1, 0).
    std::vector<std::pair<CBookInfo*, int>> changes;
    for (CBookInfo* book : m_selected)
        if (!Contains(m_preset, book))
            changes.emplace_back(book, 1);
    for (CBookInfo* book : m_preset)
        if (!Contains(m_selected, book))
            changes.emplace_back(book, 0);
    SendFavoriteChanges(changes);
}

// The selection of a removal list starts empty, so whatever is in it now was checked for removal
// and needs no comparison with the preset.
void CBookListScene::RemoveFavorites() {
    std::vector<std::pair<CBookInfo*, int>> changes;
    for (CBookInfo* book : m_selected)
        changes.emplace_back(book, 0);
    SendFavoriteChanges(changes);
}

void CBookListScene::SendFavoriteChanges(const std::vector<std::pair<CBookInfo*, int>>& changes) {
    CVQHttpClient* client = EbookApiClient();
    // With nothing to send, or no client to send it, the screen closes at once and no
    // kBooksChanged is fired.
    if (changes.empty() || !client) {
        Close();
        return;
    }
    vqJson body;
    body.setEmptyArray("data");
    for (const auto& [book, flag] : changes) {
        auto* change = new vqJson();
        change->setInt64("index_id", static_cast<int64_t>(book->index_id));
        change->setInt("flag", flag);
        body.appendObjectToArray("data", change, true);
    }
    // The screen stays open until OnFavoriteReply has the answer. A request that was not sent
    // shows no box and leaves the screen as it is.
    if (client->RequestJsonBody("/ebook/favorite", this,
                                httpresponse_selector(CBookListScene::OnFavoriteReply), nullptr, true, &body))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void CBookListScene::OnFavoriteReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // After a failure the screen stays open with its checks, so the user can confirm again.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true))
        return;
    // Fired before closing, so the lists underneath have noted the change by the time they are
    // entered again.
    CGlobalEvent::Fire(kBooksChanged, nullptr, nullptr);
    Close();
}

// Takes the back button's own path, as if a touch on it had just ended, so both ways of leaving
// behave alike.
void CBookListScene::Close() {
    OnBackButton(nullptr, ui::TOUCH_EVENT_ENDED);
}

void CBookListScene::PrepareChild(unsigned kind) {
    m_pChildParam->isVoice = m_pParam->isVoice;
    m_pChildParam->readerMode = m_pParam->readerMode;
    m_pChildParam->flags = kind;
    m_pChildParam->hasPreset = m_bHasPreset;
    // Points at the live vector, so the child has to take the books over while it is made, as
    // ReadParam does.
    m_pChildParam->books = &m_books;
    // Zero makes the child ask for books by range or audit state and not for favourites.
    m_pChildParam->favoriteUserId = 0;
}

void CBookListScene::OpenSelectList(unsigned kind, bool forceRange) {
    PrepareChild(kind);
    const CBookRangeSelection* saved = CBookRangeSelection::create(m_pParam->isVoice, m_pParam->readerMode,
                                                                   m_pChildParam->IsAuditKind(), false);
    m_pChildParam->stageId = saved->stageId;
    m_pChildParam->subjectId = saved->subjectId;
    m_pChildParam->grade = saved->grade;
    const bool incomplete = !saved->stageId || !saved->subjectId || !saved->grade;
    // A regular list whose saved grade is 0 goes to the range screen first. An audit list with the
    // same gap opens directly, because its request simply leaves out values of 0.
    PushChildList(forceRange || (!m_pChildParam->IsAuditKind() && incomplete));
}

void CBookListScene::OpenRemoveList(unsigned kind) {
    // The parent program opens the removal list of an empty list too; that list then says it is empty.
    if (m_books.empty() && !vqEdition::IsParent()) {
        GetDialogServices().ShowAutoClearToast(GetRscString("@ctb_nobook", ""), 2, 4, ccc3(255, 255, 255),
                                               ccc3(0, 0, 0));
        return;
    }
    PrepareChild(kind);
    m_pChildParam->removeMode = true;
    PushChildList(false);
}

void CBookListScene::PushChildList(bool rangeScreen) {
    SetGlobalParam(kListParam, m_pChildParam);
    CCScene* scene = nullptr;
    if (rangeScreen) {
        if (CSetSelectBookRange* range = CSetSelectBookRange::create()) {
            scene = CCScene::create();
            scene->addChild(range);
            scene->setUserData(range);
            scene->setUserObject(range);
        }
    } else {
        // With the parameter set above, sceneFromApp takes its first branch and makes a new
        // screen; the entry it is given is not used.
        scene = sceneFromApp(vqAppEntry{});
    }
    // The parameter stands only while the child is made. Left in place, it would make the next
    // ordinary entry look like a child list.
    RemoveGlobalParam(kListParam);
    if (!scene)
        return;
    CCDirector::sharedDirector()->pushScene(scene);
    // Set only after a push, so this list loads again on return whether or not the child changed
    // anything.
    m_bReloadOnEnter = true;
}

void CBookListScene::OnMoreButton(CCObject* sender, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    CLabelSelect* menu = CLabelSelect::create();
    // Each label is added with its position as its number, and OnMoreChosen uses the chosen index
    // for kMoreKinds; the two arrays must keep the same order and length.
    for (size_t i = 0; i < std::size(kMoreTexts); ++i)
        menu->AddLabel(kMoreTexts[i], static_cast<int>(i));
    menu->SetHandlerRetained(this, event_selector(CBookListScene::OnMoreChosen), nullptr);
    menu->Show(dynamic_cast<CCNode*>(sender), ccc3(15, 132, 126), 255);
}

bool CBookListScene::OnMoreChosen(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    // A missing menu gives -1, which fails the range test below. Index 1 leads to the rejected
    // list.
    const int index = menu ? menu->GetSelectedIndex() : -1;
    if (id == CNodeSelect::kChosen && index >= 0 && index < static_cast<int>(std::size(kMoreKinds)))
        OpenSelectList(kMoreKinds[index], false);
    return true;
}

bool CBookListScene::IsEbookAdmin() {
    // The leading colons call the free function; without them the method would call itself.
    return ::IsEbookAdmin();
}

void CBookListScene::OpenBookAfterLoad(CBookInfo* book, Opening opening) {
    // m_pOpening stands for a load under way, so a second tap is ignored until the first book has
    // been dealt with.
    if (m_pOpening || !book)
        return;
    // Held before the load, which calls back at once for a book that is complete already.
    m_pOpening = book;
    m_pOpening->retain();
    m_opening = opening;
    // When the load does not start, the reference taken above is given back here; otherwise
    // OnBookLoaded gives it back.
    if (!book->LoadDetail(this, static_cast<SEL_vqCallBack>(&CBookListScene::OnBookLoaded), 0)) {
        m_pOpening = nullptr;
        book->release();
        ShowAutoClearMsg(GetRscString("@ctb_booknotfound", ""));
    }
}

void CBookListScene::OnBookLoaded(int complete, int) {
    CBookInfo* book = m_pOpening;
    // Cleared before anything is opened, so the screen is ready for the next book. The local
    // pointer still carries the reference, which is released at the very end.
    m_pOpening = nullptr;
    // The editor saves the pages it holds: a book without them would be saved empty.
    const bool editable = book && !book->GetPages().empty();
    // The reader opens any complete book, while the editor also needs pages; a book that fails its
    // test gets the not-found message.
    if (complete && book && m_opening == Opening::Book)
        OpenBook(book);
    else if (complete && editable)
        OpenBookEditor(book);
    else
        ShowAutoClearMsg(GetRscString("@ctb_booknotfound", ""));
    if (book)
        book->release();
}

void CBookListScene::OpenBook(CBookInfo* book) {
    // A book the menu is already showing is brought back by a command instead of being opened in a
    // second scene.
    if (GetTeachToolMenuServices().IsShowingBook(book->index_id)) {
        GetTeachToolMenuServices().DoCommand(CClassBookScene::kMenuReturnToBook);
        return;
    }
    // The phone opens the book the teacher opens.
    if (GetGlobalParam("CClassPhoneTool")) {
        vqJson record;
        if (book->ToJson(&record, true, true, true))
            GetClassroomToolServices().SendPhoneSync(kPhoneSyncBook, record);
    }
    SetGlobalParam("BookInfo", book);
    CCScene* scene = CClassBookScene::scene();
    // The parameter is meant only for the making of the scene; removed at once, it cannot hand
    // this book to a later screen.
    RemoveGlobalParam("BookInfo");
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}

void CBookListScene::OpenBookEditor(CBookInfo* book) {
    SetGlobalParam("BookListScene", this);
    SetGlobalParam("CurBook", book);
    CCScene* scene = GetClassroomToolServices().CreateNewBookScene();
    // Both parameters are taken back even when no scene was made, so no pointer to this list or
    // book stays behind.
    RemoveGlobalParam("BookListScene");
    RemoveGlobalParam("CurBook");
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}
