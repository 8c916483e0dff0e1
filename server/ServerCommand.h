// The taleloom-server command line: serving (the default), the gift codes and the seeds.
#pragma once

namespace tl::server {

// Runs the command; returns the process's exit code (2 for a bad command line).
int RunServerCommand(int argc, char** argv);

}  // namespace tl::server
