#include "engine/pageheap.h"
#include "forms/application.h"

int main(int argc, char *argv[])
{
    engine::preparePageHeap();
    return runBrixtal(argc, argv);
}
