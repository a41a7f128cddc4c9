// Scanline filling of triangles: pixel centres inside the edges, an edge through a centre counting for
// the triangle on its top or left side only, so triangles that share an edge neither overlap nor gap.
#include "engine/render/backends/TriangleLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

uint32_t Premultiplied(int r, int g, int b, int a) {
    auto mul = [a](int c) { return static_cast<uint32_t>((c * a + 1 + ((c * a) >> 8)) >> 8); };
    return (static_cast<uint32_t>(a) << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

bool SameVertex(const Vertex& a, const Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

// An edge in doubled coordinates (pixel centres are odd numbers): value(x, y) = dx * (y - y0) - dy * (x -
// x0).
struct Edge {
    int64_t x0, y0, dx, dy;
    int64_t bias;  // 0 where a centre on the edge counts (a top or left edge), -1 elsewhere
    int64_t At(int64_t x, int64_t y) const { return dx * (y - y0) - dy * (x - x0) + bias; }
};

}  // namespace

bool TriangleLayer::IsBuiltFrom(const std::vector<Vertex>& vertices, const CanvasRect& area) const {
    if (!(area == clip) || vertices.size() != source.size()) return false;
    for (size_t i = 0; i < vertices.size(); ++i)
        if (!SameVertex(vertices[i], source[i])) return false;
    return true;
}

size_t TriangleLayer::ByteSize() const {
    return runs.capacity() * sizeof(Run) + pixels.capacity() * sizeof(uint32_t) +
           source.capacity() * sizeof(Vertex) + rowStart.capacity() * sizeof(uint32_t);
}

void TriangleLayer::Build(const std::vector<Vertex>& vertices, const CanvasRect& area) {
    clip = area;
    source = vertices;
    runs.clear();
    pixels.clear();
    if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        AddTriangle(vertices[i], vertices[i + 1], vertices[i + 2]);
    // Runs of different rows never meet, so only the order within a row has to stay.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.y < b.y; });
    bounds = {};
    rowStart.clear();
    if (runs.empty()) return;
    bounds = CanvasRect{runs.front().x0, runs.front().y, runs.front().x1, runs.back().y + 1};
    for (const Run& run : runs) {
        bounds.x0 = std::min(bounds.x0, run.x0);
        bounds.x1 = std::max(bounds.x1, run.x1);
    }
    rowStart.assign(static_cast<size_t>(bounds.y1 - bounds.y0) + 1, 0);
    size_t i = 0;
    for (int y = bounds.y0; y <= bounds.y1; ++y) {
        while (i < runs.size() && runs[i].y < y) ++i;
        rowStart[static_cast<size_t>(y - bounds.y0)] = static_cast<uint32_t>(i);
    }
}

const TriangleLayer::Run* TriangleLayer::RunsFrom(int y) const {
    if (runs.empty()) return runs.data();
    const int row = std::clamp(y, bounds.y0, bounds.y1) - bounds.y0;
    return runs.data() + rowStart[static_cast<size_t>(row)];
}

void TriangleLayer::AddTriangle(const Vertex& va, const Vertex& vb, const Vertex& vc) {
    const Vertex* v[3] = {&va, &vb, &vc};
    int64_t px[3], py[3];
    for (int i = 0; i < 3; ++i) {
        px[i] = static_cast<int64_t>(std::lround(v[i]->position.x)) * 2;
        py[i] = static_cast<int64_t>(std::lround(v[i]->position.y)) * 2;
    }
    int64_t area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
    if (area == 0) return;
    // One winding from here on, so inside is where every edge value is positive.
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(px[1], px[2]);
        std::swap(py[1], py[2]);
        area = -area;
    }
    Edge e[3];
    for (int i = 0; i < 3; ++i) {
        int a = (i + 1) % 3, b = (i + 2) % 3;  // edge i lies opposite vertex i
        Edge& edge = e[i];
        edge.x0 = px[a];
        edge.y0 = py[a];
        edge.dx = px[b] - px[a];
        edge.dy = py[b] - py[a];
        // With y down and this winding (clockwise on screen), a top edge runs to the right and a left
        // edge runs upwards.
        bool isTop = edge.dy == 0 && edge.dx > 0;
        bool isLeft = edge.dy < 0;
        edge.bias = (isTop || isLeft) ? 0 : -1;
    }
    const int64_t minY = std::min({py[0], py[1], py[2]}) / 2,
                  maxY = (std::max({py[0], py[1], py[2]}) + 1) / 2;
    const int64_t minX = std::min({px[0], px[1], px[2]}) / 2,
                  maxX = (std::max({px[0], px[1], px[2]}) + 1) / 2;
    const int y0 = static_cast<int>(std::max<int64_t>(minY, clip.y0));
    const int y1 = static_cast<int>(std::min<int64_t>(maxY, clip.y1));
    const int xLow = static_cast<int>(std::max<int64_t>(minX, clip.x0));
    const int xHigh = static_cast<int>(std::min<int64_t>(maxX, clip.x1));
    if (y0 >= y1 || xLow >= xHigh) return;
    const bool isUniform = SameVertex(Vertex{{}, va.color}, Vertex{{}, vb.color}) &&
                           SameVertex(Vertex{{}, vb.color}, Vertex{{}, vc.color});
    int corner[3][4];
    for (int i = 0; i < 3; ++i) {
        const Color& c = v[i]->color;
        corner[i][0] = c.R8();
        corner[i][1] = c.G8();
        corner[i][2] = c.B8();
        corner[i][3] = c.A8();
    }
    const uint32_t uniform = Premultiplied(corner[0][0], corner[0][1], corner[0][2], corner[0][3]);
    if (isUniform && corner[0][3] == 0) return;
    for (int y = y0; y < y1; ++y) {
        const int64_t cy = 2 * static_cast<int64_t>(y) + 1;
        // The span of centres inside all three edges: each edge value is linear in x.
        double lo = xLow, hi = xHigh;  // x in [lo, hi)
        bool isEmpty = false;
        for (const Edge& edge : e) {
            // value(x) = edge.At(2x + 1, cy) >= 0; slope in x is -2 * dy.
            int64_t at0 = edge.At(2 * static_cast<int64_t>(xLow) + 1, cy);
            int64_t slope = -2 * edge.dy;
            if (slope == 0) {
                if (at0 < 0) isEmpty = true;
                continue;
            }
            double cross = static_cast<double>(xLow) - static_cast<double>(at0) / static_cast<double>(slope);
            if (slope > 0)
                lo = std::max(lo, std::floor(cross) - 1.0);
            else
                hi = std::min(hi, std::ceil(cross) + 2.0);
        }
        if (isEmpty) continue;
        int x0 = static_cast<int>(std::max<double>(lo, xLow));
        int x1 = static_cast<int>(std::min<double>(hi, xHigh));
        auto inside = [&](int x) {
            const int64_t cx = 2 * static_cast<int64_t>(x) + 1;
            return e[0].At(cx, cy) >= 0 && e[1].At(cx, cy) >= 0 && e[2].At(cx, cy) >= 0;
        };
        // The estimate is a little wide; the exact test trims it.
        while (x0 < x1 && !inside(x0)) ++x0;
        while (x1 > x0 && !inside(x1 - 1)) --x1;
        if (x0 >= x1) continue;
        Run run;
        run.y = y;
        run.x0 = x0;
        run.x1 = x1;
        if (isUniform) {
            run.color = uniform;
            runs.push_back(run);
            continue;
        }
        run.offset = static_cast<int32_t>(pixels.size());
        for (int x = x0; x < x1; ++x) {
            const int64_t cx = 2 * static_cast<int64_t>(x) + 1;
            // Weights of the corners: each the value of the edge opposite it.
            int64_t w[3];
            for (int i = 0; i < 3; ++i) w[i] = std::max<int64_t>(0, e[i].At(cx, cy) - e[i].bias);
            int64_t sum = w[0] + w[1] + w[2];
            if (sum <= 0) sum = 1;
            int c[4];
            for (int k = 0; k < 4; ++k)
                c[k] =
                    static_cast<int>((w[0] * corner[0][k] + w[1] * corner[1][k] + w[2] * corner[2][k]) / sum);
            pixels.push_back(Premultiplied(c[0], c[1], c[2], c[3]));
        }
        runs.push_back(run);
    }
}

}  // namespace engine
