#pragma once

#include <memory>
#include <string>

class vqJson;

// The remembered quarter turns of pictures, by picture name, in "imagedir.json" of the shared folder:
// one store for the whole process, read on first use (and again when the shared folder changes). A file
// that does not parse counts as empty and is written anew on the next save.
class vqImageRotationStore {
public:
    static constexpr int kMaxMembers = 500;
    static constexpr int kKeptMembers = 450;

    static vqImageRotationStore& Shared();
    ~vqImageRotationStore();

    // 0 when the store holds no turn for the name.
    int Get(const std::string& name);
    // A turn of 0 removes the name.
    void Set(const std::string& name, int rotation);
    // Cuts a store past kMaxMembers to its last kKeptMembers, then writes it through a temporary file.
    bool Save();

private:
    vqImageRotationStore();
    vqJson* Document();

    std::unique_ptr<vqJson> m_pDocument;
    std::string m_strFile;
};
