/*
 * Reads a lesson record from JSON, writes it back in a draft or an upload form, and builds the
 * price and tag nodes that screens show for it. InitFromJson fills the fields from which
 * SaveToJson, CollectUploads, Copy and the two static builders then work. Prices stay integers in
 * hundredths until FormatTrainingPrice turns them into text. Telling the JSON forms apart is left
 * to vqTrainingJson and the media to vqTrainingMedia, so the methods here mostly map keys to
 * fields.
 */
#include "features/training/records/CTrainingLessonInfo.h"

#include "base/vqJson.h"
#include "features/training/records/vqTrainingJson.h"
#include "features/training/records/vqTrainingMedia.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/widgets/controls/CLCClickList.h"

#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kTagText = {165, 165, 165};
constexpr ccColor3B kTagFrame = {211, 211, 211};
constexpr ccColor3B kCharged = {255, 0, 0};
constexpr ccColor3B kListPrice = {80, 80, 80};

// The anchor at the bottom-left corner lets CreatePriceNode place labels by their left edge and
// stand them on a common bottom line. Null when the label cannot be created.
CVQLabelTTF* PriceLabel(const std::string& text, float size, const ccColor3B& colour) {
    CVQLabelTTF* label = CVQLabelTTF::create(text.c_str(), "宋体", size, CCSize(0, 0), kCCTextAlignmentLeft,
                                             kCCVerticalTextAlignmentBottom, false, false, 0);
    if (label) {
        label->setColor(colour);
        label->setAnchorPoint(ccp(0, 0));
    }
    return label;
}

// Builds a list from the first count texts; count must not exceed texts.size(). CreateTagList
// reads lineCount from the built list to see whether the texts fit.
CLCClickList* TagList(const std::vector<const std::string*>& texts, size_t count, float width, float fontSize) {
    CLCClickList* list = CLCClickList::create();
    if (!list || !list->Init(fontSize, width))
        return nullptr;
    list->normalColor = kTagText;
    // The same as the normal colour, so a highlighted tag does not change its text colour.
    list->highlightColor = kTagText;
    list->rowBackground = "images/btn/thinframe.png";
    list->rowBackgroundInsets = CCRect(3, 3, 26, 26);
    list->tintRowBackground = true;
    list->rowBackgroundColor = kTagFrame;
    list->itemGap = list->gap / 2;
    for (size_t i = 0; i < count; ++i)
        list->AddItem(nullptr, texts[i]->c_str(), 0, nullptr);
    list->Build();
    return list;
}

}  // namespace

std::string FormatTrainingPrice(int price) {
    if (price == 0)
        return GetRscString("@string_price_free");
    char text[32];
    // Whole amounts drop the decimals: 30000 gives "300". Others keep two digits, so 1205 gives
    // "12.05" and 5 gives "0.05".
    if (price % 100 == 0)
        std::snprintf(text, sizeof(text), "%d", price / 100);
    else
        std::snprintf(text, sizeof(text), "%.2f", price / 100.0);
    return text;
}

// Lays the labels out from left to right, with width holding the right edge reached so far. Null
// when the lesson is null or the charged label cannot be made; a list price label that fails is
// just left out.
CCNode* CTrainingLessonInfo::CreatePriceNode(const CTrainingLessonInfo* lesson, float fontSize) {
    if (!lesson)
        return nullptr;
    const float s = GetScreenStateServices().GetDesignScale();
    CVQLabelTTF* charged = PriceLabel(std::string(GetRscString("@common_rmb")) + FormatTrainingPrice(lesson->discountPrice),
                                      1.4f * fontSize, kCharged);
    if (!charged)
        return nullptr;
    CCLayer* node = CCLayer::create();
    node->addChild(charged);
    float width = charged->getContentSize().width;
    // With price 20000 and discountPrice 15000 the red label shows 150 and the smaller one beside
    // it 200, crossed out. Equal amounts give the red label alone.
    if (lesson->price != lesson->discountPrice) {
        CVQLabelTTF* listed = PriceLabel(std::string(GetRscString("@common_rmb")) + FormatTrainingPrice(lesson->price),
                                         0.8f * fontSize, kListPrice);
        if (listed) {
            listed->setPosition(ccp(width + 20 * s, 0));
            node->addChild(listed);
            const CCSize size = listed->getContentSize();
            CCLayerColor* line = CCLayerColor::create(ccc4(kListPrice.r, kListPrice.g, kListPrice.b, 100), size.width, 4 * s);
            // The bar is 4 * s high and a layer is placed by its bottom edge, so starting 2 * s
            // below the middle centres it. For a label 40 high at scale 1 it covers 18 to 22.
            line->setPosition(ccp(listed->getPositionX(), size.height / 2 - 2 * s));
            node->addChild(line);
            width = listed->getPositionX() + size.width;
        }
    }
    // A layer does not size itself to its children, so the width reached is set here for callers
    // that align the node. The height comes from the charged label, which has the larger font.
    node->setContentSize(CCSize(width, charged->getContentSize().height));
    return node;
}

// The lesson is autoreleased: a caller that keeps it beyond the current frame must retain it.
CTrainingLessonInfo* CTrainingLessonInfo::create() {
    auto* lesson = new CTrainingLessonInfo();
    lesson->autorelease();
    return lesson;
}

CTrainingLessonInfo::~CTrainingLessonInfo() = default;

// When no detail can be read, only the id may have changed. When the order or the name is missing,
// the result is false too, but the other fields have already been overwritten. changeCounter is
// not touched.
bool CTrainingLessonInfo::InitFromJson(vqJson* json) {
    // ReadDetail may return a pointer to this document, so it has to live as long as detail is
    // used.
    vqJson parsed;
    vqJson* detail = json ? vqTrainingJson::ReadDetail(json, &id, &parsed) : nullptr;
    if (!detail)
        return false;
    order = detail->getInt("order", 0);
    tag = detail->getInt("tag", 0);
    name = detail->getString("name", "");
    abstract = detail->getString("abs", "");
    type = detail->getString("type", "");
    base = detail->getString("base", "");
    duration = detail->getString("duration", "");
    classSize = detail->getString("classsize", "");
    targetGroup = detail->getString("object", "");
    // A copy of its own, because the detail may lie in parsed, which ends with this method.
    posters = vqTrainingJson::CopyObjectMember(detail, "posters");
    teachers.clear();
    detail->getIntVector("teachers", &teachers);
    // Ids past the limit are dropped from the end: of 130 teachers the first 100 stay.
    if (teachers.size() > kMaxTeachers)
        teachers.resize(kMaxTeachers);
    price = detail->getInt("price", 0);
    discountPrice = detail->getInt("disprice", 0);
    priceNote = detail->getString("price_note", "");
    score.sum = detail->getInt("score", 0);
    score.count = detail->getInt("score_cnt", 0);
    intro = vqTrainingJson::TextOrObject(detail, "intro");
    commentCount = detail->getInt("comment_cnt", 0);
    return order != 0 && !name.empty();
}

// The id, the score and the comment count are not written in either form. The name is written even
// when empty, and its key is what lets ReadDetail accept an element without "detail".
bool CTrainingLessonInfo::SaveToJson(vqJson* json, bool draftForm) {
    json->setInt("order", order);
    json->setInt("tag", tag);
    json->setStdString("name", name);
    vqTrainingJson::SetIfNotEmpty(json, "abs", abstract);
    vqTrainingJson::SetIfNotEmpty(json, "type", type);
    vqTrainingJson::SetIfNotEmpty(json, "base", base);
    vqTrainingJson::SetIfNotEmpty(json, "duration", duration);
    vqTrainingJson::SetIfNotEmpty(json, "classsize", classSize);
    vqTrainingJson::SetIfNotEmpty(json, "object", targetGroup);
    // The draft receives a clone, so the record keeps its own posters and later changes to one do
    // not reach the other.
    if (posters && draftForm)
        json->setObject("posters", posters->clone(), true);
    else if (posters)
        vqTrainingMedia::WriteUploadPosters(json, "posters", posters.get());
    if (!teachers.empty())
        json->addIntVector("teachers", &teachers);
    json->setInt("price", price);
    json->setInt("disprice", discountPrice);
    json->setStdString("price_note", priceNote);
    if (draftForm)
        vqTrainingJson::SetIfNotEmpty(json, "intro", intro);
    else
        vqTrainingMedia::WriteUploadIntro(json, "intro", intro);
    return true;
}

// Stops at the first failure: when a poster cannot go up, the introduction is not looked at, and
// the batch may already hold files added before.
bool CTrainingLessonInfo::CollectUploads(cocos2d::CCObject* batch) {
    return vqTrainingMedia::CollectPosterUploads(posters.get(), batch) &&
           vqTrainingMedia::CollectIntroUploads(intro, batch);
}

// changeCounter stays as it is, so a caller that wants the detail page built again raises it
// itself.
void CTrainingLessonInfo::Copy(const CTrainingLessonInfo& other) {
    id = other.id;
    order = other.order;
    tag = other.tag;
    name = other.name;
    abstract = other.abstract;
    type = other.type;
    base = other.base;
    duration = other.duration;
    classSize = other.classSize;
    targetGroup = other.targetGroup;
    // The document is cloned, not shared, so both records can change or go independently. The
    // clone is made before the old document is deleted, so copying a record onto itself works too.
    posters.reset(other.posters ? other.posters->clone() : nullptr);
    teachers = other.teachers;
    price = other.price;
    discountPrice = other.discountPrice;
    priceNote = other.priceNote;
    score = other.score;
    intro = other.intro;
    commentCount = other.commentCount;
}

CLCClickList* CTrainingLessonInfo::CreateTagList(const CTrainingLessonInfo* lesson, float width, float fontSize) {
    if (!lesson)
        return nullptr;
    // Pointers into the lesson's own strings; they are used only during this call, while the
    // lesson stays unchanged.
    std::vector<const std::string*> texts;
    for (const std::string* text : {&lesson->type, &lesson->base, &lesson->duration, &lesson->classSize})
        if (!text->empty())
            texts.push_back(text);
    // Fewer tags until they fit on one row; a single tag stays however wide it is.
    for (size_t count = texts.size(); count > 0; --count) {
        // Each try builds a new list. With four texts of which three fit, the first list wraps to
        // a second line, and the next one, without the last text, is returned.
        CLCClickList* list = TagList(texts, count, width, fontSize);
        if (!list || list->lineCount <= 1 || count == 1)
            return list;
    }
    return nullptr;
}
