#pragma once
// The game's sprite catalogue: every picture is drawn from code, the same bytes on every run.
#include "Image.h"

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// 1..4 for building levels 1..60 and specials 100..109, 0 for anything else.
int SizeClass(int level);
struct Size {
    int w, h;
};
Size ClassPixels(int sizeClass);
// Picture centre above the tile centre, in world units (100 px each).
float ClassLift(int sizeClass);
// Where the tile centre falls inside a building picture of this class, in pixels from the top left.
float GroundY(int sizeClass);

std::vector<int> BuildingLevels(); // 1..60 then 100..109
Image RenderBuilding(int level);   // throws std::out_of_range for a level with no picture

std::vector<std::string> UiNames();
Image RenderUi(const std::string& name); // throws std::out_of_range for an unknown name

// Relative file path for a level ("Tree/Tree_7.png", "Special/Special_103.png").
std::filesystem::path BuildingFile(int level);

// Writes every picture under `dir`; returns how many files were written.
int WriteAll(const std::filesystem::path& dir);

// Review sheets for people: all buildings in a grid and a 10x10 board with some buildings placed.
Image ContactSheet();
Image ContactSheet(const std::vector<int>& levels, int cols);
Image MockBoard();
Image UiSheet();
Image Upscale(const Image& src, int k);

// The application icon, 256 x 256.
Image AppIcon();

} // namespace artgen
