#pragma once

#include <string>
#include <vector>

// One name and value of a URI's query. Names may repeat.
struct KeyValueItem {
    std::string name;
    std::string value;
};

// The client's own URIs: a scheme, "://", an address, a path, then "?" and name=value pairs joined by "&".
// A text without a scheme belongs to the running application (its own scheme). Look-ups take the first
// parameter whose name matches ignoring case.
class CURI {
public:
    CURI() = default;
    explicit CURI(const char* text);
    virtual ~CURI() = default;

    // Parameters of an earlier Parse stay; the others are replaced when the text names them.
    void Parse(const char* text);

    const char* GetParam(const char* name, const char* defaultValue) const;
    // atoi of the value; defaultValue when the parameter is absent.
    int GetParamInt(const char* name, int defaultValue) const;
    bool HasParam(const char* name) const { return Find(name) != m_params.end(); }
    // None of these three rebuild the query text: RebuildQuery does.
    void AddParam(const char* name, const char* value);
    void RemoveParam(const char* name);
    // Every parameter whose value is token (ignoring case) gets value; fills macro placeholders.
    void ReplaceParamValue(const char* token, const char* value);
    void RebuildQuery();

    // useAppScheme writes the generic shell scheme "vqshell" as the running application's own.
    std::string ToString(bool withQuery, bool useAppScheme) const;
    // The "_package_" parameter, else the package id recorded for the scheme, else the scheme.
    std::string GetPackageName() const;

    const std::string& GetText() const { return m_strText; }
    const std::string& GetScheme() const { return m_strScheme; }
    const std::string& GetAddress() const { return m_strAddress; }
    const std::string& GetLocation() const { return m_strLocation; }
    const std::string& GetQuery() const { return m_strQuery; }
    const std::vector<KeyValueItem>& GetParams() const { return m_params; }
    void SetSeparator(char separator) { m_cSeparator = separator; }

private:
    std::vector<KeyValueItem>::const_iterator Find(const char* name) const;
    void ReadQuery(const std::string& query);
    void AppendToQuery(const KeyValueItem& item);

    std::string m_strText;
    std::string m_strScheme;
    std::string m_strPackage;
    std::string m_strAddress;
    std::string m_strLocation;
    std::string m_strQuery;
    char m_cSeparator = '?';
    std::vector<KeyValueItem> m_params;
};
