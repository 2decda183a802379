#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// One column group of the totals report: its caption and the captions of its sub-columns, from the text
// tables.
class BaseHeaderInfo {
public:
    virtual ~BaseHeaderInfo() = default;
    virtual void Build();

    std::string caption;
    std::vector<std::string> subCaptions;

protected:
    BaseHeaderInfo(const char* captionKey, std::vector<const char*> subKeys)
        : captionKey(captionKey), subKeys(std::move(subKeys)) {}
    void BuildFrom(const std::vector<const char*>& keys);

    const char* captionKey;
    std::vector<const char*> subKeys;
};

// Account opening: which of schools, classes and teachers it counts depends on the scope.
class KaitongHeaderInfo : public BaseHeaderInfo {
public:
    KaitongHeaderInfo();
    virtual void Build(int scopeKey);
};

class XinZuoyeHeaderInfo : public BaseHeaderInfo {
public:
    XinZuoyeHeaderInfo();
};

class CaiyixiuHeaderInfo : public BaseHeaderInfo {
public:
    CaiyixiuHeaderInfo();
};

class HuodongHeaderInfo : public BaseHeaderInfo {
public:
    HuodongHeaderInfo();
};

class KuaipaicuotiHeaderInfo : public BaseHeaderInfo {
public:
    KuaipaicuotiHeaderInfo();
};

// The five groups by their number (0, 3, 4, 5, 8), built for the scope key.
using vqTotalStatGroups = std::map<int, std::unique_ptr<BaseHeaderInfo>>;
vqTotalStatGroups BuildTotalStatGroups(int scopeKey);
