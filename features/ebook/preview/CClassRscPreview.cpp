/*
 * Previews one resource: a header with its uploader and action icons, above a list holding its
 * content. SetResource() clears the old content and chooses by kind: documents are fetched as
 * pages that arrive through OnDocumentPages(), while pictures, audio and video become controls at
 * once; both ways end in ShowPages(). Each picture in the list is followed by a bar with its page
 * number and buttons. Favourites and downloads are handed to the picker, which is looked up when
 * needed, and the bar or header is then filled again to show the new state.
 */
#include "features/ebook/preview/CClassRscPreview.h"

#include "app/public/AreaName.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/ebook/picker/CBookRscSelectLayer.h"
#include "features/ebook/rsc/CBookRscKinds.h"
#include "features/ebook/rsc/CBookRscMainInfo.h"
#include "features/ebook/rsc/CRscDownloadHistroyMng.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/common/vqLabelFitting.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCNodeContainer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

using namespace cocos2d;

namespace {

const ccColor3B kMessageColour{80, 80, 80};
const ccColor3B kHeaderColour{241, 242, 244};
const ccColor3B kHeaderTextColour{33, 33, 33};
const ccColor3B kPageBarColour{242, 242, 242};
const ccColor3B kSpacerColour{236, 236, 236};
constexpr int kMessageZOrder = 100;
constexpr int kSwfType = 20;
constexpr int kVideoType = 30;
constexpr int kPageValueBase = 1000;
// Provinces named by themselves rather than by a city: the cities governed directly and two regions.
constexpr int kProvinceNamed[] = {32, 33, 110000, 120000, 310000, 500000};

float Font(float points) {
    return points * GetScreenStateServices().GetFontScale();
}

CCSprite* Icon(const char* path, float side) {
    // The scale follows from the height alone, so a picture that isn't square keeps its
    // proportions and may be wider than side.
    CCSprite* icon = CCSprite::create(path);
    if (icon && icon->getContentSize().height > 0)
        icon->setScale(side / icon->getContentSize().height);
    return icon;
}

void Touchable(CLCBase* control) {
    control->EnsureTouchPriority(CClassRscPreview::kTouchPriority);
}

// Compares without regard to ASCII letter case. The size test has to come first, since std::equal
// is given no end for the second string; the casts are needed because tolower() is undefined for
// negative char values.
bool SameAddress(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

CClassRscPreview* CClassRscPreview::create() {
    auto* preview = new CClassRscPreview();
    if (!preview->init()) {
        delete preview;
        return nullptr;
    }
    preview->autorelease();
    // Registered under a global name; a later preview takes the name over from an earlier one.
    SetGlobalParam(kParamName, preview);
    return preview;
}

CClassRscPreview::~CClassRscPreview() {
    // The text bindings hold the addresses of two member strings and callbacks that capture this,
    // so they have to go before the object does.
    ForgetHeaderTexts();
    // The name is removed only while it still stands for this preview, so that destroying an old
    // one doesn't unregister its successor.
    if (GetGlobalParam(kParamName) == this)
        RemoveGlobalParam(kParamName);
    CC_SAFE_RELEASE(m_pPages);
    CC_SAFE_RELEASE(m_pResource);
    CC_SAFE_RELEASE(m_pMessage);
}

bool CClassRscPreview::InitWithSize(CCSize size) {
    setContentSize(size);
    setOpacity(0);
    m_pContent = CListView::create();
    if (!m_pContent || !m_pContent->InitWithViewSize(size, 1, 0))
        return false;
    addChild(m_pContent);
    // With no resource set yet, this builds no header and just gives the list the whole area.
    BuildHeader();
    ShowMessage("@bookpreview_empty");
    return true;
}

CBookRscSelectLayer* CClassRscPreview::Picker() {
    return static_cast<CBookRscSelectLayer*>(GetGlobalParam(CBookRscSelectLayer::kParamName));
}

void CClassRscPreview::ShowMessage(const char* text) {
    // A message takes the place of the waiting box, so every path that reports something ends the
    // wait as well.
    GetDialogServices().HideWaitingBox();
    if (!m_pMessage) {
        m_pMessage = CCLabelTTF::create("", "宋体", Font(30));
        if (!m_pMessage)
            return;
        // The label is made once and kept by this reference. HideMessage() can therefore detach it
        // from its parent, and the next message uses it again.
        m_pMessage->retain();
        m_pMessage->setColor(kMessageColour);
    }
    // A text beginning with '@' is a key into the message table, other texts are shown as they
    // are, and null shows as empty.
    const char* shown = !text ? "" : (*text == '@' ? GetMsgString(text) : text);
    m_pMessage->setString(shown);
    m_pMessage->setPosition(ccp(getContentSize().width / 2, getContentSize().height / 2));
    if (!m_pMessage->getParent())
        addChild(m_pMessage, kMessageZOrder);
}

void CClassRscPreview::HideMessage() {
    if (m_pMessage)
        m_pMessage->removeFromParent();
}

bool CClassRscPreview::SetResource(CBookRscBase* rsc) {
    // The new resource is retained before the old one is released: passing the resource already
    // shown could otherwise destroy it in between.
    CC_SAFE_RETAIN(rsc);
    CC_SAFE_RELEASE(m_pResource);
    m_pResource = rsc;
    CC_SAFE_RELEASE_NULL(m_pPages);
    HideMessage();
    // Empties the list at once, so that no rows of the previous resource stay visible while a
    // document loads or a message is shown.
    ShowPages({});
    if (!rsc)
        return false;
    switch (rsc->GetKind()) {
        case CBookRscBase::kDocument: {
            // A document still waiting for its upload is turned away with a message before any
            // pages are requested.
            if (rsc->needsUpload) {
                ShowMessage("@docpreview_noupload");
                return false;
            }
            if (GetFileTypeByExt(rsc->GetPath()) == kSwfType) {
                ShowMessage("@docpreview_notsupport");
                return false;
            }
            ShowDocument();
            break;
        }
        case CBookRscBase::kImage:
        case CBookRscBase::kImageList:
        case CBookRscBase::kAudio:
        case CBookRscBase::kVideo:
            ShowPages(MakeControls());
            break;
        // A test has no preview, but it still counts as set: the message stands in the content
        // area, the header is built and the result is true.
        case CBookRscBase::kTest:
            ShowMessage("@docpreview_notsupport");
            break;
        default:
            return false;
    }
    BuildHeader();
    return true;
}

// Returns the rows for the current resource, which must not be null. Image lists and single
// pictures are turned into image controls directly; other kinds go through their content JSON.
// Whatever can't be made is left out, so the result may be empty and the list then stays blank.
std::vector<CLCBase*> CClassRscPreview::MakeControls() {
    std::vector<CLCBase*> controls;
    const float width = getContentSize().width;
    if (auto* list = dynamic_cast<CBookRscImageList*>(m_pResource)) {
        for (const CBookRscImageInfo& image : list->images) {
            if (CLCImage* control = MakeImage(image.rsc, image.width, image.height))
                controls.push_back(control);
        }
        return controls;
    }
    // A picture shows as a page of its own, with its bar.
    if (auto* picture = dynamic_cast<CBookRscImage*>(m_pResource)) {
        if (CLCImage* control = MakeImage(picture->image.rsc, picture->image.width, picture->image.height))
            controls.push_back(control);
        return controls;
    }
    vqJson content;
    if (!m_pResource->ToContentJson(content))
        return controls;
    CLCBase* control = CLCBase::CreateFromJson(&content, width);
    if (!control)
        return controls;
    // Of the controls made from JSON, only a video is given the resource's shown name as its
    // caption.
    if (control->typeCode == kVideoType)
        control->SetCaption(m_pResource->GetShownName().c_str(), false, 0, control->captionColor);
    controls.push_back(control);
    return controls;
}

CLCImage* CClassRscPreview::MakeImage(const std::string& address, int width, int height) const {
    CLCImage* image = CLCImage::create();
    if (!image || !image->Setup(address.c_str(), width, height, getContentSize().width))
        return nullptr;
    return image;
}

void CClassRscPreview::ShowDocument() {
    m_pPages = vqDocPreviewPages::create();
    if (!m_pPages)
        return;
    m_pPages->retain();
    // The box goes up before Start(), so that OnDocumentPages() takes it down again even if it is
    // called from within Start().
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    m_pPages->Start(m_pResource->GetPath(),
                    [this](const std::vector<vqDocPreviewPages::Page>& pages, const std::string& message) {
                        OnDocumentPages(pages, message);
                    });
}

void CClassRscPreview::OnDocumentPages(const std::vector<vqDocPreviewPages::Page>& pages,
                                       const std::string& message) {
    GetDialogServices().HideWaitingBox();
    // A message means the pages could not be had: it is shown instead of them, and any pages
    // passed along are ignored.
    if (!message.empty()) {
        ShowMessage(message.c_str());
        return;
    }
    std::vector<CLCBase*> controls;
    for (const vqDocPreviewPages::Page& page : pages) {
        // A page whose image can't be set up is skipped and not counted: of three pages with one
        // failing, the bars read 1/2 and 2/2.
        if (CLCImage* image = MakeImage(page.file, page.width, page.height))
            controls.push_back(image);
    }
    ShowPages(controls);
}

void CClassRscPreview::ShowPages(const std::vector<CLCBase*>& controls) {
    m_pContent->RemoveAllCells();
    // The bars are rows of the list and are not retained here, so the pointers are dropped
    // together with the cells.
    m_pageBars.clear();
    const CCSize view = m_pContent->getViewSize();
    // A lone control that isn't a picture, such as a video, is centred vertically by a white row
    // above it. In a view 800 high, a control of 300 gets a spacer of 250. A control as high as
    // the view or higher gets none.
    if (controls.size() == 1 && controls[0]->typeCode != CLCImage::kTypeCode) {
        CLCBase* lone = controls[0];
        // Built early because its height is only reliable after the build, and the spacer depends
        // on it.
        lone->Build();
        const float height = lone->getContentSize().height;
        if (height < view.height) {
            CLCEmpty* spacer = CLCEmpty::CreateSeparator((view.height - height) / 2, ccc3(255, 255, 255));
            spacer->Init((view.height - height) / 2, view.width);
            AddRow(spacer);
        }
    }
    // The pictures are counted beforehand because each bar, from the first one on, shows the
    // total.
    int images = 0;
    for (CLCBase* control : controls)
        images += control->typeCode == CLCImage::kTypeCode ? 1 : 0;
    int page = 0;
    for (CLCBase* control : controls) {
        AddRow(control);
        // The bar directly follows its picture. Controls of other types get no bar and don't
        // advance the page number.
        if (control->typeCode == CLCImage::kTypeCode)
            AddRow(MakePageBar(static_cast<CLCImage*>(control), ++page, images));
    }
    m_pContent->Reload();
    m_pContent->ScrollToBeginning(false);
}

void CClassRscPreview::AddRow(CLCBase* control) {
    // MakePageBar() can return null; the picture then simply stands without a bar.
    if (!control)
        return;
    Touchable(control);
    // Rows touch each other, so that a bar appears attached to the picture above it.
    control->gap = 0;
    control->allowNoGap = true;
    m_pContent->AddNode(control);
}

CLCNodeContainer* CClassRscPreview::MakePageBar(CLCImage* image, int page, int count) {
    CLCNodeContainer* bar = CLCNodeContainer::create();
    if (!bar)
        return nullptr;
    // The bar remembers its picture by a plain pointer. That holds because both are rows of the
    // same list and are removed together.
    bar->setUserData(image);
    // Page and count share the tag, so that the bar can be filled again later: page 3 of 12 gives
    // 12003, from which % 1000 returns 3 and / 1000 returns 12. This needs page numbers below
    // 1000.
    bar->setTag(count * kPageValueBase + page);
    bar->event.SetHandler(this, event_selector(CClassRscPreview::OnPageBarEvent), nullptr);
    FillPageBar(bar, image, page, count);
    m_pageBars.push_back(bar);
    return bar;
}

void CClassRscPreview::FillPageBar(CLCNodeContainer* bar, CLCImage* image, int page, int count) {
    // The same bar is filled at first and again after each change of its favourite state, so its
    // old contents have to be cleared here.
    bar->ResetBeforeInit();
    bar->layerColor = kPageBarColour;
    const float icon = 1.2f * Font(35);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", page, count);
    const float gap = CLCBase::GetDefaultGap() / 2;
    // The label has to stay the first entry, because PageBarText() reads the entry at index 0.
    bar->AddLabel(text, kMessageColour, 0, gap, Font(30));
    CBookRscSelectLayer* picker = Picker();
    // Without a picker the page is shown as not being a favourite.
    const bool favourite = picker && picker->IsFavourite(image->path.c_str());
    // The id given with each icon is what OnPageBarEvent() receives in p2 when the icon is tapped.
    bar->AddNode(Icon(favourite ? "images/ico/favorite2.png" : "images/ico/favorite1.png", icon),
                 kPageFavourite, 2, 1, gap);
    bar->AddNode(Icon("ui/teachtool/ico/save.png", icon), kPageSave, 2, 1, gap);
    bar->SetLayoutWidth(getContentSize().width);
    bar->Build();
}

bool CClassRscPreview::OnPageBarEvent(int id, void* p1, void* p2, void*) {
    auto* bar = static_cast<CLCNodeContainer*>(p1);
    auto* image = bar ? static_cast<CLCImage*>(bar->getUserData()) : nullptr;
    CBookRscSelectLayer* picker = Picker();
    if (id != CLCNodeContainer::kEventNodeTapped || !image || !picker)
        return false;
    const int button = static_cast<int>(reinterpret_cast<intptr_t>(p2));
    if (button == kPageFavourite) {
        // A page of a document or image list isn't a resource of its own, so one is made from the
        // picture's address and size. It takes over the origin of the resource shown.
        CBookRscImage* page = CBookRscImage::create();
        page->SetOrigin(m_pResource ? m_pResource->GetOrigin() : nullptr);
        page->image.rsc = image->path;
        page->image.width = image->imageWidth;
        page->image.height = image->imageHeight;
        picker->ToggleFavorite(page);
        // Filled again after the toggle, because the icon is chosen by asking the picker for the
        // present state. The new layout must follow, since the row was rebuilt.
        FillPageBar(bar, image, bar->getTag() % kPageValueBase, bar->getTag() / kPageValueBase);
        m_pContent->Relayout(0);
    } else if (button == kPageSave) {
        picker->DownloadAddress(image->path);
    }
    // A tap elsewhere on the bar, for example on the page number, also counts as handled.
    return true;
}

void CClassRscPreview::UpdatePageFavorite(CBookRscBase* rsc) {
    CBookRscSelectLayer* picker = Picker();
    // Deals only with a favourite that has been removed: while the picker still lists the address,
    // nothing is changed.
    if (!rsc || !rsc->GetPath() || !picker || picker->IsFavourite(rsc->GetPath()))
        return;
    for (CLCNodeContainer* bar : m_pageBars) {
        auto* image = static_cast<CLCImage*>(bar->getUserData());
        // Addresses are compared without regard to case, and only the first bar that matches is
        // updated.
        if (!SameAddress(image->path, rsc->GetPath()))
            continue;
        FillPageBar(bar, image, bar->getTag() % kPageValueBase, bar->getTag() / kPageValueBase);
        m_pContent->Relayout(0);
        return;
    }
}

std::vector<CLCNodeContainer*> CClassRscPreview::GetPageBars() const {
    return m_pageBars;
}

// Gives the "page/count" text of a bar that FillPageBar() has filled; an entry without a label
// gives an empty string.
std::string CClassRscPreview::PageBarText(CLCNodeContainer* bar) {
    auto* info = static_cast<CNodeContainerInfo*>(bar->GetEntries()->objectAtIndex(0));
    auto* label = dynamic_cast<CCLabelTTF*>(info->node);
    return label ? label->getString() : std::string();
}

void CClassRscPreview::ForgetHeaderTexts() {
    if (CDynaTextMng* texts = CDynaTextMng::Registered()) {
        texts->Forget(&m_strPlace);
        texts->Forget(&m_strUploader);
    }
    // Cleared along with the bindings, since the labels belong to the header that is about to go.
    // FitHeaderTexts() skips null labels.
    m_pPlaceLabel = nullptr;
    m_pUploaderLabel = nullptr;
}

// Needs m_fHeaderTextWidth to be set beforehand, as both the column's size and the cutting of the
// lines depend on it.
CCNode* CClassRscPreview::MakeHeaderTexts(float height) {
    CCNode* column = CCNode::create();
    column->setContentSize(CCSize(m_fHeaderTextWidth, height));
    m_strPlace = UploaderPlace();
    m_strUploader = UploaderLine();
    const float font = Font(24);
    m_pPlaceLabel = CCLabelTTF::create("", "宋体", font);
    m_pUploaderLabel = CCLabelTTF::create("", "宋体", font);
    int row = 0;
    for (CCLabelTTF* label : {m_pPlaceLabel, m_pUploaderLabel}) {
        label->setColor(kHeaderTextColour);
        label->setAnchorPoint(ccp(0, 0.5f));
        // The y axis points up, so the place at 0.73 of the height stands above the uploader at
        // 0.27: in a column 100 high, at 73 and 27.
        label->setPosition(ccp(0, height * (row++ ? 0.27f : 0.73f)));
        column->addChild(label);
    }
    if (CDynaTextMng* texts = CDynaTextMng::Registered()) {
        // The strings are bound by address, so they have to be members that outlive the call. When
        // a callback runs, both lines are cut again from the strings as they are then.
        texts->BindText(&m_strPlace, [this] { FitHeaderTexts(); });
        texts->BindText(&m_strUploader, [this] { FitHeaderTexts(); });
    }
    // Also called directly, so that the labels have text before any callback and even when no text
    // manager is registered.
    FitHeaderTexts();
    return column;
}

void CClassRscPreview::FitHeaderTexts() {
    const float font = Font(24);
    const std::pair<CCLabelTTF*, const std::string*> lines[] = {{m_pPlaceLabel, &m_strPlace},
                                                                {m_pUploaderLabel, &m_strUploader}};
    for (const auto& [label, text] : lines) {
        if (!label)
            continue;
        // This label serves only to work out the shortened text. The label in the header stays the
        // same node, so a changed name doesn't require the row to be rebuilt. If it can't be made,
        // the full text is used.
        CCLabelTTF* fitted = CreateEllipsisLabel(text->c_str(), false, font, m_fHeaderTextWidth);
        label->setString(fitted ? fitted->getString() : text->c_str());
    }
}

bool CClassRscPreview::BuildHeader() {
    // Has to happen before the old header is removed, so that no callback reaches labels that are
    // gone.
    ForgetHeaderTexts();
    if (m_pHeader)
        m_pHeader->removeFromParent();
    m_pHeader = nullptr;
    m_pHeaderRow = nullptr;
    const CCSize size = getContentSize();
    CBookRscMainInfo* origin = m_pResource ? m_pResource->GetOrigin() : nullptr;
    // Without an origin there is no uploader to name: the header is left out and the list takes
    // the whole area.
    if (!origin) {
        m_pContent->setViewSize(size);
        m_pContent->setPosition(CCPointZero);
        return true;
    }
    const float font = Font(30);
    float height = 4 * font;
    const float line = std::max(1.0f, 2 * GetScreenStateServices().GetFontScale());
    const float icon = height - 1.125f * CLCBase::GetDefaultGap() - line;
    m_pHeader = CCLayerColor::create(ccc4(kHeaderColour.r, kHeaderColour.g, kHeaderColour.b, 255), size.width,
                                     height);
    m_pHeader->setPosition(ccp(0, size.height - height));
    addChild(m_pHeader);

    m_pHeaderRow = CLCNodeContainer::create();
    m_pHeaderRow->layerColor = kHeaderColour;
    CLCImage* logo = CLCImage::create();
    logo->setContentSize(CCSize(icon, icon));
    logo->SetUserLogo(origin->authorId, false);
    const float gap = CLCBase::GetDefaultGap() / 4;
    m_pHeaderRow->AddNode(logo, 0, 0, 1, gap);
    std::vector<vqRscDownloadItem> files;
    // Downloading to a folder is offered only when the resource has files to download and the
    // download history has no entry for its path.
    const bool offerFolder =
        m_pResource->CollectDownloads(&files) && !CRscDownloadHistroyMng::Get().Find(m_pResource->GetPath());
    // What the icons leave: the place over the uploader and date, each one line cut to fit, so that long
    // names never reach the icons.
    const int icons = offerFolder ? 3 : 2;
    // Tap targets no smaller than a line of text.
    const float action = std::max(icon / 2, 1.4f * Font(24));
    // A first estimate, needed before the row can be built: what the logo, the action icons, the
    // gaps and the line leave over, but never less than the logo's side. It is corrected below
    // once the icons have their positions.
    m_fHeaderTextWidth =
        std::max(icon, size.width - icon - static_cast<float>(icons) * (action + gap) - 4 * gap - line);
    CCNode* texts = m_pHeaderRow->AddNode(MakeHeaderTexts(std::max(icon, 2.8f * Font(24))), 0, 0, 1, gap);
    CBookRscSelectLayer* picker = Picker();
    const bool favourite = picker && picker->IsFavourite(m_pResource->GetPath());
    CCNode* firstIcon = m_pHeaderRow->AddNode(
        Icon(favourite ? "ui/teachtool/ico/favorite2.png" : "ui/teachtool/ico/favorite1.png", action),
        kHeaderFavourite, 2, 1, gap);
    if (offerFolder) {
        m_pHeaderRow->AddSeparator(action, kSpacerColour, gap);
        m_pHeaderRow->AddNode(Icon("ui/teachtool/ico/dirdl.png", action), kHeaderDownloadTo, 2, 1, gap);
    }
    m_pHeaderRow->AddNode(Icon("ui/teachtool/ico/open2.png", action), kHeaderOpen, 2, 1, gap);
    m_pHeaderRow->SetLayoutWidth(size.width);
    m_pHeaderRow->Build();
    if (texts && firstIcon) {
        // The texts end where the icons begin, whatever room the row's gaps took.
        const float room = firstIcon->boundingBox().getMinX() - texts->getPositionX() - gap;
        // The width is only ever narrowed here. An estimate of 400 with 360 up to the first icon
        // becomes 360, and the lines are cut again; with 420 it stays at 400.
        if (room > 0 && room < m_fHeaderTextWidth) {
            m_fHeaderTextWidth = room;
            FitHeaderTexts();
        }
    }
    Touchable(m_pHeaderRow);
    m_pHeaderRow->event.SetHandler(this, event_selector(CClassRscPreview::OnHeaderEvent), nullptr);
    // The header holds its whole row: a row taller than the usual height would cover the frame above.
    height = std::max(height, m_pHeaderRow->getContentSize().height);
    // The header was created with a provisional height. Size and position are set again together,
    // so that its top edge stays at the top of the preview.
    m_pHeader->setContentSize(CCSize(size.width, height));
    m_pHeader->setPosition(ccp(0, size.height - height));
    m_pHeaderRow->setPosition(ccp(0, (height - m_pHeaderRow->getContentSize().height) / 2));
    m_pHeader->addChild(m_pHeaderRow);

    // The list gets exactly what the header leaves: of a height of 800 with a header of 130, 670
    // remain.
    m_pContent->setViewSize(CCSize(size.width, size.height - height));
    m_pContent->setPosition(CCPointZero);
    return true;
}

std::string CClassRscPreview::UploaderPlace() const {
    // The origin is used unchecked: BuildHeader() comes here only when the resource has one.
    CBookRscMainInfo* origin = m_pResource->GetOrigin();
    CAreaInfo* area = GetSessionDataServices().GetArea(origin->areaId);
    std::string place;
    // An unknown area leaves the place empty, and the line may then hold just the school.
    // Otherwise the province's name is used if it is in the table, else the city's, else the
    // area's own name.
    if (area) {
        const int province = area->GetProvinceId();
        const bool named = std::find(std::begin(kProvinceNamed), std::end(kProvinceNamed), province) !=
                           std::end(kProvinceNamed);
        if (named)
            place = GetAreaName(province);
        else
            place = area->GetCityId() ? GetAreaName(area->GetCityId()) : area->m_strName;
    }
    if (origin->authorSchoolId)
        place += "#(G" + std::to_string(origin->authorSchoolId) + ")";
    return place;
}

std::string CClassRscPreview::UploaderLine() const {
    CBookRscMainInfo* origin = m_pResource->GetOrigin();
    std::string text = "#(U" + std::to_string(origin->authorId) + ")";
    // A time of zero or less counts as unknown, and the line then ends after the uploader.
    if (origin->recordTime > 0) {
        const time_t when = static_cast<time_t>(origin->recordTime);
        struct tm local {};
        localtime_r(&when, &local);
        char date[32];
        // tm_year counts from 1900 and tm_mon from 0: a tm_year of 124 is written as 24, and a
        // tm_mon of 2 as 03. The day is taken in the device's local time.
        std::snprintf(date, sizeof date, " %02d-%02d-%02d", local.tm_year % 100, local.tm_mon + 1,
                      local.tm_mday);
        text += date;
    }
    return text;
}

bool CClassRscPreview::OnHeaderEvent(int id, void*, void* p2, void*) {
    CBookRscSelectLayer* picker = Picker();
    if (id != CLCNodeContainer::kEventNodeTapped || !picker || !m_pResource)
        return false;
    switch (static_cast<int>(reinterpret_cast<intptr_t>(p2))) {
        case kHeaderFavourite:
            picker->ToggleFavorite(m_pResource);
            // The header is built anew because its favourite icon is chosen only while building.
            BuildHeader();
            break;
        case kHeaderOpen:
            // Opening and downloading to a folder use the same picker call and differ only in the
            // flag.
            picker->DownloadRsc(m_pResource, false);
            break;
        case kHeaderDownloadTo:
            picker->DownloadRsc(m_pResource, true);
            break;
        default:
            return false;
    }
    return true;
}
