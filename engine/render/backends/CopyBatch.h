// Copies from one texture gathered into one list of triangles, sent to the renderer as one call when
// the next copy comes from another texture or something else is drawn.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class CopyBatch {
  public:
    // A quad: corners in order (top left, top right, bottom right, bottom left of the picture as it
    // lies in the texture), with their texture coordinates (0..1) and one colour.
    void AddQuad(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FPoint (&corners)[4],
                 const SDL_FPoint (&coords)[4], SDL_Color color);
    // Triangles with their own colours, all sampling one point of the texture.
    void AddTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, size_t count);
    // What is gathered goes to the renderer.
    void Flush(SDL_Renderer* renderer);
    bool IsEmpty() const { return indices.empty(); }
    // The texture the last copies came from.
    SDL_Texture* Texture() const { return texture; }
    // Calls made to the renderer so far.
    int64_t SubmitCount() const { return submits; }

  private:
    void Use(SDL_Renderer* renderer, SDL_Texture* texture);

    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int64_t submits = 0;
};

}  // namespace engine
