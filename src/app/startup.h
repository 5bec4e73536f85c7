#pragma once
namespace fc::app {
// Runs the program: finds the application folder, makes sure the main database
// exists, opens it, shows the main window. Returns the process exit code.
int run(int argc, char** argv);
}  // namespace fc::app
