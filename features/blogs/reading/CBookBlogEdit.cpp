/*
 * Adapts the blog editor to posts tied to one book. ReadParams settles whether a published post is
 * being changed or a new one written: editedBlog is set in the first case, draftMng in the second.
 * The bar items, the form fields, the service path and the notice to the lists all follow from
 * which of the two is there.
 */
#include "features/blogs/reading/CBookBlogEdit.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/blogs/reading/CBookBlogInfo.h"
#include "features/blogs/reading/CBookBlogListScene.h"
#include "features/blogs/reading/CNewBookBlog.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CStdButtonNode.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kContentFlags = 0x8a;
constexpr int kButtonWidth = 300;
constexpr int kGreyStyle = 4;
constexpr int kHighlightedStyle = 3;
constexpr ccColor3B kGreyText{0x44, 0x44, 0x44};
constexpr ccColor3B kWhite{255, 255, 255};

int OwnUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

CBookBlogEdit* CBookBlogEdit::create() {
    return Make<CBookBlogEdit>();
}

CCScene* CBookBlogEdit::scene() {
    CBookBlogEdit* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

int CBookBlogEdit::ContentFlags() const {
    return kContentFlags;
}

// A published post keeps its book; a new one or a draft takes the list's. A changed post gets no draft
// object, so reading-blog drafts always hold "ID" 0.
bool CBookBlogEdit::ReadParams() {
    auto* post = static_cast<CBookBlogInfo*>(GetGlobalParam(kBlogParam));
    if (post) {
        editedBlog.reset(post);
        blogId = post->talent_id;
        tag = post->tag;
        bookId = post->type;
        bookName = post->BookName();
    } else if (auto* book = static_cast<CBookBlogParam*>(GetGlobalParam(CBookBlogListScene::kParamName))) {
        tag = CBlogInfo::kPublic;
        bookId = book->type;
        bookName = book->type_name;
        auto* drafts = new CNewBookBlog();
        // The parameter holds the index plus one, so 3 selects draft 2, and a null value becomes
        // -1, which is no index.
        drafts->SelectDraft(static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(CNewBookBlog::kDraftNoParam))) - 1);
        draftMng.reset(drafts);
        drafts->release();
    }
    // A post whose title JSON holds no book name is refused here too.
    return bookId != 0 && !bookName.empty();
}

void CBookBlogEdit::AddBarItems(float scale) {
    CLCMultiNodeButton* bar = GetButtonBar();
    // Empty nodes fill the outer places, so the bar gets three nodes in either mode and send stays
    // the middle one.
    bar->AddNode(CCNode::create(), kBarEmpty);
    bar->AddNode(MakeStdButtonNode(kButtonWidth, "@blog_edit_send", kWhite, kHighlightedStyle, scale), kBarSend);
    if (draftMng)
        bar->AddNode(MakeStdButtonNode(kButtonWidth, "@blog_edit_draft", kGreyText, kGreyStyle, scale), kBarDraft);
    else
        bar->AddNode(CCNode::create(), kBarEmpty);
}

void CBookBlogEdit::OnBackButton(CCObject* sender, int phase) {
    CCommonScene::OnBackButton(sender, phase);
}

std::string CBookBlogEdit::MakeTitleJson(vqJson* content) {
    vqJson title;
    // The book travels inside the title: BookName reads it back from the same key when the post is
    // changed later.
    title.parse(CBlogEdit::MakeTitleJson(content).c_str());
    title.setStdString("book", bookName);
    std::string text;
    title.toString(&text);
    return text;
}

const char* CBookBlogEdit::AddPostFields(vqHttpParams* form) {
    form->addInt("type", bookId);
    if (editedBlog)
        form->addInt("talent_id", blogId);
    // A changed post is sent with the user id on its record, not with that of the user logged in.
    form->addInt("user_id", editedBlog ? editedBlog->user_id : OwnUserId());
    form->addInt("tag", tag);
    return editedBlog ? kModifyPath : kAddPath;
}

void CBookBlogEdit::UpdateLists() {
    if (!editedBlog) {
        CBookBlogInfo::NotifyChanged(nullptr, CBookBlogInfo::kChangePublished, tag, nullptr);
        return;
    }
    auto* post = static_cast<CBookBlogInfo*>(editedBlog.get());
    // The record takes the new values before the notice goes out, because the copies in other
    // lists are filled from it.
    post->tag = tag;
    post->title = titleText;
    post->content = contentText;
    post->changed = true;
    CBookBlogInfo::NotifyChanged(post, CBookBlogInfo::kChangeEdited, tag, post);
}
