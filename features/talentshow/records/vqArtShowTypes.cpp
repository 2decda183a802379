/*
 * Keeps the fixed knowledge about work types: the text key of each, their order in menus and two
 * tests on a type code. The same codes stand in several tables and conditions, so a new type has
 * to be entered in each place that applies to it, and kTypeCount has to grow with the menu order.
 */
#include "features/talentshow/records/vqArtShowTypes.h"

namespace {

struct TypeLabel {
    int type;
    const char* key;
};

constexpr TypeLabel kLabels[] = {
    {100, "@labeltxt_artshow_type_all"},        {101, "@labeltxt_artshow_type_handwriting"},
    {102, "@labeltxt_artshow_type_painting"},   {103, "@labeltxt_artshow_type_recite"},
    {104, "@labeltxt_artshow_type_photo"},      {105, "@labeltxt_artshow_type_sing"},
    {106, "@labeltxt_artshow_type_instrument"}, {107, "@labeltxt_artshow_type_handwork"},
    {108, "@labeltxt_artshow_type_work"},       {109, "@labeltxt_artshow_type_composition"},
    {110, "@labeltxt_artshow_type_dance"},      {111, "@labeltxt_artshow_type_science"},
    {112, "@labeltxt_artshow_type_homework"},   {199, "@labeltxt_artshow_type_other"},
};

}  // namespace

namespace vqArtShowTypes {

const std::array<int, kTypeCount>& MenuOrder() {
    // The filter value 100 is left out, since IsValidArtShowType refuses it as a work's type. Too
    // few entries would still compile and leave zeros at the end, for which LabelKey returns null.
    static constexpr std::array<int, kTypeCount> kOrder = {104, 103, 102, 107, 101, 109, 112,
                                                           108, 105, 106, 110, 111, 199};
    return kOrder;
}

const char* LabelKey(int type) {
    for (const TypeLabel& label : kLabels) {
        if (label.type == type)
            return label.key;
    }
    return nullptr;
}

}  // namespace vqArtShowTypes

bool IsValidArtShowType(int type) {
    return (type >= 101 && type <= 112) || type == vqArtShowTypes::kOther;
}

// Unknown codes fall to the default together with 103, 105, 106 and 110, so false does not prove
// that the type is a valid one.
bool IsArtShowPictureType(int type) {
    switch (type) {
        case 101:
        case 102:
        case 104:
        case 107:
        case 108:
        case 109:
        case 111:
        case 112:
        case vqArtShowTypes::kOther:
            return true;
        default:
            return false;
    }
}
