#include "engine/backend/sdl/SdlCpuDrawing.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace engine {

bool displayMayDrawOnGpu(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL has the X library loaded already; this borrows it rather than linking it.
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    bool direct = !query;
    // OpenGL reaches a graphics card through the server's direct rendering, or the vendor's own
    // extension; without any, it is drawn by the processor.
    for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (query && query(info.info.x11.display, name, &opcode, &event, &error)) direct = true;
    }
    SDL_UnloadObject(x11);
    return direct;
#else
    (void)window;
    return true;
#endif
}

bool isCpuRasterizerName(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "GDI Generic"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

bool drawsOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;  // opengl and opengles2
    if (!SDL_GL_GetCurrentContext()) return false;
    constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* name = getString(kGlRenderer);
    return name && isCpuRasterizerName(reinterpret_cast<const char*>(name));
}

}  // namespace engine
