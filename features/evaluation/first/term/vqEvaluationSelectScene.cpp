/*
 * Builds the term picker from a layout, fills it from a server reply and hands the tapped term to
 * a callback. SetUp takes the header and term rows out of the list as templates. The first onEnter
 * clones the header and sends the request, and OnTermsReply then clones one term row for each
 * usable entry. Each row carries its own grade, term and year, which OnTermTapped reads back, so
 * no separate table of terms is kept.
 */
#include "features/evaluation/first/term/vqEvaluationSelectScene.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/common/vqEvaluationRequest.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

// Puts the number into the key pattern and looks the text up: "@btntxt_common_grade%d" with 3 asks
// for "@btntxt_common_grade3". snprintf cuts a key longer than 47 characters instead of writing
// past the buffer.
std::string TextOfKey(const char* format, int value) {
    char key[48];
    std::snprintf(key, sizeof key, format, value);
    return GetRscString(key, "");
}

}  // namespace

vqEvaluationSelectScene* vqEvaluationSelectScene::create(int classId, int userId, vqEvaluationTermPicked picked) {
    auto* screen = new vqEvaluationSelectScene();
    screen->classId = classId;
    screen->userId = userId;
    screen->picked = std::move(picked);
    // The object starts with one reference from new: a failure gives it up here, which runs the
    // destructor, while success leaves it to the autorelease pool, so the caller must retain or
    // attach the result.
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqEvaluationSelectScene::scene(int classId, int userId, vqEvaluationTermPicked picked) {
    if (classId == 0 && userId == 0)
        return nullptr;
    vqEvaluationSelectScene* screen = create(classId, userId, std::move(picked));
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

vqEvaluationSelectScene::~vqEvaluationSelectScene() {
    // Either template can still be null when SetUp stopped early, hence the null-checking macro.
    CC_SAFE_RELEASE(headerTemplate);
    CC_SAFE_RELEASE(termTemplate);
}

bool vqEvaluationSelectScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_187");
    CLCBase* header = list ? list->FindRow("Panel_39") : nullptr;
    CLCBase* term = list ? list->FindRow("Panel_188") : nullptr;
    headerTemplate = header ? CLCBase::TakeOut(header) : nullptr;
    termTemplate = term ? CLCBase::TakeOut(term) : nullptr;
    // Both templates are required, since the rows are made by cloning them; once this check has
    // passed, list is known to be non-null too.
    if (!headerTemplate || !termTemplate)
        return false;
    list->listView->spacing = 0;
    BindPopSceneOnClick(root->FindByName("Panel_25"));
    return true;
}

void vqEvaluationSelectScene::onEnter() {
    const bool first = IsFirstEnter();
    CEvaluationBaseScene::onEnter();
    // onEnter runs again when a scene pushed above this one is popped; without this check the
    // header and the terms would be added twice.
    if (!first)
        return;
    AddHeaderRow();
    // A pupil takes precedence over a class: userId 7 with classId 3 asks for "userid=7", and the
    // class is sent only when userId is 0.
    const std::string query = userId != 0 ? "userid=" + std::to_string(userId) : "classid=" + std::to_string(classId);
    EvaluationGet(this, "/evaluation/school/evaluate-history?" + query,
                  httpresponse_selector(vqEvaluationSelectScene::OnTermsReply));
}

void vqEvaluationSelectScene::AddHeaderRow() {
    if (CLCBase* header = CLCBase::Clone(headerTemplate)) {
        header->setVisible(true);
        list->AddItem(header, -1);
    }
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
}

void vqEvaluationSelectScene::OnTermsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // A failed reply or one without "data" leaves the list with its header alone. The limit counts
    // rows made, so skipped entries do not use it up.
    for (size_t i = 0; data && i < data->size() && rows.size() < kMaxTerms; ++i) {
        vqJsonNode* node = (*data)[i];
        vqJson* term = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        CLCBase* row = term ? CLCBase::Clone(termTemplate) : nullptr;
        if (!row)
            continue;
        row->setVisible(true);
        // The row's layout fields double as storage for the term: grade 3, term 1 and year 2020
        // come back from a tap as picked(0, 3, 1, 2020).
        row->layoutOrder = term->getInt("grade", 0);
        row->layoutSubOrder = term->getInt("term", 0);
        row->keepTopDistance = term->getInt("year", 0);
        const std::string text = TextOfKey("@btntxt_common_grade%d", row->layoutOrder) +
                                 TextOfKey("@evaluation_time_term%d", row->layoutSubOrder);
        if (auto* label = FindChildAs<CLCText>(row, "Label_190"))
            label->SetText(text.c_str());
        if (auto* button = FindChildAs<CLCButton>(row, "Button_191"))
            button->event.SetHandler(this, event_selector(vqEvaluationSelectScene::OnTermTapped), row);
        list->AddItem(row, -1);
        rows.push_back(row);
    }
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
}

bool vqEvaluationSelectScene::OnTermTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    auto* row = static_cast<CLCBase*>(userData);
    // The opener gets the term before the picker is popped, and its return value is not used. An
    // empty std::function would throw if called, so it is tested first.
    if (picked)
        picked(0, row->layoutOrder, row->layoutSubOrder, row->keepTopDistance);
    PopSceneOnClick(id, nullptr, nullptr, nullptr);
    return true;
}
