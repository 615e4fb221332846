#include "windows/program.h"

#include <windows.h>

// Its parameters are named as Windows declares them.
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, PWSTR /*lpCmdLine*/, int nShowCmd) {
    return win32::runProgram(hInstance, nShowCmd);
}
