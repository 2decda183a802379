#include "features/classmoments/vqPlainWorkContent.h"

#include "base/vqJsonPullReader.h"
#include "features/classmoments/CClassMomentsActivityInfo.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace {

// Repeated keys and values of other kinds than these readers take are left to the document.
bool ReadText(vqJsonPullReader* reader, bool* seen, std::string* out) {
    std::string_view text;
    std::string storage;
    if (*seen || !reader->viewText(&text, &storage))
        return false;
    *seen = true;
    out->assign(text);
    return true;
}

bool ReadInteger(vqJsonPullReader* reader, bool* seen, int64_t* out) {
    if (*seen || !reader->readInteger(out))
        return false;
    *seen = true;
    return true;
}

bool ReadInteger(vqJsonPullReader* reader, bool* seen, int* out) {
    int64_t value = 0;
    if (!ReadInteger(reader, seen, &value))
        return false;
    *out = static_cast<int>(value);
    return true;
}

// An object of "rsc", "w" and "h", other members passed over.
bool ReadPictureFields(vqJsonPullReader* reader, std::string* resource, int* width, int* height) {
    if (!reader->enterObject())
        return false;
    bool seen[3] = {};
    std::string_view key;
    while (reader->nextKey(&key)) {
        const bool read = vqJsonPullReader::sameKey(key, "rsc") ? ReadText(reader, &seen[0], resource)
                          : vqJsonPullReader::sameKey(key, "w") ? ReadInteger(reader, &seen[1], width)
                          : vqJsonPullReader::sameKey(key, "h") ? ReadInteger(reader, &seen[2], height)
                                                                : reader->skipValue();
        if (!read)
            return false;
    }
    return !reader->failed();
}

// Each picture object of an "imagelist" array.
template <typename EachPicture>
bool ReadPictureList(vqJsonPullReader* reader, bool* seen, EachPicture each) {
    if (*seen || !reader->enterArray())
        return false;
    *seen = true;
    while (reader->nextElement()) {
        std::string resource;
        int width = 0;
        int height = 0;
        if (!ReadPictureFields(reader, &resource, &width, &height))
            return false;
        each(std::move(resource), width, height);
    }
    return !reader->failed();
}

bool ReadAttachment(vqJsonPullReader* reader, bool* seen, vqAttachmentList* out) {
    if (*seen || !reader->enterObject())
        return false;
    *seen = true;
    bool sawList = false;
    std::string_view key;
    while (reader->nextKey(&key)) {
        const bool read =
            !vqJsonPullReader::sameKey(key, "imagelist")
                ? reader->skipValue()
                : ReadPictureList(reader, &sawList, [out](std::string resource, int width, int height) {
                      if (out->empty())
                          out->reserve(4);  // works mostly carry a few
                      if (!out->emplace_back().Set(std::move(resource), width, height))
                          out->pop_back();
                  });
        if (!read)
            return false;
    }
    return !reader->failed();
}

bool ReadMain(vqJsonPullReader* reader, bool* seen, vqClassMomentsWorkContent* main, std::string* pictures,
              std::string_view* text) {
    if (*seen || !reader->atObject())
        return false;
    *seen = true;
    const char* start = reader->mark();
    reader->enterObject();
    enum Field { kName, kImage, kVoice, kWidth, kHeight, kDuration, kResource, kNote, kType, kList, kFields };
    bool seenField[kFields] = {};
    std::string_view key;
    while (reader->nextKey(&key)) {
        const auto is = [key](const char* name) { return vqJsonPullReader::sameKey(key, name); };
        int64_t duration = 0;
        bool read = false;
        if (is("name")) {
            read = ReadText(reader, &seenField[kName], &main->name);
        } else if (is("image")) {
            read = ReadText(reader, &seenField[kImage], &main->image);
        } else if (is("voice")) {
            read = ReadText(reader, &seenField[kVoice], &main->voice);
        } else if (is("w")) {
            read = ReadInteger(reader, &seenField[kWidth], &main->width);
        } else if (is("h")) {
            read = ReadInteger(reader, &seenField[kHeight], &main->height);
        } else if (is("d")) {
            read = ReadInteger(reader, &seenField[kDuration], &duration);
            main->duration = static_cast<float>(static_cast<double>(duration)) / 1000.0f;
        } else if (is("rsc")) {
            read = ReadText(reader, &seenField[kResource], &main->resource);
        } else if (is("note")) {
            read = ReadText(reader, &seenField[kNote], &main->note);
        } else if (is("type")) {
            read = ReadInteger(reader, &seenField[kType], &main->type);
        } else if (is("imagelist")) {
            read = ReadPictureList(
                reader, &seenField[kList], [pictures](std::string resource, int width, int height) {
                    CArtShowAttachmentInformation::AppendPicture(pictures, resource, width, height);
                });
        } else {
            read = reader->skipValue();
        }
        if (!read)
            return false;
    }
    *text = reader->textFrom(start);
    return !reader->failed() && !CClassMomentsActivityMainInfo::CarriesObjectText(main->type);
}

}  // namespace

bool vqPlainWorkContent::Read(std::string_view text) {
    vqJsonPullReader reader(text);
    if (!reader.enterObject())
        return false;
    bool sawName = false;
    bool sawAttachment = false;
    bool sawMain = false;
    std::string_view key;
    while (reader.nextKey(&key)) {
        const bool read = vqJsonPullReader::sameKey(key, "name") ? ReadText(&reader, &sawName, &name)
                          : vqJsonPullReader::sameKey(key, "attachment")
                              ? ReadAttachment(&reader, &sawAttachment, &attachments)
                          : vqJsonPullReader::sameKey(key, "main")
                              ? ReadMain(&reader, &sawMain, &main, &mainPictures, &mainText)
                              : reader.skipValue();
        if (!read)
            return false;
    }
    return sawMain && reader.finish();
}
