// Android entry: SDL's Java activity starts the game's thread and calls SDL_main from
// libmain.so. The phone build compiles main.cpp's main() under the name CorvantaMain.

int CorvantaMain(int argc, char** argv);

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
    return CorvantaMain(argc, argv);
}
