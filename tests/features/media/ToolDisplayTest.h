#pragma once

#include <gtest/gtest.h>

typedef struct _XDisplay Display;

// The tool windows' tests: a 1920 x 1080 virtual display, the program's pictures, and a connection of the
// test's own (m_x) for XTest and for reading windows back. Subclasses call SetUp first and stop unless
// Ready(), and TearDown last.
class ToolDisplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    bool Ready() const { return m_x && !IsSkipped() && !HasFatalFailure(); }

    Display* m_x = nullptr;
};
