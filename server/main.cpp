/*
 * Passes the command line and version text on; RunServerCommand's result becomes the exit code.
 */
#include "ServerCommand.h"
#include "taleloom_version.h"

int main(int argc, char** argv) {
  return tl::server::RunServerCommand(argc, argv, "taleloom-server " TL_VERSION_TEXT);
}
