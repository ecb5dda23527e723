#include <cstdio>
#include <exception>
#include <set>
#include <string>

#include "ClipRecipe.hpp"
#include "Synth.hpp"
#include "WavFile.hpp"

// deepwake-soundgen PARAMETERS.json OUTPUT-FOLDER [CLIP...]: writes every clip
// of the parameter file (or only the named ones) as a WAV file.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PARAMETERS.json OUTPUT-FOLDER [CLIP...]\n", argv[0]);
        return 2;
    }
    try {
        soundgen::SoundBook book = soundgen::SoundBook::Load(argv[1]);
        std::set<std::string> only(argv + 3, argv + argc);
        soundgen::Synth synth(book.sampleRate);
        for (const soundgen::ClipRecipe& clip : book.clips) {
            if (!only.empty() && !only.count(clip.file)) continue;
            soundgen::WavFile::Write(std::filesystem::path(argv[2]) / clip.file, synth.Render(clip), book.sampleRate);
            std::printf("%s: %.2f s\n", clip.file.c_str(), clip.seconds);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
