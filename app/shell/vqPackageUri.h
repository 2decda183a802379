#pragma once

#include <string>

// A companion program's launch URI of the form "vqpackage://<package>/<program>/<scheme>/<path>?<query>",
// read on this desktop: the path's folder macros become the user's documents folder ("%document%") or
// nothing ("%program%", "%windows%" and "%system%" have no meaning here), and "%REG_CUR%[<key>/<value>]"
// reads a value this user's registry store keeps for a program, only under "SOFTWARE\quillan\<program>".
// The machine-wide "%REG_LM%" has no store here and stays as written.
class vqPackageUri {
public:
    static constexpr const char* kPrefix = "vqpackage://";
    static constexpr size_t kMaxValueLength = 2047;
    static constexpr size_t kMaxPathLength = 8191;

    // Sets the package id and the program name from the URI and, when it names a target scheme, the launch
    // URI "<scheme>://<expanded path>[?<query>]". False (nothing changed) for a path that would grow beyond
    // its limit.
    static bool Resolve(const std::string& uri, std::string* launchUri, std::string* packageId,
                        std::string* programName);
    // Replaces every occurrence of macro, compared ignoring case.
    static void ReplaceAllNoCase(std::string* text, const char* macro, const std::string& value);
};
