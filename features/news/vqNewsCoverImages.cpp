/*
 * Writes cover pictures as one JSON object with numbered members and reads such text back into a
 * fixed set of slots. Numbers in the text start at 1, slots at 0.
 */
#include "features/news/public/vqNewsCoverImages.h"

#include "base/vqJson.h"

namespace {

// Sizes past this are not a picture's: they are read as unknown.
constexpr int kLargestSide = 20000;

// Keeps 1 to 20000; 0, -5 or 20001 become 0, meaning unknown.
int SideOf(vqJson& object, const std::string& key) {
    const int side = object.getInt(key.c_str(), 0);
    return side > 0 && side <= kLargestSide ? side : 0;
}

}  // namespace

std::string vqNewsCoverImagesJson(const std::vector<vqNewsCoverImage>& pictures) {
    if (pictures.empty())
        return "";
    vqJson cover;
    int n = 0;
    for (const vqNewsCoverImage& picture : pictures) {
        const std::string k = std::to_string(++n);
        cover.setStdString(("name" + k).c_str(), picture.name);
        cover.setInt(("w" + k).c_str(), picture.width);
        cover.setInt(("h" + k).c_str(), picture.height);
    }
    std::string text;
    return cover.toString(&text) ? text : "";
}

vqNewsCoverSlotPictures vqNewsReadCoverSlots(const std::string& text) {
    vqNewsCoverSlotPictures read;
    if (text.empty())
        return read;
    vqJson object;
    // Text that is not a JSON object is taken whole as the first picture's name, with no size.
    if (text[0] != '{' || !object.parse(text.c_str())) {
        read.slots[0].name = text;
        read.filled[0] = true;
        return read;
    }
    // Slots keep their own numbers: with only name2 present, slot 1 is filled and slot 0 stays
    // empty. Numbers beyond the last slot are not read.
    for (size_t i = 0; i < read.slots.size(); ++i) {
        const std::string k = std::to_string(i + 1);
        const char* name = object.getString(("name" + k).c_str(), nullptr);
        if (!name)
            continue;
        read.slots[i] = {name, SideOf(object, "w" + k), SideOf(object, "h" + k)};
        read.filled[i] = true;
    }
    return read;
}
