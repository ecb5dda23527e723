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
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

using Surface = std::unique_ptr<SDL_Surface, Deleter>;
using RWops = std::unique_ptr<SDL_RWops, Deleter>;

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
