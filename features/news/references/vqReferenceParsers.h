#pragma once

#include "app/public/vqContentParserFactories.h"

// The content parsers that the news registers for features not built as their own folders yet:
// campaign works, talent-show works, blog posts and online courses. Their features' own registrations
// take them over when they come.
class vqReferenceParsers {
public:
    vqReferenceParsers();

private:
    vqContentParserRegistration m_campaigns;
    vqContentParserRegistration m_talentShow;
    vqContentParserRegistration m_blogs;
    vqContentParserRegistration m_courses;
};
