/*
 * Encodes two equally long float channels into an Ogg Vorbis file. Write sets up the encoder, puts
 * three header packets at the front, then feeds the samples in blocks and calls Drain after each
 * one. Drain moves what is ready from analysis blocks to packets, from packets to pages and from
 * pages to the file. These steps share the one Encoder, so their order matters: headers before
 * sound, and an end mark before the last drain.
 */
#include "OggFile.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace soundgen {
namespace {

// 10000 samples go in as 4096, 4096 and 1808; draining between blocks keeps the encoder from
// holding a whole song.
constexpr int kBlock = 4096;  // samples handed to the encoder at a time

// The encoder's state, freed in reverse order of its set-up.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};

    Encoder(int sampleRate, float quality) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, 2, sampleRate, quality) != 0) {
            // A constructor that throws gets no destructor call, so the info is cleared by hand
            // here.
            vorbis_info_clear(&info);
            throw std::runtime_error("the Vorbis encoder refuses rate " + std::to_string(sampleRate) + " at quality " +
                                     std::to_string(quality));
        }
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "ENCODER", "deepwake-soundgen");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        // The file carries a single logical stream, so a fixed serial number is enough.
        ogg_stream_init(&stream, 1);
    }
    ~Encoder() {
        // The block and the analysis state point into the info, which therefore has to go last.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would free the same libvorbis memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Encodes what the analysis holds and writes every full page.
void Drain(Encoder& e, std::ofstream& out) {
    ogg_packet packet;
    ogg_page page;
    // Samples too few for a whole block stay in the analysis until more arrive or the end is
    // marked.
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // With no packet given, the block's data goes through the bitrate engine, and the packets
        // come out of flushpacket below.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page)) WritePage(out, page);
        }
    }
}

}  // namespace

void OggFile::Write(const std::filesystem::path& file, const std::vector<float>& left,
                    const std::vector<float>& right, int sampleRate, float quality) {
    if (left.size() != right.size()) throw std::runtime_error(file.string() + ": the channels differ in length");
    // Set up before the file is opened, so refused settings leave an existing file untouched.
    Encoder e(sampleRate, quality);
    std::ofstream out(file, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + file.string());

    ogg_packet header, comments, codebooks;
    // A decoder needs these three packets first and in this order: identification, comments,
    // codebooks.
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers get pages of their own, so the sound starts on a fresh page.
    while (ogg_stream_flush(&e.stream, &page)) WritePage(out, page);

    for (std::size_t at = 0; at < left.size(); at += kBlock) {
        auto count = static_cast<int>(std::min<std::size_t>(kBlock, left.size() - at));
        float** buffer = vorbis_analysis_buffer(&e.dsp, count);
        for (int i = 0; i < count; ++i) {
            const std::size_t n = at + static_cast<std::size_t>(i);
            buffer[0][i] = std::clamp(left[n], -1.0f, 1.0f);
            buffer[1][i] = std::clamp(right[n], -1.0f, 1.0f);
        }
        vorbis_analysis_wrote(&e.dsp, count);
        Drain(e, out);
    }
    // A count of 0 means the end to libvorbis, which then releases its remaining blocks; the loop
    // above never passes 0.
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    Drain(e, out);
    while (ogg_stream_flush(&e.stream, &page)) WritePage(out, page);
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace soundgen
