// Review sheets: not shipped, only for people judging the art.
#include "Art.h"
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {

namespace {

// A 3x5 digit font, enough to label the cells.
void DrawNumber(Image& img, int x, int y, int value, int scale) {
    static const char* kDigits[10] = {
        "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
        "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};
    // Needs a value of zero or more, because a minus sign would index ahead of the digit table.
    // Each digit's string is read row by row, so row r, column c is at r * 3 + c.
    std::string s = std::to_string(value);
    for (char ch : s) {
        const char* g = kDigits[ch - '0'];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (g[r * 3 + c] == '1')
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            img.Blend(x + c * scale + dx, y + r * scale + dy, Hex(0x111111), 1.0f);
        // A digit is three columns wide and the fourth stays blank as a gap: at scale 3 that is 9
        // px of glyph and 3 px of space.
        x += 4 * scale;
    }
}

void Fill(Image& img, Rgba c) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            img.Blend(x, y, c, 1.0f);
}

// Where a building picture's top left goes for a tile centre at (x, y).
void PlaceBuilding(Image& dst, const Image& b, int level, float x, float y) {
    // The picture's centre, not its foot, is set ClassLift * 100 px above the tile centre, so the
    // lift has to suit the picture's size class for the base to land on the tile.
    int cls = SizeClass(level);
    float lift = ClassLift(cls) * 100.0f;
    dst.Draw(b, static_cast<int>(std::lround(x - b.Width() * 0.5f)),
             static_cast<int>(std::lround(y - lift - b.Height() * 0.5f)));
}

} // namespace

Image ContactSheet() {
    return ContactSheet(BuildingLevels(), 10);
}

Image ContactSheet(const std::vector<int>& levels, int cols) {
    const int cellW = 140, cellH = 310;
    // Rounds up so that a partly filled last row still gets space: 25 levels in 10 columns give
    // (25 + 9) / 10 = 3 rows. `cols` must be above zero.
    int rows = static_cast<int>((levels.size() + cols - 1) / cols);
    Image sheet(cellW * cols, cellH * rows);
    Fill(sheet, Hex(0x7bbf5a));
    Image tile = RenderUi("tile");
    for (size_t i = 0; i < levels.size(); ++i) {
        int cx = static_cast<int>(i % cols) * cellW, cy = static_cast<int>(i / cols) * cellH;
        // The tile centre sits 40 px above the cell's bottom, leaving the height above it for tall
        // buildings. In the first cell it is (70, 270), so the tile is drawn from (6, 238).
        float groundX = cx + cellW * 0.5f, groundY = cy + cellH - 40.0f;
        sheet.Draw(tile, static_cast<int>(groundX - 64), static_cast<int>(groundY - 32));
        PlaceBuilding(sheet, RenderBuilding(levels[i]), levels[i], groundX, groundY);
        DrawNumber(sheet, cx + 4, cy + 4, levels[i], 3);
    }
    return sheet;
}

// Nearest-neighbour enlargement: integer division maps each k by k output block to one source
// pixel, so with k = 3 output column 7 reads column 2. Pixels are assigned, not blended, which
// keeps their alpha unchanged.
Image Upscale(const Image& src, int k) {
    Image out(src.Width() * k, src.Height() * k);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            out.At(x, y) = src.At(x / k, y / k);
    return out;
}

Image UiSheet() {
    std::vector<std::string> names = UiNames();
    const int cols = 6, cellW = 340, cellH = 210;
    int rows = static_cast<int>((names.size() + cols - 1) / cols);
    Image sheet(cellW * cols, cellH * rows);
    Fill(sheet, Hex(0x9a9aa8));
    for (size_t i = 0; i < names.size(); ++i) {
        int cx = static_cast<int>(i % cols) * cellW, cy = static_cast<int>(i / cols) * cellH;
        Image pic = RenderUi(names[i]);
        // Centres the picture below a 14 px strip, which is where the label ends: it starts at 4
        // and is 5 * 2 = 10 px high. A picture larger than the cell spills over its neighbours.
        sheet.Draw(pic, cx + (cellW - pic.Width()) / 2, cy + 14 + (cellH - 14 - pic.Height()) / 2);
        DrawNumber(sheet, cx + 4, cy + 4, static_cast<int>(i), 2);
    }
    return sheet;
}

Image MockBoard() {
    const int n = 10;
    Image board(1400, 1000);
    Fill(board, Hex(0x8fd0f0));
    const float ox = 700, oy = 300;
    Image tile = RenderUi("tile"), green = RenderUi("tile_green"), red = RenderUi("tile_red");
    Image edit = RenderUi("edit_marker");
    // One step in i moves right and down by half a tile, one in j left and down. Cell (4, 7) is
    // centred at 700 - 3 * 64 = 508, 300 + 11 * 32 = 652.
    auto centre = [&](int i, int j) { return Vec2{ox + (i - j) * 64.0f, oy + (i + j) * 32.0f}; };
    // Walks the diagonals of equal i + j from the back corner to the front one, 19 of them for a
    // 10 by 10 board, so nearer tiles are painted over farther ones.
    for (int s = 0; s < 2 * n - 1; ++s)
        for (int i = 0; i < n; ++i) {
            int j = s - i;
            if (j < 0 || j >= n) continue;
            Vec2 c = centre(i, j);
            board.Draw(tile, static_cast<int>(c.x - 64), static_cast<int>(c.y - 32));
        }
    struct Placed {
        int i, j, level;
    };
    const Placed placed[] = {{0, 0, 1},  {1, 0, 7},  {2, 0, 8},   {0, 2, 10},  {3, 1, 22}, {2, 3, 15},
                             {4, 4, 60}, {5, 2, 45}, {1, 5, 30},  {6, 5, 101}, {3, 6, 43}, {7, 7, 100},
                             {5, 8, 18}, {8, 3, 56}, {9, 9, 109}, {6, 0, 33},  {0, 8, 104}};
    // Both cells are absent from `placed`. Their coloured tiles go down before the buildings, so
    // that buildings standing in front can cover them.
    Vec2 g = centre(4, 7), r = centre(5, 6);
    board.Draw(green, static_cast<int>(g.x - 64), static_cast<int>(g.y - 32));
    board.Draw(red, static_cast<int>(r.x - 64), static_cast<int>(r.y - 32));
    std::vector<Placed> order(std::begin(placed), std::end(placed));
    // Back to front order by i + j, with ties broken by i to keep the result fixed: (0, 2) is
    // drawn before (2, 0). Another order would let a rear building cover a nearer one.
    std::sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
        return a.i + a.j < b.i + b.j || (a.i + a.j == b.i + b.j && a.i < b.i);
    });
    for (const Placed& p : order) {
        Vec2 c = centre(p.i, p.j);
        PlaceBuilding(board, RenderBuilding(p.level), p.level, c.x, c.y);
    }
    // Marker and building come after the sorted ones and so lie on top of them, whatever their
    // depth. The building is raised 10 px off its cell.
    board.Draw(edit, static_cast<int>(g.x - 64), static_cast<int>(g.y - 32));
    PlaceBuilding(board, RenderBuilding(12), 12, g.x, g.y - 10);
    return board;
}

} // namespace artgen
