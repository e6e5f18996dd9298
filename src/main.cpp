#include <cstdio>

#include "app/CommandLineTool.h"
#include "app/EditorStartup.h"

int main(int argc, char** argv) {
    if (auto code = CommandLineTool::run(argc, argv)) return *code;
    return EditorStartup::run(argc, argv);
}
