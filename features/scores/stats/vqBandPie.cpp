/*
 * Shows how an exam's or subject's scores spread over bands, as a pie in the panel and a legend
 * row in the list. LoadBandSettings takes the bands from the cache, else from the server's saved
 * record, else from defaults. RequestBandCounts then asks for the students per band, and its reply
 * is merged into m_settings, cached and drawn. Saving in the settings menu joins this path at the
 * counts. Requests carry m_loadNumber as user data, so that replies belonging to an earlier load
 * or save are not applied.
 */
#include "features/scores/stats/vqStatisticSections.h"
#include "features/scores/stats/vqBandPie.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "features/scores/stats/vqPieChartSetting.h"
#include "features/scores/stats/vqScoreBandPie.h"
#include "features/scores/vqScoreBands.h"
#include "features/scores/vqScoreCache.h"
#include "features/scores/vqScoreQueryHelper.h"
#include "features/scores/vqScoreService.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqChart.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kBold = 700;
constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};

// The first object of the array whose "id" is id.
vqJson* EntryOf(vqJson* holder, const char* key, int id) {
    // A null holder yields null, so lookups can be chained: an exam that is not cached simply has
    // no subject entry.
    std::vector<vqJsonNode*>* entries = holder ? holder->getArray(key) : nullptr;
    for (size_t i = 0; entries && i < entries->size(); ++i) {
        vqJson* entry = (*entries)[i]->kind == vqJsonNode::kObject ? (*entries)[i]->getObject() : nullptr;
        if (entry && entry->getInt("id", 0) == id)
            return entry;
    }
    return nullptr;
}

// An entry alone does not mean its bands are known: StoreInCache may have made the exam's entry
// just to hold a subject.
bool HasBands(vqJson* settings) {
    std::vector<vqJsonNode*>* sections = settings ? settings->getArray("sections") : nullptr;
    return sections && !sections->empty();
}

}  // namespace

// Returns null unless the panel's area and notice and the template's label and square are found,
// since drawing looks these up later without a way to report a failure.
vqBandPie* vqBandPie::create(CLCListView* list, CLCBase* piePanel, CLCBase* legendTemplate) {
    CLCBase* area = piePanel ? piePanel->FindByName("Panel_85") : nullptr;
    auto* notice = piePanel ? dynamic_cast<CLCText*>(piePanel->FindByName("Label_26")) : nullptr;
    if (!list || !area || !notice || !legendTemplate || !legendTemplate->FindByName("Label_169_0_0_1") ||
        !legendTemplate->FindByName("Panel_42_4"))
        return nullptr;
    auto* pie = new vqBandPie();
    pie->m_list = list;
    pie->m_piePanel = piePanel;
    pie->m_pieArea = area;
    pie->m_notice = notice;
    pie->m_legendTemplate = legendTemplate;
    // The template is cloned for each new legend, so the pie keeps its own reference until the
    // destructor.
    legendTemplate->retain();
    // The area starts transparent and the notice hidden, so neither shows before DrawPieChart has
    // decided between them.
    area->setOpacity(0);
    notice->setVisible(false);
    // The caller has to retain the pie to keep it past the current autorelease pool.
    pie->autorelease();
    return pie;
}

vqBandPie::~vqBandPie() {
    m_legendTemplate->release();
    // The legend has a reference of the pie's own, apart from the list's, and is null when none is
    // shown.
    if (m_legend)
        m_legend->release();
}

void vqBandPie::LoadBandSettings(const Scope& scope) {
    m_scope = scope;
    m_cache = vqScoreQueryHelper::sharedCache();
    if (!m_cache)
        return;
    // Raised before anything is requested, so that replies still on their way for the previous
    // scope no longer match.
    ++m_loadNumber;
    // Cached bands spare the request for the saved record, but the counts are asked for again.
    if (FindCacheEntry()) {
        RequestBandCounts();
        return;
    }
    RequestSavedBands();
}

bool vqBandPie::FindCacheEntry() {
    vqJson* exam = EntryOf(m_cache->document(), "piechart", m_scope.examId);
    // Subject 0 stands for the whole exam, whose bands lie on the exam's entry itself; a subject's
    // entry lies in that entry's "subjects".
    vqJson* entry = m_scope.subjectId ? EntryOf(exam, "subjects", m_scope.subjectId) : exam;
    if (!HasBands(entry))
        return false;
    // A copy, so that changes to the settings reach the cache only through StoreInCache.
    m_settings.reset(entry->clone());
    return true;
}

void vqBandPie::RequestSavedBands() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // False means that no reply is to be waited for, so the defaults take over at once and no
    // waiting box is opened. Without a logged-in user the id sent is 0.
    if (!vqScoreService::RequestSavedBands(user ? user->m_nUserID : 0, m_scope.examId, m_scope.subjectId,
                                           this, httpresponse_selector(vqBandPie::OnSavedBandsReply),
                                           vqStatisticSections::AsData(m_loadNumber))) {
        UseDefaults();
        RequestBandCounts();
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

void vqBandPie::OnSavedBandsReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    // Done before the load number is compared: a reply that came too late must still take down the
    // box its request put up.
    GetDialogServices().HideWaitingBox();
    if (vqStatisticSections::FromData(userData) == m_loadNumber) {
        // The record is itself JSON text inside the reply, so it is parsed a second time on its
        // own. A failed reply, an empty record, unreadable text or a record without bands all lead
        // to the defaults.
        const char* record = reply ? reply->getChildString("v", "record", "") : "";
        auto saved = std::make_unique<vqJson>();
        if (record && *record && saved->parse(record) && HasBands(saved.get())) {
            // The id is set to the one the cache is searched by, whatever the record holds;
            // otherwise FindCacheEntry could miss a stored subject.
            saved->setInt("id", m_scope.subjectId ? m_scope.subjectId : m_scope.examId);
            m_settings = std::move(saved);
        } else {
            UseDefaults();
        }
        RequestBandCounts();
    }
}

void vqBandPie::UseDefaults() {
    // The full mark for the default bands depends on whether a single subject or the whole exam is
    // shown.
    const vqScoreBands::Scope scope =
        m_scope.subjectId ? vqScoreBands::Scope::Subject : vqScoreBands::Scope::WholeExam;
    const int fullMark = vqScoreBands::FullMark(m_scope.total, m_scope.classHigh, m_scope.gradeHigh, scope);
    m_settings = vqScoreBands::MakeDefault(m_scope.subjectId ? m_scope.subjectId : m_scope.examId, fullMark);
    // Defaults are cached at once, whereas a saved record is cached after its counts have been
    // applied.
    StoreInCache();
}

// Writes m_settings under the exam's entry of "piechart". Whole-exam bands are copied onto that
// entry, while a subject's settings replace its entry in "subjects". What goes in is cloned, so
// m_settings stays separate from the cache.
void vqBandPie::StoreInCache() {
    if (!m_cache || !m_settings)
        return;
    vqJson* document = m_cache->document();
    vqJson* exam = EntryOf(document, "piechart", m_scope.examId);
    if (!exam) {
        if (!document->getArray("piechart"))
            document->setEmptyArray("piechart");
        // The new entry has just its id at first; the branches below add the bands and go on using
        // it after it has joined the array.
        auto* entry = new vqJson();
        entry->setInt("id", m_scope.examId);
        document->appendObjectToArray("piechart", entry, true);
        exam = entry;
    }
    if (!m_scope.subjectId) {
        // The whole exam's entry keeps the subjects' entries beside its own bands.
        exam->remove("sections", true);
        exam->setEmptyArray("sections");
        std::vector<vqJsonNode*>* sections = m_settings->getArray("sections");
        for (size_t i = 0; sections && i < sections->size(); ++i)
            if (vqJson* band = (*sections)[i]->getObject())
                exam->appendObjectToArray("sections", band->clone(), true);
        // A count of 0 is not written, so a number of students cached earlier stays.
        if (m_settings->getInt("students", 0) > 0)
            exam->setInt("students", m_settings->getInt("students", 0));
        return;
    }
    if (!exam->getArray("subjects"))
        exam->setEmptyArray("subjects");
    std::vector<vqJsonNode*>* subjects = exam->getArray("subjects");
    // The old entry goes before the new one is appended, because EntryOf returns the first match
    // and would keep finding the old bands. The loop stops after the removal, which shifts the
    // later positions.
    for (size_t i = 0; i < subjects->size(); ++i) {
        vqJson* entry = (*subjects)[i]->getObject();
        if (entry && entry->getInt("id", 0) == m_scope.subjectId) {
            exam->removeArrayItem("subjects", static_cast<int>(i));
            break;
        }
    }
    exam->appendObjectToArray("subjects", m_settings->clone(), true);
}

void vqBandPie::RequestBandCounts() {
    const std::vector<int> bounds = vqScoreBandPie::Bounds(m_settings.get());
    // Without bounds there is nothing to count, so the panel is brought up to date at once:
    // DrawPieChart shows the notice if there are no slices.
    if (bounds.empty()) {
        DrawPieChart();
        return;
    }
    vqScoreService::RequestBandCounts(m_scope.classId, m_scope.examId, m_scope.subjectId, bounds, this,
                                      httpresponse_selector(vqBandPie::OnBandCountsReply),
                                      vqStatisticSections::AsData(m_loadNumber));
}

void vqBandPie::OnBandCountsReply(int status, vqHttpResponse* response, void* userData) {
    // A reply for the bands before a later load or save would draw the old distribution over the new bands.
    if (vqStatisticSections::FromData(userData) == m_loadNumber) {
        vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, false);
        vqJson* v = reply ? reply->getObject("v", false) : nullptr;
        // The counts go into m_settings first, as both the cache and the drawing read them from
        // there. When they can't be applied, the cache and the picture stay as they are.
        if (vqScoreBandPie::ApplyCounts(m_settings.get(), v)) {
            StoreInCache();
            DrawPieChart();
        }
    }
}

// Redraws from m_settings alone. The area is emptied first, so repeated calls do not stack charts,
// and the call ends with either the pie and its legend or the notice.
void vqBandPie::DrawPieChart() {
    m_pieArea->setOpacity(0);
    m_pieArea->removeAllChildren();
    const CCSize size = m_pieArea->getContentSize();
    vqChart* chart = vqChart::create(size, vqChart::kPie);
    if (!chart)
        return;
    chart->fontName = "宋体";
    chart->fontSize = 40 * vqStatisticSections::ScaleY();
    chart->textColor = kBlack;
    vqChartPieContext* pie = chart->pieContext();
    pie->centre = CCPoint(size.width / 2, size.height / 2);
    // The shorter side decides, so the circle fits: an area of 400 by 300 gives a radius of 105
    // around (200, 150).
    pie->radius = 0.35f * std::min(size.width, size.height);
    pie->outlineColor = kWhite;
    pie->outlineWidth = 2 * vqStatisticSections::ScaleX();
    pie->showLabels = 0;
    m_pieArea->addChild(chart);
    const std::vector<vqScoreBandPie::Slice> slices = vqScoreBandPie::Slices(m_settings.get());
    for (const vqScoreBandPie::Slice& slice : slices)
        chart->addPieSlice(slice.ratio, vqScoreBandPie::Colour(slice.colour));
    // Without slices the chart just added is taken out again and the notice shown. An earlier
    // legend is removed only if there are no bands at all; bands without slices leave it in place.
    if (slices.empty()) {
        if (!HasBands(m_settings.get()))
            RemoveLegend();
        chart->removeFromParent();
        m_notice->setVisible(true);
        return;
    }
    BuildLegend(LabelWidth());
    m_notice->setVisible(false);
}

// Gives the width of the widest label, so that captions of equal width line up in columns. The
// legend's font and weight are used for measuring, and the result is at least 1.
float vqBandPie::LabelWidth() const {
    auto* text = dynamic_cast<CLCText*>(m_legendTemplate->FindByName("Label_169_0_0_1"));
    float width = 1;
    std::vector<vqJsonNode*>* sections = m_settings->getArray("sections");
    for (size_t i = 0; sections && i < sections->size() && i < vqScoreBandPie::kMaxBands; ++i) {
        vqJson* band = (*sections)[i]->getObject();
        if (!band)
            break;
        // Labels of the server's text or the cache are cut as the panel cuts them.
        const std::string label = vqScoreBandPie::Label(band);
        // The longest share, " 100.0%", is measured with each label, so the column width does not
        // depend on the actual counts.
        CCLabelTTF* probe = CCLabelTTF::create((label + " 100.0%").c_str(), text->GetFontName(),
                                               text->fontSize, true, false, kBold);
        if (probe)
            width = std::max(width, probe->getContentSize().width);
    }
    return width;
}

// The list lets go of the row first, while the pie's reference still keeps it alive. The pointer
// is then cleared, so neither the destructor nor a second call releases it again.
void vqBandPie::RemoveLegend() {
    if (!m_legend)
        return;
    m_list->listView->RemoveNode(m_legend);
    m_legend->release();
    m_legend = nullptr;
}

void vqBandPie::BuildLegend(float labelWidth) {
    // Noted before RemoveLegend clears the pointer; it decides at the end whether the list
    // scrolls.
    const bool first = m_legend == nullptr;
    RemoveLegend();
    std::vector<vqJsonNode*>* sections = m_settings->getArray("sections");
    if (!sections || sections->empty()) {
        // The old row has already left the list, so the remaining rows must close up.
        m_list->Relayout(0);
        return;
    }
    CLCBase* square = m_legendTemplate->FindByName("Panel_42_4");
    auto* text = dynamic_cast<CLCText*>(m_legendTemplate->FindByName("Label_169_0_0_1"));
    const float h = vqStatisticSections::ScaleX();
    const float m = square->getPositionX();
    const CCSize sq = square->getContentSize();
    // The space between square and text as laid out in the template: a square at 20 that is 30
    // wide and a text at 60 leave 10.
    const float gap1 = text->getPositionX() - sq.width - m;
    const float textH = text->getContentSize().height;
    const float rowH = std::max(sq.height, textH);
    const float legendW = m_legendTemplate->getContentSize().width;
    // Bands past kMaxBands get no legend item; LabelWidth stops at the same limit.
    const int n = std::min<int>(static_cast<int>(sections->size()), vqScoreBandPie::kMaxBands);
    const float itemW = labelWidth + gap1 + sq.width;
    // The grid gets the width between equal margins on both sides and returns the rows, the items
    // per row and the gap between them.
    const vqScoreBandPie::LegendGrid grid = vqScoreBandPie::Grid(legendW - 2 * m, itemW, n, 20 * h);
    // Each row takes its height plus 10 units, and 16 more stay below the last one. With h 1, rowH
    // 40 and 2 rows the height is 116.
    const float height = (rowH + 10 * h) * grid.rows + 16 * h;
    CLCBase* legend = CLCBase::Clone(m_legendTemplate);
    if (!legend)
        return;
    // Only the clone's frame is wanted; the strips built below take the place of its children.
    legend->removeAllChildren();
    legend->setVisible(true);
    legend->setContentSize(CCSize(legendW, height));
    // SortCells orders the list by this value, so it has to be set before the row is added and
    // sorted.
    legend->SetLayoutOrder(kLegendOrder, 0, 0);
    const int students = m_settings->getInt("students", 0);
    for (int row = 0; row < grid.rows; ++row) {
        auto* strip = CCLayerColor::create(ccc4(255, 255, 255, 255), legendW, rowH);
        // Rows run from the top down while y grows upwards: in a height of 116 with rows of 40,
        // the first strip lies at 66 and the second at 16.
        strip->setPosition(CCPoint(0, height - 10 * h - rowH - row * (rowH + 10 * h)));
        float x = m;
        // The last row may be short: 7 bands at 3 per row leave just band 6 for the third row.
        for (int k = row * grid.perRow; k < std::min(n, (row + 1) * grid.perRow); ++k) {
            vqJson* band = (*sections)[k]->getObject();
            if (!band)
                break;
            // The colour goes by the band's position in "sections", counted across rows.
            const ccColor3B colour = vqScoreBandPie::Colour(k);
            auto* swatch = CCLayerColor::create(ccc4(colour.r, colour.g, colour.b, 255), sq.width, sq.height);
            // A colour layer ignores its anchor: its left middle is placed by hand.
            swatch->setPosition(CCPoint(x, rowH / 2 - sq.height / 2));
            strip->addChild(swatch);
            x += sq.width + gap1;
            const std::string label =
                vqScoreBandPie::Label(band) + vqScoreBandPie::ShareText(band->getInt("count", 0), students);
            // The fixed box keeps a long caption within its column, and x moves on by the same
            // width whatever the text.
            CCLabelTTF* caption = CCLabelTTF::create(label.c_str(), text->GetFontName(), text->fontSize,
                                                     CCSize(labelWidth, textH), kCCTextAlignmentLeft,
                                                     kCCVerticalTextAlignmentCenter);
            if (caption) {
                caption->enableBold(kBold);
                caption->setColor(text->textColor);
                caption->setAnchorPoint(CCPoint(0, 0.5f));
                caption->setPosition(CCPoint(x, rowH / 2));
                strip->addChild(caption);
            }
            x += labelWidth + grid.gap;
        }
        legend->addChild(strip);
    }
    m_legend = legend;
    // The pie's own reference, which RemoveLegend or the destructor gives back.
    m_legend->retain();
    // Added at the end and then moved to its place by the sort; the layout comes last, when the
    // order is final.
    m_list->AddItem(m_legend, -1);
    m_list->listView->SortCells(CompareControlOrder);
    m_list->Relayout(0);
    // Scrolls only when no legend was there before, so a redraw after new counts does not move the
    // user's place in the list.
    if (first)
        m_list->listView->ScrollToBeginning(false);
    if (onLegendBuilt)
        onLegendBuilt(height);
}

void vqBandPie::OpenSettings(CLCBase* settingsTemplate, float screenWidth) {
    // Needs loaded bands, and a menu that is still held blocks a second one.
    if (!m_settings || m_menu)
        return;
    vqPieChartSetting* panel = vqPieChartSetting::create(m_settings.get(), settingsTemplate);
    if (!panel)
        return;
    panel->examId = m_scope.examId;
    // The menu's x puts the panel against the right edge: a panel of 400 on a screen of 1280
    // starts at 880.
    m_menu = vqSideMenu::create(CCPoint(screenWidth - panel->getContentSize().width, 0), panel,
                                vqSideMenu::kFromRight);
    if (!m_menu)
        return;
    // Held until OnSettingsEvent closes the menu after a save.
    m_menu->retain();
    panel->event.SetHandler(this, event_selector(vqBandPie::OnSettingsEvent), nullptr);
    m_menu->show();
}

// Handles the panel's save event and returns false for others. The menu is closed before its
// reference is released, and the cleared pointer lets OpenSettings open a new one.
bool vqBandPie::OnSettingsEvent(int id, void*, void*, void*) {
    if (id != vqPieChartSetting::kEventSaved)
        return false;
    if (m_menu) {
        m_menu->close(true);
        m_menu->release();
        m_menu = nullptr;
    }
    // Every save attempt is a new load: counts asked before it no longer apply.
    ++m_loadNumber;
    // Cached before the counts are asked for, so a later load finds the new bands even if the
    // counts never arrive.
    StoreInCache();
    RequestBandCounts();
    return true;
}
