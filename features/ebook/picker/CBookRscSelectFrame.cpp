/*
 * Stacks the picker's window from the bottom up: tool bar, separator, then the resource lists and
 * the preview side by side, and the title bar on top. Tapped tool buttons carry a command in their
 * tag and end in DoCommand, which confirms, cancels, uploads or searches. The layer's events come
 * back through OnLayerEvent, which rebuilds the tool bar for a new tab and passes a finished save
 * on to the opener. An upload on a web page sets a flag when the page reports a change, and the
 * lists are loaded again later, on entering the scene or from a scheduled check.
 */
#include "features/ebook/picker/CBookRscSelectFrame.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqShellServices.h"
#include "app/public/CGroupInfo.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCLayerGradient.h"
#include "engine/core/CCSprite.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/picker/CBookRscSelectLayer.h"
#include "features/ebook/preview/CClassRscPreview.h"
#include "features/ebook/picker/CBookRscSelectListView.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "app/public/vqAppEntry.h"
#include "runtime/vqWebViewServices.h"
#include "ui/common/vqLabelFitting.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

const ccColor3B kHintColour{80, 80, 80};
const ccColor3B kLineColour{241, 242, 244};
const ccColor3B kBodyBarColour{242, 242, 242};
constexpr int kTouchPriority = -80;
constexpr const char* kSearchSetting = "rsc_search_url";

float Font(float points) {
    return points * GetScreenStateServices().GetFontScale();
}

CCLabelTTF* Label(const char* text, float size, ccColor3B colour) {
    CCLabelTTF* label = CCLabelTTF::create(text, "宋体", size);
    if (label)
        label->setColor(colour);
    return label;
}

// The hint's sizes, largest first, in points.
constexpr float kHintPoints[] = {30, 25, 20};

// The widest run of the text a line cannot break: a word of Latin letters (other scripts break anywhere).
float LongestWordWidth(const std::string& text, float size) {
    // Cuts the text at spaces and measures each word made of ASCII bytes only; a word with a byte
    // above 0x7F, as in UTF-8 Chinese, is passed over. Without a word to measure the result is 0,
    // which fits a hint of any width.
    float widest = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        const bool latin = std::all_of(word.begin(), word.end(), [](char c) { return (c & 0x80) == 0; });
        if (latin && !word.empty()) {
            if (CCLabelTTF* label = Label(word.c_str(), size, kHintColour))
                widest = std::max(widest, label->getContentSize().width);
        }
        // After the last word end is the text's size, so start moves past it and the loop stops.
        start = end + 1;
    }
    return widest;
}

int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

CBookRscSelectFrame* CBookRscSelectFrame::create() {
    auto* frame = new CBookRscSelectFrame();
    if (!frame->init()) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

CBookRscSelectFrame::~CBookRscSelectFrame() {
    // The page event's callback holds a bare pointer to this frame, so it must be replaced before
    // the frame is gone.
    ListenForChanges(false);
    // The layer is a child and is released only after this body, by the base class. Its handler is
    // cleared first, so that nothing it still fires reaches a frame that is half destroyed.
    if (m_pSelectLayer)
        m_pSelectLayer->ClearHandler();
    if (m_pChapter)
        m_pChapter->release();
}

bool CBookRscSelectFrame::InitWithBook(CBookInfo* book, CBookPageInfo* page, CCSize size) {
    // A missing book or page ends here too, before anything is retained or built. The chapter is
    // kept because the search command needs its name later.
    CBookKPInfo* chapter = book && page ? book->FindChapterByPage(page->no) : nullptr;
    if (!chapter)
        return false;
    chapter->retain();
    m_pChapter = chapter;
    setContentSize(size);
    setColor(ccc3(255, 255, 255));
    setOpacity(255);
    EnsureTouchPriority(kTouchPriority);
    const float scale = GetScreenStateServices().GetDesignScale();
    const float gap = 40 * scale;

    CCLabelTTF* title = Label(GetRscString("@ctb_rsc_title"), Font(35), ccc3(255, 255, 255));
    const float titleHeight = (title ? title->getContentSize().height : Font(35)) + gap;
    CCLayerGradient* titleBar = CCLayerGradient::create(ccc4(63, 171, 235, 255), ccc4(105, 188, 254, 255));
    titleBar->setContentSize(CCSize(size.width, titleHeight));
    titleBar->setPosition(ccp(0, size.height - titleHeight));
    addChild(titleBar);
    if (title) {
        title->setPosition(ccp(size.width / 2, titleHeight / 2));
        titleBar->addChild(title);
    }

    // The bar's height is derived from the title's: with a design scale of 1 and a title bar of
    // 75, it is 60 + 75 = 135.
    m_fToolbarHeight = 1.5f * gap + titleHeight;
    const float line = std::max(1.0f, 2 * scale);
    CCLayerColor* separator =
        CCLayerColor::create(ccc4(kLineColour.r, kLineColour.g, kLineColour.b, 255), size.width, line);
    separator->setPosition(ccp(0, m_fToolbarHeight));
    addChild(separator);

    // What the two bars and the separator leave: a window 1000 high with the 75 and 135 above and
    // a line of 2 has 788 for the lists and the preview.
    const float bodyHeight = size.height - titleHeight - m_fToolbarHeight - line;
    // Both halves get the same width with the divider between them: a width of 1040 and a gap of
    // 40 give 500 each, and the preview starts at 540.
    const float half = (size.width - gap) / 2;
    m_pSelectLayer = CBookRscSelectLayer::create();
    if (!m_pSelectLayer || !m_pSelectLayer->InitWithBook(book, page, CCSize(half, bodyHeight)))
        return false;
    m_pSelectLayer->setPosition(ccp(0, m_fToolbarHeight + line));
    // Set after InitWithBook, so the tab switch the layer makes while it builds itself is not
    // heard here. BuildToolbar reads the current tab directly instead.
    m_pSelectLayer->SetHandler(this, event_selector(CBookRscSelectFrame::OnLayerEvent), nullptr);
    addChild(m_pSelectLayer);
    CCLayerColor* divider = CCLayerColor::create(
        ccc4(kBodyBarColour.r, kBodyBarColour.g, kBodyBarColour.b, 255), gap, bodyHeight);
    divider->setPosition(ccp(half, m_fToolbarHeight + line));
    addChild(divider);
    m_pPreview = CClassRscPreview::create();
    if (!m_pPreview || !m_pPreview->InitWithSize(CCSize(half, bodyHeight)))
        return false;
    m_pPreview->setPosition(ccp(half + gap, m_fToolbarHeight + line));
    addChild(m_pPreview);
    BuildToolbar();
    // Scheduled without an interval, so the check runs on each frame while the window is active.
    schedule(schedule_selector(CBookRscSelectFrame::CheckRefresh));
    return true;
}

void CBookRscSelectFrame::BuildToolbar() {
    // The old buttons are taken off the touch list while they still exist; removing the tool bar
    // below may free them.
    for (CCNode* tool : m_tools)
        RemoveTouchNode(tool);
    m_tools.clear();
    if (m_pToolbar)
        m_pToolbar->removeFromParent();
    m_pToolbar = CCLayer::create();
    m_pToolbar->setContentSize(CCSize(getContentSize().width, m_fToolbarHeight));
    addChild(m_pToolbar);
    const float gap = 40 * GetScreenStateServices().GetDesignScale();
    const int tab = m_pSelectLayer->GetCurrentTab();
    // The upload button appears only on these tabs, which is why the bar is built again after each
    // tab switch.
    const bool upload = (tab >= 1 && tab <= 9) || tab == 11;
    struct Tool {
        int command;
        const char* image;
        bool shown;
    };
    const Tool tools[] = {{kCancel, "ui/teachtool/ico/cancel.png", true},
                          {kOk, "ui/teachtool/ico/ok.png", true},
                          {kUpload, "ui/teachtool/ico/upload.png", upload},
                          {kSearch, "ui/teachtool/ico/search.png", true}};
    // Buttons are placed from the right edge inwards, so the table's first entry stands rightmost.
    // In a window 1000 wide with gaps of 40, cancel ends at 960; if it is drawn 80 wide, OK ends
    // at 840.
    float right = getContentSize().width - gap;
    const float iconHeight = 0.5f * m_fToolbarHeight;
    for (const Tool& tool : tools) {
        CCSprite* icon = tool.shown ? CCSprite::create(tool.image) : nullptr;
        // A hidden tool or one whose picture did not load takes no room: right stays where it is
        // and the next button moves up.
        if (!icon || icon->getContentSize().height <= 0)
            continue;
        icon->setScale(iconHeight / icon->getContentSize().height);
        icon->setAnchorPoint(ccp(1, 0.5f));
        icon->setPosition(ccp(right, m_fToolbarHeight / 2));
        icon->setTag(tool.command);
        m_pToolbar->addChild(icon);
        AddTouchNode(icon, this, touchnode_selector(CBookRscSelectFrame::OnToolNode), true);
        m_tools.push_back(icon);
        right -= icon->getContentSize().width * icon->getScale() + gap;
    }
    // The room is measured from the left gap to the last button's left edge, less one gap: right
    // already has the gap before the next button taken off, so with right at 600 and a gap of 40
    // the hint may be 560 wide.
    AddHint(gap, right - gap);
}

// The hint takes what the buttons leave: one line, else wrapped over the bar's height at the largest size
// at which no word has to break; without room for that it stays out rather than show as a column of
// letters.
void CBookRscSelectFrame::AddHint(float left, float room) {
    const char* text = GetMsgString("@ctb_rsc_hint");
    if (room <= 0 || !text || !*text)
        return;
    CCLabelTTF* hint = Label(text, Font(kHintPoints[0]), kHintColour);
    if (hint && hint->getContentSize().width > room) {
        hint = nullptr;
        for (float points : kHintPoints) {
            // Skips a size at which the longest word alone is wider than the room, since wrapping
            // would have to cut that word.
            if (LongestWordWidth(text, Font(points)) > room)
                continue;
            CCLabelTTF* wrapped =
                CreateHeightLimitedLabel(text, Font(points), 0, nullptr, room, m_fToolbarHeight);
            // The label is limited in height, so its string is compared with the whole text: a
            // label that holds something else is turned down and the next smaller size is tried.
            if (wrapped && wrapped->getString() == std::string(text)) {
                hint = wrapped;
                hint->setColor(kHintColour);
                break;
            }
        }
    }
    if (!hint)
        return;
    hint->setAnchorPoint(ccp(0, 0.5f));
    hint->setPosition(ccp(left, m_fToolbarHeight / 2));
    m_pToolbar->addChild(hint);
}

CCNode* CBookRscSelectFrame::GetToolButton(int command) const {
    for (CCNode* tool : m_tools) {
        if (tool->getTag() == command)
            return tool;
    }
    return nullptr;
}

void CBookRscSelectFrame::OnToolNode(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped)
        DoCommand(node->getTag());
}

std::string CBookRscSelectFrame::UploadPageUri() const {
    const int tab = m_pSelectLayer->GetCurrentTab();
    const uint64_t index = m_pSelectLayer->GetIndexId();
    // Large enough for either address: a 64-bit index has at most 20 digits, and the fixed parts
    // with the other numbers come to about 80 characters.
    char uri[256];
    if (tab == CBookRscSelectLayer::kTabOwnPreparation || tab == CBookRscSelectLayer::kTabSchoolPreparation) {
        std::snprintf(uri, sizeof uri,
                      "vqshell://vqapp?appid=%d&_reactParam=/Home/{\"index_id\":%" PRIu64
                      ",\"QueryType\":%d}",
                      kPreparationApp, index, tab == CBookRscSelectLayer::kTabOwnPreparation ? 0 : 1);
        return uri;
    }
    // Without a school record the area ids below stay 0, and the tabs from the school's upwards
    // get no address at all.
    CGroupInfo* school = CBookRscSelectLayer::GetSchoolZone();
    const int schoolId = school ? school->m_nZoneId : 0;
    int areaType = 0, areaId = 0;
    switch (tab) {
        case CBookRscSelectLayer::kTabRecommended:
            areaType = 3;
            break;
        case CBookRscSelectLayer::kTabOwn:
            areaType = 4;
            areaId = SignedInUserId();
            break;
        case CBookRscSelectLayer::kTabSchool:
            areaType = 1;
            areaId = schoolId;
            break;
        case CBookRscSelectLayer::kTabCounty:
            areaType = 7;
            areaId = school ? school->m_nCounty : 0;
            break;
        case CBookRscSelectLayer::kTabCity:
            areaType = 6;
            areaId = school ? school->m_nCity : 0;
            break;
        case CBookRscSelectLayer::kTabProvince:
            areaType = 5;
            areaId = school ? school->m_nProvince : 0;
            break;
        // The selected and favourite tabs end here with an empty address; DoCommand handles their
        // upload before it asks for one.
        default:
            return "";
    }
    // The school's, county's, city's and province's shares belong to a school.
    if (tab >= CBookRscSelectLayer::kTabSchool && !school)
        return "";
    std::snprintf(uri, sizeof uri,
                  "vqshell://vqapp?appid=%d&_reactParam=/?startindex=%" PRIu64 ":areatype=%d:areaid=%d",
                  kSharingApp, index, areaType, areaId);
    return uri;
}

// Returns whether the command was carried out. An unknown command, an upload without an address
// and a page that could not be started give false.
bool CBookRscSelectFrame::DoCommand(int command) {
    switch (command) {
        case kOk:
            m_pSelectLayer->Confirm();
            return true;
        case kCancel:
            Fire(kCancelled, this, nullptr);
            return true;
        case kUpload: {
            const int tab = m_pSelectLayer->GetCurrentTab();
            // These two tabs take new resources in the picker itself, through the list's popup of
            // kinds, so no web page is opened and no listening starts.
            if (tab == CBookRscSelectLayer::kTabSelected || tab == CBookRscSelectLayer::kTabFavourites) {
                CBookRscSelectListView* list = m_pSelectLayer->FindTabList(tab);
                return list && list->ShowUploadKindPopup();
            }
            const std::string uri = UploadPageUri();
            if (uri.empty())
                return false;
            // Listening starts before the page opens, so a report cannot come in unheard.
            ListenForChanges(true);
            return GetShellServices().RunURI(uri.c_str());
        }
        case kSearch: {
            // The search page is the deployment's: without one the user hears why nothing opens.
            vqJson* settings = vqApp::GetShareSettings();
            std::string address = settings ? settings->getChildString("setting", kSearchSetting, "") : "";
            if (address.empty()) {
                vqAppEntryFactories::TellNotInThisVersion(GetRscString("@rsc_search", ""));
                return true;
            }
            // The chapter's name is encoded and put straight at the end, so the configured address
            // must stop where the search text belongs, for example after an equals sign.
            address += vq_url_encode(m_pChapter->name, true);
            return GetShellServices().RunURI(address.c_str());
        }
        default:
            return false;
    }
}

void CBookRscSelectFrame::ListenForChanges(bool on) {
    // Switching off without having switched on does nothing, so a frame that never listened does
    // not disturb the page event's listener.
    if (!on && !m_bListening)
        return;
    m_bListening = on;
    if (!on) {
        GetWebViewServices().ListenToPageEvent(kChangedEvent, {});
        return;
    }
    GetWebViewServices().ListenToPageEvent(kChangedEvent, [this](int64_t, vqJson*) {
        // Only notes the report. The lists are not touched here, because the web page may still
        // cover the picker.
        m_bRefresh = true;
        return std::string("{}");
    });
}

void CBookRscSelectFrame::ConsumeRefresh() {
    // Listening ends even when nothing was reported; the next upload starts it again.
    ListenForChanges(false);
    if (!m_bRefresh)
        return;
    m_bRefresh = false;
    // The lists filled from the server are all marked, but only the one on show is reloaded now.
    // The flag was cleared first, so one report leads to one reload.
    m_pSelectLayer->MarkAreaListsDirty();
    if (CBookRscSelectListView* list = m_pSelectLayer->FindTabList(m_pSelectLayer->GetCurrentTab()))
        list->ReloadIfDirty();
}

void CBookRscSelectFrame::onEnter() {
    // Covers the return from another scene. On the first entry nothing is listening and no report
    // is waiting, so the call does nothing.
    ConsumeRefresh();
    CTouchLayerColor::onEnter();
}

void CBookRscSelectFrame::CheckRefresh(float) {
    // Web pages open over the window without leaving the scene: their report is taken when they are gone.
    if (m_bRefresh && !GetWebViewServices().WebViewCoversWindow())
        ConsumeRefresh();
}

bool CBookRscSelectFrame::OnLayerEvent(int id, void*, void*, void*) {
    switch (id) {
        case CBookRscSelectLayer::kSaved:
            Fire(kSaved, this, nullptr);
            return true;
        // A failed save is taken note of but not passed on, so the opener hears nothing and the
        // picker stays open with its ticks.
        case CBookRscSelectLayer::kSaveFailed:
            return true;
        case CBookRscSelectLayer::kTabSwitched:
            // Before the first tool bar exists there is nothing to rebuild; InitWithBook builds it
            // once the layer and the preview are in place.
            if (m_pToolbar)
                BuildToolbar();
            return true;
        default:
            return false;
    }
}
