#include "features/classboard/vqClassShowUserFile.h"

#include "base/vqJson.h"

#include <cstring>

namespace {

constexpr const char* kIntKeys[vqClassShowUserItem::kIntCount] = {
    "userid", "signid", "schoolid", "classid", "role", "county", "area", "city", "province", "update_time",
    "in_time", "isdel"};
// The name is not a member of the server's user objects.
constexpr const char* kTextKeys[vqClassShowUserItem::kTextCount] = {
    nullptr, "card", "card2", "card3", "identifer", "phone", "face", "finger", "thirdpartyid", "thirdpartyuserid"};
constexpr size_t kIntBytes = 4 * vqClassShowUserItem::kIntCount;

void putU32(std::string* out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out->push_back(static_cast<char>((value >> shift) & 0xFF));
}

uint32_t getU32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

vqClassShowUserItem vqClassShowUserItem::FromJson(vqJson* user) {
    vqClassShowUserItem item;
    for (int i = 0; user && i < kIntCount; ++i)
        item.ints[i] = user->getInt(kIntKeys[i], 0);
    for (int i = 0; user && i < kTextCount; ++i) {
        const char* text = kTextKeys[i] ? user->getString(kTextKeys[i], "") : "";
        item.texts[i] = text ? text : "";
    }
    return item;
}

bool vqClassShowUserFile::AppendRecord(const vqClassShowUserItem& user, std::string* out) {
    std::string record;
    for (int value : user.ints)
        putU32(&record, static_cast<uint32_t>(value));
    for (const std::string& text : user.texts) {
        // A text ends at its first NUL, as it reads back.
        record.append(text.c_str());
        record.push_back('\0');
    }
    if (record.size() > kMaxRecord)
        return false;
    putU32(out, static_cast<uint32_t>(record.size()));
    out->append(record);
    return true;
}

std::string vqClassShowUserFile::Serialize() const {
    std::string out;
    putU32(&out, kSignature);
    putU32(&out, kVersion);
    putU32(&out, static_cast<uint32_t>(schoolId));
    out.append(20, '\0');
    putU32(&out, static_cast<uint32_t>(faceMark));
    for (const vqClassShowUserItem& user : users)
        AppendRecord(user, &out);
    return out;
}

bool vqClassShowUserFile::Parse(const std::string& bytes) {
    users.clear();
    complete = false;
    if (bytes.size() < kHeaderSize || getU32(bytes, 0) != kSignature || getU32(bytes, 4) != kVersion)
        return false;
    schoolId = static_cast<int>(getU32(bytes, 8));
    faceMark = static_cast<int>(getU32(bytes, 32));
    size_t at = kHeaderSize;
    while (at + 4 <= bytes.size()) {
        const size_t length = getU32(bytes, at);
        if (length > kMaxRecord || length < kIntBytes || bytes.size() - at - 4 < length)
            break;
        const size_t end = at + 4 + length;
        size_t cursor = at + 4;
        vqClassShowUserItem user;
        for (int& value : user.ints) {
            value = static_cast<int>(getU32(bytes, cursor));
            cursor += 4;
        }
        bool fits = true;
        for (std::string& text : user.texts) {
            const void* nul = std::memchr(bytes.data() + cursor, '\0', end - cursor);
            if (!nul) {
                fits = false;
                break;
            }
            const size_t stop = static_cast<const char*>(nul) - bytes.data();
            text.assign(bytes, cursor, stop - cursor);
            cursor = stop + 1;
        }
        if (!fits)
            break;
        users.push_back(std::move(user));
        at = end;
    }
    complete = at == bytes.size();
    return true;
}
