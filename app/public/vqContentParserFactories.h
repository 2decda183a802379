#pragma once

#include <functional>

class vqAppContentParser;

// Makes a new autoreleased parser of one feature's content references.
using vqContentParserMaker = std::function<vqAppContentParser*()>;

// The one table from app id to the maker of its feature's content parser, filled by the features at
// start-up. An app with two designs registers one maker per design; homework's two app ids share one.
// UI thread only.
class vqContentParserFactories {
public:
    static constexpr int kFirstDesign = 1;
    static constexpr int kSecondDesign = 2;

    // A null maker removes the entry.
    static void Register(int appId, int design, vqContentParserMaker maker);
    static vqContentParserMaker Find(int appId, int design);
    // A new parser for the app's current design; null when its feature has none.
    static vqAppContentParser* Create(int appId);
};

// Registers a maker for a scope and puts back the one it replaced.
class vqContentParserRegistration {
public:
    vqContentParserRegistration(int appId, vqContentParserMaker maker,
                                int design = vqContentParserFactories::kFirstDesign);
    ~vqContentParserRegistration();
    vqContentParserRegistration(const vqContentParserRegistration&) = delete;
    vqContentParserRegistration& operator=(const vqContentParserRegistration&) = delete;

private:
    int m_nAppId;
    int m_nDesign;
    vqContentParserMaker m_previous;
};
