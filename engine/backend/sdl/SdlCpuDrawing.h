#pragma once
/// Whether a window's OpenGL would draw on the processor (a virtual X server, a remote display,
/// a machine without a graphics driver). SDL's own software renderer draws this game's flat
/// pictures as well there in far less memory: such a rasterizer brings a whole compiler into
/// the process, and once loaded it stays.
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

/// False when the window's display cannot give OpenGL a graphics card: an X server without
/// direct rendering. Asked before any OpenGL is loaded; true wherever it cannot tell.
bool displayMayDrawOnGpu(SDL_Window* window);

/// True for the names OpenGL drivers give their processor rasterizers.
bool isCpuRasterizerName(std::string_view glRenderer);

/// True when `renderer` draws through OpenGL on such a rasterizer. Asks the renderer's own
/// context, which must be current (as it is just after the renderer was made).
bool drawsOnCpu(SDL_Renderer* renderer);

}  // namespace engine
