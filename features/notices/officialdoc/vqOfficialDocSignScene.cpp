/*
 * Builds a static list of name tags from the receivers of one document. init loads the layout,
 * TakeTemplates cuts the sample controls out of it and measures them, and AddSection then clones
 * them, once for those still to act and once for those done. AddTag flows the tags into rows using
 * two shared members, row and x, which NewRow resets; this works only because the sections are
 * built one after the other. After init the list does not change.
 */
#include "features/notices/officialdoc/vqOfficialDocSignScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr float kTagRadius = 5;
constexpr int kTagCornerSegments = 10;

// The texts are keys; title is a format that takes the number of receivers, and none is shown in a
// section that got no tag.
struct SectionLook {
    const char* title;
    const char* image;
    const char* none;
};
// [read mode][done]
constexpr SectionLook kLooks[2][2] = {
    {{"@officialdoc_sign_notsigned", "ui/OfficialDoc/Sign01.png", "@officialdoc_sign_nounsigned"},
     {"@officialdoc_sign_signed", "ui/OfficialDoc/Sign02.png", "@officialdoc_sign_nosigned"}},
    {{"@officialdoc_sign_notread", "ui/OfficialDoc/wd.png", "@officialdoc_sign_nounread"},
     {"@officialdoc_sign_read", "ui/OfficialDoc/yd.png", "@officialdoc_sign_noread"}},
};

CLCBase* Take(CLCBase* control) {
    return CLCBase::TakeOut(control);
}

}  // namespace

vqOfficialDocSignScene::vqOfficialDocSignScene(std::shared_ptr<const vqOfficialDocInfo> shown, bool read)
    : doc(std::move(shown)), readMode(read) {}

CCScene* vqOfficialDocSignScene::scene(std::shared_ptr<const vqOfficialDocInfo> doc, bool readMode) {
    // Refused here because init and AddSection use doc without testing it.
    if (!doc)
        return nullptr;
    return SceneOfNew(new vqOfficialDocSignScene(std::move(doc), readMode));
}

vqOfficialDocSignScene::~vqOfficialDocSignScene() {
    // Any of these can be null when TakeTemplates stopped early, so each is tested. The casts give
    // the different control types one common type for the loop.
    for (CCObject* held : {static_cast<CCObject*>(rowTemplate), static_cast<CCObject*>(noneTemplate),
                           static_cast<CCObject*>(headerTemplate), static_cast<CCObject*>(separatorTemplate),
                           static_cast<CCObject*>(tagTextTemplate)}) {
        if (held)
            held->release();
    }
}

bool vqOfficialDocSignScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !TakeTemplates())
        return false;
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6")))
        title->SetText(GetRscString(readMode ? "@officialdoc_sign_readdetail" : "@officialdoc_sign_signdetail", ""));
    // The totals in the headings come from the document's own counts, while the tags come from the
    // filter in AddSection; a change to what counts as done has to be made in both.
    int done = 0;
    int notDone = 0;
    if (readMode)
        doc->countUserReads(done, notDone);
    else
        doc->countInstitutionSigns(done, notDone);
    AddSection(false, notDone);
    list->listView->AddNode(CLCBase::Clone(separatorTemplate));
    AddSection(true, done);
    // Done once after both sections are in, so the list is laid out with all its nodes.
    list->listView->Reload();
    return true;
}

bool vqOfficialDocSignScene::TakeTemplates() {
    list = dynamic_cast<CLCListView*>(FindControl("ListView_27"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    rowTemplate = Take(CLCBase::AsControl(FindControl("Panel_77")));
    headerTemplate = Take(CLCBase::AsControl(FindControl("Panel_22")));
    separatorTemplate = Take(CLCBase::AsControl(FindControl("Panel_18")));
    if (!list || !list->listView || !back || !rowTemplate || !headerTemplate || !separatorTemplate)
        return false;
    back->event.SetHandler(this, event_selector(vqOfficialDocSignScene::OnBackButtonClicked), nullptr);
    // The "nobody" text and the tag both sit inside the sample row. They are taken out of it so
    // that each clone of rowTemplate starts as an empty row.
    noneTemplate = dynamic_cast<CLCText*>(Take(rowTemplate->FindByName("Label_24")));
    CLCBase* tag = rowTemplate->FindByName("Panel_32_0");
    tagTextTemplate = tag ? dynamic_cast<CLCText*>(Take(tag->FindByName("Label_15_0_1"))) : nullptr;
    if (!noneTemplate || !tag || !tagTextTemplate)
        return false;
    // The tag is not retained, so its look and place must be read before it is removed from the
    // row below.
    tagColor = tag->getColor();
    tagOpacity = tag->getOpacity();
    tagHeight = tag->getContentSize().height;
    // The sample tag's left edge serves as the row's side margin and also as the gap between tags.
    margin = tag->getPositionX();
    rowY = tag->getPositionY();
    // The fraction is cut off, so a text at 16.7 gives a padding of 16.
    tagPadding = static_cast<float>(static_cast<int>(tagTextTemplate->getPositionX()));
    tag->removeFromParent();
    return true;
}

void vqOfficialDocSignScene::AddSection(bool done, int count) {
    const SectionLook& look = kLooks[readMode ? 1 : 0][done ? 1 : 0];
    CLCBase* header = CLCBase::Clone(headerTemplate);
    if (!header)
        return;
    std::string title;
    FormatRscString(&title, look.title, count);
    if (auto* label = dynamic_cast<CLCText*>(header->FindByName("Label_12_0")))
        label->SetText(title.c_str());
    if (auto* image = dynamic_cast<CLCImage*>(header->FindByName("Image_37")))
        image->SetImageFile(look.image);
    list->listView->AddNode(header);
    // Forces the first tag to open a row below this heading; otherwise it could continue the last
    // row of the previous section.
    row = nullptr;
    bool added = false;
    for (const vqOfficialDocScope& receiver : doc->scope) {
        const bool kindMatches = readMode ? !receiver.isInstitution() : receiver.isInstitution();
        // A signer above 0 marks a receiver as done, in read mode as well as in sign mode.
        if (kindMatches && (receiver.signer > 0) == done) {
            AddTag(receiver.scopeId);
            added = true;
        }
    }
    if (added)
        return;
    // No receiver matched, so the section gets one row with a text in place of tags.
    NewRow();
    auto* none = dynamic_cast<CLCText*>(CLCBase::Clone(noneTemplate));
    if (!none)
        return;
    none->SetText(GetRscString(look.none, ""));
    row->addChild(none);
}

void vqOfficialDocSignScene::NewRow() {
    // When the clone fails row becomes null, and AddTag then drops its tag.
    row = CLCBase::Clone(rowTemplate);
    x = margin;
    if (row)
        list->listView->AddNode(row);
}

void vqOfficialDocSignScene::AddTag(int id) {
    auto* text = dynamic_cast<CLCText*>(CLCBase::Clone(tagTextTemplate));
    CCLayerRound* tag = CCLayerRound::create();
    if (!text || !tag)
        return;
    text->SetNickName(id, !readMode, "%s");
    // Has to come before the size is read below, because the tag's width follows from the text.
    text->Build();
    text->setPositionX(tagPadding);
    // The padding applies on both sides: a text 100 wide with padding 16 makes a tag of 132.
    const float width = text->getContentSize().width + 2 * tagPadding;
    tag->m_bFilled = true;
    tag->m_fRadius = kTagRadius;
    tag->SetCornerSegments(kTagCornerSegments);
    tag->setColor(tagColor);
    tag->setOpacity(tagOpacity);
    tag->setContentSize(CCSize(width, tagHeight));
    tag->addChild(text);
    // With a view of 640 and a margin of 20, usable is 600. Tags 132 wide then start at 20, 172
    // and 324; a fourth at 476 would reach 608, so it opens a new row.
    const float usable = list->GetViewSize().width - 2 * margin;
    // A tag wider than a row still goes alone on a row.
    if (!row || (x + width > usable && x > margin))
        NewRow();
    if (!row)
        return;
    tag->setPosition(CCPoint(x, rowY));
    row->addChild(tag);
    x += margin + width;
}

void vqOfficialDocSignScene::keyBackClicked() {
    // Passes the click id because the handler ignores every other event.
    OnBackButtonClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqOfficialDocSignScene::OnBackButtonClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CCDirector::sharedDirector()->popScene();
    return true;
}
