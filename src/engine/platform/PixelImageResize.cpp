#include "engine/platform/PixelImage.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace engine::platform {

namespace {

// weights[k] belongs to source pixel first + k, where first counts from the edge of the whole
// picture, not of the region.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

// Filter taps of one axis: output i covers source [offset, offset + length).
std::vector<Tap> Taps(int offset, int length, int out) {
    std::vector<Tap> taps(static_cast<std::size_t>(out));
    float scale = float(out) / float(length);
    // Shrinking widens the tent so that no source pixel is skipped. From 4 pixels to 2, scale is
    // 0.5 and support 2; output 0 has its centre at 0.5 and raw weights 0.75, 0.75, 0.25 and 0.
    float support = std::max(1.0f, 1.0f / scale);
    for (int i = 0; i < out; ++i) {
        float centre = (float(i) + 0.5f) / scale - 0.5f;
        int lo = std::max(0, int(std::floor(centre - support)));
        int hi = std::min(length - 1, int(std::ceil(centre + support)));
        Tap& t = taps[std::size_t(i)];
        t.first = offset + lo;
        float sum = 0;
        for (int j = lo; j <= hi; ++j) {
            float w = std::max(0.0f, 1.0f - std::abs(float(j) - centre) / support);
            t.weights.push_back(w);
            sum += w;
        }
        // Should no pixel get any weight, the nearest one inside the region is taken whole, which
        // also avoids dividing by zero.
        if (sum <= 0) {
            t.weights.assign(1, 1.0f);
            t.first = offset + std::clamp(int(std::lround(centre)), 0, length - 1);
            sum = 1;
        }
        // Tents cut off at the region's edge sum to less than the others; without this the borders
        // would come out darker and more transparent.
        for (float& w : t.weights)
            w /= sum;
    }
    return taps;
}

// Below this many pixels a picture is done before extra threads would have started.
constexpr std::size_t kBandWork = 1u << 17;

int Threads() {
#ifdef __EMSCRIPTEN__
    return 1; // the page runs without threads
#else
    static constexpr int kMaxThreads = 4;
    static const int n = [] {
        int cores = int(std::thread::hardware_concurrency());
#ifdef __linux__
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set); // the cores we may use
#endif
        return std::clamp(cores, 1, kMaxThreads);
    }();
    return n;
#endif
}

} // namespace

void PixelImage::InBands(int rows, std::size_t work, const std::function<void(int, int)>& band) {
    int n = work < kBandWork ? 1 : std::min(Threads(), rows / 8);
    if (n <= 1) {
        if (rows > 0) band(0, rows);
        return;
    }
    std::vector<std::thread> helpers;
    for (int k = 1; k < n; ++k) {
        int first = rows * k / n, end = rows * (k + 1) / n;
        try {
            helpers.emplace_back(band, first, end);
        } catch (const std::system_error&) {
            band(first, end); // no thread to be had: this one does that band too
        }
    }
    band(0, rows / n);
    for (auto& t : helpers)
        t.join();
}

PixelImage PixelImage::Resized(int x, int y, int w, int h, int outW, int outH) const {
    if (outW <= 0 || outH <= 0 || width <= 0 || height <= 0) return {};
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    w = std::clamp(w, 1, width - x);
    h = std::clamp(h, 1, height - y);
    auto tx = Taps(x, w, outW), ty = Taps(y, h, outH);
    const std::size_t rowLen = std::size_t(outW) * 4;

    // Rows first, premultiplied: only the source rows the region uses.
    std::vector<float> rows(rowLen * std::size_t(h));
    InBands(h, std::size_t(h) * std::size_t(outW), [&](int firstRow, int endRow) {
        std::vector<float> src(std::size_t(width) * 4);
        for (int sy = firstRow; sy < endRow; ++sy) {
            const std::uint32_t* in = &pixels[std::size_t(y + sy) * std::size_t(width)];
            for (int sx = x; sx < x + w; ++sx) {
                std::uint32_t p = in[sx];
                float a = float(A(p));
                float* d = &src[std::size_t(sx) * 4];
                d[0] = float(R(p)) * a;
                d[1] = float(G(p)) * a;
                d[2] = float(B(p)) * a;
                d[3] = a;
            }
            float* out = &rows[std::size_t(sy) * rowLen];
            for (int ox = 0; ox < outW; ++ox) {
                const Tap& t = tx[std::size_t(ox)];
                float acc[4] = {0, 0, 0, 0};
                const float* s0 = &src[std::size_t(t.first) * 4];
                for (std::size_t k = 0; k < t.weights.size(); ++k)
                    for (int c = 0; c < 4; ++c)
                        acc[c] += s0[k * 4 + std::size_t(c)] * t.weights[k];
                for (int c = 0; c < 4; ++c)
                    out[std::size_t(ox) * 4 + std::size_t(c)] = acc[c];
            }
        }
    });

    PixelImage result(outW, outH);
    InBands(outH, std::size_t(outH) * std::size_t(outW), [&](int firstRow, int endRow) {
        std::vector<float> acc(rowLen);
        for (int oy = firstRow; oy < endRow; ++oy) {
            const Tap& t = ty[std::size_t(oy)];
            std::fill(acc.begin(), acc.end(), 0.0f);
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const float* row = &rows[std::size_t(t.first - y + int(k)) * rowLen];
                float wk = t.weights[k];
                for (std::size_t i = 0; i < rowLen; ++i)
                    acc[i] += row[i] * wk;
            }
            std::uint32_t* out = &result.pixels[std::size_t(oy) * std::size_t(outW)];
            for (int ox = 0; ox < outW; ++ox) {
                const float* p = &acc[std::size_t(ox) * 4];
                float a = p[3];
                if (a < 0.5f) {
                    out[ox] = 0;
                    continue;
                }
                float inv = 1.0f / a;
                auto ch = [&](float v) { return std::min(255, int(v * inv + 0.5f)); };
                out[ox] = Rgba(ch(p[0]), ch(p[1]), ch(p[2]), std::min(255, int(a + 0.5f)));
            }
        }
    });
    return result;
}

} // namespace engine::platform
