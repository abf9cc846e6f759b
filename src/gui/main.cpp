/*
 * Calls the two engine setup steps first, then returns runBrixtal's exit code.
 */
#include "engine/filesizesignal.h"
#include "engine/pageheap.h"
#include "forms/application.h"

int main(int argc, char *argv[])
{
    engine::preparePageHeap();
    engine::reportFileSizeLimitAsError();
    return runBrixtal(argc, argv);
}
