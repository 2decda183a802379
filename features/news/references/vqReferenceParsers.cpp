/*
 * Ties each of the news' content sources to its app id and to a function that creates that
 * source's parser. Constructing the object fills in the registrations and nothing else happens
 * here.
 */
#include "features/news/references/vqReferenceParsers.h"

#include "features/news/references/vqBlogContentParser.h"
#include "features/news/references/vqCampainContentParser.h"
#include "features/news/references/vqDakaContentParser.h"
#include "features/news/references/vqLiveContentParser.h"
#include "features/news/references/vqMoocContentParser.h"
#include "features/news/references/vqNewArtShowContentParser.h"
#include "features/news/references/vqNewsContentParser.h"
#include "features/news/references/vqTeacherToolContentParser.h"

// Both live registrations use vqLiveContentParser's app id, so kSecondDesign is what tells the
// second factory from the first. Members are initialised in the order of their declaration in the
// class, whatever the order written here. The lambdas capture nothing and so don't depend on this
// object's lifetime.
vqReferenceParsers::vqReferenceParsers()
    : m_campaigns(vqCampainContentParser::kAppId, [] { return vqCampainContentParser::create(); }),
      m_talentShow(vqNewArtShowContentParser::kAppId, [] { return vqNewArtShowContentParser::create(); }),
      m_blogs(vqBlogContentParser::kAppId, [] { return vqBlogContentParser::create(); }),
      m_courses(vqMoocContentParser::kAppId, [] { return vqMoocContentParser::create(); }),
      m_channelNews(vqNewsContentParser::kAppId, [] { return vqNewsContentParser::create(); }),
      m_liveFirst(vqLiveContentParser::kAppId, [] { return vqLiveContentParser::create(); }),
      m_liveSecond(
          vqLiveContentParser::kAppId, [] { return vqLiveV2ContentParser::create(); },
          vqContentParserFactories::kSecondDesign),
      m_checkIns(vqDakaContentParser::kAppId, [] { return vqDakaContentParser::create(); }),
      m_teachingTools(vqTeacherToolContentParser::kAppId,
                      [] { return vqTeacherToolContentParser::create(); }) {}
