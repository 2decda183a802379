/*
 * Adds a text button to a menu for each entry of MenuOrder. Each of those codes needs a key in
 * vqArtShowTypes, because the result of LabelKey is passed on untested.
 */
#include "features/talentshow/view/vqArtShowTypeMenu.h"

#include "features/talentshow/records/vqArtShowTypes.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/popups/vqBottomButtonMenu.h"

namespace {

constexpr int kButtonWidth = 300;

}  // namespace

void FillArtShowTypeMenu(CLCMultiNodeButton* menu) {
    if (!menu)
        return;
    for (int type : vqArtShowTypes::MenuOrder())
        vqBottomButtonMenu::AddTextButton(menu, GetRscString(vqArtShowTypes::LabelKey(type)), kButtonWidth,
                                          type);
}
