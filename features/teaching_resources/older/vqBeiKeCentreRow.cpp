/*
 * Builds the widgets that present one record in the resource centre and adds them to the record's
 * list view. Append drives it all: the Add methods push widgets onto m_rows in display order, and
 * a final loop gives each its owner, position, width and margins before building and adding it.
 * Taps go to handlers on the record, not to this object. Kinds and user ids travel inside the
 * click lists as item data, which KindAt and UserAt read back. m_rows is not cleared, so one
 * object serves one Append.
 */
#include "features/teaching_resources/older/vqBeiKeCentreRow.h"

#include "app/public/vqAppSettings.h"
#include "app/public/vqRscRowParts.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

const ccColor3B kLinkColour = {64, 64, 255};
const ccColor3B kKindTextColour = {33, 33, 33};
constexpr int kMaxKindRows = 2;
constexpr int kTreeCourses = 10010000;
constexpr int kOlderHomework = 3;
constexpr int kOlderVideo = 4;
constexpr float kLargestPicture = 20000;

struct KindIcon {
    int kind;
    const char* icon;
};

// The order here is the order of the icons in the row, whatever the values of the bits.
constexpr KindIcon kKindIcons[] = {
    {0x20000, "images/ico/beike.png"}, {16, "images/ico/jiaoan.png"},      {32, "images/ico/kejian.png"},
    {64, "images/ico/sucai.png"},      {128, "images/ico/yuxi.png"},       {256, "images/ico/zuoye.png"},
    {2048, "images/ico/shijuan.png"},  {4096, "images/ico/liti.png"},      {512, "images/ico/weike.png"},
    {1024, "images/ico/luke.png"},     {0x4000, "images/ico/suitang.png"}, {0x8000, "images/ico/fansi.png"},
};

float F30() {
    return static_cast<float>(StdFontSize(30));
}

float F40() {
    return static_cast<float>(StdFontSize(40));
}

// User id 0 gives an empty name without asking the name service.
std::string NameOf(int userId) {
    return userId ? GetNameServices().GetDisplayName(userId, false, true, nullptr) : std::string();
}

bool IsInternal() {
    vqJson* settings = vqApp::GetShareSettings();
    return settings && settings->getChildInt("setting", "internal", 0) != 0;
}

// The number itself is stored in the pointer, so there is nothing to free and the pointer must not
// be followed.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// Reverses AsData. A null list or a row out of range gives 0, the same answer as an item stored
// without data.
int DataOf(CLCClickList* list, int row) {
    return list && row >= 0 && row < list->GetItemCount()
               ? static_cast<int>(reinterpret_cast<intptr_t>(list->GetItemData(row)))
               : 0;
}

// Counts only bits found in the icon table: 48 is 16 + 32 and gives 2, while a bit without an icon
// adds nothing.
int CountKinds(int type) {
    int count = 0;
    for (const KindIcon& kind : kKindIcons)
        count += (type & kind.kind) != 0 ? 1 : 0;
    return count;
}

}  // namespace

// The record must not be null. Without a list view the width is 0 and Append gives up before it
// changes anything.
vqBeiKeCentreRow::vqBeiKeCentreRow(CBeiKeInfo* record)
    : m_record(record), m_width(record->listView ? record->listView->getViewSize().width : 0) {}

bool vqBeiKeCentreRow::Append(bool selectMode, bool useMode, int rowTag, int ordinal) {
    CListView* list = m_record->listView;
    if (!list)
        return false;
    // The older codes are plain numbers, not bits of the icon table: 3 and 4 would match no icon.
    // They are replaced in the record itself, before the kind lists and the links test its bits.
    if (m_record->template_type == kOlderHomework)
        m_record->template_type = 256;
    else if (m_record->template_type == kOlderVideo)
        m_record->template_type = 512;
    const int depth = NodeDepth(m_record, m_record->centreNode);
    CLCSelectKPBase* nodeLine =
        m_record->course > 0
            ? CLCSelectKPBase::Create("%s", m_record->course, F30(), m_record->book_version,
                                      m_record->node_vol, m_record->node_unit, m_record->node_section)
            : nullptr;
    // The levels the centre already names are left out of the start of the path.
    if (nodeLine)
        nodeLine->pathStartLevel = depth;
    // With an empty title TitleText falls back to the node path for these courses, so a node line
    // below it could repeat the same words.
    const bool titleIsPath =
        m_record->title.empty() && m_record->course > 0 && m_record->course < kTreeCourses;
    // A picture stands in for the title, except under the internal setting, which shows both.
    if (!HasPicture() || IsInternal())
        AddTitle(nodeLine, depth, ordinal);
    const bool pictured = AddPicture();
    if (ShowsVideo()) {
        if (CLCBase* video =
                vqRscRowParts::MakeVideo(m_record, m_width, event_selector(CBeiKeInfo::OnWholeTapped)))
            m_rows.push_back(video);
    }
    m_rows.push_back(vqRscRowParts::Gap(m_width));
    AddKindLists();
    // Below depth 3 the centre leaves enough of the node unnamed that the line is always shown.
    // From 3 on it appears only when neither a picture nor a path title stands for the record:
    // depth 3 with a picture gives no line, depth 3 with a title of its own gives one.
    if (nodeLine && (depth < 3 || (!pictured && !titleIsPath))) {
        m_rows.push_back(nodeLine);
        m_rows.push_back(vqRscRowParts::Gap(m_width));
    }
    AddAuthorList();
    vqRscRowParts::AppendStateRows(m_record, &m_rows, F30(), m_width);
    AddLinks(selectMode, useMode);
    m_rows.push_back(vqRscRowParts::ClosingBand());
    int position = 0;
    for (CLCBase* row : m_rows) {
        // In cocos2d the user object is retained while the user data is a bare pointer; the first
        // keeps the record alive as long as its widgets.
        row->setUserObject(m_record);
        row->setUserData(m_record);
        row->SetLayoutOrder(rowTag, position++, 0);
        row->SetLayoutWidth(m_width);
        // Margins and width have to be in place before Build lays the widget out.
        TightenGaps(row);
        row->Build();
        list->AddNode(row, rowTag);
    }
    // Comes last because it needs the kind list that AddKindLists stored in the record, by now
    // built and in the list view.
    m_record->PlaceRating();
    return true;
}

// Depth 0 means no centre node or another course; the same course alone gives 1. Each further
// match of version, volume and unit adds one, stopping at the first difference: equal version and
// volume but another unit gives 3, and all equal gives 4. The limit of 4 also keeps the index
// within the three-element arrays.
int vqBeiKeCentreRow::NodeDepth(const CBeiKeInfo* record, const CLCSelectKPBase* centreNode) {
    if (!centreNode || record->course <= 0 || record->course != centreNode->courseId)
        return 0;
    const int mine[] = {record->book_version, record->node_vol, record->node_unit};
    const int centre[] = {centreNode->versionId, centreNode->volumeId, centreNode->chapterId};
    int depth = 1;
    while (depth < 4 && mine[depth - 1] == centre[depth - 1])
        ++depth;
    return depth;
}

// Zero, negative and oversized measures are refused: 20000 passes, 20001 does not. AddPicture
// relies on these bounds when it converts the sizes to int.
bool vqBeiKeCentreRow::HasPicture() const {
    return !m_record->tiku_tu_i.empty() && m_record->tiku_tu_w > 0 && m_record->tiku_tu_h > 0 &&
           m_record->tiku_tu_w <= kLargestPicture && m_record->tiku_tu_h <= kLargestPicture;
}

// Tries the record's title, then the node path, then the author's name. Courses below kTreeCourses
// first ask for the path with at least 3, so depth 1 asks with 3 and depth 4 with 4; an empty
// answer is retried with 0. A null nodeLine passes through the cast as null and leads to the
// author.
std::string vqBeiKeCentreRow::TitleText(CLCSelectKPBase* nodeLine, int depth) const {
    if (!m_record->title.empty())
        return m_record->title;
    auto* path = dynamic_cast<CLCSelectKP*>(nodeLine);
    std::string text;
    if (path && m_record->course < kTreeCourses)
        text = path->GetPathText(std::max(depth, 3));
    if (text.empty() && path)
        text = path->GetPathText(0);
    return text.empty() ? NameOf(m_record->author) : text;
}

void vqBeiKeCentreRow::AddTitle(CLCSelectKPBase* nodeLine, int depth, int ordinal) {
    // Ordinals count from 0 and are shown from 1.
    const std::string text = std::to_string(ordinal + 1) + ": " + TitleText(nodeLine, depth);
    CLCTitle* title = CLCTitle::create();
    title->InitText(text.c_str(), F40(), 0, kLinkColour, m_width);
    title->multiLine = true;
    title->contentTouchable = true;
    title->event.SetHandler(m_record, event_selector(CBeiKeInfo::OnWholeTapped), nullptr);
    m_rows.push_back(title);
}

// The picture at its size within the row, a tap on it opening the resource.
bool vqBeiKeCentreRow::AddPicture() {
    if (!HasPicture())
        return false;
    vqJson picture;
    picture.setInt("type", CLCImage::kTypeCode);
    picture.setStdString("rsc", m_record->tiku_tu_i);
    picture.setInt("w", static_cast<int>(m_record->tiku_tu_w));
    picture.setInt("h", static_cast<int>(m_record->tiku_tu_h));
    CLCImage* image = CLCImage::create();
    // The width passed is capped by the row but never enlarged: in a row of 700, a picture of 300
    // passes 300 and one of 1200 passes 700. On failure no widget is added, and Append treats the
    // record as having no picture.
    if (!image->InitFromJson(&picture, std::min(m_width, m_record->tiku_tu_w)))
        return false;
    // The tap is meant for the resource, so the image's own viewer is turned off.
    image->openViewerOnImageTap = false;
    image->contentTouchable = true;
    image->event.SetHandler(m_record, event_selector(CBeiKeInfo::OnWholeTapped), nullptr);
    m_rows.push_back(image);
    return true;
}

// Without a type filter, or with one naming a single kind, the row shows the resource's video.
bool vqBeiKeCentreRow::ShowsVideo() const {
    if (m_record->video_id.empty())
        return false;
    if (m_record->showVideo || !m_record->typeFilter || m_record->typeFilter->GetItemCount() == 0)
        return true;
    // Only the filter's first item is read. A stored 0, or a combination such as 48, hides the
    // video; 16 alone shows it.
    const int chosen = DataOf(m_record->typeFilter, 0);
    return chosen != 0 && CountKinds(chosen) == 1;
}

// Each list passes itself as the handler's user data, so the handler can tell which of several
// lists was tapped.
CLCClickList* vqBeiKeCentreRow::NewClickList(int handlerKind) {
    CLCClickList* list = CLCClickList::create();
    list->Init(F30(), m_width);
    list->normalColor = kKindTextColour;
    if (handlerKind == 0)
        list->event.SetHandler(m_record, event_selector(CBeiKeInfo::OnKindClicked), list);
    else
        list->event.SetHandler(m_record, event_selector(CBeiKeInfo::OnAuthorRowEvent), list);
    return list;
}

// Kind icons two to a list; the last list closes with the download count and the score over the stars.
void vqBeiKeCentreRow::AddKindLists() {
    CLCClickList* list = NewClickList(0);
    for (const KindIcon& kind : kKindIcons) {
        if ((m_record->template_type & kind.kind) == 0)
            continue;
        // Checked before adding, so a new list starts only when a third icon needs it. Kinds 16 +
        // 32 + 64 give one list with two icons and a last one with the third, the downloads and
        // the score; no kinds at all still give a list with those two.
        if (list->GetItemCount() >= kMaxKindRows) {
            m_rows.push_back(list);
            list = NewClickList(0);
        }
        list->AddItem("", "", 1, AsData(kind.kind));
        list->SetItemIcon(list->GetItemCount() - 1, kind.icon, true);
    }
    const std::string downloads =
        std::string(GetRscString("@btntxt_download", "")) + ":" + FormatLargeCount(m_record->cnt_buy);
    // A count of 0 shows the "none" text, so no average is formed over zero ratings.
    const std::string score = m_record->cnt_score != 0
                                  ? FormatRatingAverage(m_record->sum_score, m_record->cnt_score)
                                  : std::string(GetRscString("@btntxt_common_none", ""));
    // These two items carry no data, so KindAt answers 0 for them.
    list->AddItem("", downloads.c_str(), 0, nullptr);
    list->AddItem("", (std::string(GetRscString("@btntxt_common_score", "")) + ":" + score).c_str(), 0,
                  nullptr);
    // Only the last list is remembered, the one that holds the score.
    m_record->kindList = list;
    m_rows.push_back(list);
    m_rows.push_back(vqRscRowParts::Gap(m_width));
}

// A name the centre does not already show opens that user's resources.
void vqBeiKeCentreRow::AddAuthorList() {
    CLCClickList* list = NewClickList(1);
    const auto addUser = [&](const std::string& caption, int userId, int64_t time) {
        const std::string text = caption + NameOf(userId) + "," + vqBeiKeCentreRow::DayText(time);
        list->AddItem("", text.c_str(), userId != m_record->centreUserId ? 1 : 0, AsData(userId));
    };
    addUser(std::string(GetRscString("@btntxt_create", "")) + ":", m_record->author, m_record->in_time);
    // A record never revised gets no reviser item; after two revisions the caption carries "(2):"
    // before the name.
    if (m_record->cnt_revise != 0) {
        const std::string caption = GetRscString("@btntxt_revise", "");
        addUser(caption + "(" + std::to_string(m_record->cnt_revise) + "):", m_record->revise_user_id,
                m_record->revise_time);
    }
    if (m_record->show_auditor && m_record->canSetTop)
        list->SetBackgroundSprite(CreateTopLabel(m_record->is_top), false, false);
    m_record->authorList = list;
    m_rows.push_back(list);
    m_rows.push_back(vqRscRowParts::Gap(m_width));
}

void vqBeiKeCentreRow::AddLinks(bool selectMode, bool useMode) {
    // Selecting takes precedence over using, and the use link needs the pack bit in the record's
    // type. At most one link is added.
    const bool use = !selectMode && useMode && (m_record->template_type & CBeiKeInfo::kPackKind) != 0;
    if (!selectMode && !use)
        return;
    CLCClickText* link =
        vqRscRowParts::MakeLink(selectMode ? "@rsc_select_this" : "@rsc_use_beike", F30(), m_width);
    link->event.SetHandler(
        m_record,
        selectMode ? event_selector(CRscInfo::OnSelectEvent) : event_selector(CBeiKeInfo::OnUseEvent),
        nullptr);
    m_rows.push_back(link);
}

int vqBeiKeCentreRow::KindAt(CLCClickList* list, int row) {
    return DataOf(list, row);
}

int vqBeiKeCentreRow::UserAt(CLCClickList* list, int row) {
    return DataOf(list, row);
}

// A spacer is as high as it was made: its margins would set the parts of one record far apart.
void vqBeiKeCentreRow::TightenGaps(CLCBase* row) {
    if (dynamic_cast<CLCEmpty*>(row)) {
        row->tbBorderGap = 0;
        return;
    }
    // With a default gap of 20, for example, both margins become 5.
    row->borderGap = kLineGapShare * CLCBase::GetDefaultGap();
    row->tbBorderGap = row->borderGap;
}

std::string vqBeiKeCentreRow::DayText(int64_t time) {
    // Starts empty, so a time of 0 or below returns an empty string.
    char date[kVqDateTextSize] = "";
    if (time > 0)
        vq_format_date_time(date, &time, false);
    return date;
}

// The text names what a tap will do, not the present state: a record on top gets the caption for
// clearing the mark.
CCLabelTTF* vqBeiKeCentreRow::CreateTopLabel(bool onTop) {
    return CCLabelTTF::create(GetRscString(onTop ? "@hw_show_disset_top" : "@hw_show_set_top", ""),
                              CLCBase::kControlFont, F30());
}
