/*
 * Builds and fills the screen on which a news article is written or changed. init takes the rows
 * out of the layout, setArticle may then store an existing article, and the first onEnter fills
 * the rows, so the article has to be set before the scene is shown. Later entries only refresh the
 * column and range labels, so choices changed while a picker screen was on top appear here.
 * Columns, segments and rights are read from the home screen, and without it the editor closes
 * itself. Leaving may ask first, depending on the mode, the article's state and what was entered.
 */
#include "features/news/vqNewsVqzoEditScene.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news/public/vqNewsFormatIdentity.h"
#include "features/news/vqNewsRangeScene.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsSetSendToScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;
using Scene = vqNewsVqzoEditScene;

namespace {

constexpr int kButtonPriority = -190;
// The content editor's options for news articles.
constexpr int kContentFlags = 0x8a;
constexpr const char* kDefaultColumnKey = "news_vqzo_def_column";

// A missing field or a null text counts as empty, since a std::string can't be built from a null
// pointer.
std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

}  // namespace

Scene* Scene::create() {
    auto* screen = new vqNewsVqzoEditScene();
    // A failed init drops the only reference, so the destructor also has to cope with a screen
    // that is only partly set up.
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* Scene::scene() {
    return vqNewsScreens::InScene(create());
}

// A null article opens the editor for a new one. A given article is stored before the scene is
// returned, because the first entry reads it.
CCScene* Scene::sceneFor(const vqNewsArticle* articleOrNull, int mode) {
    Scene* editor = create();
    if (editor && articleOrNull)
        editor->setArticle(*articleOrNull, mode);
    return vqNewsScreens::InScene(editor);
}

Scene::~vqNewsVqzoEditScene() {
    // Cancelled first so that no reply reaches a screen that is being destroyed.
    vqApp::CancelRequestsOf(this);
    RemoveGlobalParam("curlistview");
    // A batch outliving the screen would publish an article its author has left.
    if (m_pUploads)
        m_pUploads->CancelAll();
    // The macro accepts null, so a screen that never got its uploads, content editor or cover
    // template is cleaned up the same way.
    CC_SAFE_RELEASE(m_pUploads);
    CC_SAFE_RELEASE(m_pContent);
    CC_SAFE_RELEASE(m_pCoverTemplate);
}

// Only stores the article; the rows are filled on the first entry. Any mode other than
// kFromDetails is taken as kOwn.
void Scene::setArticle(const vqNewsArticle& article, int mode) {
    m_article = article;
    m_nMode = mode == kFromDetails ? kFromDetails : kOwn;
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_12"));
    CLCBase* bar = CLCBase::AsControl(FindControl("Panel_27"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    auto* publish = bar ? FindChildAs<CLCBase>(bar, "Button_19_0_0") : nullptr;
    auto* preview = bar ? FindChildAs<CLCBase>(bar, "Button_20") : nullptr;
    if (!m_pList || !back || !publish || !preview || !TakeRows())
        return false;
    const std::pair<CLCBase*, Button> buttons[] = {{back, kBack}, {publish, kPublish}, {preview, kPreview}};
    for (auto [button, which] : buttons) {
        button->EnsureTouchPriority(kButtonPriority);
        // The button's id travels as the user data, so one handler can serve all the buttons.
        button->event.SetHandler(this, event_selector(Scene::OnButton), reinterpret_cast<void*>(which));
    }
    // May be null. That doesn't fail init; FirstEntry tells the user and closes the screen.
    m_pHome = vqNewsVqzoHomeScene::Registered();
    pickCount = kContentPickCount;
    return true;
}

// A missing row or widget makes init fail, so the fields and labels found here can be used later
// without null checks.
bool Scene::TakeRows() {
    m_pList->listView->spacing = 0;
    CLCBase* text = m_pList->AddRowFromTemplate("Panel_97", kTextRow);
    m_pRangeRow = m_pList->AddRowFromTemplate("Panel_40", kRangeRow);
    m_pAddCoverRow = m_pList->AddRowFromTemplate("Panel_81_0", kAddCoverRow);
    CLCBase* column = m_pList->AddRowFromTemplate("Panel_39", kColumnRow);
    // Kept out of the list as a template; onAddCoverClicked clones it when a cover row is wanted.
    m_pCoverTemplate = CLCBase::TakeTemplate(m_pList, "Panel_81");
    if (!text || !m_pRangeRow || !m_pAddCoverRow || !column || !m_pCoverTemplate)
        return false;
    m_pTitle = FindChildAs<CLCEdit>(text, "TextField_103");
    m_pSource = FindChildAs<CLCEdit>(text, "TextField_103_0");
    m_pSummary = FindChildAs<CLCEdit>(column, "TextField_103_0_1");
    m_pColumnLabel = FindChildAs<CLCText>(column, "Label_16_0_0");
    // The column row has a child of the same name, so each search has to start from its own row.
    m_pRangeLabel = FindChildAs<CLCText>(m_pRangeRow, "Label_16_0_0");
    m_pVote = FindChildAs<CLCCheckButton>(m_pRangeRow, "CheckBox_15_0");
    m_pGood = FindChildAs<CLCCheckButton>(m_pRangeRow, "CheckBox_15_0_1");
    m_pNoGap = FindChildAs<CLCCheckButton>(m_pRangeRow, "CheckBox_1");
    m_pNoViewer = FindChildAs<CLCCheckButton>(m_pRangeRow, "CheckBox_1_0");
    auto* columnArea = FindChildAs<CLCBase>(column, "Panel_85_0");
    auto* rangeArea = FindChildAs<CLCBase>(m_pRangeRow, "Panel_85");
    auto* addCover = FindChildAs<CLCBase>(m_pAddCoverRow, "Button_19_0_0_0");
    if (!m_pTitle || !m_pSource || !m_pSummary || !m_pColumnLabel || !m_pRangeLabel || !m_pVote || !m_pGood ||
        !m_pNoGap || !m_pNoViewer || !columnArea || !rangeArea || !addCover)
        return false;
    for (CLCEdit* edit : {m_pTitle, m_pSource, m_pSummary})
        edit->SetMaxTextCount(kTextLimit);
    // Defaults for a new article. FirstEntry replaces vote and good with the stored values when it
    // opens an existing article and the range row is shown.
    m_pVote->SetChecked(true);
    m_pGood->SetChecked(true);
    m_pNoGap->SetChecked(false);
    m_pNoViewer->SetChecked(false);
    m_pRangeLabel->SetOverflowEllipsis(true, "..");
    m_pColumnLabel->SetText("");
    column->AddTouchNode(columnArea, this, touchnode_selector(Scene::onColumnRowTouched), false);
    m_pRangeRow->AddTouchNode(rangeArea, this, touchnode_selector(Scene::onRangeRowTouched), false);
    addCover->event.SetHandler(this, event_selector(Scene::OnButton), reinterpret_cast<void*>(kAddCover));
    return true;
}

void Scene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    SetGlobalParam("curlistview", m_pList->listView);
    if (first) {
        FirstEntry();
        return;
    }
    updateColumnLabel();
    // Has to run before updateRangeLabel, which only joins the texts prepared here.
    updateRangeTexts();
    updateRangeLabel();
}

void Scene::FirstEntry() {
    if (!m_pHome) {
        // Columns, segments and rights come from the portal; without it nothing can be sent.
        vqNewsScreens::ShowNotice("@msg_news_bad_operation");
        // Left to the scheduler so that the screen isn't popped while its onEnter is still
        // running.
        scheduleOnce(schedule_selector(Scene::CloseWithoutHome), 0);
        return;
    }
    auto* publish = dynamic_cast<CLCButton*>(
        FindChildAs<CLCBase>(CLCBase::AsControl(FindControl("Panel_27")), "Button_19_0_0"));
    CCNode* preview = FindControl("Button_20");
    // With the publish button hidden, the preview button moves to the middle. The mode is tested
    // before the rejected state, so a rejected article opened from the details gets no save button
    // either.
    if (m_nMode == kFromDetails || m_article.auditstate == kUnderAudit) {
        publish->setVisible(false);
        preview->setPositionX(getContentSize().width / 2);
    } else if (m_article.auditstate == kRejected) {
        publish->SetText(GetRscString("@btntxt_save", ""));
    }
    // The vote and good boxes and the range label belong to this row, so later uses ask
    // RangeRowShown() first. An editor opened from the details keeps the row whatever the rights.
    if (!m_pHome->HoldsAuditRight() && m_nMode != kFromDetails) {
        vqNewsScreens::RemoveRow(m_pList, m_pRangeRow);
        m_pRangeRow = nullptr;
    }
    // An id marks an existing article, whose stored values go into the rows; without one the
    // article is new and gets defaults.
    if (!m_article.informationid.empty()) {
        loadCoverImages();
        // A column the home screen doesn't know leaves m_columnId unset, and the label then asks
        // for a choice. The segments follow the home screen's order: with 1, 2, 3 there and 3, 1
        // in the article the result is 1, 3, and an id unknown there is dropped.
        if (const vqNewsColumn* column = m_pHome->findColumn(m_article.columnid))
            m_columnId = column->columnid;
        // An article sent to every segment names none.
        for (const vqNewsSegment& segment : m_pHome->GetSegments())
            if (m_article.segment.empty() || std::find(m_article.segment.begin(), m_article.segment.end(),
                                                       segment.id) != m_article.segment.end())
                m_segmentIds.push_back(segment.id);
        m_pTitle->SetPlainText(m_article.title);
        m_pSource->SetPlainText(m_article.source);
        m_pSummary->SetPlainText(m_article.summary);
        if (RangeRowShown()) {
            m_pVote->SetChecked(m_article.vote);
            m_pGood->SetChecked(m_article.good);
        }
        // Text that doesn't parse as JSON leaves the content editor without initial content.
        vqJson content;
        MakeContentEditor(content.parse(m_article.text.c_str()) ? &content : nullptr);
    } else {
        for (const vqNewsSegment& segment : m_pHome->GetSegments())
            m_segmentIds.push_back(segment.id);
        // As a draft, the new article makes onBackClicked ask before entered text is dropped.
        m_article.auditstate = kDraft;
        vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
        // -1 stands for no stored column. A stored one is used only if the home screen still knows
        // it; otherwise the user has to choose.
        const int stored = settings ? settings->getInt(kDefaultColumnKey, -1) : -1;
        if (const vqNewsColumn* column = stored >= 0 ? m_pHome->findColumn(stored) : nullptr)
            m_columnId = column->columnid;
        MakeContentEditor(nullptr);
    }
    updateColumnLabel();
    updateRangeTexts();
    updateRangeLabel();
    // Sorted after the content editor was given the list, so that rows it adds fall into their
    // group.
    SortRows();
    m_pList->listView->ScrollToBeginning(false);
}

// Called once per screen, and only when the home screen exists. The retain is paired with the
// release in the destructor; a second call would leak the first editor.
void Scene::MakeContentEditor(vqJson* content) {
    m_pContent = CMultiContentEdit::create();
    m_pContent->retain();
    m_pContent->hasPower = m_pHome->HoldsAuditRight();
    m_pContent->flowFlags |= kContentFlags;
    m_pContent->Init(vqNewsVqzoHomeScene::kAppId, m_pList->listView, kContentGroup, content,
                     CMultiContentEdit::kAllKinds);
    m_pContent->SetHandler(this, event_selector(Scene::onContentEvent), nullptr);
}

void Scene::SortRows() {
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

void Scene::CloseWithoutHome(float) {
    vqNewsScreens::Pop(this);
}

// Looks the id up on each call instead of keeping a pointer into the home screen's list. Null when
// nothing is chosen, the home screen is missing or the column is no longer listed.
const vqNewsColumn* Scene::GetColumn() const {
    if (!m_pHome || !m_columnId)
        return nullptr;
    for (const vqNewsColumn& column : m_pHome->GetColumns())
        if (column.columnid == *m_columnId)
            return &column;
    return nullptr;
}

// A column named Sports shows as the app name, a hyphen and Sports; without a column the label
// shows the select prompt.
void Scene::updateColumnLabel() {
    const vqNewsColumn* column = GetColumn();
    const std::string text = column
                                 ? GetRscString("@news_vqzo_app_name", "") + std::string("-") + column->name
                                 : GetRscString("@mysetup_select_btn", "");
    m_pColumnLabel->SetText(text.c_str());
}

// Without a column the identity text keeps its last value, while the segment names are rebuilt on
// each call.
void Scene::updateRangeTexts() {
    if (const vqNewsColumn* column = GetColumn())
        m_identityText = column->identity == 0 ? GetRscString("@btntxt_common_none", "")
                                               : vqNewsFormatIdentity(column->identity);
    // Cleared because the names are appended below. Ids 2 and 5 named Junior and Senior give
    // "Junior,Senior", in the order of m_segmentIds; an id the home screen doesn't list adds
    // nothing.
    m_segmentNames.clear();
    if (!m_pHome)
        return;
    for (int id : m_segmentIds)
        for (const vqNewsSegment& segment : m_pHome->GetSegments())
            if (segment.id == id)
                m_segmentNames += (m_segmentNames.empty() ? "" : ",") + segment.name;
}

void Scene::updateRangeLabel() {
    if (RangeRowShown())
        m_pRangeLabel->SetText((m_identityText + ";" + m_segmentNames).c_str());
}

void Scene::keyBackClicked() {
    onBackClicked();
}

// Covers, column and range don't count, so choosing only those doesn't bring up the question on
// leaving. A content editor not made yet counts as empty.
bool Scene::IsUntouched() {
    return TextOf(m_pTitle).empty() && TextOf(m_pSource).empty() && TextOf(m_pSummary).empty() &&
           (!m_pContent || m_pContent->IsEmpty());
}

// An editor opened from the details always asks. Otherwise only a draft with something entered
// does, and an article in another state closes at once.
void Scene::onBackClicked() {
    const char* question = nullptr;
    if (m_nMode == kFromDetails)
        question = "@msg_news_sure_leave";
    else if (m_article.auditstate == kDraft && !IsUntouched())
        question = "@msg_news_change_sure_leave";
    if (!question) {
        vqNewsScreens::Pop(this);
        return;
    }
    // The screen stays open until the answer reaches OnLeaveAnswer.
    GetDialogServices().ShowMsgBox(question, nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(Scene::OnLeaveAnswer));
}

void Scene::OnLeaveAnswer(int, int buttonId, void*, void*) {
    // Any answer but OK keeps the editor and its text.
    if (buttonId == vqAnswers::kOk)
        vqNewsScreens::Pop(this);
}

void Scene::onColumnRowTouched(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || !m_pHome)
        return;
    CCScene* picker = vqNewsSetSendToScene::scene(this);
    vqNewsScreens::PushOrTell(picker);
}

void Scene::onRangeRowTouched(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || !m_pHome)
        return;
    // The column comes first, because its identity is part of the range text; without one the user
    // gets a notice and no range screen.
    if (!GetColumn()) {
        vqNewsScreens::ShowNotice("@msg_news_choose_column");
        return;
    }
    vqNewsScreens::PushOrTell(vqNewsRangeScene::scene(this));
}
