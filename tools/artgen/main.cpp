// Draws every sprite of the game into a folder: artgen <out-dir> [--preview <dir>]
#include "Art.h"

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv) {
    // Accepts two shapes, the output folder alone or the folder followed by --preview and a second
    // folder. A usage error exits with 2 and an exception while drawing or saving exits with 1, so
    // a script can tell them apart.
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--preview") == 0)) {
        std::fprintf(stderr, "usage: artgen <out-dir> [--preview <dir>]\n");
        return 2;
    }
    try {
        int n = artgen::WriteAll(argv[1]);
        std::printf("wrote %d pictures to %s\n", n, argv[1]);
        if (argc == 4) {
            std::filesystem::path prev = argv[3];
            std::filesystem::create_directories(prev);
            artgen::SavePng(artgen::ContactSheet(), prev / "contact_sheet.png");
            artgen::SavePng(artgen::MockBoard(), prev / "mock_board.png");
            artgen::SavePng(artgen::UiSheet(), prev / "ui_sheet.png");
            std::vector<int> levels = artgen::BuildingLevels();
            for (size_t i = 0; i < levels.size(); i += 5) {
                // Takes five levels at a time. The end iterator is fixed at i + 5, so the list's
                // length has to be a multiple of five; ten levels give two sheets, each named
                // after its first level.
                std::vector<int> part(levels.begin() + static_cast<long>(i),
                                      levels.begin() + static_cast<long>(i + 5));
                std::string name = "sheet_" + std::to_string(part.front()) + ".png";
                artgen::SavePng(artgen::Upscale(artgen::ContactSheet(part, 5), 2), prev / name);
            }
            std::printf("wrote review sheets to %s\n", argv[3]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
