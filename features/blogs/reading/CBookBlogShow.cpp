/*
 * Adapts the blog reading screen to reading blogs by overriding the steps in which they differ. A
 * menu choice runs from UpdateMenu, which computes the offered bits, through MenuText and
 * QuestionFor to ApplyChoice; the tutor's two choices are handled here and the others fall through
 * to CBlogShow. Broadcast passes a change on to CBookBlogInfo, so that copies of the blog
 * elsewhere can follow. Screens opened from here receive their input through global parameters
 * that exist only while the new scene is being made.
 */
#include "features/blogs/reading/CBookBlogShow.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/blogs/reading/CBookBlogEdit.h"
#include "features/blogs/reading/CBookBlogInfo.h"
#include "features/blogs/reading/CBookBlogListScene.h"
#include "features/blogs/reading/vqBookBlogMenu.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/CShowContentInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"

using namespace cocos2d;

namespace {

constexpr int kCommentSeparatorGroup = 4997;
// Show-flag bits that ask for the comment bar.
constexpr int kCommentShowFlags = 0x8 | 0x10 | 0x20;

}  // namespace

CBookBlogShow* CBookBlogShow::create(CBookBlogInfo* blog) {
    return Make<CBookBlogShow>(blog);
}

CBookBlogInfo* CBookBlogShow::Book() const {
    // The cast holds because create accepts nothing but a CBookBlogInfo.
    return static_cast<CBookBlogInfo*>(GetBlog());
}

int CBookBlogShow::ServiceAppId() const {
    return CBookBlogInfo::kAppId;
}

std::vector<CBlogShow*>& CBookBlogShow::ShownScreens() const {
    // One list is shared by all reading-blog screens, although the method is called on an
    // instance. It is built at the first call and returned by reference, so callers change the
    // list itself.
    static std::vector<CBlogShow*> screens;
    return screens;
}

// Reading blogs have no class-teacher manager: only the app's power over the blog's area or school.
bool CBookBlogShow::IsBlogManager() const {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // User types 1 and 2, which the menu code treats as pupil or parent, never manage, whatever
    // powers the session reports. Nobody logged in means no manager either.
    if (!user || user->m_nUserType == 1 || user->m_nUserType == 2)
        return false;
    return GetSessionDataServices().HasAppPower(CBookBlogInfo::kAppId, Book()->area, Book()->school_id);
}

void CBookBlogShow::Broadcast(Change change, int value) {
    // The table is indexed by the Change value, so its entries must stay in the order of that
    // enumeration; a reordering there would send the wrong kind of change without any compile
    // error.
    static constexpr int kChanges[] = {CBookBlogInfo::kChangeAward,    CBookBlogInfo::kChangeStatus,
                                       CBookBlogInfo::kChangeDeleted,  CBookBlogInfo::kChangeCollect,
                                       CBookBlogInfo::kChangeComments, CBookBlogInfo::kChangeLike};
    CBookBlogInfo::NotifyChanged(Book(), kChanges[change], value, nullptr);
}

void CBookBlogShow::UpdateMenu() {
    CBookBlogInfo* blog = Book();
    const vqBlogMenu::Facts facts = vqBlogMenu::FactsOf(blog->user_id, blog->proxy_userid, blog->tag,
                                                        blog->is_award, blog->class_id, blog->area,
                                                        blog->school_id, CBookBlogInfo::kAppId);
    menuBits = vqBookBlogMenu::Bits(facts);
}

// The tutor's choice after the award, before the recommendation.
const std::vector<int>& CBookBlogShow::MenuOrder() const {
    static const std::vector<int> order = {vqBlogMenu::kAward,     vqBookBlogMenu::kTutor,
                                           vqBookBlogMenu::kCancelTutor, vqBlogMenu::kRecommend,
                                           vqBlogMenu::kCancelRecommend, vqBlogMenu::kEdit,
                                           vqBlogMenu::kDelete,    vqBlogMenu::kManagerDelete};
    return order;
}

const char* CBookBlogShow::MenuText(int bit) const {
    // The tutor's choice stays on offer after it has been made, so its text depends on whether the
    // tag already has the bit. The cancel entry is a separate bit with its own text.
    if (bit == vqBookBlogMenu::kTutor)
        return (Book()->tag & CBookBlogInfo::kTutorRecommended) ? "@bblog_view_retutor" : "@bblog_view_tutor";
    if (bit == vqBookBlogMenu::kCancelTutor)
        return "@bblog_view_canceltutor";
    return CBlogShow::MenuText(bit);
}

const char* CBookBlogShow::QuestionFor(int choice) {
    if (choice == vqBookBlogMenu::kTutor)
        return "@bblog_tutor";
    if (choice == vqBookBlogMenu::kCancelTutor)
        return "@bblog_canceltutor";
    return CBlogShow::QuestionFor(choice);
}

void CBookBlogShow::ApplyChoice(int choice) {
    // The request carries the whole tag, not just the bit that changes. The current tag is
    // therefore the starting point, and the other bits, such as public or recommended, survive the
    // choice.
    const int tag = Book()->tag;
    if (choice == vqBookBlogMenu::kTutor)
        RequestTag(tag | CBookBlogInfo::kTutorRecommended, 1);
    else if (choice == vqBookBlogMenu::kCancelTutor)
        RequestTag(tag & ~CBookBlogInfo::kTutorRecommended, 0);
    else
        CBlogShow::ApplyChoice(choice);
}

int CBookBlogShow::ManagerDeleteTag() const {
    // Deletion by a manager also withdraws the blog from the public, recommended and tutor
    // channels, so those three bits are cleared while the rest of the tag is kept.
    return (Book()->tag & ~(CBlogInfo::kPublic | CBlogInfo::kRecommended | CBookBlogInfo::kTutorRecommended)) |
           CBlogInfo::kDeletedByManager;
}

// The visit goes through the record, which keeps the reading blogs' own history; no contents, no other
// blogs of the writer.
void CBookBlogShow::OnFirstEnter() {
    Book()->SendViewRequest();
    // A record without a show flag arrives here with order -1, which has every bit set, so the
    // comment bar appears by default. A link with showflag=1 has none of the three bits and gets
    // no bar.
    if (!(GetRecord()->order & kCommentShowFlags))
        return;
    CLCBase* separator = CLCEmpty::CreateSeparator(1, ccc3(240, 240, 246));
    separator->SetLayoutOrder(kCommentSeparatorGroup, 0, 0);
    GetListView()->AddNode(separator);
    AddCommentBar();
    // The separator and the bar were added at the end of the list, so the cells are first sorted
    // by their layout order, then laid out, and only then scrolled to the start.
    GetListView()->SortCells(CompareControlOrder);
    GetListView()->Relayout(0);
    GetListView()->ScrollToBeginning(false);
}

// Closed comments and closed sharing do not apply to reading blogs: comment, collect and like always, share
// unless deleted, the input always open.
void CBookBlogShow::FillCommentSettings(vqCommentBlockSettings* settings) {
    enum { kComment = 4, kCollect = 8, kLike = 16, kShare = 32 };
    CBookBlogInfo* blog = Book();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    settings->appId = CBookBlogInfo::kAppId;
    settings->contentId = std::to_string(blog->talent_id);
    // The mask is 4 + 8 + 16 + 32 = 60 for a normal blog and 28 for one deleted by a manager,
    // which loses only the share bit.
    settings->featureMask =
        kComment | kCollect | kLike | ((blog->tag & CBlogInfo::kDeletedByManager) ? 0 : kShare);
    settings->layoutType = 2;
    settings->width = mainSize.width;
    settings->authorId = blog->user_id;
    settings->commentAllowed = true;
    // The writer manages the comments on the own blog even without any manager's power.
    settings->managesComments = (user && user->m_nUserID == blog->user_id) || IsBlogManager();
}

std::string CBookBlogShow::WebShareAddress() const {
    return WebShareUrl(vqApp::GetReaderShareUrl(), Book()->talent_id);
}

// The writer's public reading blogs; nothing when a reading screen of the writer is open already.
void CBookBlogShow::OnAuthorTapped() {
    if (!IsWriterLinkOn())
        return;
    CBookBlogInfo* blog = Book();
    CBookBlogParam param;
    param.user_id = blog->user_id;
    param.school_id = blog->school_id;
    if (blog->class_id != 0)
        param.class_id.push_back(blog->class_id);
    // The tag has to be set here: the writer id makes this a filtered list, and such a list sends
    // the record's tag unchanged.
    param.tag = CBlogParam::kPublic;
    if (CCScene* scene = CBookBlogListScene::sceneFor(param))
        CCDirector::sharedDirector()->pushScene(scene);
}

void CBookBlogShow::OpenEditor() {
    // The editor scene has to pick the blog up while it is being made, since the parameter is
    // removed right after, whether or not a scene came back.
    SetGlobalParam(CBookBlogEdit::kBlogParam, Book());
    CCScene* editor = CBookBlogEdit::scene();
    RemoveGlobalParam(CBookBlogEdit::kBlogParam);
    if (editor)
        CCDirector::sharedDirector()->pushScene(editor);
}
