#include "ServerCommand.h"

int main(int argc, char** argv) {
  return tl::server::RunServerCommand(argc, argv);
}
