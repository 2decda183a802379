/*
 * Turns a reference to a news column or a single article into a view that other screens can embed.
 * RequestContent answers a column at once and an article after two chained requests, its data and
 * then its text; the outcome reaches the requester through NotifyResult. ParseContent then gives
 * out a record, which the title, image and view methods read and FreeContent deletes. Records
 * travel as untyped pointers and m_nKind tells how to cast them, so the parser must not be asked
 * for the other kind while a record is in use.
 */
#include "features/news/vqNewsVqzoContentParser.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqCommentReplies.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsVqzoContentListView.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "features/news/vqNewsVqzoListView.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCLayout.h"

#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr int kBodyPoints = 35;
constexpr float kSideGapRatio = 1.2f;
// A provisional height for a view that grows with its content; the summed height of the cells
// replaces it in the end.
constexpr float kGrowingHeight = 32767;
constexpr int kSharelessColumn = 22;
constexpr int kShareFeature = 0x20;
constexpr int kCommentFeature = 4;
constexpr int kLikeFeature = 0x10;
constexpr int kCommentLayout = 2;
// Nine digits at most fit a 32-bit int: 999999999 does, while ten digits could pass 2147483647.
constexpr size_t kLongestColumnReference = 9;

// The response's own status wins over the transport's, and 1 stands in when both are 0 or missing,
// so the result is never 0.
int StatusOf(int status, vqHttpResponse* response) {
    return response && response->status != 0 ? response->status : (status != 0 ? status : 1);
}

}  // namespace

vqNewsVqzoContentParser::~vqNewsVqzoContentParser() {
    // Pending replies would otherwise call into a destroyed parser.
    vqApp::CancelRequestsOf(this);
    DropArticle();
}

void vqNewsVqzoContentParser::DropArticle() {
    delete m_pArticle;
    m_pArticle = nullptr;
}

// Gives 0 for whatever is not a plain number: "22" gives 22, while "-3", "22a" and an empty
// reference give 0, which RequestContent refuses.
int vqNewsVqzoContentParser::ColumnOf(const std::string& reference) {
    if (reference.empty() || reference.size() > kLongestColumnReference ||
        reference.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::atoi(reference.c_str());
}

bool vqNewsVqzoContentParser::RequestContent(int kind, std::string reference, CCObject* target,
                                             SEL_ContentParsed callback, void* userData) {
    KeepTarget(target, callback, userData);
    if (kind == kKindList) {
        const int column = ColumnOf(reference);
        if (column < 1)
            return false;
        // Set before the callback, which runs inside this call and may build the view straight
        // away; CreateContentView chooses by this kind.
        m_nKind = kind;
        NotifyResult(kResultFound, "", reinterpret_cast<void*>(static_cast<intptr_t>(column)), userData);
        return true;
    }
    if (kind != kKindItem)
        return false;
    m_nKind = kind;
    // A request that cannot be sent is reported by the false return alone, without a callback or a
    // waiting box.
    if (!vqNewsRequest(vqNewsPaths::kDetail, "GetInformationInfo")
             .Text("informationid", reference)
             .Send(this, static_cast<SEL_HttpResponse>(&vqNewsVqzoContentParser::OnInfo), nullptr))
        return false;
    vqNewsScreens::ShowWaiting();
    return true;
}

void vqNewsVqzoContentParser::OnInfo(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!reply) {
        // The check has told the user; the requester shows nothing more.
        NotifyResult(StatusOf(status, response), "", nullptr, GetUserData());
    } else if (!data) {
        // There is a reply but no article in it, so the service's message goes along for the
        // requester to show.
        NotifyResult(StatusOf(status, response), reply->getString("msg", ""), nullptr, GetUserData());
    } else if (data->getInt("deletestate", 0) > 0) {
        NotifyResult(kResultGone, "", nullptr, GetUserData());
    } else {
        // An article from an earlier request may still be here if ParseContent never took it.
        DropArticle();
        m_pArticle = new vqNewsArticle(vqNewsArticle::Parse(data));
        if (vqNewsRequest(vqNewsPaths::kDetail, "GetInformationText")
                .Text("informationid", m_pArticle->informationid)
                .Send(this, static_cast<SEL_HttpResponse>(&vqNewsVqzoContentParser::OnText), nullptr)) {
            vqNewsScreens::ShowWaiting();
            // No result yet: the requester hears from OnText once the text is there.
            return;
        }
        // An article without its text is of no use to the requester, so it is dropped before the
        // failure is reported.
        DropArticle();
        NotifyResult(1, "", nullptr, GetUserData());
    }
}

void vqNewsVqzoContentParser::OnText(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    const std::string text = reply ? reply->getString("data", "") : "";
    // Success needs both the text and the article kept by OnInfo. The parser goes on owning the
    // article until ParseContent takes it.
    if (!text.empty() && m_pArticle) {
        m_pArticle->text = text;
        NotifyResult(kResultFound, "", reply, GetUserData());
    } else {
        DropArticle();
        NotifyResult(StatusOf(status, response), reply ? reply->getString("msg", "") : "", nullptr,
                     GetUserData());
    }
}

void* vqNewsVqzoContentParser::ParseContent(int kind, void* data) {
    if (kind == kKindItem && m_nKind == kKindItem) {
        // Ownership passes to the caller, who gives the record back through FreeContent. A second
        // call returns null, as the member is cleared.
        vqNewsArticle* article = m_pArticle;
        m_pArticle = nullptr;
        return article;
    }
    // Here `data` is the column number itself, as RequestContent passed it to the callback, not an
    // address.
    if (kind == kKindList)
        return new ColumnRecord{kKindList, static_cast<int>(reinterpret_cast<intptr_t>(data))};
    return nullptr;
}

bool vqNewsVqzoContentParser::FreeContent(void* record) {
    // The cast back is needed for the right destructor to run; a null record does no harm.
    if (m_nKind == kKindItem)
        delete static_cast<vqNewsArticle*>(record);
    else if (m_nKind == kKindList)
        delete static_cast<ColumnRecord*>(record);
    return true;
}

std::string vqNewsVqzoContentParser::GetTitle(void* record) {
    return record && m_nKind == kKindItem ? static_cast<vqNewsArticle*>(record)->title : "";
}

// Picks one picture from a cover given as JSON and returns other text unchanged. With "name1":"a"
// and "name2":"b" the result is "a"; with "name2" alone it is the whole JSON text, since "name2"
// is considered only when "name3" is there as well.
std::string vqNewsVqzoContentParser::PictureOf(const std::string& image) {
    vqJson cover;
    if (image.empty() || image[0] != '{' || !cover.parse(image.c_str()))
        return image;
    const char* first = cover.getString("name1", nullptr);
    if (!cover.getString("name3", nullptr))
        return first ? first : image;
    for (const char* name : {"name1", "name2", "name3"})
        if (const char* picture = cover.getString(name, nullptr))
            return picture;
    return image;
}

std::string vqNewsVqzoContentParser::GetImage(void* record) {
    if (!record || m_nKind != kKindItem)
        return "";
    auto* article = static_cast<vqNewsArticle*>(record);
    // The choice is written back to the record, so whoever reads the record later finds the chosen
    // picture in place of the JSON.
    article->image = PictureOf(article->image);
    return article->image;
}

CCNode* vqNewsVqzoContentParser::CreateContentView(void* record, int width, int height, int flags) {
    if (!record)
        return nullptr;
    if (m_nKind == kKindItem)
        return CreateArticleView(static_cast<vqNewsArticle*>(record), width, height, flags);
    if (m_nKind != kKindList)
        return nullptr;
    vqNewsVqzoListView* list = vqNewsVqzoListView::create();
    CLCLayout* layout = CLCLayout::create();
    const CCSize size(static_cast<float>(width), static_cast<float>(height));
    if (!list || !layout ||
        !list->initWithColumn(CCPointZero, size, static_cast<ColumnRecord*>(record)->columnId))
        return nullptr;
    layout->setContentSize(size);
    layout->setAnchorPoint(CCPointZero);
    list->loadPage(0);
    layout->addChild(list);
    return layout;
}

CCNode* vqNewsVqzoContentParser::CreateArticleView(vqNewsArticle* article, int width, int height, int flags) {
    CLCLayout* layout = CLCLayout::create();
    if (!layout)
        return nullptr;
    // A height of -1 asks for a view as tall as its content.
    const bool growing = height == -1;
    CCSize size(static_cast<float>(width), growing ? kGrowingHeight : static_cast<float>(height));
    layout->setContentSize(size);
    layout->setAnchorPoint(CCPointZero);
    vqNewsVqzoContentListView* list = vqNewsVqzoContentListView::create();
    // A list that cannot be set up yields an empty layout, not null.
    if (!list || !list->InitList(CListView::kDirectionVertical, 0, "", CCPointZero, size) || !list->listView)
        return layout;
    list->SetArticleId(article->informationid);
    // With no spacing, the sum of the cell heights below is the full height of the content.
    list->listView->spacing = 0;
    float total = 0;
    if (flags & kViewBody) {
        const float fontSize = static_cast<float>(StdFontSize(kBodyPoints));
        vqNewsVqzoDetailsScene::FillArticleBody(article->text, list, false, fontSize,
                                                fontSize * kSideGapRatio, size.width);
        // The cells are laid out before they are measured. Two cells of 300 and 500 then give a
        // total of 800; without the body the total stays 0.
        list->Relayout(0);
        for (int i = 0; i < list->listView->GetCellCount(); ++i)
            if (CListViewCellInfo* cell = list->listView->GetCellAt(i))
                total += cell->GetSize().height;
    }
    vqJson* config = GetSessionDataServices().GetCommentConfig(kAppId);
    vqJson* values = config ? config->getObject("config", false) : nullptr;
    std::vector<vqJsonNode*>* methods = config ? config->getArray("method") : nullptr;
    // Comments need a fixed height, because the bar takes its share of it, and a configuration
    // with both its parts; failing that, the article is shown without them.
    if ((flags & kViewComments) && !growing && values && methods) {
        vqCommentBlockSettings settings;
        settings.appId = kAppId;
        settings.contentId = article->informationid;
        // An article of column 5 with both vote and good set gets 0x20 | 4 | 0x10 = 0x34; one of
        // column 22 with vote alone gets 4.
        settings.featureMask = (article->columnid == kSharelessColumn ? 0 : kShareFeature) |
                               (article->vote ? kCommentFeature : 0) | (article->good ? kLikeFeature : 0);
        settings.layoutType = kCommentLayout;
        settings.width = size.width;
        settings.authorId = article->creator;
        settings.actions = *methods;
        // Power over either of the two apps is enough.
        const bool manager = GetSessionDataServices().HoldsAppPower(vqNewsVqzoHomeScene::kAuditApp) ||
                             GetSessionDataServices().HoldsAppPower(kAppId);
        vqNewsVqzoDetailsScene::ApplyCommentConfig(article, &settings, values, manager);
        if (CLCBase* block = GetCommentServices().CreateCommentBlock(
                settings, list->listView, list,
                event_selector(vqNewsVqzoContentListView::OnCommentBarEvent))) {
            block->setAnchorPoint(CCPointZero);
            block->setPosition(CCPointZero);
            layout->addChild(block, 1);
            const float bar = GetCommentServices().GetCommentBarHeight(block);
            // The bar lies at the bottom and the list above it: a height of 800 and a bar of 90
            // leave a list of 710 that starts at y 90.
            list->SetViewSize(CCSize(size.width, size.height - bar));
            list->setPositionY(bar);
            // The block was handed the list's cells, so they are put in order again after it.
            list->listView->SortCells(CompareControlOrder);
        }
    }
    if (growing) {
        // The provisional height gives way to the measured one, for the layout and the list alike.
        size.height = total;
        layout->setContentSize(size);
        list->SetViewSize(size);
    }
    layout->addChild(list, 0);
    // Comes last, since the list's size may have changed in either branch above.
    list->Relayout(0);
    return layout;
}

bool vqNewsVqzoContentParser::OpenContentScene(const std::string& reference, int commentId, int commentSubId,
                                               int commentUserId, const std::string& commentText) {
    CCScene* scene = vqNewsVqzoDetailsScene::scene(nullptr);
    // The scene carries its screen as the user object; without it there is nothing to give the
    // reference to, and nothing is pushed.
    auto* screen = scene ? dynamic_cast<vqNewsVqzoDetailsScene*>(scene->getUserObject()) : nullptr;
    if (!screen)
        return false;
    // Set before the push, so the screen knows its article when it first enters.
    screen->SetContentRef(reference, commentId, commentSubId, commentUserId, commentText);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool vqNewsVqzoContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                           int commentUserId, const std::string& commentText,
                                           const std::string& replyText) {
    vqCommentReply reply = vqCommentReply::Standard(kAppId);
    reply.configure = [](vqCommentBlockSettings* settings, vqJson* config) {
        // No article is loaded for a reply sent from outside, so the settings are made without one
        // and without a manager's powers.
        vqNewsVqzoDetailsScene::ApplyCommentConfig(nullptr, settings, config, false);
    };
    return reply.Send(reference, {commentId, commentSubId, commentUserId, commentText}, replyText);
}
