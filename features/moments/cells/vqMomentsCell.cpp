/*
 * Builds one post's cell from its JSON item and from cloned templates, and handles the taps on it.
 * Touches arrive in onWidgetTouch, which reads the action from the node's user data, and button
 * clicks in onWidgetEvent, which goes by the control's name. Actions that need the server send a
 * request and continue in a reply method; a taken like changes the shared item first and then
 * redraws from it. Changes reach other screens through global parameters, the cache, the list and
 * the onDeleted callback. Timeline cells leave the common building early and use initTimeline
 * instead.
 */
#include "features/moments/cells/vqMomentsCell.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqShellApp.h"
#include "app/public/vqShellServices.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "features/moments/cells/vqMomentsCellParts.h"
#include "features/moments/cells/vqMomentsCommentText.h"
#include "features/moments/cells/vqMomentsPictureLayout.h"
#include "features/moments/cells/vqMomentsShareLink.h"
#include "features/moments/records/vqMomentsRequests.h"
#include "features/moments/vqMomentsFactories.h"
#include "features/moments/records/vqMomentsViewer.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;
using namespace vqMomentsCellParts;

namespace {

constexpr ccColor3B kLiked{237, 46, 122};
constexpr ccColor3B kNotLiked{255, 255, 255};
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
// Both lengths are in design units and are multiplied by designScale where they are used.
constexpr float kGridGap = 20;
constexpr float kTextMargin = 30;
constexpr int kConfirmFlags = 3;
void Toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key), 2, 2, kWaitText, kWaitGround);
}

bool IsWebAddress(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

}  // namespace

// Returns an autoreleased cell, which the caller must add or retain to keep. After a failed
// initWith the release runs the destructor on a half-built cell, so every held member may still be
// null there.
vqMomentsCell* vqMomentsCell::create(const vqMomentsCellArgs& args) {
    auto* cell = new vqMomentsCell();
    if (!cell->initWith(args)) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

vqMomentsCell::~vqMomentsCell() {
    // A reply that came after this point would call a method of a deleted cell.
    GetApiServerServices().CancelRequestsOf(this);
    // The input, the likers and the name lists may outlive the cell if something else retains
    // them, so they must stop pointing at it.
    if (m_pInput)
        m_pInput->event.SetHandler(nullptr, nullptr, nullptr);
    if (m_pLikers)
        m_pLikers->event.SetHandler(nullptr, nullptr, nullptr);
    for (CLCShowIDList* names : m_commentNames)
        names->event.SetHandler(nullptr, nullptr, nullptr);
    for (CCObject* held : {static_cast<CCObject*>(m_pToolbar), static_cast<CCObject*>(m_pComments),
                           static_cast<CCObject*>(m_pLikesPanel), static_cast<CCObject*>(m_pExtra),
                           static_cast<CCObject*>(m_pInputPanel), static_cast<CCObject*>(m_pRowTemplate),
                           static_cast<CCObject*>(m_pMoreTemplate), m_pReportBox}) {
        if (held)
            held->release();
    }
}

bool vqMomentsCell::initWith(const vqMomentsCellArgs& args) {
    // Only a timeline cell can do without the toolbar and comments templates; the likes and extra
    // templates are optional in every mode.
    const bool timeline = args.mode == kTimelineMode;
    if (!args.item || !args.content || (!timeline && (!args.templates.toolbar || !args.templates.comments)) ||
        !init())
        return false;
    m_item = args.item;
    m_cache = args.cache;
    m_pList = args.list;
    m_pOwner = args.owner;
    m_nPostId = m_item->getInt("mid", 0);
    m_nAuthorId = m_item->getInt("uid", 0);
    m_nTime = m_item->getInt64("timestamp", 0);
    // The last entry of "object" is the one shown. A missing or empty array, or a null last entry,
    // leaves m_object null, and the cell is refused below together with posts lacking an id,
    // author or time.
    std::vector<vqJsonNode*>* objects = m_item->getArray("object");
    m_object = objects && !objects->empty() && objects->back() ? objects->back()->getObject() : nullptr;
    m_nType = m_object ? m_object->getInt("type", 0) : 0;
    if (m_nPostId == 0 || m_nAuthorId == 0 || m_nTime == 0 || !m_object)
        return false;
    lazyBuild = false;
    setTag(1);
    m_nMode = args.mode;
    if (m_nMode == kTimelineMode) {
        m_pContent = args.content;
        return initTimeline();
    }
    // Cloned, because the templates serve other cells too, and retained, because the members are
    // used and released independently of the node tree.
    m_pToolbar = CLCBase::Clone(args.templates.toolbar);
    m_pComments = CLCBase::Clone(args.templates.comments);
    if (!m_pToolbar || !m_pComments)
        return false;
    m_pToolbar->retain();
    m_pComments->retain();
    // Must come before removeAllChildren below, which would otherwise throw away the panels that
    // are taken out here.
    if (!takeCommentTemplates())
        return false;
    m_pContent = args.content;
    m_pContent->setVisible(true);
    addChild(m_pContent);
    setContentSize(m_pContent->getContentSize());
    buildHeaderAndText();
    if (m_nType == vqMomentsPost::kPictures)
        buildPictures();
    else if (m_nType == vqMomentsPost::kLink)
        buildLinkPanel();
    buildToolbar();
    if (args.templates.likes) {
        m_pLikesPanel = CLCBase::Clone(args.templates.likes);
        if (m_pLikesPanel) {
            m_pLikesPanel->retain();
            buildLikesPanel();
        }
        // The extra panel is considered only when there is a likes template; without one it is
        // left out even if given.
        if (args.templates.extra && (m_pExtra = CLCBase::Clone(args.templates.extra))) {
            m_pExtra->retain();
            m_pExtra->setVisible(true);
            m_pExtra->SetLayoutOrder(100, 0, 0);
            addChild(m_pExtra);
        }
    }
    m_pComments->setVisible(true);
    m_pComments->removeAllChildren();
    m_pComments->SetLayoutOrder(30, 0, 0);
    addChild(m_pComments);
    // The order numbers, not the sequence of addChild calls, arrange the parts: content 1,
    // pictures 10, toolbar 20, comments 30, extra 100. They must all be set before LayoutChildren
    // runs.
    m_pContent->SetLayoutOrder(1, 0, 0);
    m_pToolbar->SetLayoutOrder(20, 0, 0);
    LayoutChildren(false);
    return true;
}

// Takes the input panel, the comment row and the "more" row out of the cloned comments panel. The
// destructor releases them although nothing is retained here, so the reference that TakeOut
// returns belongs to the cell. If one of the three is missing, the whole cell fails.
bool vqMomentsCell::takeCommentTemplates() {
    m_pInputPanel = CLCBase::TakeOut(m_pComments->FindByName("Panel_comments"));
    m_pRowTemplate = CLCBase::TakeOut(m_pComments->FindByName("Panel_11"));
    m_pMoreTemplate = CLCBase::TakeOut(m_pComments->FindByName("Panel_more"));
    if (m_pInputPanel) {
        m_pInputPanel->setVisible(true);
        m_pInputPanel->SetLayoutOrder(1, 0, 0);
    }
    return m_pInputPanel && m_pRowTemplate && m_pMoreTemplate;
}

void vqMomentsCell::buildHeaderAndText() {
    for (const char* name : {"_UserNickName", "_userImage"}) {
        if (CLCBase* who = m_pContent->FindByName(name)) {
            // The action travels as a number in the user data pointer and is read back in
            // onWidgetTouch.
            who->setUserData(AsData(kTouchAuthor));
            m_pContent->AddTouchNode(who, this, touchnode_selector(vqMomentsCell::onWidgetTouch), false);
        }
    }
    if (CLCBase* remove = m_pContent->FindByName("Button_delete")) {
        // Only the author sees the button that deletes the post.
        remove->setVisible(m_nAuthorId == vqMomentsViewer::Id());
        remove->event.SetHandler(this, event_selector(vqMomentsCell::onWidgetEvent), nullptr);
    }
    m_pFullText = FindChildAs<CLCButton>(m_pContent, "Button_");
    if (m_pFullText) {
        // Hidden until the text proves too long, so a post with a short or empty text never shows
        // it.
        m_pFullText->setVisible(false);
        m_pFullText->SetStateImage(1, "ui/Moments/quanwen.png");
        m_pFullText->event.SetHandler(this, event_selector(vqMomentsCell::onWidgetEvent), nullptr);
    }
    m_pText = FindChildAs<CLCText>(m_pContent, "Label_nevin");
    if (!m_pText)
        return;
    const std::string text = m_object->getString("text", "");
    if (text.empty()) {
        fitText();
        return;
    }
    // The text wraps within the room right of the name, as wide as the margin on the left; a label laid
    // out empty may have lost its width.
    m_pText->multiLine = true;
    m_pText->fixedSize = true;
    const float right = m_pContent->getContentSize().width - m_pText->getPositionX() - kTextMargin * designScale;
    m_pText->setContentSize(CCSize(std::max(right, 0.0f), m_pText->getContentSize().height));
    m_pText->SetText(text.c_str());
    // Measured after the width is set, since the width decides where lines wrap. With a font size
    // of 20 the limit is 8 * 20 = 160: a text 200 high starts collapsed, one of exactly 160 is
    // shown whole.
    m_bCollapsed = m_pText->MeasureHeight(text.c_str()) > kTextLines * m_pText->fontSize;
    if (m_pFullText)
        m_pFullText->setVisible(m_bCollapsed);
    fitText();
}

// The text label takes the height its text needs (8 lines while collapsed); what lies above it moves
// with its top, so the content ends under the text.
void vqMomentsCell::fitText() {
    const std::string text = m_object->getString("text", "");
    const float limit = kTextLines * m_pText->fontSize;
    const float needed = text.empty() ? 0 : m_pText->MeasureHeight(text.c_str());
    const float height = m_bCollapsed ? limit : needed;
    const CCSize size = m_pText->getContentSize();
    const float grown = height - size.height;
    // Taken from the old size before the label changes, as the loop below compares the other
    // children with the old top edge. Example: a label at y 100 and 30 high has its top at 130. If
    // the text needs 90, grown is 60, so children at 130 or higher move up by 60 and the content
    // gets 60 taller. Collapsing again gives a negative value and moves them back down.
    const float top = m_pText->getPositionY() + size.height;
    if (text.empty()) {
        // The pointer is cleared because the label may be deleted here; toggleFullText checks it
        // for null.
        m_pText->removeFromParent();
        m_pText = nullptr;
    } else {
        m_pText->setContentSize(CCSize(size.width, height));
        m_pText->SetOverflowEllipsis(m_bCollapsed, "");
        m_pText->SetText(text.c_str());
    }
    if (CCArray* children = m_pContent->getChildren()) {
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
            if (child != m_pText && child->getPositionY() >= top)
                child->setPositionY(child->getPositionY() + grown);
        }
    }
    const CCSize content = m_pContent->getContentSize();
    m_pContent->setContentSize(CCSize(content.width, std::max(0.0f, content.height + grown)));
}

void vqMomentsCell::toggleFullText() {
    if (!m_pText || !m_pFullText)
        return;
    m_bCollapsed = !m_bCollapsed;
    m_pFullText->SetStateImage(1, m_bCollapsed ? "ui/Moments/quanwen.png" : "ui/Moments/shouqi.png");
    fitText();
    relayout();
}

// Lays the picture tiles out in a holder of their own below the text. Nothing is added when there
// are no pictures or when the name label, whose x sets the left edge, is missing.
void vqMomentsCell::buildPictures() {
    m_pictures = ReadMomentsPictures(m_object->getString("images", ""));
    CLCBase* name = m_pContent->FindByName("_UserNickName");
    if (m_pictures.empty() || !name)
        return;
    const float gap = kGridGap * designScale;
    const float nameX = name->getPositionX();
    // With a gap of 20, a name at x 120 and a content width of 640, the grid gets 640 - 2 * 100 =
    // 440.
    const float width = m_pContent->getContentSize().width - 2 * (nameX - gap);
    const vqMomentsPictureLayout::Grid grid = vqMomentsPictureLayout::GridFor(m_pictures, width, gap);
    const size_t count = m_pictures.size();
    // Two and four pictures make two columns, so four form a square; three, and five or more, make
    // three columns.
    const int columns = count == 1 ? 1 : (count == 2 || count == 4) ? 2 : 3;
    auto* holder = CLCLayout::create();
    if (!holder || !holder->InitWithSize(CCSize(m_pContent->getContentSize().width, grid.height), CCPointZero,
                                         m_pContent->layerColor))
        return;
    holder->lazyBuild = false;
    holder->setOpacity(255);
    holder->SetLayoutOrder(10, 0, 0);
    holder->setTag(1);
    for (size_t i = 0; i < count; ++i) {
        vqDownloadImageNode* node = GetDownloadImageNodeServices().CreateDownloadImageNode();
        // Stops at the first tile that fails instead of skipping it. The tiles made so far stay,
        // and their tags still equal their index in m_pictures.
        if (!node || !node->InitImage(CCSize(grid.cellWidth, grid.cellHeight), m_pictures[i].path,
                                      m_pictures[i].width, m_pictures[i].height, kTileGround))
            break;
        node->StartTask();
        // Row 0 touches the top of the holder, as y grows upwards. With three columns, cells 100
        // high and a gap of 20, picture 4 lands in column 1 of row 1, at y = height - 2 * 120 + 20
        // = height - 220.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        node->setPosition(CCPoint(nameX + column * (grid.cellWidth + gap),
                                  grid.height - (row + 1) * (grid.cellHeight + gap) + gap));
        // onWidgetTouch passes this tag to openPicture as the index of the picture to start with.
        node->setTag(static_cast<int>(i));
        node->setUserData(AsData(kTouchPicture));
        holder->addChild(node);
        holder->AddTouchNode(node, this, touchnode_selector(vqMomentsCell::onWidgetTouch), false);
        m_tiles.push_back(node);
    }
    addChild(holder);
}

void vqMomentsCell::openPicture(int index) {
    vqImageViewerRequest request;
    // The array retains each info and is itself autoreleased, so the infos stay alive throughout
    // the call that shows the viewer.
    CCArray* keep = CCArray::create();
    for (const vqMomentsPicture& picture : m_pictures) {
        CImageCellInfo* info = CImageCellInfo::create();
        info->path = picture.path;
        info->width = picture.width;
        info->height = picture.height;
        info->remote = true;
        keep->addObject(info);
        request.cells.push_back(info);
    }
    // The infos stand in the order of m_pictures, so a tile's index fits both. A negative index is
    // caught before the cast, which would turn it into a huge one.
    if (index < 0 || static_cast<size_t>(index) >= request.cells.size())
        return;
    request.start = static_cast<size_t>(index);
    if (makePictureBar)
        request.bottomPanel = makePictureBar(m_item);
    GetImageViewerServices().ShowImageViewer(request);
}

void vqMomentsCell::buildLinkPanel() {
    CLCBase* panel = m_pContent->FindByName("Panel_connect");
    if (!panel)
        return;
    if (auto* title = FindChildAs<CLCText>(panel, "Label_connect")) {
        title->SetOverflowEllipsis(true, "..");
        title->SetText(m_object->getString("title", ""));
    }
    const std::string picture = m_object->getString("name", "");
    if (auto* image = FindChildAs<CLCImage>(panel, "Image_connect"); image && !picture.empty())
        image->SetImageURL(picture.c_str());
    panel->setUserData(AsData(kTouchLink));
    m_pContent->AddTouchNode(panel, this, touchnode_selector(vqMomentsCell::onWidgetTouch), false);
}

// An address of the app itself runs at once in the shell. Any other key is sent to the server,
// whose answer comes to onLinkValue; an empty key does nothing.
void vqMomentsCell::openLink() {
    const std::string key = m_object->getString("key", "");
    if (key.empty())
        return;
    vqShellApp* shell = vqApp::GetShellApp();
    if (shell && shell->IsOwnAppURI(key.c_str())) {
        shell->RunURIFrom(key.c_str(), vqUriOrigin::Message);
        return;
    }
    GetApiServerServices().GetServerValue(
        key.c_str(), this, static_cast<vqApiServerServices::SEL_ServerValue>(&vqMomentsCell::onLinkValue),
        nullptr);
}

void vqMomentsCell::onLinkValue(int result, void*, const char* text) {
    // A failed lookup or a null text becomes an empty string, which is no web address, so nothing
    // opens.
    const std::string value = result == 0 && text ? text : "";
    // Only web pages: the shell would also open programs and files of this computer.
    if (IsWebAddress(value))
        GetPlatformInterface().ShellOpen(value);
}

void vqMomentsCell::buildToolbar() {
    m_pToolbar->setVisible(true);
    addChild(m_pToolbar);
    if (auto* time = FindChildAs<CLCText>(m_pToolbar, "Label_tame")) {
        char text[64] = "";
        vq_format_relative_time(text, &m_nTime, false, true);
        time->SetText(text);
    }
    for (const char* name : {"Button_comments", "Button_report", "Button_share", "Button_zan"}) {
        // All four buttons share one handler, which tells them apart by name; renaming one in the
        // layout would cut it off.
        if (CLCBase* button = m_pToolbar->FindByName(name))
            button->event.SetHandler(this, event_selector(vqMomentsCell::onWidgetEvent), nullptr);
    }
    m_pLike = FindChildAs<CLCButton>(m_pToolbar, "Button_zan");
    m_pLikeCount = FindChildAs<CLCText>(m_pToolbar, "Label_9");
    showLikeState();
}

// Draws the count and the heart's colour from m_item alone. The viewer counts as having liked the
// post when their id is found among its likers.
void vqMomentsCell::showLikeState() {
    if (m_pLikeCount)
        m_pLikeCount->SetText(vqMomentsCommentText::LikeCount(m_item->getInt("likes", 0)).c_str());
    if (m_pLike)
        m_pLike->SetSpriteColor(vqMomentsPost::LikerIndex(m_item.get(), vqMomentsViewer::Id()) >= 0 ? kLiked : kNotLiked);
}

void vqMomentsCell::onLikeClicked() {
    // One like at a time: a second tap while the first is on its way would undo it unseen.
    if (m_bLiking)
        return;
    const bool like = vqMomentsPost::LikerIndex(m_item.get(), vqMomentsViewer::Id()) < 0;
    // Holds whether the request went out, so one that could not be sent does not leave the button
    // locked.
    m_bLiking = vqMomentsRequests::SendLike(
        m_nPostId, like, m_nAuthorId, {this, httpresponse_selector(vqMomentsCell::onLikeReply), nullptr});
}

void vqMomentsCell::onLikeReply(int status, vqHttpResponse* response, void*) {
    // Cleared on failure too, so the user can try again. Since m_item changes only after success,
    // a failed like has nothing to take back on the screen.
    m_bLiking = false;
    if (!vqMomentsRequests::Succeeded(status, response)) {
        Toast("@msg_share_addgoodfail");
        return;
    }
    // The item must change first, because the count, the colour and the list of likers are all
    // redrawn from it.
    vqMomentsPost::ApplyLikeTaken(m_item.get(), vqMomentsViewer::Id());
    showLikeState();
    fillLikes();
    announceChange();
}

void vqMomentsCell::confirmDeletePost() {
    GetDialogServices().ShowMsgBox(GetRscString("@moment_delete_post"), nullptr, kConfirmFlags, this,
                                   msgbox_selector(vqMomentsCell::deletePost));
}

void vqMomentsCell::deletePost(int eventId, int buttonId, void*, void*) {
    // The message box also reports other events and buttons; only a click on OK deletes.
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk)
        return;
    // The waiting box appears only when the request was sent, since onPostDeleted is what hides it
    // again.
    if (vqMomentsRequests::DeletePost(m_nPostId,
                                      {this, httpresponse_selector(vqMomentsCell::onPostDeleted), nullptr}))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

void vqMomentsCell::onPostDeleted(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Only the server's own success counts: a refused delete must not vanish from the screens.
    if (!vqMomentsRequests::DeleteSucceeded(status, response)) {
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_share_delete_failed"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    if (m_cache)
        m_cache->Remove(m_nPostId);
    // Popping the scene or removing the node may drop the last reference to this cell, yet
    // onDeleted and m_nPostId are still read afterwards.
    retain();
    if (m_bDetail) {
        // Set before the scene is popped, so that the screen underneath finds the deleted id and
        // the update mark when it comes back.
        SetGlobalParam(kDeleteParam, GlobalParamInt(m_nPostId));
        SetGlobalParam(kUpdateParam, GlobalParamInt(1));
        CCDirector::sharedDirector()->popScene();
    } else if (m_pList) {
        m_pList->RemoveNode(this);
        m_pList->ReloadKeepPosition();
    }
    if (onDeleted)
        onDeleted(m_nPostId);
    release();
}

void vqMomentsCell::sharePost() {
    vqShellApp* shell = vqApp::GetShellApp();
    const vqMomentsShareLink share = vqMomentsShareLink::Of(
        m_object, m_nPostId, GetRscString("@labeltxt_moment_title"),
        [shell](const std::string& uri) { return shell && shell->IsOwnAppURI(uri.c_str()); },
        "http://" + vqApp::GetShareServerHost());
    if (!share.shared)
        return;
    GetCommentServices().OpenShareSheetWithLinks(kAppId, m_nPostId, vqMomentsShareLink::kShareKind, share.link,
                                                 share.title, share.description, share.picture,
                                                 share.inAppLink);
}

void vqMomentsCell::reportPost() {
    // Without an owner the running scene takes its place as the node that the report is shown on.
    CCNode* owner = m_pOwner ? static_cast<CCNode*>(m_pOwner)
                             : static_cast<CCNode*>(CCDirector::sharedDirector()->getRunningScene());
    CCObject* box = GetCommentServices().ShowContentReport(owner, kAppId, std::to_string(m_nPostId), m_nAuthorId);
    // The same box may come back on a second report; retaining it again would leave one reference
    // too many. A null result keeps the box already held.
    if (box && box != m_pReportBox) {
        box->retain();
        if (m_pReportBox)
            m_pReportBox->release();
        m_pReportBox = box;
    }
}

void vqMomentsCell::openPersonPage(int userId) {
    // A factory that was never set is an empty function, and calling it would throw, so PushOrTell
    // gets a null page instead.
    const auto& make = vqMomentsFactories::Get().personPage;
    vqAppEntryFactories::PushOrTell(make ? make(userId) : nullptr, GetRscString("@labeltxt_moment_title"));
}

// Marks the change for the screen that shows the feed. A cell within the feed itself sets no mark.
void vqMomentsCell::announceChange() {
    if (!m_bFeed)
        SetGlobalParam(kUpdateParam, GlobalParamInt(1));
}

void vqMomentsCell::relayout() {
    // The cell arranges its own parts before the list does, so that the list places its rows by
    // the new height.
    LayoutChildren(false);
    if (m_pList)
        m_pList->Relayout(0);
}

void vqMomentsCell::onWidgetTouch(CCNode* node, int phase) {
    // A touch is reported in several phases; acting on just one keeps a single tap from opening a
    // page twice.
    if (phase != 2 || !node)
        return;
    switch (reinterpret_cast<intptr_t>(node->getUserData())) {
        case kTouchAuthor:
            openPersonPage(m_nAuthorId);
            break;
        case kTouchLink:
            openLink();
            break;
        case kTouchPicture:
            openPicture(node->getTag());
            break;
        case kTouchPost:
            openPost();
            break;
        default:
            break;
    }
}

bool vqMomentsCell::onWidgetEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CLCBase* control = CLCBase::AsControl(static_cast<CCObject*>(sender));
    // A sender that is no control gets an empty name and matches no branch, so the branches below
    // can use control without a null check.
    const std::string name = control ? control->name : "";
    if (name == "Button_")
        toggleFullText();
    else if (name == "Button_zan")
        onLikeClicked();
    else if (name == "Button_comments")
        onCommentButtonClicked();
    else if (name == "Button_report")
        reportPost();
    else if (name == "Button_share")
        sharePost();
    else if (name == "Button_8")
        sendComment();
    else if (name == "Button_more")
        onMoreComments();
    else if (name == "Button_reply")
        onReplyClicked(control->getTag());
    else if (name == "Button_delete" && control->getParent() == m_pContent)
        confirmDeletePost();
    else if (name == "Button_delete")
        confirmDeleteComment(control->getTag());
    else
        return false;
    return true;
}
