#pragma once

#include <string>
#include <utility>
#include <vector>

// The header lines of one HTTP message, in order; names compare without regard to case.
class vqHttpHeaderList {
public:
    // Replaces the value of an existing name, or removes it when value is null or empty; a new name with a
    // value is appended, name and value trimmed of spaces and tabs.
    void set(const char* name, const char* value);
    // The value, or null.
    const char* get(const char* name) const;
    // Parses lines up to the empty line that ends the block; the bytes consumed.
    int parseBlock(const char* text, int length);
    // One "name: value" line (no line end); false when it holds no ':'.
    bool parseLine(const char* line, int length);
    // "name: value\r\n" for every pair, then one more "\r\n".
    std::string toText() const;
    void clear() { pairs_.clear(); }
    size_t size() const { return pairs_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

// The query parameters of a request, in order, with no de-duplication.
class vqHttpParamList {
public:
    explicit vqHttpParamList(char separator = '&') : separator_(separator) {}
    // Percent-decodes the whole text ('+' becomes a blank), then reads name=value pairs.
    void parse(const char* text, int length);
    void add(const std::string& name, const std::string& value) { pairs_.emplace_back(name, value); }
    const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }
    void clear() { pairs_.clear(); }

private:
    char separator_;
    std::vector<std::pair<std::string, std::string>> pairs_;
};
