#pragma once
// The four size classes of building pictures, by level number: where the picture sits above its
// tile, the points of the picking outline and the height of the ambient effect. The HUD sizes its
// building pictures from the same table.
#include <array>

struct SizeClass {
    int number;          // 1..4
    float pictureHeight; // local y of the picture
    float top;           // outline point 0: (0, top)
    float shoulder;      // outline points 1 and 5: (-0.64, shoulder), (0.64, shoulder)
    float leafHeight;    // local y of the ambient effect
    int picturePixels;   // height of the art; every picture is 128 px wide

    // The class of a level number, or null for a number in no class (the picture then keeps the
    // previous size and outline).
    static const SizeClass* Of(int treeNum);
    static const std::array<SizeClass, 4>& All();
};
