#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class vqJson;

// The records a school's lists are made of. Each ParseJson is false for an element the list leaves out.

// One class of the school.
class CClassInfo : public cocos2d::CCObject {
public:
    virtual bool ParseJson(vqJson* json);

    int m_nZoneId = 0;
    int m_nHeadTeacherId = 0;
    std::string m_strName;
    // The name in the system code page, which sorts in reading order.
    std::string m_strLocalName;
    int m_nGrade = 0;
    int m_nMembers = 0;
    int m_nParentZoneId = 0;
    std::string m_strParentZoneName;
};

class CCourseInfo : public cocos2d::CCObject {
public:
    virtual bool ParseJson(vqJson* json);

    int m_nCourseId = 0;
    std::string m_strName;
    std::string m_strShortName;
};

// A class one teacher teaches, with the courses taught there.
class CTeachClassInfo : public cocos2d::CCObject {
public:
    virtual bool ParseJson(vqJson* json);

    int m_nZoneId = 0;
    // The teacher is the class's head teacher.
    bool m_bMaster = false;
    std::vector<int> m_courses;
};

class CTeacherInfo : public cocos2d::CCObject {
public:
    ~CTeacherInfo() override;
    virtual bool ParseJson(vqJson* json);

    int m_nTeacherId = 0;
    std::string m_strName;
    std::string m_strLocalName;
    int m_nGender = 1;
    std::vector<int> m_courses;
    std::vector<CTeachClassInfo*> m_classes;  // retained
};

// A unit of the school's structure (type 12), or a school below a centre school or a campus (type 10).
class CSchoolZone : public cocos2d::CCObject {
public:
    // A structure element: a unit of type 12, or a school of type 10 below level 1.
    bool ParseJson(vqJson* json);
    // A school element: a school at level 1.
    bool ParseZoneJson(vqJson* json);

    int m_nId = 0;
    int m_nLevel = 0;
    int m_nParentId = 0;
    int m_nType = 0;
};
