/*
 * Reads the content of an art-show work and writes it as one entry in a feed item's object array.
 * The work's type and, for plain works, the type of the owning record decide the entry's type,
 * which in turn decides the field that carries the media. parseJson has to run before
 * buildObjectEntry, which works from the fields it filled.
 */
#include "features/classmoments/vqClassMomentsTalentWork.h"

#include "base/vqJson.h"
#include "features/classmoments/vqClassMomentsTalentInfo.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int kPlainWork = 0;
constexpr int kPictureList = 21;
constexpr int kVoice = 22;
constexpr int kVideo = 30;

// Milliseconds as the cells read them, kept inside the 32-bit range.
int Milliseconds(float seconds) {
    // The fraction is cut off, not rounded: 2.5 seconds give 2500 and 1.2345 give 1234. 3,000,000
    // seconds would exceed the range and give 2147483647.
    const double ms = std::trunc(static_cast<double>(seconds) * 1000.0);
    if (std::isnan(ms))
        return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int>(ms < lo ? lo : ms > hi ? hi : ms);
}

}  // namespace

vqClassMomentsTalentWork::vqClassMomentsTalentWork(const vqClassMomentsTalentInfo* owner) : record(owner) {}

vqClassMomentsTalentWork::~vqClassMomentsTalentWork() = default;

bool vqClassMomentsTalentWork::parseJson(vqJson* content) {
    ReadContent(content);
    // The type is looked at only after ReadContent, since it names the array that holds the
    // attachments.
    CArtShowAttachmentInformation::ParseList(
        content->getArray(type == kPlainWork ? "attachment" : "imagelist"), &attachments);
    return true;
}

std::string vqClassMomentsTalentWork::voiceImageText() const {
    vqJson object;
    object.setStdString("rsc", voice);
    object.setStdString("image", resource);
    object.setInt("w", width);
    object.setInt("h", height);
    object.setInt("d", Milliseconds(duration));
    std::string text;
    object.toString(&text);
    return text;
}

void vqClassMomentsTalentWork::buildObjectEntry(vqJson* item) const {
    const bool plain = type == kPlainWork;
    const bool voiceImage = plain && record && record->showsVoiceWithPicture();
    // A plain work gives 9 under record type 104 but 3 under 103. An unknown work type adds no
    // entry, and without an object array the feed makes no cell for the item.
    int entryType = 0;
    if (type == kPictureList)
        entryType = 2;
    else if (type == kVoice || (plain && !voiceImage))
        entryType = 3;
    else if (type == kVideo)
        entryType = 6;
    else if (voiceImage)
        entryType = 9;
    else
        return;
    auto entry = std::make_unique<vqJson>();
    entry->setInt("type", entryType);
    entry->setStdString("text", name);
    if ((plain || type == kPictureList) && !attachments.empty())
        entry->setStdString("images", CArtShowAttachmentInformation::PicturesText(&attachments));
    if (entryType == 3)
        entry->setStdString("voice", CopyText());
    else if (entryType == 6)
        entry->setStdString("video", CopyText());
    else if (entryType == 9)
        entry->setStdString("voiceimage", voiceImageText());
    // The share object is a separate clone that the entry takes over.
    if (HasCopy())
        entry->setObject("share", CloneCopy(), true);
    if (!item->getArray("object"))
        item->setEmptyArray("object");
    item->appendObjectToArray("object", entry.release(), true);
}
