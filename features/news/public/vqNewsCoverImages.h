#pragma once

#include <array>
#include <string>
#include <vector>

// One cover picture of an article: its reference and its natural pixel size (0 when unknown).
struct vqNewsCoverImage {
    std::string name;
    int width = 0;
    int height = 0;
};

// The cover-images text of a news article: "name%d", "w%d" and "h%d" for each picture, numbered from 1 in
// the pictures' order without gaps; "" for no pictures.
std::string vqNewsCoverImagesJson(const std::vector<vqNewsCoverImage>& pictures);

// What fills the three cover slots of an editor from a stored cover text: slot k takes "name<k+1>" with its
// sizes when the text is a cover object (slots without a name stay empty); any other text is one picture
// in the first slot.
struct vqNewsCoverSlotPictures {
    std::array<vqNewsCoverImage, 3> slots;
    std::array<bool, 3> filled{};
};
vqNewsCoverSlotPictures vqNewsReadCoverSlots(const std::string& text);
