#pragma once

// The program entry: application object, German texts, the three windows,
// the message loop. Returns the process exit code.
int runBrixtal(int argc, char *argv[]);
