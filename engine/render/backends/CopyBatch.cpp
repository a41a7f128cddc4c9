// Indexed quads: SDL's software renderer recognises two triangles sharing a diagonal as a rectangle
// and copies it as a plain blit, so the same list draws as its copies did there too.
#include "engine/render/backends/CopyBatch.h"

namespace engine {

void CopyBatch::Use(SDL_Renderer* renderer, SDL_Texture* next) {
    if (next != texture) Flush(renderer);
    texture = next;
}

void CopyBatch::AddQuad(SDL_Renderer* renderer, SDL_Texture* next, const SDL_FPoint (&corners)[4],
                        const SDL_FPoint (&coords)[4], SDL_Color color) {
    Use(renderer, next);
    const int first = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back(SDL_Vertex{corners[i], color, coords[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
}

void CopyBatch::AddTriangles(SDL_Renderer* renderer, SDL_Texture* next, const SDL_Vertex* added,
                             size_t count) {
    Use(renderer, next);
    int index = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), added, added + count);
    for (size_t i = 0; i < count; ++i) indices.push_back(index++);
}

void CopyBatch::Flush(SDL_Renderer* renderer) {
    if (indices.empty()) return;
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++submits;
    vertices.clear();
    indices.clear();
}

}  // namespace engine
