#pragma once

#include <cstdint>
#include <string>

// The picture a user chose as an avatar or a group logo. Only picture files are taken, so that a page
// cannot publish another local file (a key, a document) as somebody's picture.
class vqAvatarPicture {
public:
    enum Read { kRead, kUnreadable, kTooLarge };
    static constexpr int kMaxSide = 512;  // width and height stay below this
    static constexpr int64_t kMaxBytes = 524288;

    // path: a plain file, else a resource reference whose cached copy is read. A file that is missing,
    // empty or not a picture is unreadable.
    static Read ReadFile(const std::string& path, std::string* bytes);
    // The bytes begin as a JPEG, PNG, GIF or BMP file does.
    static bool IsPicture(const std::string& bytes);
};
