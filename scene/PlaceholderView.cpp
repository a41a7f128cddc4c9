// Stand-in drawing in screen pixels, laid out relative to the screen size.
#include "scene/PlaceholderView.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"

using namespace engine;

// Draws a small test picture through a world pass and lets keys and pointer move a marker in it.
// Awake hooks Draw into the application, Update changes the marker, the counters and the angle,
// and the Blink routine flips the marker's colour; Draw and WriteState only read that state. The
// pass captures this object's bare pointer, so OnDestroy has to remove it.
void PlaceholderView::Awake() {
    if (Application* app = Application::Current()) {
        renderPass = app->AddWorldPass([this](Graphics& g) { Draw(g); });
        marker = {app->ScreenWidth() * 0.5f, app->ScreenHeight() * 0.66f};
    }
}

void PlaceholderView::WriteState(nlohmann::json& state) const {
    // Positions are rounded to whole pixels, so a y of 475.2 is reported as 475.
    state["placeholder"] = {{"marker", {{"x", std::round(marker.x)}, {"y", std::round(marker.y)}}},
                            {"pointerDowns", pointerDowns},
                            {"keyPresses", keyPresses}};
}

void PlaceholderView::Start() {
    StartRoutine(Blink());
}

// The wait hands control back on each turn of the endless loop; without it the frame would never
// finish. A full colour cycle takes one second.
Routine PlaceholderView::Blink() {
    while (true) {
        co_await WaitSeconds(0.5f);
        isBlinkOn = !isBlinkOn;
    }
}

void PlaceholderView::Update() {
    constexpr float kSpeed = 300.0f;
    Vector2 move;
    // Screen y grows downwards, so W subtracts. Opposite keys cancel out.
    if (Input::GetKey("W")) move.y -= 1.0f;
    if (Input::GetKey("S")) move.y += 1.0f;
    if (Input::GetKey("A")) move.x -= 1.0f;
    if (Input::GetKey("D")) move.x += 1.0f;
    for (const char* key : {"W", "A", "S", "D"})
        if (Input::GetKeyDown(key)) ++keyPresses;
    // Normalizing keeps diagonals at 300 pixels per second, about 212 on each axis.
    marker += move.Normalized() * (kSpeed * Time::deltaTime());
    // Handled after the keys, so a press overrides this frame's movement; with several presses
    // each one counts and the last sets the position.
    for (const PointerEvent& e : Input::PointerEvents()) {
        if (e.kind != PointerKind::Down) continue;
        ++pointerDowns;
        marker = e.position;
    }
    spin += 90.0f * Time::deltaTime();
}

void PlaceholderView::OnDestroy() {
    if (Application* app = Application::Current()) app->RemovePass(renderPass);
}

void PlaceholderView::Draw(Graphics& g) const {
    float w = static_cast<float>(g.Width());
    float h = static_cast<float>(g.Height());
    g.FillRect({0.0f, h * 0.75f, w, h * 0.25f}, Color::FromBytes(52, 60, 48));
    g.FillRect({w * 0.06f, h * 0.08f, w * 0.22f, h * 0.2f}, Color::FromBytes(150, 110, 60));
    g.DrawRect({w * 0.06f, h * 0.08f, w * 0.22f, h * 0.2f}, Color::FromBytes(230, 200, 140), 3.0f);
    g.DrawImage("Images/Placeholder/仓库箱子", {w * 0.72f, h * 0.08f, w * 0.2f, h * 0.2f},
                Color::FromBytes(120, 170, 220));

    // A square turning about its centre, as two triangles.
    Vector2 c{w * 0.2f, h * 0.55f};
    float r = h * 0.08f;
    float a = spin * 3.14159265f / 180.0f;
    Color sq = Color::FromBytes(218, 69, 78);
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) {
        // Corners are a quarter turn apart. The negated sine makes the square turn
        // counterclockwise on a screen whose y points down.
        float t = a + i * 3.14159265f * 0.5f;
        p[i] = c + Vector2{std::cos(t), -std::sin(t)} * r;
    }
    g.FillTriangles({{p[0], sq}, {p[1], sq}, {p[2], sq}, {p[0], sq}, {p[2], sq}, {p[3], sq}});
    g.DrawLine({w * 0.35f, h * 0.75f}, {w * 0.65f, h * 0.45f}, Color::FromBytes(118, 188, 83), 4.0f);

    g.DrawText("砂砂币 撤离 仓库", static_cast<int>(h * 0.09f), Color::White(),
               {0.0f, h * 0.3f, w, h * 0.15f}, TextAlign::MiddleCenter);
    Color markerColor = isBlinkOn ? Color::FromBytes(244, 177, 131) : Color::FromBytes(157, 195, 230);
    g.FillRect({marker.x - 12.0f, marker.y - 12.0f, 24.0f, 24.0f}, markerColor);
}
