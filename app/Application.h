#pragma once

namespace pigmora {

// The program entry: title, main window, palette window, message loop.
int RunPigmora(int argc, char* argv[]);

}  // namespace pigmora
