/*
 * Builds the cell of one class post and carries out what the user does with it: opening pictures
 * and links, sharing, reporting and deleting. initWith copies the item and the templates, lets
 * readItem take the ids and the content type, which the later steps need, and then builds the
 * toolbar, the feedback part and the content before one final layout. Touches and clicks come in
 * through onWidgetTouch and onWidgetEvent and are told apart by user data and by name. Service
 * calls name the cell as their target and end in its callbacks, so the destructor cancels them
 * first. Derived cells replace single build steps and keep this frame.
 */
#include "features/classmoments/vqClassMomentsCell.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CResourceRef.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellApp.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "features/classmoments/vqClassFeedCache.h"
#include "features/classmoments/vqClassMomentsFactories.h"
#include "features/classmoments/vqClassMomentsVideo.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/common/vqPopupScene.h"
#include "ui/common/vqSmallPopMenu.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kTileGround{211, 211, 211};
constexpr ccColor3B kStackGround{128, 128, 128};
constexpr ccColor3B kStackCover{33, 33, 33};
constexpr GLubyte kStackCoverOpacity = 200;
constexpr float kTileSpacing = 20;
constexpr float kStackFontSize = 60;
// Roles from here up manage a class, except kNoManagingEduRole, which is higher but does not
// count.
constexpr int kManagingEduRole = 16;
constexpr int kNoManagingEduRole = 4096;
constexpr int kAppPowerApp = 1054;
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr int kConfirmFlags = 3;
constexpr const char* kAdminModeParam = "admin_mode";
// The class comes before the row in both links; the callers pass the two ids in that order.
constexpr const char* kShareAddress = "http://%s/shareresource.aspx?classid=%d&rowid=%d";
constexpr const char* kProgramLink = "vqshell://ClassMoments?classid=%d&subid=%d";

// User data carries small codes in place of addresses; onWidgetTouch turns them back into numbers.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

int LoginUid() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// Any value switches the mode on, as only the parameter's presence is tested.
bool AdminModeOn() {
    return GetGlobalParam(kAdminModeParam) != nullptr;
}

// The format must hold %s, %d and %d in this order, since nothing checks it against the arguments.
// The result is cut at 511 characters.
std::string Format(const char* format, const std::string& a, int b, int c) {
    char text[512];
    std::snprintf(text, sizeof(text), format, a.c_str(), b, c);
    return text;
}

void Box(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

// "video" is JSON text inside the entry and needs a parse of its own. A null entry or text that
// does not parse gives an empty string, the same as a video without "rsc".
std::string VideoRsc(vqJson* entry) {
    vqJson video;
    if (!entry || !video.parse(entry->getString("video", "")))
        return std::string();
    return video.getString("rsc", "");
}

}  // namespace

// A picture of someone else's post may be shared only when it is a server resource, never a file of this
// computer.
std::string vqClassMomentsCell::ShareablePicture(const std::string& reference) {
    // Web addresses pass as they are; everything else must get through the tests below.
    if (reference.rfind("http://", 0) == 0 || reference.rfind("https://", 0) == 0)
        return reference;
    // Absolute paths, "file:" references and those with "?local=" are turned down before the
    // parse, so "/a.png" gives an empty string. What is left must still parse as a resource from
    // outside.
    CResourceRef picture;
    if (reference.empty() || reference.front() == '/' || reference.rfind("file:", 0) == 0 ||
        reference.find("?local=") != std::string::npos ||
        !picture.Parse(reference.c_str(), CResourceRef::Origin::Outside))
        return std::string();
    return reference;
}

// A cell refused by initWith is destroyed right here, perhaps half built, so the destructor has to
// cope with members that were never set.
vqClassMomentsCell* vqClassMomentsCell::create(const vqClassMomentsCellArgs& args) {
    auto* cell = new vqClassMomentsCell();
    if (!cell->initWith(args)) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

vqClassMomentsCell::~vqClassMomentsCell() {
    // Comes first: a reply that arrived later would call into a destroyed cell.
    GetApiServerServices().CancelRequestsOf(this);
    // These controls may outlive the cell if something else holds them, so their way back to it is
    // cut.
    if (m_pLikers)
        m_pLikers->event.SetHandler(nullptr, nullptr, nullptr);
    for (CLCShowIDList* names : m_commentNames)
        names->event.SetHandler(nullptr, nullptr, nullptr);
    if (m_pEdit)
        m_pEdit->event.SetHandler(nullptr, nullptr, nullptr);
    // Matches the retain each node got in buildPictureGrid.
    for (vqDownloadImageNode* node : m_pictureNodes)
        node->release();
    // Each of these holds one reference of the cell's own, whether or not it was ever added as a
    // child; those the templates did not provide are null.
    for (CCObject* held : {static_cast<CCObject*>(m_pToolbar), static_cast<CCObject*>(m_pLikesPanel),
                           static_cast<CCObject*>(m_pCommentArea), static_cast<CCObject*>(m_pGap),
                           static_cast<CCObject*>(m_pShareEntry), static_cast<CCObject*>(m_pDeleteEntry),
                           static_cast<CCObject*>(m_pInputPanel), static_cast<CCObject*>(m_pRowTemplate),
                           static_cast<CCObject*>(m_pMoreTemplate), m_pReportBox}) {
        if (held)
            held->release();
    }
}

// A click is counted under the feed's page, so a cell without a feed reports none.
void vqClassMomentsCell::ReportClick(const char* key) {
    vqShellApp* shell = vqApp::GetShellApp();
    if (m_pFeed && shell)
        shell->ReportButtonClick(m_pFeed->GetPageId(), GetRscString(key));
}

// The last object of the list stands for the whole post. vqClassFeedPost writes words, video and
// pictures in this order, so a post with words and pictures yields its type 2 entry, which repeats
// the words. Null for a list that is absent or empty, and callers must expect that.
vqJson* vqClassMomentsCell::ContentEntry() const {
    std::vector<vqJsonNode*>* objects = m_item->getArray("object");
    if (!objects || objects->empty())
        return nullptr;
    return objects->back() ? objects->back()->getObject() : nullptr;
}

bool vqClassMomentsCell::initWith(const vqClassMomentsCellArgs& args) {
    // The item, the content and three templates are required; the templates for the menu and the
    // gap may be missing.
    if (!args.item || !args.content || !args.templates.toolbar || !args.templates.comments ||
        !args.templates.likes || !init())
        return false;
    // The cell reads its own copy from now on: the cache may be cleared under it by a reload.
    m_item.reset(args.item->clone());
    m_pHolder = args.holder;
    m_bOwnPage = args.ownPage;
    m_pList = args.list;
    m_pOuterList = args.outerList;
    m_pOwner = args.owner;
    m_pFeed = args.feed;
    m_bManage = args.manage;
    m_nCategory = args.category;
    // Leaves before anything is attached, so an item without ids costs only its copy.
    if (!readItem())
        return false;
    // The cell puts itself together here; a lazy build would clear what it holds.
    lazyBuild = false;
    setTag(1);
    m_pContent = args.content;
    addChild(m_pContent);
    // The width has to be known now, because buildPictureGrid measures its tiles against it.
    setContentSize(m_pContent->getContentSize());
    // Each cell changes its own copies; the shared templates stay as they are for the next cell.
    m_pToolbar = CLCBase::Clone(args.templates.toolbar);
    m_pLikesPanel = CLCBase::Clone(args.templates.likes);
    m_pCommentArea = CLCBase::Clone(args.templates.comments);
    if (!m_pToolbar || !m_pLikesPanel || !m_pCommentArea)
        return false;
    // Retained apart from any parent, since a derived cell may leave some of these out of the
    // tree.
    for (CLCBase* held : {m_pToolbar, m_pLikesPanel, m_pCommentArea})
        held->retain();
    // These panels serve as patterns for later rows, so they leave the comment area before it is
    // shown. The cell owns the references from here on, and the destructor releases them.
    m_pInputPanel = CLCBase::TakeOut(m_pCommentArea->FindByName("Panel_comments"));
    m_pRowTemplate = CLCBase::TakeOut(m_pCommentArea->FindByName("Panel_11"));
    m_pMoreTemplate = CLCBase::TakeOut(m_pCommentArea->FindByName("Panel_more"));
    if (args.templates.more) {
        if (CLCBase* more = CLCBase::Clone(args.templates.more)) {
            // Without a menu template both entries stay null, and onMoreClicked then opens no
            // menu.
            m_pShareEntry = CLCBase::TakeOut(more->FindByName("Panel_share"));
            m_pDeleteEntry = CLCBase::TakeOut(more->FindByName("Panel_delete"));
        }
    }
    buildToolbar();
    if (HasFeedback()) {
        buildLikesPanel();
        m_pCommentArea->SetLayoutOrder(30, 0, 0);
        addChild(m_pCommentArea);
    }
    buildContent(m_nType);
    // The orders run from the gap at 0 over the content at 1, the picture grid at 10, the toolbar
    // at 20 and the likes at 21 to the comments at 30. A new part needs a number between its
    // neighbours.
    m_pContent->SetLayoutOrder(1, 0, 0);
    m_pToolbar->SetLayoutOrder(20, 0, 0);
    m_pLikesPanel->SetLayoutOrder(21, 0, 0);
    if (args.templates.gap) {
        m_pGap = CLCBase::Clone(args.templates.gap);
        if (m_pGap) {
            m_pGap->retain();
            m_pGap->SetLayoutOrder(0, 0, 0);
            addChild(m_pGap);
        }
    }
    // One layout at the end, when all parts have their sizes and orders.
    LayoutChildren(false);
    return true;
}

// Ids are cut to 32 bits. A missing class is accepted as 0, while a missing row or author makes
// initWith give up. Type 0 stands for a post without an entry, for which buildContent adds
// nothing.
bool vqClassMomentsCell::readItem() {
    m_nRowId = static_cast<int>(vqClassFeed::IdOf(m_item.get(), "row_id"));
    m_nAuthorId = static_cast<int>(vqClassFeed::IdOf(m_item.get(), "user_id"));
    m_nClassId = static_cast<int>(vqClassFeed::IdOf(m_item.get(), "class_id"));
    vqJson* entry = ContentEntry();
    m_nType = entry ? entry->getInt("type", 0) : 0;
    m_strTime = m_item->getString("publish_time", "");
    return m_nRowId != 0 && m_nAuthorId != 0;
}

// The header goes first in each case, as the panel that the link or the video then fills belongs
// to the same content. Types not listed add nothing.
void vqClassMomentsCell::buildContent(int type) {
    switch (type) {
        case 1:
            buildHeader(type);
            break;
        case 2:
            buildHeader(type);
            buildPictures();
            break;
        case 5:
            buildHeader(type);
            buildLinkCard();
            break;
        case 6:
            buildHeader(type);
            buildVideo();
            break;
        default:
            break;
    }
}

void vqClassMomentsCell::buildPictures() {
    vqJson* entry = ContentEntry();
    m_pictures = vqClassFeed::ParsePictures(entry ? entry->getString("images", "") : "");
    // Only a cell in a feed folds its surplus pictures into one tile; without a feed the grid is
    // asked to show them all.
    buildPictureGrid(m_pFeed != nullptr);
}

// Makes a download node for each picture but a tile only for as many as the grid holds. Nothing is
// added when the measured grid has no tiles.
void vqClassMomentsCell::buildPictureGrid(bool stacked) {
    const vqPictureGridSize grid =
        MeasurePictureGrid(m_pictures, getContentSize().width, m_fLeftMargin, stacked);
    if (grid.tiles == 0)
        return;
    auto* container = CLCLayout::create();
    if (!container || !container->InitWithSize(CCSize(getContentSize().width, grid.height + kTileSpacing),
                                               CCPointZero, m_pContent->layerColor))
        return;
    container->lazyBuild = false;
    container->setOpacity(255);
    container->SetLayoutOrder(10, 0, 0);
    container->setTag(1);
    // From here on the flag means that a tile really has to stand for others: nine pictures fill
    // nine tiles, and only a tenth makes the last one a stack.
    stacked = stacked && m_pictures.size() > static_cast<size_t>(kFeedTiles);
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        vqDownloadImageNode* node = GetDownloadImageNodeServices().CreateDownloadImageNode();
        if (node && node->InitImage(grid.tile, std::string(m_pictures[i].path), m_pictures[i].width,
                                    m_pictures[i].height, kTileGround)) {
            // The download starts for pictures beyond the grid as well, though they get no tile.
            node->StartTask();
            node->setUserData(AsData(static_cast<intptr_t>(i)));
            // A node beyond the grid has no parent to keep it; this reference holds it until the
            // destructor.
            node->retain();
            m_pictureNodes.push_back(node);
        }
        // Must stay below the node's creation, or the pictures past the grid would not be loaded.
        if (static_cast<int>(i) >= grid.tiles)
            continue;
        // The y axis points up, so rows are counted down from the grid's height. With 3 columns,
        // tiles of 200 and a height of 640, picture 4 falls in column 1 and row 1: x is grid.x +
        // 220 and y is 640 - 400 - 20 = 220. Row 2 then ends at y 0.
        const int column = static_cast<int>(i) % grid.columns;
        const int row = static_cast<int>(i) / grid.columns;
        const CCPoint place(grid.x + column * (grid.tile.width + kTileSpacing),
                            grid.height - (row + 1) * grid.tile.height - row * kTileSpacing);
        CCNode* tile = node ? static_cast<CCNode*>(node) : CCLayerColor::create(ccc4(211, 211, 211, 255));
        if (stacked && static_cast<int>(i) == kFeedTiles - 1) {
            // The ninth tile stands for the rest: the post's own page shows them all.
            CCLayerColor* stack = CCLayerColor::create(
                ccc4(kStackGround.r, kStackGround.g, kStackGround.b, 0), grid.tile.width, grid.tile.height);
            if (node)
                stack->addChild(node, 50);
            CCLayerColor* cover =
                CCLayerColor::create(ccc4(kStackCover.r, kStackCover.g, kStackCover.b, kStackCoverOpacity),
                                     grid.tile.width, grid.tile.height);
            // The number is the total, not the rest: 12 pictures read "+12".
            CCLabelTTF* count = CCLabelTTF::create(("+" + std::to_string(m_pictures.size())).c_str(),
                                                   CLCBase::kControlFont, kStackFontSize * designScale);
            count->setPosition(CCPoint(grid.tile.width / 2, grid.tile.height / 2));
            cover->addChild(count);
            stack->addChild(cover, 100);
            tile = stack;
            // The stack, not the picture inside it, is what gets touched, so it carries its own
            // code instead of an index.
            tile->setUserData(AsData(kStackTile));
        }
        tile->setPosition(place);
        container->addChild(tile);
        container->AddTouchNode(tile, this, touchnode_selector(vqClassMomentsCell::onWidgetTouch), false);
        // onWidgetTouch needs this list: a tile's index can equal the code of another control,
        // such as 2 for the link card.
        m_tiles.push_back(tile);
    }
    addChild(container);
}

// Takes a picture's index or kStackTile. In the feed the stack tile leads to the post's own page;
// on that page it counts as the ninth picture, index 8, and opens the viewer like any other.
void vqClassMomentsCell::onPictureTapped(int index) {
    if (index == kStackTile && m_bOwnPage)
        index = kFeedTiles - 1;
    if (index == kStackTile) {
        // The post's own page reads which post from the two parameters while it is made.
        SetGlobalParam("ClassMomentsClassID", GlobalParamInt(m_nClassId));
        SetGlobalParam("ClassMomentsContentID", GlobalParamInt(m_nRowId));
        CCScene* page = vqClassMomentsFactories::Get().MakeSharedPostScene();
        // Removed as soon as the page is made, so that no later page picks up this post by
        // mistake.
        RemoveGlobalParam("ClassMomentsClassID");
        RemoveGlobalParam("ClassMomentsContentID");
        if (page)
            CCDirector::sharedDirector()->pushScene(page);
        return;
    }
    vqImageViewerRequest request;
    // Holds a reference to each cell info while the request is put together and handed over.
    CCArray* keep = CCArray::create();
    for (const vqFeedPicture picture : m_pictures) {
        CImageCellInfo* cell = CImageCellInfo::create();
        cell->path = picture.path;
        cell->width = picture.width;
        cell->height = picture.height;
        cell->remote = true;
        keep->addObject(cell);
        request.cells.push_back(cell);
    }
    // Also covers a post without pictures, for which no index is in range.
    if (index < 0 || static_cast<size_t>(index) >= request.cells.size())
        return;
    request.start = static_cast<size_t>(index);
    GetImageViewerServices().ShowImageViewer(request);
}

// Shows only the title. The address is not in the post; it is looked up by "key" when the card is
// touched.
void vqClassMomentsCell::buildLinkCard() {
    vqJson* entry = ContentEntry();
    CLCBase* holder = m_pContent->FindByName("Panel_connect");
    if (!entry || !holder)
        return;
    if (auto* title = FindChildAs<CLCText>(holder, "Label_connect"))
        title->SetText(entry->getString("title", ""));
    // 2 is the code by which onWidgetTouch knows the link card.
    holder->setUserData(AsData(2));
    m_pContent->AddTouchNode(holder, this, touchnode_selector(vqClassMomentsCell::onWidgetTouch), false);
}

void vqClassMomentsCell::onLinkCardTouched() {
    vqJson* entry = ContentEntry();
    const std::string key = entry ? entry->getString("key", "") : "";
    if (key.empty())
        return;
    // The waiting box is shown only if the lookup started; onLinkValue is then the one to hide it.
    if (GetApiServerServices().GetServerValue(
            key.c_str(), this,
            static_cast<vqApiServerServices::SEL_ServerValue>(&vqClassMomentsCell::onLinkValue), nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

void vqClassMomentsCell::onLinkValue(int result, void*, const char* text) {
    GetDialogServices().HideWaitingBox();
    // A failed lookup or a null text becomes an empty value, which passes neither test below and
    // opens nothing.
    const std::string value = result == 0 && text ? text : "";
    // Only web pages: the shell would also open documents of this computer.
    if (value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0)
        GetPlatformInterface().ShellOpen(value);
}

void vqClassMomentsCell::buildVideo() {
    vqJson* entry = ContentEntry();
    if (!entry)
        return;
    vqJson object;
    // Text that does not parse goes on as an empty object, and InitFromPostVideo decides whether
    // that makes a video.
    if (!object.parse(entry->getString("video", "")))
        object.clear(true);
    buildVideoFrom(&object);
}

// Shared with the derived cell, which parses the object itself. A template without the panel, or
// an object the control refuses, leaves the cell without a video.
void vqClassMomentsCell::buildVideoFrom(vqJson* object) {
    CLCBase* holder = m_pContent->FindByName("Panel_connect");
    vqClassMomentsVideo* video = holder ? vqClassMomentsVideo::create() : nullptr;
    if (!video)
        return;
    video->lazyBuild = false;
    video->contentOrigin = vqContentOrigin::Outside;
    if (!video->InitFromPostVideo(object, holder->getContentSize().width))
        return;
    CListView* bound = ScrollingList();
    // At most four fifths of the visible list: a view 1000 high allows a video of 800. Without a
    // list the control keeps its own limit.
    if (bound)
        video->maxHeight = 0.8f * bound->getViewSize().height;
    video->SetHeightList(bound);
    video->setPosition(CCPointZero);
    video->gap = video->borderGap = video->lrBorderGap = video->tbBorderGap = 0;
    // Builds only after the limit and the gaps are set, and before placeInConnectPanel reads the
    // resulting height.
    video->Build();
    placeInConnectPanel(holder, video);
}

// Puts a finished control into the panel and makes room for it. A panel of 100 that takes a
// control of 340 grows by 240: content 300 high becomes 540, and a label at y 250 moves to 490. A
// lower control gives a negative number and shrinks everything the same way.
void vqClassMomentsCell::placeInConnectPanel(CLCBase* holder, CLCBase* control) {
    holder->addChild(control);
    // The panel grows by what the control adds, the header and text staying above it.
    const float grown = control->getContentSize().height - holder->getContentSize().height;
    holder->setContentSize(control->getContentSize());
    const CCSize size = m_pContent->getContentSize();
    m_pContent->setContentSize(CCSize(size.width, size.height + grown));
    // Positions count from the bottom edge, so what stands above the panel must be raised by hand.
    // Only direct children are moved, as nested ones go along with their parent.
    for (CLCBase* child : {m_pContent->FindByName("_UserNickName"), m_pContent->FindByName("_userImage"),
                           m_pContent->FindByName("Image_98"), m_pContent->FindByName("Image_99"),
                           m_pContent->FindByName("Panel_tag"), m_pContent->FindByName("Label_nevin"),
                           m_pContent->FindByName("Label_137")}) {
        if (child && child->getParent() == m_pContent)
            child->setPositionY(child->getPositionY() + grown);
    }
    // The cell takes the new height along, which the layout at the end of initWith builds on.
    setContentSize(CCSize(getContentSize().width, m_pContent->getContentSize().height));
}

void vqClassMomentsCell::buildToolbar() {
    addChild(m_pToolbar);
    if (auto* time = FindChildAs<CLCText>(m_pToolbar, "Label_tame")) {
        time->SetText(m_strTime.c_str());
        // 3 is the time label's code in onWidgetTouch, where it copies the post's resource links
        // for users with the right to it.
        time->setUserData(AsData(3));
        m_pToolbar->AddTouchNode(time, this, touchnode_selector(vqClassMomentsCell::onWidgetTouch), false);
    }
    // Computed once; onMoreClicked later uses the result to decide whether deletion is offered.
    m_bMayManage = ComputeMayManage();
    // All buttons share one handler, which knows them by these names. A button the template lacks
    // is skipped.
    for (const char* name : {"Button_74", "Button_report", "Button_share", "Button_80"}) {
        if (CLCBase* button = m_pToolbar->FindByName(name))
            button->event.SetHandler(this, event_selector(vqClassMomentsCell::onWidgetEvent), nullptr);
    }
    m_pLikeBox = FindChildAs<CLCCheckButton>(m_pToolbar, "CheckBox_77");
    if (m_pLikeBox) {
        m_pLikeBox->manualCheck = true;
        m_pLikeBox->event.SetHandler(this, event_selector(vqClassMomentsCell::onWidgetEvent), nullptr);
    }
    m_pLikeCount = FindChildAs<CLCText>(m_pToolbar, "Label_78");
    m_pCommentCount = FindChildAs<CLCText>(m_pToolbar, "Label_81");
    if (CLCBase* hidden = m_pToolbar->FindByName("Panel_82"))
        hidden->setVisible(false);
    updateCounts();
}

// Several ways lead to yes: being the author, managing the class, holding the app power in an area
// view, or having 0 as the first power zone. A class manager also needs one of the role bits in
// the mask, or an author who is a member below the managing roles.
bool vqClassMomentsCell::ComputeMayManage() {
    if (m_nAuthorId == LoginUid())
        return true;
    if (MayManageComments()) {
        vqSessionDataServices& data = GetSessionDataServices();
        // The zone may be null even here, because MayManageComments also says yes to the app power
        // alone.
        CGroupInfo* zone = data.FindZone(m_nClassId);
        if (zone && ((zone->m_nRole & 0x6) != 0))
            return true;
        // Only the cached member list is asked; without it this way is closed and the next ones
        // are tried.
        if (zone && zone->LoadMembersFromCache()) {
            for (CGroupUserInfo* member : zone->Members()) {
                if (member && member->m_nUserId == m_nAuthorId && member->m_nEduRole < kManagingEduRole)
                    return true;
            }
        }
    }
    if (m_pFeed && m_pFeed->GetAreaSelection() > 0 && GetSessionDataServices().HoldsAppPower(kAppPowerApp))
        return true;
    return GetSessionDataServices().GetFirstPowerZone(kAppPowerApp, false) == 0;
}

// Edu role 16 or 20 qualifies and 4096 does not, and the cell must also have been made with the
// manage flag. Otherwise the app power counts, but only while the feed shows an area.
bool vqClassMomentsCell::MayManageComments() {
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_nClassId);
    const bool classManager =
        zone && zone->m_nEduRole >= kManagingEduRole && zone->m_nEduRole != kNoManagingEduRole && m_bManage;
    return classManager || (m_pFeed && m_pFeed->GetAreaSelection() > 0 &&
                            GetSessionDataServices().HoldsAppPower(kAppPowerApp));
}

void vqClassMomentsCell::onWidgetTouch(CCNode* node, int phase) {
    if (phase != 2 || !node)
        return;
    const intptr_t what = reinterpret_cast<intptr_t>(node->getUserData());
    // Tiles are tested before the codes, since the tile with index 2 would otherwise act as the
    // link card.
    if (node->getParent() && std::find(m_tiles.begin(), m_tiles.end(), node) != m_tiles.end()) {
        onPictureTapped(static_cast<int>(what));
        return;
    }
    switch (what) {
        case 1:
            GetPersonInfoServices().OpenPersonInfo(m_nAuthorId);
            break;
        case 2:
            onLinkCardTouched();
            break;
        case 3:
            if (GetSessionDataServices().GetFirstPowerZone(kAppPowerApp, false) == 0)
                copyResourceLinks();
            break;
        default:
            break;
    }
}

// Serves the toolbar, the comment input and the comment rows alike. The result tells whether the
// click was used.
bool vqClassMomentsCell::onWidgetEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CLCBase* control = CLCBase::AsControl(static_cast<CCObject*>(sender));
    // A sender that is no control gets an empty name and falls through to false, so the branches
    // that read the tag never meet a null pointer.
    const std::string name = control ? control->name : "";
    if (name == "Button_74")
        onMoreClicked();
    else if (name == "Button_report")
        onReportClicked();
    else if (name == "Button_share")
        sharePost();
    else if (name == "Button_80" && !AdminModeOn())
        onCommentButtonClicked();
    else if (name == "CheckBox_77" && !AdminModeOn())
        onLikeClicked();
    else if (name == "Button_8")
        sendComment();
    else if (name == "Button_more")
        onMoreCommentsClicked();
    else if (name == "Button_reply" && !AdminModeOn())
        onReplyClicked(control->getTag());
    else if (name == "Button_delete" && !AdminModeOn())
        onDeleteCommentClicked(control->getTag());
    else
        return false;
    return true;
}

// Pictures give their paths joined by commas, as in "a.png,b.png"; a video gives its resource.
// Other types have nothing to copy, and the clipboard is left alone. The box shows the user the
// copied text.
void vqClassMomentsCell::copyResourceLinks() {
    std::string text;
    if (m_nType == 2) {
        for (const vqFeedPicture picture : m_pictures) {
            if (!text.empty())
                text += ',';
            text += picture.path;
        }
    } else if (m_nType == 6) {
        text = VideoRsc(ContentEntry());
    }
    if (text.empty())
        return;
    GetPlatformInterface().CopyTextToClipboard(text);
    Box(text.c_str());
}

void vqClassMomentsCell::onMoreClicked() {
    ReportClick("@class_moment_024");
    if (!m_pShareEntry && !m_pDeleteEntry)
        return;
    // One height serves the whole menu; the delete entry's is preferred, even when that entry is
    // not offered for lack of rights.
    const float height = (m_pDeleteEntry ? m_pDeleteEntry : m_pShareEntry)->getContentSize().height;
    vqHMorePopMenu* menu = vqHMorePopMenu::create(height);
    if (!menu)
        return;
    m_nMenuChoice = 0;
    // The menu lays its entries out leftwards from the arrow; each entry's line stands at its right end, so
    // only the entry next to the arrow goes without.
    bool nextToArrow = true;
    for (CLCBase* entry : {m_pShareEntry, m_bMayManage ? m_pDeleteEntry : nullptr}) {
        CLCBase* copy = CLCBase::Clone(entry);
        if (!copy)
            continue;
        if (CLCBase* line = copy->FindByName("Image_92"))
            line->setVisible(!nextToArrow);
        nextToArrow = false;
        menu->AddNode(copy);
    }
    menu->SetResult(this, menuchosen_selector(vqClassMomentsCell::onMenuChosen), nullptr);
    CCNode* anchor = m_pToolbar->FindByName("Button_74");
    // The menu points at the middle of the button's left edge, or at the cell's corner when the
    // template has no such button.
    const CCPoint point = anchor
                              ? anchor->convertToWorldSpace(CCPoint(0, anchor->getContentSize().height / 2))
                              : convertToWorldSpace(CCPointZero);
    menu->showHorizontal(point);
    vqPushPopup(menu);
}

void vqClassMomentsCell::onMenuChosen(int index, void*) {
    // The share entry comes first whenever it is there.
    m_nMenuChoice = (index == 0 && m_pShareEntry) ? 0 : 1;
    // The action runs kMenuDelay later from the scheduler, not inside the menu's own callback.
    scheduleOnce(schedule_selector(vqClassMomentsCell::runMenuAction), kMenuDelay);
}

void vqClassMomentsCell::runMenuAction(float) {
    if (m_nMenuChoice == 0)
        sharePost();
    else
        confirmDeletePost();
}

void vqClassMomentsCell::confirmDeletePost() {
    GetDialogServices().ShowMsgBox(GetMsgString("@share_delete_confirm"), nullptr, kConfirmFlags, this,
                                   msgbox_selector(vqClassMomentsCell::deletePost));
}

// False means that no callback is to be expected, so a caller that has put up a waiting box must
// hide it itself.
bool vqClassMomentsCell::CallSpace(const char* method, vqJson* params, SEL_HttpResponse callback,
                                   void* userData) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    return client && client->CallRpc(kSpacePath, method, params, this, callback, userData);
}

void vqClassMomentsCell::deletePost(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk)
        return;
    // The service takes the post as "v1" and its class as "v2". The category is the one the cell
    // was made with, not one read from the item.
    vqJson params;
    params.setInt("v1", m_nRowId);
    params.setInt("v2", m_nClassId);
    params.setInt("category", m_nCategory);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    // The box is already up at this point, so a call that could not be sent has to take it down.
    if (!CallSpace("delete_content", &params, httpresponse_selector(vqClassMomentsCell::onPostDeleted)))
        GetDialogServices().HideWaitingBox();
}

void vqClassMomentsCell::onPostDeleted(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    // Only the service's own success counts: a refused delete must not vanish from the feed.
    if (!reply || reply->getInt("c", 0) != 200) {
        const std::string message = reply ? reply->getString("msg", "") : "";
        Box(message.empty() ? GetMsgString("@msg_share_delete_failed") : message.c_str());
        return;
    }
    if (m_pFeed)
        m_pFeed->refreshClassInfo();
    // Without a holder there is no list to take the cell from; the post fills a page of its own,
    // and that page is closed.
    if (!m_pHolder) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    // OnPostDeleted may let go of the cell's last other reference. This one keeps the cell alive
    // for the rest of the call, and the release may destroy it, so nothing may follow.
    retain();
    if (m_pFeed)
        m_pFeed->OnPostDeleted(this, m_nRowId);
    release();
}

// What is shared depends on the type: words serve as both title and text, pictures go under a
// fixed title, and a video is checked with the service first. Other types are not shared.
void vqClassMomentsCell::sharePost() {
    vqJson* entry = ContentEntry();
    if (!entry)
        return;
    const std::string text = entry->getString("text", "");
    switch (m_nType) {
        case 1:
            openShareSheet(text, text, "");
            break;
        case 2: {
            const std::string images = entry->getString("images", "");
            // Only the first picture's path is taken: "a.png,300,200|b.png,300,200" gives "a.png".
            openShareSheet(GetMsgString("@Share_Title_classmoments"), text,
                           images.substr(0, images.find(',')));
            break;
        }
        case 6: {
            const std::string rsc = VideoRsc(entry);
            // The service knows a video by its name without the ending: "abc.mp4" becomes "abc",
            // and a name without a dot stays whole. An empty name sends no request. The share
            // sheet opens only once the answer has come.
            const std::string id = rsc.substr(0, rsc.rfind('.'));
            CVQHttpClient* client = GetApiServerServices().GetApiClient();
            if (!id.empty() && client) {
                const std::string url =
                    std::string(kVideoCheckPath) + "?video_id=" + vq_url_encode_component(id);
                client->Request(url.c_str(), this, httpresponse_selector(vqClassMomentsCell::onVideoChecked),
                                nullptr);
            }
            break;
        }
        default:
            break;
    }
}

void vqClassMomentsCell::onVideoChecked(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // An empty "data" list means that the video cannot be shared now; the click then ends without
    // a sheet.
    if (!data || data->empty())
        return;
    // The texts are read again from the cell's own item, so nothing has to be carried through the
    // request.
    vqJson* entry = ContentEntry();
    vqJson video;
    if (!entry || !video.parse(entry->getString("video", "")))
        video.clear(true);
    openShareSheet(GetMsgString("@Share_Title_classmoments"), entry ? entry->getString("text", "") : "",
                   video.getString("preview", ""));
}

// Common end of the three share paths. A picture that must not be shared becomes an empty string
// in ShareablePicture, and the sheet still gets the title, the text and both links.
void vqClassMomentsCell::openShareSheet(const std::string& title, const std::string& text,
                                        const std::string& picture) {
    const std::string link = Format(kShareAddress, vqApp::GetShareServerHost(), m_nClassId, m_nRowId);
    char program[128];
    std::snprintf(program, sizeof(program), kProgramLink, m_nClassId, m_nRowId);
    if (!GetCommentServices().OpenShareSheetWithLinks(kShareApp, m_nRowId, kShareKind, link, title, text,
                                                      ShareablePicture(picture), program))
        Box(GetMsgString("@msg_classspace_share_unavailable"));
}

void vqClassMomentsCell::onReportClicked() {
    // A cell made without an owner shows the report on the running scene.
    CCNode* owner =
        m_pOwner ? static_cast<CCNode*>(m_pOwner) : CCDirector::sharedDirector()->getRunningScene();
    CCObject* box =
        GetCommentServices().ShowContentReport(owner, kShareApp, std::to_string(m_nRowId), m_nAuthorId);
    if (box && box != m_pReportBox) {
        // The cell holds at most one report box. The new box is retained before the old one is
        // released, and the same box returned again is not retained twice.
        box->retain();
        if (m_pReportBox)
            m_pReportBox->release();
        m_pReportBox = box;
    }
}

// For a change of the cell's height after it was built: the cell arranges its parts first, then
// each list that exists places its rows anew.
void vqClassMomentsCell::relayoutCell() {
    LayoutChildren(false);
    for (CListView* list : {m_pList, m_pOuterList}) {
        if (list)
            list->Relayout(0);
    }
}

// Null when the cell has no holder, and when the holder finds no such row; callers must check.
vqJson* vqClassMomentsCell::CachedEntry() const {
    return m_pHolder ? m_pHolder->FindRow(m_nRowId) : nullptr;
}

// The cell works on a copy of the item, so a new count has to be written back. Otherwise a cell
// made again from the cache would show the old one.
void vqClassMomentsCell::keepLikeCountInCache() {
    if (vqJson* entry = CachedEntry())
        entry->setInt(LikeCountKey(), Counts()->getInt(LikeCountKey(), 0));
}

void vqClassMomentsCell::updateCounts() {
    const std::pair<CLCText*, const char*> counts[] = {{m_pLikeCount, LikeCountKey()},
                                                       {m_pCommentCount, "cnt_comment"}};
    for (const auto& [label, key] : counts) {
        if (!label)
            continue;
        // A count of 0 gives an empty text and hides the label, 42 shows as "42", and 250 shows as
        // "99+".
        const std::string text = vqClassFeed::FormatCount(Counts()->getInt(key, 0));
        label->setVisible(!text.empty());
        label->SetText(text.c_str());
    }
}
