/*
 * Sizes and builds table texts from a template label. Width lays the text out in an unbounded box,
 * and Cell clones the template into a box of the width the caller gives. Both take the same
 * control weight for bold, so a column measured bold fits the cells later built bold.
 */
#include "features/scores/vqTableText.h"

#include "engine/core/text/FontProvider.h"
#include "engine/core/text/TextLayout.h"
#include "ui/widgets/controls/CLCText.h"

namespace text = cocos2d::text;

float vqTableText::Width(const CLCText* style, const std::string& shown, bool bold) {
    if (!style || shown.empty())
        return 0;
    const text::FontSpec font{style->fontName, style->fontSize, bold || style->bold, style->italic,
                              bold ? CLCBase::kControlFontWeight : style->boldWeight};
    return text::layoutText(shown, font, text::fontProvider(), text::TextBox{}).width;
}

CLCText* vqTableText::Cell(const CLCText* style, const std::string& shown, float width, float height, bool bold) {
    // Null comes back for a null style or a clone that is not a CLCText.
    auto* cell = style ? dynamic_cast<CLCText*>(CLCBase::Clone(style)) : nullptr;
    if (!cell)
        return nullptr;
    cell->setVisible(true);
    cell->setPosition(cocos2d::CCPointZero);
    cell->setContentSize(cocos2d::CCSize(width, height));
    cell->fixedSize = true;
    cell->hAlign = 1;
    cell->vAlign = 1;
    if (bold) {
        cell->bold = true;
        cell->boldWeight = CLCBase::kControlFontWeight;
    }
    cell->SetText(shown.c_str());
    return cell;
}
