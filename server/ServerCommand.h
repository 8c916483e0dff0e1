// The taleloom-server command line: serving (the default), the gift codes and the seeds.
#pragma once

#include <string>

namespace tl::server {

// Runs the command; returns the process's exit code (2 for a bad command line). --version
// prints `version`.
int RunServerCommand(int argc, char** argv, const std::string& version);

}  // namespace tl::server
