/*
 * Builds the article screen and decides which parts it shows. A caller creates the scene, hands
 * over an article, a link's parameters or just an id, and then pushes it; the first onEnter does
 * the rest. An article with a column is laid out at once by mode, while one with column -1 is
 * fetched first and laid out when its text arrives. Rows are clones of shapes taken from the
 * layout, tagged with a group and an index, and Reorder sorts them, so parts that arrive late
 * still land in their place.
 */
#include "features/news/vqNewsVqzoDetailsScene.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqAppAds.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsArticleCell.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsTexts.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr float kStandardPoints = 35;
// Point sizes of body and title before StdFontSize converts them.
constexpr float kTitlePoints = 45;
constexpr int kBarZ = 200;
// cocos2d serves lower touch priorities first, so the preview buttons at -190 come ahead of
// anything at the audit bar's -20.
constexpr int kBarPriority = -20;
constexpr int kPublishPriority = -190;
constexpr int kLabelZ = 1000;

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Puts the value where the first %s stands: "Read %s times" with "12" gives "Read 12 times". A
// text without %s is returned as it is, without the value.
std::string Formatted(const char* key, const std::string& value) {
    const std::string format = GetRscString(key, "%s");
    std::string text;
    const size_t at = format.find("%s");
    if (at == std::string::npos)
        return format;
    text = format.substr(0, at) + value + format.substr(at + 2);
    return text;
}

}  // namespace

vqNewsVqzoDetailsScene* vqNewsVqzoDetailsScene::create() {
    auto* screen = new vqNewsVqzoDetailsScene();
    // A new object starts with one reference, so release destroys it here. The destructor
    // therefore has to cope with a screen whose init stopped halfway.
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewsVqzoDetailsScene::scene(CCObject* editor) {
    vqNewsVqzoDetailsScene* screen = create();
    // The editor is set after init, so init cannot rely on it.
    if (screen)
        screen->m_pContentEditor = editor;
    return vqNewsScreens::InScene(screen);
}

vqNewsVqzoDetailsScene::~vqNewsVqzoDetailsScene() {
    // Pending requests name this object as their target, so they are cancelled before anything the
    // handlers use goes away.
    vqApp::CancelRequestsOf(this);
    // Nothing is saved or published once the user has left the screen.
    if (m_pUploads) {
        m_pUploads->CancelAll();
        m_pUploads->release();
    }
    if (m_pCommentBlock) {
        // The block is detached from the comment services before the screen gives up its own
        // reference.
        GetCommentServices().DetachCommentBlock(m_pCommentBlock);
        m_pCommentBlock->release();
    }
    // Ends the one reference per shape that FindTemplates collected. Clones in the list are
    // separate objects and are not touched by this.
    for (CLCBase* shape : m_templates)
        shape->release();
}

// Fails when a control is missing that later code uses without a check. Shapes not tested here may
// be null, which CloneRow accepts by adding no row.
bool vqNewsVqzoDetailsScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_38"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    m_pActionButton = CLCBase::AsControl(FindControl("Button_22_0_2"));
    if (!m_pList || !back || !m_pActionButton)
        return false;
    FindTemplates();
    if (!m_pTitleShape || !m_pAuthorShape || !m_pAuditBarShape || !m_pMenuShape || !m_pPreviewBar)
        return false;
    // The letter travels as user data and tells the shared OnButton which button was pressed.
    back->event.SetHandler(this, event_selector(vqNewsVqzoDetailsScene::OnButton), AsData('b'));
    m_pActionButton->event.SetHandler(this, event_selector(vqNewsVqzoDetailsScene::OnButton), AsData('m'));
    if (CLCBase* top = CLCBase::AsControl(FindControl("Image_2")))
        top->AddTouchNode(top, this, touchnode_selector(vqNewsVqzoDetailsScene::OnNodeTouched), false);
    m_pList->listView->spacing = 0;
    m_pList->event.SetHandler(this, event_selector(vqNewsVqzoDetailsScene::OnListEvent), nullptr);
    m_fBodyFontSize = static_cast<float>(StdFontSize(static_cast<int>(kStandardPoints)));
    // May be null, for instance when the screen is opened by a link without the home screen.
    // LoadedBuild works without it, while ListBuild needs it.
    m_pHome = vqNewsVqzoHomeScene::Registered();
    return true;
}

// Needs m_pList to be set, as the shapes are taken from that list.
void vqNewsVqzoDetailsScene::FindTemplates() {
    auto take = [this](const char* name) {
        CLCBase* shape = CLCBase::TakeTemplate(m_pList, name);
        if (shape)
            m_templates.push_back(shape);
        return shape;
    };
    m_pTitleShape = take("Panel_8");
    m_pAuthorShape = take("Panel_34");
    m_pSourceShape = take("Panel_34_0");
    m_pAuditorShape = take("Panel_39");
    m_pAuditHeadShape = take("Panel_26_0");
    m_pHotHeadShape = take("Panel_8_1");
    m_pHotShape = take("Panel_8_2");
    m_pSectionShape = take("Panel_8_1_0");
    m_pReasonShape = take("Panel_8_1_0_1");
    m_pSimilarShape = take("Panel_34_2");
    // No member points to these three, but they still go into m_templates and are released with
    // the others.
    for (const char* name : {"Panel_8_0", "Panel_77", "Panel_1"})
        take(name);
    m_pAdvertSize = take("Button_31_1_1");
    // Bars and menu stay in the layout and are merely hidden. They do not join m_templates, so the
    // destructor does not release them.
    auto fixed = [this](const char* name) {
        CLCBase* widget = CLCBase::AsControl(FindControl(name));
        if (widget)
            widget->setVisible(false);
        return widget;
    };
    m_pAuditBarShape = fixed("Panel_33_0_0");
    m_pMenuShape = fixed("Panel_600");
    m_pPreviewBar = fixed("Panel_27");
}

// Must come before the scene is entered, because onEnter builds once. The article is copied,
// whereas the editor items are stored as a pointer with no retain in this call.
void vqNewsVqzoDetailsScene::SetArticle(const vqNewsArticle& article, int mode, CCArray* editorItems) {
    m_article = article;
    m_nMode = mode;
    m_pEditorItems = editorItems;
}

// Fills in the id and leaves columnid alone; onEnter takes -1 there as the sign that the article
// has to be fetched.
void vqNewsVqzoDetailsScene::SetFromURI(const CURI* params) {
    if (!params)
        return;
    m_article.informationid = params->GetParam("newsid", "");
    m_uriTitle = params->GetParam("title", "");
    m_customUrl = params->GetParam("customurl", "");
    // %25 is turned back first, so an address escaped twice is fully restored: a%253Fb becomes
    // a%3Fb and then a?b. Each code has three characters, hence the 3 in replace, and the search
    // moves on past the character just written.
    for (auto [from, to] : {std::pair{"%25", "%"}, {"%3F", "?"}, {"%3D", "="}, {"%26", "&"}})
        for (size_t at = m_customUrl.find(from); at != std::string::npos; at = m_customUrl.find(from, at + 1))
            m_customUrl.replace(at, 3, to);
    // A value that is not a number reads as 0, which hides nothing; -1 hides every optional part.
    m_nShowFlags = params->HasParam("showflag") ? std::atoi(params->GetParam("showflag", "0")) : 0;
}

// Opens an article by id like a link does, and keeps the comment it refers to in the members
// below.
void vqNewsVqzoDetailsScene::SetContentRef(const std::string& informationId, int commentId, int commentSubId,
                                           int commentUserId, const std::string& commentText) {
    m_article.informationid = informationId;
    m_nCommentId = commentId;
    m_nCommentSubId = commentSubId;
    m_nCommentUserId = commentUserId;
    m_commentText = commentText;
}

// Raises the count only for a request that was really sent, as no handler will run to lower it
// otherwise. For the same reason the waiting box appears only after a successful send.
bool vqNewsVqzoDetailsScene::Post(const vqNewsRequest& request, Handler handler, void* userData,
                                  bool waiting) {
    if (!request.Send(this, static_cast<SEL_HttpResponse>(handler), userData))
        return false;
    ++m_nOutstanding;
    if (waiting)
        vqNewsScreens::ShowWaiting();
    return true;
}

void vqNewsVqzoDetailsScene::onEnter() {
    CEasyScene::onEnter();
    // cocos2d calls onEnter again when a scene pushed on top is popped. Without this flag the rows
    // would be added a second time.
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    m_bManager = GetSessionDataServices().HoldsAppPower(vqNewsVqzoHomeScene::kAuditApp) ||
                 GetSessionDataServices().HoldsAppPower(vqNewsVqzoHomeScene::kAppId);
    // Here little more than the id is known. The rest goes through OnArticleInfo and OnArticleText
    // and ends in LoadedBuild.
    if (m_article.columnid == -1) {
        if (m_article.informationid.empty())
            return;
        if (m_nShowFlags == -1 || (m_nShowFlags & kFullHeight)) {
            if (CLCBase* top = CLCBase::AsControl(FindControl("Image_2"))) {
                top->setVisible(false);
                // Hiding the top bar does not undo its touch registration, so that is removed too
                // before the list takes over the bar's space.
                top->RemoveTouchNode(top);
                CCSize size = m_pList->GetViewSize();
                size.height = getContentSize().height;
                m_pList->setPositionY(0);
                m_pList->SetViewSize(size);
            }
        }
        ShowActionButton(false);
        Post(vqNewsRequest(vqNewsPaths::kDetail, "GetInformationInfo")
                 .Text("informationid", m_article.informationid),
             &vqNewsVqzoDetailsScene::OnArticleInfo, AsData(kOwnArticle), false);
        return;
    }
    // ListBuild calls the home screen without a check when reading, so an article handed over
    // without one ends here and the box leads back out.
    if (!m_pHome) {
        GetDialogServices().ShowMsgBox("@msg_news_bad_operation", nullptr, kMsgBoxExclamationIcon, this,
                                       msgbox_selector(vqNewsVqzoDetailsScene::OnPopAfterBox));
        return;
    }
    ListBuild();
}

void vqNewsVqzoDetailsScene::ListBuild() {
    AddTitleRow(
        true, m_bManager || [] {
            const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
            return user && user->m_nUserRole != 1 && user->m_nUserRole != 2;
        }());
    // A new article's preview shows the logged-in user as its author; in the other modes, or with
    // nobody logged in, the article's creator is used.
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int author = m_nMode == kPreviewNew && user ? user->m_nUserID : m_article.creator;
    // The read count appears for a reader and in the preview of an edited article that is already
    // published.
    const bool counted =
        m_nMode == kReading || (m_nMode == kPreviewEdited && m_article.auditstate == kPublishedState);
    AddAuthorRow(author, m_nMode != kPreviewNew, counted);
    if (CLCEmpty* spacer = CLCEmpty::CreateSeparator(m_fBodyFontSize * 0.5f, ccc3(255, 255, 255)))
        AddRow(spacer, kHeadGroup, 3);
    AddSourceRow();
    AddBody();
    switch (m_nMode) {
        case kReading:
            m_pHome->markRead(m_article.informationid);
            ShowActionButton(m_bManager && m_article.auditstate == kPublishedState);
            if (m_bManager && m_article.auditstate == kPublishedState)
                AddAuditorRow();
            // Both requests are answered later by handlers that add or update rows. The author row
            // already exists by now, so the statistics have a label to go into.
            RequestHotList();
            RequestStatistics(m_article.informationid, -1);
            AddAdvertRow();
            AddComments(GetSessionDataServices().GetCommentConfig(vqNewsVqzoHomeScene::kAppId), m_bManager);
            break;
        case kAudit:
            ShowActionButton(false);
            if (m_pAuditHeadShape)
                CloneRow(m_pAuditHeadShape, kAuditHeadGroup, 1);
            AddAuditBar();
            RequestSimilarList();
            AddReasons();
            break;
        default:
            ShowActionButton(false);
            AddPreviewBar();
            break;
    }
    Reorder();
    m_pList->listView->ScrollToBeginning(false);
}

// A link's article after its text arrived: the parts the link did not hide.
void vqNewsVqzoDetailsScene::LoadedBuild() {
    // Each part is shown unless its bit is set; -1 hides them all. Hiding the author also drops
    // the source row and the request for statistics.
    const bool all = m_nShowFlags == -1;
    auto hidden = [&](int bit) { return all || (m_nShowFlags & bit); };
    if (!hidden(kHideTitle))
        AddTitleRow(false, m_bManager);
    AddBody();
    if (!hidden(kHideAuthor)) {
        AddAuthorRow(m_article.creator, true, true);
        RequestStatistics(m_article.informationid, -1);
        AddSourceRow();
    }
    Reorder();
    m_pList->listView->ScrollToBeginning(false);
    vqJson* config = GetSessionDataServices().GetCommentConfig(vqNewsVqzoHomeScene::kAppId);
    // Marking as read and the hot list both depend on the home screen, so a link opened without
    // one shows neither.
    if (m_pHome) {
        m_pHome->markRead(m_article.informationid);
        if (!hidden(kHideHot))
            RequestHotList();
    }
    if (!hidden(kHideComments) && config)
        AddComments(config, m_bManager);
}

void vqNewsVqzoDetailsScene::ShowActionButton(bool shown) {
    m_pActionButton->setVisible(shown);
    // The handler is gone for good after hiding. Code that shows the button again would have to
    // set a new one.
    if (!shown)
        m_pActionButton->event.ClearHandler();
}

// The row is already in the list when it is returned, so callers fill it in afterwards and must
// not add it again. Null means nothing was added.
CLCBase* vqNewsVqzoDetailsScene::CloneRow(CLCBase* shape, int group, int index) {
    CLCBase* row = shape ? CLCBase::Clone(shape) : nullptr;
    if (!row)
        return nullptr;
    row->setVisible(true);
    AddRow(row, group, index);
    return row;
}

// Appends at the end; the row reaches its real place at the next Reorder, which compares the group
// and index set here.
void vqNewsVqzoDetailsScene::AddRow(CLCBase* row, int group, int index) {
    row->SetLayoutOrder(group, index, 0);
    m_pList->AddItem(row, -1);
}

void vqNewsVqzoDetailsScene::Reorder() {
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->listView->Reload();
}

// Makes room for a bar at the bottom while the top edge stays put: a list 1000 high at y 0, shrunk
// by 120, is 880 high at y 120.
void vqNewsVqzoDetailsScene::ShrinkListBy(float height) {
    CCSize size = m_pList->GetViewSize();
    size.height -= height;
    m_pList->SetViewSize(size);
    m_pList->setPositionY(m_pList->getPositionY() + height);
}

void vqNewsVqzoDetailsScene::AddTitleRow(bool standardFont, bool copyable) {
    CLCBase* row = CloneRow(m_pTitleShape, kHeadGroup, 1);
    auto* title = row ? FindChildAs<CLCText>(row, "Label_34") : nullptr;
    if (!title)
        return;
    // Kept for AddBody, which passes it on as the left edge of the text. The title row therefore
    // has to come before the body.
    m_fTitleLeft = title->getPositionX();
    if (standardFont)
        title->fontSize = static_cast<float>(StdFontSize(static_cast<int>(kTitlePoints)));
    const float before = title->getContentSize().height;
    // Font size and line mode are set before measuring, since both change the height. The row
    // grows by the same amount as the label: from 50 to 130 adds 80 to the row. A shorter title
    // shrinks nothing.
    title->multiLine = true;
    const float needed = title->MeasureHeight(m_article.title.c_str());
    title->SetText(m_article.title.c_str());
    if (needed > before) {
        title->setContentSize(CCSize(title->getContentSize().width, needed));
        row->SetSize(CCSize(row->getContentSize().width, row->getContentSize().height + needed - before));
    }
    if (copyable)
        row->AddTouchNode(title, this, touchnode_selector(vqNewsVqzoDetailsScene::OnNodeTouched), false);
    title->name = "title";
}

void vqNewsVqzoDetailsScene::AddAuthorRow(int authorId, bool showDate, bool showReadCount) {
    CLCBase* row = CloneRow(m_pAuthorShape, kHeadGroup, 2);
    if (!row)
        return;
    std::string app = GetRscString("@news_vqzo_app_name", "");
    const std::string column = m_pHome ? m_pHome->getColumnName(m_article.columnid) : "";
    if (!column.empty())
        app += "-" + column;
    SetChildText(row, "Label_34_0", app);
    if (auto* logo = FindChildAs<CLCImage>(row, "Image_39")) {
        logo->SetUserLogo(authorId, false);
        row->AddTouchNode(logo, this, touchnode_selector(vqNewsVqzoDetailsScene::OnNodeTouched), false);
    }
    m_pNickname = FindChildAs<CLCText>(row, "Label_34_1");
    m_pZone = FindChildAs<CLCText>(row, "Label_34_2");
    for (CLCText* label : {m_pNickname, m_pZone})
        if (label)
            row->AddTouchNode(label, this, touchnode_selector(vqNewsVqzoDetailsScene::OnNodeTouched), false);
    if (m_pNickname)
        m_pNickname->SetNickName(authorId, false, "%s");
    // Stays empty until OnAuthorZone fills it, and visit leaves an empty label where it is.
    if (m_pZone)
        m_pZone->SetText("");
    if (auto* date = FindChildAs<CLCText>(row, "Label_34_0_0")) {
        date->setVisible(showDate);
        date->SetText(vqNewsFormatTime(m_article.updatetime).c_str());
    }
    m_pReadCount = FindChildAs<CLCText>(row, "Label_34_0_0_1");
    if (m_pReadCount) {
        m_pReadCount->setVisible(showReadCount);
        m_pReadCount->SetText("");
        // A negative count means the number is not known yet; the label then stays blank until the
        // statistics arrive.
        if (showReadCount && m_article.readcount >= 0)
            ShowReadCount();
    }
    if (!m_article.labelimage.empty() && m_pReadCount) {
        const float height = m_pReadCount->getContentSize().height;
        // Beside the read count: left of it while it shows, in its place otherwise.
        CCNode* spot = CCNode::create();
        const float width = height * 3.5f;
        spot->setContentSize(CCSize(width, height));
        spot->setAnchorPoint(CCPoint(0, 0.5f));
        // The label's left edge, whatever its anchor. At x 600 with anchor 1, width 200 and height
        // 30 it is 400; the image is 105 wide and starts at 295 beside a visible count, or at 400
        // in place of a hidden one.
        const float left = m_pReadCount->getPositionX() -
                           m_pReadCount->getAnchorPoint().x * m_pReadCount->getContentSize().width;
        spot->setPosition(CCPoint(showReadCount ? left - width : left, m_pReadCount->getPositionY()));
        m_pReadCount->getParent()->addChild(spot, kLabelZ);
        vqNewsReplaceWithDownloadImage(m_pReadCount->getParent(), spot, 0, 0, m_article.labelimage);
    }
    // Asked for last, because the reply writes into m_pZone, which was set above.
    if (authorId > 0)
        RequestAuthorZone(authorId);
}

void vqNewsVqzoDetailsScene::ShowReadCount() {
    if (m_pReadCount && m_pReadCount->isVisible())
        m_pReadCount->SetText(Formatted("@news_read_count", vqNewsFormatCount(m_article.readcount)).c_str());
}

void vqNewsVqzoDetailsScene::AddSourceRow() {
    if (m_article.source.empty() || !m_pSourceShape)
        return;
    if (CLCBase* row = CloneRow(m_pSourceShape, kSourceGroup, 1))
        SetChildText(row, "Label_34_0_1", Formatted("@news_source", m_article.source));
}

void vqNewsVqzoDetailsScene::AddBody() {
    FillArticleBody(m_article.text, m_pList, m_article.auditstate == kDraftState, m_fBodyFontSize,
                    m_fTitleLeft, m_pList->GetViewSize().width);
    BuildCoverImages(m_article.text);
}

// An auditor id of 0 means nobody has audited the article, so a fixed text stands in for the name.
void vqNewsVqzoDetailsScene::AddAuditorRow() {
    CLCBase* row = CloneRow(m_pAuditorShape, kSourceGroup, 2);
    auto* label = row ? FindChildAs<CLCText>(row, "Label_40_0") : nullptr;
    if (!label)
        return;
    if (m_article.auditor == 0)
        label->SetText(GetRscString("@news_vqzo_no_auditer", ""));
    else
        label->SetNickName(m_article.auditor, false, "%s");
}

void vqNewsVqzoDetailsScene::AddAuditBar() {
    // The copy goes onto the screen itself and not into the list, so it stays in view while the
    // article scrolls.
    m_pAuditBar = CLCBase::Clone(m_pAuditBarShape);
    if (!m_pAuditBar)
        return;
    m_pAuditBar->setVisible(true);
    m_pAuditBar->setPosition(m_pAuditBarShape->getPosition());
    addChild(m_pAuditBar, kBarZ);
    m_pAuditBar->EnsureTouchPriority(kBarPriority);
    const std::pair<const char*, intptr_t> buttons[] = {
        {"Button_19", 'p'}, {"Button_19_0", 'r'}, {"Button_19_1", 'e'}};
    for (auto [name, action] : buttons)
        if (CLCBase* button = FindChildAs<CLCBase>(m_pAuditBar, name))
            button->event.SetHandler(this, event_selector(vqNewsVqzoDetailsScene::OnButton), AsData(action));
    // An article with column 0 cannot be passed from here; the other two buttons remain.
    if (m_article.columnid == 0)
        if (CLCBase* pass = FindChildAs<CLCBase>(m_pAuditBar, "Button_19"))
            pass->setVisible(false);
    ShrinkListBy(m_pAuditBar->getContentSize().height);
}

void vqNewsVqzoDetailsScene::AddPreviewBar() {
    m_pPreviewBar->setVisible(true);
    auto* save = FindChildAs<CLCBase>(m_pPreviewBar, "Button_19_0_0");
    auto* publish = FindChildAs<CLCBase>(m_pPreviewBar, "Button_19_0_0_0");
    if (publish) {
        publish->EnsureTouchPriority(kPublishPriority);
        publish->event.SetHandler(this, event_selector(vqNewsVqzoDetailsScene::OnButton), AsData('P'));
    }
    // Saving is offered only for a new article that is still a draft. In the other cases publish
    // is the single button left and moves to the middle.
    const bool draft = m_nMode == kPreviewNew && m_article.auditstate == kDraftState;
    if (save) {
        save->setVisible(draft);
        if (draft) {
            save->EnsureTouchPriority(kPublishPriority);
            save->event.SetHandler(this, event_selector(vqNewsVqzoDetailsScene::OnButton), AsData('S'));
        }
    }
    if (!draft && publish)
        publish->setPositionX(getContentSize().width / 2);
    ShrinkListBy(m_pPreviewBar->getContentSize().height);
}

void vqNewsVqzoDetailsScene::AddAdvertRow() {
    CCNode* advert = vqApp::CreateAdWebViewNode(10, nullptr);
    auto* row = advert ? CLCBase::AsControl(advert) : nullptr;
    if (!row)
        return;
    // Of this shape only the size is used; it is never cloned into a row.
    if (m_pAdvertSize)
        row->SetSize(m_pAdvertSize->getContentSize());
    AddRow(row, kSimilarGroup, 0);
}

void vqNewsVqzoDetailsScene::visit() {
    // Runs on each frame, since the nickname's width can change after the row was built. With the
    // nickname at 100, width 80 and font size 30, the zone starts at 195; a read count at 400
    // leaves it 205 wide. The test against x keeps that width above zero. The base call comes last
    // so that this frame already draws the new place.
    if (m_pZone && m_pNickname && !m_pZone->text.empty()) {
        const float x =
            m_pNickname->getPositionX() + m_pNickname->getContentSize().width + m_pNickname->fontSize / 2;
        m_pZone->setPositionX(x);
        if (m_pReadCount && m_pReadCount->getPositionX() > x)
            m_pZone->setContentSize(
                CCSize(m_pReadCount->getPositionX() - x, m_pZone->getContentSize().height));
    }
    CEasyScene::visit();
}

// Ignores which button closed the box, as leaving is the only way on from the messages that use
// it.
void vqNewsVqzoDetailsScene::OnPopAfterBox(int, int, void*, void*) {
    vqNewsScreens::Pop(this);
}
