#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class vqJson;

// The composing screen's draft, {"item_array": [item, ...]} in "hwtmp.json": written atomically, readable
// by its user only, and only when its text changed. It may name files of this computer and is never sent.
class vqHWDraftFile {
public:
    static constexpr size_t kMaxItems = 1000;
    static constexpr int64_t kMaxBytes = 4 << 20;

    explicit vqHWDraftFile(std::string path) : path(std::move(path)) {}
    // "hwtmp.json" in the signed-in user's temporary folder; "" without a session.
    static std::string UserDraftPath();

    // The draft's item objects in order, at most kMaxItems (the rest dropped and logged once); elements
    // that are not objects are skipped. Nothing when the file is missing, too large or of another shape.
    std::optional<std::vector<std::unique_ptr<vqJson>>> Read() const;
    // Writes text when it is not empty and differs from what was written last; true when it was written.
    bool WriteIfChanged(const std::string& text);
    bool Remove();

private:
    std::string path;
    std::string lastDraft;
};
