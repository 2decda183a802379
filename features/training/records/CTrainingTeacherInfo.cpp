/*
 * Reads a teacher record from JSON, saves it in a draft or an upload form, gathers its media for
 * upload, and builds the card that detail pages show. It goes the same way as the lesson record:
 * ReadDetail finds the fields, InitFromJson fills the members, and the other methods work from
 * those. The card is stacked from the bottom up, so the height of the texts decides where the
 * portrait goes.
 */
#include "features/training/records/CTrainingTeacherInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "features/training/records/vqTrainingJson.h"
#include "features/training/records/vqTrainingMedia.h"
#include "features/training/vqTrainingLabel.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

CTrainingTeacherInfo* CTrainingTeacherInfo::create() {
    auto* teacher = new CTrainingTeacherInfo();
    teacher->autorelease();
    return teacher;
}

// Returns false without a readable detail, with at most the id changed. A detail that lacks an
// order or a name also gives false, but by then the members hold its values.
bool CTrainingTeacherInfo::InitFromJson(vqJson* json) {
    // Has to outlive detail, which may point to it.
    vqJson parsed;
    vqJson* detail = json ? vqTrainingJson::ReadDetail(json, &id, &parsed) : nullptr;
    if (!detail)
        return false;
    order = detail->getInt("order", 0);
    name = detail->getString("name", "");
    portrait = detail->getString("img", "");
    portraitWidth = detail->getInt("w", 0);
    portraitHeight = detail->getInt("h", 0);
    keyWords = detail->getString("key", "");
    score.sum = detail->getInt("score", 0);
    score.count = detail->getInt("score_cnt", 0);
    intro = vqTrainingJson::TextOrObject(detail, "intro");
    commentCount = detail->getInt("comment_cnt", 0);
    return order != 0 && !name.empty();
}

// The portrait and its size are written even when empty or 0, while empty key words leave their
// key out. The id, the score and the comment count are not written.
bool CTrainingTeacherInfo::SaveToJson(vqJson* json, bool draftForm) {
    json->setInt("order", order);
    json->setStdString("name", name);
    json->setStdString("img", portrait);
    json->setInt("w", portraitWidth);
    json->setInt("h", portraitHeight);
    vqTrainingJson::SetIfNotEmpty(json, "key", keyWords);
    if (draftForm)
        vqTrainingJson::SetIfNotEmpty(json, "intro", intro);
    else
        vqTrainingMedia::WriteUploadIntro(json, "intro", intro);
    return true;
}

// The result comes from the introduction alone; adding the portrait does not influence it.
bool CTrainingTeacherInfo::CollectUploads(cocos2d::CCObject* batch) {
    // As the picture lists do: a portrait already stored is no file of this computer and is not added; a
    // local one that cannot go up is named by the batch when it starts.
    if (!portrait.empty())
        GetUploadBatchServices().AddFile(batch, portrait, vqTrainingMedia::kAppId, 0, portraitWidth, portraitHeight);
    return vqTrainingMedia::CollectIntroUploads(intro, batch);
}

// Takes over the record's data but not changeCounter, which goes on counting for this object only.
void CTrainingTeacherInfo::Copy(const CTrainingTeacherInfo& other) {
    id = other.id;
    order = other.order;
    name = other.name;
    portrait = other.portrait;
    portraitWidth = other.portraitWidth;
    portraitHeight = other.portraitHeight;
    keyWords = other.keyWords;
    score = other.score;
    intro = other.intro;
    commentCount = other.commentCount;
}

namespace {

constexpr cocos2d::ccColor3B kPortraitPlaceholder = {211, 211, 211};
constexpr cocos2d::ccColor3B kNameColour = {33, 33, 33};
constexpr cocos2d::ccColor3B kKeyWordsColour = {80, 80, 80};
constexpr float kWidthShare = 1.2f;
constexpr const char* kRing = "images/btn/circleon.png";

}  // namespace

// With size 200 at scale 1 the card is 240 wide. If the key words are 30 high and the name 36, the
// key words stand at 0, the name at 50 and the portrait at 106, and the card is 306 high.
cocos2d::CCNode* CTrainingTeacherInfo::CreateTeacherNode(const CTrainingTeacherInfo* teacher, float size) {
    using namespace cocos2d;
    if (!teacher || teacher->portrait.empty() || size <= 0)
        return nullptr;
    const float scale = GetScreenStateServices().GetDesignScale();
    const float side = size * scale;
    const float width = kWidthShare * side;
    const float gap = 20 * scale;
    CDownloadImageNode* portrait = CDownloadImageNode::create();
    if (!portrait || !portrait->InitWithColour(CCSize(side, side), teacher->portrait.c_str(), teacher->portraitWidth,
                                               teacher->portraitHeight, kPortraitPlaceholder))
        return nullptr;
    // The download is started here, after the node has been set up with its size and placeholder
    // colour; the card is returned without waiting for the picture.
    portrait->StartTask();
    CCNode* round = CreateCircleClipNode(portrait);
    if (!round)
        return nullptr;
    // Rows from the bottom: the key words, the name, then the portrait on top.
    std::vector<CCNode*> rows;
    // Without key words the name becomes the lowest row, and no gap is left for them.
    if (!teacher->keyWords.empty())
        rows.push_back(TrainingLabel(teacher->keyWords, 25 * scale, width, kKeyWordsColour));
    rows.push_back(TrainingLabel(teacher->name, 30 * scale, width, kNameColour));
    CCLayer* card = CCLayer::create();
    float y = 0;
    for (CCNode* row : rows) {
        // A label that could not be made is skipped, without its gap, and the rest of the card is
        // still built.
        if (!row)
            continue;
        // Some node types, such as layers, ignore their anchor by default. Turning that off makes
        // the position below mean the bottom-left corner for whatever kind of node the row is.
        row->ignoreAnchorPointForPosition(false);
        row->setAnchorPoint(CCPointZero);
        // Centres the row: one 100 wide in a card of 240 starts at 70.
        row->setPosition(CCPoint((width - row->getContentSize().width) / 2, y));
        card->addChild(row);
        y += row->getContentSize().height + gap;
    }
    // A square holder that gives the clipped portrait and the ring one origin, so both move
    // together.
    CCNode* face = CCNode::create();
    face->setContentSize(CCSize(side, side));
    face->setPosition(CCPoint((width - side) / 2, y));
    round->setPosition(CCPoint(0, 0));
    face->addChild(round);
    if (CCSprite* ring = CCSprite::create(kRing)) {
        // The image is stretched to the side on both axes separately, so its own size and
        // proportions do not matter. Added after the portrait, it is drawn over the portrait's
        // edge.
        ring->setScaleX(side / ring->getContentSize().width);
        ring->setScaleY(side / ring->getContentSize().height);
        ring->setPosition(CCPoint(side / 2, side / 2));
        face->addChild(ring);
    }
    card->addChild(face);
    // y already includes the gap above the last text, so adding the side gives the full height.
    card->setContentSize(CCSize(width, y + side));
    return card;
}
