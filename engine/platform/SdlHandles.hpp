#pragma once
// Owning handles for SDL objects. Internal to the engine's .cpp files: it
// pulls in the SDL headers, which public engine headers keep out.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace dw::sdl {

struct Deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};

using Window = std::unique_ptr<SDL_Window, Deleter>;
using Renderer = std::unique_ptr<SDL_Renderer, Deleter>;
using Texture = std::unique_ptr<SDL_Texture, Deleter>;
using Surface = std::unique_ptr<SDL_Surface, Deleter>;
using RWops = std::unique_ptr<SDL_RWops, Deleter>;
using GameController = std::unique_ptr<SDL_GameController, Deleter>;
using Font = std::unique_ptr<TTF_Font, Deleter>;
using Chunk = std::unique_ptr<Mix_Chunk, Deleter>;
using Music = std::unique_ptr<Mix_Music, Deleter>;

// Holds one reference to an SDL subsystem (SDL counts them) for as long as it lives.
class Subsystem {
public:
    explicit Subsystem(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
    ~Subsystem() {
        if (flags_) SDL_QuitSubSystem(flags_);
    }
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    bool ok() const { return flags_ != 0; }

private:
    Uint32 flags_;
};

}  // namespace dw::sdl
