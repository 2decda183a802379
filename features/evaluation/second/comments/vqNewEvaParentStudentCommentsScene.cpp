/*
 * Lists a month's comments, either the pupil's own or those of the parents, and opens the tapped
 * one in full. The first onEnter asks the manager for the data of its kind, and OnCommentsLoaded
 * turns what the manager then holds into rows. A row stores only its position, so a tap reads the
 * full text from the manager again, which therefore has to live as long as the screen.
 */
#include "features/evaluation/second/comments/vqNewEvaParentStudentCommentsScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/comments/vqNewCommentDetailScene.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

// The manager is created here with one reference that the screen owns and the destructor gives up.
// The parameters are stored twice, in the manager and in the screen, which uses its own copy for
// the requests and the month label.
vqNewEvaParentStudentCommentsScene::vqNewEvaParentStudentCommentsScene(int k, int user,
                                                                       const stNewEvaluationParam& given)
    : manager(new vqNewEvalutionMgrData()), kind(k), userId(user), param(given) {
    manager->param = given;
}

vqNewEvaParentStudentCommentsScene::~vqNewEvaParentStudentCommentsScene() {
    CC_SAFE_RELEASE(rowTemplate);
    CC_SAFE_RELEASE(manager);
}

vqNewEvaParentStudentCommentsScene* vqNewEvaParentStudentCommentsScene::create(int kind, int userId,
                                                                               const stNewEvaluationParam& param) {
    // Other kinds are turned away before anything is allocated; the rest of the class can thus
    // treat "not 1" as the parents' comments.
    if (kind != 1 && kind != 2)
        return nullptr;
    auto* screen = new vqNewEvaParentStudentCommentsScene(kind, userId, param);
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewEvaParentStudentCommentsScene::scene(int kind, int userId, const stNewEvaluationParam& param) {
    vqNewEvaParentStudentCommentsScene* screen = create(kind, userId, param);
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

bool vqNewEvaParentStudentCommentsScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "pingy");
    CLCBase* back = root->FindByName("back");
    CLCBase* templ = list ? list->FindRow("py01") : nullptr;
    // Checked before the template is taken out: rows cannot be made without "py01", nor the screen
    // left by its button without "back".
    if (!back || !templ)
        return false;
    BindPopSceneOnClick(back);
    rowTemplate = CLCBase::TakeOut(templ);
    if (CLCBase* scores = root->FindByName("dafen"))
        scores->removeFromParent();
    // The layout has further rows and a score panel that this screen does not fill; they are
    // removed so that only comments appear in the list. A name that is absent is simply passed
    // over.
    for (const char* unused : {"duix", "tongj", "danr"}) {
        if (CLCBase* row = list->FindRow(unused))
            row->removeFromParent();
    }
    return true;
}

void vqNewEvaParentStudentCommentsScene::SetTitle() {
    if (auto* title = FindChildAs<CLCText>(Root(), "txt"))
        title->SetText(GetRscString(kind == 1 ? "@eva_student_self_comment" : "@eva_parent_comment", ""));
}

void vqNewEvaParentStudentCommentsScene::onEnter() {
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    // Returning from the detail screen enters this one again; stopping here keeps the rows from
    // being requested and added a second time.
    if (!first)
        return;
    // An id of 0 means the signed-in user. It is settled before any row exists, because a tap
    // passes it on to the detail screen.
    if (userId == 0) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        userId = user ? user->m_nUserID : 0;
    }
    SetTitle();
    // Both requests report to the same method, which tells them apart by kind.
    const auto reply = evaluation_selector(vqNewEvaParentStudentCommentsScene::OnCommentsLoaded);
    if (kind == 1)
        manager->RequestUserComment(param, this, reply);
    else
        manager->RequestParentComments(param, this, reply);
}

void vqNewEvaParentStudentCommentsScene::AddRow(const std::string& text, int position) {
    CLCBase* row = CLCBase::Clone(rowTemplate);
    if (!row)
        return;
    row->setVisible(true);
    // The position is the comment's index in the manager's list, and OnCommentTapped uses it to
    // find the text again.
    row->layoutOrder = position;
    std::string month;
    FormatRscString(&month, "@evaluation_month", param.year, param.month);
    if (auto* label = FindChildAs<CLCText>(row, "t1"))
        label->SetText(month.c_str());
    if (auto* label = FindChildAs<CLCText>(row, "t2")) {
        // Only the label is shortened; the detail screen receives the whole text from the manager.
        label->SetEllipsisLimit(kCutAfter, "..");
        label->SetText(text.c_str());
    }
    list->AddItem(row, -1);
    row->setTouchEnabled(true);
    row->AddTouchNode(row, this, touchnode_selector(vqNewEvaParentStudentCommentsScene::OnCommentTapped), false);
    // The vector holds plain pointers without retaining the rows, so they are valid only while
    // something else, such as the list, keeps them alive.
    rows.push_back(row);
}

void vqNewEvaParentStudentCommentsScene::OnCommentsLoaded(int, int) {
    if (kind == 1) {
        // The pupil has a single comment, so kind 1 makes one row at position 0, even for an empty
        // text. Three parents' comments would make rows 0, 1 and 2.
        AddRow(manager->userComment, 0);
    } else {
        for (size_t i = 0; i < manager->parentComments.size(); ++i)
            AddRow(manager->parentComments[i].content, static_cast<int>(i));
    }
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
}

void vqNewEvaParentStudentCommentsScene::OnCommentTapped(CCNode* node, int phase) {
    // Only phase 2 opens the comment; other phases leave row null and end the method.
    auto* row = phase == 2 ? dynamic_cast<CLCBase*>(node) : nullptr;
    if (!row)
        return;
    const size_t position = static_cast<size_t>(row->layoutOrder);
    // The position is checked against the current list before it is used as an index, and one past
    // the end gives an empty text. Kind 1 ignores the position.
    const std::string text = kind == 1                                     ? manager->userComment
                             : position < manager->parentComments.size() ? manager->parentComments[position].content
                                                                         : std::string();
    // When the detail screen cannot be made, the tap has no effect and the list stays.
    if (CCScene* next = vqNewCommentDetailScene::scene(text, userId, 0))
        CCDirector::sharedDirector()->pushScene(next);
}
