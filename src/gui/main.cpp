#include "forms/application.h"

int main(int argc, char *argv[])
{
    return runBrixtal(argc, argv);
}
