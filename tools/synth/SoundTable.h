#pragma once
// Every sound the game names, in one table: file name -> recipe. To add a
// sound, add a row to the table in SoundTable.cpp and run the tool; the new
// file lands beside the others and no existing file changes (each sound
// draws its noise from its own name).
#include <span>
#include <string>

#include "tools/synth/Synth.h"

namespace zivad::synth {

enum class Folder { SOUNDS, MUSIC };

struct SoundRecipe {
    const char* name;  // file name without ".wav"; the game plays "Sounds/<name>" or "Music/<name>"
    Folder folder = Folder::SOUNDS;
    bool loop = false;   // made to repeat without a seam: no fades at the ends
    double peak = 0.89;  // loudest sample after levelling (-1 dBFS)
    const char* what = "";
    Buffer (*render)(Rng& rng) = nullptr;
};

std::span<const SoundRecipe> SoundTable();

// Renders one entry, levelled and finished, ready to encode.
Buffer RenderRecipe(const SoundRecipe& recipe);

inline const char* FolderName(Folder f) {
    return f == Folder::SOUNDS ? "Sounds" : "Music";
}

}  // namespace zivad::synth
