// SDL2 implementation of the engine layer; filled in by the window front end.
namespace chipfall::sdl {}
