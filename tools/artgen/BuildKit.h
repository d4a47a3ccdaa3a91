#pragma once
// Shared pieces for the building pictures.
#include "Iso.h"

namespace artgen {

struct Ctx {
    Ctx(int level, int cls, int w, int h, float groundY);
    int level;
    int cls;
    Image body, fx;
    Iso p;
    float foot;   // largest half footprint that still fits the picture
    float shadow; // half size of the ground shadow
    bool special = false;
};

void DrawTown(Ctx& c);    // levels 1..60
void DrawSpecial(Ctx& c); // levels 100..109
Image Finish(Ctx& c);

// Small helpers, all in ground units / pixels like Iso.
void FacePoly(Iso& p, const Face& f, const std::vector<Vec2>& st, Rgba c, float edge = 0.0f);
void FaceDisc(Iso& p, const Face& f, float s, float t, float rPx, Rgba c);
void FaceClock(Iso& p, const Face& f, float s, float t, float rPx, Rgba rim);
void Courses(Iso& p, const Face& f, float everyPx, Rgba c, float width = 0.7f, bool bricks = false);
void Columns(Iso& p, bool leftFace, float fixed, float a, float b, int n, float z0, float z1, float r,
             Rgba c);
void Crenels(Iso& p, const Box& b, float h, float size, Rgba c);
void VaultRoof(Iso& p, const Box& b, float h, bool alongU, Rgba c);
void Awning(Iso& p, const Face& f, float s0, float s1, float t, float depth, Rgba a, Rgba b, int stripes = 6);
void Steps(Iso& p, const Box& front, int n, float rise, bool leftFace, Rgba c);
void Railing(Iso& p, const Face& f, float t, float hPx, Rgba c, int posts = 8);
void NeonEdges(Iso& p, const Box& b, Rgba c, float width = 1.2f);
void Palm(Iso& p, float u, float v, float h);
void Lamp(Iso& p, float u, float v, float h, Rgba light);

} // namespace artgen
