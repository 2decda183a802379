#include "features/ads/vqADNodeStyle.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"

#include <string>

namespace AD {
namespace {

constexpr float kNotGiven = -1;

bool ReadGiven(vqJson* style, const char* object, const char* key, float* out) {
    const float value = style->getChildFloat(object, key, kNotGiven);
    if (value == kNotGiven)
        return false;
    *out = value;
    return true;
}

void ReadBox(vqJson* box, vqADNodeStyle::Box* out) {
    out->x = box ? box->getFloat("x", kNotGiven) : kNotGiven;
    out->y = box ? box->getFloat("y", kNotGiven) : kNotGiven;
    out->w = box ? box->getFloat("w", kNotGiven) : kNotGiven;
    out->h = box ? box->getFloat("h", kNotGiven) : kNotGiven;
}

void ReadCell(vqJson* cell, vqADNodeStyle::Cell* out) {
    out->w = cell->getFloat("w", kNotGiven);
    out->h = cell->getFloat("h", kNotGiven);
    vqJson* text = cell->getObject("text", false);
    ReadBox(text, &out->text);
    out->text.fontSize = text ? text->getFloat("fontsize", kNotGiven) : kNotGiven;
    out->text.fontWeight = text ? text->getFloat("fontweight", kNotGiven) : kNotGiven;
    const char* images[] = {"image", "image2", "image3"};
    // The one-picture cell names its picture "image", the three-picture cell "image1" to "image3".
    if (cell->getObject("image1", false))
        images[0] = "image1";
    for (int i = 0; i < 3; ++i)
        ReadBox(cell->getObject(images[i], false), &out->image[i]);
}

}  // namespace

bool vqADNodeStyle::parse(vqJson* style) {
    if (!style)
        return false;
    std::string text;
    if (style->toString(&text))
        cocos2d::CCLog("adinfo: view style %.512s", text.c_str());
    bool given = ReadGiven(style, "content", "fontsize", &fontSize);
    given = ReadGiven(style, "content", "fontweight", &fontWeight) || given;
    given = ReadGiven(style, "image_text", "image_margin_left", &imageMarginLeft) || given;
    given = ReadGiven(style, "image_text", "image_text_gap", &imageTextGap) || given;
    if (vqJson* cell = style->getObject("content1", false)) {
        hasContent1 = true;
        ReadCell(cell, &content1);
    }
    if (vqJson* cell = style->getObject("content3", false)) {
        hasContent3 = true;
        ReadCell(cell, &content3);
    }
    return given;
}

}  // namespace AD
