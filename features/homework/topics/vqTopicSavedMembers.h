#pragma once

#include <cstddef>
#include <string>

class vqJson;

// Where a question's saved members go, in the order it gives them: into its record's tree, or written
// straight out as the tree's writer would write that tree, so a list of questions is written without
// building a tree per question.
class vqTopicSavedMembers {
public:
    virtual ~vqTopicSavedMembers() = default;
    virtual void Int(const char* key, int value) = 0;
    virtual void Text(const char* key, const std::string& text) = 0;
};

// Members set on an object (each key once, so each lands at the end).
class vqTopicSavedTree : public vqTopicSavedMembers {
public:
    explicit vqTopicSavedTree(vqJson* json) : json(json) {}
    void Int(const char* key, int value) override;
    void Text(const char* key, const std::string& text) override;

private:
    vqJson* json;
};

// Members appended to a text as one object; Close ends it. Keys are plain names (letters, digits and
// underscores) and must differ, as the tree's would.
class vqTopicSavedText : public vqTopicSavedMembers {
public:
    explicit vqTopicSavedText(std::string* out) : out(out), start(out->size()) {}
    void Int(const char* key, int value) override;
    void Text(const char* key, const std::string& text) override;
    // False, with nothing appended, when no member was given.
    bool Close();

private:
    void Key(const char* key);

    std::string* out;
    size_t start;
    bool empty = true;
};
