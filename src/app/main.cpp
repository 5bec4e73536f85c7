/*
 * Entry point: passes the command line to the application's run function and returns its exit
 * code.
 */
#include "app/startup.h"

int main(int argc, char** argv) {
  return fc::app::run(argc, argv);
}
