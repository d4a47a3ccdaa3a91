// Draws every sprite of the game into a folder: artgen <out-dir> [--preview <dir>]
// or the application icon into a file: artgen --icon <file.png>
#include "Art.h"

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--icon") == 0) {
        try {
            artgen::SavePng(artgen::AppIcon(), argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "artgen: %s\n", e.what());
            return 1;
        }
        std::printf("wrote the icon to %s\n", argv[2]);
        return 0;
    }
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--preview") == 0)) {
        std::fprintf(stderr, "usage: artgen <out-dir> [--preview <dir>] | artgen --icon <file.png>\n");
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
