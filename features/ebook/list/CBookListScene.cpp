#include "features/ebook/list/CBookListScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCallBackParam.h"
#include "app/public/vqClassroomToolServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqTeachToolMenuServices.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/scene/CClassBookScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr float kCoverWidth = 258;
constexpr float kCoverHeight = 368;
constexpr float kCellDesignWidth = 320;
constexpr float kCellDesignGap = 40;
constexpr int kListZOrder = 100;
constexpr const char* kPlaceholderCover = "ui/teachtool/poster.png";
constexpr const char* kFrame = "ui/teachtool/bookframe.png";
const ccColor3B kLabelColour{33, 33, 33};

// The list kept for the signed-in user and the user it was made for.
CBookListScene* g_keptList = nullptr;
int g_keptUserId = 0;

int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// The parent program's book service knows pupils (1) and everyone else (2) only.
int RoleOfBooks(int userRole) {
    if (!vqEdition::IsParent())
        return userRole;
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

CCScene* CBookListScene::sceneFromApp(const vqAppEntry&) {
    const int user = SignedInUserId();
    if (user == 0)
        return nullptr;
    if (g_keptList && g_keptUserId != user)
        ForgetKeptList();
    if (!g_keptList) {
        g_keptList = create();
        if (!g_keptList)
            return nullptr;
        g_keptList->retain();
        g_keptUserId = user;
    }
    CBookListSceneParent* parent = CBookListSceneParent::create();
    if (!parent)
        return nullptr;
    if (g_keptList->getParent())
        g_keptList->removeFromParentAndCleanup(false);
    parent->addChild(g_keptList);
    parent->setUserData(g_keptList);
    parent->setUserObject(g_keptList);
    return parent;
}

void CBookListScene::ForgetKeptList() {
    if (!g_keptList)
        return;
    CBookListScene* list = g_keptList;
    g_keptList = nullptr;
    g_keptUserId = 0;
    list->release();
}

CBookListScene* CBookListScene::create() {
    auto* screen = new CBookListScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

int CBookListScene::BooksPerRow(float width, float scale) {
    const int n =
        static_cast<int>((width + kCellDesignWidth * scale) / ((kCellDesignWidth + kCellDesignGap) * scale)) -
        1;
    return std::max(n, 1);
}

CBookListScene::~CBookListScene() {
    CGlobalEvent::RemoveListenersOf(this);
    vqApp::CancelRequestsOf(this);
    ClearBooks();
    if (m_pOpening)
        m_pOpening->release();
}

bool CBookListScene::init() {
    windowPolicy = kFirstWindow;
    if (!CCommonScene::init())
        return false;
    CGlobalEvent::AddListener(kBooksChanged, 0, this, globalevent_selector(CBookListScene::OnBooksChanged),
                              nullptr);
    SetTitle(GetRscString("@ctb_selftitle", ""));
    m_fScale = GetScreenStateServices().GetDesignScale();
    m_fFontSize = 30 * GetScreenStateServices().GetFontScale();
    m_pList = CListView::create();
    if (!m_pList || !m_pList->InitWithViewSize(mainSize, 1, 0))
        return false;
    m_pList->setPosition(mainPosition);
    addChild(m_pList, kListZOrder);
    CCLayerColor* background =
        CCLayerColor::create(ccc4(255, 255, 255, 255), mainSize.width, mainSize.height);
    background->setPosition(mainPosition);
    addChild(background, kListZOrder - 1);
    return true;
}

void CBookListScene::onEnter() {
    CCommonScene::onEnter();
    SetGlobalParam("curlistview", m_pList);
    if (!m_bEntered || m_bReloadOnEnter) {
        m_bEntered = true;
        m_bReloadOnEnter = false;
        RequestBooks();
    }
}

void CBookListScene::OnBooksChanged(int, void*, void*, void*) {
    m_bReloadOnEnter = true;
}

void CBookListScene::ClearBooks() {
    for (CBookInfo* book : m_books)
        book->release();
    m_books.clear();
}

void CBookListScene::RequestBooks() {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (m_bLoading || !client)
        return;
    std::string url = "/ebook/my_favorite?is_voice=0";
    if (CUserLoginInfo* user = vqApp::GetLoginUserInfo())
        url += "&role=" + std::to_string(RoleOfBooks(user->m_nUserRole));
    m_bLoading =
        client->Request(url.c_str(), this, httpresponse_selector(CBookListScene::OnBooksReply), nullptr);
    if (m_bLoading)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void CBookListScene::OnBooksReply(int status, vqHttpResponse* response, void*) {
    m_bLoading = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true);
    ClearBooks();
    std::vector<vqJsonNode*>* items = reply ? reply->getArray("data") : nullptr;
    for (size_t i = 0; items && i < items->size(); ++i) {
        CBookInfo* book = CBookInfo::create();
        if (!book->ParseJson((*items)[i]->getObject()))
            continue;
        const bool shown = std::any_of(m_books.begin(), m_books.end(), [book](const CBookInfo* other) {
            return other->index_id == book->index_id;
        });
        if (shown)
            continue;
        book->retain();
        m_books.push_back(book);
    }
    BuildList();
}

void CBookListScene::ShowEmptyLabel() {
    CCLabelTTF* label = CCLabelTTF::create(GetRscString("@ctb_emptybook", ""), "宋体", 35 * m_fScale);
    if (!label)
        return;
    label->setColor(ccc3(166, 166, 166));
    label->setPosition(ccp(mainPosition.x + mainSize.width / 2, mainPosition.y + mainSize.height / 2));
    addChild(label, kListZOrder + 1, kEmptyLabelTag);
}

CCNode* CBookListScene::MakeCover(CBookInfo* book, float width) {
    const float c = width / kCellDesignWidth;
    CCNode* cell = CCNode::create();
    const CCSize coverSize(kCoverWidth * c, kCoverHeight * c);
    CCNode* cover = nullptr;
    if (!book->poster.empty()) {
        vqDownloadImageNode* image = GetDownloadImageNodeServices().CreateDownloadImageNode();
        if (image && image->InitImage(coverSize, book->poster, book->pw, book->ph, ccc3(216, 216, 216)))
            cover = image;
    }
    if (!cover) {
        CCSprite* placeholder = CCSprite::create(kPlaceholderCover);
        if (placeholder) {
            placeholder->setScaleX(coverSize.width / placeholder->getContentSize().width);
            placeholder->setScaleY(coverSize.height / placeholder->getContentSize().height);
            placeholder->setAnchorPoint(CCPointZero);
            cover = placeholder;
        }
    }
    const float textHeight = 2.4f * m_fFontSize;
    const std::string names = book->subject_name + " " + book->grade_name;
    CCLabelTTF* title = CCLabelTTF::create(names.c_str(), "宋体", 0.9f * m_fFontSize);
    CCLabelTTF* publisher = CCLabelTTF::create(book->publisher_name.c_str(), "宋体", 0.8f * m_fFontSize);
    for (CCLabelTTF* label : {title, publisher}) {
        if (label) {
            label->setColor(kLabelColour);
            cell->addChild(label);
        }
    }
    if (publisher)
        publisher->setPosition(ccp(width / 2, 0.4f * m_fFontSize));
    if (title)
        title->setPosition(ccp(width / 2, 1.5f * m_fFontSize));
    if (CCSprite* frame = CCSprite::create(kFrame)) {
        frame->setScaleX(width / frame->getContentSize().width);
        frame->setScaleY((coverSize.height + 40 * c) / frame->getContentSize().height);
        frame->setAnchorPoint(ccp(0, 0));
        frame->setPosition(ccp(0, textHeight));
        cell->addChild(frame);
    }
    if (cover) {
        cover->setAnchorPoint(CCPointZero);
        cover->setPosition(ccp((width - coverSize.width) / 2, textHeight + 20 * c));
        cell->addChild(cover, 1);
        // The picture is fetched once it is on the stage.
        if (auto* image = dynamic_cast<vqDownloadImageNode*>(cover))
            image->StartTask();
    }
    cell->setContentSize(CCSize(width, textHeight + coverSize.height + 40 * c));
    cell->setUserObject(book);
    return cell;
}

void CBookListScene::BuildList() {
    m_pList->RemoveAllCells();
    m_rows.clear();
    removeChildByTag(kEmptyLabelTag);
    if (m_books.empty()) {
        ShowEmptyLabel();
        m_pList->Reload();
        return;
    }
    const int n = BooksPerRow(mainSize.width, m_fScale);
    const float gap = mainSize.width / static_cast<float>(n) / 6;
    const float cellWidth = (mainSize.width - static_cast<float>(n + 1) * gap) / static_cast<float>(n);
    for (size_t first = 0; first < m_books.size(); first += static_cast<size_t>(n)) {
        CTouchLayer* row = CTouchLayer::create();
        // A long press opens the editor alone, not the book as well.
        row->SetDeliverAfterLongPress(false);
        float height = 0;
        for (size_t i = first; i < std::min(m_books.size(), first + static_cast<size_t>(n)); ++i) {
            CCNode* cover = MakeCover(m_books[i], cellWidth);
            cover->setPosition(
                ccp(gap + static_cast<float>(i - first) * (cellWidth + gap), kCellDesignGap * m_fScale / 2));
            row->addChild(cover);
            row->AddTouchNode(cover, this, touchnode_selector(CBookListScene::OnCoverTouched), true);
            height = std::max(height, cover->getContentSize().height);
        }
        row->setContentSize(CCSize(mainSize.width, height + kCellDesignGap * m_fScale));
        m_pList->AddNode(row);
        m_rows.push_back(row);
    }
    m_pList->Reload();
    m_pList->ScrollToBeginning(false);
}

void CBookListScene::OnCoverTouched(CCNode* node, int phase) {
    auto* book = node ? dynamic_cast<CBookInfo*>(node->getUserObject()) : nullptr;
    if (!book)
        return;
    if (phase == kTouchNodeTapped)
        OpenBookAfterLoad(book, Opening::Book);
    else if (phase == kTouchNodeLongPress && IsEbookAdmin())
        OpenBookAfterLoad(book, Opening::Editor);
}

bool CBookListScene::IsEbookAdmin() {
    return GetSessionDataServices().GetFirstPowerZone(kTextbookApp, true) == 0;
}

void CBookListScene::OpenBookAfterLoad(CBookInfo* book, Opening opening) {
    if (m_pOpening || !book)
        return;
    // Held before the load, which calls back at once for a book that is complete already.
    m_pOpening = book;
    m_pOpening->retain();
    m_opening = opening;
    if (!book->LoadDetail(this, static_cast<SEL_vqCallBack>(&CBookListScene::OnBookLoaded), 0)) {
        m_pOpening = nullptr;
        book->release();
        ShowAutoClearMsg(GetRscString("@ctb_booknotfound", ""));
    }
}

void CBookListScene::OnBookLoaded(int complete, int) {
    CBookInfo* book = m_pOpening;
    m_pOpening = nullptr;
    // The editor saves the pages it holds: a book without them would be saved empty.
    const bool editable = book && !book->GetPages().empty();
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
    if (GetTeachToolMenuServices().IsShowingBook(book->index_id)) {
        GetTeachToolMenuServices().DoCommand(CClassBookScene::kMenuReturnToBook);
        return;
    }
    SetGlobalParam("BookInfo", book);
    CCScene* scene = CClassBookScene::scene();
    RemoveGlobalParam("BookInfo");
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}

void CBookListScene::OpenBookEditor(CBookInfo* book) {
    SetGlobalParam("BookListScene", this);
    SetGlobalParam("CurBook", book);
    CCScene* scene = GetClassroomToolServices().CreateNewBookScene();
    RemoveGlobalParam("BookListScene");
    RemoveGlobalParam("CurBook");
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}
