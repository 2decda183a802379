/*
 * Fetches the signed-in user's articles of one state page by page and builds a list item for each.
 * PageRequest asks for a page of ids, and OnPageReply passes those ids on to RequestArticles.
 * DecorateCell then fills in a cell, and ItemFor wraps it in a cloned panel if the article is
 * rejected, or passed and since deleted. Both record their delete buttons in m_deleteButtons,
 * which OnCellTapped searches before it treats a tap as opening the article. A delete runs from
 * AskDelete through OnDeleteAnswer to OnDeleted, carrying the article's id and not a pointer to
 * its record.
 */
#include "features/news/vqNewsVqzoMyNewsScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsRecords.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsVqzoEditScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;
using Scene = vqNewsVqzoMyNewsScene;

namespace {

// The panels of the layout: a deleted passed article and a rejected one, each with one or three pictures.
enum Panel { kDeletedOne, kDeletedThree, kRejectedOne, kRejectedThree };
// Indexed by Panel, so the order must follow the enum; TakeTemplates fills m_pPanels with the same
// indices.
const char* const kPanelNames[] = {"Panel_64_0", "Panel_54", "Panel_64", "Panel_54_0"};
constexpr const char* kOneCell = "Button_31";
constexpr const char* kThreeCell = "Button_31_1_0";
constexpr float kReasonShrink = 2;

float heightOf(CCNode* node) {
    return node->getContentSize().height * node->getScaleY();
}

const char* TitleKey(int state) {
    switch (state) {
        case Scene::kDraft:
            return "@news_draft";
        case Scene::kUnderAudit:
            return "@rsc_auditing";
        case Scene::kRejected:
            return "@rsc_rejected";
        default:
            return "@news_my_passed";
    }
}

// Deletes go by the portal's reply rule: its error codes only while the portal is underneath.
vqNewsCheck DeleteCheck() {
    return vqNewsVqzoHomeScene::Registered() ? vqNewsCheck::ErrorCodes : vqNewsCheck::Outcome;
}

}  // namespace

CCScene* Scene::scene(int state) {
    // The new screen holds one reference: a failed init drops it at once, a good one hands it to
    // the autorelease pool.
    auto* screen = new vqNewsVqzoMyNewsScene(state);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqNewsScreens::InScene(screen);
}

Scene::~vqNewsVqzoMyNewsScene() {
    // Slots start null and CC_SAFE_RELEASE skips null, so this also holds when TakeTemplates
    // stopped halfway.
    for (CLCBase* panel : m_pPanels)
        CC_SAFE_RELEASE(panel);
}

bool Scene::init() {
    if (!vqNewsArticleListScene::init())
        return false;
    if (CCNode* unused = FindControl("Button_22"))
        unused->setVisible(false);
    return true;
}

bool Scene::TakeTemplates() {
    for (int i = 0; i < 4; ++i)
        m_pPanels[i] = CLCBase::TakeTemplate(List(), kPanelNames[i]);
    // The deleted panels also supply the plain cell templates used in every state, so both their
    // inner cells must exist. For the rejected panels only the panel is checked here; ItemFor
    // looks up their inner cell when it needs it.
    CLCBase* one = FindChildAs<CLCBase>(m_pPanels[kDeletedOne], kOneCell);
    CLCBase* three = FindChildAs<CLCBase>(m_pPanels[kDeletedThree], kThreeCell);
    if (!one || !three || !m_pPanels[kRejectedOne] || !m_pPanels[kRejectedThree])
        return false;
    SetCellTemplates(one, three);
    return true;
}

// Every entry, the return from the editor or the details included, loads the list again.
void Scene::onEnter() {
    // Rows are set half a title's font size apart, once and for rejected articles only: a font
    // size of 30 gives a spacing of 15.
    if (IsFirstEnter() && m_nState == kRejected)
        if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6")))
            List()->listView->spacing = title->fontSize / 2;
    vqNewsArticleListScene::onEnter();
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6"))) {
        title->SetText(GetRscString(TitleKey(m_nState), ""));
        // Must follow SetText, since the width depends on the text: a 200 wide title on a 640 wide
        // page goes to x = 220.
        title->setPositionX((getContentSize().width - title->getContentSize().width) / 2);
    }
    Reload();
}

vqNewsRequest Scene::PageRequest(int page) {
    vqNewsRequest request(vqNewsPaths::kDetail, "GetPublishList");
    // "begin" counts articles, not pages: page 2 asks for 10 articles from 20 on.
    request.UserId().Number("state", m_nState).Number("begin", page * kPageSize).Number("count", kPageSize);
    return request;
}

void Scene::OnPageReply(vqJson* reply, int page) {
    const int64_t total = reply->getInt64("total", 0);
    SetPages(page, total);
    // A total of zero shows the placeholders only while no article is held.
    ShowPlaceholders(total <= 0 && Empty());
    std::vector<Listed> listed;
    // The reply gives only ids. The 0 beside each is a filler, as OrderOf ignores its second
    // argument and uses the article's own update time.
    for (const std::string& id : vqNewsParseIdList(reply))
        listed.push_back({id, 0});
    RequestArticles(listed);
}

int64_t Scene::OrderOf(const vqNewsArticle& article, int64_t) const {
    return article.updatetime;
}

void Scene::DecorateCell(const vqNewsArticle& article, CLCBase* cell) {
    // Buttons of an earlier item of this article are gone with their rows.
    std::erase_if(m_deleteButtons, [&](const auto& entry) { return entry.second == article.informationid; });
    std::string source;
    // Only these two states name where the article was sent: the prefix, the app name and, if the
    // portal is registered and knows the column, "-" and the column's name. For drafts and passed
    // articles the line is set to an empty text.
    if (m_nState == kUnderAudit || m_nState == kRejected) {
        source = std::string(GetRscString("@news_send_column", "")) + GetRscString("@news_vqzo_app_name", "");
        vqNewsVqzoHomeScene* home = vqNewsVqzoHomeScene::Registered();
        const std::string column = home ? home->getColumnName(article.columnid) : "";
        if (!column.empty())
            source += "-" + column;
    }
    if (auto* line = FindChildAs<CLCText>(cell, "Label_34_0")) {
        line->SetOverflowEllipsis(true, "..");
        line->SetText(source.c_str());
    }
    if (CLCBase* stat = FindChildAs<CLCBase>(cell, "Label_34_0_0_1_2_3_0"))
        stat->setVisible(m_nState == kPassed);
    if (CLCBase* trash = FindChildAs<CLCBase>(cell, "trash")) {
        // Passed articles get no trash button here; once deleted they get the remove button of
        // their panel in ItemFor instead.
        trash->setVisible(m_nState != kPassed);
        if (m_nState != kPassed)
            m_deleteButtons[trash] = article.informationid;
    }
}

// Returns the cell itself when no panel is needed, the panel holding it otherwise, and null when
// the panel can't be built.
CLCBase* Scene::ItemFor(const vqNewsArticle& article, CLCBase* cell) {
    const bool three = article.Cover().threePictures;
    const bool deleted = m_nState == kPassed && article.deletestate >= 1;
    if (!deleted && m_nState != kRejected)
        return cell;
    CLCBase* shape =
        m_pPanels[deleted ? (three ? kDeletedThree : kDeletedOne) : (three ? kRejectedThree : kRejectedOne)];
    CLCBase* panel = CLCBase::Clone(shape);
    // Looked up in the template, which is only measured; every change below is made to the clone.
    CLCBase* shapeCell = FindChildAs<CLCBase>(shape, three ? kThreeCell : kOneCell);
    if (!panel || !shapeCell)
        return nullptr;
    // The clone brings its own copy of the template cell, which makes way for the real one.
    if (CLCBase* placeholder = FindChildAs<CLCBase>(panel, three ? kThreeCell : kOneCell))
        placeholder->removeFromParent();
    // The cell takes the lines its texts need; the panel's own area below it keeps its height.
    const float below = heightOf(shape) - heightOf(shapeCell);
    panel->setVisible(true);
    // With a template 200 high holding a cell of 140, 60 remain below; a real cell of 170 then
    // sits at y = 60 in a panel 230 high.
    panel->setContentSize(CCSize(panel->getContentSize().width, heightOf(cell) + below));
    cell->setPosition(ccp(0, below));
    panel->addChild(cell);
    if (deleted) {
        if (auto* label = FindChildAs<CLCText>(panel, "Label_46"))
            label->SetText(GetRscString("@news_have_delete", ""));
        if (CLCBase* remove = FindChildAs<CLCBase>(panel, "Button_19_0"))
            m_deleteButtons[remove] = article.informationid;
    } else {
        if (CLCBase* unused = FindChildAs<CLCBase>(panel, "Label_46_0"))
            unused->setVisible(false);
        ShowReason(article, panel);
    }
    return panel;
}

// Expects an object such as {"reason":[{"text":"Too short"}]}, which gives "Too short". Empty
// input, a failed parse, an empty array or a first entry that is not an object all give an empty
// string.
std::string Scene::FirstReasonText(const std::string& reason) {
    vqJson reasons;
    const std::vector<vqJsonNode*>* list =
        !reason.empty() && reasons.parse(reason.c_str()) ? reasons.getArray("reason") : nullptr;
    if (!list || list->empty())
        return {};
    vqJsonNode* first = list->front();
    vqJson* entry = first && first->kind == vqJsonNode::kObject ? first->value.object : nullptr;
    return entry ? entry->getString("text", "") : "";
}

// A reason too long for its area is written smaller and centred in it.
void Scene::ShowReason(const vqNewsArticle& article, CLCBase* panel) {
    CLCBase* area = FindChildAs<CLCBase>(panel, "Panel_33_0");
    auto* label = FindChildAs<CLCText>(panel, "Label_99");
    if (!area || !label)
        return;
    const std::string text =
        std::string(GetRscString("@wrong_new_type", "")) + FirstReasonText(article.reason);
    // Kept before the text changes, to measure against and to restore the label's size after
    // SetText.
    const CCSize layoutSize = label->getContentSize();
    if (label->MeasureHeight(text.c_str()) > layoutSize.height) {
        label->fontSize -= kReasonShrink;
        label->SetText(text.c_str());
        label->setContentSize(layoutSize);
        // With the anchor at the bottom, y is the label's lower edge: a label 60 high in an area
        // of 100 goes to y = 20.
        label->setAnchorPoint(ccp(label->getAnchorPoint().x, 0));
        label->setPositionY((heightOf(area) - heightOf(label)) * 0.5f);
        return;
    }
    label->SetText(text.c_str());
}

void Scene::OnCellTapped(Held& held, const CCPoint& where) {
    const std::string id = held.article.informationid;
    // Delete buttons come first because the trash button lies inside the cell, where the tap would
    // otherwise open the article.
    for (const auto& [button, buttonId] : m_deleteButtons)
        if (buttonId == id && vqNewsScreens::Holds(button, where)) {
            AskDelete(id);
            return;
        }
    // A tap on the panel outside the cell, on the reason for instance, does nothing.
    if (!vqNewsScreens::Holds(held.cell, where))
        return;
    if (held.article.deletestate >= 1) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete");
        return;
    }
    AskText(id);
}

void Scene::OpenWithText(Held& held) {
    if (m_nState == kPassed)
        vqNewsScreens::PushOrTell(GetNewsScreenServices().CreateDetailsToRead(held.article));
    else
        vqNewsScreens::PushOrTell(
            GetNewsScreenServices().CreateEditor(&held.article, vqNewsVqzoEditScene::kOwn));
}

void Scene::AskDelete(const std::string& id) {
    m_chosen = id;
    GetDialogServices().ShowMsgBox("@msg_news_is_delete_news", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(Scene::OnDeleteAnswer));
}

void Scene::OnDeleteAnswer(int, int buttonId, void*, void*) {
    // Taken and cleared before the answer is looked at, so a cancel leaves no id behind either.
    const std::string id = std::move(m_chosen);
    m_chosen.clear();
    // Looked up again by id, as the record may have gone while the box was open.
    const Held* held = Find(id);
    if (buttonId != vqAnswers::kOk || !held)
        return;
    // In the passed list a deleted article is just what the remove button is for, so only the
    // other states stop here.
    if (m_nState != kPassed && held->article.deletestate >= 1) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete");
        return;
    }
    Post(vqNewsRequest(vqNewsPaths::kDetail, "DeleteInformation").Text("informationid", id),
         static_cast<Handler>(&Scene::OnDeleted), id, true);
}

void Scene::OnDeleted(int status, vqHttpResponse* response, void* userData) {
    std::string id;
    // OfThisLoad must run first: it filters the reply and also fills in the id used below.
    if (!OfThisLoad(userData, &id) || !vqNewsCheckReply(DeleteCheck(), status, response))
        return;
    GetDialogServices().ShowMsgBox("@msg_news_delete_success", nullptr, kMsgBoxSuccessIcon, nullptr, nullptr);
    if (m_nState == kPassed) {
        // The buttons are forgotten before their item is removed, so the map keeps no pointers to
        // them.
        std::erase_if(m_deleteButtons, [&](const auto& entry) { return entry.second == id; });
        RemoveHeld(id);
    } else
        Reload();
}
