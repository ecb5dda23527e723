#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <exception>
#include <set>
#include <string>

#include "ClipRecipe.hpp"
#include "OggFile.hpp"
#include "Synth.hpp"
#include "WavFile.hpp"
#include "tools/common/CommandLine.hpp"

namespace {

// How a loop's last samples meet its first: the step across the seam and
// the change of slope there, beside the clip's usual step between samples.
void PrintSeam(const std::vector<float>& s) {
    if (s.size() < 3) return;
    double usual = 0;
    for (std::size_t n = 1; n < s.size(); ++n) usual += std::fabs(s[n] - s[n - 1]);
    usual /= static_cast<double>(s.size() - 1);
    std::size_t last = s.size() - 1;
    double jump = std::fabs(s[0] - s[last]);
    double bend = std::fabs((s[1] - s[0]) - (s[last] - s[last - 1]));
    std::printf("  loop seam: last %.4f first %.4f, step %.4f, slope change %.4f (usual step %.4f)\n", s[last], s[0],
                jump, bend, usual);
}

}  // namespace

// deepwake-soundgen PARAMETERS.json OUTPUT-FOLDER [CLIP...]: writes every clip
// of the parameter file (or only the named ones) as a mono WAV or a stereo
// Ogg Vorbis file, as its name ends.
int main(int argc, char** argv) {
    CLI::App cli{"Writes every clip of the parameter file (or the named ones) as WAV or Ogg Vorbis, as its name ends"};
    std::string parameters;
    std::filesystem::path output;
    std::set<std::string> only;
    cli.add_option("PARAMETERS", parameters, "The clips' recipes (clips.json, music.json, ...)")
        ->required()
        ->check(CLI::ExistingFile);
    cli.add_option("OUTPUT_FOLDER", output, "Where the files go, content/sound")->required()->check(CLI::ExistingDirectory);
    cli.add_option("CLIP", only, "Only these files (default: all)");
    if (std::optional<int> exit = tools::ParseOrExit(cli, argc, argv)) return *exit;
    try {
        soundgen::SoundBook book = soundgen::SoundBook::Load(parameters);
        soundgen::Synth synth(book.sampleRate);
        for (const soundgen::ClipRecipe& clip : book.clips) {
            if (!only.empty() && !only.count(clip.file)) continue;
            std::filesystem::path file = output / clip.file;
            const soundgen::Synth::Stereo sound = synth.Render(clip);
            if (file.extension() == ".ogg") {
                soundgen::OggFile::Write(file, sound.left, sound.right, book.sampleRate, book.oggQuality);
            } else {
                soundgen::WavFile::Write(file, sound.Mono(), book.sampleRate);
            }
            std::printf("%s: %.2f s\n", clip.file.c_str(), clip.seconds);
            if (clip.loop) {
                PrintSeam(sound.left);
                PrintSeam(sound.right);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
