#pragma once

#include "app/public/vqContentParserFactories.h"

// The content parsers that the news registers for other features, reaching them through their services
// or entries: campaign works, talent-show works, blog posts, online courses, channel news, live lessons
// of both designs, class check-ins and teaching tools.
class vqReferenceParsers {
public:
    vqReferenceParsers();

private:
    vqContentParserRegistration m_campaigns;
    vqContentParserRegistration m_talentShow;
    vqContentParserRegistration m_blogs;
    vqContentParserRegistration m_courses;
    vqContentParserRegistration m_channelNews;
    vqContentParserRegistration m_liveFirst;
    vqContentParserRegistration m_liveSecond;
    vqContentParserRegistration m_checkIns;
    vqContentParserRegistration m_teachingTools;
};
