/*
 * Reads a host's style JSON into plain floats, counting a missing or non-numeric member as not
 * given. The text and image_text values are written only when given, so defaults stay; the boxes
 * of a cell are overwritten, with -1 for what is absent. The helpers accept null, so a missing
 * parent reads like a missing member.
 */
#include "features/ads/vqADNodeStyle.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"

#include <string>

namespace AD {
namespace {

// Also the test for absence, so a host's own -1 counts as not given.
constexpr float kNotGiven = -1;

bool IsNumber(const vqJsonNode* node) {
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
                    node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble);
}

// A member of another type counts as missing.
float NumberOr(vqJson* object, const char* key, float otherwise) {
    vqJsonNode* node = object ? object->findNode(key, false) : nullptr;
    return IsNumber(node) ? node->getFloat() : otherwise;
}

vqJson* ObjectOf(vqJson* parent, const char* key) {
    vqJsonNode* node = parent ? parent->findNode(key, false) : nullptr;
    // Still belongs to the parent's tree; callers here only read it.
    return node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
}

bool ReadGiven(vqJson* style, const char* object, const char* key, float* out) {
    const float value = NumberOr(ObjectOf(style, object), key, kNotGiven);
    if (value == kNotGiven)
        return false;
    *out = value;
    return true;
}

void ReadBox(vqJson* box, vqADNodeStyle::Box* out) {
    out->x = NumberOr(box, "x", kNotGiven);
    out->y = NumberOr(box, "y", kNotGiven);
    out->w = NumberOr(box, "w", kNotGiven);
    out->h = NumberOr(box, "h", kNotGiven);
}

void ReadCell(vqJson* cell, vqADNodeStyle::Cell* out) {
    out->w = NumberOr(cell, "w", kNotGiven);
    out->h = NumberOr(cell, "h", kNotGiven);
    vqJson* text = ObjectOf(cell, "text");
    ReadBox(text, &out->text);
    out->text.fontSize = NumberOr(text, "fontsize", kNotGiven);
    out->text.fontWeight = NumberOr(text, "fontweight", kNotGiven);
    const char* images[] = {"image", "image2", "image3"};
    // The one-picture cell names its picture "image", the three-picture cell "image1" to "image3".
    if (ObjectOf(cell, "image1"))
        images[0] = "image1";
    // A picture the cell lacks gets -1 in all four fields.
    for (int i = 0; i < 3; ++i)
        ReadBox(ObjectOf(cell, images[i]), &out->image[i]);
}

}  // namespace

bool vqADNodeStyle::parse(vqJson* style) {
    if (!style)
        return false;
    std::string text;
    if (style->toString(&text))
        cocos2d::CCLog("adinfo: view style %.512s", text.c_str());
    bool given = ReadGiven(style, "content", "fontsize", &fontSize);
    // The read stands left of the "or" so that it always runs; the other way round, an earlier hit
    // would skip it.
    given = ReadGiven(style, "content", "fontweight", &fontWeight) || given;
    given = ReadGiven(style, "image_text", "image_margin_left", &imageMarginLeft) || given;
    given = ReadGiven(style, "image_text", "image_text_gap", &imageTextGap) || given;
    // Cells do not count towards the result: a style with only "content1" sets hasContent1 yet
    // returns false.
    if (vqJson* cell = ObjectOf(style, "content1")) {
        hasContent1 = true;
        ReadCell(cell, &content1);
    }
    if (vqJson* cell = ObjectOf(style, "content3")) {
        hasContent3 = true;
        ReadCell(cell, &content3);
    }
    return given;
}

}  // namespace AD
