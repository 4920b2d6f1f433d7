/*
 * Hands the command line to RunPigmora and returns its result.
 */
#include "Application.h"

int main(int argc, char* argv[]) { return pigmora::RunPigmora(argc, argv); }
